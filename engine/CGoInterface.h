// Base of the engine facade: the operations every engine front offers, and the
// owner its worker operations report to.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

namespace vantor {

// What a worker operation tells its owner when it is done: the message number
// and its two parameters, as a posted window message would carry them.
struct EngineNotice {
    static constexpr int kUser = 0x0400;
    static constexpr int kThinkDone = kUser + 264;
    static constexpr int kSuggestionDone = kUser + 265;
    static constexpr int kTerritoryDone = kUser + 268;
    static constexpr int kToggleDone = kUser + 269;

    int message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

class CGoInterface {
public:
    // Receives the notices on the worker's thread; a host that wants them on its
    // own thread queues them there. An empty sink drops them, as the library does.
    using NoticeSink = std::function<void(const EngineNotice&)>;

    virtual ~CGoInterface() = default;
    virtual void EmptyHook() {}
    virtual void Initialize() = 0;
    virtual int NewGame(int size) = 0;
    virtual void EmptyHook2() = 0;
    virtual void ThinkAsync(int colour) = 0;
    virtual int Play(int point, int colour) = 0;
    virtual void TakeBack() = 0;
    virtual void RemoveStone(int point) = 0;

    void SetOwner(NoticeSink sink);

protected:
    // Hands the notice to the owner, when there is one.
    void PostToOwner(const EngineNotice& notice);

private:
    std::mutex ownerLock;
    NoticeSink owner;
};

} // namespace vantor
