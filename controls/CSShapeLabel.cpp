/*
 * Stretches a shape over the whole control and keeps a transparent text label in its middle. Font,
 * caption and size changes all end in centre_Label(), which measures the text again before placing
 * it.
 */
#include "controls/CSShapeLabel.h"

#include <QtWidgets/QLabel>

#include <algorithm>

TSShapeLabel::TSShapeLabel(QWidget* parent)
    : QWidget(parent), Out_Shape(new ShapeWidget(this)), Show_Label(new QLabel(this)) {
    Show_Label->setTextFormat(Qt::PlainText);
    Show_Label->setAttribute(Qt::WA_TranslucentBackground);
    Show_Label->move(0, 0);
}

QFont TSShapeLabel::get_Font() const {
    return Show_Label->font();
}

void TSShapeLabel::set_Font(const QFont& font) {
    Show_Label->setFont(font);
    centre_Label();
}

QString TSShapeLabel::get_Caption() const {
    return Show_Label->text();
}

void TSShapeLabel::set_Caption(const QString& value) {
    Show_Label->setText(value);
    centre_Label();
}

void TSShapeLabel::centre_Label() {
    Show_Label->adjustSize();
    // In a width of 100 a label 40 wide starts at 30; one 120 wide would start at -10, so it is
    // held at 0 and its beginning stays visible.
    Show_Label->move(std::max((width() - Show_Label->width()) / 2, 0),
                     std::max((height() - Show_Label->height()) / 2, 0));
}

void TSShapeLabel::resizeEvent(QResizeEvent*) {
    Out_Shape->setGeometry(0, 0, width(), height());
    centre_Label();
}
