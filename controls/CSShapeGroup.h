#pragma once

#include "controls/ShapeWidget.h"

#include <QtWidgets/QWidget>

class QLabel;

// An etched frame of two offset rounded rectangles around a group of controls,
// with a caption that cuts the frame at the top left. Colours are desktop colours.
class TSShapeGroup : public QWidget {
public:
    explicit TSShapeGroup(QWidget* parent = nullptr);

    QFont get_Font() const;
    void set_Font(const QFont& font);
    quint32 get_Label_Color() const { return m_labelColor; }
    void set_Label_Color(quint32 value);
    // The caption's text colour (the label colour is its background).
    void set_Caption_Color(quint32 value);
    QString get_Caption() const;
    void set_Caption(const QString& value);
    ShapeWidget::Kind get_OutShape() const { return Out_Shape->shape(); }
    void set_OutShape(ShapeWidget::Kind kind) { Out_Shape->setShape(kind); }
    const QBrush& get_OutBrush() const { return Out_Shape->brush(); }
    void set_OutBrush(const QBrush& brush) { Out_Shape->setBrush(brush); }
    const QPen& get_OutPen() const { return Out_Shape->pen(); }
    void set_OutPen(const QPen& pen) { Out_Shape->setPen(pen); }
    ShapeWidget::Kind get_InShape() const { return In_Shape->shape(); }
    void set_InShape(ShapeWidget::Kind kind) { In_Shape->setShape(kind); }
    const QBrush& get_InBrush() const { return In_Shape->brush(); }
    void set_InBrush(const QBrush& brush) { In_Shape->setBrush(brush); }
    const QPen& get_InPen() const { return In_Shape->pen(); }
    void set_InPen(const QPen& pen) { In_Shape->setPen(pen); }

    void to_SetResize();

    const ShapeWidget* get_OuterShape() const { return Out_Shape; }
    const ShapeWidget* get_InnerShape() const { return In_Shape; }
    QLabel* get_Label() const { return Show_Label; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the group's layout below its caption.
    void keep_CaptionClear();

    ShapeWidget* In_Shape;
    ShapeWidget* Out_Shape;
    QLabel* Show_Label;
    quint32 m_labelColor;
};
