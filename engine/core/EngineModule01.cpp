// Module 1: command entries of the engine, the routines the library glue calls
// for one user-level action each.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/EngineState.h"

namespace engine {

EngineHooks engineHooks;

namespace {

EngineResult AbandonOperation(EngineArgs) { throw EngineAbandoned{}; }

EngineResult SetSideToMove(EngineArgs in) {
    eng.sideToMove = static_cast<uint8_t>(in.a);
    return Accepted();
}

EngineResult CheckInterrupt(EngineArgs) {
    if (engineHooks.shouldContinue() == 0)
        throw EngineAbandoned{};
    return Accepted();
}

EngineResult NoStopPending(EngineArgs) { return Accepted(); }

EngineResult SetGameOver(EngineArgs) {
    eng.gameOverFlag = 1;
    return Accepted();
}

} // namespace

void RegisterEngineModule01() {
    static constexpr SlotEntry kEntries[] = {
        {0, PendingRoutine},  // TakeBackMove
        {1, PendingRoutine},  // ReplayGameRecord
        {2, PendingRoutine},  // RemoveStoneAtPoint
        {3, PendingRoutine},  // RestartFromMoveList
        {4, AbandonOperation},
        {5, PendingRoutine},  // GenerateAndPlayMove
        {6, PendingRoutine},  // AbandonGeneratedMove
        {7, ReturnAtOnce},
        {8, SetSideToMove},
        {9, CheckInterrupt},
        {10, NoStopPending},
        {11, ReturnAtOnce},
        {12, PendingRoutine}, // PassMove
        {13, PendingRoutine}, // RecordPlayedMove
        {14, ReturnAtOnce},
        {15, ReturnAtOnce},
        {16, PendingRoutine}, // ClearMoveValuesAtPoint
        {17, ReturnAtOnce},
        {18, ReturnAtOnce},
        {19, ReturnAtOnce},
        {20, ReturnAtOnce},
        {21, PendingRoutine}, // RecordChangedPoint
        {22, ReturnAtOnce},
        {23, ReturnAtOnce},
        {24, ReturnAtOnce},
        {25, ReturnAtOnce},
        {26, ReturnAtOnce},
        {27, ReturnAtOnce},
        {28, ReturnAtOnce},
        {29, PendingRoutine}, // CopyPointMap
        {30, ReturnAtOnce},
        {31, ReturnAtOnce},
        {32, SetGameOver},
        {33, PendingRoutine}, // SetUpHandicap
        {34, PendingRoutine}, // BoardCommand
        {35, PendingRoutine}, // VariationCommand
        {36, PendingRoutine}, // SuggestMove
    };
    RegisterSlots(kEntries);
}

} // namespace engine
