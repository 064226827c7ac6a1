/*
 * Drives the commentator's board and reports the commentator's steps through Trs_Bean, when one is
 * set. net_RmGoStone and net_RmRegret bring in the live game, the doqp methods walk its record,
 * and the study methods branch off from it. Stepping back leaves ModeLive for ModeReview, and
 * reaching the end returns to it; do_EndStudy picks one of the two by the step it lands on.
 * Index_QPStep counts the record moves shown and Index_StdStep the study moves on top, which have
 * to be undone before the record can move.
 */
#include "chess/rooms/CZQChessVRGmBocMng.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/rooms/CZQChessSmallBDMng.h"
#include "client/CMainForm.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

#include <algorithm>

namespace {

constexpr int ChessBocFiveSteps = 5;

// The message a study move that ends the game shows, by the move's result.
template <TZQChessKind Kind> struct ChessBocStudyEnds;
template <> struct ChessBocStudyEnds<TZQChessKind::International> {
    static const QString* text(const TZQGOLangDic& d, int result) {
        switch (result) {
        case ZQIC_MV_KINGTAKEN:
            return &d.MSG_CHSKILLKING;
        case ZQIC_MV_MATE:
            return &d.MSG_CHSKINGBEDD;
        case ZQIC_MV_STALEMATE:
            return &d.MSG_CHSBIHE;
        default:
            return nullptr;
        }
    }
};
template <> struct ChessBocStudyEnds<TZQChessKind::Chinese> {
    static const QString* text(const TZQGOLangDic& d, int result) {
        switch (result) {
        case 6:
            return &d.MSG_CHSKINGBEDD;
        case 4:
            return &d.MSG_CHSKILLKING;
        default:
            return nullptr;
        }
    }
};

} // namespace

template <TZQChessKind Kind>
TZQChessVRGmBocMng<Kind>::TZQChessVRGmBocMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {
    this->route_MarkMouse(this, &TZQChessVRGmBocMng::ShowCtrl_MouseDown,
                          &TZQChessVRGmBocMng::ShowCtrl_MouseMove,
                          &TZQChessVRGmBocMng::ShowCtrl_MouseLeave);
}

template <TZQChessKind Kind> TZQChessVRGmBocMng<Kind>::~TZQChessVRGmBocMng() {
    // The handlers call into this object, so they are emptied before its members go; a mouse event
    // reaching the paint box later then finds nothing to call.
    if (TZQBoardPaintBox* marks = this->paint_ctrl->layers.ctl_marks) {
        marks->OnMouseDown = nullptr;
        marks->OnMouseMove = nullptr;
        marks->OnMouseLeave = nullptr;
    }
}

// The live game

template <TZQChessKind Kind>
void TZQChessVRGmBocMng<Kind>::set_MngIniInfo(int gmmode, const QList<Move>& strec) {
    gm_now_mode = gmmode;
    if (gmmode == 1) {
        this->Mng_Mode = ModeNone;
        return;
    }
    net_RmGoStart();
    // net_RmGoStart has just set gm_now_mode to 2, so the given mode is written again.
    gm_now_mode = gmmode;
    ini_BoardByStList(strec);
    // The step is taken from the record, not from strec, because chessLive_ShowList may have kept
    // fewer moves.
    Index_QPStep = record_Count();
}

template <TZQChessKind Kind>
void TZQChessVRGmBocMng<Kind>::ini_BoardByStList(const QList<Move>& strec) {
    if (strec.isEmpty())
        return;
    chessLive_ShowList<Kind>(*this, Manul_Chs, strec);
}

template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::net_RmGoStart() {
    this->the_board->clear_Board();
    Game::show_Opening(*this);
    this->Mng_Mode = ModeLive;
    Is_AddMark = false;
    Index_QPStep = 0;
    Index_StdStep = 0;
    VRGM_REGCT = 0;
    Add_Marks.clear();
    St_BoardStones.clear();
    St_AddMoves.clear();
    Manul_Chs.initial_sgf();
    gm_now_mode = 2;
}

template <TZQChessKind Kind>
bool TZQChessVRGmBocMng<Kind>::net_RmGoStone(int srcx, int srcy, int dstx, int dsty, int bgchg) {
    if (this->Mng_Mode == ModeNone)
        return false;
    if (!add_LiveMove(srcx, srcy, dstx, dsty, bgchg))
        return false;
    // In ModeLive the new move lies right after the shown ones, so one step brings the board up to
    // date. after_Forward sends nothing here, as it reports steps in ModeReview alone.
    if (this->Mng_Mode == ModeLive)
        doqp_goNext(true);
    return true;
}

template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::net_RmRegret() {
    const int count = this->drop_LiveMove();
    if (count < 0)
        return;
    switch (this->Mng_Mode) {
    case ModeLive:
        this->goBack_OneStepBase();
        Index_QPStep = count;
        VRGM_REGCT = 0;
        break;
    case ModeReview:
        VRGM_REGCT = 0;
        if (Index_QPStep > count) {
            this->goBack_OneStepBase();
            Index_QPStep = count;
            set_ModeSent(ModeLive);
        }
        break;
    case ModeStudy:
        // The study lies on top of the record, so the take-back waits in this count until
        // do_EndStudy has undone the study.
        ++VRGM_REGCT;
        break;
    default:
        break;
    }
}

// The message carries Index_QPStep, so callers settle the step first.
template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::set_ModeSent(int mode) {
    this->Mng_Mode = mode;
    if (Trs_Bean)
        Trs_Bean->dts_CCAppBOCMngChgSts(this->Room_ID, mode, Index_QPStep);
}

// Record steps

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::can_Browse() const {
    // A study is refused too: its moves cover the record position, so a record step would act on
    // the wrong board.
    return (this->Mng_Mode == ModeLive || this->Mng_Mode == ModeReview) && Index_QPStep >= 0 &&
           record_Count() > 0;
}

template <TZQChessKind Kind>
int TZQChessVRGmBocMng<Kind>::after_Forward(bool sendStep, void (Bean::*send)(int, int)) {
    // The order spares a message: at step 9 of 10 a forward step gives 10, set_ModeSent reports
    // ModeLive with that step, and the test below then fails since the mode is no longer
    // ModeReview.
    if (Index_QPStep >= record_Count() && this->Mng_Mode == ModeReview)
        set_ModeSent(ModeLive);
    if (sendStep && this->Mng_Mode == ModeReview && Trs_Bean)
        (Trs_Bean->*send)(this->Room_ID, Index_QPStep);
    return Index_QPStep;
}

template <TZQChessKind Kind> int TZQChessVRGmBocMng<Kind>::doqp_goNext(bool sdnet) {
    if (!can_Browse() || Index_QPStep >= record_Count())
        return -1;
    const Move move = Manul_Chs.stone_id.at(Index_QPStep);
    if (Game::play_Shown(*this, move) < 0)
        return -1;
    ++Index_QPStep;
    // do_EndStudy steps this way: no message and no mode change, since it sends one mode message
    // itself at the end.
    if (!sdnet)
        return Index_QPStep;
    return after_Forward(true, &Bean::dts_CCAppBOCMngGNOne);
}

template <TZQChessKind Kind> int TZQChessVRGmBocMng<Kind>::doqp_goNext5() {
    if (!can_Browse() || Index_QPStep >= record_Count())
        return -1;
    play_RecordTo(std::min(Index_QPStep + ChessBocFiveSteps, record_Count()));
    to_ResizeBdSize();
    return after_Forward(true, &Bean::dts_CCAppBOCMngGN5);
}

template <TZQChessKind Kind> int TZQChessVRGmBocMng<Kind>::doqp_goEnd() {
    if (!can_Browse() || Index_QPStep >= record_Count())
        return -1;
    play_RecordTo(record_Count());
    to_ResizeBdSize();
    // Going to the end is told by the mode change alone.
    return after_Forward(false, &Bean::dts_CCAppBOCMngGNLst);
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::goBack_QPStep() {
    if (Index_QPStep < 1 || !this->goBack_OneStepBase())
        return false;
    --Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::goBack_QPStep5() {
    if (Index_QPStep <= 0)
        return false;
    back_RecordTo(std::max(Index_QPStep - ChessBocFiveSteps, 0));
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::goStart_QPStep() {
    if (Index_QPStep <= 0)
        return false;
    show_RecordOpening();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::goBack_StdStep() {
    // Board, list and counter drop one move together. Index_StdStep stays equal to the length of
    // St_AddMoves, so removeLast does not meet an empty list.
    if (Index_StdStep <= 0 || !this->goBack_OneStepBase())
        return false;
    St_AddMoves.removeLast();
    --Index_StdStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::goBack_StdStep5() {
    if (Index_StdStep <= 0)
        return false;
    for (int k = 0; k < ChessBocFiveSteps && Index_StdStep > 0; ++k) {
        if (!this->go_LogicBackOneStep())
            break;
        St_AddMoves.removeLast();
        --Index_StdStep;
    }
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::goStart_StdStep() {
    if (Index_StdStep <= 0)
        return false;
    while (Index_StdStep > 0 && this->go_LogicBackOneStep()) {
        St_AddMoves.removeLast();
        --Index_StdStep;
    }
    St_AddMoves.clear();
    Index_StdStep = 0;
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind>
int TZQChessVRGmBocMng<Kind>::after_Back(bool done, void (Bean::*send)(int, int), bool toStart) {
    if (!done)
        return -1;
    // The step goes out before the change from ModeLive to ModeReview below, so viewers step back
    // first and then get the mode with the same Index_QPStep. The toStart caller passes a null
    // send, which its branch leaves untouched.
    if (Trs_Bean) {
        if (toStart)
            Trs_Bean->dts_CCAppBOCMngBkSt(this->Room_ID);
        else
            (Trs_Bean->*send)(this->Room_ID, Index_QPStep);
    }
    // In a study the pane stays on the branch point.
    if (this->Mng_Mode == ModeStudy)
        return -1;
    if (this->Mng_Mode == ModeLive)
        set_ModeSent(ModeReview);
    return Index_QPStep;
}

template <TZQChessKind Kind>
int TZQChessVRGmBocMng<Kind>::step_Back(Step study, Step record, void (Bean::*send)(int, int),
                                        bool toStart) {
    // The study case comes first because can_Browse refuses ModeStudy, and a back step there has
    // to take study moves, not record moves.
    if (this->Mng_Mode == ModeStudy)
        return after_Back((this->*study)(), send, toStart);
    if (!can_Browse())
        return -1;
    return after_Back((this->*record)(), send, toStart);
}

template <TZQChessKind Kind> int TZQChessVRGmBocMng<Kind>::doqp_goPres() {
    return step_Back(&TZQChessVRGmBocMng::goBack_StdStep, &TZQChessVRGmBocMng::goBack_QPStep,
                     &Bean::dts_CCAppBOCMngBkOne, false);
}

template <TZQChessKind Kind> int TZQChessVRGmBocMng<Kind>::doqp_goPres5() {
    return step_Back(&TZQChessVRGmBocMng::goBack_StdStep5, &TZQChessVRGmBocMng::goBack_QPStep5,
                     &Bean::dts_CCAppBOCMngBk5, false);
}

template <TZQChessKind Kind> int TZQChessVRGmBocMng<Kind>::doqp_goStart() {
    return step_Back(&TZQChessVRGmBocMng::goStart_StdStep, &TZQChessVRGmBocMng::goStart_QPStep,
                     nullptr, true);
}

// Studies

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::do_BeginStudy() {
    if (this->Mng_Mode != ModeLive && this->Mng_Mode != ModeReview)
        return false;
    St_BoardStones.clear();
    St_AddMoves.clear();
    clear_AddMark(true);
    // The branch position is kept as stones, because get_NowScmDgm writes the study as a set-up
    // position with its own moves; Index_QPStep stays as the step to return to.
    St_BoardStones = this->the_board->get_NowBoardStones();
    Index_StdStep = 0;
    VRGM_REGCT = 0;
    this->Mng_Mode = ModeStudy;
    // A selection left over would make the first study click count as a target square.
    this->sel_pos = TPoint(-1, -1);
    Game::clear_Targets(*this);
    this->repaint_Mark();
    set_ModeSent(ModeStudy);
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::do_EndStudy() {
    if (this->Mng_Mode != ModeStudy)
        return false;
    // No clear message is sent, since the mode change at the end makes the viewers'
    // rmw_change_mode empty their marks.
    clear_AddMark(false);
    goStart_StdStep();
    // Taken before the take-backs are paid: this is the step to end on, cut to the record's
    // present length.
    const int branch = std::min(record_Count(), Index_QPStep);
    // Take-backs during the study: no further than an empty board.
    for (; VRGM_REGCT > 0 && Index_QPStep > 0; --VRGM_REGCT) {
        // Moves played after a take-back can differ from those on the board, so the old ones have
        // to go first. At step 12 of 12 with one take-back and one new live move, branch is 12,
        // the board returns to 11 and the loop below plays the new twelfth move.
        if (!this->goBack_OneStepBase())
            break;
        --Index_QPStep;
    }
    VRGM_REGCT = 0;
    // Leaving ModeStudy has to come before the loop, since doqp_goNext asks can_Browse, which
    // refuses a study. Branch 5 of 11 gives ModeReview, 11 of 11 ModeLive.
    this->Mng_Mode = branch < record_Count() ? ModeReview : ModeLive;
    while (Index_QPStep < branch)
        if (doqp_goNext(false) < 0)
            break;
    while (Index_QPStep > branch) {
        if (!this->goBack_OneStepBase())
            break;
        --Index_QPStep;
    }
    Is_AddMark = false;
    Index_StdStep = 0;
    this->sel_pos = TPoint(-1, -1);
    this->repaint_Mark();
    set_ModeSent(this->Mng_Mode);
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::set_MoadToAdd(bool isadd) {
    if (this->Mng_Mode != ModeStudy || Is_AddMark == isadd)
        return false;
    Is_AddMark = isadd;
    return true;
}

template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::rmw_clrAllMark() {
    if (this->Mng_Mode == ModeStudy)
        clear_AddMark(true);
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::clear_AddMark(bool netsdmsg) {
    if (Add_Marks.isEmpty())
        return false;
    Add_Marks.clear();
    this->paint_ctrl->clrDraw_ChrNumMarks();
    if (netsdmsg && Trs_Bean)
        Trs_Bean->dts_CCAppBOCMngClrMark(this->Room_ID);
    return true;
}

template <TZQChessKind Kind> bool TZQChessVRGmBocMng<Kind>::add_OneAddMark(const TPoint& at) {
    if (this->Mng_Mode != ModeStudy || Add_Marks.size() >= MaxLetterMarks)
        return false;
    Mark mark;
    mark.mk_pos = at;
    // The letter follows the number of marks: with two stored, 'A' + 2 gives 'C'. It is worked out
    // before the append, which would shift it by one.
    mark.mk_val = QString(QChar(char16_t(u'A' + Add_Marks.size())));
    Add_Marks.append(mark);
    draw_Mark(mark);
    const TPoint cell = this->to_Screen(at);
    if (Trs_Bean)
        Trs_Bean->dts_CCAppBOCMngAddMark(this->Room_ID, cell.x(), cell.y(), mark.mk_val);
    return true;
}

template <TZQChessKind Kind> ZQMornaSmcDgm_Info TZQChessVRGmBocMng<Kind>::get_NowScmDgm() const {
    ZQMornaSmcDgm_Info diagram;
    const TMainForm* main = TMainForm::instance();
    if (main && main->USER_INFO)
        diagram.sdgm_usid = main->USER_INFO->user_id;
    // An untouched study leaves sdgm_qpinfo as constructed. Otherwise the record starts from
    // St_BoardStones, so the moves in St_AddMoves follow on from the branch position and not from
    // the opening.
    if (!St_AddMoves.isEmpty() || !Add_Marks.isEmpty()) {
        QiPu study;
        study.set_QiPuAttrInfo(Manul_Chs);
        study.set_AddStList(&St_BoardStones);
        study.set_StepList(&St_AddMoves);
        study.set_AddMarkList(&Add_Marks);
        diagram.sdgm_qpinfo = study.get_SaveQiPuString();
    }
    diagram.sdgm_stdidx = Index_QPStep;
    return diagram;
}

template <TZQChessKind Kind> QString TZQChessVRGmBocMng<Kind>::get_NowStdyDlgQPString() const {
    if (this->Mng_Mode == ModeLive || this->Mng_Mode == ModeReview)
        return Manul_Chs.get_SaveQiPuString();
    if (this->Mng_Mode == ModeStudy)
        return get_NowScmDgm().sdgm_qpinfo;
    return QString();
}

// Clicks and hover

template <TZQChessKind Kind>
void TZQChessVRGmBocMng<Kind>::ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y) {
    // The point first: the Chinese board's right button shows its hint in every mode.
    const TPoint model = this->click_ModelPoint(button, x, y);
    if (this->Mng_Mode != ModeStudy || !Base::Board::is_CorctPos(model))
        return;
    if (Is_AddMark) {
        add_OneAddMark(model);
        return;
    }
    // An off-board sel_pos means nothing is selected. The first click picks a piece, the next one
    // names its target, and a first click on an empty square is dropped.
    if (!Base::Board::is_CorctPos(this->sel_pos)) {
        if (this->the_board->cell(model).is_Occupied())
            this->select_ModelPiece(model);
        return;
    }
    play_StudyMove(model);
}

template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::play_StudyMove(const TPoint& target) {
    // Copied before the play, so the message and the stored move do not depend on what
    // play_SelectedTo does to sel_pos.
    const TPoint source = this->sel_pos;
    int promotion = -1;
    const int result = this->play_SelectedTo(target, promotion);
    if (result < 0)
        return;
    if (Trs_Bean)
        Trs_Bean->dts_CCAppBOCMngGoStep(this->Room_ID, source.x(), source.y(), target.x(),
                                        target.y(), promotion);
    St_AddMoves.append(Game::make_Move(source, target, promotion, result));
    ++Index_StdStep;
    TMainForm* main = TMainForm::instance();
    if (!main || !main->LANG_DIC)
        return;
    if (const QString* text = ChessBocStudyEnds<Kind>::text(*main->LANG_DIC, result)) {
        // The text is copied and captured by value, so the posted function owns it whenever it
        // runs.
        const QString shown = *text;
        main->post_ModalRun([shown] { platform::MessageBox::show(shown); });
    }
}

template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::ShowCtrl_MouseMove(int x, int y) {
    if (this->Mng_Mode == ModeStudy)
        this->to_Paint_MouseMove(x, y);
}

template <TZQChessKind Kind> void TZQChessVRGmBocMng<Kind>::ShowCtrl_MouseLeave() {
    // For the Chinese game the body is empty. For the other, (-1, -1) reports a hover point off
    // the board.
    if constexpr (Game::IsIChs) {
        if (this->Mng_Mode == ModeStudy)
            this->to_Paint_MouseBaseMove(-1, -1);
    }
}

template class TZQChessVRGmBocMng<TZQChessKind::Chinese>;
template class TZQChessVRGmBocMng<TZQChessKind::International>;
