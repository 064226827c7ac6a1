#pragma once

#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtWidgets/QWidget>

// A plain shape that fills its bounds with a brush and outlines it with a pen;
// the makers' panel controls arrange these behind their labels.
class ShapeWidget : public QWidget {
public:
    enum class Kind { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };

    explicit ShapeWidget(QWidget* parent = nullptr);

    Kind shape() const { return m_kind; }
    void setShape(Kind kind);
    const QBrush& brush() const { return m_brush; }
    void setBrush(const QBrush& brush);
    const QPen& pen() const { return m_pen; }
    void setPen(const QPen& pen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind = Kind::Rectangle;
    QBrush m_brush{Qt::white};
    QPen m_pen{Qt::black, 1};
};
