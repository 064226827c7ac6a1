#pragma once

#include "go/CZQGoOrbitJudgeRoom.h"
#include "rooms/lessons/CZQLessonRoomFrame.h"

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
struct ZQMornaSmcDgm_Info;

// What the teacher's and the students' Go lesson rooms share: the board
// panel, the room's users, panes and chat, the record memo, the study and
// diagram dialogs, the territory estimate, the room menu and the title. Each
// side adds its own tools and its own board manager.
class TFrameGoLessonRoom : public TZQLessonRoomFrame, public TZQGoOrbitJudgeRoom {
public:
    TFrameGoLessonRoom(TMainForm& main, int roomtype);
    ~TFrameGoLessonRoom() override;

    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    int get_ChessType() override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    void add_SysInfo(const QString& msg);
    void show_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo);
    void Show_UsScmDgmDlg(const QString& scmid);
    void Btn_RStudyClick() override;
    void toshow_OrbitJudge();
    void toclose_OrbitJudge() override;
    // The record's players, rule, handicap, length and result in the memo.
    void show_SGFInfo();
    void clear_SGFInfo();
    // Saves the board's record through the save dialog.
    void Menu_SaveSGFClick();

    TZQGoLessonBoardMng* get_Board() const { return m_board; }

    QPlainTextEdit* Memo_SGFInfo = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;

protected:
    // The board manager the side built on Panel_Top; the frame owns it.
    void set_Board(std::unique_ptr<TZQGoLessonBoardMng> board);
    // The corner buttons follow the board panel's size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The board's corner buttons, placed again after each resize of the board panel.
    virtual void place_Corners();
    // Memo lines framed by rules (the teacher's side) or not.
    bool Memo_Framed = false;

private:
    void build_Layout();
    void build_Buttons(QWidget* host);
    void Btn_RMenuClick() override;
    void save_Record() override { Menu_SaveSGFClick(); }
    // The one study dialog of the client, made afresh for this room and filled.
    void open_StudyDialog(const std::function<void(TDialogGameLookOn&)>& fill);
    std::unique_ptr<TZQGoLessonBoardMng> m_owned;
    TZQGoLessonBoardMng* m_board = nullptr;
    std::unique_ptr<TDialogOrbitJudgeShow> dlg_orbit;
};
