/*
 * Runs the commentator's side of a broadcast: steps over the live record, studies with trial
 * stones and letters, and the requests that report them to the viewers. Live moves enter the
 * record in whatever mode, but the board plays them at once only in live mode; stepping back
 * switches to the earlier-position mode, and reaching the end restores the live one. A study lays
 * stones on the shown position without moving St_Index, so ending it means taking them off and
 * then catching up with the record. Steps change the board first and send afterwards, because the
 * requests carry the new index.
 */
#include "go/rooms/CZQGoBocPSDMng.h"

#include "client/CMainForm.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

constexpr int PsdGameNotStarted = 1;

using TellFn = std::function<void(TZQGoTrsBeanInterface&)>;

} // namespace

TZQGoBocPSDMng::TZQGoBocPSDMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoBocRecordMng(owner, resmix, goroad) {
    Mark_Mode = GoEditAlternate;
    // The handlers are bound to this object, so the layer must not fire them once the manager is
    // gone.
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    layer->OnMouseDown = std::bind_front(&TZQGoBocPSDMng::ShowCtrl_MouseDown, this);
    layer->OnMouseMove = std::bind_front(&TZQGoBocPSDMng::ShowCtrl_MouseMove, this);
    layer->OnMouseUp = std::bind_front(&TZQGoBocPSDMng::ShowCtrl_MNGMouseUp, this);
}

TZQGoBocPSDMng::~TZQGoBocPSDMng() = default;

// A bean set in Trs_Bean wins over the main window's. The lookup runs at each send, and a null
// result makes tell drop the request while the change on the local board stands.
TZQGoTrsBeanInterface* TZQGoBocPSDMng::get_Bean() const {
    if (Trs_Bean)
        return Trs_Bean;
    const TMainForm* main = TMainForm::instance();
    return main ? main->get_GoTrsBean() : nullptr;
}

void TZQGoBocPSDMng::tell(const TellFn& send) const {
    if (TZQGoTrsBeanInterface* bean = get_Bean())
        send(*bean);
}

// Now_Mod changes even when there is no bean to send through. The index travels with the mode, so
// St_Index must already hold its final value here.
void TZQGoBocPSDMng::change_Mode(int mode) {
    Now_Mod = mode;
    const int room = Room_ID;
    const int index = St_Index;
    tell([=](TZQGoTrsBeanInterface& bean) { bean.dts_GOAppBOCMngChgSts(room, mode, index); });
}

// Loading and the live game.

void TZQGoBocPSDMng::ini_StonesInfo(int gmmode, int gmroad, int ydsize,
                                    const QList<TZQGoStone>& stids) {
    VRGM_REGCT = 0;
    if (gmmode == PsdGameNotStarted) {
        Now_Mod = GoModeBroadcastNoInfo;
        return;
    }
    clear_RMBoard(false);
    reset_Record(gmroad, ydsize, stids);
    // The mode is set directly, so this sends no mode request. go_End returns -1 for an empty
    // record without drawing, hence the separate repaint.
    Now_Mod = GoModeBroadcastLive;
    if (go_End() < 0)
        to_Repaint();
}

void TZQGoBocPSDMng::clear_RMBoard(bool isretroad) {
    // With the mode dropped first, clear_Marks leaves the number display alone, yet it still tells
    // the viewers if there were marks.
    Now_Mod = GoModeBroadcastNoInfo;
    Mark_Mode = GoEditAlternate;
    SGF_Info->initial_sgf();
    SGF_Info->game_road = Go_Road;
    clear_Marks(true);
    Char_Add = QChar();
    Is_BlackTurn = true;
    Yd_index = 0;
    St_Index = 0;
    if (isretroad)
        game_resetRoad(Go_Road);
}

void TZQGoBocPSDMng::net_RmGoStart(const TZQGOGameRuleInfo& ruleinfo) {
    game_setRule(ruleinfo);
    ini_StonesInfo(2, ruleinfo.game_road, ruleinfo.yield_count, {});
}

// In the earlier-position and study modes the record grows while the board stays put; the
// commentator meets the new move when stepping forward later.
void TZQGoBocPSDMng::net_RmGoStone(int posx, int posy, int stcol) {
    if (append_LiveMove(posx, posy, stcol) && Now_Mod == GoModeBroadcastLive)
        go_Next();
}

void TZQGoBocPSDMng::net_RmRegret() {
    const int n = drop_LiveMove();
    if (n < 0)
        return;
    switch (Now_Mod) {
    case GoModeBroadcastLive:
        // n is the count after the removal: with 30 moves shown it is 29, so the board takes one
        // move back and St_Index follows.
        if (St_Index > n)
            go_Regret();
        St_Index = std::min(St_Index, n);
        VRGM_REGCT = 0;
        break;
    case GoModeBroadcastEarlier:
        VRGM_REGCT = 0;
        // When move 29 of 30 is shown, a take-back leaves 29 moves, so the shown position has
        // become the end of the record and the board goes live again.
        if (St_Index < n)
            break;
        if (St_Index > n)
            go_Regret();
        St_Index = n;
        change_Mode(GoModeBroadcastLive);
        break;
    case GoModeBroadcastStudy:
        ++VRGM_REGCT; // undone when the study ends
        break;
    default:
        break;
    }
}

// The commentator's steps.

int TZQGoBocPSDMng::tell_BackStep(int result, const TellFn& send) {
    // The step has already run as the caller's argument, so St_Index is the new index in both
    // requests, and the mode request goes out before the step.
    if (result < 0)
        return -1;
    if (Now_Mod == GoModeBroadcastLive)
        change_Mode(GoModeBroadcastEarlier);
    tell(send);
    return St_Index;
}

int TZQGoBocPSDMng::tell_ForwardStep(int result, const TellFn& send) {
    if (result < 0)
        return -1;
    // Reaching the last move sends the mode change in place of the step: from 49 of 50, one step
    // forward reports live mode with index 50.
    if (St_Index < get_RecordMoves())
        tell(send);
    else
        change_Mode(GoModeBroadcastLive);
    return St_Index;
}

// Takes off up to count stones, newest first, and gives the turn to the colour of the last one
// removed. St_Index stays as it is, since it counts record moves and not study stones.
void TZQGoBocPSDMng::take_StudyStones(qsizetype count) {
    for (qsizetype k = 0; k < count && !St_AddStones.isEmpty(); ++k) {
        Is_BlackTurn = St_AddStones.takeLast().st_color == GoColorBlack;
        go_Regret();
    }
    to_RepaintNum();
    draw_StudyLetters();
}

int TZQGoBocPSDMng::rmw_go_Pres() {
    const int room = Room_ID;
    if (Now_Mod == GoModeBroadcastLive || Now_Mod == GoModeBroadcastEarlier)
        return tell_BackStep(go_Pres(), [room, this](TZQGoTrsBeanInterface& bean) {
            bean.dts_GOAppBOCMngBkOne(room, St_Index);
        });
    // In a study a step back removes one trial stone. The record index does not move, hence the -1
    // even after a stone came off.
    if (Now_Mod != GoModeBroadcastStudy || St_AddStones.isEmpty())
        return -1;
    // The viewers drop the marks too: they cannot tell that this step clears them.
    clear_Marks(true);
    take_StudyStones(1);
    tell([room, this](TZQGoTrsBeanInterface& bean) { bean.dts_GOAppBOCMngBkOne(room, St_Index); });
    return -1;
}

int TZQGoBocPSDMng::rmw_go_Pres5() {
    const int room = Room_ID;
    if (Now_Mod == GoModeBroadcastLive || Now_Mod == GoModeBroadcastEarlier)
        return tell_BackStep(go_Pres5(), [room, this](TZQGoTrsBeanInterface& bean) {
            bean.dts_GOAppBOCMngBk5(room, St_Index);
        });
    if (Now_Mod != GoModeBroadcastStudy)
        return -1;
    // Five stones or fewer would all come off, so the step is sent as a return to the start. Seven
    // stones leave two, and here the letters stay, unlike in the other study steps back.
    if (St_AddStones.size() <= StepsOfFive)
        return rmw_go_Start();
    take_StudyStones(StepsOfFive);
    tell([room, this](TZQGoTrsBeanInterface& bean) { bean.dts_GOAppBOCMngBk5(room, St_Index); });
    return -1;
}

int TZQGoBocPSDMng::rmw_go_Start() {
    const int room = Room_ID;
    const TellFn backToStart = [room](TZQGoTrsBeanInterface& bean) {
        bean.dts_GOAppBOCMngBkSt(room);
    };
    if (Now_Mod == GoModeBroadcastLive || Now_Mod == GoModeBroadcastEarlier)
        return tell_BackStep(go_Start(), backToStart);
    if (Now_Mod != GoModeBroadcastStudy)
        return -1;
    // Without study stones just the marks go, and no return to the start is sent.
    if (St_AddStones.isEmpty()) {
        clear_Marks(true);
        return -1;
    }
    clear_Marks(true);
    take_StudyStones(St_AddStones.size());
    tell(backToStart);
    return -1;
}

int TZQGoBocPSDMng::rmw_go_Next() {
    if (Now_Mod != GoModeBroadcastEarlier)
        return -1;
    const int room = Room_ID;
    return tell_ForwardStep(go_Next(), [room, this](TZQGoTrsBeanInterface& bean) {
        bean.dts_GOAppBOCMngGNOne(room, St_Index);
    });
}

int TZQGoBocPSDMng::rmw_go_Next5() {
    if (Now_Mod != GoModeBroadcastEarlier)
        return -1;
    const int room = Room_ID;
    return tell_ForwardStep(go_Next5(), [room, this](TZQGoTrsBeanInterface& bean) {
        bean.dts_GOAppBOCMngGN5(room, St_Index);
    });
}

int TZQGoBocPSDMng::rmw_go_End() {
    if (Now_Mod != GoModeBroadcastEarlier || go_End() < 0)
        return -1;
    change_Mode(GoModeBroadcastLive);
    return St_Index;
}

int TZQGoBocPSDMng::rmw_go_ToNum(int num) {
    const bool onRecord = Now_Mod == GoModeBroadcastLive || Now_Mod == GoModeBroadcastEarlier;
    // Zero is refused here although go_ToNum accepts it. From move 10 of 120, asking for 200 is
    // clamped to 120 and ends in live mode, while 40 sends the earlier-position mode and then a
    // jump to 40.
    if (!onRecord || get_RecordMoves() == 0 || num <= 0 || go_ToNum(num) < 0)
        return -1;
    if (St_Index >= get_RecordMoves()) {
        change_Mode(GoModeBroadcastLive);
        return St_Index;
    }
    change_Mode(GoModeBroadcastEarlier);
    const int room = Room_ID;
    const int index = St_Index;
    tell([=](TZQGoTrsBeanInterface& bean) { bean.dts_GOAppBOCMngJump(room, index); });
    return St_Index;
}

void TZQGoBocPSDMng::rmw_clrAllMark() {
    if (Now_Mod == GoModeBroadcastStudy)
        clear_Marks(true);
}

// Studies.

void TZQGoBocPSDMng::set_Mode_ToStudy() {
    if (Now_Mod == GoModeBroadcastNoInfo || Now_Mod == GoModeBroadcastStudy)
        return;
    St_Marks.clear();
    St_AddStones.clear();
    Mark_Mode = GoEditAlternate;
    Char_Add = QChar();
    // Taken before any trial stone is placed, because get_NowScmDgm passes this position and the
    // study stones separately.
    St_BoardStones = Logic_Board->get_NowBoardStones();
    change_Mode(GoModeBroadcastStudy);
    keep_NumberDisplay();
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    // White begins the study when the last move played is black, or when setup stones stand with
    // no move after them. Otherwise Black begins, also on an empty board.
    const bool whiteAfterMove =
        St_Index > 0 && !history.isEmpty() && history.last().st_color == GoColorBlack;
    const bool whiteAfterSetup = St_Index == 0 && Yd_index == 1 && !SGF_Info->add_stones.isEmpty();
    Is_BlackTurn = !(whiteAfterMove || whiteAfterSetup);
    Ctrl_Show->ini_MarkLayer();
}

void TZQGoBocPSDMng::set_Mode_ToStudyOver() {
    if (Now_Mod != GoModeBroadcastStudy)
        return;
    // The trial stones lie on top of the record moves, so they must come off before go_Pres can
    // undo the record moves beneath them.
    while (!St_AddStones.isEmpty()) {
        St_AddStones.removeLast();
        go_Regret();
    }
    clear_Marks(false);
    const int n = get_RecordMoves();
    // Say the study began at move 50 of 50, two moves were withdrawn and one new one came: n and
    // target are 49. Going back twice gives 48, and one go_Next plays the new move 49. Without
    // going back, the board would keep a withdrawn move.
    const int target = std::min(St_Index, n);
    // The live take-backs of the study: back over them, then forward again
    // over whatever the record now holds.
    for (; VRGM_REGCT > 0; --VRGM_REGCT)
        go_Pres();
    while (St_Index < target && go_Next() >= 0) {
    }
    while (St_Index > target && go_Pres() >= 0) {
    }
    if (St_Index < n) {
        change_Mode(GoModeBroadcastEarlier);
    } else {
        St_Index = n;
        change_Mode(GoModeBroadcastLive);
    }
    keep_NumberDisplay();
}

void TZQGoBocPSDMng::set_MarkMode(bool isadd) {
    if (Now_Mod == GoModeBroadcastStudy && isadd) {
        // Letters restart at A on entering letter mode; a repeated call keeps the next letter.
        if (Mark_Mode != GoEditLetterMark) {
            Mark_Mode = GoEditLetterMark;
            Char_Add = QLatin1Char('A');
        }
        return;
    }
    Mark_Mode = GoEditAlternate;
}

void TZQGoBocPSDMng::clear_Marks(bool ntsd) {
    // With no marks nothing happens at all: no request goes out and the edit mode stays. Otherwise
    // a study also returns to placing stones, so the next switch to letters starts at A.
    if (St_Marks.isEmpty())
        return;
    St_Marks.clear();
    Char_Add = QChar();
    if (Now_Mod == GoModeBroadcastStudy)
        Mark_Mode = GoEditAlternate;
    keep_NumberDisplay();
    if (!ntsd)
        return;
    const int room = Room_ID;
    tell([room](TZQGoTrsBeanInterface& bean) { bean.dts_GOAppBOCMngClrMark(room); });
}

void TZQGoBocPSDMng::add_StudyStone(int x, int y) {
    const int colour = Is_BlackTurn ? GoColorBlack : GoColorWhite;
    // A move that game_StepOne refuses is neither kept nor sent. An accepted one is appended
    // before it is marked, so the list size gives its number: the first trial stone gets 1.
    if (game_StepOne(x, y, colour) != 1)
        return;
    St_AddStones.append(TZQGoStone(x, y, colour));
    Is_BlackTurn = !Is_BlackTurn;
    mark_TryStone(x, y, colour, int(St_AddStones.size()));
    const int room = Room_ID;
    tell([=](TZQGoTrsBeanInterface& bean) { bean.dts_GOAppBOCMngGoStep(room, x, y, colour); });
    // The stone to play would cover the stone just played.
    forget_MousePoint();
}

void TZQGoBocPSDMng::add_LetterMark(int x, int y) {
    // A null Char_Add lies below A, and the character after Z is '[', so one run of letters stops
    // after 26 marks.
    if (Char_Add < QLatin1Char('A') || Char_Add > QLatin1Char('Z'))
        return;
    const QChar letter = Char_Add;
    St_Marks.append(Stone_Mark{x, y, letter, -1});
    Ctrl_Show->Draw_AddChrt(x, y, letter);
    Char_Add = QChar(letter.unicode() + 1);
    const int room = Room_ID;
    tell([=](TZQGoTrsBeanInterface& bean) {
        bean.dts_GOAppBOCMngAddMark(room, x, y, QString(letter));
    });
}

ZQMornaSmcDgm_Info TZQGoBocPSDMng::get_NowScmDgm() const {
    ZQMornaSmcDgm_Info info =
        get_UserDiagram(*SGF_Info, St_BoardStones, St_AddStones, St_Marks);
    info.sdgm_stdidx = St_Index;
    // A diagram of neither stones nor marks carries its note only.
    if (info.sdgm_admkinfo.isEmpty() && St_AddStones.isEmpty())
        info.sdgm_qpinfo.clear();
    return info;
}

// Mouse.

void TZQGoBocPSDMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                        int Y) {
    // Coordinates can be shown in any mode, so the right button is handled before the study check.
    if (Button == Qt::RightButton) {
        show_CodHint(Button, X, Y);
        return;
    }
    const QPoint p = get_BoardPoint(X, Y);
    if (Button != Qt::LeftButton || p.x() < 0 || Now_Mod != GoModeBroadcastStudy)
        return;
    if (Mark_Mode == GoEditAlternate)
        add_StudyStone(p.x(), p.y());
    else if (Mark_Mode == GoEditLetterMark)
        add_LetterMark(p.x(), p.y());
}

void TZQGoBocPSDMng::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    // The hint follows the pointer while it is visible; a right press brings it up and a button
    // release hides it.
    if (p.x() >= 0 && Label_Hint && Label_Hint->isVisible())
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
    if (p.x() < 0 || Now_Mod != GoModeBroadcastStudy) {
        set_BoardCursor(CursorNoMove);
        forget_MousePoint();
        return;
    }
    // No stone is previewed in the mark modes, as a click there would not place one.
    if (Mark_Mode == GoEditNumberMark || Mark_Mode == GoEditLetterMark) {
        set_BoardCursor(CursorDefault);
        forget_MousePoint();
        return;
    }
    show_MoveCursor(p);
}

void TZQGoBocPSDMng::ShowCtrl_MNGMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    hide_CodHint();
}
