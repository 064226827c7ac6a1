// The self-atari trial patterns of a first-line stone: the few sacrifices beside
// an opposing stone above that the opponent must take and that leave a shortage
// of liberties. A matched shape whose further test fails ends the family.
#include "tactics/EngineTactics.h"
#include "tactics/EngineTrialRows.h"

namespace engine {

namespace {

using namespace trial_rows;

constexpr Offset kAbove{0, -1}, kLeft{-1, 0}, kRight{1, 0}, kTwoLeft{-2, 0}, kTwoRight{2, 0};

bool TestsA1(const SideView& v) { return v.Settled({-2, -1}) && v.Snapshot(kRight) == -4; }
bool TestsA2(const SideView& v) {
    const int right = v.Snapshot(kRight);
    return v.Settled({-2, -1}) && (right == -4 || (right == -6 && v.Snapshot(kTwoRight) > -4));
}
void RetakeBeside(const SideView& v) { SettleAfterRetake(v, kRight, kLeft); }

bool TestsB1(const SideView& v) { return v.SavedHere() == -1; }
void ThrowIn(const SideView& v) { SettleForcedCapture(v, kTwoRight, 4); }

constexpr Row kGroupA[] = {
    {MakeShape({kLeft, {-2, -1}}, {kAbove, {-1, -1}, {1, -1}, kTwoLeft, kTwoRight}, {kRight}),
     TestsA1, RetakeBeside, true},
    {MakeShape({kLeft, {-2, -1}}, {kAbove, {-1, -1}, {1, -1}, kTwoLeft}, {kRight, kTwoRight}),
     TestsA2, RetakeBeside, true},
};
constexpr Row kGroupB[] = {
    {MakeShape({kRight, {-1, -1}}, {kLeft, kAbove, {1, -1}}, {kTwoRight}), TestsB1, ThrowIn, true},
};

bool NearCorner(int p) {
    for (const Offset o : {kLeft, kRight, kTwoLeft, kTwoRight})
        if (CellAt(p, o) == kOffCell)
            return true;
    return false;
}

} // namespace

// Examines the first orientation with the edge below only; true ends the family.
bool SelfAtariFirstLine(int p) {
    if (CellAt(p, Offset{0, 1}) != kOffCell)
        return false;
    if (NearCorner(p) || CellAt(p, kAbove) != kOpposingCell)
        return true;
    const uint8_t left = CellAt(p, kLeft), right = CellAt(p, kRight);
    if (left == kOpposingCell || right == kOpposingCell)
        TryRows(p, kGroupB);
    else if (left == kOwnCell || right == kOwnCell)
        TryRows(p, kGroupA);
    return true;
}

} // namespace engine
