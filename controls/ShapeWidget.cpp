/*
 * Draws one of six shapes with the current pen and brush, repainting after each setter; mouse
 * events pass through to what lies beneath.
 */
#include "controls/ShapeWidget.h"

#include <QtGui/QPainter>

#include <algorithm>

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setShape(Kind kind) {
    m_kind = kind;
    update();
}

void ShapeWidget::setBrush(const QBrush& brush) {
    m_brush = brush;
    update();
}

void ShapeWidget::setPen(const QPen& pen) {
    m_pen = pen;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_pen);
    p.setBrush(m_brush);
    // Half the pen's width is kept free on each side so the outline is not clipped: a pen of 4
    // insets by 2, and one thinner than 1 still insets by 0.5.
    const qreal inset = std::max<qreal>(m_pen.widthF(), 1) / 2;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const bool square = m_kind == Kind::Square || m_kind == Kind::RoundSquare || m_kind == Kind::Circle;
    // These kinds take the largest centred square: 100 by 40 becomes 40 by 40.
    if (square) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (m_kind) {
    case Kind::Rectangle:
    case Kind::Square:
        p.drawRect(r);
        break;
    case Kind::RoundRect:
    case Kind::RoundSquare: {
        const qreal radius = std::min(r.width(), r.height()) / 4;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case Kind::Ellipse:
    case Kind::Circle:
        p.drawEllipse(r);
        break;
    }
}
