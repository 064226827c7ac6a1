/*
 * Turns Qt's paint and mouse events into calls of the owner's hooks, rounding positions to whole
 * pixels; a hook left empty is skipped.
 */
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

TZQBoardPaintBox::TZQBoardPaintBox(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
}

void TZQBoardPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint)
        return;
    // The painter lives for this call only, so the hook must not keep it.
    QPainter painter(this);
    OnPaint(painter);
}

void TZQBoardPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TZQBoardPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), at.x(), at.y());
}

void TZQBoardPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TZQBoardPaintBox::leaveEvent(QEvent*) {
    if (OnMouseLeave)
        OnMouseLeave();
}
