/*
 * Keeps a prepared background picture and paints pieces, shadows and marks above it on separate
 * layers. The margin and the panel size give the cell size, and every rectangle and grid point is
 * derived from these, so a change of either has to pass through set_BoardCtrlSize and then
 * Draw_BakImage. That rebuild wipes pieces and marks, which the caller has to draw again. Erasing
 * a piece means restoring its rectangle from the background, so the drawing and cleaning
 * rectangles must stay matched.
 */
#include "chess/CZQCCPaintCtrl.h"

#include "chess/CZQCCBoard.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <array>
#include <utility>

namespace {

using Segment = std::pair<QPoint, QPoint>;

// The four palace diagonals, in grid points.
constexpr std::array<std::array<int, 4>, 4> PalaceDiagonals{
    {{3, 0, 5, 2}, {5, 0, 3, 2}, {3, 7, 5, 9}, {5, 7, 3, 9}}};
// Grid points that carry the small right angles of the cannons and soldiers.
constexpr std::array<std::pair<int, int>, 14> PositionMarks{{{1, 2},
                                                             {7, 2},
                                                             {1, 7},
                                                             {7, 7},
                                                             {2, 3},
                                                             {4, 3},
                                                             {6, 3},
                                                             {2, 6},
                                                             {4, 6},
                                                             {6, 6},
                                                             {0, 3},
                                                             {0, 6},
                                                             {8, 3},
                                                             {8, 6}}};

// Index n holds the numeral for n + 1, so the column labels index it with 0 to 8.
const QString Numerals[9] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                             QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                             QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九")};

bool on_Board(int x, int y) {
    return TZQCCBoard::is_CorctPos(x, y);
}

} // namespace

// Margin and pitch come first because the size calculation reads them, and the background can be
// drawn only once the bounds are set. The board starts without pieces.
TZQCCPaintCtrl::TZQCCPaintCtrl(QWidget* Owner, TZQGoResourceMIX* resmix, bool smallboard)
    : layers(Owner, false), cc_resmix(resmix), Is_SmallBoard(smallboard) {
    board_preSize = smallboard ? 2 : 8;
    stone_pitch = smallboard ? 1 : 3;
    set_BoardCtrlSize();
    Draw_BakImage();
}

// Both directions are divided by 10, although the board is only 9 cells wide, so width never
// yields a tighter fit than ten columns would. A full board in a 640 x 600 panel with margin 8 has
// W = 620, a cell of min(584, 604) / 10 = 58 and a size of 538 x 596, placed at (41, 2). The lower
// limit of 1 keeps the cell size usable as a divisor when the panel is tiny.
void TZQCCPaintCtrl::set_BoardCtrlSize() {
    int W = layers.ctl_parent->width();
    const int H = layers.ctl_parent->height();
    if (!Is_SmallBoard)
        W -= 20;
    const int P = board_preSize;
    ST_UnitSz = qMax(1, qMin(H - 2 * P, W - 2 * P) / 10);
    const QSize size(9 * ST_UnitSz + 2 * P, 10 * ST_UnitSz + 2 * P);
    const QRect bounds(QPoint((W - size.width()) / 2, (H - size.height()) / 2), size);
    layers.set_BoardBounds(bounds);
    layers.set_MarkBounds(bounds);
}

void TZQCCPaintCtrl::to_ResizeBdSize() {
    set_BoardCtrlSize();
    Draw_BakImage();
}

// The margin doubles as the switch: 20 means the coordinates are shown, which is what is_drawcod
// tests. A new margin changes the cell size too, hence the full rebuild.
void TZQCCPaintCtrl::todraw_boardcod() {
    if (Is_SmallBoard)
        return;
    board_preSize = board_preSize == 20 ? 8 : 20;
    to_ResizeBdSize();
}

// Grid lines cross at cell centres, not at cell corners. With margin 8 and cell 58 the origin is 8
// + 29 = 37, so point (4, 0) lies at (269, 37).
QPoint TZQCCPaintCtrl::grid_Point(int x, int y) const {
    return QPoint(grid_Origin() + x * ST_UnitSz, grid_Origin() + y * ST_UnitSz);
}

QRect TZQCCPaintCtrl::get_CellRect(int x, int y) const {
    return QRect(board_preSize + x * ST_UnitSz, board_preSize + y * ST_UnitSz, ST_UnitSz, ST_UnitSz);
}

// With cell 58 and pitch 3 the piece covers offsets 4 to 55 in its cell. Dw_ClnStone restores 3 to
// 55, so a change here needs the same change there.
QRect TZQCCPaintCtrl::get_StoneRect(int x, int y) const {
    const QPoint corner = get_CellRect(x, y).topLeft() + QPoint(stone_pitch + 1, stone_pitch + 1);
    const int side = ST_UnitSz - 2 * stone_pitch;
    return QRect(corner, QSize(side, side));
}

// The shadow is 7 pixels smaller than the piece and is shifted right and down by the depth. With a
// large depth it reaches past its own cell: at pitch 3 that begins above depth 10.
QRect TZQCCPaintCtrl::get_ShadowRect(int x, int y) const {
    const int depth = cc_resmix->CC_NowShaDow;
    const QPoint corner =
        get_CellRect(x, y).topLeft() + QPoint(stone_pitch + depth, stone_pitch + depth);
    const int side = ST_UnitSz - 2 * stone_pitch - 7;
    return QRect(corner, QSize(side, side));
}

// Builds the background from the bottom up: panel colour, optional texture, border, relief, grid,
// bevel, river and coordinates. An image index outside the texture list just leaves the plain
// colour. Restoring the board layer and clearing both kinds of marks comes last, so nothing drawn
// for the old cell size stays behind.
void TZQCCPaintCtrl::Draw_BakImage() {
    QImage& bg = layers.img_bgbmp;
    bg.fill(layers.panel_Colour());
    const QList<QImage>& textures = cc_resmix->img_bg;
    if (cc_resmix->CC_NowBdImgIdx >= 0 && cc_resmix->CC_NowBdImgIdx < textures.size())
        TZQChessPaintLayers::draw_Texture(bg, textures[cc_resmix->CC_NowBdImgIdx], bg.rect());
    {
        // This painter lives in its own block because draw_boardcod opens another one on the same
        // image, and an image can have only one active painter.
        QPainter p(&bg);
        p.setPen(QColor(51, 51, 51));
        p.drawRect(bg.rect().adjusted(0, 0, -1, -1));
        if (cc_resmix->CC_Board3D > 0)
            draw_Relief(p);
        draw_Grid(p);
        if (!Is_SmallBoard)
            TZQChessPaintLayers::draw_Bevel(p, bg.rect());
        draw_River(p);
    }
    if (is_drawcod())
        draw_boardcod();
    layers.restore_All();
    clrDraw_MarkLayer();
    clrDraw_ChrNumMarks();
}

// Puts a dark line one pixel before and a light line one pixel after each grid line, which makes
// the lines look engraved. It has to run before draw_Grid, whose black lines then fill the gap
// between them.
void TZQCCPaintCtrl::draw_Relief(QPainter& p) const {
    const int O = grid_Origin(), S = ST_UnitSz;
    // The remainder keeps the opacity within the 0 to 255 that QColor accepts; a setting of 300
    // gives 44.
    const int alpha = cc_resmix->CC_Board3D % 256;
    const QPen shadow(QColor(0, 0, 0, alpha), 1), light(QColor(255, 255, 255, alpha), 1);
    p.setRenderHint(QPainter::Antialiasing);
    const auto line = [&p](const QPen& pen, int x1, int y1, int x2, int y2) {
        p.setPen(pen);
        p.drawLine(x1, y1, x2, y2);
    };
    for (int i = 0; i < 10; ++i) {
        const int y = O + i * S;
        line(shadow, O + 1, y - 1, O + 8 * S, y - 1);
        line(light, O + 1, y + 1, O + 8 * S, y + 1);
    }
    // draw_Grid doubles the upper river bank at O + 4 * S + 1 and so covers the light line from
    // the loop; this one lies a pixel lower and stays visible.
    line(light, O + 1, O + 4 * S + 2, O + 8 * S, O + 4 * S + 2);
    for (int i = 0; i < 9; ++i) {
        const int x = O + i * S;
        // Each column is drawn in two parts, leaving the river between rows 4 and 5 free.
        for (const auto& [top, bottom] : {std::pair{O, O + 4 * S}, std::pair{O + 5 * S, O + 9 * S}}) {
            line(shadow, x - 1, top, x - 1, bottom);
            line(light, x + 1, top, x + 1, bottom);
        }
    }
    for (const auto& d : PalaceDiagonals) {
        const QPoint a = grid_Point(d[0], d[1]), b = grid_Point(d[2], d[3]);
        line(shadow, a.x() - 1, a.y(), b.x() - 1, b.y());
        line(light, a.x() + 1, a.y(), b.x() + 1, b.y());
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void TZQCCPaintCtrl::draw_Grid(QPainter& p) const {
    const int O = grid_Origin(), S = ST_UnitSz;
    const QRect grid(QPoint(O, O), QPoint(O + 8 * S, O + 9 * S));
    p.setPen(QColor(24, 0, 0));
    // Adjacent one-pixel rectangles merge into a solid frame: four of them, 9 to 6 pixels out, on
    // a full board and three, 6 to 4 pixels out, on a small one.
    const int outermost = Is_SmallBoard ? 6 : 9, innermost = Is_SmallBoard ? 4 : 6;
    for (int d = outermost; d >= innermost; --d)
        p.drawRect(grid.adjusted(-d, -d, d, d));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(grid.adjusted(-1, -1, 1, 1));
    for (int i = 0; i < 10; ++i)
        p.drawLine(O, O + i * S, O + 8 * S, O + i * S);
    // Both river banks are thickened by one pixel towards the river.
    p.drawLine(O, O + 4 * S + 1, O + 8 * S, O + 4 * S + 1);
    p.drawLine(O, O + 5 * S - 1, O + 8 * S, O + 5 * S - 1);
    p.drawLine(O, O, O, O + 9 * S);
    p.drawLine(O + 8 * S, O, O + 8 * S, O + 9 * S);
    // Only the seven inner columns stop at the river; the two edge columns were drawn through it
    // above.
    for (int i = 1; i < 8; ++i) {
        p.drawLine(O + i * S, O, O + i * S, O + 4 * S);
        p.drawLine(O + i * S, O + 5 * S, O + i * S, O + 9 * S);
    }
    for (const auto& d : PalaceDiagonals)
        p.drawLine(grid_Point(d[0], d[1]), grid_Point(d[2], d[3]));
    p.setPen(QPen(Qt::black, 2));
    for (const auto& [x, y] : PositionMarks)
        draw_PositionMark(p, x, y);
}

// Draws up to four right angles around a grid point, each set a few pixels off the lines and
// opening away from the point. The arms grow with the cell: 58 gives 58 / 6 + 1 = 10 pixels.
void TZQCCPaintCtrl::draw_PositionMark(QPainter& p, int x, int y) const {
    const QPoint at = grid_Point(x, y);
    const int arm = ST_UnitSz / 6 + 1;
    for (int sideX : {-1, 1}) {
        // The edge columns carry only the angles that face into the board.
        if ((x == 0 && sideX < 0) || (x == 8 && sideX > 0))
            continue;
        for (int sideY : {-1, 1}) {
            const QPoint corner(at.x() + (sideX < 0 ? -3 : 4), at.y() + (sideY < 0 ? -3 : 4));
            p.drawLine(corner, corner + QPoint(sideX * arm, 0));
            p.drawLine(corner, corner + QPoint(0, sideY * arm));
        }
    }
}

// Both pictures are drawn three times as wide as high, one starting a cell from the left and the
// other ending a cell from the right. The height of the first picture sets the size of both, so
// neither appears when it is empty, nor when the cell is 8 pixels or smaller.
void TZQCCPaintCtrl::draw_River(QPainter& p) const {
    const int S = ST_UnitSz, P = board_preSize, O = grid_Origin();
    const QImage chuhe = TZQGoResourceMIX::trsTPicToGdipGrpcs(cc_resmix->CC_ChuHe);
    const QImage hanjie = TZQGoResourceMIX::trsTPicToGdipGrpcs(cc_resmix->CC_HanJie);
    const int h = qMin(S - 8, cc_resmix->CC_ChuHe.height());
    if (h <= 0)
        return;
    // Centres the pictures between rows 4 and 5: with cell 58 and height 40 they start 9 pixels
    // below the upper bank.
    const int top = O + 4 * S + (S - h) / 2;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!chuhe.isNull())
        p.drawImage(QRect(P + S, top, 3 * h, h), chuhe);
    if (!hanjie.isNull())
        p.drawImage(QRect(P + 8 * S - 3 * h, top, 3 * h, h), hanjie);
}

void TZQCCPaintCtrl::draw_boardcod() {
    const int S = ST_UnitSz, P = board_preSize;
    QImage& bg = layers.img_bgbmp;
    QFont font(QStringLiteral("Arial"), get_CodFontSize(S), QFont::Bold);
    const QFontMetrics metrics(font);
    const int ht = metrics.height();
    const int wn = metrics.horizontalAdvance(Numerals[0]);
    const int wb = metrics.horizontalAdvance(QLatin1Char(' '));
    const QColor darkRed(87, 0, 0), blue(0, 0, 255);
    QPainter p(&bg);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    // The rectangle is as large as the whole image so that the layout never cuts a label to its
    // cell; only its top left corner matters.
    const auto text_At = [&](int x, int y, const QColor& colour, const QString& text) {
        p.setPen(colour);
        p.drawText(QRect(x, y, bg.width(), bg.height()), Qt::AlignLeft | Qt::AlignTop, text);
    };
    for (int r = 0; r < 10; ++r)
        text_At(4, P + r * S + (S - ht) / 2, darkRed, QString::number(red_IsDown ? 10 - r : r + 1));
    const int bottom = bg.height() - ht - 2, top = 5;
    for (int c = 0; c < 9; ++c) {
        const int X = P + c * S + (S - wn) / 2 - 6;
        // The red side reads numerals and letters, the black side numbers,
        // each counted from its own right.
        const int numeral = red_IsDown ? 8 - c : c;
        const int letter = red_IsDown ? c : 8 - c;
        const int nameRow = red_IsDown ? bottom : top;
        text_At(X, nameRow, blue, Numerals[numeral]);
        text_At(X + wn - wb + 2, nameRow, darkRed, QStringLiteral(" ") + QChar('A' + letter));
        text_At(X + wn - wb - 10, red_IsDown ? top : bottom, blue,
                QString::number(red_IsDown ? c + 1 : 9 - c));
    }
}

bool TZQCCPaintCtrl::shadows_On() const {
    return !Is_SmallBoard && cc_resmix->CC_NowShaDow > 0;
}

bool TZQCCPaintCtrl::can_ShaDow(int x, int y) const {
    return shadows_On() && on_Board(x, y);
}

bool TZQCCPaintCtrl::can_ShaDow(int x, int y, const ZQCC_Stone& cst) const {
    return can_ShaDow(x, y) && cst.c_type > 0 && cst.c_col > 0;
}

// Each picture set holds the seven red pieces first, then the seven black ones, in type order: a
// black cannon is 7 + 6 - 1 = 12. An empty point, an unknown set, a short set or a null picture
// gives nullptr, which callers take as nothing to draw. The pointer refers into the resource
// lists, so use it at once and do not keep it.
const QImage* TZQCCPaintCtrl::piece_Picture(const ZQCC_Stone& cst) const {
    if (cst.c_type < ZQCC_ST_JIANG || cst.c_type > ZQCC_ST_BING ||
        (cst.c_col != ZQCC_COL_RED && cst.c_col != ZQCC_COL_BLACK))
        return nullptr;
    const int set = cc_resmix->CC_NowStImgIdx;
    const int index = (cst.c_col == ZQCC_COL_BLACK ? 7 : 0) + cst.c_type - 1;
    if (set < 0 || set >= cc_resmix->CC_StoneList.size() ||
        index >= cc_resmix->CC_StoneList[set].size())
        return nullptr;
    const QImage& picture = cc_resmix->CC_StoneList[set][index];
    return picture.isNull() ? nullptr : &picture;
}

// The shadow fades from opaque at the top left to a weaker tone at the bottom right, and a greater
// depth makes that end fainter: depth 5 gives opacity 124, depth 10 gives 79.
void TZQCCPaintCtrl::paint_Shadow(QImage& on, int x, int y) const {
    const QRect rect = get_ShadowRect(x, y);
    const int depth = cc_resmix->CC_NowShaDow;
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0, (9 * (16 - depth) + 25) % 256));
    QPainter p(&on);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(rect);
}

// The shadow goes first so that the piece covers most of it. Nothing is refreshed on screen here;
// the callers do that, once for a whole board.
void TZQCCPaintCtrl::paint_Stone(QImage& on, int x, int y, const ZQCC_Stone& cst,
                                 bool withShadow) const {
    const QImage* picture = piece_Picture(cst);
    if (!picture)
        return;
    if (withShadow)
        paint_Shadow(on, x, y);
    TZQChessPaintLayers::draw_Picture(on, TZQGoResourceMIX::trsTPicToGdipGrpcs(*picture),
                                      get_StoneRect(x, y));
}

void TZQCCPaintCtrl::Draw_Stone(int x, int y, const ZQCC_Stone& cst) {
    if (!on_Board(x, y) || !piece_Picture(cst))
        return;
    paint_Stone(layers.board(), x, y, cst, can_ShaDow(x, y, cst));
    // The refreshed area is widened by the depth because the shadow can run into the cells to the
    // right and below.
    layers.update_Board(get_CellRect(x, y).adjusted(0, 0, cc_resmix->CC_NowShaDow + 1,
                                                    cc_resmix->CC_NowShaDow + 1));
}

void TZQCCPaintCtrl::Dw_ClnShaDow(int x, int y) {
    if (!can_ShaDow(x, y))
        return;
    const QRect shadow = get_ShadowRect(x, y);
    // One extra pixel takes in the smoothed edge of the ellipse.
    layers.restore_Rect(QRect(shadow.topLeft(), shadow.size() + QSize(1, 1)));
}

void TZQCCPaintCtrl::Dw_ClnStone(int x, int y) {
    if (!on_Board(x, y))
        return;
    Dw_ClnShaDow(x, y);
    const int side = ST_UnitSz + 1 - 2 * stone_pitch;
    const QPoint corner = get_CellRect(x, y).topLeft() + QPoint(stone_pitch, stone_pitch);
    layers.restore_Rect(QRect(corner, QSize(side, side)));
}

// Paints every shadow before to_RepaintAllStone paints any piece, so a shadow reaching into a
// neighbouring cell never lies on top of a piece there. The shadows are translucent and would
// darken if painted twice, so run this on a freshly restored board.
void TZQCCPaintCtrl::to_RepaintAllShaDow(const TZQCCBoard& thebd, bool isredDown) {
    if (!shadows_On())
        return;
    for (int x = 0; x < ZQCC_BOARD_W; ++x)
        for (int y = 0; y < ZQCC_BOARD_H; ++y)
            if (thebd.the_borad[x][y].c_type > 0 && thebd.the_borad[x][y].c_col > 0) {
                // Board points become screen cells here: with black at the bottom, (0, 0) is drawn
                // at (8, 9).
                const TPoint cell = isredDown ? TPoint(x, y) : flip_CCPos(TPoint(x, y));
                paint_Shadow(layers.board(), cell.x(), cell.y());
            }
    layers.update_Board();
}

void TZQCCPaintCtrl::to_RepaintAllStone(const TZQCCBoard& thebd, bool isredDown) {
    for (int x = 0; x < ZQCC_BOARD_W; ++x)
        for (int y = 0; y < ZQCC_BOARD_H; ++y) {
            const TPoint cell = isredDown ? TPoint(x, y) : flip_CCPos(TPoint(x, y));
            // Shadows are switched off because the pass before this one has already painted them.
            paint_Stone(layers.board(), cell.x(), cell.y(), thebd.the_borad[x][y], false);
        }
    layers.update_Board();
}

// Marks a cell with four corner brackets, blue for the last move and dark red otherwise. The old
// mark is cleared first, so a cell shows only the mark drawn last.
void TZQCCPaintCtrl::Draw_Mark(int x, int y, bool islaststp) {
    if (!on_Board(x, y))
        return;
    Dw_ClnMark(x, y);
    const int S = ST_UnitSz, T = stone_pitch, arm = S / 5;
    const QRect cell = get_CellRect(x, y).adjusted(T, T, -T, -T);
    QPainter p(&layers.marks());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(islaststp ? QColor(0, 0, 255) : QColor(86, 0, 0), get_MarkPenWidth(S),
                  Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPoint corners[4] = {cell.topLeft(), cell.topRight(), cell.bottomLeft(),
                               cell.bottomRight()};
    for (const QPoint& c : corners) {
        // The arms run inwards from each corner, which keeps them inside the area Dw_ClnMark
        // clears.
        const int dx = c.x() == cell.left() ? 1 : -1;
        const int dy = c.y() == cell.top() ? 1 : -1;
        p.drawLine(c, c + QPoint(dx * arm, 0));
        p.drawLine(c, c + QPoint(0, dy * arm));
        if (S >= 57)
            p.drawLine(c, c + QPoint(dx * 5, dy * 5)); // a stroke of about 7 pixels
    }
    // Ending the painter completes the drawing before the layer is refreshed.
    p.end();
    layers.update_Marks(get_CellRect(x, y));
}

// Clears a little more than the corner points span, to catch the pen width. With cell 58 and pitch
// 3 the corners lie at offsets 3 and 54, the pen is 4 wide, and offsets 1 to 56 are cleared.
void TZQCCPaintCtrl::Dw_ClnMark(int x, int y) {
    if (!on_Board(x, y))
        return;
    const int T = stone_pitch, side = ST_UnitSz + 1 - T;
    const QPoint corner = get_CellRect(x, y).topLeft() + QPoint(T / 2, T / 2);
    layers.clear_MarkRect(QRect(corner, QSize(side, side)));
}

void TZQCCPaintCtrl::clrDraw_MarkLayer() {
    layers.clear_Marks();
}

// The start point assumes one character about as wide as the font size: with cell 58 and size 28
// it is 15 pixels right of and 8 below the inset corner. Longer text runs off centre to the right.
void TZQCCPaintCtrl::Draw_ChrMark(int x, int y, const QString& addchr) {
    if (!on_Board(x, y))
        return;
    const int S = ST_UnitSz, size = get_ChrMarkFontSize(S);
    const QPoint origin = get_CellRect(x, y).topLeft() + QPoint(stone_pitch, stone_pitch);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size);
    layers.write_ChrMark(QRect(origin + QPoint(3, 3), origin + QPoint(S - 6, S - 6)),
                         origin + QPoint(S / 2 - size / 2, S / 2 - 3 * size / 4), addchr, font,
                         QColor(0, 0, 255));
}

void TZQCCPaintCtrl::clrDraw_ChrNumMarks() {
    layers.clear_ChrMarks();
}
