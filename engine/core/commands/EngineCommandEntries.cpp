// Module 1: command entries of the engine, the routines the library glue calls
// for one user-level action each.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "commands/EngineHooks.h"
#include "commands/EnginePlayerCommands.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

uint16_t PointOfCoordinates(uint16_t coordinates) {
    return static_cast<uint16_t>(CallSlot(53, coordinates).value);
}

uint16_t CoordinatesOfPoint(int p) { return static_cast<uint16_t>(CallSlot(54, p).value); }

int EntryCount() { return std::max(0, eng.moveListLength / 2); }

bool LastEntryIsRemoval() {
    const int count = EntryCount();
    return count > 0 && (eng.moveList[count - 1] & 0xC000) == kEntryRemoval;
}

EngineResult TakeBackMove(EngineArgs) {
    if (eng.moveListLength == static_cast<int16_t>(eng.removalMark))
        while (LastEntryIsRemoval())
            if (CallSlot(74).refused)
                break;
    CallSlot(74);
    eng.chosenPoint = eng.lastChangedPoint;
    const int count = EntryCount();
    if (count > 0) {
        const int p = eng.moveList[count - 1] & kEntryPointMask;
        eng.lastMoveCoordinates = p != 0 ? CoordinatesOfPoint(p) : eng.currentMove;
    }
    return Accepted();
}

EngineResult RemoveStoneAtPoint(EngineArgs) {
    eng.currentMove = CoordinatesOfPoint(eng.chosenPoint);
    CallSlot(66);
    eng.removalMark = static_cast<uint16_t>(eng.moveListLength);
    return Accepted();
}

EngineResult PassMove(EngineArgs) {
    eng.chosenPoint = 0;
    ++eng.stoneCounter;
    CallSlot(57, eng.sideToMove << 12);
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    eng.header.captureCount = 0;
    CallSlot(58, 0);
    return Accepted();
}

EngineResult RecordPlayedMove(EngineArgs) {
    ++eng.stoneCounter;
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

EngineResult RecordChangedPoint(EngineArgs in) {
    const uint16_t p = PointOfCoordinates(static_cast<uint16_t>(in.a));
    eng.chosenPoint = p;
    eng.lastChangedPoint = p;
    return Accepted();
}

// Handicap placement.
constexpr int8_t kHandicapOffsets[][2] = {
    {-6, 6}, {6, -6}, {-6, -6}, {6, 6}, {-6, 0}, {6, 0}, {0, 6}, {0, -6}, {-3, 3}, {3, -3},
};
constexpr int kHandicapTableSize = static_cast<int>(std::size(kHandicapOffsets));

uint16_t Coordinates(int dx, int dy) {
    return static_cast<uint16_t>((static_cast<uint8_t>(dy) << 8) | static_cast<uint8_t>(dx));
}

// Offsets of the 19x19 table move this far toward the centre on the board in play.
int HandicapMargin() {
    const int margin = 9 - eng.header.sizeCode;
    return margin == 0 || margin == 3 ? margin : margin - 1;
}

int TowardCentre(int offset, int margin) {
    return offset > 0 ? offset - margin : offset < 0 ? offset + margin : 0;
}

// Plays the current move for colour 2 as a handicap stone, with its bookkeeping.
void PlayHandicapStone() {
    eng.stoneCounter = 0xFFFF;
    const int p = CallSlot(53, eng.currentMove).value;
    if (CallSlot(67, 2).refused)
        return;
    if (eng.header.mode == 1)
        eng.lastMoveCoordinates = eng.currentMove;
    const int entry = (2 << 12) | p | (eng.header.mode == 0 ? kEntryHandicap : 0);
    CallSlot(57, entry);
    CallSlot(227);
    CallSlot(59, p);
}

void PlaceTableStone(int index, int margin) {
    const int8_t* offset = kHandicapOffsets[index];
    eng.currentMove =
        Coordinates(TowardCentre(offset[0], margin), TowardCentre(offset[1], margin));
    PlayHandicapStone();
}

// The opening book's handicap point when it is empty and worth 12 or more, else the
// move generator's choice at level 2; 0 when neither names an empty point.
int EngineHandicapPoint() {
    eng.sideToMove = 2;
    CallSlot(62);
    const EngineResult book = CallSlot(85);
    if (!book.refused && book.value >= 1 && book.value <= kLastPoint && eng.board[book.value] == 0 &&
        book.value2 >= 12)
        return book.value;
    CallSlot(65);
    const uint8_t level = eng.header.level;
    eng.header.level = 2;
    CallSlot(38);
    eng.header.level = level;
    const int chosen = eng.generatorChosenPoint;
    return chosen >= 1 && chosen <= kLastPoint && eng.board[chosen] == 0 ? chosen : 0;
}

// Places the handicap stones of the header and returns the coordinates they leave.
uint16_t PlaceHandicapStones() {
    const bool modeZero = eng.header.mode == 0;
    const bool engineSide = eng.header.side == 2;
    const int count = eng.header.handicapCount;
    const int margin = HandicapMargin();
    eng.sideToMove = 2;
    eng.currentSide = 2;
    eng.stoneCounter = 0;
    eng.extraHandicapCount = 0;
    int remaining = count;
    if (modeZero && remaining >= 5 && (remaining > 9 || remaining % 2 == 1)) {
        if (remaining > 9)
            eng.extraHandicapCount = static_cast<uint8_t>(remaining - 9);
        eng.currentMove = Coordinates(0, 0);
        PlayHandicapStone();
        --remaining;
    }
    for (int next = 0; remaining > 0; --remaining) {
        if (remaining <= eng.extraHandicapCount) {
            --eng.stoneCounter;
            if (!engineSide)
                continue;
            const int p = EngineHandicapPoint();
            if (p == 0)
                continue;
            eng.currentMove = CallSlot(54, p).value;
            PlayHandicapStone();
            continue;
        }
        // Beyond the table there is no point to place; the rest is left out.
        if (next >= kHandicapTableSize)
            break;
        PlaceTableStone(next++, margin);
        if (!modeZero && remaining > 1) {
            CallSlot(57, 0x1000);
            ++eng.stoneCounter;
        }
    }
    eng.sideToMove = 1;
    if (engineSide)
        eng.extraHandicapCount = 0;
    if (eng.header.sizeCode == 9)
        return count < 4 ? Coordinates(7, 6) : Coordinates(7, 4);
    return Coordinates(0, 0);
}

// Handicap stones and the first current move, after the board is set up.
EngineResult SetUpHandicap(EngineArgs) {
    if (eng.header.handicapCount >= 2) {
        uint16_t coordinates = eng.header.sizeCode == 9 ? Coordinates(7, -6) : Coordinates(0, 0);
        bool store = true;
        if (eng.header.mode == 0) {
            coordinates = PlaceHandicapStones();
        } else if (eng.header.side == 2) {
            // The engine's own placement keeps the coordinates of its last stone.
            PlaceHandicapStones();
            store = false;
        } else {
            eng.passPendingCount = eng.header.handicapCount;
        }
        if (store) {
            eng.currentMove = coordinates;
            eng.lastMoveCoordinates = coordinates;
        }
    }
    CallSlot(50);
    return Accepted();
}

// A point map named by a small number, as the other slots take their operands:
// 0 to 6 are the maps in the order the data model lays them end to end (a map's
// offset in that block divided by 400), 7 to 11 the further per-point maps.
uint8_t* PointMapByNumber(int32_t number) {
    const auto bytes = [](auto& map) { return reinterpret_cast<uint8_t*>(map.frame()); };
    switch (number) {
    case 0: return bytes(eng.groupNumber);
    case 1: return bytes(eng.pointClass);
    case 2: return bytes(eng.board);
    case 3: return bytes(eng.influence);
    case 4: return bytes(eng.moveMap2);
    case 5: return bytes(eng.moveMap1);
    case 6: return bytes(eng.emptyPoint);
    case 7: return bytes(eng.pointFlags);
    case 8: return bytes(eng.workingArea);
    case 9: return bytes(eng.areaCode);
    case 10: return bytes(eng.owner);
    case 11: return bytes(eng.influenceSnapshot);
    default: return nullptr;
    }
}

// Points 1 to 379 of map a copied into map b; a number that names no map is refused.
EngineResult CopyPointMap(EngineArgs in) {
    const uint8_t* from = PointMapByNumber(in.a);
    uint8_t* to = PointMapByNumber(in.b);
    if (from == nullptr || to == nullptr)
        return Refused();
    std::memmove(to + 1, from + 1, kLastPoint);
    return Accepted();
}

EngineResult SetGameOver(EngineArgs) {
    eng.gameOverFlag = 1;
    return Accepted();
}

} // namespace

void RegisterEngineModule01() {
    static constexpr SlotEntry kEntries[] = {
        {0, TakeBackMove},
        {1, ReplayGameRecord},
        {2, RemoveStoneAtPoint},
        {3, RestartFromMoveList},
        {4, AbandonOperation},
        {5, GenerateAndPlayMove},
        {6, AbandonGeneratedMove},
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
        {29, CopyPointMap},
        {30, ReturnAtOnce},
        {31, ReturnAtOnce},
        {32, SetGameOver},
        {33, SetUpHandicap},
        {34, BoardCommand},
        {35, VariationCommand},
        {36, SuggestMove},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
