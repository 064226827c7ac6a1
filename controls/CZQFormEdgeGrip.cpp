/*
 * Lets a strip on a window's border resize that window. A left press first offers the drag to the
 * window system; if that declines, the press point and starting bounds are kept, and each mouse
 * move sets new bounds worked out from them until the left button is released.
 */
#include "controls/CZQFormEdgeGrip.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>

#include <algorithm>

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges) {
    const bool across = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool down = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (across && down) {
        const bool falling = (edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return across ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

TZQFormEdgeGrip::TZQFormEdgeGrip(Qt::Edges edges, QWidget* window)
    : QWidget(window), m_edges(edges) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(cursorFor(edges));
}

void TZQFormEdgeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* form = window();
    // When the system takes the drag, m_dragging stays false, so mouseMoveEvent leaves the bounds
    // alone.
    if (form->windowHandle() && form->windowHandle()->startSystemResize(m_edges))
        return;
    m_dragging = true;
    // Kept in screen coordinates, because the strip itself moves along with the window during the
    // drag.
    m_pressAt = event->globalPosition().toPoint();
    m_startBounds = form->geometry();
}

void TZQFormEdgeGrip::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        window()->setGeometry(resized(event->globalPosition().toPoint() - m_pressAt));
}

void TZQFormEdgeGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

// The window's bounds with the grip's edges moved; the opposite edges stay.
QRect TZQFormEdgeGrip::resized(QPoint moved) const {
    // A window without a minimum size reports 0 by 0; the floor of 1 by 1 keeps the bounds from
    // turning inside out.
    const QSize least = window()->minimumSize().expandedTo(QSize(1, 1));
    QRect bounds = m_startBounds;
    // QRect's right is inclusive, hence the 1. With left 100, right 399 and a least width of 200,
    // a move of 150 gives min(250, 200), so the width stops at 200.
    if (m_edges & Qt::LeftEdge)
        bounds.setLeft(std::min(bounds.left() + moved.x(), bounds.right() - least.width() + 1));
    if (m_edges & Qt::RightEdge)
        bounds.setRight(std::max(bounds.right() + moved.x(), bounds.left() + least.width() - 1));
    if (m_edges & Qt::TopEdge)
        bounds.setTop(std::min(bounds.top() + moved.y(), bounds.bottom() - least.height() + 1));
    if (m_edges & Qt::BottomEdge)
        bounds.setBottom(std::max(bounds.bottom() + moved.y(), bounds.top() + least.height() - 1));
    return bounds;
}
