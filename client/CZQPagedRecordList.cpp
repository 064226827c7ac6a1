/*
 * Fills a report list page by page and decides when to ask for more. Scrolling, wheel turns and
 * the down key lead to check_End(), which requests the next page through OnNeedPage; the answer
 * comes back through add_Page(). m_pending and m_complete hold requests back, and m_results, keyed
 * by the id in column 0, serves both the repeat check and the row colours.
 */
#include "client/CZQPagedRecordList.h"

#include "controls/CZQReportListView.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>

namespace {

const QColor WonRowColour(128, 0, 0);
const QColor DrawRowColour(0, 0, 255);

} // namespace

TZQPagedRecordList::TZQPagedRecordList(TZQReportListView* view) : QObject(view), m_view(view) {
    m_view->set_KeyColumn(0);
    m_view->OnItemColor = [this](const TZQReportListView::Item* item) {
        switch (m_results.value(m_view->get_Cell(item, 0), ResultOther)) {
        case ResultWon:
            return WonRowColour;
        case ResultDraw:
            return DrawRowColour;
        default:
            return m_view->palette().color(QPalette::Disabled, QPalette::Text);
        }
    };
    QTreeWidget* tree = m_view->tree();
    // Keys reach the tree itself, wheel turns its viewport, so both are watched.
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
    // Fires only when the value changes; a list too short to scroll relies on the event filter
    // instead.
    connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_view->tree()->verticalScrollBar()->maximum())
            check_End();
    });
}

int TZQPagedRecordList::add_Page(const QList<Row>& rows) {
    m_pending = false;
    int added = 0;
    for (const Row& row : rows) {
        // A repeated id keeps the row listed first.
        if (row.id.isEmpty() || (!Is_RepeatListed && m_results.contains(row.id)))
            continue;
        // Stored before the row is added, so that its colour can be looked up from the start.
        m_results.insert(row.id, row.result);
        m_view->add_Item(row.cells);
        ++added;
    }
    // Counts the rows received, not those added: 28 rows with 5 repeats still count as a full
    // page, 27 end the list.
    if (rows.size() < FullPage)
        m_complete = true;
    return added;
}

void TZQPagedRecordList::clear() {
    m_view->clear_Items();
    m_results.clear();
    m_page = 0;
    m_complete = false;
    m_pending = false;
}

bool TZQPagedRecordList::request_FirstPage() {
    return request_Page(0);
}

bool TZQPagedRecordList::request_NextPage() {
    return request_Page(m_page + 1);
}

bool TZQPagedRecordList::request_Page(int pgidx) {
    if (m_complete || m_pending)
        return false;
    // Set before the callback, so an answer added from inside OnNeedPage can clear it again.
    m_pending = true;
    m_page = pgidx;
    if (OnNeedPage)
        OnNeedPage(m_page);
    return true;
}

QString TZQPagedRecordList::get_SelectedId() const {
    const TZQReportListView::Item* row = m_view->selected_Item();
    return row ? m_view->get_Cell(row, 0) : QString();
}

bool TZQPagedRecordList::is_AtEnd() const {
    const QScrollBar* bar = m_view->tree()->verticalScrollBar();
    // Without anything to scroll both values are 0, which counts as the end.
    return bar->value() >= bar->maximum();
}

void TZQPagedRecordList::check_End() {
    // An empty list never asks by itself; its first page needs request_FirstPage().
    if (m_view->row_Count() > 0 && m_view->isEnabled() && is_AtEnd())
        request_NextPage();
}

bool TZQPagedRecordList::eventFilter(QObject* watched, QEvent* event) {
    const bool wheel = event->type() == QEvent::Wheel;
    const bool down = event->type() == QEvent::KeyPress &&
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down;
    // The list handles the turn or key first; then it may stand at its end.
    if (wheel || down)
        QTimer::singleShot(0, this, [this] { check_End(); });
    return QObject::eventFilter(watched, event);
}
