/*
 * Checks the piece that set-up clicks are to place and keeps the letters on top of the board. Both
 * redraw methods let the base draw first and then call the derived class's to_PaintAddMark, so the
 * letters follow the new board.
 */
#include "chess/lessons/CZQChessRecordBoardMng.h"

template <TZQChessKind Kind>
bool TZQChessRecordBoardMng<Kind>::set_AddToBoardStone(const Stone& st) {
    // A refused piece leaves the earlier choice in force.
    if (!is_Piece(st.c_type, st.c_col))
        return false;
    add_stone = st;
    return true;
}

template <TZQChessKind Kind> void TZQChessRecordBoardMng<Kind>::to_ResizeBdSize() {
    Base::to_ResizeBdSize();
    to_PaintAddMark();
}

template <TZQChessKind Kind> void TZQChessRecordBoardMng<Kind>::to_PaintBoardCod() {
    Base::to_PaintBoardCod();
    to_PaintAddMark();
}

template <TZQChessKind Kind>
void TZQChessRecordBoardMng<Kind>::draw_Marks(const QList<Mark>& marks) {
    for (const Mark& mark : marks) {
        // Tested as a board point, before to_Screen turns it for drawing.
        if (!Base::Board::is_CorctPos(mark.mk_pos))
            continue;
        const TPoint screen = this->to_Screen(mark.mk_pos);
        this->paint_ctrl->Draw_ChrMark(screen.x(), screen.y(), mark.mk_val);
    }
}

template class TZQChessRecordBoardMng<TZQChessKind::Chinese>;
template class TZQChessRecordBoardMng<TZQChessKind::International>;
