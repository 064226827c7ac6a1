/*
 * Paints a chess board in layers: a background picture, the board picture with pieces on it, a
 * layer of marks, and a small overlay carrying the sliding piece. Sizes are derived from the
 * parent widget, the background is built once, and later changes restore a rectangle of it and
 * redraw the pieces that touch it. Board squares are turned into screen squares according to which
 * side sits at the bottom. A move is stored in the mv_ fields, slid by a timer and then completed
 * from the caller's board, which must stay alive until then.
 */
#include "chess/CZQICPaintCtrl.h"

#include "chess/CZQICBoard.h"
#include "platform/audio/WavePlayer.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <array>
#include <cstdlib>

namespace {

// Border in pixels around the squares of a large board; it holds the coordinates. The 80 in the
// size formulas is this margin on both sides.
constexpr int BigMargin = 40;
constexpr QRgb FrameColour = qRgb(176, 123, 26);

// Returns null for an index out of range and for an empty picture alike, so callers need one test.
// The pointer refers into the resource list and is good only while that list is unchanged.
const QImage* picture_At(const QList<QList<QImage>>& sets, int set, int index) {
    if (set < 0 || set >= sets.size() || index < 0 || index >= sets[set].size())
        return nullptr;
    const QImage& picture = sets[set][index];
    return picture.isNull() ? nullptr : &picture;
}

// White takes 0 to 5 and black 6 to 11, in piece-type order: a black knight gives 6 + 4 - 1 = 9.
// An unknown type or colour gives -1.
int piece_Index(int type, int col) {
    if (type < ZQIC_ST_KING || type > ZQIC_ST_PAWN ||
        (col != ZQIC_COL_WHITE && col != ZQIC_COL_BLACK))
        return -1;
    return (col == ZQIC_COL_BLACK ? 6 : 0) + type - 1;
}

} // namespace

TZQICPaintCtrl::TZQICPaintCtrl(QWidget* Owner, TZQGoResourceMIX* resmix, bool smallbd)
    : layers(Owner, true), cc_resmix(resmix), Is_SmallBoard(smallbd) {
    // The connection below has no context object, so it lasts as long as the timer does. The
    // destructor deletes the timer so that no tick reaches a destroyed painter.
    ctl_tm = new QTimer(Owner);
    QObject::connect(ctl_tm, &QTimer::timeout, [this] { slide_Tick(); });
    ini_DrawBoard(true);
}

TZQICPaintCtrl::~TZQICPaintCtrl() {
    delete ctl_tm.data();
}

// A small board ignores the 3D setting. The setting is read afresh on each call while ST_UnitSz
// and the layer bounds are not, so changing it calls for ini_DrawBoard before anything else is
// drawn.
TZQICPaintCtrl::Style TZQICPaintCtrl::get_Style() const {
    if (Is_SmallBoard)
        return Style::Small;
    return cc_resmix->IC_IsStone3D ? Style::Perspective : Style::Flat;
}

void TZQICPaintCtrl::ini_DrawBoard(bool iswtDown) {
    set_BoardCtrlSize();
    Draw_BakImage(iswtDown);
}

// Fits the largest whole-pixel square into the parent, then centres the board. Flat example: a 740
// x 730 parent gives min(640, 640) / 8 = 80, a 720 x 720 board at (0, 5) and marks starting at
// (40, 45). The lower limit of 1 keeps the unit positive in a tiny panel.
void TZQICPaintCtrl::set_BoardCtrlSize() {
    const int W = layers.ctl_parent->width();
    const int H = layers.ctl_parent->height();
    QSize board;
    QPoint at, marksAt;
    switch (get_Style()) {
    case Style::Small:
        ST_UnitSz = qMax(1, qMin(H - 10, W - 10) / 8);
        board = QSize(8 * ST_UnitSz + 10, 8 * ST_UnitSz + 10);
        at = QPoint((W - board.width()) / 2, (H - board.height()) / 2);
        marksAt = at + QPoint(5, 5);
        break;
    case Style::Flat:
        ST_UnitSz = qMax(1, qMin(H - 90, W - 100) / 8);
        board = QSize(8 * ST_UnitSz + 80, 8 * ST_UnitSz + 80);
        at = QPoint((W - 20 - board.width()) / 2, (H - board.height()) / 2);
        marksAt = at + QPoint(BigMargin, BigMargin);
        break;
    case Style::Perspective:
        // Divides by 9 because standing pieces of the top row need one more row of height above
        // the squares. The board is therefore nine units high plus the bottom margin.
        ST_UnitSz = qMax(1, qMin(H - 45, W - 100) / 9);
        board = QSize(8 * ST_UnitSz + 80, 9 * ST_UnitSz + 40);
        at = QPoint((W - 20 - board.width()) / 2, (H - 5 - board.height()) / 2);
        marksAt = at + QPoint(BigMargin, ST_UnitSz);
        break;
    }
    layers.set_BoardBounds(QRect(at, board));
    // The marks layer covers just the 64 squares, so positions on it are plain multiples of the
    // unit with no margin added.
    layers.set_MarkBounds(QRect(marksAt, QSize(8 * ST_UnitSz, 8 * ST_UnitSz)));
    // A standing piece reaches into the square above its own, so the overlay is two squares high
    // in that style.
    const int movingHeight = get_Style() == Style::Perspective ? 2 * ST_UnitSz : ST_UnitSz;
    layers.ctl_moving->resize(ST_UnitSz, movingHeight);
    layers.ctl_moving->picture() =
        TZQChessPaintLayers::new_Picture(QSize(ST_UnitSz, movingHeight), Qt::transparent);
}

// Takes a screen square, with row 0 at the top, and returns its pixels in the board picture. With
// a unit of 80 and a margin of 40, square (4, 6) starts at (360, 520).
QRect TZQICPaintCtrl::get_SquareRect(int sx, int sy) const {
    const int top = get_Style() == Style::Perspective ? ST_UnitSz : get_Margin();
    return QRect(get_Margin() + sx * ST_UnitSz, top + sy * ST_UnitSz, ST_UnitSz, ST_UnitSz);
}

// With a unit of 71 the squares start at 71 and the texture at 31, leaving the same 40-pixel
// border above the squares as on the other sides.
int TZQICPaintCtrl::drawn_Top() const {
    // Standing pieces of the top row reach above the squares; the strip
    // above them stays in the panel's colour.
    return get_Style() == Style::Perspective ? ST_UnitSz - BigMargin : 0;
}

QRect TZQICPaintCtrl::area_Rect() const {
    return QRect(get_SquareRect(0, 0).topLeft(), QSize(8 * ST_UnitSz, 8 * ST_UnitSz));
}

// Rebuilds the background from the bottom up, each step painting over the one before. Coordinates
// come after restore_All and go on the board layer, not into the background, so that
// clnDraw_BoardCod can remove them by restoring. Pieces and marks are gone afterwards and have to
// be drawn again.
void TZQICPaintCtrl::Draw_BakImage(bool iswtDown) {
    white_IsDown = iswtDown;
    layers.img_bgbmp.fill(layers.panel_Colour());
    layers.clear_ChrMarks();
    layers.clear_Marks();
    draw_Texture();
    draw_Squares();
    draw_Frame();
    if (!Is_SmallBoard)
        draw_Bevel();
    layers.restore_All();
    if (is_DrawBoardCod && !Is_SmallBoard)
        Draw_BoardCod();
}

void TZQICPaintCtrl::draw_Texture() {
    const QImage* texture = picture_At(cc_resmix->IC_BoardList, cc_resmix->IC_NowBdImgIdx, 0);
    if (!texture)
        return;
    QImage& bg = layers.img_bgbmp;
    const int top = drawn_Top();
    TZQChessPaintLayers::draw_Texture(bg, *texture, QRect(0, top, bg.width(), bg.height() - top));
}

void TZQICPaintCtrl::draw_Squares() {
    const int set = cc_resmix->IC_NowBdImgIdx;
    for (int sx = 0; sx < 8; ++sx)
        for (int sy = 0; sy < 8; ++sy) {
            // No orientation is needed here: flipping turns x + y into 14 - (x + y), which has the
            // same parity, so a square keeps its colour from either side.
            const QImage* square = picture_At(cc_resmix->IC_BoardList, set, (sx + sy) % 2 ? 2 : 1);
            if (square)
                TZQChessPaintLayers::draw_Picture(layers.img_bgbmp, *square, get_SquareRect(sx, sy));
        }
}

void TZQICPaintCtrl::draw_Frame() {
    QPainter p(&layers.img_bgbmp);
    p.setPen(QColor(FrameColour));
    const QRect area = area_Rect();
    // Draws nested one-pixel rings just outside the squares. drawRect paints one pixel past the
    // given width, hence d - 1 on the far sides: for squares spanning 0 to 639, the first ring
    // lies at -1 and 640.
    for (int d = 1; d <= (Is_SmallBoard ? 2 : 3); ++d)
        p.drawRect(area.adjusted(-d, -d, d - 1, d - 1));
}

void TZQICPaintCtrl::draw_Bevel() {
    QImage& bg = layers.img_bgbmp;
    const int top = drawn_Top();
    QPainter p(&bg);
    p.setRenderHint(QPainter::Antialiasing);
    TZQChessPaintLayers::draw_Bevel(p, QRect(0, top, bg.width(), bg.height() - top));
}

void TZQICPaintCtrl::Draw_BoardCod() {
    if (Is_SmallBoard)
        return;
    QImage& board = layers.board();
    QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    const QFontMetrics metrics(font);
    const int wA = metrics.horizontalAdvance(QLatin1Char('A'));
    const int hA = metrics.height();
    // Must match the top used by get_SquareRect, or the row numbers drift away from their rows.
    const int top = get_Style() == Style::Perspective ? ST_UnitSz : BigMargin;
    QPainter p(&board);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    const auto text_At = [&](int x, int y, const QString& text) {
        p.drawText(QRect(x, y, board.width(), board.height()), Qt::AlignLeft | Qt::AlignTop, text);
    };
    p.setPen(QColor(136, 0, 0));
    // The top row reads 8 with white at the bottom and 1 with black at the bottom.
    for (int r = 0; r < 8; ++r)
        text_At(BigMargin - wA, top + r * ST_UnitSz + (ST_UnitSz - hA) / 2,
                QString::number(white_IsDown ? 8 - r : r + 1));
    p.setPen(Qt::black);
    // The third column, c = 2, reads C with white at the bottom and F with black at the bottom.
    for (int c = 0; c < 8; ++c)
        text_At(BigMargin + (ST_UnitSz - wA) / 2 + c * ST_UnitSz, board.height() - BigMargin + 3,
                QString(QChar(white_IsDown ? 'A' + c : 'H' - c)));
    p.end();
    layers.update_Board();
}

// Restores the left and bottom border strips. Captured pieces in the left column lie in the same
// strip and disappear too, while the right column starts 29 pixels from the edge, beyond the end
// of the bottom strip.
void TZQICPaintCtrl::clnDraw_BoardCod() {
    if (Is_SmallBoard)
        return;
    const QSize size = layers.img_bgbmp.size();
    layers.restore_Rect(QRect(0, 0, BigMargin, size.height()));
    layers.restore_Rect(QRect(0, size.height() - BigMargin, size.width() - BigMargin, BigMargin));
}

const QImage* TZQICPaintCtrl::piece_Picture(int type, int col) const {
    const int index = piece_Index(type, col);
    if (index < 0)
        return nullptr;
    switch (get_Style()) {
    case Style::Small:
        // A small board prefers the second flat set and falls back to the first when there is just
        // one.
        return picture_At(cc_resmix->IC_PtStoneList, cc_resmix->IC_PtStoneList.size() > 1 ? 1 : 0,
                          index);
    case Style::Flat:
        return picture_At(cc_resmix->IC_PtStoneList, cc_resmix->IC_NowStImg2DIdx, index);
    case Style::Perspective:
        return picture_At(cc_resmix->IC_3DStoneList, cc_resmix->IC_NowStImg3DIdx, index);
    }
    return nullptr;
}

// Outside the standing style a piece fills its square. A standing one is scaled to the square's
// width: a 100 x 180 picture at unit 70 becomes 126 high, its foot 7 pixels above the square's
// lower edge and its head 63 above the upper edge. At that unit a height up to 133 stays inside
// erase_Region; a taller piece would leave remains when erased.
QRect TZQICPaintCtrl::piece_Rect(int sx, int sy, const QImage& picture) const {
    const QRect square = get_SquareRect(sx, sy);
    if (get_Style() != Style::Perspective || picture.width() <= 0)
        return square;
    // A standing piece keeps its shape and reaches into the square above.
    const int height = picture.height() * ST_UnitSz / picture.width();
    const int bottom = square.top() + ST_UnitSz - ST_UnitSz / 10;
    return QRect(square.left(), bottom - height, ST_UnitSz, height);
}

QPoint TZQICPaintCtrl::screen_Of(int x, int y, bool iswtDown) const {
    const TPoint p(x, y);
    return iswtDown ? p : flip_ICPos(p);
}

// Includes the square above for standing pieces, whose upper part would otherwise stay behind. For
// the top row this reaches into the spare row above the squares.
QRect TZQICPaintCtrl::erase_Region(int sx, int sy) const {
    const QRect square = get_SquareRect(sx, sy);
    if (get_Style() != Style::Perspective)
        return square;
    return square.united(square.translated(0, -ST_UnitSz));
}

// The one place where pieces get onto the board layer from a position. It restores the background
// in rect, lays the optional underlay on it, then redraws whatever pieces overlap, so marks end up
// beneath pieces. skipScreen names a screen square to leave empty even if the board has a piece
// there; (-1, -1) matches none.
void TZQICPaintCtrl::repaint_Region(const QRect& rect, const TZQICBoard& board, bool iswtDown,
                                    const QPoint& skipScreen, const QImage* underlay) {
    layers.restore_Rect(rect);
    QImage& on = layers.board();
    if (underlay)
        TZQChessPaintLayers::draw_Picture(on, *underlay, rect, rect);
    const bool standing = get_Style() == Style::Perspective;
    // Rows go from top to bottom because a standing piece covers part of the square above and must
    // be painted after the piece standing there.
    for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 8; ++sx) {
            if (QPoint(sx, sy) == skipScreen)
                continue;
            const TPoint at = screen_Of(sx, sy, iswtDown); // the flip is its own inverse
            const ZQIC_Stone& st = board.cell(at);
            const QImage* picture = st.is_Occupied() ? piece_Picture(st.c_type, st.c_col) : nullptr;
            if (!picture)
                continue;
            const QRect pieceRect = piece_Rect(sx, sy, *picture);
            // Tests the piece's own rectangle rather than its square, so a neighbour whose head
            // reaches into rect is restored as well.
            if (!pieceRect.intersects(rect))
                continue;
            if (standing && !cc_resmix->IC_3DSHADOW.isNull())
                TZQChessPaintLayers::draw_Picture(on, cc_resmix->IC_3DSHADOW,
                                                  piece_Rect(sx, sy, cc_resmix->IC_3DSHADOW), rect);
            TZQChessPaintLayers::draw_Picture(on, *picture, pieceRect, rect);
        }
    layers.update_Board(rect);
}

// Restores the whole board layer first, which also removes coordinates and captured pieces drawn
// on it.
void TZQICPaintCtrl::Draw_RepaintAll(const TZQICBoard& thebd, bool iswhiteDown) {
    repaint_Region(layers.img_bgbmp.rect(), thebd, iswhiteDown);
}

// Shows what the board holds now, so an empty square simply loses its old picture.
void TZQICPaintCtrl::Draw_Stone(int x, int y, const TZQICBoard& icboard, bool iswtDown) {
    if (!TZQICBoard::is_CorctPos(x, y))
        return;
    const QPoint s = screen_Of(x, y, iswtDown);
    repaint_Region(erase_Region(s.x(), s.y()), icboard, iswtDown);
}

// Passes the square as the one to skip, so its piece vanishes from view whether or not the board
// still holds it.
void TZQICPaintCtrl::clrDraw_Stone(int x, int y, const TZQICBoard& icboard, bool iswtDown) {
    if (!TZQICBoard::is_CorctPos(x, y))
        return;
    const QPoint s = screen_Of(x, y, iswtDown);
    repaint_Region(erase_Region(s.x(), s.y()), icboard, iswtDown, s);
}

// The first entry is the square the piece stands on and gets its own mark; the rest are its
// targets. Off-board entries are skipped, but a missing mark picture ends the loop.
void TZQICPaintCtrl::Draw_MoveMarks(const QList<TPoint>& pos, const TZQICBoard& thebd,
                                    bool iswtDown) {
    if (Is_SmallBoard)
        return;
    for (qsizetype i = 0; i < pos.size(); ++i) {
        const QImage& mark = i == 0 ? cc_resmix->IC_MOVMARKSRC : cc_resmix->IC_MOVMARK;
        if (mark.isNull())
            return;
        if (!TZQICBoard::is_CorctPos(pos[i]))
            continue;
        const QPoint s = screen_Of(pos[i].x(), pos[i].y(), iswtDown);
        repaint_Region(get_SquareRect(s.x(), s.y()), thebd, iswtDown, {-1, -1}, &mark);
    }
}

void TZQICPaintCtrl::clrDraw_MoveMarks(const QList<TPoint>& pos, const TZQICBoard& thebd,
                                       bool iswtDown) {
    if (Is_SmallBoard)
        return;
    for (const TPoint& p : pos) {
        if (!TZQICBoard::is_CorctPos(p))
            continue;
        const QPoint s = screen_Of(p.x(), p.y(), iswtDown);
        repaint_Region(get_SquareRect(s.x(), s.y()), thebd, iswtDown);
    }
}

// Takes screen squares, not board squares, and does no flipping. A mark type other than source or
// mouse is drawn as the last target.
void TZQICPaintCtrl::Draw_MouseMark(int x, int y, int mktype) {
    if (!TZQICBoard::is_CorctPos(x, y))
        return;
    const QImage& mark = mktype == ZQIC_MK_LASTSRC ? cc_resmix->IC_LTMARKSRC
                         : mktype == ZQIC_MK_MOUSE ? cc_resmix->IC_DKMARK
                                                   : cc_resmix->IC_LTMARKDST;
    const QRect rect(x * ST_UnitSz, y * ST_UnitSz, ST_UnitSz, ST_UnitSz);
    TZQChessPaintLayers::draw_Picture(layers.marks(), mark, rect);
    layers.update_Marks(rect);
}

void TZQICPaintCtrl::clrDraw_StsMarkLayer() {
    layers.clear_Marks();
}

int TZQICPaintCtrl::get_ChrMarkFontSize(int unit) {
    return unit < 50 ? 18 : unit < 75 ? 28 : 32;
}

void TZQICPaintCtrl::Draw_ChrMark(int x, int y, const QString& addchr) {
    if (!TZQICBoard::is_CorctPos(x, y))
        return;
    const int S = ST_UnitSz;
    const int size = get_ChrMarkFontSize(S);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size);
    // Places the text by its font size, roughly centred: at unit 80 the size is 32, so the text of
    // square (0, 0) starts at (40 - 16, 40 - 21) = (24, 19).
    layers.write_ChrMark(QRect(QPoint(x * S + 3, y * S + 3), QPoint(x * S + S - 6, y * S + S - 6)),
                         QPoint(x * S + S / 2 - size / 2, y * S + S / 2 - 2 * size / 3), addchr,
                         font, Qt::red);
}

void TZQICPaintCtrl::clrDraw_ChrNumMarks() {
    layers.clear_ChrMarks();
}

// Five ticks per square along the longer direction, so straight and diagonal slides move at the
// same pace per square. A knight's move takes 10, the same as any two-square slide.
int TZQICPaintCtrl::get_SlideTicks(int sx, int sy, int tx, int ty) {
    const int h = std::abs(sx - tx), l = std::abs(sy - ty);
    if ((h == 2 && l == 1) || (h == 1 && l == 2))
        return 10;
    return 5 * (h > 0 ? h : l);
}

// Longer slides tick faster to limit the total time: 5 ticks take about 175 ms, 10 take 350 ms, 20
// take 400 ms and 35 take 560 ms.
int TZQICPaintCtrl::get_SlideInterval(int ticks) {
    return ticks <= 10 ? 35 : ticks <= 20 ? 20 : 16;
}

int TZQICPaintCtrl::get_SlideInterval() const {
    return ctl_tm->interval();
}

bool TZQICPaintCtrl::is_Moving() const {
    return ctl_tm->isActive();
}

void TZQICPaintCtrl::play_Sound(int soundmk) const {
    // Sound codes 1 move, 2 capture, 3 check.
    static constexpr std::array<QByteArray TZQGoResourceMIX::*, 3> Sounds{
        &TZQGoResourceMIX::WAVEHANDLE_IC_GO, &TZQGoResourceMIX::WAVEHANDLE_IC_EAT,
        &TZQGoResourceMIX::WAVEHANDLE_IC_CHK};
    // Codes outside 1 to 3 are silent, so a result such as castling, 8, must be mapped to a sound
    // code before it gets here.
    if (soundmk >= 1 && soundmk <= int(Sounds.size()))
        platform::WavePlayer::play(cc_resmix->*Sounds[soundmk - 1]);
}

void TZQICPaintCtrl::show_LastMove(const QPoint& src, const QPoint& dst) {
    clrDraw_StsMarkLayer();
    Draw_MouseMark(src.x(), src.y(), ZQIC_MK_LASTSRC);
    Draw_MouseMark(dst.x(), dst.y(), ZQIC_MK_LASTDST);
}

void TZQICPaintCtrl::Draw_StoneMove(const ZQIC_MOVPOS& movs, const ZQIC_Stone& icst, int soundmk,
                                    const TZQICBoard& icboard, bool iswtDown,
                                    const QList<TPoint>& mvmklist, const ZQIC_Stone& dead_stone) {
    if (!TZQICBoard::is_CorctPos(movs.src_pos) || !TZQICBoard::is_CorctPos(movs.dst_pos))
        return;
    const QPoint s = screen_Of(movs.src_pos.x(), movs.src_pos.y(), iswtDown);
    const QPoint t = screen_Of(movs.dst_pos.x(), movs.dst_pos.y(), iswtDown);
    // Must run before the mv_ fields are overwritten: a slide still under way is completed from
    // them. That also draws its last-move marks, which is why the marks are cleared afterwards.
    to_StopMoveStone();
    clrDraw_StsMarkLayer();
    clrDraw_Stone(movs.src_pos.x(), movs.src_pos.y(), icboard, iswtDown);
    // mv_movs holds screen squares for the marks, while mv_boardmove keeps the board squares used
    // to look up pieces.
    mv_movs = ZQIC_MOVPOS{s, t, movs.is_chk, movs.is_kcmv, movs.pwn_chg, movs.stp_note};
    mv_boardmove = movs;
    mv_icst = icst;
    mv_sound = soundmk;
    // Keeps a pointer, not a copy. The board must outlive the slide, and finish_Move shows what it
    // holds at that moment.
    mv_srcbd = &icboard;
    mv_iswtdown = iswtDown;
    mv_deadstoen = dead_stone;
    // Without animation the move is completed at once, so neither the overlay nor the timer is
    // used. A small board stays silent.
    if (!cc_resmix->IC_StoneMove || Is_SmallBoard) {
        clrDraw_MoveMarks(mvmklist, icboard, iswtDown);
        finish_Move(is_SdPlay && !Is_SmallBoard);
        return;
    }
    prepare_MovingPiece(icst, s);
    set_SlideSteps(s, t);
    clrDraw_Stone(movs.src_pos.x(), movs.src_pos.y(), icboard, iswtDown);
    keep_SquaresUnderSlide(mvmklist);
    layers.ctl_moving->raise();
    layers.ctl_moving->show();
    ctl_tm->start();
}

void TZQICPaintCtrl::prepare_MovingPiece(const ZQIC_Stone& icst, const QPoint& from) {
    const bool standing = get_Style() == Style::Perspective;
    clrDraw_MoveStoneImg();
    if (const QImage* picture = piece_Picture(icst.c_type, icst.c_col)) {
        QRect rect(0, 0, ST_UnitSz, ST_UnitSz);
        if (standing) {
            const QRect square = get_SquareRect(0, 0);
            // Shifts the piece's rectangle so that its square fills the lower half of the overlay
            // and its head extends into the upper half.
            rect = piece_Rect(0, 0, *picture).translated(-square.left(), ST_UnitSz - square.top());
        }
        TZQChessPaintLayers::draw_Picture(layers.ctl_moving->picture(), *picture, rect);
    }
    const QRect board = layers.board_Bounds();
    // The overlay is placed in the parent's coordinates, so the board's corner is added. In the
    // standing style its top is one square above the piece's square, which cancels the extra row
    // and leaves an offset of 0.
    layers.ctl_moving->move(board.left() + BigMargin + ST_UnitSz * from.x(),
                            board.top() + (standing ? 0 : BigMargin) + ST_UnitSz * from.y());
}

void TZQICPaintCtrl::set_SlideSteps(const QPoint& s, const QPoint& t) {
    // Whole-pixel steps can fall short: a unit of 71 gives 14 per tick, 70 over five ticks. The
    // error goes away when finish_Move draws the piece on its exact square.
    const int step = ST_UnitSz / 5;
    const int h = std::abs(s.x() - t.x()), l = std::abs(s.y() - t.y());
    mvstep_ct = get_SlideTicks(s.x(), s.y(), t.x(), t.y());
    // Ten ticks also fit a two-square straight slide, so the distance sum of 3 singles out the
    // knight. At unit 80 it covers 10 x 16 = 160 one way and 10 x 8 = 80 the other.
    if (mvstep_ct == 10 && h + l == 3) {
        // A knight: the long side at full step, the short side at half.
        mvstep_x = h == 2 ? step : step / 2;
        mvstep_y = l == 2 ? step : step / 2;
    } else {
        mvstep_x = h > 0 ? step : 0;
        mvstep_y = l > 0 ? step : 0;
    }
    if (t.x() < s.x())
        mvstep_x = -mvstep_x;
    if (t.y() < s.y())
        mvstep_y = -mvstep_y;
    mvstep_idx = 0;
    ctl_tm->setInterval(get_SlideInterval(mvstep_ct));
}

void TZQICPaintCtrl::keep_SquaresUnderSlide(const QList<TPoint>& mvmklist) {
    // The target and a pawn taken in passing show what they showed before the
    // move until the slide ends; only their target marks go.
    const TZQICBoard& board = *mv_srcbd;
    const ZQIC_Stone& dead = mv_deadstoen;
    for (const TPoint& p : mvmklist) {
        if (!TZQICBoard::is_CorctPos(p))
            continue;
        // A square outside mvmklist is not touched in this loop and keeps its present pixels.
        const bool kept = p == mv_boardmove.dst_pos || (dead.is_Occupied() && p == dead.c_pos);
        if (!kept) {
            clrDraw_MoveMarks({p}, board, mv_iswtdown);
            continue;
        }
        const QPoint ps = screen_Of(p.x(), p.y(), mv_iswtdown);
        const QRect square = get_SquareRect(ps.x(), ps.y());
        // Leaves out the piece of this square, since the board may already have the moved piece on
        // the target while it is still sliding there.
        repaint_Region(square, board, mv_iswtdown, ps);
        const QImage* shown =
            dead.c_pos == p && dead.is_Occupied() ? piece_Picture(dead.c_type, dead.c_col) : nullptr;
        if (shown)
            TZQChessPaintLayers::draw_Picture(layers.board(), *shown,
                                              piece_Rect(ps.x(), ps.y(), *shown), square);
    }
}

void TZQICPaintCtrl::slide_Tick() {
    // The tick after the last step ends the slide, so a 10-step slide finishes on the eleventh
    // tick, with the piece shown at its end for one interval.
    if (mvstep_ct <= 0) {
        to_StopMoveStone();
        return;
    }
    layers.ctl_moving->move(layers.ctl_moving->pos() + QPoint(mvstep_x, mvstep_y));
    --mvstep_ct;
    ++mvstep_idx;
}

// Completes the slide rather than cancelling it: cut short, it still ends with the final position,
// marks and sound. The activity test makes repeated calls harmless, as a slide is finished once.
void TZQICPaintCtrl::to_StopMoveStone() {
    if (!ctl_tm->isActive())
        return;
    ctl_tm->stop();
    layers.ctl_moving->hide();
    finish_Move(is_SdPlay);
}

void TZQICPaintCtrl::finish_Move(bool withSound) {
    if (!mv_srcbd)
        return;
    const ZQIC_Stone& dead = mv_deadstoen;
    // In an ordinary capture the taken piece stood on the target, and drawing the target replaces
    // it. A pawn taken in passing stood elsewhere and needs its own erasing.
    if (dead.is_Occupied() && TZQICBoard::is_CorctPos(dead.c_pos) &&
        dead.c_pos != mv_boardmove.dst_pos)
        clrDraw_Stone(dead.c_pos.x(), dead.c_pos.y(), *mv_srcbd, mv_iswtdown);
    Draw_Stone(mv_boardmove.dst_pos.x(), mv_boardmove.dst_pos.y(), *mv_srcbd, mv_iswtdown);
    if (withSound)
        play_Sound(mv_sound);
    show_LastMove(mv_movs.src_pos, mv_movs.dst_pos);
}

// The colour at the bottom fills the left border from the top down, the other colour the right
// border from the bottom up. A negative index or unknown colour gives a null rectangle, which
// callers test for.
QRect TZQICPaintCtrl::get_DeadRect(int stcol, int stidx, bool iswtDown) const {
    if (stidx < 0 || (stcol != ZQIC_COL_WHITE && stcol != ZQIC_COL_BLACK))
        return {};
    const int bottomColour = iswtDown ? ZQIC_COL_WHITE : ZQIC_COL_BLACK;
    const QSize size = layers.img_bgbmp.size();
    if (stcol == bottomColour) {
        const int top = drawn_Top();
        return QRect(1, top + 1 + DeadSize * stidx, DeadSize, DeadSize);
    }
    return QRect(size.width() - 29, size.height() - DeadSize * (stidx + 1) - 1, DeadSize, DeadSize);
}

void TZQICPaintCtrl::Draw_NMDeadInBoard(const ZQIC_Stone& cst, int stidx, bool iswtDown) {
    if (Is_SmallBoard)
        return;
    const int index = piece_Index(cst.c_type, cst.c_col);
    const QRect rect = get_DeadRect(cst.c_col, stidx, iswtDown);
    // This list is a single set in the same 0 to 11 order as the board pieces and may be shorter,
    // hence the size check.
    if (index < 0 || index >= cc_resmix->IC_NMStoneList.size() || rect.isNull())
        return;
    TZQChessPaintLayers::draw_Picture(layers.board(), cc_resmix->IC_NMStoneList[index], rect);
    layers.update_Board(rect);
}

// The slot is the position in the list whatever the colour, so a list mixing both colours would
// leave gaps in each column.
void TZQICPaintCtrl::Draw_NMDeadInBoard(const QList<ZQIC_Stone>& cstlist, bool iswtDown) {
    for (qsizetype i = 0; i < cstlist.size(); ++i)
        Draw_NMDeadInBoard(cstlist[i], int(i), iswtDown);
}

void TZQICPaintCtrl::Draw_NMDeadInBoard(const QList<ZQIC_Stone>& cstlist,
                                        const QList<ZQIC_Stone>& cstlist2, bool iswtDown) {
    Draw_NMDeadInBoard(cstlist, iswtDown);
    Draw_NMDeadInBoard(cstlist2, iswtDown);
}

// Needs the orientation used when drawing; with the other one it would restore the opposite
// column.
void TZQICPaintCtrl::Draw_ClrNMDeadInBoard(int stcol, int stidx, bool iswtDown) {
    if (Is_SmallBoard)
        return;
    const QRect rect = get_DeadRect(stcol, stidx, iswtDown);
    if (!rect.isNull())
        layers.restore_Rect(rect);
}

// Overwrites the background itself, so texture, squares and frame do not return with a later
// restore; Draw_BakImage has to rebuild them.
void TZQICPaintCtrl::clrDraw_BoardLayer() {
    layers.img_bgbmp.fill(layers.panel_Colour());
    layers.restore_All();
}

void TZQICPaintCtrl::clrDraw_MoveStoneImg() {
    layers.ctl_moving->clear_All();
}
