// Module 20: groups of chains. What its source files share: the group tables by
// their roles, merging and the group link list (group numbers and their colours
// are in EngineState.h).
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

namespace engine {

// The group tables by their roles.
inline uint8_t& GroupCount() {
    return eng.groups.size[0];
}
inline uint8_t& GroupSize(int g) {
    return eng.groups.size[g];
}
inline uint8_t& GroupDanger(int g) {
    return eng.groups.status[g];
}
inline uint8_t& GroupStake(int g) {
    return eng.groups.second[g];
}
inline uint8_t& GroupStones(int g) {
    return eng.groups.third[g];
}
inline uint8_t& GroupEyeWeight(int g) {
    return eng.groups.eyeWeight[g];
}
inline uint8_t& GroupOutsideWeight(int g) {
    return eng.groups.outsideWeight[g];
}
inline uint8_t& GroupArea(int g) {
    return eng.groups.status2[g];
}

// The influence of a point as seen by a colour.
inline int OwnInfluence(int p, uint8_t colour) {
    const int value = eng.influence[p];
    return colour == 1 ? value : -value;
}

// A stone's chain number (1 to 127), or 0 for an empty or off-board point.
inline uint8_t StoneChain(int p) {
    const uint8_t value = eng.board[p];
    return value != 0 && value < kChainCount ? value : 0;
}

// Adds sixths of a point to a group's stake, carrying whole units into its area
// count so that the stake stays within 0 to 5.
void AddStake(int g, int sixths);
inline void AddSaturated(uint8_t& cell, int amount, int cap) {
    const int sum = cell + amount;
    cell = static_cast<uint8_t>(sum > cap ? cap : sum);
}

// The lowest free number of the colour; the colour's last number when all are used.
uint8_t NewGroupNumber(uint8_t colour);

// Moves group `merged` into `kept` on the points below the limit (slot 243).
void MergeGroupInto(int kept, int merged, int limit);
// Merges the higher number into the lower over the whole board and renumbers the
// link list, merging further pairs the list then shows linked twice.
void MergeAndRenumber(int g, int h);
// Records a link of two groups of one colour at a point (slot 245's one-colour case).
void RecordGroupLink(int g, int h, int point);
// Links two groups in the adjacency matrix through slot 260.
void TouchGroups(int g, int h);

// Adds a group to the work list, once, while it has room.
void AddToWorkList(int g);

// Steps of the empty-point evaluation of BuildGroups.
void TallyAroundPoint(int p);
void JoinSolidConnection(int p);
void WeighAdjacentGroups(int p);

// Slot routines of the module.
EngineResult BuildGroups(EngineArgs);
EngineResult MergeGroupsIfSameColour(EngineArgs groups);
EngineResult MergeGroups(EngineArgs keptMergedLimit);
EngineResult RelateGroupsAtPoint(EngineArgs point);
EngineResult RelateGroups(EngineArgs groupsAndPoint);
EngineResult MergeGroupsOfColour(EngineArgs groups);
// Rates every group: first danger and stake, shares, and vital points (slot 241).
EngineResult RateGroups(EngineArgs);

} // namespace engine
