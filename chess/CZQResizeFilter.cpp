#include "chess/CZQResizeFilter.h"

#include <QtCore/QEvent>

TZQResizeFilter::TZQResizeFilter(QObject* watched, std::function<void()> onResize)
    : QObject(watched), m_onResize(std::move(onResize)) {
    watched->installEventFilter(this);
}

bool TZQResizeFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize && m_onResize)
        m_onResize();
    return false;
}
