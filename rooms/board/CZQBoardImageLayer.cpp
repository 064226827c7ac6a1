/*
 * Holds one square picture of a board and copies the parts asked for to the screen. Drawing goes
 * into the picture first, then update requests the repaint that paintEvent serves. A size must be
 * set before clearing a rectangle, since a painter needs a non-null image.
 */
#include "rooms/board/CZQBoardImageLayer.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

TZQBoardImageLayer::TZQBoardImageLayer(QWidget* parent, bool transparent)
    : QWidget(parent), m_transparent(transparent) {
    if (!transparent)
        setAttribute(Qt::WA_OpaquePaintEvent);
    // The coordinate layer above takes every mouse event of the board.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TZQBoardImageLayer::set_PictureSize(int side) {
    m_picture = QImage(qMax(side, 1), qMax(side, 1), QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(m_transparent ? Qt::transparent : Qt::black);
    update();
}

void TZQBoardImageLayer::clear_Rect(const QRect& rect) {
    QPainter painter(&m_picture);
    // Source mode replaces the pixels; the default mode would blend a transparent fill over them
    // and change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
    painter.end();
    update(rect);
}

void TZQBoardImageLayer::clear_All() {
    m_picture.fill(Qt::transparent);
    update();
}

void TZQBoardImageLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // An opaque layer overwrites its background, so blending is skipped.
    if (!m_transparent)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
}
