/*
 * Watches a panel for layout requests and sets its size again from what its layout now needs. The
 * object is a child of the panel and goes with it. A width of zero or more fixes the width with
 * that value as the least; a negative one resizes the panel to its layout and then calls the owner
 * back.
 */
#include "controls/CZQFitColumn.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <algorithm>

void TZQFitColumn::hold(QWidget* panel, int width) {
    // A second hold changes the existing watcher's width; two watchers would set competing widths.
    if (auto* held = panel->findChild<TZQFitColumn*>(QString(), Qt::FindDirectChildrenOnly)) {
        held->m_width = width;
        held->fit();
        return;
    }
    new TZQFitColumn(panel, width, {});
}

void TZQFitColumn::hug(QWidget* panel, std::function<void()> placed) {
    new TZQFitColumn(panel, -1, std::move(placed));
}

TZQFitColumn::TZQFitColumn(QWidget* panel, int width, std::function<void()> placed)
    : QObject(panel), m_panel(panel), m_width(width), m_placed(std::move(placed)) {
    panel->installEventFilter(this);
    // Fitting at once means placed already runs before hug() returns, so what it uses must exist
    // by then.
    fit();
}

void TZQFitColumn::fit() {
    const QLayout* layout = m_panel->layout();
    if (m_width < 0) {
        if (layout) {
            QSize size = layout->sizeHint().expandedTo(layout->minimumSize());
            // A panel of fixed width keeps it and takes the height its wrapped captions need.
            if (m_panel->minimumWidth() == m_panel->maximumWidth())
                size.setWidth(m_panel->width());
            if (layout->hasHeightForWidth())
                size.setHeight(layout->totalHeightForWidth(size.width()));
            if (size != m_panel->size())
                m_panel->resize(size);
        }
        if (m_placed)
            m_placed();
        return;
    }
    const int need = layout ? layout->minimumSize().width() : 0;
    // A width of 180 with a layout needing 210 gives 210, and goes back to 180 once the need
    // shrinks.
    m_panel->setFixedWidth(std::max(m_width, need));
}

bool TZQFitColumn::eventFilter(QObject* watched, QEvent* event) {
    // A child's new minimum asks the panel to lay out again.
    if (watched == m_panel && event->type() == QEvent::LayoutRequest)
        fit();
    return false;
}
