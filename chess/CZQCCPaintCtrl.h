#pragma once

#include "chess/CZQCCLogicDef.h"
#include "chess/CZQChessPaintLayers.h"

#include <QtCore/QRect>
#include <QtGui/QColor>

class QPainter;
class QWidget;
class TZQCCBoard;
class TZQGoResourceMIX;

// Draws a Chinese-chess board on a room's panel: the board picture with its
// grid, river, palaces and position marks, the coordinates, the pieces with
// their shadows, the last-move and selection marks and the text marks. It
// knows no rules. Every single-point call takes a screen cell (the manager
// flips board points when black is at the bottom); the whole-board redraws
// take the board and flip by themselves. Cells off the board are ignored.
class TZQCCPaintCtrl {
public:
    TZQCCPaintCtrl(QWidget* Owner, TZQGoResourceMIX* resmix, bool smallboard);

    void set_BoardCtrlSize();
    void Draw_BakImage();
    void to_ResizeBdSize();
    void todraw_boardcod();
    bool is_drawcod() const { return !Is_SmallBoard && board_preSize == 20; }
    void draw_boardcod();
    void set_IsRedDown(bool isdown) { red_IsDown = isdown; }
    bool Is_RedDown() const { return red_IsDown; }

    bool can_ShaDow(int x, int y, const ZQCC_Stone& cst) const;
    bool can_ShaDow(int x, int y) const;
    void Draw_Stone(int x, int y, const ZQCC_Stone& cst);
    void Dw_ClnShaDow(int x, int y);
    void Dw_ClnStone(int x, int y);
    void to_RepaintAllShaDow(const TZQCCBoard& thebd, bool isredDown);
    void to_RepaintAllStone(const TZQCCBoard& thebd, bool isredDown);

    void Draw_Mark(int x, int y, bool islaststp);
    void Dw_ClnMark(int x, int y);
    void clrDraw_MarkLayer();
    void Draw_ChrMark(int x, int y, const QString& addchr);
    void clrDraw_ChrNumMarks();

    // Sizes that follow the cell size.
    static int get_CodFontSize(int unit) { return unit >= 60 ? 12 : 9; }
    static int get_MarkPenWidth(int unit) { return unit <= 55 ? 3 : unit > 75 ? 5 : 4; }
    static int get_ChrMarkFontSize(int unit) { return unit < 50 ? 20 : unit < 75 ? 28 : 32; }
    QRect get_CellRect(int x, int y) const;
    QRect get_StoneRect(int x, int y) const;
    QRect get_ShadowRect(int x, int y) const;

    TZQChessPaintLayers layers; // the mark layer takes the mouse
    QColor mark_trsColor{225, 165, 74};
    TZQGoResourceMIX* cc_resmix = nullptr;
    bool red_IsDown = true;
    int board_preSize = 8;
    int stone_pitch = 3;
    int ST_UnitSz = 0;
    bool Is_SmallBoard = false;

private:
    int grid_Origin() const { return board_preSize + ST_UnitSz / 2; }
    QPoint grid_Point(int x, int y) const;
    bool shadows_On() const;
    void draw_Relief(QPainter& p) const;
    void draw_Grid(QPainter& p) const;
    void draw_PositionMark(QPainter& p, int x, int y) const;
    void draw_River(QPainter& p) const;
    void paint_Stone(QImage& on, int x, int y, const ZQCC_Stone& cst, bool withShadow) const;
    void paint_Shadow(QImage& on, int x, int y) const;
    const QImage* piece_Picture(const ZQCC_Stone& cst) const;
};
