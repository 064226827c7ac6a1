/*
 * Shows the commentator's board to a viewer of a broadcast Go game and lets the viewer leave it to
 * browse alone. Now_Mod is the mode of this board and RMW_MODE the one the commentator announced;
 * likewise St_Index is the position here and StdIdx_Mng his. While the viewer is alone, the rmw_
 * methods update the commentator's index, mode, study stones and marks without moving the board,
 * and to_RefreshWithTeacher rebuilds the board from them. One of the ini_StonesInfo methods or
 * net_RmGoStart has to load a game first, since steps are refused in GoModeBroadcastNoInfo.
 */
#include "go/rooms/CZQGoBocLkOnMng.h"

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <algorithm>

namespace {

// The modes that rmw_change_mode accepts. The viewer's own mode is not among them, so a remote
// message cannot put this board into lone browsing.
bool is_CommentatorMode(int mode) {
    return mode == GoModeBroadcastLive || mode == GoModeBroadcastEarlier ||
           mode == GoModeBroadcastStudy;
}

} // namespace

TZQGoBocLkOnMng::TZQGoBocLkOnMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoBocRecordMng(owner, resmix, goroad) {
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    layer->OnMouseDown = std::bind_front(&TZQGoBocLkOnMng::ShowCtrl_MouseDown, this);
    layer->OnMouseUp = std::bind_front(&TZQGoBocLkOnMng::ShowCtrl_MNGMouseUp, this);
}

TZQGoBocLkOnMng::~TZQGoBocLkOnMng() = default;

bool TZQGoBocLkOnMng::is_Alone() const {
    return Now_Mod == GoModeBroadcastViewerOwn;
}

bool TZQGoBocLkOnMng::is_Following() const {
    return Now_Mod != GoModeBroadcastNoInfo && !is_Alone();
}

// Loading.

void TZQGoBocLkOnMng::clear_RMBoard(bool isretroad) {
    // With both modes at "no information" the step methods return early until a record is loaded.
    // Passing false for isretroad skips the board reset, for a caller such as load_Record that
    // sets the board up itself.
    Now_Mod = GoModeBroadcastNoInfo;
    RMW_MODE = GoModeBroadcastNoInfo;
    Mark_Mode = GoEditAlternate;
    StdIdx_Mng = -1;
    SGF_Info->initial_sgf();
    SGF_Info->game_road = Go_Road;
    Char_Add = QChar();
    clear_Marks(true);
    Is_BlackTurn = true;
    Yd_index = 0;
    St_Index = 0;
    if (isretroad)
        game_resetRoad(Go_Road);
}

// Leaves the modes at "no information" and the position at zero; each ini_StonesInfo then sets the
// mode and walks forward from there.
void TZQGoBocLkOnMng::load_Record(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    clear_RMBoard(false);
    reset_Record(gmroad, ydsize, stids);
    VRGM_REGCT = 0;
    St_Index = 0;
}

void TZQGoBocLkOnMng::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    load_Record(gmroad, ydsize, stids);
    // The commentator following the live game stands on its last move.
    StdIdx_Mng = get_RecordMoves();
    Now_Mod = RMW_MODE = GoModeBroadcastLive;
    // A negative result means no step was made, as with a record without moves, so nothing has
    // been painted yet.
    if (go_End() < 0)
        to_Repaint();
}

void TZQGoBocLkOnMng::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids,
                                     int stidx) {
    load_Record(gmroad, ydsize, stids);
    // A negative index counts as the start of the game.
    StdIdx_Mng = std::max(stidx, 0);
    Now_Mod = RMW_MODE = GoModeBroadcastEarlier;
    if (go_ToNum(StdIdx_Mng) < 0)
        to_Repaint();
}

void TZQGoBocLkOnMng::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids,
                                     int stidx, const QList<TZQGoStone>& addsts,
                                     const QList<Stone_Mark>& addmks) {
    load_Record(gmroad, ydsize, stids);
    StdIdx_Mng = std::max(stidx, 0);
    Now_Mod = RMW_MODE = GoModeBroadcastStudy;
    if (go_ToNum(StdIdx_Mng) < 0)
        to_Repaint();
    // Runs after the mode is set, because rmw_sty_AddStone and rmw_sty_AddMark ignore everything
    // outside a study, and after go_ToNum, because the study stones lie on top of the record's
    // moves.
    for (const TZQGoStone& st : addsts)
        rmw_sty_AddStone(st.pos_x, st.pos_y, st.st_color);
    for (const Stone_Mark& mark : addmks)
        rmw_sty_AddMark(mark.x, mark.y, mark.adchr);
}

// The live game.

void TZQGoBocLkOnMng::net_RmGoStart(const TZQGOGameRuleInfo& ruleinfo) {
    game_setRule(ruleinfo);
    ini_StonesInfo(ruleinfo.game_road, ruleinfo.yield_count, {});
}

void TZQGoBocLkOnMng::net_RmGoStone(int posx, int posy, int stcol) {
    if (!append_LiveMove(posx, posy, stcol))
        return;
    // The record grows in every mode, but only a live board moves on; an earlier position, a study
    // or a lone viewer stays where it is.
    if (Now_Mod == GoModeBroadcastLive)
        go_Next();
    // Tests the commentator's mode and not this board's, so his index keeps up with the live game
    // even while the viewer browses alone.
    if (RMW_MODE == GoModeBroadcastLive)
        StdIdx_Mng = get_RecordMoves();
}

// A board that stood beyond the new end goes back one move; one that stands
// on it keeps its position.
void TZQGoBocLkOnMng::net_RmRegret() {
    const int m = drop_LiveMove();
    if (m < 0)
        return;
    switch (Now_Mod) {
    case GoModeBroadcastLive:
    case GoModeBroadcastEarlier:
    case GoModeBroadcastViewerOwn: {
        // Here m is the number of moves left. If 50 moves become 49, a board on 50 steps back to
        // 49, while a board on 30 leaves at the check below with its mode unchanged.
        VRGM_REGCT = 0;
        if (St_Index < m)
            break;
        if (St_Index > m)
            go_Pres();
        St_Index = m;
        // A following board that now stands on the end turns live, so the next net_RmGoStone moves
        // it again. A lone viewer keeps both his mode and the commentator's index.
        if (Now_Mod != GoModeBroadcastViewerOwn) {
            StdIdx_Mng = m;
            Now_Mod = GoModeBroadcastLive;
        }
        break;
    }
    // Study stones lie above the record's moves, so the move cannot come off the board now and is
    // only counted.
    case GoModeBroadcastStudy:
        ++VRGM_REGCT; // undone when the study ends
        break;
    default:
        break;
    }
}

// The commentator's steps.

int TZQGoBocLkOnMng::follow_Forward(int mngstidx, int (TZQGoBocRecordMng::*step)()) {
    // The index is stored before the check for a lone viewer, so that he can rejoin at the right
    // move. A result of -1 means that this board did not move.
    if (Now_Mod == GoModeBroadcastNoInfo || mngstidx < 0)
        return -1;
    StdIdx_Mng = mngstidx;
    if (is_Alone())
        return -1;
    return shown_Or((this->*step)());
}

int TZQGoBocLkOnMng::rmw_go_Next(int mngstidx) {
    return follow_Forward(mngstidx, &TZQGoBocRecordMng::go_Next);
}

int TZQGoBocLkOnMng::rmw_go_Next5(int mngstidx) {
    return follow_Forward(mngstidx, &TZQGoBocRecordMng::go_Next5);
}

int TZQGoBocLkOnMng::rmw_go_End(int mngstidx) {
    return follow_Forward(mngstidx, &TZQGoBocRecordMng::go_End);
}

void TZQGoBocLkOnMng::drop_StudyStones(qsizetype count) {
    for (qsizetype k = 0; k < count && !St_AddStones.isEmpty(); ++k)
        St_AddStones.removeLast();
}

// Returns true when the caller should step the board itself. For a lone viewer it only keeps the
// books: if the commentator is studying, his step back removes study stones, so up to count of
// them leave the list here.
bool TZQGoBocLkOnMng::follow_Back(int mngstidx, qsizetype count) {
    if (mngstidx < 0)
        return false;
    StdIdx_Mng = mngstidx;
    if (Now_Mod == GoModeBroadcastNoInfo)
        return false;
    if (!is_Alone())
        return true;
    if (RMW_MODE == GoModeBroadcastStudy)
        drop_StudyStones(count);
    return false;
}

int TZQGoBocLkOnMng::rmw_go_Pres(int mngstidx) {
    if (!follow_Back(mngstidx, 1))
        return -1;
    // Outside a study one step back is one move of the record. In a study it takes off the last
    // study stone and ends with -1 when none is left, so the position beneath stays untouched.
    if (Now_Mod != GoModeBroadcastStudy)
        return go_Pres();
    if (St_AddStones.isEmpty())
        return -1;
    St_AddStones.removeLast();
    // A refused study stone left nothing on the board to take back.
    if (get_NowStoneIndex() > St_Index)
        go_Regret();
    // The letters are drawn after the repaint, so that they lie on top of it.
    to_RepaintNum();
    draw_StudyLetters();
    return St_Index;
}

int TZQGoBocLkOnMng::rmw_go_Pres5(int mngstidx) {
    // The count matters for a lone viewer, whose stones are dropped here in one go; he then
    // leaves, so the loop cannot drop them twice.
    if (!follow_Back(mngstidx, StepsOfFive))
        return -1;
    int shown = -1;
    // Stops at the first refused step and returns the last good one: with three study stones,
    // three steps succeed and the fourth ends the loop.
    for (int k = 0; k < StepsOfFive; ++k) {
        const int r = rmw_go_Pres(mngstidx);
        if (r < 0)
            break;
        shown = r;
    }
    return shown;
}

int TZQGoBocLkOnMng::rmw_go_Start() {
    if (Now_Mod == GoModeBroadcastNoInfo)
        return -1;
    if (is_Alone()) {
        if (RMW_MODE == GoModeBroadcastStudy)
            St_AddStones.clear();
        else
            StdIdx_Mng = 0;
        return -1;
    }
    // In a study, going to the start means going back to the position it began from: only the
    // study stones leave, and StdIdx_Mng is kept.
    if (Now_Mod == GoModeBroadcastStudy) {
        take_StudyStonesOff();
        St_AddStones.clear();
        to_RepaintNum();
        draw_StudyLetters();
        return -1;
    }
    StdIdx_Mng = 0;
    return go_Start();
}

int TZQGoBocLkOnMng::rmw_go_ToNum(int num) {
    const int n = get_RecordMoves();
    if (Now_Mod == GoModeBroadcastNoInfo || n == 0 || num <= 0)
        return -1;
    // A number past the end is cut for the stored index: 80 in a record of 60 moves becomes 60.
    // Zero and negative numbers were refused above.
    StdIdx_Mng = std::min(num, n);
    if (is_Alone())
        return -1;
    return go_ToNum(num);
}

// Study stones and marks: kept only while the commentator studies.

int TZQGoBocLkOnMng::rmw_sty_AddStone(int px, int py, int col) {
    if (RMW_MODE != GoModeBroadcastStudy || !is_StudyStone(px, py, col))
        return 0;
    // The stone is listed even if the viewer is alone or the board refuses it. That keeps the
    // numbers in step with the commentator: when the second stone is refused, the third is still
    // marked 3.
    St_AddStones.append(TZQGoStone(px, py, col));
    if (!is_Alone() && game_StepOne(px, py, col) == 1)
        mark_TryStone(px, py, col, int(St_AddStones.size()));
    return 0;
}

int TZQGoBocLkOnMng::rmw_sty_AddMark(int px, int py, QChar addchr) {
    if (RMW_MODE != GoModeBroadcastStudy || !is_StudyMark(px, py, addchr))
        return 0;
    St_Marks.append(Stone_Mark{px, py, addchr, -1});
    if (!is_Alone())
        Ctrl_Show->Draw_AddChrt(px, py, addchr);
    return 0;
}

int TZQGoBocLkOnMng::rmw_sty_ClearMark() {
    clear_Marks(!is_Alone());
    return 0;
}

void TZQGoBocLkOnMng::clear_Marks(bool needrepaint) {
    // With no marks there is nothing to wipe, so the repaint is saved.
    if (St_Marks.isEmpty())
        return;
    St_Marks.clear();
    if (needrepaint)
        keep_NumberDisplay();
}

void TZQGoBocLkOnMng::take_StudyStonesOff() {
    // The board holds the record's St_Index moves and then the study stones
    // it took; a refused study stone left nothing to take off.
    while (get_NowStoneIndex() > St_Index)
        go_Regret();
}

void TZQGoBocLkOnMng::to_RecordEnd() {
    // Works in both directions, since the board can stand beyond the end after live take-backs
    // have shortened the record. A refused go_Pres ends the loop, so it cannot run on without
    // progress.
    const int n = get_RecordMoves();
    if (St_Index < n)
        go_End();
    while (St_Index > n && go_Pres() >= 0) {
    }
    St_Index = n;
}

int TZQGoBocLkOnMng::rmw_change_mode(int resmode, int mngstidx) {
    if (Now_Mod == GoModeBroadcastNoInfo || !is_CommentatorMode(resmode) || mngstidx < 0)
        return 0;
    // A change of mode drops the old study stones and marks. For a lone viewer this bookkeeping is
    // all that happens; the board catches up in to_RefreshWithTeacher.
    RMW_MODE = resmode;
    StdIdx_Mng = mngstidx;
    St_AddStones.clear();
    St_Marks.clear();
    if (is_Alone())
        return 0;
    // Study stones come off first because they lie on top. A study on move 30 with one live
    // take-back then steps back to 29, and if the commentator's index is 30, the next loop goes
    // forward to it again.
    if (Now_Mod == GoModeBroadcastStudy) {
        take_StudyStonesOff();
        // Back over the live take-backs of the study, then on to his index.
        for (; VRGM_REGCT > 0; --VRGM_REGCT)
            go_Pres();
        while (St_Index < mngstidx && go_Next() >= 0) {
        }
        while (St_Index > mngstidx && go_Pres() >= 0) {
        }
    }
    Now_Mod = resmode;
    // A live board stands on the end of the record, whatever index came with the message.
    if (resmode == GoModeBroadcastLive)
        to_RecordEnd();
    keep_NumberDisplay();
    return 0;
}

// Browsing alone.

bool TZQGoBocLkOnMng::to_LkOnGmQPMode() {
    if (Now_Mod == GoModeBroadcastNoInfo || is_Alone())
        return false;
    // RMW_MODE and StdIdx_Mng are left alone, as they are what the viewer returns to.
    Now_Mod = GoModeBroadcastViewerOwn;
    // Whatever stood on the board, study stones included, goes.
    Yd_index = 1;
    go_Start();
    return true;
}

bool TZQGoBocLkOnMng::to_RefreshWithTeacher() {
    if (!is_Alone())
        return false;
    // This is the mode the commentator is in now, which may have changed while the viewer was
    // alone.
    Now_Mod = RMW_MODE;
    // The board is rebuilt from the record as it now stands.
    VRGM_REGCT = 0;
    if (RMW_MODE == GoModeBroadcastLive || RMW_MODE == GoModeBroadcastEnded) {
        to_RecordEnd();
        to_Repaint();
        return true;
    }
    // The record's moves have to be on the board before show_Study adds the study stones above
    // them.
    go_ToNum(StdIdx_Mng);
    if (RMW_MODE == GoModeBroadcastStudy)
        show_Study();
    else
        to_Repaint();
    return true;
}

void TZQGoBocLkOnMng::show_Study() {
    int number = 0;
    for (const TZQGoStone& st : std::as_const(St_AddStones)) {
        // Counts refused stones too, which gives the same numbers as rmw_sty_AddStone.
        ++number;
        if (game_StepOne(st.pos_x, st.pos_y, st.st_color) == 1)
            mark_TryStone(st.pos_x, st.pos_y, st.st_color, number);
    }
    keep_NumberDisplay();
}

// The viewer's own steps work only while he browses alone; otherwise they return -1 and leave the
// commentator's position in place.
int TZQGoBocLkOnMng::cli_go_Next() {
    return is_Alone() ? shown_Or(go_Next()) : -1;
}

int TZQGoBocLkOnMng::cli_go_Next5() {
    return is_Alone() ? shown_Or(go_Next5()) : -1;
}

int TZQGoBocLkOnMng::cli_go_End() {
    return is_Alone() ? shown_Or(go_End()) : -1;
}

int TZQGoBocLkOnMng::cli_go_Pres() {
    return is_Alone() ? shown_Or(go_Pres()) : -1;
}

int TZQGoBocLkOnMng::cli_go_Pres5() {
    if (!is_Alone())
        return -1;
    // Whether anything moved is judged by the old position, not by the single steps: from move 3
    // some of the five find nothing left, yet the call counts as done, while from 0 it returns -1.
    const int old = St_Index;
    for (int k = 0; k < StepsOfFive; ++k)
        go_Pres();
    return old > 0 ? St_Index : -1;
}

int TZQGoBocLkOnMng::cli_go_Start() {
    return is_Alone() ? shown_Or(go_Start()) : -1;
}

int TZQGoBocLkOnMng::cli_go_ToNum(int num) {
    return is_Alone() ? go_ToNum(num) : -1;
}

// The record dialog.

std::unique_ptr<TZQGoSGFInfo> TZQGoBocLkOnMng::get_NowStudyDlgSgfObj() const {
    // The caller must expect null when no game is loaded or the record has no moves.
    if (Now_Mod == GoModeBroadcastNoInfo || get_RecordMoves() == 0)
        return nullptr;
    auto record = std::make_unique<TZQGoSGFInfo>();
    // Outside a study the dialog gets the whole record, not just the part up to the commentator's
    // position.
    if (RMW_MODE != GoModeBroadcastStudy) {
        record->setSGFObj(*SGF_Info);
        return record;
    }
    // For a study, the position under the study stones becomes setup stones, and the study stones
    // become the new record's moves.
    record->setSGFObjBaseInfo(*SGF_Info);
    // The commentator's board: the record's first StdIdx_Mng moves.
    TZQGoBoard shown(SGF_Info->game_road);
    for (const TZQGoStone& st : std::as_const(SGF_Info->add_stones))
        if (st.is_OnBoard(SGF_Info->game_road))
            shown.add_Stone(st.pos_x, st.pos_y, st.st_color);
    // Live take-backs can leave the record shorter than the commentator's index: with index 50 and
    // 49 moves left, 49 are played.
    const int moves = std::min(StdIdx_Mng, get_RecordMoves());
    for (int k = 0; k < moves; ++k) {
        const TZQGoStone& st = SGF_Info->stone_id[k];
        // A move off the board stands for a pass. The moves are played on a scratch board, so the
        // displayed one is not disturbed.
        if (st.is_OnBoard(SGF_Info->game_road))
            shown.set_Stone(st.pos_x, st.pos_y, st.st_color);
        else
            shown.pass_One(st.st_color);
    }
    record->setAddStones(shown.get_NowBoardStones());
    record->setStones(St_AddStones);
    record->setAddMarks(St_Marks);
    return record;
}

// Mouse: the viewer never plays here; a right press names the point.

void TZQGoBocLkOnMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                         int Y) {
    show_CodHint(Button, X, Y);
}

void TZQGoBocLkOnMng::ShowCtrl_MNGMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    hide_CodHint();
}
