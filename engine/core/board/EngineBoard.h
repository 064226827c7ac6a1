// Module 2 routines shared by its source files: board, chains, codes, move list,
// removal and undo. Other modules reach them only through the dispatch table.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

namespace engine {

inline bool IsVirtualChain(uint8_t value) { return value >= kFirstVirtualChain && value < 0x80; }
// A board value that names a chain (not empty, border, or a stone absorbed mid-play).
inline bool IsChainValue(uint8_t value) { return value != 0 && value < 0x80; }
inline uint8_t VirtualChainNumber(uint8_t colour, int liberties) {
    return static_cast<uint8_t>((colour & 1) + 0x76 + 2 * liberties);
}
inline int CodeEntryIndex(int p) { return p - PointY(p); }

// A virtual stone that gains a liberty moves up one class, so that its class stays
// its true liberty count (a single stone has at most four).
inline void RaiseVirtualClass(int q) {
    if (eng.board[q] >= kFirstVirtualChain && eng.board[q] < 0x7E)
        eng.board[q] = static_cast<uint8_t>(eng.board[q] + 2);
}

// A trial play (slot 39) with the ko word kept around it.
struct TrialPlayOutcome {
    int liberties = 0;  // 0 when refused
    int captured = 0;
    bool leftKo = false;
};

inline TrialPlayOutcome TrialPlayKeepingKo(int p, uint8_t colour) {
    const EngineHeader kept = eng.header;
    TrialPlayOutcome outcome;
    if (!CallSlot(39, p, colour).refused)
        outcome = {eng.playResultLiberties, eng.header.captureCount, eng.header.koPoint != 0};
    eng.header.koPoint = kept.koPoint;
    eng.header.koColour = kept.koColour;
    eng.header.captureCount = kept.captureCount;
    return outcome;
}

// Geometry and the move list (EngineBoard.cpp).
EngineResult SetUpBoard(EngineArgs);
EngineResult ResetReadingCache(EngineArgs);
EngineResult MarkFullBoardPoints(EngineArgs);
EngineResult PointOfMove(EngineArgs coordinates);
EngineResult MoveOfPoint(EngineArgs point);
EngineResult AppendMoveOfColour(EngineArgs colourAndPoint);
EngineResult AppendMoveEntry(EngineArgs entry);
EngineResult SaveBoardState(EngineArgs);
EngineResult SaveFullState(EngineArgs);
EngineResult ChainTouchesPoint(EngineArgs chainAndPoint);
EngineResult InvalidateReadingCache(EngineArgs point);
uint16_t PointOfCoordinates(uint16_t coordinates);
uint16_t CoordinatesOfPoint(int p);
void ResetChainTablesAndBoard();
void ResetOpeningData();

// Plays (EnginePlay.cpp).
EngineResult ExamineNeighbour(EngineArgs);
EngineResult TryPlay(EngineArgs pointAndColour);
EngineResult PlayStone(EngineArgs pointAndColour);
EngineResult PlayStoneKeepCodes(EngineArgs pointAndColour);
EngineResult PlayStoneUnchecked(EngineArgs pointAndColour);
EngineResult PlayMove(EngineArgs colour);
EngineResult PlayAtPoint(EngineArgs point);

// Neighbourhood codes kept by module 2 (EngineCodes.cpp).
EngineResult CodeEntryOfPoint(EngineArgs point);
EngineResult UpdateCodesAround(EngineArgs pointAndValue);
EngineResult CopyCodeTable(EngineArgs fromAndTo);
EngineResult BuildBorderCells(EngineArgs point);
void BuildBorderCellsInto(int p, uint8_t* out);
void UpdateCodesAt(int p, uint8_t value);
constexpr uint8_t kCodeClear = 0xFC;

// Removal, undo and rebuild (EngineRemoval.cpp).
EngineResult RemoveStoneAtMove(EngineArgs);
EngineResult ReplayStoneCounted(EngineArgs entry);
EngineResult ReplayStone(EngineArgs entry);
EngineResult RemoveStone(EngineArgs pointAndChain);
EngineResult TakeBackCounted(EngineArgs);
EngineResult UndoMove(EngineArgs);
EngineResult RebuildFromMoveList(EngineArgs);

// Score (EngineScore.cpp).
EngineResult CountScore(EngineArgs);
EngineResult ScoreWithKomi(EngineArgs);

// Evaluation refresh (EngineRefresh.cpp).
EngineResult SnapshotGroups(EngineArgs);
EngineResult SnapshotEvaluation(EngineArgs);
EngineResult RefreshEvaluation(EngineArgs);
EngineResult RefreshAfterRebuild(EngineArgs);
EngineResult SetMoveFromChainList(EngineArgs);
EngineResult ShapeValuesAt(EngineArgs point);
EngineResult SelectMoveMaps(EngineArgs);
// The score lead in doublings of a threshold, for colour 1 and for the side to move.
void ComputeLeadLevel();

// Candidate marks and search limits (EngineCandidates.cpp).
EngineResult SetSearchLimits(EngineArgs);
EngineResult MarkChangedCandidates(EngineArgs point);
EngineResult MarkCandidatesAround(EngineArgs point);

} // namespace engine
