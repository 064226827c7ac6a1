#include "engine/EngineJournal.h"

#include "commands/EngineHooks.h"

#include <cstring>
#include <type_traits>

namespace vantor {

using engine::eng;

namespace {

static_assert(std::is_trivially_copyable_v<engine::EngineState>);

// While a play runs, the host's hooks are reached through these, which count the
// calls: a play that asked the host or read the clock cannot be made again.
engine::EngineHooks hostHooks;
int hostCalls = 0;

int CountedShouldContinue() {
    ++hostCalls;
    return hostHooks.shouldContinue();
}
void CountedDebug() {
    ++hostCalls;
    hostHooks.debug();
}
void CountedLevelLowered() {
    ++hostCalls;
    hostHooks.levelLowered();
}
engine::ClockReading CountedClock() {
    ++hostCalls;
    return hostHooks.clock();
}

class CountedHooks {
public:
    CountedHooks() {
        hostHooks = engine::engineHooks;
        hostCalls = 0;
        engine::engineHooks = {CountedShouldContinue, CountedDebug, CountedLevelLowered,
                               CountedClock};
    }
    ~CountedHooks() { engine::engineHooks = hostHooks; }
    CountedHooks(const CountedHooks&) = delete;
    CountedHooks& operator=(const CountedHooks&) = delete;
};

} // namespace

EngineJournal& Journal() {
    static EngineJournal journal;
    return journal;
}

void EngineJournal::TakeCopy() {
    std::memcpy(copy, &eng, sizeof eng);
}

void EngineJournal::PutBackCopy() {
    std::memcpy(static_cast<void*>(&eng), copy, sizeof eng);
}

// The state the run has made so far.
void EngineJournal::PutBackRun() {
    if (!runMakesState)
        PutBackCopy();
    Replay();
}

bool EngineJournal::RunBody(Entry entry) {
    const CountedHooks counted;
    try {
        entry.body(entry.play);
    } catch (const engine::EngineAbandoned&) {
        return false;
    }
    if (hostCalls == 0)
        run.push_back(entry);
    else
        runValid = false;
    return true;
}

// Made from the same state with the same arguments, each play of the run takes the
// same course again and finishes as it did.
void EngineJournal::Replay() {
    for (const Entry& entry : run)
        entry.body(entry.play);
}

bool EngineJournal::RunStillHolds() {
    const bool broken = runBroken.exchange(false);
    return runValid && !broken;
}

bool EngineJournal::RunPlay(Play play, PlayStep body) {
    if (!RunStillHolds() || run.size() >= kRunLength) {
        TakeCopy();
        run.clear();
        runValid = true;
        runMakesState = false;
    }
    if (RunBody({play, body}))
        return true;
    PutBackRun();
    return false;
}

bool EngineJournal::RunStartingRun(PlayStep body) {
    runValid = false;
    return RunPlay({}, body);
}

void EngineJournal::RunMakingState(Play arguments, PlayStep body) {
    run.clear();
    runValid = true;
    runMakesState = true;
    runBroken.store(false);
    RunBody({arguments, body});
}

} // namespace vantor
