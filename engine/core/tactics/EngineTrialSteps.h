// The steps that the trial pattern rows of the two-or-more-liberty families are
// made of: reply plays, valuations, marks, values and move pairs, each read in
// the row's side view, and the value rules they share.
#pragma once

#include "tactics/EngineTactics.h"
#include "tactics/EngineTrialRows.h"

#include <algorithm>

namespace engine::trial_rows {

constexpr uint8_t kLostStatus = 0x1F, kSafeStatus = 0xF1;

// ---- Value rules ------------------------------------------------------------

// The value less 6, never below 1.
constexpr int LessSix(int value) { return value > 6 ? value - 6 : 1; }
// The value plus 6, held at 255 so a winning continuation never wraps to worthless.
constexpr int PlusSix(int value) { return std::min(value + 6, 0xFF); }
// The ladder bonus: values from 0x20 to 0x9F gain half their part above 0x20, at most 18.
constexpr int LadderBonus(int value) {
    return value >= 0x20 && value <= 0x9F ? value + std::min((value - 0x20) / 2, 18) : value;
}
// Of two cuts that each work, only half of the smaller one's gain above 0x20 counts.
constexpr int HalvedCutValue(int value) { return value > 0x20 ? 0x20 + (value - 0x20 + 1) / 2 : value; }

constexpr uint8_t ValueByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 0xFF)); }

// ---- Chains and cells -------------------------------------------------------

inline uint8_t ChainOfPoint(int q) {
    const uint8_t value = eng.board[q];
    return value != 0 && value != kBorder ? static_cast<uint8_t>(value & 0x7F) : 0;
}
inline uint8_t ChainAt(const SideView& v, Offset o) { return ChainOfPoint(v.Point(o)); }

inline void MarkChain(uint8_t chain, uint8_t status) {
    if (chain != 0 && chain < kChainCount)
        eng.chains.status[chain] = status;
}
inline void Mark(const SideView& v, Offset o, uint8_t status) { MarkChain(ChainAt(v, o), status); }
inline void MarkTrialChain(const SideView& v, uint8_t status) { MarkChain(ChainOfPoint(v.p), status); }

inline bool IsMarked(const SideView& v, Offset o) { return (eng.chains.status[ChainAt(v, o)] & 0x08) != 0; }

// The number of liberties a play of the own (1) or opposing (2) colour at o
// would have; 0 when it is refused.
inline int PlayLiberties(const SideView& v, Offset o, int colour) {
    const EngineResult play = CallSlot(147, v.p, v.Code(o), colour);
    return play.refused ? 0 : play.value;
}
inline bool NoneAdjacent(const SideView& v, Offset o, int limit) {
    return CallSlot(133, v.p, v.Code(o), limit).refused;
}
// Chains of at most `limit` liberties touching the chain at o, marked ones aside.
inline bool OnlyMarkedAdjacent(const SideView& v, Offset o, int limit) {
    const EngineResult found = CallSlot(133, v.p, v.Code(o), limit);
    return found.refused || found.value2 == 0;
}
inline int Saved(const SideView& v, Offset o) { return CallSlot(140, v.p, v.Code(o)).value; }
inline int SnapshotDeadGroup(const SideView& v, Offset o) {
    const uint8_t group = eng.savedGroups.groupNumber[v.Point(o)];
    return group != 0 && eng.savedGroups.groups.status[group] == 0xFF;
}

// ---- Plays and valuations ---------------------------------------------------

inline void Pair(const SideView& v, Offset first, Offset second) { PlayReplyPair(v.Point(first), v.Point(second)); }

// The reply pair played and valued; the value is the trial value.
inline int ValuePairPoints(int first, int second) {
    eng.trial.firstReply = static_cast<uint16_t>(first);
    eng.trial.secondReply = static_cast<uint16_t>(second);
    return CallSlot(117).value;
}
inline int ValuePair(const SideView& v, Offset first, Offset second) {
    return ValuePairPoints(v.Point(first), v.Point(second));
}
inline int OpposingReply(const SideView& v, Offset q) { return CallSlot(118, v.Point(q)).value; }
inline int Threat(int value) { return CallSlot(121, value).value; }

// The area evaluation and the group balance; `area` gets the evaluation's own byte.
inline int Value(int* area = nullptr) {
    const int r = CallSlot(228).value;
    if (area)
        *area = r & 0xFF;
    return CallSlot(101, r).value;
}

inline void PlayOwn(const SideView& v, Offset o) { CallSlot(40, v.Point(o), eng.currentSide); }
inline void PlayOpposing(const SideView& v, Offset o) { CallSlot(40, v.Point(o), OtherColour(eng.currentSide)); }

// Back to the trial position for the next continuation of a row.
inline void ReplayTrialStone(const SideView& v) {
    CallSlot(96);
    CallSlot(40, v.p, eng.currentSide);
}

inline void JoinGroups(int into, int from) {
    CallSlot(242, eng.groupNumber[into], eng.groupNumber[from]);
}
inline int GroupValue() { return CallSlot(232).value; }

// The group of the trial stone counts as neither settled nor credited before the
// group values are taken.
inline void ClearGroupAt(int q) {
    const uint8_t group = eng.groupNumber[q];
    if (group == 0)
        return;
    eng.groups.status[group] = 0;
    eng.groups.second[group] = 0;
}

// ---- Results ----------------------------------------------------------------

inline void Tactical(const SideView& v, int value) { CallSlot(114, v.p, value); }
inline void TacticalForOther(const SideView& v, int value) {
    eng.currentSide = OtherColour(eng.currentSide);
    CallSlot(114, v.p, value);
    eng.currentSide = OtherColour(eng.currentSide);
}
inline void RecordPair(const SideView& v, Offset o) { CallSlot(82, v.p, v.Point(o)); }
inline void SetValue(int value) { eng.trial.value = ValueByte(value); }
inline void RaiseValue(int value) { SetValue(std::max<int>(eng.trial.value, value)); }
inline void LowerValue(int value) { SetValue(std::min<int>(eng.trial.value, value)); }
inline void Resolve(uint8_t flag = 1) { eng.trial.resolved = flag; }

// ---- Tails that several rows end with -----------------------------------------

// Each further continuation of a row starts again from the trial position; the
// larger value is kept.
inline void RaiseFromTrialPosition(const SideView& v, int (*continuation)(const SideView&)) {
    ReplayTrialStone(v);
    RaiseValue(continuation(v));
}

// The answers at (+3,+1) and (+2,0) recorded, then the position valued as it stands.
inline void SettleWithAnswersBelow(const SideView& v) {
    RecordPair(v, {3, 1});
    RecordPair(v, {2, 0});
    Tactical(v, 10);
    Resolve();
    SetValue(Value());
}

// The groups rebuilt and linked, the trial stone's group neither settled nor
// credited, and the position valued with the group values.
inline void SettleWithTrialGroupCleared(const SideView& v) {
    CallSlot(231);
    ClearGroupAt(v.p);
    const int value = CallSlot(101, CallSlot(249).value).value;
    Tactical(v, 16);
    SetValue(value);
    Resolve();
}

} // namespace engine::trial_rows
