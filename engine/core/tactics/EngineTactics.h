// Module 6's move trial and value helpers and module 7's tactical pattern frame:
// what their source files share. Other modules reach them through the table.
#pragma once

#include "board/EngineCheckedTable.h"
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

namespace engine {

// Group balance and value helpers (EngineGroupBalance.cpp).
EngineResult GroupBalance(EngineArgs value);
EngineResult EyeShapeTest(EngineArgs point);
EngineResult MarkChainLost(EngineArgs chain);
EngineResult CombineValuesSlot(EngineArgs values);
EngineResult CombinePositiveValuesSlot(EngineArgs values);
EngineResult MarkAroundChain(EngineArgs chain);
EngineResult RecordThreatValue(EngineArgs valueAndPoint);
int CombineValues(int x, int y);
int CombinePositiveValues(int x, int y);
void MarkChainsAround(uint8_t chain);
// The same over the saved board, for the rescue trial: the chains that stood
// beside the trial chain are marked as they stand now, and an own chain the
// rescue joined makes the trial chain safe unless its start status is settled.
void MarkChainsAroundRescue(uint8_t chain);

// The move trial (EngineMoveTrial.cpp).
EngineResult EvaluatePointBothSides(EngineArgs point);
EngineResult TryMove(EngineArgs pointSideAndValue);
EngineResult TryRescueMove(EngineArgs pointAndSide);
EngineResult RestoreTrialLists(EngineArgs);
EngineResult ValueTrialMove(EngineArgs);
// The evaluation balance gained since the saved position, for the trial side.
int TrialBalanceGain();

// The local search (EngineLocalSearch.cpp): the value of the trial move at p
// after the replies around it, and its candidate list of a node.
int SearchTrialMove(int p, int entryValue);
// How urgently a group of these tables needs a move, for mark weight w; 0 for none.
int GroupUrgencyIn(const GroupTables& t, int g, int w, bool withEyeTerm);
// The largest urgency of the saved groups on and beside p, less 5, never below 0.
int SavedUrgencyAround(int p, int w);
void AddSearchCandidate(int node, int point, int priority);
void TrimSearchCandidates(int node, int kept);
// The other colour's living groups (0, 1 or 2) on and around the points next to a chain.
int CountContestingGroups(uint8_t chain);

// Signed per-colour tactical value map entries.
inline uint8_t& TacticalEntry(int p, uint8_t colour) {
    return colour == 1 ? eng.tacticalValueMap1[p] : eng.tacticalValueMap2[p];
}
inline uint8_t& TrialValueEntry(int p, uint8_t colour) {
    return colour == 1 ? eng.trialValueMap1[p] : eng.trialValueMap2[p];
}
inline uint8_t& MoveMapEntry(int p, uint8_t colour) {
    return colour == 1 ? eng.moveMap1[p] : eng.moveMap2[p];
}
inline bool HasStone(uint8_t value) { return value != 0 && value < 0x80; }
inline uint8_t StoneColourAt(int p) { return HasStone(eng.board[p]) ? ChainColour(eng.board[p]) : 0; }

// The pattern frame's reading helpers (EngineTacticalFrame.cpp).
int ReadChainCapture(uint8_t chain);
int ReadChainRescue(uint8_t chain);
// The one save area of the pattern snapshot: ko word, chain tables, board, codes.
void SavePatternSnapshot();
void RestorePatternSnapshot();
// The two-way capture at p in the loaded view, in its left-hand form or its mirror.
bool TestTwoWayCaptureAt(int p, bool mirrored);

// The trial pattern families' rows; true ends the family (one file per family).
bool SelfAtariFirstLine(int p);
bool SelfAtariSecondLine(int p);
bool SelfAtariOpenBoard(int p);
bool FirstLineTrials(int p);
bool SecondLineTrials(int p);
// The second-line shapes with open sides, or with an empty point above.
void SecondLineOpenSides(int p);
bool OpenBoardTrials(int p);
// The open-board shapes with an opposing stone or an empty point below.
void OpenBoardOtherBelow(int p);

} // namespace engine
