/*
 * Turns resize events of the filter's parent into hook calls, at once or through one zero-delay
 * timer, and lets every event pass on.
 */
#include "chess/CZQResizeFilter.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>

TZQResizeFilter::TZQResizeFilter(QObject* watched, std::function<void()> onResize)
    : QObject(watched), m_onResize(std::move(onResize)) {
    watched->installEventFilter(this);
}

bool TZQResizeFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent() || event->type() != QEvent::Resize || !m_onResize)
        return false;
    if (!m_coalesced) {
        m_onResize();
        return false;
    }
    if (!m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, [this] { run_Pending(); });
    }
    return false;
}

void TZQResizeFilter::run_Pending() {
    // Cleared first, so a resize caused by the hook can schedule another call.
    m_pending = false;
    if (m_onResize)
        m_onResize();
}
