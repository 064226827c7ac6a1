#pragma once

#include <QtCore/QObject>

#include <functional>
#include <utility>

// Calls its hook after the watched widget changed size; goes with the widget.
// Coalesced, it calls the hook once when the event loop next turns, however
// many size changes came before.
class TZQResizeFilter : public QObject {
public:
    TZQResizeFilter(QObject* watched, std::function<void()> onResize);

    void set_Coalesced(bool coalesced) { m_coalesced = coalesced; }
    void set_Hook(std::function<void()> onResize) { m_onResize = std::move(onResize); }
    bool is_LayoutPending() const { return m_pending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run_Pending();

    std::function<void()> m_onResize;
    bool m_coalesced = false;
    bool m_pending = false;
};
