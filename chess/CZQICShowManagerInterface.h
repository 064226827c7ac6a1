#pragma once

#include "chess/CZQChessShowManagerBase.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>

class QTimer;

// The base of every international-chess board manager: one board, its painter
// on the room's panel, the orientation, the selection with its target marks,
// the last move, the captured pieces, the promotion step, the check highlight
// and the sounds. Derived managers take the mouse events of the painter's
// mark layer and call these operations; whose turn it is stays theirs.
class TZQICShowManagerInterface
    : public TZQChessShowManagerBase<TZQICShowManagerInterface, TZQChessKind::International> {
public:
    TZQICShowManagerInterface(QWidget* Owner, TZQGoResourceMIX* resmix, bool issmallboard = false);
    ~TZQICShowManagerInterface();

    void set_IsWhiteDown(bool isrddw);
    bool get_IsWhiteDown() const { return is_FirstDown; }
    void set_StoneSoundAffect(bool issd);
    bool get_StoneSoundAffect() const { return is_SoundOn; }
    int get_StoneCol(const TPoint& srcpst) const;
    void PlaySoundOfSel() const;

    TPoint transClickPosToLogicPos(int clkx, int clky) const;
    int do_selStone(int x, int y);
    void to_Paint_MouseMove(int mousex, int mousey);
    void to_Paint_MouseBaseMove(int mousex, int mousey);

    int dotrs_GoStoneSelf(const ZQIC_MOVPOS& icmov, int& pawnchg);
    int dotrs_GoStoneOther(const ZQIC_MOVPOS& icmov, int netpawnchg);
    int go_LogicStone(const ZQIC_MOVPOS& icmov);

    ZQIC_Stone do_PawnChangeSelf(int dx, int dy);
    void do_PawnChangeOther(int dx, int dy, int pawnchg);
    void do_LogicPawnChange(int dx, int dy, int pawnchg);

    bool goBack_OneStepBase();
    bool go_LogicBackOneStep();

    void ini_Board();
    void ini_StonesAndData();
    void repaint_Mark();
    void to_clrMoveMark(bool ndrepaint);
    void to_PaintMoveMark();
    void to_PaintBoardCod();
    void draw_DeadList();
    void draw_DeadListInCod();
    void set_Resize();
    void to_ResizeBdSize() { set_Resize(); }
    void ctltm_gentTimer();
    bool is_GentFlashing() const;

    int Gent_Col = 0;
    int show_gtct = 0;
    bool gent_ndsd = false;
    QList<TPoint> MovMarkList;
    QList<ZQIC_Stone> deadlst_bk, deadlst_wt;
    QPointer<QTimer> ctltm_gent;
    bool is_DrawBoardCod = false;
    bool is_DrawDeadStone = true;

private:
    int go_StoneBase(const ZQIC_MOVPOS& icmov, ZQIC_Stone& eaten);
    // The move on board and screen, the promotion promote names (or -1 to
    // refuse it), then mate or stalemate of the other side.
    int go_StoneJudged(const ZQIC_MOVPOS& icmov, const std::function<int(const TPoint&)>& promote);
    void show_Castling(const ZQIC_MOVPOS& kingmove, int& result);
    void show_PendingPromotion(const ZQIC_MOVPOS& icmov, const ZQIC_Stone& eaten);
    void add_Dead(const ZQIC_Stone& eaten, bool draw);
    void remove_Dead(const ZQIC_Stone& dead, bool draw);
    QList<ZQIC_Stone>& dead_List(int col) { return col == ZQIC_COL_WHITE ? deadlst_wt : deadlst_bk; }
    void start_GentFlash(bool soundPending);
    void stop_GentFlash();
    // Puts the piece on the square and, on screen, redraws it and starts the
    // check highlight when the new piece attacks the other king.
    void apply_Promotion(const TPoint& at, int type, bool onScreen);
    bool gives_Check(const TPoint& from) const;
    int run_PromotionDialog(int colour);
    void reset_View();
    void draw_Position();
    void draw_LastMoveMarks();
    int mover_Colour(const ZQIC_MOVPOS& icmov) const;
};
