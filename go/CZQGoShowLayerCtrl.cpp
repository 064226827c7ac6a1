/*
 * Paints a Go board into off-screen images and passes the result to stacked child layers. Sizes
 * come first: the parent's size and the margin give the cell, and the later rectangles derive from
 * margin and cell. The empty board is painted once and copied to a second image that also collects
 * shadows; erasing a stone copies pixels back from there, so both images must match what is on
 * screen. Numbers, letters and territory marks have layers of their own and can change without
 * touching the stones. After a size change the order is bounds, fonts, empty board, and then the
 * caller redraws the stones.
 */
#include "go/CZQGoShowLayerCtrl.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPolygon>
#include <QtWidgets/QWidget>

#include <cmath>

namespace {

constexpr int WidestTiledTexture = 400;
constexpr int RightStrip = 19; // kept free at the right of a normal board
// Serves both as the box in which text is measured and as the box in which numbers and letters are
// drawn, so the two layouts agree.
constexpr int LayoutBox = 300;
constexpr int MaxFontSize = 400; // ends the size searches when a font measures nothing
// These three values are compared with INFO_SKIN_MOUSEDTIMG from the settings; a value outside
// them draws no indicator.
constexpr int IndicatorNone = 1;
constexpr int IndicatorSquare = 2;
constexpr int IndicatorStone = 3;
constexpr double IndicatorStoneAlpha = 0.65;
constexpr int IndicatorSquareAlpha = 160;
constexpr QRgb TerritoryPen = 0xFFA0A0A0;
constexpr QRgb SharedPointColour = 0xFFFF8000;

// A horizontal or vertical line without its end pixel, as the board's plain
// lines are drawn.
void line_To(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    if (from.y() == to.y()) {
        // The start pixel is included and the end left out in either direction: from x 2 to 6
        // fills 2 to 5, from 6 to 2 fills 3 to 6.
        const int left = from.x() < to.x() ? from.x() : to.x() + 1;
        painter.fillRect(QRect(left, from.y(), std::abs(to.x() - from.x()), 1), colour);
    } else {
        const int top = from.y() < to.y() ? from.y() : to.y() + 1;
        painter.fillRect(QRect(from.x(), top, 1, std::abs(to.y() - from.y())), colour);
    }
}

QSizeF measure_Text(const QFont& font, const QString& text) {
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, LayoutBox, LayoutBox), Qt::AlignLeft | Qt::AlignTop, text)
        .size();
}

QSize measure_Truncated(const QFont& font, const QString& text) {
    const QSizeF size = measure_Text(font, text);
    return {int(size.width()), int(size.height())};
}

QSize measure_Rounded(const QFont& font, const QString& text) {
    const QSizeF size = measure_Text(font, text);
    return {qRound(size.width()), qRound(size.height())};
}

// Both dimensions must be under the limit, so a size search stops as soon as either width or
// height reaches it.
bool is_Below(QSize size, int limit) {
    return size.width() < limit && size.height() < limit;
}

// The star points of the sizes that have them.
QList<int> star_Lines(int road) {
    // Lines count from 0, and each pair of listed values is a star point: nine points on 19 and 13
    // lines, four on 9. Other sizes get none.
    switch (road) {
    case 19:
        return {3, 9, 15};
    case 13:
        return {3, 6, 9};
    case 9:
        return {2, 6};
    default:
        return {};
    }
}

bool is_StoneColour(int stcol) {
    return stcol == GoColorBlack || stcol == GoColorWhite;
}

// Returns the same painter so that the call can be chained into the drawing call that needs it.
QPainter& antialiased(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    return painter;
}

} // namespace

// The skin must be read and the layers sized before the empty board is painted, since painting
// uses both. Font sizes are left uncomputed here; ensure_FontSizes fills them in at the first
// number drawn.
TZQGoShowLayerCtrl::TZQGoShowLayerCtrl(QWidget* owner, const TZQGoResourceMIX* resmix,
                                       int goroad, bool samallboard)
    : ctl_parent(owner),
      BOARD_PRESIZE(samallboard ? MarginSmall : MarginNormal),
      go_road(goroad),
      Is_SmallBoard(samallboard) {
    ini_SkinInfo(resmix);
    ini_LayerCtrls();
    Draw_BakImage();
}

// The layers are held in QPointer, which turns null when the parent has already destroyed them, so
// these deletes then do nothing.
TZQGoShowLayerCtrl::~TZQGoShowLayerCtrl() {
    delete ctl_codlayer;
    delete ctl_rctmarks;
    delete ctl_marks;
    delete ctl_stones;
}

// Keeps pointers to the skin's pictures, not copies, so the pictures must outlive their use here.
// A null skin leaves the former values; on a new object that means a white board, no shadows and
// no stone pictures.
void TZQGoShowLayerCtrl::ini_SkinInfo(const TZQGoResourceMIX* resmix) {
    if (!resmix)
        return;
    now_shadow = resmix->now_shadow;
    now_board3d = resmix->now_board3d;
    img_showbkstone = resmix->get_BKStoneImg();
    img_showwtstone = resmix->get_WTStoneImg();
    img_showbg = resmix->get_BoardImg();
}

// Swaps only the pictures and skin values. What is on screen stays until the caller repaints, and
// a new board texture shows only after Draw_BakImage has rebuilt the empty board.
void TZQGoShowLayerCtrl::reset_GoImg(const TZQGoResourceMIX* resmix) {
    ini_SkinInfo(resmix);
}

void TZQGoShowLayerCtrl::ini_LayerCtrls() {
    ctl_stones = new TZQBoardImageLayer(ctl_parent, false);
    ctl_marks = new TZQBoardImageLayer(ctl_parent, true);
    ctl_rctmarks = new TZQBoardImageLayer(ctl_parent, true);
    ctl_codlayer = new TZQBoardPaintBox(ctl_parent);
    for (QWidget* layer : {static_cast<QWidget*>(ctl_stones), static_cast<QWidget*>(ctl_marks),
                           static_cast<QWidget*>(ctl_rctmarks),
                           static_cast<QWidget*>(ctl_codlayer)}) {
        // Raising in list order builds the stack: the last one raised, the coordinate layer, ends
        // on top.
        layer->raise();
        layer->show();
    }
    set_LayerBounds();
}

// Fits a whole number of pixels per cell and centres the square. For a 600 by 600 parent, 19 lines
// and margin 6: available is 580, the cell (580 - 12) / 19 = 29, the side 29 * 19 + 12 = 563, left
// (600 - 19 - 563) / 2 = 9 and top 18.
void TZQGoShowLayerCtrl::set_LayerBounds() {
    const int wp = ctl_parent->width();
    const int hp = ctl_parent->height();
    const int m = BOARD_PRESIZE;
    const int available = Is_SmallBoard ? qMin(wp, hp) : qMin(wp - 20, hp - 3);
    // A road of 0 would divide by zero, and a parent smaller than its margins would give a
    // negative cell; both end as cell 0.
    m_cell = go_road > 0 ? qMax(0, (available - 2 * m) / go_road) : 0;
    m_side = m_cell * go_road + 2 * m;
    const int left = Is_SmallBoard ? (wp - m_side) / 2 : (wp - RightStrip - m_side) / 2;
    const int top = (hp - m_side) / 2;
    const QRect bounds(left, top, m_side, m_side);
    for (TZQBoardImageLayer* layer :
         {ctl_stones.data(), ctl_marks.data(), ctl_rctmarks.data()}) {
        layer->setGeometry(bounds);
        layer->set_PictureSize(m_side);
    }
    ctl_codlayer->setGeometry(bounds);
    // The new images hold undefined pixels until Draw_BakImage paints them, so a caller of this
    // method must follow it with that call before anything is copied from them.
    for (QImage* picture : {&img_bgbmp, &img_boardbmp, &img_show_redraw})
        *picture = QImage(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
}

// Fonts depend on the new side, and the empty board on the new bounds, hence the order. Stones and
// marks are gone afterwards; the caller has to draw them again from the model.
void TZQGoShowLayerCtrl::resize_board() {
    set_LayerBounds();
    set_StoneNumFontSize();
    Draw_BakImage();
}

void TZQGoShowLayerCtrl::game_resetRoad(int gamroad) {
    go_road = gamroad;
    resize_board();
}

// The margin itself is the flag that is_drawcod reads. Changing it changes the cell size too, so
// bounds, fonts and board are all rebuilt and the stones must be drawn again.
void TZQGoShowLayerCtrl::todraw_boardcod() {
    BOARD_PRESIZE = BOARD_PRESIZE == MarginNormal ? MarginCoordinates : MarginNormal;
    set_LayerBounds();
    set_StoneNumFontSize();
    Draw_BakImage();
}

QRect TZQGoShowLayerCtrl::get_CellRect(int posx, int posy) const {
    const int m = BOARD_PRESIZE;
    return {m + m_cell * posx, m + m_cell * posy, m_cell, m_cell};
}

// One pixel right of and below the cell, with the same size. Painting and erasing a stone both use
// this rectangle, so an erased stone leaves no rim.
QRect TZQGoShowLayerCtrl::get_StoneRect(int posx, int posy) const {
    return get_CellRect(posx, posy).translated(1, 1);
}

// Shifted by the shadow depth and 5 pixels smaller than the cell: with cell 29 and depth 3 it
// starts 3 pixels in and is 24 wide. Up to depth 6 it stays inside the stone's own square.
QRect TZQGoShowLayerCtrl::get_ShadowRect(int posx, int posy) const {
    const int m = BOARD_PRESIZE;
    const int s = now_shadow;
    return {m + m_cell * posx + s, m + m_cell * posy + s, m_cell - 6 + 1, m_cell - 6 + 1};
}

// The crossing lies at the middle of its cell, rounded down: with margin 6 and cell 29, point 3 is
// at 6 + 14 + 3 * 29 = 107.
QPoint TZQGoShowLayerCtrl::get_Intersection(int posx, int posy) const {
    const int c0 = BOARD_PRESIZE + m_cell / 2;
    return {c0 + m_cell * posx, c0 + m_cell * posy};
}

// Rebuilds the empty board, then resets everything that derives from it: the shadow image, the
// stone layer and both mark layers. No stone survives this call.
void TZQGoShowLayerCtrl::Draw_BakImage() {
    draw_Texture();
    draw_BoardLines();
    if (is_drawcod())
        draw_Coordinates();
    img_boardbmp = img_bgbmp.copy();
    copy_Rect(img_bgbmp, ctl_stones, img_bgbmp.rect());
    ini_MarkLayer();
    ini_MarkRecLayer();
}

void TZQGoShowLayerCtrl::draw_Texture() {
    // White stays visible where there is no texture or where the texture is transparent.
    img_bgbmp.fill(Qt::white);
    if (!img_showbg || img_showbg->isNull())
        return;
    // Pictures up to 400 pixels wide go to draw_BakImg; wider ones are stretched over the whole
    // side without keeping their proportions.
    if (img_showbg->width() <= WidestTiledTexture) {
        TZQGoDrawUtil::draw_BakImg(img_bgbmp, QPixmap::fromImage(*img_showbg));
        return;
    }
    QPainter painter(&img_bgbmp);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(img_bgbmp.rect(), *img_showbg);
}

void TZQGoShowLayerCtrl::draw_BoardLines() {
    QPainter painter(&img_bgbmp);
    const int c0 = BOARD_PRESIZE + m_cell / 2;
    // Centre of the last line; there are go_road - 1 cells between the first line and the last.
    const int e = c0 + m_cell * (go_road - 1);
    const QColor black(Qt::black);
    // The frame, two pixels thick on each side.
    line_To(painter, {c0 - 1, c0 - 1}, {e + 1, c0 - 1}, black);
    line_To(painter, {c0 - 1, c0}, {e + 1, c0}, black);
    line_To(painter, {c0 - 1, c0 - 1}, {c0 - 1, e + 1}, black);
    line_To(painter, {c0, c0 - 1}, {c0, e + 1}, black);
    line_To(painter, {e + 1, c0 - 1}, {e + 1, e + 1}, black);
    line_To(painter, {e, c0 - 1}, {e, e + 1}, black);
    // Runs one pixel further than the other frame lines, because the end pixel is left out: only
    // this line fills the corner at e + 1, e + 1.
    line_To(painter, {c0 - 1, e + 1}, {e + 2, e + 1}, black);
    line_To(painter, {c0 - 1, e}, {e + 1, e}, black);
    if (now_board3d >= 1 && !Is_SmallBoard)
        draw_Board3DLines(painter);
    // The outer lines belong to the frame, so only those between are drawn. They come after the
    // relief lines, which cross them, so that the crossings end up black.
    for (int i = 1; i <= go_road - 2; ++i) {
        const int p = c0 + m_cell * i;
        line_To(painter, {c0 + 1, p}, {e, p}, black);
        line_To(painter, {p, c0 + 1}, {p, e}, black);
    }
    draw_StarPoint(painter);
    if (!Is_SmallBoard)
        draw_EdgeShading(painter);
}

void TZQGoShowLayerCtrl::draw_Board3DLines(QPainter& painter) {
    // The skin value is used directly as the opacity of the relief, cut to its low 8 bits. Light
    // runs one pixel right of and below each line, dark one pixel left of and above it.
    const int alpha = now_board3d & 0xFF;
    const QColor light(255, 255, 255, alpha);
    const QColor dark(0, 0, 0, alpha);
    const int c0 = BOARD_PRESIZE + m_cell / 2;
    const int e = c0 + m_cell * (go_road - 1);
    line_To(painter, {c0 + 1, c0 + 1}, {e, c0 + 1}, light);
    line_To(painter, {c0 + 1, c0 + 1}, {c0 + 1, e - 1}, light);
    line_To(painter, {c0 - 1, c0 - 2}, {e, c0 - 2}, dark);
    line_To(painter, {c0 - 2, c0 - 1}, {c0 - 2, e - 1}, dark);
    for (int i = 1; i <= go_road - 2; ++i) {
        const int p = c0 + m_cell * i;
        line_To(painter, {c0 + 1, p + 1}, {e, p + 1}, light);
        line_To(painter, {p + 1, c0 + 1}, {p + 1, e}, light);
        line_To(painter, {c0 + 1, p - 1}, {e, p - 1}, dark);
        line_To(painter, {p - 1, c0 + 1}, {p - 1, e}, dark);
    }
}

void TZQGoShowLayerCtrl::draw_StarPoint(QPainter& painter) {
    const QList<int> lines = star_Lines(go_road);
    for (int sx : lines)
        for (int sy : lines) {
            // Builds a dot 5 pixels across from rows of 3, 5, 5 and 3 pixels; the middle row is
            // the board line itself, already black.
            const QPoint at = get_Intersection(sx, sy);
            for (int dy : {-1, 1})
                painter.fillRect(QRect(at.x() - 2, at.y() + dy, 5, 1), Qt::black);
            for (int dy : {-2, 2})
                painter.fillRect(QRect(at.x() - 1, at.y() + dy, 3, 1), Qt::black);
        }
}

void TZQGoShowLayerCtrl::draw_EdgeShading(QPainter& painter) {
    const int side = m_side;
    // Six nested rings make a raised edge that fades inwards: light falls from opacity 120 to 45
    // at the top and left, dark from 150 to 75 at the bottom and right.
    for (int k = 0; k <= 5; ++k) {
        const QColor light(255, 255, 255, 120 - 15 * k);
        const QColor dark(0, 0, 0, 150 - 15 * k);
        const int far = side - k - 1;
        line_To(painter, {k, k}, {far, k}, light);
        line_To(painter, {k, k}, {k, far}, light);
        line_To(painter, {k, far}, {far, far}, dark);
        line_To(painter, {far, k}, {far, far}, dark);
    }
    const QColor grey(185, 185, 185);
    // Drawn last and opaque, so the grey replaces the outermost light ring at the top and left.
    line_To(painter, {0, 0}, {side, 0}, grey);
    line_To(painter, {0, 0}, {0, side}, grey);
}

void TZQGoShowLayerCtrl::draw_Coordinates() {
    QFont font;
    font.setBold(true);
    int size = 5;
    font.setPointSize(size);
    int tw = int(QFontMetricsF(font).horizontalAdvance(QStringLiteral("A")));
    // Grows the font until "19", a two-digit label, is at least 16 pixels or one cell wide,
    // whichever is less. The limit on the size ends the loop if the text never gets that wide.
    while (tw < qMin(16, m_cell) && size < MaxFontSize) {
        font.setPointSize(++size);
        tw = int(QFontMetricsF(font).horizontalAdvance(QStringLiteral("19")));
    }
    const int base = BOARD_PRESIZE + m_cell / 2 - tw / 2 + 2;
    QPainter painter(&img_bgbmp);
    antialiased(painter).setFont(font);
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(font).ascent();
    const auto text_At = [&](int x, int y, const QString& text) {
        // drawText takes the baseline, while callers give the top of the text, so the ascent is
        // added.
        painter.drawText(x, y + ascent, text);
    };
    for (int i = 0; i < go_road; ++i) {
        const int along = base + m_cell * i;
        const QString number = QString::number(i + 1);
        // One-digit numbers move right by half the width of "19" to sit roughly centred over the
        // two-digit ones.
        text_At(i < 9 ? 6 + tw / 2 : 6, along, number);
        text_At(m_side - BOARD_PRESIZE + 1, along, number);
        const QString letter(QChar(u'A' + i));
        text_At(along, m_side - MarginCoordinates, letter);
        text_At(along, 6, letter);
    }
}

// Empties the board like Draw_BakImage, but reuses the painted empty board instead of drawing
// texture and lines again.
void TZQGoShowLayerCtrl::clear_paintbox() {
    img_boardbmp = img_bgbmp.copy();
    copy_Rect(img_bgbmp, ctl_stones, img_bgbmp.rect());
    ini_MarkLayer();
    ini_MarkRecLayer();
}

const QImage* TZQGoShowLayerCtrl::get_StoneImg(int stcol) const {
    switch (stcol) {
    case GoColorBlack:
        return img_showbkstone;
    case GoColorWhite:
        return img_showwtstone;
    default:
        return nullptr;
    }
}

// Scales the picture to the stone's square. Empty points yield a null picture and are skipped, so
// full repaints can call this for each point.
void TZQGoShowLayerCtrl::paint_StoneImg(QPainter& painter, int posx, int posy, int stcol) {
    const QImage* stone = get_StoneImg(stcol);
    if (stone && !stone->isNull())
        painter.drawImage(get_StoneRect(posx, posy), *stone);
}

void TZQGoShowLayerCtrl::paint_ShaDow(QPainter& painter, int posx, int posy) {
    const QRect shadow = get_ShadowRect(posx, posy).adjusted(0, 0, -1, -1);
    QLinearGradient gradient(shadow.topLeft(), shadow.topLeft() + QPoint(shadow.width(),
                                                                          shadow.height()));
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    // A deeper shadow fades out more at its lower right end: depth 3 gives opacity 12 * 9 + 5 =
    // 113, depth 15 gives 5.
    gradient.setColorAt(1, QColor(0, 0, 0, ((15 - now_shadow) * 9 + 5) & 0xFF));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(shadow));
}

void TZQGoShowLayerCtrl::draw_AllShaDows(const TZQGoBoard& logic_board) {
    // Done even without shadows, because draw_AllStones starts from this image and erasing a stone
    // copies from it.
    img_boardbmp = img_bgbmp.copy();
    if (!has_Shadows())
        return;
    QPainter painter(&img_boardbmp);
    antialiased(painter);
    for (int x = 0; x < go_road; ++x)
        for (int y = 0; y < go_road; ++y)
            if (is_StoneColour(logic_board.get_StoneColor(x, y)))
                paint_ShaDow(painter, x, y);
}

// Shadows of the whole board go down before the first stone, so no shadow falls on a neighbouring
// stone, and img_boardbmp stays free of stones. The stones go on a copy, which reaches the layer
// in one step. Territory marks are left as they are.
void TZQGoShowLayerCtrl::draw_AllStones(const TZQGoBoard& logic_board, int marklast) {
    draw_AllShaDows(logic_board);
    img_show_redraw = img_boardbmp.copy();
    {
        QPainter painter(&img_show_redraw);
        antialiased(painter);
        for (int x = 0; x < go_road; ++x)
            for (int y = 0; y < go_road; ++y)
                paint_StoneImg(painter, x, y, logic_board.get_StoneColor(x, y));
    }
    copy_Rect(img_show_redraw, ctl_stones, img_show_redraw.rect());
    draw_AllNums(logic_board, marklast);
}

// Replaces the mark layer according to marklast: 0 puts a triangle on the last move, 1 numbers the
// stones with the last move in red, 2 numbers only the last move in its normal colour, and other
// values leave the layer empty. A last move off the board gets no mark.
void TZQGoShowLayerCtrl::draw_AllNums(const TZQGoBoard& logic_board, int marklast) {
    ini_MarkLayer();
    ensure_FontSizes();
    const QList<TZQGoStone>& history = logic_board.play_history.stone_id;
    // The last move's number is the length of the history, so passes count.
    const int n = int(history.size());
    const bool lastOnBoard = n > 0 && logic_board.is_OnBoard(history.last().pos_x,
                                                             history.last().pos_y);
    if (marklast == 1) {
        for (int x = 0; x < go_road; ++x)
            for (int y = 0; y < go_road; ++y) {
                const TZQGoStone& point = logic_board.the_board[logic_board.get_Index(x, y)];
                if (is_StoneColour(point.st_color))
                    Draw_StoneNum(x, y, point.st_color, point.st_num, true);
            }
        if (lastOnBoard)
            Draw_StoneNum(history.last().pos_x, history.last().pos_y, history.last().st_color, n,
                          false);
    } else if (lastOnBoard && marklast == 0) {
        Draw_PloyMark(history.last().pos_x, history.last().pos_y, history.last().st_color);
    } else if (lastOnBoard && marklast == 2) {
        Draw_StoneNum(history.last().pos_x, history.last().pos_y, history.last().st_color, n,
                      true);
    }
    ctl_marks->update();
}

// The shadow must come first: it copies its rectangle from the image without stones and would wipe
// part of a stone already painted.
void TZQGoShowLayerCtrl::Draw_Stone(int posx, int posy, int stcol) {
    Draw_ShaDow(posx, posy);
    Paint_Stone(posx, posy, stcol, false);
}

// With isrepaint the square is first restored to board and shadow, so a colour that is neither
// black nor white just removes the stone. Without it the picture is blended over what is there.
void TZQGoShowLayerCtrl::Paint_Stone(int posx, int posy, int stcol, bool isrepaint) {
    const QRect square = get_StoneRect(posx, posy);
    if (isrepaint)
        copy_Rect(img_boardbmp, ctl_stones, square);
    if (!is_StoneColour(stcol))
        return;
    QPainter painter(&ctl_stones->picture());
    paint_StoneImg(antialiased(painter), posx, posy, stcol);
    painter.end();
    ctl_stones->update(square);
}

void TZQGoShowLayerCtrl::Draw_ShaDow(int posx, int posy) {
    if (!has_Shadows())
        return;
    {
        // The shadow is recorded in img_boardbmp before it is copied to the layer, so later
        // restores of this square keep it.
        QPainter painter(&img_boardbmp);
        paint_ShaDow(antialiased(painter), posx, posy);
    }
    copy_Rect(img_boardbmp, ctl_stones, get_ShadowRect(posx, posy));
}

void TZQGoShowLayerCtrl::clear_ShaDow(int posx, int posy) {
    if (!has_Shadows())
        return;
    const QRect shadow = get_ShadowRect(posx, posy);
    // The shadow has to leave img_boardbmp as well, or the next copy from there would bring it
    // back.
    copy_Rect(img_bgbmp, img_boardbmp, shadow);
    copy_Rect(img_boardbmp, ctl_stones, shadow);
}

// Clears the shadow first, since the stone's square is then refilled from the image the shadow was
// in. The last argument is ignored: the shadow goes in either case. The point's number or letter
// goes too, its territory mark stays.
void TZQGoShowLayerCtrl::Draw_ClearStone(int posx, int posy, bool) {
    clear_ShaDow(posx, posy);
    copy_Rect(img_boardbmp, ctl_stones, get_StoneRect(posx, posy));
    Draw_ClearMark(posx, posy);
}

QFont TZQGoShowLayerCtrl::get_NumFont(int pixelsize, bool bold) const {
    QFont font(FONT_NAME_NUM);
    // Qt accepts only pixel sizes above zero.
    font.setPixelSize(qMax(1, pixelsize));
    font.setBold(bold);
    return font;
}

void TZQGoShowLayerCtrl::ensure_FontSizes() {
    // Computed sizes start at 4, so the default of 1 can only mean that no size was computed yet.
    // One call sets all four sizes, so testing one is enough.
    if (df_numfontsize_one == FONTSIZE_DEFAULT)
        set_StoneNumFontSize();
}

// A number below 1 only clears the old mark. Passing true for isinvalidcolor gives the normal
// contrast colour, false gives red, as paint_StoneNum receives it as isnormal.
void TZQGoShowLayerCtrl::Draw_StoneNum(int posx, int posy, int stcol, int num,
                                       bool isinvalidcolor) {
    Draw_ClearMark(posx, posy);
    ensure_FontSizes();
    if (num < 1)
        return;
    QPainter painter(&ctl_marks->picture());
    paint_StoneNum(antialiased(painter), posx, posy, stcol, num, isinvalidcolor);
    painter.end();
    ctl_marks->update(get_CellRect(posx, posy));
}

void TZQGoShowLayerCtrl::paint_StoneNum(QPainter& painter, int posx, int posy, int stcol,
                                        int num, bool isnormal) {
    if (num < 1)
        return;
    const int size = num < 10    ? df_numfontsize_one
                     : num < 100 ? df_numfontsize_two
                                 : df_numfontsize_three;
    const QFont font = get_NumFont(size, false);
    const QString text = QString::number(num);
    const QSize measured = measure_Truncated(font, text);
    const QRect cell = get_CellRect(posx, posy);
    int x = cell.left() + (m_cell - measured.width()) / 2;
    int y = cell.top() + (m_cell - measured.height()) / 2;
    // Small corrections after centring: numbers below 100 move down one pixel, and those below 10
    // also move right one.
    if (num < 100)
        ++y;
    if (num < 10)
        ++x;
    const QColor colour = !isnormal                ? QColor(255, 0, 0)
                          : stcol == GoColorWhite ? QColor(Qt::black)
                                                  : QColor(Qt::white);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(x, y, LayoutBox, LayoutBox), Qt::AlignLeft | Qt::AlignTop, text);
}

void TZQGoShowLayerCtrl::Draw_PloyMark(int posx, int posy, int stcol) {
    Draw_ClearMark(posx, posy);
    QPainter painter(&ctl_marks->picture());
    paint_PloyMark(painter, posx, posy, stcol);
    painter.end();
    ctl_marks->update(get_CellRect(posx, posy));
}

// A right triangle with its corner on the crossing, reaching right and down by four tenths of a
// cell, 11 pixels for cell 29. It is blue on a white stone and red otherwise.
void TZQGoShowLayerCtrl::paint_PloyMark(QPainter& painter, int posx, int posy, int stcol) {
    const QPoint c = get_Intersection(posx, posy);
    const int t = m_cell * 4 / 10;
    const QPolygon triangle({c, c + QPoint(t, 0), c + QPoint(0, t)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(stcol == GoColorWhite ? QColor(0, 0, 255, 225) : QColor(255, 0, 0, 225));
    painter.drawPolygon(triangle);
}

void TZQGoShowLayerCtrl::Draw_ClearMark(int posx, int posy) {
    ctl_marks->clear_Rect(get_CellRect(posx, posy));
}

// Shares the layer with the move numbers, so a point shows either a letter or a number, and the
// later call wins.
void TZQGoShowLayerCtrl::Draw_AddChrt(int posx, int posy, QChar addchar) {
    Draw_ClearMark(posx, posy);
    if (df_addchrtfontsize == FONTSIZE_DEFAULT)
        set_StoneNumFontSize();
    const QFont font = get_NumFont(df_addchrtfontsize, true);
    const QString text(addchar);
    const QSize measured = measure_Rounded(font, text);
    const QRect cell = get_CellRect(posx, posy);
    const int x = cell.left() + (m_cell - measured.width()) / 2;
    const int y = cell.top() + (m_cell - measured.height()) / 2 + 1;
    QPainter painter(&ctl_marks->picture());
    antialiased(painter).setFont(font);
    painter.setPen(QColor::fromRgba(addboardcht_color));
    painter.drawText(QRect(x, y, LayoutBox, LayoutBox), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    ctl_marks->update(cell);
}

// The square takes the middle third of the cell: with cell 29 it starts 9 pixels in and is 10
// wide, a grey border of one pixel around 8 pixels of colour. Any colour other than white is drawn
// black.
void TZQGoShowLayerCtrl::Draw_RectMark(int posx, int posy, int stcol) {
    Draw_ClearRectMark(posx, posy);
    const int d = m_cell / 3;
    const QRect cell = get_CellRect(posx, posy);
    const QRect square(cell.left() + d, cell.top() + d, d + 1, d + 1);
    QPainter painter(&ctl_rctmarks->picture());
    painter.fillRect(square, QColor::fromRgba(TerritoryPen));
    painter.fillRect(square.adjusted(1, 1, -1, -1),
                     stcol == GoColorWhite ? QColor(Qt::white) : QColor(Qt::black));
    painter.end();
    ctl_rctmarks->update(cell);
}

void TZQGoShowLayerCtrl::Draw_RoundMark(int posx, int posy) {
    Draw_ClearRectMark(posx, posy);
    // As small as a territory square, so that a counted board still shows
    // its lines and stones around the mark.
    const int d = m_cell / 3;
    const QRect cell = get_CellRect(posx, posy);
    const QColor orange = QColor::fromRgba(SharedPointColour);
    QPainter painter(&ctl_rctmarks->picture());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(orange.darker(140));
    painter.setBrush(orange);
    painter.drawEllipse(QRectF(cell.left() + d, cell.top() + d, d + 1, d + 1));
    painter.end();
    ctl_rctmarks->update(cell);
}

void TZQGoShowLayerCtrl::Draw_ClearRectMark(int posx, int posy) {
    ctl_rctmarks->clear_Rect(get_CellRect(posx, posy));
}

void TZQGoShowLayerCtrl::ini_MarkLayer() {
    ctl_marks->clear_All();
}

void TZQGoShowLayerCtrl::ini_MarkRecLayer() {
    ctl_rctmarks->clear_All();
}

int TZQGoShowLayerCtrl::get_MouseIndicatorSetting() const {
    const TMainForm* main = TMainForm::instance();
    // Without a main window or its settings the stone indicator is used.
    return main && main->SETTING_DIC ? main->SETTING_DIC->INFO_SKIN_MOUSEDTIMG : IndicatorStone;
}

// Draws with the painter it is given and keeps nothing, so the indicator never enters the layer
// images. Negative positions draw nothing; the upper end is not checked.
void TZQGoShowLayerCtrl::Draw_MousePostion(QPainter& painter, int posx, int posy, bool isblack) {
    const int setting = get_MouseIndicatorSetting();
    if (posx < 0 || posy < 0 || setting == IndicatorNone)
        return;
    const QRect cell = get_CellRect(posx, posy);
    if (setting == IndicatorStone) {
        const QImage* stone = get_StoneImg(isblack ? GoColorBlack : GoColorWhite);
        if (!stone || stone->isNull())
            return;
        antialiased(painter).setOpacity(IndicatorStoneAlpha);
        painter.drawImage(QRect(cell.topLeft(), QSize(m_cell + 1, m_cell + 1)), *stone);
        // The painter belongs to the caller, whose further drawing must not stay translucent.
        painter.setOpacity(1.0);
    } else if (setting == IndicatorSquare) {
        // About two fifths of the cell, one pixel more when the cell is not a multiple of 5: cell
        // 29 gives a square of 11, set in by (29 - 10) / 2 = 9.
        const int k = (m_cell / 5) * 2 + (m_cell % 5 != 0 ? 1 : 0);
        const int inset = (m_cell - (m_cell / 5) * 2) / 2;
        painter.fillRect(QRect(cell.left() + inset, cell.top() + inset, k, k),
                         isblack ? QColor(0, 0, 0, IndicatorSquareAlpha)
                                 : QColor(255, 255, 255, IndicatorSquareAlpha));
    }
}

// One size runs through three searches and only grows: "106" up to cell - 3, "26" up to three
// quarters of the cell, then "2" up to nine tenths for letters. Cell 29 gives the limits 26, 21
// and 26. Each search ends on the first size that reaches its limit, so numbers of one or two
// digits are never smaller than those of three.
void TZQGoShowLayerCtrl::set_StoneNumFontSize() {
    const int cell = go_road > 0 ? (m_side - 2 * BOARD_PRESIZE) / go_road : 0;
    int size = 4;
    QSize measured = measure_Truncated(get_NumFont(size, false), QStringLiteral("106"));
    while (is_Below(measured, cell - 3) && size < MaxFontSize)
        measured = measure_Truncated(get_NumFont(++size, false), QStringLiteral("106"));
    df_numfontsize_three = size;
    measured = measure_Rounded(get_NumFont(size, false), QStringLiteral("26"));
    while (is_Below(measured, 3 * cell / 4) && size < MaxFontSize)
        measured = measure_Rounded(get_NumFont(++size, false), QStringLiteral("26"));
    df_numfontsize_two = df_numfontsize_one = size;
    while (is_Below(measured, 9 * cell / 10) && size < MaxFontSize)
        measured = measure_Rounded(get_NumFont(++size, false), QStringLiteral("2"));
    df_addchrtfontsize = size;
}

// Changing the layer's picture alone shows nothing; the update asks for the repaint of just that
// rectangle.
void TZQGoShowLayerCtrl::copy_Rect(const QImage& from, TZQBoardImageLayer* to,
                                   const QRect& rect) {
    copy_Rect(from, to->picture(), rect);
    to->update(rect);
}

void TZQGoShowLayerCtrl::copy_Rect(const QImage& from, QImage& to, const QRect& rect) {
    QPainter painter(&to);
    // Source mode replaces the target pixels, alpha included. Blending would let old stones or
    // shadows show through wherever the source is not opaque.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect.topLeft(), from, rect);
}
