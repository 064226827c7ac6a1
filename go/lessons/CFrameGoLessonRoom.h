#pragma once

#include "client/CZQGoFrameInterface.h"
#include "go/CZQGoOrbitJudgeRoom.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class TDialogGameLookOn;
class TDialogOrbitJudgeShow;
class TMainForm;
class TZQGoLessonBoardMng;
class TZQGoSGFInfo;
class TZQImgGdiBitBtn;
class TZQLessonRoomKit;
struct ZQMornaSmcDgm_Info;

// What the teacher's and the students' Go lesson rooms share: the board
// panel, the room's users, panes and chat, the record memo, the study and
// diagram dialogs, the territory estimate, the room menu and the title. Each
// side adds its own tools and its own board manager.
class TFrameGoLessonRoom : public TZQGoFrameInterface, public TZQGoOrbitJudgeRoom {
public:
    TFrameGoLessonRoom(TMainForm& main, int roomtype);
    ~TFrameGoLessonRoom() override;

    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override;
    int get_RoomType() override { return m_roomType; }
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void update_user(const TZQGoUserInfo* usinfo) override;
    int get_ChessType() override;
    void add_ChatMsg(const QString& msg) override;
    void exit_Room() override;
    void set_CanChat(bool canchat) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    void add_SysInfo(const QString& msg);
    void show_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo);
    void Show_UsScmDgmDlg(const QString& scmid);
    void Btn_RStudyClick();
    void toshow_OrbitJudge();
    void toclose_OrbitJudge() override;
    // The record's players, rule, handicap, length and result in the memo.
    void show_SGFInfo();
    void clear_SGFInfo();
    // Saves the board's record through the save dialog.
    void Menu_SaveSGFClick();

    TZQLessonRoomKit* get_Kit() const { return Kit; }
    TZQGoLessonBoardMng* get_Board() const { return m_board; }

    QWidget* Panel_Top = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    QPlainTextEdit* Memo_SGFInfo = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    QMenu* R_UsOptMenu = nullptr;
    QAction* Menu_RmImpolite = nullptr;
    QAction* Menu_SaveSGF = nullptr;

protected:
    // The board manager the side built on Panel_Top; the frame owns it.
    void set_Board(std::unique_ptr<TZQGoLessonBoardMng> board);
    // Where a side puts what it adds: under the board, above the user list.
    QBoxLayout* get_LeftColumn() const { return m_left; }
    QBoxLayout* get_RightHeader() const { return m_rightHeader; }
    // The corner buttons follow the board panel's size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called by exit_Room before the tab closes.
    virtual void before_Exit() {}
    // Memo lines framed by rules (the teacher's side) or not.
    bool Memo_Framed = false;

    TMainForm& m_main;
    TZQLessonRoomKit* Kit = nullptr;

private:
    void build_Layout();
    void build_Buttons(QWidget* host);
    void Btn_RMenuClick();
    // The one study dialog of the client, made afresh for this room and filled.
    void open_StudyDialog(const std::function<void(TDialogGameLookOn&)>& fill);
    bool is_StudyDialogShown() const;
    std::unique_ptr<TZQGoLessonBoardMng> m_owned;
    TZQGoLessonBoardMng* m_board = nullptr;
    std::unique_ptr<TDialogOrbitJudgeShow> dlg_orbit;
    int m_roomType;
    QBoxLayout* m_left = nullptr;
    QBoxLayout* m_rightHeader = nullptr;
};
