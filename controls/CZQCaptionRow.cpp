/*
 * Lays controls out from left to right and wraps them into further lines, using widths measured
 * from their captions. The first control's position anchors the left edge and the top line.
 */
#include "controls/CZQCaptionRow.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <algorithm>

int TZQCaptionRow::get_NeedWidth(const QWidget* control) {
    int need = std::max(control->width(), control->minimumWidth());
    // Qt's own buttons and labels hint the width their text needs.
    if (qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control))
        need = std::max(need, control->sizeHint().width());
    return need;
}

int TZQCaptionRow::place(const QList<QWidget*>& row, int gap, int right) {
    if (row.isEmpty())
        return 0;
    const int left = row.first()->x();
    int x = left;
    int y = row.first()->y();
    int lineHeight = 0;
    for (QWidget* control : row) {
        const int width = get_NeedWidth(control);
        // With left 10, gap 6, right 200 and three controls 80 wide, the third would end at 262
        // and wraps to x = 10. The first test keeps an overwide control from leaving an empty
        // line.
        if (x > left && x + width > right) {
            x = left;
            y += lineHeight + gap;
            lineHeight = 0;
        }
        control->setGeometry(x, y, width, control->height());
        x += width + gap;
        lineHeight = std::max(lineHeight, control->height());
    }
    return y + lineHeight;
}
