#pragma once

#include "chess/CZQChessMngKind.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What every board over a chess record holds, for both games: the record,
// its step and the study's, the set-up pieces and moves, the letter marks and
// the piece a set-up click places; and the letter layer drawn afresh whenever
// the board is redrawn. Stored points are board points.
template <TZQChessKind Kind> class TZQChessRecordBoardMng : public TZQChessMngKind<Kind>::Base {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = typename Game::Base;
    using QiPu = typename Game::QiPu;
    using Stone = typename Game::Stone;
    using Move = typename Game::Move;
    using Mark = typename Game::Mark;
    static constexpr int AddNothing = -1, AddPiece = 1, AddMark = 2;
    static constexpr int MaxLetterMarks = 26;

    // A change of the host's size redraws the letters too.
    TZQChessRecordBoardMng(QWidget* Owner, TZQGoResourceMIX* resmix) : Base(Owner, resmix) {
        this->set_ResizeHook([this] { to_ResizeBdSize(); });
    }
    // The letters are the derived board's: no redraw once it is gone.
    virtual ~TZQChessRecordBoardMng() { this->set_ResizeHook({}); }

    // The piece a set-up click places; false for no piece of this game.
    bool set_AddToBoardStone(const Stone& st);
    // The letter layer as the mode shows it.
    virtual void to_PaintAddMark() = 0;
    void to_ResizeBdSize();
    void to_PaintBoardCod();

    QList<Stone> St_BoardStones;
    QList<Move> St_AddMoves;
    QiPu Manul_Chs;
    int Index_QPStep = -1;
    int Index_StdStep = -1;
    QList<Mark> Add_Marks;
    int add_mode = AddNothing;
    Stone add_stone;

protected:
    static bool is_Piece(int type, int colour) {
        return type >= 1 && type <= Game::PieceTypes && Base::Board::is_Colour(colour);
    }
    int record_Count() const { return int(Manul_Chs.stone_id.size()); }
    // Marks of a record come from outside: one off the board is none.
    void draw_Marks(const QList<Mark>& marks);
};

extern template class TZQChessRecordBoardMng<TZQChessKind::Chinese>;
extern template class TZQChessRecordBoardMng<TZQChessKind::International>;
