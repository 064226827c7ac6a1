// Module 2: the dispatch slots of the board, chains, move list and move generation.
#include "board/EngineBoard.h"
#include "movegen/EngineMoveGenerator.h"
#include "movegen/EngineMoveValue.h"

namespace engine {

// Fills slots 37 to 84 without a gap. CallSlot jumps through the table without testing the
// pointer, so this must have run before another module calls one of these numbers.
void RegisterEngineModule02() {
    // The number is what callers name, so it must not shift when rows are added or reordered:
    // CallSlot(74) reaches TakeBackCounted wherever it is written. The two ReturnAtOnce rows, 60
    // and 78, keep their slots callable and answer accepted with value 0.
    static constexpr SlotEntry kEntries[] = {
        {37, ExamineNeighbour},
        {38, GenerateMove},
        {39, TryPlay},
        {40, PlayStone},
        {41, PlayStoneKeepCodes},
        {42, PlayStoneUnchecked},
        {43, CodeEntryOfPoint},
        {44, UpdateCodesAround},
        {45, SaveBoardState},
        {46, CopyCodeTable},
        {47, SetUpBoard},
        {48, ResetReadingCache},
        {49, MarkFullBoardPoints},
        {50, SetSearchLimits},
        {51, CountScore},
        {52, ScoreWithKomi},
        {53, PointOfMove},
        {54, MoveOfPoint},
        {55, RefreshAfterRebuild},
        {56, AppendMoveOfColour},
        {57, AppendMoveEntry},
        {58, MarkChangedCandidates},
        {59, MarkCandidatesAround},
        {60, ReturnAtOnce}, // DumpReadingRecords
        {61, SnapshotEvaluation},
        {62, SaveFullState},
        {63, SnapshotGroups},
        {64, ChainTouchesPoint},
        {65, RefreshEvaluation},
        {66, RemoveStoneAtMove},
        {67, PlayMove},
        {68, PlayAtPoint},
        {69, ReplayStoneCounted},
        {70, ReplayStone},
        {71, RemoveStone},
        {72, InvalidateReadingCache},
        {73, BuildBorderCells},
        {74, TakeBackCounted},
        {75, UndoMove},
        {76, RebuildFromMoveList},
        {77, SetMoveFromChainList},
        {78, ReturnAtOnce}, // WalkStones
        {79, ShapeValuesAt},
        {80, ScaleValuePairSlot},
        {81, ScaleDownSlot},
        {82, AddCandidatePairFlagged},
        {83, AddCandidatePair},
        {84, SelectMoveMaps},
    };
    // The row count comes from the array type, but slot numbers are not checked against
    // kSlotCount.
    RegisterSlots(kEntries);
}

} // namespace engine
