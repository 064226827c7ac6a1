/*
 * Builds an etched group frame from two outlined shapes one pixel apart, with an opaque caption
 * label covering part of their top edge. The caption's height drives the geometry: to_SetResize()
 * starts the frame at half of it, and keep_CaptionClear() pushes the layout's top margin below it.
 * Font changes run both steps, resizing runs the first, and a new caption or the first polish runs
 * the second.
 */
#include "controls/CSShapeGroup.h"

#include "controls/CZQDfColor.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

namespace {

quint32 toDfColor(QColor c) {
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

} // namespace

TSShapeGroup::TSShapeGroup(QWidget* parent)
    : QWidget(parent), In_Shape(new ShapeWidget(this)), Out_Shape(new ShapeWidget(this)),
      Show_Label(new QLabel(this)), m_labelColor(toDfColor(palette().color(QPalette::Window))) {
    for (ShapeWidget* s : {In_Shape, Out_Shape}) {
        s->setShape(ShapeWidget::Kind::RoundRect);
        s->setBrush(Qt::NoBrush);
    }
    In_Shape->setPen(QPen(Qt::white, 1));
    Out_Shape->setPen(QPen(palette().color(QPalette::Shadow), 1));
    Show_Label->setTextFormat(Qt::PlainText);
    // The filled background is what hides the frame lines behind the caption.
    Show_Label->setAutoFillBackground(true);
    Show_Label->move(8, 0);
    set_Label_Color(m_labelColor);
    Show_Label->adjustSize();
}

QFont TSShapeGroup::get_Font() const {
    return Show_Label->font();
}

void TSShapeGroup::set_Font(const QFont& font) {
    Show_Label->setFont(font);
    // The label takes its new size first, as both calls below read its height.
    Show_Label->adjustSize();
    keep_CaptionClear();
    to_SetResize();
}

void TSShapeGroup::set_Label_Color(quint32 value) {
    m_labelColor = value;
    QPalette pal = Show_Label->palette();
    pal.setColor(QPalette::Window, TZQDfColor::toColor(value));
    Show_Label->setPalette(pal);
}

void TSShapeGroup::set_Caption_Color(quint32 value) {
    QPalette pal = Show_Label->palette();
    pal.setColor(QPalette::WindowText, TZQDfColor::toColor(value));
    Show_Label->setPalette(pal);
}

QString TSShapeGroup::get_Caption() const {
    return Show_Label->text();
}

void TSShapeGroup::set_Caption(const QString& value) {
    Show_Label->setText(value);
    Show_Label->adjustSize();
    keep_CaptionClear();
}

void TSShapeGroup::keep_CaptionClear() {
    QLayout* rows = layout();
    if (!rows)
        return;
    // Below the caption by a quarter of its line, however tall its font draws it.
    const int below = Show_Label->height() + QFontMetrics(Show_Label->font()).height() / 4;
    // The margin is raised when too small and never lowered. A label 20 high with a 16 pixel line
    // gives 20 + 4 = 24, so a top margin of 9 becomes 24 and one of 30 stays.
    QMargins margins = rows->contentsMargins();
    if (margins.top() < below) {
        margins.setTop(below);
        rows->setContentsMargins(margins);
    }
}

bool TSShapeGroup::event(QEvent* event) {
    // A layout given after the caption is kept clear of it too.
    if (event->type() == QEvent::Polish)
        keep_CaptionClear();
    return QWidget::event(event);
}

void TSShapeGroup::to_SetResize() {
    // For a group of 200 by 100 and a label 20 high, the outer shape gets (0, 10, 199, 89) and the
    // inner one (1, 11, 199, 89), ending exactly at the group's edges.
    const int t = Show_Label->height() / 2;
    Out_Shape->setGeometry(0, t, width() - 1, height() - t - 1);
    In_Shape->setGeometry(1, t + 1, Out_Shape->width(), Out_Shape->height());
    // Lowering the inner shape first leaves the outer one at the very bottom, and both below the
    // group's controls.
    In_Shape->lower();
    Out_Shape->lower();
    Show_Label->raise();
}

void TSShapeGroup::resizeEvent(QResizeEvent*) {
    to_SetResize();
}
