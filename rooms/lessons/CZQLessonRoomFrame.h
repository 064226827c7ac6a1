#pragma once

#include "client/CZQGoFrameInterface.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>
#include <initializer_list>

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QSlider;
class QVBoxLayout;
class TMainForm;
class TZQImgGdiBitBtn;
class TZQLessonRoomKit;

// What the lesson rooms of all three games share, free of any game's types:
// the board panel on the left, the right column with the room's users, panes
// and chat through the lesson kit, the room menu, the title's start and
// leaving. The game's room adds its board, its record and its own tools.
class TZQLessonRoomFrame : public TZQGoFrameInterface {
public:
    // gamekind numbers the game as the lesson kit does.
    TZQLessonRoomFrame(TMainForm& main, int gamekind, int roomtype);
    ~TZQLessonRoomFrame() override;

    void reset_WebFont() override;
    int get_RoomType() override { return m_roomType; }
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void update_user(const TZQGoUserInfo* usinfo) override;
    void add_ChatMsg(const QString& msg) override;
    void exit_Room() override;
    void set_CanChat(bool canchat) override;
    void set_RoomNum(int roomnum) override;

    virtual void Btn_RStudyClick() = 0;

    TZQLessonRoomKit* get_Kit() const { return Kit; }

    QWidget* Panel_Top = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    QMenu* R_UsOptMenu = nullptr;
    QAction* Menu_RmImpolite = nullptr;
    QAction* Menu_SaveSGF = nullptr;

protected:
    // The board panel at least panelMinimum on the left, the right column
    // beside it with its header; returns the right column's layout.
    QVBoxLayout* begin_Layout(QSize panelMinimum);
    QWidget* get_RightPanel() const { return m_right; }
    // A row of the right column; the kit's chat line stretches.
    void add_Row(QVBoxLayout* column, std::initializer_list<QWidget*> widgets);
    // The room menu with its save item, and the study, menu and leave buttons' clicks.
    void bind_RoomButtons();
    // The kit's chat pages once the layout stands.
    void start_Chat();
    // The small picture that shows whether the teacher's voice is on.
    QLabel* crt_SoundImage();
    // The students' line naming the teacher, until one comes the note that none is in.
    QLabel* crt_OwnerLabel();
    // The students' volume of the teacher's voice, enabled once a voice comes.
    QSlider* crt_VolumeSlider();
    // Opens the main window's sound output once the caller's handler has
    // returned (a failure may open a box) and while wanted() still holds; then
    // the volume bar takes the device's volume. opened runs when this call
    // opened the output.
    void open_SoundOutLater(QSlider* volume, std::function<bool()> wanted,
                            std::function<void()> opened = {});
    // The room's number, the game and the class; then what a studied record adds.
    QString get_RoomTitle(const QString& gameabbrev);
    QString get_StudiedTitle(const QString& roomtitle) const;

    // Where a side puts what it adds: under the board, above the user list.
    QBoxLayout* get_LeftColumn() const { return m_left; }
    QBoxLayout* get_RightHeader() const { return m_rightHeader; }
    // Called by exit_Room before the tab closes.
    virtual void before_Exit() {}
    virtual void Btn_RMenuClick() = 0;
    virtual void save_Record() = 0;

    TMainForm& m_main;
    TZQLessonRoomKit* Kit = nullptr;

private:
    int m_roomType;
    QBoxLayout* m_left = nullptr;
    QBoxLayout* m_rightHeader = nullptr;
    QWidget* m_right = nullptr;
};
