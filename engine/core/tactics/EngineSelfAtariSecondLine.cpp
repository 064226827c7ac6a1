// The self-atari trial patterns of a second-line stone surrounded on three sides:
// the sacrifice that the opponent takes from the first line, after which the
// opposing stones above run short of liberties. A matched shape whose further test
// fails ends the search in that orientation only.
#include "tactics/EngineTactics.h"
#include "tactics/EngineTrialRows.h"

#include <algorithm>

namespace engine {

namespace {

using namespace trial_rows;

constexpr Offset kBelow{0, 1}, kAboveLeft{-1, -1}, kAboveRight{1, -1}, kFarRight{3, 0};

void SettleWithThreat(const SideView& v, int value) {
    eng.trial.value = static_cast<uint8_t>(std::clamp(CallSlot(121, value).value, 0, 0xFF));
    Settle(v.p, 6);
}

bool TestsS1(const SideView& v) {
    return v.Liberties({0, -1}) < 2 && v.Liberties({-1, 0}) <= 2 && v.NoneInAtariBeside({-1, 0}) &&
           v.Liberties(kAboveRight) >= 2 && v.Snapshot(kFarRight) <= -6;
}

void ActS1(const SideView& v) {
    const int stonesAbove = v.Stones({0, -1});
    PlayReplyPair(v.Point(kBelow), v.Point(kAboveLeft));
    PlayReplyPair(v.Point(kFarRight), v.p);
    const int reply = stonesAbove == 1 ? v.Point({1, 1}) : v.Point({0, -1});
    SettleWithThreat(v, CallSlot(118, reply).value);
}

bool TestsS2(const SideView& v) {
    return v.Liberties({-1, 0}) < 2 && v.NoneInAtariBeside({-1, 0}) && v.CanPlay(kAboveRight, 1) &&
           v.Snapshot(kFarRight) <= -6;
}

void ActS2(const SideView& v) {
    const int aboveRight = v.Point(kAboveRight);
    CallSlot(82, v.p, aboveRight);
    PlayReplyPair(v.Point(kBelow), aboveRight);
    PlayReplyPair(v.Point(kFarRight), v.p);
    SettleWithThreat(v, CallSlot(118, v.Point({1, 1})).value);
    eng.currentSide = OtherColour(eng.currentSide);
    CallSlot(114, v.p, 4);
    eng.currentSide = OtherColour(eng.currentSide);
}

constexpr Row kRows[] = {
    {MakeShape({{1, -1}, {-2, -1}, {-1, -2}, {1, -2}}, {{-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {2, -1}},
               {{0, 1}, {-1, -1}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {3, 0}}),
     TestsS1, ActS1, true},
    {MakeShape({{-1, -1}, {0, -2}, {1, -2}}, {{-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {2, -1}},
               {{0, 1}, {1, -1}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {3, 0}}),
     TestsS2, ActS2, true},
};

} // namespace

// One orientation; never ends the family, the frame turns on until settled.
bool SelfAtariSecondLine(int p) {
    if (CellAt(p, Offset{0, 2}) != kOffCell)
        return false;
    for (const Offset o : {Offset{-1, 0}, Offset{0, -1}, Offset{1, 0}})
        if (CellAt(p, o) != kOpposingCell)
            return false;
    TryRows(p, kRows);
    return false;
}

} // namespace engine
