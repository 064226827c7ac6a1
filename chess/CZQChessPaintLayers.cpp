/*
 * Keeps a board's picture in stacked child widgets, so pieces, text and marks can be erased and
 * repainted separately. Setting the bounds creates fresh pictures and discards what was drawn, so
 * drawing has to follow it. Pieces go onto the board layer's picture, and the restore methods
 * erase them by copying from the background picture. Changing a picture shows nothing by itself:
 * an update of its layer must follow, which the drawing helpers that take a target image leave to
 * their caller.
 */
#include "chess/CZQChessPaintLayers.h"

#include "client/CMainForm.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

TZQChessPaintLayers::TZQChessPaintLayers(QWidget* owner, bool withMovingPiece)
    : ctl_parent(owner) {
    // The board's layer lets the panel show where no board is drawn: the
    // ground a tab page paints is not its palette's window colour.
    ctl_board = new TZQBoardImageLayer(owner, true);
    // Creation order is stacking order, because Qt puts a new child above its siblings; reordering
    // these lines would change what covers what.
    ctl_chrmarks = new TZQBoardImageLayer(owner, true);
    ctl_marks = new TZQBoardPaintBox(owner);
    // The callback reads this object's own picture through the captured pointer, so the widget
    // must not outlive the object; the destructor deletes it.
    ctl_marks->OnPaint = [this](QPainter& painter) { painter.drawImage(0, 0, img_marks); };
    if (withMovingPiece) {
        ctl_moving = new TZQBoardImageLayer(owner, true);
        ctl_moving->hide();
    }
    // Children added to a panel that is already visible stay hidden until shown.
    for (QWidget* layer : {static_cast<QWidget*>(ctl_board), static_cast<QWidget*>(ctl_chrmarks),
                           static_cast<QWidget*>(ctl_marks)})
        layer->show();
}

TZQChessPaintLayers::~TZQChessPaintLayers() {
    // The panel may have gone first and taken its children with it.
    delete ctl_moving.data();
    // A QPointer is null once its widget is gone, and deleting null does nothing, so either order
    // of destruction works.
    delete ctl_marks.data();
    delete ctl_chrmarks.data();
    delete ctl_board.data();
}

QImage TZQChessPaintLayers::new_Picture(const QSize& size, const QColor& fill) {
    // Each side is at least 1, so 300x0 becomes 300x1: an empty size would give a null image, on
    // which no painter can open.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(fill);
    return picture;
}

void TZQChessPaintLayers::set_BoardBounds(const QRect& bounds) {
    ctl_board->setGeometry(bounds);
    img_bgbmp = new_Picture(bounds.size(), panel_Colour());
    // The two images share their pixels until one is drawn on; QImage then detaches, so pieces
    // never reach the background.
    ctl_board->picture() = img_bgbmp;
    ctl_board->update();
}

void TZQChessPaintLayers::set_MarkBounds(const QRect& bounds) {
    ctl_chrmarks->setGeometry(bounds);
    ctl_chrmarks->picture() = new_Picture(bounds.size(), Qt::transparent);
    ctl_marks->setGeometry(bounds);
    img_marks = new_Picture(bounds.size(), Qt::transparent);
    ctl_chrmarks->update();
    ctl_marks->update();
}

QRect TZQChessPaintLayers::board_Bounds() const {
    return ctl_board->geometry();
}

QColor TZQChessPaintLayers::panel_Colour() const {
    return Qt::transparent;
}

QImage& TZQChessPaintLayers::board() const {
    return ctl_board->picture();
}

void TZQChessPaintLayers::restore_Rect(const QRect& rect) {
    const QRect inside = rect.intersected(img_bgbmp.rect());
    if (inside.isEmpty())
        return;
    QPainter painter(&board());
    // Source mode replaces pixels instead of blending. With the default mode, transparent parts of
    // the background would leave the old piece visible.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(inside.topLeft(), img_bgbmp, inside);
    painter.end();
    ctl_board->update(inside);
}

void TZQChessPaintLayers::restore_All() {
    board() = img_bgbmp;
    ctl_board->update();
}

void TZQChessPaintLayers::update_Board(const QRect& rect) {
    // The default argument is a null rectangle, 0 by 0, and stands for the whole layer.
    if (rect.isNull())
        ctl_board->update();
    else
        ctl_board->update(rect);
}

void TZQChessPaintLayers::clear_Marks() {
    img_marks.fill(Qt::transparent);
    ctl_marks->update();
}

void TZQChessPaintLayers::clear_MarkRect(const QRect& rect) {
    QPainter painter(&img_marks);
    // Blending a transparent colour over the marks would change nothing; Source mode writes the
    // transparency itself.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
    painter.end();
    ctl_marks->update(rect);
}

void TZQChessPaintLayers::update_Marks(const QRect& rect) {
    if (rect.isNull())
        ctl_marks->update();
    else
        ctl_marks->update(rect);
}

void TZQChessPaintLayers::set_MouseCursor(int cursorid) {
    const TMainForm* main = TMainForm::instance();
    const QCursor* cursor = main ? main->get_ScreenCursor(cursorid) : nullptr;
    if (cursor)
        ctl_marks->setCursor(*cursor);
    else
        ctl_marks->unsetCursor();
}

QImage& TZQChessPaintLayers::chr_Marks() const {
    return ctl_chrmarks->picture();
}

void TZQChessPaintLayers::clear_ChrMarks() {
    ctl_chrmarks->clear_All();
}

void TZQChessPaintLayers::write_ChrMark(const QRect& clearRect, const QPoint& at,
                                       const QString& text, const QFont& font,
                                       const QColor& colour) {
    ctl_chrmarks->clear_Rect(clearRect);
    QPainter painter(&chr_Marks());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    // The area is as large as the whole layer, so the text is not confined to the cleared
    // rectangle, which must itself cover any older text.
    const QRect area(at, QSize(chr_Marks().width(), chr_Marks().height()));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    ctl_chrmarks->update();
}

void TZQChessPaintLayers::draw_Picture(QImage& on, const QImage& picture, const QRect& rect,
                                       const QRect& clip) {
    if (picture.isNull() || rect.isEmpty())
        return;
    QPainter painter(&on);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.drawImage(rect, picture);
}

void TZQChessPaintLayers::draw_Bevel(QPainter& p, const QRect& area) {
    p.setRenderHint(QPainter::Antialiasing);
    // Six one-pixel lines per edge, fading inwards: the light alpha falls from 120 to 45, the dark
    // from 150 to 75.
    for (int b = 0; b <= 5; ++b) {
        p.setPen(QColor(255, 255, 255, 120 - 15 * b));
        p.drawLine(area.left(), area.top() + b, area.right(), area.top() + b);
        p.drawLine(area.left() + b, area.top(), area.left() + b, area.bottom());
        p.setPen(QColor(0, 0, 0, 150 - 15 * b));
        p.drawLine(area.left(), area.bottom() - b, area.right(), area.bottom() - b);
        p.drawLine(area.right() - b, area.top(), area.right() - b, area.bottom());
    }
    // Smoothing goes off for the crisp grey outline and stays off, with the grey pen still set,
    // when the caller gets the painter back.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(185, 185, 185));
    p.drawLine(area.left(), area.top(), area.right(), area.top());
    p.drawLine(area.left(), area.top(), area.left(), area.bottom());
}

void TZQChessPaintLayers::draw_Texture(QImage& on, const QImage& texture, const QRect& area) {
    constexpr int TileLimit = 400;
    if (texture.isNull() || area.isEmpty())
        return;
    QPainter p(&on);
    p.setClipRect(area);
    // A texture 400 wide is tiled, one 401 wide is stretched.
    if (texture.width() > TileLimit) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(area, texture);
        return;
    }
    // Right and bottom are inclusive in QRect. An area 1000 wide from 0 with a 400-wide texture
    // gets tiles at 0, 400 and 800, and the clip cuts the last.
    for (int y = area.top(); y <= area.bottom(); y += texture.height())
        for (int x = area.left(); x <= area.right(); x += texture.width())
            p.drawImage(x, y, texture);
}
