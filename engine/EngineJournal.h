// What an abandoned engine operation needs to be put back. An operation keeps a
// copy of the whole engine state before it runs, but a play, the bulk of the calls
// a judgement makes, keeps only its arguments: the state before a play is the copy
// taken before the first play of its run with the run's earlier plays made again
// on it. A play reads nothing from outside the engine (a play that does ends the
// run), so made again from the same state it changes the state the same way.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

class EngineJournal {
public:
    struct Play {
        uint8_t side = 0;
        uint16_t point = 0;
    };
    using PlayStep = void (*)(Play);

    // Runs the operation; when the engine abandons it, the whole engine state is
    // put back as it was before and the answer is false.
    template <typename Fn> bool Run(Fn operation);

    // The same for a play, without a copy of the state while a run lasts.
    bool RunPlay(Play play, PlayStep body);

    // The same for an operation that starts a run afresh, as a play of its own, so
    // that the plays after it take no copy of their own.
    bool RunStartingRun(PlayStep body);

    // Starts a run with a step that makes the whole state from its arguments
    // alone, whatever the state was: the run needs no copy, since going back makes
    // the step again first. The step must call no slot, which could abandon it.
    void RunMakingState(Play arguments, PlayStep body);

    // The same for an operation that ends a run: when the copy and the run still
    // make the state, an abandon goes back through them and no copy is taken.
    template <typename Fn> bool RunAfterPlays(Fn operation);

    // Engine cells were written outside an operation: the next play starts a run.
    void CellsWrittenOutside() { runBroken.store(true); }

    // Plays of a run before the next one starts afresh; an abandon makes at most
    // this many plays again. A run holds the stones of nearly any position a
    // judgement sets up, so they share one copy of the state, not one per few plays.
    static constexpr std::size_t kRunLength = 320;

private:
    struct Entry {
        Play play;
        PlayStep body;
    };

    void TakeCopy();
    void PutBackCopy();
    void PutBackRun();
    bool RunBody(Entry entry);
    void Replay();
    bool RunStillHolds();
    template <typename Fn> bool RunOperation(Fn operation, bool restoreByReplay);

    // Raw bytes, written before they are read: a state object here would be built
    // at every library load for nothing.
    alignas(engine::EngineState) std::byte copy[sizeof(engine::EngineState)];
    std::vector<Entry> run;       // the plays made on the copy, in order
    bool runValid = false;        // the copy and the run make the state
    bool runMakesState = false;   // the run's first step makes the state: no copy
    std::atomic<bool> runBroken = false;
};

// The one journal of the engine.
EngineJournal& Journal();

template <typename Fn> bool EngineJournal::RunOperation(Fn operation, bool restoreByReplay) {
    if (!restoreByReplay)
        TakeCopy();
    // What the operation changes is not in the run.
    runValid = false;
    try {
        operation();
        return true;
    } catch (const engine::EngineAbandoned&) {
        if (restoreByReplay)
            PutBackRun();
        else
            PutBackCopy();
        return false;
    }
}

template <typename Fn> bool EngineJournal::Run(Fn operation) {
    return RunOperation(operation, false);
}

template <typename Fn> bool EngineJournal::RunAfterPlays(Fn operation) {
    return RunOperation(operation, RunStillHolds());
}

} // namespace vantor
