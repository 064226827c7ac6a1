// Module 2: bringing the derived tables up to date before a move is chosen.
#include "board/EngineBoard.h"

#include <algorithm>

namespace engine {

namespace {

struct KoWord {
    uint16_t point;
    uint8_t colour;
    uint8_t captureCount;
};

// Returns the live header's ko fields and capture count, then zeroes them in both the live and the
// saved header. The saved header's own values are not kept.
KoWord TakeKoAside() {
    const KoWord ko{eng.header.koPoint, eng.header.koColour, eng.header.captureCount};
    for (EngineHeader* h : {&eng.header, &eng.saved.header}) {
        h->koPoint = 0;
        h->koColour = 0;
        h->captureCount = 0;
    }
    return ko;
}

// Writes the one copy into both headers, so they agree on these three fields afterwards even if
// they differed before TakeKoAside.
void PutKoBack(const KoWord& ko) {
    for (EngineHeader* h : {&eng.header, &eng.saved.header}) {
        h->koPoint = ko.point;
        h->koColour = ko.colour;
        h->captureCount = ko.captureCount;
    }
}

void FillBaseValueMaps() {
    eng.evaluatedColour = 1;
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t value = eng.board[p];
        if (value == kBorder)
            continue;
        if (value != 0) {
            // Odd chain numbers belong to colour 1, so a stone of chain 5 is stored as 0x81 and
            // one of chain 6 as 0x80, the same in both maps.
            const auto stone = static_cast<uint8_t>(0x80 + (value & 1));
            eng.baseValueMap1[p] = stone;
            eng.baseValueMap2[p] = stone;
            continue;
        }
        // Slot 79 yields both colours' values in one call; with evaluatedColour at 1, value2 goes
        // to map 1 and value to map 2.
        const EngineResult values = CallSlot(79, p);
        eng.baseValueMap1[p] = static_cast<uint8_t>(values.value2);
        eng.baseValueMap2[p] = static_cast<uint8_t>(values.value);
    }
}

} // namespace

EngineResult SnapshotGroups(EngineArgs) {
    SavedGroups& saved = eng.savedGroups;
    std::copy(std::begin(eng.header.groupTotalBytes), std::end(eng.header.groupTotalBytes),
              saved.groupTotalBytes);
    std::copy(std::begin(eng.header.groupTotalWords), std::end(eng.header.groupTotalWords),
              saved.groupTotalWords);
    saved.influence = eng.influence;
    saved.workingArea = eng.workingArea;
    saved.groupNumber = eng.groupNumber;
    // The trial restores put these back from the saved position, and the answer
    // check reads the mark map there as judged before the move.
    eng.saved.workingArea = eng.workingArea;
    eng.saved.areaMark = eng.areaMark;
    std::copy(std::begin(eng.chainGroup), std::end(eng.chainGroup), saved.chainGroup);
    saved.groups = eng.groups;
    return Accepted();
}

// Slot 9 runs before the copies, so they hold the state it leaves. The reading records are copied
// at full capacity, and their end position is kept beside them.
EngineResult SnapshotEvaluation(EngineArgs) {
    CallSlot(9);
    std::copy(eng.readingRecords, eng.readingRecords + kReadingRecordCapacity,
              eng.savedReadingRecords);
    eng.savedReadingRecordEnd = eng.readingRecordEnd;
    SnapshotGroups({});
    eng.savedMoveMap1 = eng.moveMap1;
    eng.savedMoveMap2 = eng.moveMap2;
    eng.attackMap1 = ValueMap{};
    eng.attackMap2 = ValueMap{};
    return Accepted();
}

// The ko stays zeroed while the slots, the score count and the base maps are worked out, and
// returns only after the last of them.
EngineResult RefreshEvaluation(EngineArgs) {
    const KoWord ko = TakeKoAside();
    CallSlot(202);
    eng.lastPlayResult = 0;
    CallSlot(227);
    CountScore({});
    FillBaseValueMaps();
    PutKoBack(ko);
    return Accepted();
}

EngineResult RefreshAfterRebuild(EngineArgs) {
    eng.lastPlayResult = 0;
    CallSlot(227);
    CountScore({});
    eng.leadLevelForSide = 0;
    SnapshotEvaluation({});
    // The tactical maps start as copies of the base maps, so later changes to them leave the base
    // values intact.
    eng.tacticalValueMap1 = eng.baseValueMap1;
    eng.tacticalValueMap2 = eng.baseValueMap2;
    if (eng.header.side == 0)
        return Accepted();
    // The flagged points below are handled with the header's side to move; the real one is put
    // back after the loop.
    const uint8_t sideToMove = eng.sideToMove;
    eng.sideToMove = eng.header.side;
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t flags = eng.pointFlags[p];
        // Only empty points with 0x10 set and 0x40 clear pass: flags 0x30 qualify, 0x50 do not.
        if (eng.board[p] != 0 || (flags & 0x10) == 0 || (flags & 0x40) != 0)
            continue;
        CallSlot(92, p);
        // Clears the whole byte, including bits 0x04 and 0x08 that mark a cached move value as
        // valid.
        eng.pointFlags[p] = 0;
    }
    eng.sideToMove = sideToMove;
    return Accepted();
}

EngineResult SetMoveFromChainList(EngineArgs) {
    // The first two list bytes form one word, low byte first: 0x07 and 0xFA give 0xFA07.
    eng.currentMove =
        static_cast<uint16_t>(eng.adjacentChainList[0] | (eng.adjacentChainList[1] << 8));
    return CallSlot(78);
}

EngineResult ShapeValuesAt(EngineArgs in) {
    CallSlot(124, in.a);
    return CallSlot(153, in.a, eng.evaluatedColour);
}

EngineResult SelectMoveMaps(EngineArgs) {
    eng.ownMoveMapColour = eng.currentSide;
    return Accepted();
}

// The level counts how many doublings of the threshold the score reaches. With a typical value of
// 25 and size code 9 the threshold is 30; a score of 70 reaches 30 and 60 but not 120, so the
// level is 2, and -70 gives -2.
void ComputeLeadLevel() {
    const int threshold = eng.typicalMoveValue + (eng.header.sizeCode + 1) / 2;
    const int score = ScoreWithKomi({}).value;
    const int magnitude = score < 0 ? -score : score;
    int level = 0;
    // A threshold of 0 would never grow by doubling, and the loop would not end.
    if (threshold > 0)
        for (int step = threshold; step <= 0xFFFF && magnitude >= step; step *= 2)
            ++level;
    eng.leadLevel = static_cast<int8_t>(score < 0 ? -level : level);
    eng.leadLevelForSide =
        static_cast<int8_t>(eng.sideToMove == 1 ? eng.leadLevel : -eng.leadLevel);
}

} // namespace engine
