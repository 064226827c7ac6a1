/*
 * Keeps a copy of the relayed record apart from the position shown on a commentary board. Live
 * moves change Manul_Chs alone, while play_RecordTo and back_RecordTo move the model and
 * Index_QPStep together. show_RecordOpening must set the step to 0 before moves are played, since
 * it starts at -1.
 */
#include "chess/rooms/CZQChessBocBoardMng.h"

#include "chess/rooms/CZQChessSmallBDMng.h"

template <TZQChessKind Kind>
TZQChessBocBoardMng<Kind>::TZQChessBocBoardMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {
    // No game yet.
    this->Mng_Mode = -1;
    set_FirstDown();
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::set_FirstDown() {
    // The two bases name this setter differently. In a template, if constexpr leaves the other
    // game's branch uninstantiated, so the missing name does no harm.
    if constexpr (Game::IsIChs)
        this->set_IsWhiteDown(true);
    else
        this->set_IsRedDown(true);
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::set_Sound(bool issd) {
    if constexpr (Game::IsIChs)
        this->set_StoneSoundAffect(issd);
    else
        this->set_IsPlaySound(issd);
}

template <TZQChessKind Kind> int TZQChessBocBoardMng<Kind>::drop_LiveMove() {
    if (record_Count() == 0)
        return -1;
    // Shortens the record without touching the model or Index_QPStep. With 5 moves it returns 4,
    // with 1 it returns 0, so 0 is a success and -1 alone means nothing was removed.
    Manul_Chs.removeLastStep();
    return record_Count();
}

template <TZQChessKind Kind>
bool TZQChessBocBoardMng<Kind>::add_LiveMove(int srcx, int srcy, int dstx, int dsty, int bgchg) {
    const Move move =
        Game::make_Move(TPoint(srcx, srcy), TPoint(dstx, dsty), Game::checked_Promotion(bgchg), 0);
    // Checked against the record, not the position shown, so a live move is accepted while an
    // earlier step is on view.
    if (!chessLive_Accepts<Kind>(Manul_Chs.stone_id, move))
        return false;
    Manul_Chs.addLastStep(move);
    return true;
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::play_RecordTo(int step) {
    while (Index_QPStep < step) {
        // step must not exceed record_Count(). A refused move leaves Index_QPStep at the last one
        // played, in line with the model.
        if (Game::play_Model(*this, Manul_Chs.stone_id.at(Index_QPStep)) < 0)
            break;
        ++Index_QPStep;
    }
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::back_RecordTo(int step) {
    while (Index_QPStep > step && this->go_LogicBackOneStep())
        --Index_QPStep;
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::show_RecordOpening() {
    Index_QPStep = 0;
    if (!Manul_Chs.add_stones.isEmpty())
        this->the_board->ini_BoardByAddStones(&Manul_Chs.add_stones);
    else
        this->the_board->ini_StoneToBoard();
    this->ini_StonesAndData();
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::draw_Mark(const Mark& mark) {
    const TPoint cell = this->to_Screen(mark.mk_pos);
    this->paint_ctrl->Draw_ChrMark(cell.x(), cell.y(), mark.mk_val);
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::draw_StudyMarks() {
    if (this->Mng_Mode == StudyMode)
        for (const Mark& mark : Add_Marks)
            draw_Mark(mark);
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::to_ResizeBdSize() {
    Base::to_ResizeBdSize();
    // Drawn after the base has painted, or its painting would cover the marks.
    draw_StudyMarks();
}

template <TZQChessKind Kind> void TZQChessBocBoardMng<Kind>::to_PaintBoardCod() {
    Base::to_PaintBoardCod();
    draw_StudyMarks();
}

template class TZQChessBocBoardMng<TZQChessKind::Chinese>;
template class TZQChessBocBoardMng<TZQChessKind::International>;
