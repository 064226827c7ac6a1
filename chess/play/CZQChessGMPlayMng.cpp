/*
 * Runs the board of one chess room for both games: Mng_Mode decides what a click, a received move
 * or a review step may do, while the base class moves and paints the pieces. A first click selects
 * a piece, a second plays it and reports it through a hook. Index_QPStep counts the record's moves
 * on the board and Index_StdStep the study moves laid on top, so each has to change together with
 * the board. Study moves must be taken back before the record can be stepped again, which
 * do_EndStudy sees to.
 */
#include "chess/play/CZQChessGMPlayMng.h"

#include "rooms/board/CZQBoardPaintBox.h"

#include <QtCore/QTimer>

template <TZQChessKind Kind>
TZQChessGMPlayMng<Kind>::TZQChessGMPlayMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {
    this->route_MarkMouse(this, &TZQChessGMPlayMng::ShowCtrl_MouseDown,
                          &TZQChessGMPlayMng::ShowCtrl_MouseMove,
                          &TZQChessGMPlayMng::ShowCtrl_MouseLeave);
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::ShowCtrl_MouseLeave() {
    if constexpr (IsIChs)
        this->to_Paint_MouseBaseMove(-1, -1);
}

// Clicks and hover

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::takes_Clicks() const {
    // Game_Turn alone is not enough, because rec_GoStone sets it in whatever mode it is called; in
    // a watched game it is ModeWait that keeps clicks out.
    if (this->Mng_Mode == ModePlaying)
        return Game_Turn && !Is_InDiscont;
    return this->Mng_Mode == ModeStudy && Is_ChgDiscuss;
}

template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y) {
    const TPoint model = this->click_ModelPoint(button, x, y);
    if (model.x() < 0)
        return;
    // Marking comes before the takes_Clicks test, so it works in a study without Is_ChgDiscuss as
    // well; AddMark_ToBoard then draws the letter but sends nothing.
    if (this->Mng_Mode == ModeStudy && add_mode == AddModeMarks)
        return AddMark_ToBoard(model.x(), model.y());
    if (!takes_Clicks())
        return;
    // Either coordinate below 0 means nothing is selected, so this click picks the piece and a
    // later one gives its target.
    if (this->sel_pos.x() < 0 || this->sel_pos.y() < 0)
        return select_Piece(model);
    do_SelfGoStone(model);
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::select_Piece(const TPoint& model) {
    const auto& piece = this->the_board->cell(model);
    if (!piece.is_Occupied())
        return;
    // In a game only the own colour can be picked; a study plays both sides, so there either
    // colour will do.
    if (this->Mng_Mode == ModePlaying && piece.c_col != self_color)
        return;
    this->select_ModelPiece(model);
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::do_SelfGoStone(const TPoint& target) {
    // Copied before the move, so that the hooks send the square the piece came from even if
    // playing it changes the selection.
    const TPoint source = this->sel_pos;
    int promotion = -1;
    const int result = this->play_SelectedTo(target, promotion);
    if (result < 0)
        return;
    Game_Turn = false;
    if (this->Mng_Mode == ModeStudy) {
        // Counted so that std_backOne can take the move back. The marks belonged to the position
        // before it, and the next letter is A again.
        ++Index_StdStep;
        clear_AddMark();
        if (OnStudyMove)
            OnStudyMove(this->Room_ID, source, target, promotion);
    } else if (OnGoStoneBySelf) {
        OnGoStoneBySelf(this->Room_ID, source, target, promotion, result);
    }
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::ShowCtrl_MouseMove(int x, int y) {
    if (takes_Clicks())
        this->to_Paint_MouseMove(x, y);
}

// The game

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::set_FirstDown(bool firstdown) {
    if constexpr (IsIChs)
        this->set_IsWhiteDown(firstdown);
    else
        this->set_IsRedDown(firstdown);
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::game_Start(int stcol) {
    const bool black = stcol == Traits::BlackColour;
    self_color = black ? Traits::BlackColour : Traits::FirstColour;
    Game_Turn = !black;
    set_FirstDown(!black);
    this->Mng_Mode = ModePlaying;
    show_Opening();
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::game_Watch() {
    Game_Turn = false;
    set_FirstDown(true);
    // Nothing a watcher clicks is his to play or send.
    this->Mng_Mode = ModeWait;
    show_Opening();
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::show_Opening() {
    if constexpr (IsIChs)
        this->ini_Board();
    else
        this->to_iniStones();
    Is_ChgDiscuss = false;
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::game_Over() {
    this->Mng_Mode = ModeOver;
    Is_InDiscont = false;
    Is_ChgDiscuss = false;
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::set_GmPause() {
    // A second pause keeps the mode saved by the first, so that the next
    // continue resumes play.
    if (this->Mng_Mode != ModePaused)
        temp_mod = this->Mng_Mode;
    this->Mng_Mode = ModePaused;
}

// Must follow a set_GmPause: temp_mod starts as ModeNone and holds no mode to resume before the
// first pause.
template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::set_GmContinue() {
    this->Mng_Mode = temp_mod;
}

template <TZQChessKind Kind> int TZQChessGMPlayMng<Kind>::play_Animated(const Move& move) {
    if constexpr (IsIChs)
        return this->dotrs_GoStoneOther(move, move.pwn_chg);
    else
        return this->go_Stone(move.src_pos, move.dst_pos);
}

// Callers replay their moves through this and then call repaint_All once, which spares a repaint
// for each move.
template <TZQChessKind Kind> int TZQChessGMPlayMng<Kind>::play_Silent(const Move& move) {
    if constexpr (IsIChs)
        return this->go_LogicStone(move);
    else
        return this->go_LogicStone(move.src_pos, move.dst_pos);
}

template <TZQChessKind Kind>
int TZQChessGMPlayMng<Kind>::rec_GoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg) {
    Move move = this->make_Move(srcpt, dstpt);
    if constexpr (IsIChs)
        move.pwn_chg = pwchg;
    const int result = play_Animated(move);
    this->drop_Selection();
    Game_Turn = true;
    return result;
}

// Names the base version, so the letter marks are not drawn again here as they are in
// to_ResizeBdSize.
template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::repaint_All() {
    Base::to_ResizeBdSize();
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::reset_ToStart() {
    if (!Manul_Chs.add_stones.isEmpty())
        this->the_board->ini_BoardByAddStones(&Manul_Chs.add_stones);
    else
        this->the_board->ini_StoneToBoard();
    this->ini_StonesAndData();
}

template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::ini_QPAllInfo(const Rule& rf, const QString& gmdt,
                                            const QString& gmlc, const QString& gmfirstnk,
                                            const QString& gmfirstlv, const QString& gmbknk,
                                            const QString& gmbklv, const QString& gmovrst,
                                            const QList<Move>* strec) {
    Manul_Chs.initial_sgf();
    Manul_Chs.set_QiPuAttrInfo(&rf, gmdt, gmlc, gmfirstnk, gmfirstlv, gmbknk, gmbklv, gmovrst,
                               QString());
    Manul_Chs.set_StepList(strec);
    // The replay has to begin from the opening, as each move is played on the position the one
    // before it left.
    this->the_board->ini_StoneToBoard();
    this->ini_StonesAndData();
    if (strec && !strec->isEmpty()) {
        for (const Move& move : *strec)
            play_Silent(move);
        repaint_All();
    }
    Is_ChgDiscuss = false;
}

template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::ini_QPAllInfoByCtnGm(const Rule& rf, const QString& gmdt,
                                                   const QString& gmlc, const QString& gmfirstnk,
                                                   const QString& gmfirstlv, const QString& gmbknk,
                                                   const QString& gmbklv, const QString& gmovrst,
                                                   const QList<Move>* strec, int sfcol) {
    const int moves = strec ? int(strec->size()) : 0;
    const bool black = sfcol == Traits::BlackColour;
    self_color = black ? Traits::BlackColour : Traits::FirstColour;
    set_FirstDown(!black);
    // The first side moves on even counts: after 3 moves 3 % 2 is 1, so black is to move, and
    // after 4 the first side is.
    Game_Turn = black ? moves % 2 == 1 : moves % 2 == 0;
    ini_QPAllInfo(rf, gmdt, gmlc, gmfirstnk, gmfirstlv, gmbknk, gmbklv, gmovrst, strec);
    this->Mng_Mode = ModePlaying;
    Is_ChgDiscuss = false;
}

// The review

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::fupan_Begin() {
    fupan_Mid_Single(-1);
}

// Index_QPStep goes to 0 together with the board, and ModeReview is set before the jump because
// doqp_goJump refuses any other mode. A negative stdx shows the end of the record.
template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::fupan_Mid_Single(int stdx) {
    set_FirstDown(true);
    Index_QPStep = 0;
    this->Mng_Mode = ModeReview;
    this->the_board->ini_StoneToBoard();
    this->ini_StonesAndData();
    if (stdx < 0)
        doqp_goEnd();
    else
        doqp_goJump(stdx);
}

template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::fupan_Mid_Study(int stdx, const QList<Move>& strec,
                                              const QList<Mark>& mkrec) {
    fupan_Mid_Single(stdx);
    // The jump above needs ModeReview, while dofp_recGoStone and AddMark_ToBoard below do nothing
    // outside ModeStudy, so the mode changes between them.
    this->Mng_Mode = ModeStudy;
    Index_StdStep = 0;
    for (const Move& move : strec) {
        int promotion = -1;
        if constexpr (IsIChs)
            promotion = move.pwn_chg;
        dofp_recGoStone(move.src_pos, move.dst_pos, promotion);
    }
    for (const Mark& mark : mkrec)
        AddMark_ToBoard(mark.mk_pos.x(), mark.mk_pos.y(), mark.mk_val);
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::doqp_goNext() {
    if (Index_QPStep < 0 || Index_QPStep >= record_Count())
        return false;
    play_Animated(Manul_Chs.stone_id[Index_QPStep]);
    ++Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::doqp_goNext5() {
    if (Index_QPStep < 0 || record_Count() <= 0)
        return false;
    // Stops early at the end of the record: from step 8 of 10 it plays two moves, and from step 10
    // none, still returning true.
    for (int step = 0; step < 5 && Index_QPStep < record_Count(); ++step)
        play_Silent(Manul_Chs.stone_id[Index_QPStep++]);
    repaint_All();
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::doqp_goEnd() {
    if (Index_QPStep < 0 || Index_QPStep >= record_Count())
        return false;
    while (Index_QPStep < record_Count())
        play_Silent(Manul_Chs.stone_id[Index_QPStep++]);
    repaint_All();
    return true;
}

// At most one of the two loops runs. From step 3 of 10, a target of 12 plays seven moves and stops
// at 10, while a target of -1 goes back to 0.
template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::doqp_goJump(int stdx) {
    if (this->Mng_Mode != ModeReview || Index_QPStep < 0 || record_Count() <= 0)
        return false;
    while (Index_QPStep < stdx && Index_QPStep < record_Count())
        play_Silent(Manul_Chs.stone_id[Index_QPStep++]);
    // The index falls only after a step was really taken back, so it keeps matching the board when
    // one fails.
    while (Index_QPStep > stdx && Index_QPStep > 0 && this->go_LogicBackOneStep())
        --Index_QPStep;
    repaint_All();
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::qp_backOne() {
    // goBack_OneStepBase stands last because it changes the board, and may run only when a record
    // step is there to take back.
    if (Index_QPStep < 1 || record_Count() < 1 || !this->goBack_OneStepBase())
        return false;
    --Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::qp_backFive() {
    if (Index_QPStep <= 0 || record_Count() <= 0)
        return false;
    for (int step = 0; step < 5 && Index_QPStep > 0 && this->go_LogicBackOneStep(); ++step)
        --Index_QPStep;
    repaint_All();
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::qp_toStart() {
    if (Index_QPStep <= 0 || record_Count() <= 0)
        return false;
    Index_QPStep = 0;
    reset_ToStart();
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::std_backOne() {
    // The test of Index_StdStep keeps a study from taking back moves of the record that lie under
    // it.
    if (Index_StdStep < 1 || this->get_HisStoneMVCount() < 1 || !this->goBack_OneStepBase())
        return false;
    --Index_StdStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::std_backFive() {
    if (Index_StdStep <= 0)
        return false;
    for (int step = 0; step < 5 && Index_StdStep > 0 && this->go_LogicBackOneStep(); ++step)
        --Index_StdStep;
    repaint_All();
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::std_toStart() {
    if (Index_StdStep <= 0)
        return false;
    // Moves are taken back one by one, as a reset of the board would lose the record position the
    // study began from.
    while (Index_StdStep > 0 && this->go_LogicBackOneStep())
        --Index_StdStep;
    Index_StdStep = 0;
    repaint_All();
    return true;
}

// Builds a backward step that works on the record in a review and on the study line in a study,
// each with its own index. In other modes it returns false and changes nothing.
#define ZQ_CHESS_REVIEW_STEP(name, review, study)                                                  \
    template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::name() {                            \
        if (this->Mng_Mode == ModeReview)                                                          \
            return review();                                                                       \
        if (this->Mng_Mode == ModeStudy)                                                           \
            return study();                                                                        \
        return false;                                                                              \
    }
ZQ_CHESS_REVIEW_STEP(doqp_goPres, qp_backOne, std_backOne)
ZQ_CHESS_REVIEW_STEP(doqp_goPres5, qp_backFive, std_backFive)
ZQ_CHESS_REVIEW_STEP(doqp_goStart, qp_toStart, std_toStart)
#undef ZQ_CHESS_REVIEW_STEP

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::do_BeginStudy() {
    if (this->Mng_Mode != ModeReview)
        return false;
    this->Mng_Mode = ModeStudy;
    // Index_QPStep is left alone, as it marks the record position that do_EndStudy comes back to.
    Index_StdStep = 0;
    return true;
}

template <TZQChessKind Kind> bool TZQChessGMPlayMng<Kind>::do_EndStudy() {
    if (this->Mng_Mode != ModeStudy)
        return false;
    // Runs before the mode changes back, so the board stands at Index_QPStep again when the
    // record's steps become available.
    std_toStart();
    this->Mng_Mode = ModeReview;
    Index_StdStep = 0;
    if constexpr (IsIChs) {
        this->drop_Selection();
        this->to_clrMoveMark(true);
    }
    return true;
}

template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::dofp_recGoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg) {
    if (this->Mng_Mode != ModeStudy)
        return;
    Move move = this->make_Move(srcpt, dstpt);
    if constexpr (IsIChs)
        move.pwn_chg = pwchg;
    const int result = play_Animated(move);
    this->drop_Selection();
    // A move answered with -1 is not counted, or a later step back would take a record move in its
    // place.
    if (result != -1)
        ++Index_StdStep;
}

// Letter marks

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::draw_AddMark(const Mark& mark) {
    // Marks keep board points, so the cell is worked out at each drawing and fits the present size
    // and direction of the board.
    const TPoint cell = this->to_Screen(mark.mk_pos);
    this->paint_ctrl->Draw_ChrMark(cell.x(), cell.y(), mark.mk_val);
}

template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::add_Mark(const TPoint& at, const QString& text) {
    Mark mark;
    mark.mk_pos = at;
    mark.mk_val = text;
    Add_Marks.append(mark);
    draw_AddMark(mark);
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::AddMark_ToBoard(int x, int y) {
    if (this->Mng_Mode != ModeStudy || (Is_ChgDiscuss && add_mode != AddModeMarks))
        return;
    // The number of marks also picks the next letter: with 2 on the board it is C, and after Z
    // further calls are ignored.
    if (Add_Marks.size() >= MaxLetterMarks)
        return;
    const QString letter(QChar(char16_t(u'A' + Add_Marks.size())));
    add_Mark(TPoint(x, y), letter);
    if (Is_ChgDiscuss && OnAddMark)
        OnAddMark(this->Room_ID, TPoint(x, y), letter);
}

// Shows the caller's text as it is, without the limit of 26 and without the hook. The mark still
// counts towards the next letter the other overload picks.
template <TZQChessKind Kind>
void TZQChessGMPlayMng<Kind>::AddMark_ToBoard(int x, int y, const QString& adchr) {
    if (this->Mng_Mode == ModeStudy)
        add_Mark(TPoint(x, y), adchr);
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::clear_AddMark() {
    Add_Marks.clear();
    this->paint_ctrl->clrDraw_ChrNumMarks();
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::dofp_setAddCharMode(bool isadd) {
    add_mode = -1;
    if (this->Mng_Mode == ModeStudy && isadd)
        add_mode = AddModeMarks;
}

template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::to_ResizeBdSize() {
    Base::to_ResizeBdSize();
    if (this->Mng_Mode != ModeStudy)
        return;
    this->paint_ctrl->clrDraw_ChrNumMarks();
    for (const Mark& mark : Add_Marks)
        draw_AddMark(mark);
}

// Goes through to_ResizeBdSize rather than repaint_All, so that in a study the letter marks move
// to their new cells too.
template <TZQChessKind Kind> void TZQChessGMPlayMng<Kind>::to_TrsBoard() {
    set_FirstDown(!this->is_FirstDown);
    to_ResizeBdSize();
}

// The header declares both classes extern and the member bodies are here, so both must be
// instantiated here or their users would not link.
template class TZQChessGMPlayMng<TZQChessKind::Chinese>;
template class TZQChessGMPlayMng<TZQChessKind::International>;
