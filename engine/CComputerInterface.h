// An engine front with the engine busy event: an auto-reset event, signalled
// while the engine is free. Operations that enter the engine wait for it or hold
// it for their whole run.
#pragma once

#include "engine/CGoInterface.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace vantor {

class CComputerInterface : public CGoInterface {
public:
    virtual void SetLevel(int level) = 0;
    virtual int AlwaysTrue(int, int) { return 1; }
    // The worker operations and inspections of a front without an engine do nothing.
    virtual void SuggestAsync(int /*colour*/) {}
    virtual void TerritoryAsync(int /*tag*/) {}
    virtual void ToggleAtPointAsync(int /*point*/) {}
    virtual void GetBoardMap() {}
    virtual int CheckBoard(int /*mode*/, int /*unused*/) { return 1; }
    virtual int AlwaysFalse() { return 0; }

    // Waits until the engine is free and leaves it free.
    void WaitIdle();
    // Take: waits until the engine is free and keeps it; release: frees it.
    void Hold(bool take);
    // 1 while someone holds the engine, else 0; never waits.
    int IsBusy();
    // Runs `write` at once while the engine is free, else as its holder frees it
    // (a later write replacing an earlier one still waiting); never waits.
    void WriteWhenFree(std::function<void()> write);

    // Holds the engine for the life of the guard.
    class Held {
    public:
        explicit Held(CComputerInterface& front) : front_(front) { front_.Hold(true); }
        ~Held() { front_.Hold(false); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        CComputerInterface& front_;
    };

protected:
    // Colour of the last ThinkAsync or SuggestAsync.
    int thinkColour = 0;

private:
    std::mutex eventLock;
    std::condition_variable signalledChanged;
    bool signalled = true;  // the engine starts free
    std::function<void()> writeOnRelease;
};

} // namespace vantor
