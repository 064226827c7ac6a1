#pragma once

#include "chess/CZQCCHistory.h"
#include "chess/CZQChessBoardBase.h"

// One Chinese-chess position with its rules and history. It never knows whose
// turn it is: the caller decides.
class TZQCCBoard : public TZQChessBoardBase<ZQCC_Stone, ZQCC_BOARD_W, ZQCC_BOARD_H> {
public:
    TZQCCHistory play_history;
    TPoint REDJIANG_POS{-1, -1};
    bool Have_King_R = false;
    bool Have_King_B = false;

    TZQCCBoard() { clear_Board(); }

    void clear_Board();
    void ini_StoneToBoard();
    void ini_BoardByAddStones(const QList<ZQCC_Stone>* stlist);

    // Points of every piece of the colour; empty for another colour or none.
    QList<TPoint> get_OneColAllStone(int stcol) const;
    int go_Stone(const TPoint& scpos, const TPoint& dstpos);
    bool is_MianJiang() const;
    bool is_WillLose(int jgcol);
    bool is_LoopThird(const TPoint& scpos, const TPoint& dstpos) const;
    bool is_SingleStepChk(const TPoint& scpos, const TPoint& dstpos) const;
    bool go_OneBackSt(TPoint& dstpos, TPoint& srspos, ZQCC_Stone& dstst, ZQCC_Stone& srcst,
                      ZQCC_MOVPOS& lstmv);
    bool add_OneStoneInBD(const ZQCC_Stone& st, const TPoint& pos);
    ZQCC_Stone del_LastAddOneStone();
    int is_ValidAddStones() const;
    // The legal targets of the piece on pos; empty when there is none.
    QList<TPoint> get_StoneTargets(const TPoint& pos);
    // Whether the side has no piece with a legal move.
    bool has_NoLegalMove(int stcol);

private:
    int chk_Move(int kind, const TPoint& s, const TPoint& d, bool apply);
    bool chk_Geometry(int kind, const TPoint& s, const TPoint& d, int col) const;
    int chk_CanTake(const TPoint& from, const TPoint& to);
    TPoint& general_Pos(int col) { return col == ZQCC_COL_RED ? REDJIANG_POS : BKJIANG_POS; }
    bool& general_Flag(int col) { return col == ZQCC_COL_RED ? Have_King_R : Have_King_B; }
    int count_Between(const TPoint& s, const TPoint& d) const;
    bool can_PlaceSetup(const ZQCC_Stone& st, const TPoint& pos) const;
};
