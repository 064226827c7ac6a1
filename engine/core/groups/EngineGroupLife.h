// Module 21: group life. What its source files share: the walks over a group's
// adjacency row, the life value, the saved sets and the two group trials.
#pragma once

#include "groups/EngineGroups.h"

namespace engine::life {

constexpr uint8_t kDeadDanger = 255;
constexpr uint8_t kGraveDanger = 211;  // 0xD3: beyond help from the tables alone
constexpr int kRowBytes = kGroupLimit / 8;

// Colour masks of a row walk: odd groups sit on odd bits.
constexpr uint8_t kOddGroups = 0xAA;
constexpr uint8_t kEvenGroups = 0x55;
constexpr uint8_t kAllGroups = 0xFF;

inline uint8_t FriendlyMask(int g) {
    return (g & 1) != 0 ? kOddGroups : kEvenGroups;
}
inline uint8_t OpposingMask(int g) {
    return (g & 1) != 0 ? kEvenGroups : kOddGroups;
}

// The two accumulator bytes a walk hands to its callback.
struct WalkAccumulators {
    int danger = 0;
    int stake = 0;
};

// A walk callback gets the selected group h, the walked group g and the
// accumulators; it answers false to end the walk.
template <typename Callback>
void WalkRow(int g, uint8_t mask, Callback&& callback) {
    if (g < 0 || g >= kGroupLimit)
        return;
    const uint8_t* row = eng.groups.adjacency[g];
    for (int byte = kRowBytes - 1; byte >= 0; --byte) {
        const uint8_t bits = static_cast<uint8_t>(row[byte] & mask);
        for (int bit = 0; bit < 8; ++bit) {
            if ((bits & (1u << bit)) == 0)
                continue;
            if (!callback(8 * byte + bit))
                return;
        }
    }
}

// Callbacks that slots 250 and 251 reach by the number AddRowCallback gave them.
using RowCallback = bool (*)(int h, int g, WalkAccumulators& accumulators);
int AddRowCallback(RowCallback callback);  // -1 when the table is full

struct LifeValue {
    int danger = 0;
    int stake = 0;
};
// GroupLifeValue for g with outside sum a and eye sum b.
LifeValue ComputeLifeValue(int g, int a, int b);

// Saved sets.
void SaveTrialSet();
void RestoreTrialChains();
void RestoreTrialSet();  // the chains and influence, and the working area and eye flags

// The pair list.
void StartPairs(int g);
void AddPair(int g, int capacity = kGroupPairCapacity);

// Marks the chains of g dead and those around it alive (slot 257).
void MarkDead(int g);

// The two trials; the work list holds the opposing groups, the pair list the
// companions of g.
void RunRaceTrial(int g);
void RunDeadTrial(int g, int outsideSum);

// The boundary evaluation that ends the dead-group step of JudgeGroups.
void EvaluateBoundaries();

EngineResult EvaluateGroups(EngineArgs);
EngineResult GroupLifeValue(EngineArgs groupOutsideEye);
EngineResult JudgeGroups(EngineArgs);
EngineResult ForEachFriendlyGroup(EngineArgs groupRowCallback);
EngineResult ForEachOpposingGroup(EngineArgs groupRowCallback);
EngineResult SnapshotJudgement(EngineArgs);
EngineResult SaveBaseState(EngineArgs);
EngineResult SaveTrialState(EngineArgs);
EngineResult RestoreTrialChainsSlot(EngineArgs);
EngineResult GroupRowEnd(EngineArgs group);
EngineResult MarkGroupDead(EngineArgs group);
EngineResult ScoreToValue(EngineArgs sixths);

} // namespace engine::life
