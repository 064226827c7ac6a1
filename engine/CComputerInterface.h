// An engine front with the engine busy lock: one caller in the engine at a time.
#pragma once

#include "engine/CGoInterface.h"

#include <mutex>

namespace vantor {

class CComputerInterface : public CGoInterface {
public:
    virtual void SetLevel(int level) = 0;

    // Held by every library entry for its whole run.
    std::mutex& BusyEvent() { return busyEvent; }

private:
    std::mutex busyEvent;
};

} // namespace vantor
