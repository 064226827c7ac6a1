#pragma once

#include <QtCore/QObject>

#include <functional>

// Calls its hook after the watched widget changed size; goes with the widget.
class TZQResizeFilter : public QObject {
public:
    TZQResizeFilter(QObject* watched, std::function<void()> onResize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onResize;
};
