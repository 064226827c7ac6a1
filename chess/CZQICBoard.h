#pragma once

#include "chess/CZQChessBoardBase.h"
#include "chess/CZQICHistory.h"

// One international-chess position with its rules, castling trackers and
// history. Whose turn it is remains the caller's business.
class TZQICBoard : public TZQChessBoardBase<ZQIC_Stone, ZQIC_BOARD_W, ZQIC_BOARD_H> {
public:
    ZQIC_CastState cast_state; // Lst_Pst and Lst_MvCt
    TZQICHistory play_history;
    TPoint WHITEJIANG_POS{-1, -1};
    ZQIC_MOVPOS KCMOV_Che;
    bool Have_King_W = false;
    bool Have_King_B = false;

    TZQICBoard() { clear_Board(); }

    void clear_Board();
    void ini_StoneToBoard();
    void ini_BoardByAddStones(const QList<ZQIC_Stone>* stlist);

    // The legal targets of the piece on scpos; empty when there is none.
    QList<TPoint> CanMove_Stone(const TPoint& scpos);
    int go_Stone(const TPoint& scpos, const TPoint& dstpos, ZQIC_Stone& eatpos);
    int go_VirtualStone(const TPoint& scpos, const TPoint& dstpos);
    bool is_WillLose(int jgcol);
    bool is_Violation(const TPoint&, const TPoint&) const { return false; }
    QList<TPoint> get_OneColAllStone(int stcol) const;
    bool is_BiHe(int stcol);
    void do_PawnChange(const TPoint& dstpos, const ZQIC_Stone& chgstone);
    bool go_OneBackSt(TPoint& dstpos, TPoint& srspos, ZQIC_Stone& dstst, ZQIC_Stone& srcst,
                      ZQIC_MOVPOS& lstmv, ZQIC_Stone& dscche, ZQIC_Stone& srcche);
    bool add_OneStoneInBD(const ZQIC_Stone& st, const TPoint& pos);
    ZQIC_Stone del_LastAddOneStone();
    int is_ValidAddStones() const { return Have_King_W && Have_King_B ? 1 : -2; }
    bool can_AddKing(bool iswhite) const;

    // The game verdict after an accepted move of movercol: a taken king
    // stays 4; otherwise mate (7) or stalemate (6) when the other side has no
    // legal move, else the move's result unchanged.
    int get_Verdict(int result, int movercol);

private:
    // What a validator touched, so a refused move is put back exactly.
    struct MoveTrail {
        TPoint cells[4];
        ZQIC_Stone saved[4];
        int count = 0;
        ZQIC_Stone enPassant{}; // the pawn taken en passant, with its square
    };

    int chk_Move(int kind, const TPoint& s, const TPoint& d, bool apply, MoveTrail* trail);
    bool chk_Geometry(int kind, const TPoint& s, const TPoint& d, int col, ZQIC_Stone* enPassant);
    bool chk_Castling(int col, const TPoint& d);
    bool path_Clear(const TPoint& s, const TPoint& d) const;
    TPoint& king_Pos(int col) { return col == ZQIC_COL_WHITE ? WHITEJIANG_POS : BKJIANG_POS; }
    bool& king_Flag(int col) { return col == ZQIC_COL_WHITE ? Have_King_W : Have_King_B; }
    static void remember(MoveTrail* trail, const TPoint& p, const ZQIC_Stone& st);
    void follow_Rook(int col, const TPoint& from, const TPoint& to);
    void retire_Rook(const ZQIC_Stone& captured);
};
