// Module 1: command entries of the engine, the routines the library glue calls
// for one user-level action each.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/EngineState.h"

#include <algorithm>

namespace engine {

// Carries out single user-level actions such as passing, removing a stone or taking back a move.
// The handlers share their state through eng and reach board and move list work by calling other
// dispatch slots, so those must be registered first. Most report through Accepted, but
// AbandonOperation and a refused CheckInterrupt throw EngineAbandoned, which unwinds the whole
// running operation. RegisterEngineModule01 puts them into the table.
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

uint16_t PointOfCoordinates(uint16_t coordinates) {
    return static_cast<uint16_t>(CallSlot(53, coordinates).value);
}

uint16_t CoordinatesOfPoint(int p) { return static_cast<uint16_t>(CallSlot(54, p).value); }

// The length counts two bytes per entry, so 6 means three entries; a negative length counts as
// none.
int EntryCount() { return std::max(0, eng.moveListLength / 2); }

bool LastEntryIsRemoval() {
    const int count = EntryCount();
    return count > 0 && (eng.moveList[count - 1] & 0xC000) == kEntryRemoval;
}

EngineResult TakeBackMove(EngineArgs) {
    // When the list ends at the mark left by RemoveStoneAtPoint, the trailing removals go first
    // and the call below then takes back the entry before them. A refusal must break the loop,
    // since the list would no longer shrink.
    if (eng.moveListLength == static_cast<int16_t>(eng.removalMark))
        while (LastEntryIsRemoval())
            if (CallSlot(74).refused)
                break;
    CallSlot(74);
    eng.chosenPoint = eng.lastChangedPoint;
    const int count = EntryCount();
    if (count > 0) {
        const int p = eng.moveList[count - 1] & kEntryPointMask;
        // A point of 0 is a pass and has no coordinates, so currentMove is used instead.
        eng.lastMoveCoordinates = p != 0 ? CoordinatesOfPoint(p) : eng.currentMove;
    }
    return Accepted();
}

EngineResult RemoveStoneAtPoint(EngineArgs) {
    eng.currentMove = CoordinatesOfPoint(eng.chosenPoint);
    CallSlot(66);
    // Read after slot 66 has run, so that TakeBackMove can tell whether the list still ends at
    // this removal.
    eng.removalMark = static_cast<uint16_t>(eng.moveListLength);
    return Accepted();
}

EngineResult PassMove(EngineArgs) {
    eng.chosenPoint = 0;
    ++eng.stoneCounter;
    // The side sits above the point bits, so side 2 gives 0x2000 with point 0.
    CallSlot(57, eng.sideToMove << 12);
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    eng.header.captureCount = 0;
    CallSlot(58, 0);
    return Accepted();
}

EngineResult RecordPlayedMove(EngineArgs) {
    ++eng.stoneCounter;
    // The count is signed: a positive one adds to the opponent's captured stones, a negative one
    // is the mover's own loss. With -2 for side 1, capturedColour1 grows by 2.
    const auto captured = static_cast<int8_t>(eng.header.captureCount);
    if (captured > 0) {
        uint8_t& prisoners = eng.currentSide == 1 ? eng.capturedColour2 : eng.capturedColour1;
        prisoners = static_cast<uint8_t>(prisoners + captured);
    } else if (captured < 0) {
        uint8_t& own = eng.currentSide == 1 ? eng.capturedColour1 : eng.capturedColour2;
        own = static_cast<uint8_t>(own - captured);
    }
    eng.evaluatedColour = eng.currentSide;
    if (eng.playResultLiberties != 0) {
        eng.chosenPoint = PointOfCoordinates(eng.currentMove);
        CallSlot(86, eng.chosenPoint);
    }
    return Accepted();
}

EngineResult ClearMoveValuesAtPoint(EngineArgs in) {
    if ((eng.optionFlags & 0x80) == 0)
        engineHooks.debug();
    eng.moveMap1[in.a] = 0;
    eng.moveMap2[in.a] = 0;
    return Accepted();
}

// TakeBackMove later reads lastChangedPoint to set the chosen point.
EngineResult RecordChangedPoint(EngineArgs in) {
    const uint16_t p = PointOfCoordinates(static_cast<uint16_t>(in.a));
    eng.chosenPoint = p;
    eng.lastChangedPoint = p;
    return Accepted();
}

// Without handicap stones only the reading limits follow from the level; the
// library never sets a handicap.
EngineResult SetUpHandicap(EngineArgs) {
    CallSlot(50);
    return Accepted();
}

EngineResult SetGameOver(EngineArgs) {
    eng.gameOverFlag = 1;
    return Accepted();
}

} // namespace

void RegisterEngineModule01() {
    // Slots 0 to 36 are listed without a gap; a new routine replaces its PendingRoutine entry.
    static constexpr SlotEntry kEntries[] = {
        {0, TakeBackMove},
        {1, PendingRoutine},  // ReplayGameRecord
        {2, RemoveStoneAtPoint},
        {3, PendingRoutine},  // RestartFromMoveList
        {4, AbandonOperation},
        {5, PendingRoutine},  // GenerateAndPlayMove
        {6, PendingRoutine},  // AbandonGeneratedMove
        {7, ReturnAtOnce},
        {8, SetSideToMove},
        {9, CheckInterrupt},
        {10, NoStopPending},
        {11, ReturnAtOnce},
        {12, PassMove},
        {13, RecordPlayedMove},
        {14, ReturnAtOnce},
        {15, ReturnAtOnce},
        {16, ClearMoveValuesAtPoint},
        {17, ReturnAtOnce},
        {18, ReturnAtOnce},
        {19, ReturnAtOnce},
        {20, ReturnAtOnce},
        {21, RecordChangedPoint},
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
        {33, SetUpHandicap},
        {34, PendingRoutine}, // BoardCommand
        {35, PendingRoutine}, // VariationCommand
        {36, PendingRoutine}, // SuggestMove
    };
    RegisterSlots(kEntries);
}

} // namespace engine
