/*
 * Places layout items from left to right and breaks to a new line when the next one would pass the
 * right edge. flow() serves both for measuring and for placing, so the height promised by
 * heightForWidth() comes from the same rules as the real lines.
 */
#include "controls/CZQFlowLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

int TZQFlowLayout::heightForWidth(int width) const {
    return flow(QRect(0, 0, width, 0), false);
}

QSize TZQFlowLayout::minimumSize() const {
    // The widest control alone in a line, and the height the row has when laid out one line.
    QSize size;
    for (int i = 0; i < count(); ++i)
        if (QLayoutItem* item = itemAt(i); !item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TZQFlowLayout::setGeometry(const QRect& rect) {
    // The call skips QHBoxLayout's own version, which would set the items in a single line.
    QLayout::setGeometry(rect);
    flow(rect, true);
}

int TZQFlowLayout::flow(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (item->isEmpty() || item->spacerItem())
            continue;
        // The wished size is raised to the item's minimum, and its maximum has the last word.
        const QSize size = item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
        // QRect::right() is one less than the true edge: from x = 0 and width 100 it is 99, and an
        // item ending at 100 still fits.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + gap;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        lineHeight = std::max(lineHeight, size.height());
    }
    const QMargins m = contentsMargins();
    return y + lineHeight - rect.y() + m.bottom();
}

// The strip must have a layout. With a panel 300 wide, top 5, least 40 and a natural size of 400
// by 30, the strip gets 290 at x = 5; if that takes 64 in height, the panel becomes 40 + 64 - 30 =
// 74 high.
void TZQFlowLayout::place_Strip(QWidget* strip, QWidget* panel, int top, int least) {
    const QLayout* layout = strip->layout();
    const QSize natural = layout->sizeHint();
    const int width = std::min(natural.width(), std::max(panel->width() - 2 * top, 1));
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : natural.height();
    strip->setGeometry((panel->width() - width) / 2, top, width, height);
    panel->setFixedHeight(std::max(least, least + height - natural.height()));
}
