/*
 * Declares a control made of two child widgets, a shape behind and a text label in front, and
 * passes their properties through. The shape's pen, brush and kind live in the shape itself, so
 * nothing here has to be kept in step with it.
 */
#pragma once

#include "controls/ShapeWidget.h"

#include <QtWidgets/QWidget>

class QLabel;

// A caption centred over a shape that fills the control (room clocks, counters).
class TSShapeLabel : public QWidget {
public:
    explicit TSShapeLabel(QWidget* parent = nullptr);

    QFont get_Font() const;
    void set_Font(const QFont& font);
    QString get_Caption() const;
    void set_Caption(const QString& value);
    ShapeWidget::Kind get_OutShape() const { return Out_Shape->shape(); }
    void set_OutShape(ShapeWidget::Kind kind) { Out_Shape->setShape(kind); }
    const QBrush& get_OutBrush() const { return Out_Shape->brush(); }
    void set_OutBrush(const QBrush& brush) { Out_Shape->setBrush(brush); }
    const QPen& get_OutPen() const { return Out_Shape->pen(); }
    void set_OutPen(const QPen& pen) { Out_Shape->setPen(pen); }

    const ShapeWidget* get_Shape() const { return Out_Shape; }
    const QLabel* get_Label() const { return Show_Label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centre_Label();

    // Both are children of this widget, which deletes them.
    ShapeWidget* Out_Shape;
    QLabel* Show_Label;
};
