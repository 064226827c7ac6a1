/*
 * Replays a commentator's relayed steps on a viewer's board and lets the viewer leave to browse
 * the record alone. Manul_Chs holds the live record, Index_QPStep the number of its moves on the
 * board, and St_AddMoves and Add_Marks the study laid over that position. RMW_MODE and StdIdx_Mng
 * say where the commentator is, while Mng_Mode says what the viewer sees; they part in ModeOwn,
 * where relayed steps are stored instead of shown, and to_RefreshWithTeacher brings them together
 * again. set_MngIniInfo or net_RmGoStart has to run first, since rmw_change_mode and the rmw_go
 * steps do nothing in ModeNone.
 */
#include "chess/rooms/CZQChessVRGmBocLkOnMng.h"

#include "chess/rooms/CZQChessSmallBDMng.h"

#include <algorithm>

namespace {

constexpr int ChessLkOnFiveSteps = 5;

} // namespace

template <TZQChessKind Kind>
TZQChessVRGmBocLkOnMng<Kind>::TZQChessVRGmBocLkOnMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {}

// The live game

template <TZQChessKind Kind> void TZQChessVRGmBocLkOnMng<Kind>::reset_ToOpening() {
    this->the_board->clear_Board();
    Game::show_Opening(*this);
    Add_Marks.clear();
    St_AddMoves.clear();
    Manul_Chs.initial_sgf();
    Index_QPStep = 0;
    VRGM_REGCT = 0;
}

template <TZQChessKind Kind>
void TZQChessVRGmBocLkOnMng<Kind>::set_MngIniInfo(bool gmisstart, int mngmode, int mngstidx,
                                                  const QList<Move>& strec,
                                                  const QList<Move>& ststdymvlist,
                                                  const QList<Mark>& stdymklist) {
    if (!gmisstart) {
        this->Mng_Mode = RMW_MODE = ModeNone;
        return;
    }
    reset_ToOpening();
    // The server's list is outside input: the record ends at the first move the rules refuse.
    QList<Move> kept;
    for (const Move& move : strec) {
        // kept is replayed from the opening for each move tested, so the work grows with the
        // square of the list. Out of 10 moves with the 7th refused, the first 6 stay.
        if (!chessLive_Accepts<Kind>(kept, move))
            break;
        kept.append(move);
    }
    Manul_Chs.set_StepList(&kept);
    this->Mng_Mode = RMW_MODE = mngmode;
    StdIdx_Mng = mngstidx;
    // Live and finished games stand at the end of the record, so mngstidx gives way to the count
    // of kept moves, which may be below the length of strec.
    if (mngmode == ModeLive || mngmode == ModeOver) {
        StdIdx_Mng = record_Count();
        goEnd_QPStep();
        return;
    }
    goTo_QPStep(mngstidx);
    if (mngmode == ModeReview)
        return;
    // Mng_Mode is set by now, so with the viewer following, these calls play the study on top of
    // the record position as well as store it; before goTo_QPStep they would land on the opening.
    for (const Move& move : ststdymvlist)
        rmw_sty_AddStone(move.src_pos.x(), move.src_pos.y(), move.dst_pos.x(), move.dst_pos.y(),
                         Game::promotion_Of(move));
    for (const Mark& mark : stdymklist)
        if (!mark.mk_val.isEmpty())
            rmw_sty_AddMark(mark.mk_pos.x(), mark.mk_pos.y(), mark.mk_val.front());
}

template <TZQChessKind Kind> void TZQChessVRGmBocLkOnMng<Kind>::net_RmGoStart() {
    reset_ToOpening();
    StdIdx_Mng = 0;
    this->Mng_Mode = RMW_MODE = ModeLive;
}

template <TZQChessKind Kind>
bool TZQChessVRGmBocLkOnMng<Kind>::net_RmGoStone(int srcx, int srcy, int dstx, int dsty,
                                                 int bgchg) {
    if (!add_LiveMove(srcx, srcy, dstx, dsty, bgchg))
        return false;
    if (this->Mng_Mode == ModeLive)
        goNext_QPStep();
    // RMW_MODE is tested here, not Mng_Mode, so the commentator's step stays current while the
    // viewer browses alone.
    if (RMW_MODE == ModeLive)
        StdIdx_Mng = record_Count();
    return true;
}

template <TZQChessKind Kind> void TZQChessVRGmBocLkOnMng<Kind>::net_RmRegret() {
    const int count = this->drop_LiveMove();
    if (count < 0)
        return;
    switch (this->Mng_Mode) {
    case ModeLive:
        VRGM_REGCT = 0;
        back_OnScreen();
        Index_QPStep = StdIdx_Mng = count;
        break;
    case ModeReview:
        VRGM_REGCT = 0;
        if (Index_QPStep < count)
            break;
        back_OnScreen();
        Index_QPStep = StdIdx_Mng = count;
        this->Mng_Mode = ModeLive;
        break;
    case ModeOwn:
        VRGM_REGCT = 0;
        if (Index_QPStep >= count) {
            back_OnScreen();
            Index_QPStep = count;
        }
        break;
    case ModeStudy:
        // Study moves lie on top of the record's, so the taken-back move cannot leave the board
        // yet. The debt is counted here and paid in rmw_change_mode once the study is undone.
        ++VRGM_REGCT;
        break;
    default:
        break;
    }
}

// The commentator

template <TZQChessKind Kind>
int TZQChessVRGmBocLkOnMng<Kind>::rmw_change_mode(int resmode, int mngstidx) {
    if (this->Mng_Mode == ModeNone)
        return 0;
    // Stored before the ModeOwn return below, since to_RefreshWithTeacher reads both when the
    // viewer comes back.
    RMW_MODE = resmode;
    StdIdx_Mng = mngstidx;
    // The list is about to be cleared, but its length is still needed: it tells how many moves to
    // undo before the record position is back.
    const int studyMoves = int(St_AddMoves.size());
    St_AddMoves.clear();
    Add_Marks.clear();
    if (this->Mng_Mode == ModeOwn)
        return 0;
    if (this->Mng_Mode == ModeStudy) {
        for (int k = 0; k < studyMoves; ++k)
            if (!back_OnScreen())
                break;
        // Pays the take-backs counted during the study, lowering Index_QPStep along with the
        // board. The loops below then settle on mngstidx: a study begun at step 8 of 12 with one
        // take-back goes to 7, then forward to 8 of the 11 left. After a take-back and a new live
        // move, this also lets the new move replace the old one.
        for (; VRGM_REGCT > 0 && Index_QPStep > 0; --VRGM_REGCT) {
            if (!back_OnScreen())
                break;
            --Index_QPStep;
        }
        VRGM_REGCT = 0;
        while (Index_QPStep < mngstidx && Index_QPStep < record_Count())
            if (!goNext_QPStep())
                break;
        while (Index_QPStep > mngstidx && back_OnScreen())
            --Index_QPStep;
        this->paint_ctrl->clrDraw_ChrNumMarks();
    }
    this->Mng_Mode = RMW_MODE;
    if (RMW_MODE == ModeLive || RMW_MODE == ModeOver) {
        const int count = record_Count();
        if (Index_QPStep <= count)
            goEnd_QPStep();
        // goEnd_QPStep moves forward only; this covers a board ahead of a shortened record.
        while (Index_QPStep > count && back_OnScreen())
            --Index_QPStep;
        Index_QPStep = count;
    }
    to_ResizeBdSize();
    return 0;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_go_Next(int mngstidx) {
    if (this->Mng_Mode == ModeNone)
        return -1;
    StdIdx_Mng = mngstidx;
    // A record move is shown only when the viewer follows; otherwise the stored StdIdx_Mng is
    // enough for goTo_QPStep to catch up on return.
    return is_Following() ? moved_Or(goNext_QPStep()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_go_Next5(int mngstidx) {
    if (this->Mng_Mode == ModeNone)
        return -1;
    StdIdx_Mng = mngstidx;
    return is_Following() ? moved_Or(goNext_QPStep5()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_go_End(int mngstidx) {
    if (this->Mng_Mode == ModeNone)
        return -1;
    StdIdx_Mng = mngstidx;
    return is_Following() ? moved_Or(goEnd_QPStep()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_go_Pres(int mngstidx) {
    if (this->Mng_Mode == ModeNone)
        return -1;
    StdIdx_Mng = mngstidx;
    if (!is_Following()) {
        // The viewer is elsewhere in the record, so the study shrinks in the list alone, ready for
        // show_StoredStudy.
        if (!St_AddMoves.isEmpty())
            St_AddMoves.removeLast();
        return -1;
    }
    if (RMW_MODE == ModeStudy) {
        // A study step leaves Index_QPStep alone, so the caller gets -1, the answer for no new
        // record step, even when the board moved.
        goBack_StdStep();
        return -1;
    }
    return moved_Or(goBack_QPStep());
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_go_Pres5(int mngstidx) {
    if (this->Mng_Mode == ModeNone)
        return -1;
    StdIdx_Mng = mngstidx;
    if (!is_Following()) {
        // The floor at 0 covers short studies: 7 moves become 2, 3 become 0.
        St_AddMoves.resize(std::max<qsizetype>(0, St_AddMoves.size() - ChessLkOnFiveSteps));
        return -1;
    }
    if (RMW_MODE == ModeStudy) {
        goBack_StdStep5();
        return -1;
    }
    return moved_Or(goBack_QPStep5());
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_go_Start() {
    if (this->Mng_Mode == ModeNone)
        return -1;
    if (!is_Following()) {
        // In a study the start is the branch point, so StdIdx_Mng must keep its step; 0 would move
        // the branch to the opening.
        if (RMW_MODE != ModeStudy)
            StdIdx_Mng = 0;
        St_AddMoves.clear();
        return -1;
    }
    if (RMW_MODE == ModeStudy) {
        goBegin_StdStep();
        return -1;
    }
    StdIdx_Mng = 0;
    return goBegin_QPStep() ? 0 : -1;
}

template <TZQChessKind Kind>
int TZQChessVRGmBocLkOnMng<Kind>::rmw_sty_AddStone(int srcx, int srcy, int dstx, int dsty,
                                                   int bgchg) {
    const TPoint source(srcx, srcy), target(dstx, dsty);
    // The squares come from the server: a point off the board is no move.
    if (!Board::is_CorctPos(source) || !Board::is_CorctPos(target))
        return -1;
    const Move move = Game::make_Move(source, target, Game::checked_Promotion(bgchg), 0);
    if (!is_Following()) {
        St_AddMoves.append(move);
        return 0;
    }
    // Played first and stored only on success: rmw_change_mode takes back as many moves as
    // St_AddMoves holds, so a refused move in the list would cost a record move on the board.
    if (Game::play_Shown(*this, move) < 0)
        return -1;
    St_AddMoves.append(move);
    return 1;
}

template <TZQChessKind Kind>
int TZQChessVRGmBocLkOnMng<Kind>::rmw_sty_AddMark(int px, int py, QChar addchr) {
    const TPoint at(px, py);
    if (!Board::is_CorctPos(at) || addchr.isNull())
        return -1;
    Mark mark;
    mark.mk_pos = at;
    mark.mk_val = QString(addchr);
    Add_Marks.append(mark);
    if (!is_Following())
        return 0;
    draw_Mark(mark);
    return 1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::rmw_sty_ClearMark() {
    clear_AddMark(is_Following());
    return 0;
}

// Own navigation

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::to_LkOnGmQPMode() {
    if (this->Mng_Mode == ModeNone || this->Mng_Mode == ModeOwn)
        return false;
    // A study shown on the board goes with it, also one on the record's move 0.
    const bool study = this->Mng_Mode == ModeStudy;
    this->Mng_Mode = ModeOwn;
    if (study) {
        // goBegin_QPStep would refuse at step 0 and leave the study moves standing. The board
        // starts from the opening, so pending take-backs have nothing left to undo; St_AddMoves
        // stays for the way back.
        show_RecordOpening();
        VRGM_REGCT = 0;
    } else if (!goBegin_QPStep()) {
        return true;
    }
    this->paint_ctrl->clrDraw_ChrNumMarks();
    return true;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::cli_go_Next() {
    return this->Mng_Mode == ModeOwn ? moved_Or(goNext_QPStep()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::cli_go_Next5() {
    return this->Mng_Mode == ModeOwn ? moved_Or(goNext_QPStep5()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::cli_go_End() {
    return this->Mng_Mode == ModeOwn ? moved_Or(goEnd_QPStep()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::cli_go_Pres() {
    return this->Mng_Mode == ModeOwn ? moved_Or(goBack_QPStep()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::cli_go_Pres5() {
    return this->Mng_Mode == ModeOwn ? moved_Or(goBack_QPStep5()) : -1;
}

template <TZQChessKind Kind> int TZQChessVRGmBocLkOnMng<Kind>::cli_go_Start() {
    return this->Mng_Mode == ModeOwn ? moved_Or(goBegin_QPStep()) : -1;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::to_RefreshWithTeacher() {
    if (this->Mng_Mode != ModeOwn)
        return false;
    this->Mng_Mode = RMW_MODE;
    if (RMW_MODE == ModeLive || RMW_MODE == ModeOver) {
        goEnd_QPStep();
        return true;
    }
    goTo_QPStep(StdIdx_Mng);
    if (RMW_MODE == ModeStudy)
        show_StoredStudy();
    return true;
}

// The commentator's study as stored, with what arrived while the viewer looked alone.
template <TZQChessKind Kind> void TZQChessVRGmBocLkOnMng<Kind>::show_StoredStudy() {
    // play_Shown is called directly because rmw_sty_AddStone would append the moves to St_AddMoves
    // a second time.
    for (const Move& move : St_AddMoves)
        Game::play_Shown(*this, move);
    for (const Mark& mark : Add_Marks)
        draw_Mark(mark);
}

// Board steps

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::back_OnScreen() {
    return this->goBack_OneStepBase();
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goEnd_QPStep() {
    if (Index_QPStep < 0 || Index_QPStep >= record_Count())
        return false;
    play_RecordTo(record_Count());
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goTo_QPStep(int step) {
    if (record_Count() == 0 || step < 0 || step == Index_QPStep)
        return false;
    // A step past the record is cut to its length, 15 to 12 for a record of 12. One call goes
    // forward, the other back, so either direction is served.
    step = std::min(step, record_Count());
    play_RecordTo(step);
    back_RecordTo(step);
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goNext_QPStep() {
    if (Index_QPStep < 0 || Index_QPStep >= record_Count())
        return false;
    // Index_QPStep counts shown moves, so it is also the index of the next one: at 0 the first
    // move, at(0), is due. It rises only after the board took the move, which keeps the two in
    // step.
    if (Game::play_Shown(*this, Manul_Chs.stone_id.at(Index_QPStep)) < 0)
        return false;
    ++Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goNext_QPStep5() {
    if (Index_QPStep < 0 || Index_QPStep >= record_Count())
        return false;
    play_RecordTo(std::min(Index_QPStep + ChessLkOnFiveSteps, record_Count()));
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goBack_QPStep() {
    if (record_Count() == 0 || Index_QPStep < 1 || !back_OnScreen())
        return false;
    --Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goBack_QPStep5() {
    if (record_Count() == 0 || Index_QPStep < 1)
        return false;
    // From step 3, max(-2, 0) stops at the opening.
    back_RecordTo(std::max(Index_QPStep - ChessLkOnFiveSteps, 0));
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goBegin_QPStep() {
    if (record_Count() == 0 || Index_QPStep < 1)
        return false;
    show_RecordOpening();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goBack_StdStep() {
    if (this->get_HisStoneMVCount() == 0 || St_AddMoves.isEmpty() || !back_OnScreen())
        return false;
    St_AddMoves.removeLast();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goBack_StdStep5() {
    if (this->get_HisStoneMVCount() == 0 || St_AddMoves.isEmpty())
        return false;
    for (int k = 0; k < ChessLkOnFiveSteps && !St_AddMoves.isEmpty(); ++k) {
        // Board and list shrink together, and a refused step ends the loop before its entry is
        // dropped.
        if (!this->go_LogicBackOneStep())
            break;
        St_AddMoves.removeLast();
    }
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::goBegin_StdStep() {
    if (this->get_HisStoneMVCount() == 0 || St_AddMoves.isEmpty())
        return false;
    while (!St_AddMoves.isEmpty() && this->go_LogicBackOneStep())
        St_AddMoves.removeLast();
    St_AddMoves.clear();
    to_ResizeBdSize();
    return true;
}

// Painting and the study record

template <TZQChessKind Kind> bool TZQChessVRGmBocLkOnMng<Kind>::clear_AddMark(bool needrepaint) {
    if (Add_Marks.isEmpty())
        return false;
    Add_Marks.clear();
    if (needrepaint)
        this->paint_ctrl->clrDraw_ChrNumMarks();
    return true;
}

template <TZQChessKind Kind>
std::unique_ptr<typename TZQChessVRGmBocLkOnMng<Kind>::QiPu>
TZQChessVRGmBocLkOnMng<Kind>::get_NowStdyDlgQPString() const {
    if (this->Mng_Mode == ModeNone || record_Count() == 0)
        return nullptr;
    auto record = std::make_unique<QiPu>();
    // RMW_MODE decides, so a viewer browsing alone still gets the commentator's study.
    if (RMW_MODE != ModeStudy) {
        *record = Manul_Chs;
        return record;
    }
    record->set_QiPuAttrInfo(Manul_Chs);
    // The study starts from the live position at the commentator's step.
    const int steps = std::min(StdIdx_Mng, record_Count());
    // The position is replayed on a local board, leaving the shown one alone. A StdIdx_Mng of 12
    // against 10 record moves gives 10; the initial -1 skips the set-up stones.
    if (steps >= 0) {
        Board board;
        board.ini_StoneToBoard();
        for (int k = 0; k < steps; ++k)
            if (!chessLive_Replay<Kind>(board, Manul_Chs.stone_id.at(k)))
                break;
        const auto stones = board.get_NowBoardStones();
        record->set_AddStList(&stones);
    }
    record->set_AddMarkList(&Add_Marks);
    record->set_StepList(&St_AddMoves);
    return record;
}

template class TZQChessVRGmBocLkOnMng<TZQChessKind::Chinese>;
template class TZQChessVRGmBocLkOnMng<TZQChessKind::International>;
