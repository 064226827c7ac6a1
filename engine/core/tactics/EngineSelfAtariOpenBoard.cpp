// The self-atari trial patterns away from the edge, chosen by the point below the
// trial stone: sacrifices the opponent must take (D, E), a push between two own
// stones (F) and the cut beside an own stone on the lower diagonal (G). A matched
// shape whose further test fails ends the search in that orientation only.
#include "tactics/EngineTactics.h"
#include "tactics/EngineTrialRows.h"

#include <algorithm>

namespace engine {

namespace {

using namespace trial_rows;

constexpr Offset kBelow{0, 1}, kAbove{0, -1}, kTwoAbove{0, -2}, kTwoBelow{0, 2};
constexpr Offset kLeft{-1, 0}, kRight{1, 0}, kTwoRight{2, 0};
constexpr Offset kLowLeft{-1, 1}, kLowRight{1, 1}, kUpLeft{-1, -1}, kUpRight{1, -1};

bool ThrowInTest(const SideView& v) { return v.SavedHere() == -1; }
void ThrowInBelow(const SideView& v) { SettleForcedCapture(v, kTwoBelow, 4); }

bool LowerPairSettled(const SideView& v) { return v.Settled({-1, 2}) && v.Settled({1, 2}); }
// The snapshot at near reads -4, or -6 with the one at far above -4.
bool ShortOfRoom(const SideView& v, Offset near, Offset far, bool withFar) {
    const int s = v.Snapshot(near);
    return s == -4 || (withFar && s == -6 && v.Snapshot(far) > -4);
}
bool TestsD1(const SideView& v) { return LowerPairSettled(v) && ShortOfRoom(v, kRight, kTwoRight, false); }
bool TestsD2(const SideView& v) { return LowerPairSettled(v) && ShortOfRoom(v, kRight, kTwoRight, true); }
bool TestsE1(const SideView& v) { return LowerPairSettled(v) && ShortOfRoom(v, kAbove, kTwoAbove, false); }
bool TestsE2(const SideView& v) { return LowerPairSettled(v) && ShortOfRoom(v, kAbove, kTwoAbove, true); }
void RetakeBelowFromTheSide(const SideView& v) { SettleAfterRetake(v, kRight, kBelow); }
void RetakeBelowFromAbove(const SideView& v) { SettleAfterRetake(v, kAbove, kBelow); }

bool TestsF(const SideView& v) { return v.NoneInAtariBeside(kBelow); }
void PushAbove(const SideView& v) {
    eng.trial.firstReply = static_cast<uint16_t>(v.Point(kAbove));
    eng.trial.secondReply = static_cast<uint16_t>(v.p);
    CallSlot(117);
    Settle(v.p, 1);
}

// G1: the own settled chain on the lower diagonal, the cut at the upper diagonal.
bool TestsG1(const SideView& v) {
    if (!v.Settled(kLowLeft))
        return false;
    const EngineResult cut =
        CallSlot(149, v.p, v.Code(kRight), v.Code(kUpLeft), eng.viewColourSwap ? 2 : 1);
    if (cut.refused || (cut.value < 2 && cut.value2 != 1 && cut.value2 != 2))
        return false;
    if (cut.value2 == 2)
        return true;  // an own eye filled: the saved influence is not asked
    const int saved = CallSlot(140, v.p, v.Code(kUpLeft)).value;
    return saved != -1 && saved >= -3;
}

void ActG1(const SideView& v) {
    TrialReading& t = eng.trial;
    if (v.Liberties(kBelow) >= 2 && v.CanPlay(kUpLeft, 2)) {
        t.value = static_cast<uint8_t>(std::clamp(CallSlot(118, v.Point(kUpLeft)).value, 0, 0xFF));
        t.resolved = 1;
        return;
    }
    const int cut = v.Point(kUpLeft);
    CallSlot(82, v.p, cut);
    PlayReplyPair(v.Point(kRight), cut);
    const uint8_t chain = eng.board[cut] & 0x7F;
    if (chain != 0 && chain < kChainCount)
        CallSlot(221, chain);
    if (chain == 0 || chain >= kChainCount || eng.chains.status[chain] < 0x20) {
        CallSlot(96);
        CallSlot(40, v.p, eng.currentSide);
        return;
    }
    t.value = static_cast<uint8_t>(std::clamp(AreaUpdateValue(), 0, 0xFF));
    Settle(v.p, 4);
}

constexpr Row kGroupD[] = {
    {MakeShape({kBelow, kUpLeft, kUpRight}, {kLeft, kAbove, kRight, kLowLeft, kLowRight}, {kTwoBelow}),
     ThrowInTest, ThrowInBelow, false},
    {MakeShape({kBelow, {-1, 2}, {1, 2}}, {kLeft, kAbove, kLowLeft, kUpRight, kLowRight, kTwoRight, kTwoBelow},
               {kRight}),
     TestsD1, RetakeBelowFromTheSide, true},
    {MakeShape({kBelow, {-1, 2}, {1, 2}}, {kLeft, kAbove, kLowLeft, kUpRight, kLowRight, kTwoBelow},
               {kRight, kTwoRight}),
     TestsD2, RetakeBelowFromTheSide, true},
};
constexpr Row kGroupE[] = {
    {MakeShape({kBelow, {-1, 2}, {1, 2}}, {kLeft, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, kTwoAbove, kTwoBelow},
               {kAbove}),
     TestsE1, RetakeBelowFromAbove, false},
    {MakeShape({kBelow, {-1, 2}, {1, 2}}, {kLeft, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, kTwoBelow},
               {kAbove, kTwoAbove}),
     TestsE2, RetakeBelowFromAbove, false},
};
constexpr Row kGroupF[] = {
    {MakeShape({kBelow, kUpLeft, kUpRight, kTwoAbove}, {kLeft, kRight}, {kAbove}), TestsF, PushAbove, false},
    {MakeShape({kBelow, kUpLeft, kUpRight}, {kLeft, kRight, kTwoAbove}, {kAbove}), TestsF, PushAbove, false},
};
constexpr Row kGroupG[] = {
    {MakeShape({kLowLeft}, {kLeft, kAbove, kBelow, kUpRight, kLowRight, kTwoRight}, {kRight, kUpLeft}),
     TestsG1, ActG1, true},
};

bool Is(int p, Offset o, uint8_t content) { return CellAt(p, o) == content; }

void OwnBelow(int p) {
    if (Is(p, kAbove, kOpposingCell)) {
        TryRows(p, kGroupD);
    } else if (Is(p, kAbove, kEmptyCell)) {
        if (Is(p, kLowLeft, kOwnCell) || Is(p, kUpRight, kOwnCell))
            TryRows(p, kGroupF);
        else if (Is(p, kLowLeft, kOpposingCell) || Is(p, kUpRight, kOpposingCell))
            TryRows(p, kGroupE);
    }
}

void OpposingBelow(int p) {
    for (const Offset o : {kLeft, kAbove, kRight, kBelow})
        if (Is(p, o, kOwnCell))
            return;
    if (Is(p, kAbove, kOpposingCell))
        TryRows(p, kGroupG);
}

} // namespace

// One orientation; never ends the family, the frame turns on until settled.
bool SelfAtariOpenBoard(int p) {
    const uint8_t below = CellAt(p, kBelow);
    if (below == kOwnCell)
        OwnBelow(p);
    else if (below == kOpposingCell)
        OpposingBelow(p);
    return false;
}

} // namespace engine
