// Trial plays kept while a move generator fills one node. Its rules try the same
// point and colour more than once on the node's position, and a trial writes
// nothing but the play scratch, the result liberties and the ko word: a kept
// outcome stands for the play while every input of the play is as it was.
#pragma once

#include "commands/EngineDispatch.h"

#include <cstdint>

namespace engine {

// While one lives, trial plays may be answered from kept outcomes. Its owner
// calls TrialInputsChanged() after anything but a trial play that changes the
// board, the chain tables or the chain of interest; outcomes kept before are
// dropped then, and when the span ends.
class KeptTrialSpan {
public:
    KeptTrialSpan();
    ~KeptTrialSpan();
    KeptTrialSpan(const KeptTrialSpan&) = delete;
    KeptTrialSpan& operator=(const KeptTrialSpan&) = delete;
};

void TrialInputsChanged();

// While one lives, trial plays are made and nothing is kept: for a position
// looked at once and left at once, whose outcomes would only push out those of
// the position the span is kept for.
class KeptTrialPause {
public:
    KeptTrialPause();
    ~KeptTrialPause();
    KeptTrialPause(const KeptTrialPause&) = delete;
    KeptTrialPause& operator=(const KeptTrialPause&) = delete;

private:
    int pausedSpans_;
};

// The position outcomes are kept for, to come back to once a stone played on it
// has been taken back by restoring the board and chain tables saved before it.
struct KeptTrialPosition {
    uint32_t stamp;
    uint8_t chainOfInterest;
};
KeptTrialPosition CurrentTrialPosition();
void ReturnToTrialPosition(const KeptTrialPosition& position);

// Slot 39 at `point` for `colour`: leaves the engine state as the trial play
// itself would, from the kept outcome when there is one.
EngineResult KeptTrialPlay(int point, uint8_t colour);

} // namespace engine
