#pragma once

#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

class QFont;
class QPainter;
class QWidget;
class TZQGoBoard;
class TZQGoResourceMIX;

// Draws one Go board on a parent widget: four stacked child layers (stones,
// marks, territory marks, and the coordinate layer on top that takes the
// mouse) and three off-screen pictures, so that one point is repainted
// without redrawing the board. It knows no rules: its managers say what to
// draw where. Points are not checked: callers pass points on the board.
class TZQGoShowLayerCtrl {
public:
    static constexpr int MarginNormal = 6;
    static constexpr int MarginSmall = 3;
    static constexpr int MarginCoordinates = 24;
    static constexpr int FONTSIZE_DEFAULT = 1; // a font size not computed yet

    TZQGoShowLayerCtrl(QWidget* owner, const TZQGoResourceMIX* resmix, int goroad,
                       bool samallboard);
    ~TZQGoShowLayerCtrl();
    TZQGoShowLayerCtrl(const TZQGoShowLayerCtrl&) = delete;
    TZQGoShowLayerCtrl& operator=(const TZQGoShowLayerCtrl&) = delete;

    // Geometry.
    void reset_GoImg(const TZQGoResourceMIX* resmix);
    void resize_board();
    void game_resetRoad(int gamroad);
    void todraw_boardcod();
    bool is_drawcod() const { return BOARD_PRESIZE == MarginCoordinates; }
    int get_Side() const { return m_side; }
    int get_Cell() const { return m_cell; }
    // The cell square of a point, and the square a stone picture covers.
    QRect get_CellRect(int posx, int posy) const;
    QRect get_StoneRect(int posx, int posy) const;
    QPoint get_Intersection(int posx, int posy) const;

    // The empty board, and full repaints from the model.
    void Draw_BakImage();
    void clear_paintbox();
    void draw_AllStones(const TZQGoBoard& logic_board, int marklast);
    void draw_AllNums(const TZQGoBoard& logic_board, int marklast);

    // One point.
    void Draw_Stone(int posx, int posy, int stcol);
    void Paint_Stone(int posx, int posy, int stcol, bool isrepaint);
    void Draw_ShaDow(int posx, int posy);
    void Draw_ClearStone(int posx, int posy, bool clrshadow);
    void Draw_StoneNum(int posx, int posy, int stcol, int num, bool isinvalidcolor);
    void Draw_PloyMark(int posx, int posy, int stcol);
    void Draw_ClearMark(int posx, int posy);
    void Draw_AddChrt(int posx, int posy, QChar addchar);
    void Draw_RectMark(int posx, int posy, int stcol);
    void Draw_RoundMark(int posx, int posy);
    void Draw_ClearRectMark(int posx, int posy);
    void ini_MarkLayer();
    void ini_MarkRecLayer();
    // The mouse-position indicator, drawn while the coordinate layer paints.
    void Draw_MousePostion(QPainter& painter, int posx, int posy, bool isblack);
    void set_StoneNumFontSize();

    bool has_Shadows() const { return now_shadow > 0 && !Is_SmallBoard; }

    // Pictures.
    QImage img_bgbmp;       // the empty board
    QImage img_boardbmp;    // the empty board with every stone's shadow
    QImage img_show_redraw; // work picture of a full repaint
    const QImage* img_showbg = nullptr;
    const QImage* img_showbkstone = nullptr;
    const QImage* img_showwtstone = nullptr;

    // Fonts and colours of numbers and marks.
    int df_numfontsize_one = FONTSIZE_DEFAULT;
    int df_numfontsize_two = FONTSIZE_DEFAULT;
    int df_numfontsize_three = FONTSIZE_DEFAULT;
    int df_addchrtfontsize = FONTSIZE_DEFAULT;
    QRgb addboardcht_color = 0xFFFF0000;
    QString FONT_NAME_NUM = QStringLiteral("Tahoma");

    // Layers, bottom to top, all with the same bounds. They are children of
    // the parent and go with it when it goes first.
    QWidget* ctl_parent = nullptr;
    QPointer<TZQBoardImageLayer> ctl_stones;
    QPointer<TZQBoardImageLayer> ctl_marks;
    QPointer<TZQBoardImageLayer> ctl_rctmarks;
    QPointer<TZQBoardPaintBox> ctl_codlayer;

    int BOARD_PRESIZE = MarginNormal;
    int go_road = 19;
    int now_shadow = 0;
    int now_board3d = 0;
    bool Is_SmallBoard = false;

private:
    void ini_SkinInfo(const TZQGoResourceMIX* resmix);
    void ini_LayerCtrls();
    void set_LayerBounds();
    void draw_Texture();
    void draw_BoardLines();
    void draw_Board3DLines(QPainter& painter);
    void draw_StarPoint(QPainter& painter);
    void draw_EdgeShading(QPainter& painter);
    void draw_Coordinates();
    void draw_AllShaDows(const TZQGoBoard& logic_board);
    void clear_ShaDow(int posx, int posy);
    void paint_ShaDow(QPainter& painter, int posx, int posy);
    void paint_StoneImg(QPainter& painter, int posx, int posy, int stcol);
    void paint_StoneNum(QPainter& painter, int posx, int posy, int stcol, int num,
                        bool isnormal);
    void paint_PloyMark(QPainter& painter, int posx, int posy, int stcol);
    void ensure_FontSizes();
    QRect get_ShadowRect(int posx, int posy) const;
    QFont get_NumFont(int pixelsize, bool bold) const;
    const QImage* get_StoneImg(int stcol) const;
    int get_MouseIndicatorSetting() const;
    // Copies a rectangle of a picture onto a layer and repaints it there.
    static void copy_Rect(const QImage& from, TZQBoardImageLayer* to, const QRect& rect);
    static void copy_Rect(const QImage& from, QImage& to, const QRect& rect);

    int m_cell = 0;
    int m_side = 0;
};
