// The trial patterns of a first-line stone with two or more liberties: corner and
// near-corner shapes, connections under an own stone above, hanes beside an
// opposing stone and the shapes with the three points above and beside empty. Only
// the orientation with the edge below is examined; a matched shape whose further
// test fails ends the family.
#include "tactics/EngineTrialSteps.h"

namespace engine {

namespace {

using namespace trial_rows;

constexpr Offset kAbove{0, -1}, kLeft{-1, 0}, kRight{1, 0}, kUpLeft{-1, -1}, kUpRight{1, -1};

// ---- Group K: the corner ----------------------------------------------------

void ActK1(const SideView& v) {
    Mark(v, {-2, 0}, kSafeStatus);
    MarkTrialChain(v, kSafeStatus);
    ValuePair(v, {-3, -2}, {-1, -3});
    Tactical(v, 7);
    RecordPair(v, {-2, -2});
    Resolve();
}

constexpr Row kGroupK[] = {
    {MakeShape({kAbove, {-2, 0}, {-2, -1}, {-1, -2}}, {{-3, 0}, {-3, -1}, {-2, -3}},
               {kLeft, kUpLeft, {0, -2}, {0, -3}, {-1, -3}, {-2, -2}, {-4, 0}, {0, -4}, {-4, -1}, {-1, -4}, {-3, -2}},
               {kRight}),
     NoFurtherTests, ActK1, true},
};

// ---- Group N: next to a corner ----------------------------------------------

bool TestsN1(const SideView& v) { return PlayLiberties(v, kLeft, 2) > 2; }
void ActN1(const SideView& v) {
    MarkTrialChain(v, kLostStatus);
    SetValue(Value());
    Resolve();
}

bool TestsN2(const SideView& v) { return PlayLiberties(v, {-2, -3}, 2) <= 2; }
void ActN2(const SideView& v) {
    MarkTrialChain(v, kLostStatus);
    RecordPair(v, kLeft);
    ValuePair(v, kLeft, {-2, -2});
    Tactical(v, 10);
    Resolve();
}

void ActN3(const SideView& v) {
    MarkTrialChain(v, kLostStatus);
    Pair(v, kLeft, {-2, -1});
    RecordPair(v, {-2, -2});
    RecordPair(v, {-2, -1});
    ValuePair(v, kRight, {-2, -2});
    Tactical(v, 10);
    Resolve();
}

void GiveUpAboveAndBlock(const SideView& v) {
    Mark(v, kAbove, kLostStatus);
    Pair(v, kUpRight, {1, -2});
}
void ActN4(const SideView& v) {
    GiveUpAboveAndBlock(v);
    SetValue(Threat(OpposingReply(v, {-2, -2})));
    Resolve();
}
void ActN5(const SideView& v) {
    GiveUpAboveAndBlock(v);
    Pair(v, {-2, -1}, kRight);
    SetValue(Threat(OpposingReply(v, {-2, -2})));
    Resolve();
}

void ConnectBelowTheCut(const SideView& v, Offset cut) {
    Mark(v, kUpLeft, kSafeStatus);
    Mark(v, {0, -2}, kSafeStatus);
    RecordPair(v, cut);
    Pair(v, cut, kUpRight);
    SetValue(Threat(OpposingReply(v, {-1, -3})));
    Tactical(v, 12);
    Resolve();
}
void ActN6(const SideView& v) { ConnectBelowTheCut(v, {-1, -2}); }
void ActN7(const SideView& v) { ConnectBelowTheCut(v, {0, -3}); }

constexpr Offset kTwoRight{2, 0};
constexpr Row kGroupN[] = {
    {MakeShape({kAbove, {0, -3}}, {kUpLeft, {-1, -2}}, {kLeft, kRight, kUpRight, {0, -2}, {1, -2}, {1, -3}}, {kTwoRight}),
     TestsN1, ActN1, true},
    {MakeShape({kAbove, {-2, -1}, {-1, -3}}, {kUpLeft, kUpRight, {0, -2}, {-3, -2}},
               {kLeft, kRight, {-2, 0}, {-1, -2}, {1, -2}, {-3, -1}, {1, -3}, {-2, -2}, {-3, 0}, {0, -3}, {0, -4},
                {-1, -4}, {1, -4}, {-2, -3}},
               {kTwoRight}),
     TestsN2, ActN2, true},
    {MakeShape({kAbove, {-1, -2}, {-1, -3}}, {kUpLeft, kUpRight, {0, -2}, {-3, -2}},
               {kLeft, kRight, {-2, 0}, {-2, -1}, {1, -2}, {-3, -1}, {1, -3}, {-2, -2}, {-3, 0}, {0, -3}, {0, -4},
                {-1, -4}, {1, -4}, {-2, -3}},
               {kTwoRight}),
     NoFurtherTests, ActN3, true},
    {MakeShape({kUpLeft, {0, -2}, {-3, -2}}, {kAbove, {-2, -1}, {-1, -3}},
               {kLeft, kRight, kUpRight, {-2, 0}, {-1, -2}, {1, -2}, {-3, -1}, {1, -3}, {-2, -2}, {-3, 0}, {0, -3},
                {0, -4}, {-1, -4}, {1, -4}, {-2, -3}},
               {kTwoRight}),
     NoFurtherTests, ActN4, true},
    {MakeShape({kUpLeft, {0, -2}, {-3, -2}}, {kAbove, {-1, -2}, {-1, -3}},
               {kLeft, kRight, kUpRight, {-2, 0}, {-2, -1}, {1, -2}, {-3, -1}, {1, -3}, {-2, -2}, {-3, 0}, {0, -3},
                {0, -4}, {-1, -4}, {1, -4}, {-2, -3}},
               {kTwoRight}),
     NoFurtherTests, ActN5, true},
    {MakeShape({kUpLeft, {0, -2}, {-1, -4}}, {kAbove, {0, -3}, {-2, -2}},
               {kLeft, kRight, kUpRight, {-2, 0}, {-3, 0}, {-2, -1}, {-1, -2}, {1, -2}, {-3, -1}, {-1, -3}, {1, -3},
                {0, -4}, {1, -4}, {-3, -2}, {-2, -3}},
               {kTwoRight}),
     NoFurtherTests, ActN6, true},
    {MakeShape({kUpLeft, {0, -2}, {-1, -4}}, {kAbove, {-1, -2}, {-2, -2}},
               {kLeft, kRight, kUpRight, {-2, 0}, {-3, 0}, {-2, -1}, {0, -3}, {1, -2}, {-3, -1}, {-1, -3}, {1, -3},
                {0, -4}, {1, -4}, {-3, -2}, {-2, -3}},
               {kTwoRight}),
     NoFurtherTests, ActN7, true},
};

// ---- (0,-1) own ---------------------------------------------------------------

bool TestsH0(const SideView& v) { return v.SavedHere() == 8; }
void FillOwnEye(const SideView&) {
    SetValue(0);
    Resolve();
}

void ActH1(const SideView& v) {
    Mark(v, kRight, kLostStatus);
    MarkTrialChain(v, kSafeStatus);
    ValuePair(v, {-1, -2}, {1, -3});
    RecordPair(v, {0, -2});
    Resolve();
}

constexpr Row kGroupH0[] = {
    {MakeShape({kAbove, kLeft, kRight}, {}, {}), TestsH0, FillOwnEye, false},
};
constexpr Row kGroupH1[] = {
    {MakeShape({kAbove, {1, -2}, {2, -1}, {-2, -2}}, {kRight, kUpLeft, kUpRight, {0, -3}, {-1, -4}},
               {kLeft, {-2, 0}, {0, -2}, kTwoRight, {-2, -1}, {-1, -2}, {-3, 0}, {-3, -1}, {-1, -3}, {1, -3}, {2, -2},
                {0, -4}, {1, -4}, {-3, -2}, {-2, -3}, {2, -3}},
               {{3, 0}}),
     NoFurtherTests, ActH1, true},
};

bool TestsQ1(const SideView& v) {
    const uint8_t beside = ChainAt(v, {-2, -1});
    return IsMarked(v, {-2, -1}) && eng.chains.liberties[beside] == 1 && v.Settled(kAbove) && v.CanPlay(kLeft, 1);
}
void ActQ1(const SideView& v) {
    int area = 0;
    int value = Value(&area);
    if (area >= 0x20) {
        value += 3;
        Tactical(v, 3);
    }
    SetValue(value);
    Resolve(2);
}

void ActQ2(const SideView& v) {
    int area = 0;
    const int value = Value(&area);
    Resolve(2);
    if (static_cast<int8_t>(area) < 0x20) {
        SetValue(value);
    } else if (v.Cell({-3, -1}) == kOpposingCell && v.Liberties({-2, 0}) > 3 && v.Liberties({-2, -2}) > 2) {
        SetValue(value + 2);
    } else {
        SetValue(value + 3);
        Tactical(v, 3);
    }
}

void ActQ3(const SideView& v) {
    Pair(v, {-1, -2}, {2, -1});
    ValuePair(v, {1, -3}, kRight);
    Resolve();
}

bool TestsQ4(const SideView& v) { return v.Settled({0, -2}) && v.Settled(kUpLeft) && v.CanPlay(kLeft, 2); }
void ActQ4(const SideView& v) {
    const int first = Value();
    CallSlot(99);
    Pair(v, kLeft, {2, -1});
    SetValue(std::min(first, Value()));
    Resolve(2);
}

constexpr Row kGroupH2[] = {
    {MakeShape({kAbove, {-2, -1}}, {kUpLeft, {-2, 0}}, {kLeft, kRight}), TestsQ1, ActQ1, true},
    {MakeShape({kAbove, {0, -2}, {-1, -2}}, {kUpLeft, {-2, 0}, {-2, -2}}, {kLeft, kRight, {-2, -1}}, {}, {},
               {{-3, -1}}),
     NoFurtherTests, ActQ2, true},
    {MakeShape({kAbove, {1, -2}, {-2, -2}}, {kUpLeft, kUpRight, {0, -3}},
               {kLeft, kRight, {-2, 0}, {0, -2}, kTwoRight, {2, -2}, {-2, -1}, {-1, -2}, {2, -1}, {-1, -3}, {1, -3},
                {2, -3}},
               {{3, 0}}),
     NoFurtherTests, ActQ3, true},
    {MakeShape({kAbove, {1, -2}}, {kUpLeft, {0, -2}}, {kLeft, kRight, kUpRight, kTwoRight, {2, -1}, {3, -1}}, {},
               {{2, -2}}),
     TestsQ4, ActQ4, true},
};

// ---- (0,-1) empty, a side opposing ---------------------------------------------

// After the reply pair the group at `from` joins the group at `into`, and the
// joined groups are valued.
void JoinAndValue(const SideView& v, int first, Offset second, Offset into, int from, Offset pairA, Offset pairB,
                  int tactical) {
    PlayReplyPair(first, v.Point(second));
    CallSlot(230);
    JoinGroups(v.Point(into), from);
    SetValue(GroupValue());
    RecordPair(v, pairA);
    RecordPair(v, pairB);
    Tactical(v, tactical);
    Resolve();
}

void ActJ1(const SideView& v) {
    JoinAndValue(v, v.Point(kAbove), {-3, 0}, {-2, -2}, v.Point({-3, 0}), {-4, 0}, {-3, -1}, 10);
}
void ActJ3(const SideView& v) { JoinAndValue(v, v.Point({-4, 0}), kUpLeft, {-1, -2}, v.p, kAbove, kRight, 12); }

// The own chain at `chain` is in atari: the opponent takes its liberty first.
bool ShortOfLiberties(const SideView& v, Offset chain) { return v.Liberties(chain) < 2; }
void TakeTheLibertyOf(const SideView& v, Offset chain) {
    const EngineResult liberty = CallSlot(206, ChainAt(v, chain), 1);
    JoinAndValue(v, liberty.refused ? 0 : liberty.value, kUpLeft, {-1, -2}, v.p, kAbove, kRight, 12);
}
bool TestsJ4(const SideView& v) { return ShortOfLiberties(v, {-3, 0}); }
void ActJ4(const SideView& v) { TakeTheLibertyOf(v, {-3, 0}); }
bool TestsJ5(const SideView& v) { return ShortOfLiberties(v, {-4, 0}); }
void ActJ5(const SideView& v) { TakeTheLibertyOf(v, {-4, 0}); }

constexpr Row kGroupJ[] = {
    {MakeShape({kUpLeft, {-2, -2}}, {kLeft, kUpRight, {-2, 0}}, {kAbove, kRight, {-2, -1}, {-3, -1}, {-3, 0}, {-4, 0}},
               {}, {{-1, -2}}),
     NoFurtherTests, ActJ1, true},
    {MakeShape({kUpLeft, {-2, -2}}, {kLeft, {-2, 0}, {2, -1}},
               {kAbove, kRight, kUpRight, {-2, -1}, {-3, -1}, {-3, 0}, {-4, 0}}, {}, {{-1, -2}}),
     NoFurtherTests, ActJ1, true},
    {MakeShape({{-2, -1}, {-1, -2}, {-3, 0}}, {kLeft, {-2, 0}, {-3, -1}}, {kAbove, kRight, kUpLeft, {-4, 0}}),
     NoFurtherTests, ActJ3, true},
    {MakeShape({{-2, -1}, {-1, -2}, {-3, 0}}, {kLeft, {-2, 0}, {-3, -1}}, {kAbove, kRight, kUpLeft}), TestsJ4, ActJ4,
     true},
    {MakeShape({{-2, -1}, {-1, -2}, {-3, -1}, {-4, 0}}, {kLeft, {-2, 0}, {-3, 0}, {-4, -1}}, {kAbove, kRight, kUpLeft}),
     TestsJ5, ActJ5, true},
};

// ---- (0,-1) and both sides empty ----------------------------------------------

void AnswerAtTheSide(const SideView& v, Offset a, int tactical) {
    ValuePair(v, a, kRight);
    Tactical(v, tactical);
    RecordPair(v, kRight);
    RecordPair(v, kTwoRight);
    Resolve();
}

bool TestsT1(const SideView& v) {
    return v.Liberties(kUpRight) <= 3 && v.Liberties({0, -3}) > 2 && !v.CanPlay(kLeft, 2) &&
           v.Liberties(kUpLeft) <= 3 && v.Liberties({2, -1}) > 2 && NoneAdjacent(v, kUpRight, 2);
}
void ActT1(const SideView& v) {
    Mark(v, kUpLeft, kSafeStatus);
    AnswerAtTheSide(v, {0, -2}, 4);
}

void BothDiagonalsSafe(const SideView& v) {
    Mark(v, kUpLeft, kSafeStatus);
    Mark(v, kUpRight, kSafeStatus);
}
bool TestsU1(const SideView& v) { return Saved(v, {-3, -1}) > -3 && Saved(v, {-2, -2}) > -3; }
void ActU1(const SideView& v) {
    BothDiagonalsSafe(v);
    ValuePair(v, {-2, 0}, {2, -1});
    Tactical(v, 6);
    Resolve();
}
void ActU2(const SideView& v) {
    BothDiagonalsSafe(v);
    ValuePair(v, {-2, -1}, {2, -1});
    Tactical(v, 6);
    Resolve();
}
bool TestsU3(const SideView&) { return eng.trial.captureCount == 1; }
void ActU3(const SideView& v) {
    BothDiagonalsSafe(v);
    CallSlot(230);
    CallSlot(143, v.p, v.Code(kAbove), 8);
    CallSlot(143, v.p, v.Code(kLeft), 8);
    eng.groupNumber[v.Point(kLeft)] = eng.groupNumber[v.p];
    SetValue(GroupValue());
    RecordPair(v, kRight);
    Tactical(v, 14);
    Resolve();
}

bool SideStoneRoom(const SideView& v, int opposingLimit) {
    return v.Liberties(kUpRight) <= opposingLimit && v.Liberties({2, -1}) > 2 && PlayLiberties(v, {3, 0}, 1) > 2 &&
           NoneAdjacent(v, kUpRight, 2);
}
bool TestsW1(const SideView& v) { return SideStoneRoom(v, 3); }
void ActW1(const SideView& v) { AnswerAtTheSide(v, kUpLeft, 4); }
bool TestsW2(const SideView& v) { return v.Liberties({-2, -3}) > 2 && SideStoneRoom(v, 4); }
void ActW2(const SideView& v) { AnswerAtTheSide(v, {-2, -2}, 6); }

bool TestsZ1(const SideView& v) { return !SnapshotDeadGroup(v, {0, -2}); }
bool TestsZ2(const SideView& v) { return !SnapshotDeadGroup(v, {1, -2}); }
void ActZ(const SideView& v) {
    Pair(v, kAbove, kUpLeft);
    PlayOpposing(v, kRight);
    CallSlot(99);
    SetValue(Value());
    Resolve();
}

constexpr Row kGroupL1[] = {
    {MakeShape({kUpLeft, {-1, -2}, {2, -1}, {1, -3}}, {kUpRight, {1, -2}, {0, -3}},
               {kLeft, kAbove, kRight, {0, -2}, kTwoRight, {3, 0}}, {}, {{3, -1}}),
     TestsT1, ActT1, true},
};
constexpr Row kGroupL2[] = {
    {MakeShape({kUpLeft, kUpRight, {0, -2}, {-2, -1}, {-1, -2}}, {{-2, -2}, {2, -2}, {1, -2}, {-3, -1}, {-1, -3}, {0, -3}},
               {kLeft, kAbove, kRight, {-2, 0}, kTwoRight, {2, -1}, {3, -1}, {3, 0}}),
     TestsU1, ActU1, true},
    {MakeShape({kUpLeft, kUpRight, {0, -2}, {-1, -2}}, {{-2, -2}, {2, -2}, {1, -2}, {-1, -3}, {0, -3}},
               {kLeft, kAbove, kRight, {-2, 0}, kTwoRight, {-2, -1}, {2, -1}, {-3, -1}, {3, -1}, {-3, 0}, {3, 0}}),
     NoFurtherTests, ActU2, true},
    {MakeShape({kUpLeft, kUpRight, {0, -2}, {-1, -2}, {3, -2}}, {{-2, -2}, {1, -2}, {2, -1}, {-1, -3}, {0, -3}},
               {kLeft, kAbove, kRight, {-2, 0}, kTwoRight, {-2, -1}, {-3, -1}, {1, -3}, {3, -1}, {-3, 0}, {3, 0},
                {2, -2}, {4, 0}, {4, -1}, {-3, -2}, {-2, -3}}),
     TestsU3, ActU3, true},
};
constexpr Row kGroupL3[] = {
    {MakeShape({{2, -1}, {-2, -2}}, {kUpRight, {0, -2}, {-2, -1}, {-1, -2}, {1, -2}},
               {kLeft, kAbove, kRight, kUpLeft, {-2, 0}, kTwoRight, {3, 0}}, {}, {{3, -1}}),
     TestsW1, ActW1, true},
    {MakeShape({{2, -1}, {-2, -3}}, {kUpRight, {0, -2}, {-1, -2}, {1, -2}, {-3, -2}},
               {kLeft, kAbove, kRight, kUpLeft, {-2, 0}, kTwoRight, {-2, -1}, {-3, -1}, {-2, -2}, {3, 0}}, {},
               {{3, -1}}),
     TestsW2, ActW2, true},
};
constexpr Row kGroupL4[] = {
    {MakeShape({{-1, -2}}, {{0, -2}}, {kLeft, kAbove, kRight, kUpLeft, kUpRight, kTwoRight}, {}, {}, {{1, -2}}),
     TestsZ1, ActZ, true},
    {MakeShape({{-1, -2}}, {{1, -2}}, {kLeft, kAbove, kRight, kUpLeft, kUpRight, {0, -2}, kTwoRight}), TestsZ2, ActZ,
     true},
};

// ---- The switch ---------------------------------------------------------------

struct Around {
    uint8_t left, right, upLeft, upRight;
    bool Either(uint8_t a, uint8_t b, uint8_t content) const { return a == content || b == content; }
    bool Side(uint8_t content) const { return Either(left, right, content); }
    bool Diagonal(uint8_t content) const { return Either(upLeft, upRight, content); }
};

void OwnAbove(int p, const Around& a) {
    if (a.left == kOwnCell && a.right == kOwnCell)
        TryRows(p, kGroupH0);
    else if (a.Side(kOwnCell))
        return;
    else if (a.Side(kOpposingCell))
        TryRows(p, kGroupH1);
    else
        TryRows(p, kGroupH2);
}

void EmptyAbove(int p, const Around& a) {
    if (a.Side(kOwnCell))
        return;
    if (a.Side(kOpposingCell)) {
        TryRows(p, kGroupJ);
        return;
    }
    const bool own = a.Diagonal(kOwnCell), opposing = a.Diagonal(kOpposingCell);
    if (own && opposing)
        TryRows(p, kGroupL1);
    else if (own)
        TryRows(p, kGroupL2);
    else if (opposing && !(a.upLeft == kOpposingCell && a.upRight == kOpposingCell))
        TryRows(p, kGroupL3);
    else if (a.upLeft == kEmptyCell && a.upRight == kEmptyCell)
        TryRows(p, kGroupL4);
}

} // namespace

// Examines the orientation with the edge below only; true ends the family.
bool FirstLineTrials(int p) {
    if (CellAt(p, Offset{0, 1}) != kOffCell)
        return false;
    const Around a{CellAt(p, kLeft), CellAt(p, kRight), CellAt(p, kUpLeft), CellAt(p, kUpRight)};
    if (a.Side(kOffCell)) {
        TryRows(p, kGroupK);
        return true;
    }
    if (CellAt(p, Offset{-2, 0}) == kOffCell || CellAt(p, kTwoRight) == kOffCell) {
        TryRows(p, kGroupN);
        if (eng.trial.resolved != 0)
            return true;
    }
    const uint8_t above = CellAt(p, kAbove);
    if (above == kOwnCell)
        OwnAbove(p, a);
    else if (above == kEmptyCell)
        EmptyAbove(p, a);
    return true;
}

} // namespace engine
