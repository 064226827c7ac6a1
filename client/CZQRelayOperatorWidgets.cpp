#include "client/CZQRelayOperatorWidgets.h"

#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

TZQImgGdiBitBtn* TZQRelayOperatorWidgets::relay_Button(QWidget* host, const char* name,
                                                       const QString& caption) {
    auto* button = new TZQImgGdiBitBtn(host);
    button->setObjectName(QLatin1String(name));
    button->set_Caption(caption);
    button->setMinimumSize(60, 24);
    return button;
}

QLineEdit* TZQRelayOperatorWidgets::relay_Edit(QWidget* host, const char* name,
                                               const QString& text) {
    auto* edit = new QLineEdit(text, host);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* TZQRelayOperatorWidgets::relay_Label(QWidget* host, const QString& text,
                                             const char* name) {
    auto* label = new QLabel(text, host);
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

QGroupBox* TZQRelayOperatorWidgets::relay_Group(QWidget* host, const char* name,
                                                const QString& caption) {
    auto* group = new QGroupBox(caption, host);
    group->setObjectName(QLatin1String(name));
    return group;
}

TSShapeLabel* TZQRelayOperatorWidgets::relay_Clock(QWidget* host, const char* name) {
    auto* clock = new TSShapeLabel(host);
    clock->setObjectName(QLatin1String(name));
    clock->setMinimumSize(90, 28);
    return clock;
}

void TZQRelayOperatorWidgets::set_LabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void TZQRelayOperatorWidgets::set_GroupColours(QGroupBox* group, const QColor& caption,
                                               const QColor& text) {
    QPalette palette = group->palette();
    palette.setColor(QPalette::Window, caption);
    palette.setColor(QPalette::WindowText, text);
    group->setPalette(palette);
}

void TZQRelayOperatorWidgets::show_RelayClock(TSShapeLabel* mainLabel, TSShapeLabel* periodsLabel,
                                              const TZQRelayGameOperator::ClockShow& show) {
    mainLabel->set_Caption(show.mainText);
    periodsLabel->set_Caption(show.periodsText);
    const auto brush = [](const TZQRelayGameOperator::Rgb& c) {
        return QBrush(QColor(c.red, c.green, c.blue));
    };
    mainLabel->set_OutBrush(brush(show.mainOutline));
    periodsLabel->set_OutBrush(brush(show.periodsOutline));
}

void TZQRelayOperatorWidgets::apply_ButtonStates(
    TZQImgGdiBitBtn* const (&buttons)[TZQRelayGameOperator::ButtonCount],
    const TZQRelayGameOperator::ButtonStates& states) {
    for (int k = 0; k < TZQRelayGameOperator::ButtonCount; ++k)
        if (buttons[k] && states[k])
            buttons[k]->setEnabled(*states[k]);
}
