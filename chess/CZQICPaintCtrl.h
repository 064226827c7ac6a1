#pragma once

#include "chess/CZQChessPaintLayers.h"
#include "chess/CZQICLogicDef.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class QTimer;
class QWidget;
class TZQGoResourceMIX;
class TZQICBoard;

// Draws an international-chess board on a room's panel: the squares, the
// coordinates, the pieces (flat or standing in perspective), the target marks
// of a selected piece, the last-move and hover marks, text marks, the captured
// pieces beside the board, and a move sliding over the board with its sound.
// It knows no rules: its manager says what to draw. Calls that take a board
// take board points and flip them for the orientation; the mark calls take
// screen squares. Squares off the board are ignored.
class TZQICPaintCtrl {
public:
    enum class Style { Small, Flat, Perspective };
    static constexpr int DeadSize = 28;

    TZQICPaintCtrl(QWidget* Owner, TZQGoResourceMIX* resmix, bool smallbd);
    ~TZQICPaintCtrl();
    TZQICPaintCtrl(const TZQICPaintCtrl&) = delete;
    TZQICPaintCtrl& operator=(const TZQICPaintCtrl&) = delete;

    void ini_DrawBoard(bool iswtDown);
    void set_BoardCtrlSize();
    void Draw_BakImage(bool iswtDown);
    void Draw_BoardCod();
    void clnDraw_BoardCod();
    void set_IsDrawBoardCod(bool isdw) { is_DrawBoardCod = isdw; }
    bool get_IsDrawBoardCod() const { return is_DrawBoardCod; }
    void set_IsWhiteDown(bool isdown) { white_IsDown = isdown; }
    bool Is_WhiteDown() const { return white_IsDown; }
    void set_StoneSoundAffect(bool issd) { is_SdPlay = issd; }

    void Draw_RepaintAll(const TZQICBoard& thebd, bool iswhiteDown);
    void Draw_Stone(int x, int y, const TZQICBoard& icboard, bool iswtDown);
    void clrDraw_Stone(int x, int y, const TZQICBoard& icboard, bool iswtDown);
    void Draw_MoveMarks(const QList<TPoint>& pos, const TZQICBoard& thebd, bool iswtDown);
    void clrDraw_MoveMarks(const QList<TPoint>& pos, const TZQICBoard& thebd, bool iswtDown);
    void Draw_MouseMark(int x, int y, int mktype);
    void clrDraw_StsMarkLayer();
    void Draw_ChrMark(int x, int y, const QString& addchr);
    void clrDraw_ChrNumMarks();

    void Draw_StoneMove(const ZQIC_MOVPOS& movs, const ZQIC_Stone& icst, int soundmk,
                        const TZQICBoard& icboard, bool iswtDown, const QList<TPoint>& mvmklist,
                        const ZQIC_Stone& dead_stone);
    void to_StopMoveStone();
    bool is_Moving() const;

    void Draw_NMDeadInBoard(const ZQIC_Stone& cst, int stidx, bool iswtDown);
    void Draw_NMDeadInBoard(const QList<ZQIC_Stone>& cstlist, bool iswtDown);
    void Draw_NMDeadInBoard(const QList<ZQIC_Stone>& cstlist, const QList<ZQIC_Stone>& cstlist2,
                            bool iswtDown);
    void Draw_ClrNMDeadInBoard(int stcol, int stidx, bool iswtDown);
    void clrDraw_BoardLayer();
    void clrDraw_MoveStoneImg();

    // Geometry, in pixels of the board layer.
    Style get_Style() const;
    int get_Margin() const { return Is_SmallBoard ? 5 : 40; }
    QRect get_SquareRect(int sx, int sy) const;
    QRect get_DeadRect(int stcol, int stidx, bool iswtDown) const;
    static int get_ChrMarkFontSize(int unit);
    // Move-slide timing: ticks and interval for a move between two screen squares.
    static int get_SlideTicks(int sx, int sy, int tx, int ty);
    static int get_SlideInterval(int ticks);
    int get_SlideTicksLeft() const { return mvstep_ct; }
    int get_SlideInterval() const;

    // The manager's layers: the mark layer takes the mouse.
    TZQChessPaintLayers layers;
    TZQGoResourceMIX* cc_resmix = nullptr;

    int mvstep_x = 0, mvstep_y = 0, mvstep_ct = 0, mvstep_idx = 0;
    ZQIC_MOVPOS mv_movs;
    ZQIC_Stone mv_icst;
    int mv_sound = -1;
    const TZQICBoard* mv_srcbd = nullptr;
    bool mv_iswtdown = true;
    ZQIC_Stone mv_deadstoen;
    ZQIC_MOVPOS mv_boardmove; // the animated move in board points
    QPointer<QTimer> ctl_tm; // a child of the panel, which may go first
    int ST_UnitSz = 0;
    bool Is_SmallBoard = false;
    bool is_DrawBoardCod = false;
    bool white_IsDown = true;
    bool is_SdPlay = true;

private:
    const QImage* piece_Picture(int type, int col) const;
    QRect piece_Rect(int sx, int sy, const QImage& picture) const;
    QPoint screen_Of(int x, int y, bool iswtDown) const;
    // Restores the rectangle, draws an underlay (a target mark) and then every
    // piece reaching into it, farther rows first; one square may be left out.
    void repaint_Region(const QRect& rect, const TZQICBoard& board, bool iswtDown,
                        const QPoint& skipScreen = {-1, -1}, const QImage* underlay = nullptr);
    QRect erase_Region(int sx, int sy) const;
    void draw_Texture();
    void draw_Squares();
    void draw_Frame();
    void draw_Bevel();
    void play_Sound(int soundmk) const;
    void show_LastMove(const QPoint& src, const QPoint& dst);
    // Ends a move on the board: the target drawn, a pawn taken in passing
    // erased, the sound, the last-move marks.
    void finish_Move(bool withSound);
    void prepare_MovingPiece(const ZQIC_Stone& icst, const QPoint& from);
    void set_SlideSteps(const QPoint& s, const QPoint& t);
    void keep_SquaresUnderSlide(const QList<TPoint>& mvmklist);
    void slide_Tick();
    QRect area_Rect() const; // the 8 x 8 squares in the board layer
    int drawn_Top() const;   // where texture, bevel and captured pieces begin
};
