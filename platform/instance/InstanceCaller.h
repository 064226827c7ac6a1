#pragma once

#include <QtCore/QString>

namespace platform {

// A later start's side of the hand-over: asks the running instance to bring its
// main window to the front.
class InstanceCaller {
public:
    // True when a running instance answered; false when none listens (for
    // instance because the first one has no main window yet).
    static bool requestRaise(const QString& mutexName, int timeoutMs = 3000);
};

} // namespace platform
