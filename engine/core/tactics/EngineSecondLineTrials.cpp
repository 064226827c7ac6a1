// The trial patterns of a second-line stone with two or more liberties: hanes and
// descents toward the edge, crawls under opposing stones, and the shapes with an
// own or opposing stone above and a stone beside. The switch also sends the shapes
// with open sides to their own rows. A matched shape whose further test fails
// ends the search in that orientation only.
#include "tactics/EngineTrialSteps.h"

namespace engine {

namespace {

using namespace trial_rows;

// Offsets are x then y, with y growing toward the edge. SecondLineTrials insists that (0,+2) is
// off the board, so kBelow and the two low offsets lie on the first line.
constexpr Offset kAbove{0, -1}, kBelow{0, 1}, kLeft{-1, 0}, kRight{1, 0};
constexpr Offset kUpLeft{-1, -1}, kUpRight{1, -1}, kLowLeft{-1, 1}, kLowRight{1, 1};

// Counts the liberties of the whole chain the trial stone belongs to, not those of the stone
// alone.
int TrialLiberties(const SideView& v) { return eng.chains.liberties[ChainOfPoint(v.p)]; }

// ---- (0,+1) opposing ------------------------------------------------------------

bool TestsS1(const SideView& v) { return v.Liberties({-2, -1}) >= 2 && v.Liberties({-1, -2}) >= 2; }
void ActS1(const SideView& v) {
    ValuePair(v, {-2, 1}, {-3, 0});
    Resolve();
}

constexpr Row kOpposingBelow[] = {
    {MakeShape({kLowLeft, {-2, 0}, {-3, 1}, {-3, -1}}, {kLeft, kBelow, {-2, -1}, {-1, -2}},
               {kAbove, kRight, kUpLeft, kLowRight, {-2, 1}, {-3, 0}}),
     TestsS1, ActS1, true},
};

// ---- (0,-1) own -------------------------------------------------------------------

bool TestsS2(const SideView& v) { return PlayLiberties(v, {-2, -1}, 1) > 2; }
// The opposing stone on the left is marked lost before the pair is valued, so a valuation that
// reads statuses sees it that way. Moving the mark after ValuePair would lose that.
void ActS2(const SideView& v) {
    Mark(v, kLeft, kLostStatus);
    ValuePair(v, kBelow, kLowLeft);
    Tactical(v, 10);
    RecordPair(v, {-2, -1});
    Resolve();
}

void ActS3(const SideView& v) {
    Pair(v, kBelow, kLowLeft);
    Pair(v, kLowRight, kUpLeft);
    Pair(v, {-2, 1}, {-2, -1});
    SetValue(Threat(OpposingReply(v, kLowLeft)));
    Tactical(v, 10);
    Resolve();
}

// The point (-2,+1) seen from (-3,0): outside the relative point table of p.
int FarLowerLeft(const SideView& v) { return CallSlot(129, v.Point({-3, 0}), v.Code({-2, 1})).value; }
// Asks for exactly three liberties on the left, then refuses only if an opposing chain with status
// bit 0x80 set stands at the far point. That point is (-5,+1) from p: (-3,0) plus (-2,+1). Chain 0
// means no chain there and passes before its colour or status is looked up.
bool TestsS4(const SideView& v) {
    if (v.Liberties(kLeft) != 3)
        return false;
    const int far = FarLowerLeft(v);
    const uint8_t chain = ChainOfPoint(far);
    return chain == 0 || ChainColour(chain) == eng.currentSide || !(eng.chains.status[chain] & 0x80);
}
void ActS4(const SideView& v) {
    RecordPair(v, {-3, 0});
    Pair(v, kBelow, {-3, 0});
    SetValue(Threat(OpposingReply(v, kLowLeft)));
    Tactical(v, 8);
    Resolve();
}

// The three points hold own stones of the matched shape that do not touch each other within it, so
// one mark cannot be relied on to cover the others.
void ActS5(const SideView& v) {
    for (const Offset o : {Offset{2, 0}, Offset{4, 0}, Offset{3, 1}})
        Mark(v, o, kSafeStatus);
    ValuePair(v, {1, -2}, kLowRight);
    Tactical(v, 14);
    Resolve();
}

// The first three lists of a shape are the own, the opposing and the empty points, as the switch
// confirms for kAbove, kLeft and kRight. The first two rows exclude each other through kUpLeft,
// own in one and empty in the other. The last row alone wants (-2,0) empty.
constexpr Row kBothSidesOpposing[] = {
    {MakeShape({kAbove, kUpLeft}, {kLeft, kRight, {-2, 0}}, {kBelow, kLowLeft, kLowRight, {-2, 1}, {-2, -1}}, {{-3, 1}},
               {{-2, -2}, {-1, -2}}),
     TestsS2, ActS2, true},
    {MakeShape({kAbove}, {kLeft, kRight, {-2, 0}},
               {kBelow, kLowLeft, kUpLeft, kLowRight, {-2, -2}, {-2, 1}, {-2, -1}, {-1, -2}}, {{-3, 1}}),
     NoFurtherTests, ActS3, true},
    {MakeShape({kAbove}, {kLeft, kRight, {-2, 0}},
               {kBelow, kLowLeft, kLowRight, {-2, 1}, {-3, 1}, {-3, 0}, {-4, 0}, {-4, 1}}, {}, {{-3, -1}}),
     TestsS4, ActS4, true},
    {MakeShape({kAbove, {2, 0}, {-2, -1}, {-1, -2}, {2, -1}, {3, -1}, {3, 1}, {4, 0}}, {kLeft, kRight, kUpRight, {2, -2}},
               {kBelow, kLowLeft, kUpLeft, kLowRight, {-2, 0}, {0, -2}, {-2, 1}, {1, -2}, {2, 1}, {-3, 1}, {-3, -1},
                {-3, 0}, {3, 0}}),
     NoFurtherTests, ActS5, true},
};

// The position's value gains 6, held at 255.
void ValuePlusSix(const SideView&) {
    SetValue(PlusSix(Value()));
    Resolve();
}
// The value step leaves no second result byte here; the row counts it as 1.
constexpr int kValueStepSecondByte = 1;
void ActS6(const SideView& v) {
    ValuePlusSix(v);
    // Here the tactical step follows a Resolve already made inside ValuePlusSix, whereas ActS2
    // makes it before resolving. The argument comes to 1 + 1 = 2.
    Tactical(v, 1 + kValueStepSecondByte);
}
// Both limits are upper bounds on the trial chain: one with six liberties fails here but still
// meets the limit of TestsS8.
bool TestsS6(const SideView& v) { return TrialLiberties(v) <= 5 && v.Liberties(kUpRight) >= 2; }
bool TestsS8(const SideView& v) { return TrialLiberties(v) <= 6 && NoneAdjacent(v, kLeft, 3); }

constexpr Row kOwnBeside[] = {
    {MakeShape({kLeft, kAbove, kRight, kLowLeft, {2, -1}}, {kUpRight, {-2, -1}, {-1, -2}, {1, -2}},
               {kBelow, kUpLeft, kLowRight, {2, 0}, {2, 1}, {3, 0}}),
     TestsS6, ActS6, true},
    {MakeShape({kLeft, kAbove, {-2, 0}, {1, -2}}, {kUpLeft, {0, -2}, {-1, -2}, {-3, -1}, {-3, 0}},
               {kRight, kBelow, kLowLeft, kUpRight, kLowRight, {2, 0}, {-2, 1}, {-2, -1}, {2, -1}, {2, 1}, {-3, 1}}, {},
               {}, {{-2, -2}}),
     NoFurtherTests, ValuePlusSix, true},
    {MakeShape({kLeft, kAbove, {-2, 0}, {-3, 0}}, {kUpLeft, {0, -2}, {-4, 0}},
               {kRight, kBelow, kLowLeft, kUpRight, {-2, 1}, {-3, 1}, {-4, 1}}, {}, {{2, 0}, {2, -1}}),
     TestsS8, ValuePlusSix, true},
};

// Three liberties pass outright, exactly two pass only with an own stone at (4,-1), and one always
// fails. The shape leaves (4,-1) open, so it has to be read here.
bool TestsS9(const SideView& v) {
    const int liberties = v.Liberties({2, -1});
    return liberties > 2 || (liberties >= 2 && v.Cell({4, -1}) == kOwnCell);
}
void ActS9(const SideView& v) {
    MarkTrialChain(v, kSafeStatus);
    RecordPair(v, {-1, -2});
    RecordPair(v, {0, -2});
    ValuePair(v, {3, 0}, {-1, -2});
    Resolve();
}
void ActS10(const SideView& v) {
    Pair(v, {0, -2}, {1, -3});
    Pair(v, kLeft, {2, 0});
    ValuePair(v, kBelow, {3, -2});
    Resolve(2);
}
// Every neighbour of the own stone at (-2,0) is fixed by the shape: opposing at the right and
// above, empty at (-3,0) and (-2,+1). A reply at (-3,0) therefore leaves it one liberty, and it is
// marked lost before that reply is valued.
void ActS11(const SideView& v) {
    Mark(v, {-2, 0}, kLostStatus);
    SetValue(OpposingReply(v, {-3, 0}));
    Resolve(2);
}
// The opposing stone on the left has own stones above it, at (-2,0) and at p, so kLowLeft is its
// last liberty. The first pair includes that point.
void ActS12(const SideView& v) {
    Pair(v, {-3, 0}, kLowLeft);
    MarkTrialChain(v, kSafeStatus);
    // This stone needs its own mark: opposing stones stand to its right and above it and its other
    // two neighbours are empty, so it is a chain apart from the trial stone's.
    Mark(v, {-2, 0}, kSafeStatus);
    ValuePair(v, {-3, -1}, kRight);
    Tactical(v, 14);
    Resolve();
}

// The first two rows have the opposing stone on the right and part on (2,0), opposing or empty.
// The last two have it on the left and part on kUpLeft, empty or own.
constexpr Row kOneSideOpposing[] = {
    {MakeShape({kAbove, {1, -2}, {2, -1}, {1, -3}, {3, -1}}, {kRight, kUpLeft, kUpRight, {2, 0}, {2, -2}, {3, -2}},
               {kLeft, kBelow, kLowLeft, kLowRight, {-2, 0}, {0, -2}, {-2, -2}, {-2, -1}, {-1, -2}, {2, 1}, {-1, -3},
                {3, 1}, {0, -3}, {3, 0}, {4, 0}, {1, -4}, {4, 1}, {2, -3}}),
     TestsS9, ActS9, true},
    {MakeShape({kAbove, {1, -2}, {2, -1}}, {kRight, kUpLeft, kUpRight, {2, -2}},
               {kLeft, kBelow, kLowLeft, kLowRight, {0, -2}, {2, 0}, {-1, -2}, {2, 1}, {-1, -3}, {1, -3}, {3, -1},
                {3, 1}, {0, -3}, {3, 0}, {2, -3}, {3, -2}}),
     NoFurtherTests, ActS10, true},
    {MakeShape({kAbove, {-2, 0}}, {kLeft, {-2, -1}}, {kRight, kBelow, kLowLeft, kUpLeft, kLowRight, {-2, 1}, {-3, 1}, {-3, 0}}),
     NoFurtherTests, ActS11, true},
    {MakeShape({kAbove, kUpLeft, {-2, 0}, {-4, -1}}, {kLeft, kUpRight, {-2, -1}},
               {kRight, kBelow, kLowLeft, kLowRight, {2, 0}, {-2, 1}, {2, -1}, {2, 1}, {-3, 1}, {-3, -1}, {-3, 0}, {-4, 0},
                {-4, 1}}),
     NoFurtherTests, ActS12, true},
};

constexpr Row kBothSidesEmpty[] = {
    {MakeShape({kAbove, kUpRight}, {kLowRight, {-2, 0}}, {kLeft, kRight, kBelow, kLowLeft, {2, 0}, {-2, 1}, {2, 1}, {3, 1}}),
     NoFurtherTests, SettleWithAnswersBelow, true},
};

// ---- (0,-1) opposing, a side own ----------------------------------------------------

void LostWithValue(uint8_t chain) {
    // The mark comes before Value is read, so a valuation that depends on chain status already
    // counts the chain as lost.
    MarkChain(chain, kLostStatus);
    SetValue(Value());
    Resolve();
}

// A cascade in which the first hit decides: an unsettled own stone at (-2,0) is given up, then a
// trial chain that can be captured at once, then one that can be captured after an opposing stone
// at kLowLeft. Only a chain that passes all three reaches the slot calls at the end.
void ActS14(const SideView& v) {
    if (!v.Settled({-2, 0})) {
        LostWithValue(ChainAt(v, {-2, 0}));
        return;
    }
    if (ReadChainCapture(ChainOfPoint(v.p)) > 0) {
        LostWithValue(ChainOfPoint(v.p));
        return;
    }
    PlayOpposing(v, kLowLeft);
    // The chain number is looked up afresh, because playing a stone may renumber the chains.
    if (ReadChainCapture(ChainOfPoint(v.p)) > 0) {
        // The opposing stone was played only for the capture reading. The trial position has to be
        // restored first, since the pair valued next uses kLowLeft again.
        ReplayTrialStone(v);
        SetValue(PlusSix(ValuePair(v, kUpLeft, kLowLeft)));
        Resolve();
        return;
    }
    CallSlot(229);
    // The bound is strict: a result of -3 leads to the call with -1, while -4 or less skips it.
    if (CallSlot(138, v.p, v.Code(kUpLeft)).value > -4)
        CallSlot(143, v.p, v.Code(kUpLeft), -1);
    SetValue(CallSlot(101, CallSlot(247).value).value);
    Resolve();
}

// Checks the points that the lists of own, opposing and empty stones leave open. An opposing stone
// at (-2,0) must be marked, and an empty kUpRight must not have an own stone or the board's side
// just beyond it.
bool TestsS15(const SideView& v) {
    if (v.Cell({-2, 0}) == kOpposingCell && !IsMarked(v, {-2, 0}))
        return false;
    if (v.Cell(kUpRight) == kEmptyCell) {
        const uint8_t beyond = v.Cell({2, -1});
        if (beyond == kOwnCell || beyond == kOffCell)
            return false;
    }
    // Group 0 stands for no group and is refused before the tables are read. The space value bound
    // is inclusive, so 15 passes and 14 fails.
    const uint8_t group = eng.savedGroups.groupNumber[v.Point(kLeft)];
    return group != 0 && eng.savedGroups.groups.status[group] != 0 && eng.savedGroups.groups.spaceValue[group] >= 15;
}
void ActS15(const SideView& v) {
    ValuePair(v, kRight, kBelow);
    Tactical(v, 10);
    Resolve();
}

void ActS16(const SideView& v) {
    // Three or more liberties at (4,-1) choose that point; two or fewer fall back to (4,0). The
    // shape has both points empty.
    const Offset first = PlayLiberties(v, {4, -1}, 2) > 2 ? Offset{4, -1} : Offset{4, 0};
    MarkTrialChain(v, kSafeStatus);
    ValuePair(v, first, kUpLeft);
    Resolve();
}

constexpr Row kOpposingAboveOwnBeside[] = {
    {MakeShape({kRight, {-2, 0}}, {kLeft, kAbove}, {kBelow, kLowLeft, kUpLeft, kLowRight, {-2, 1}}), NoFurtherTests,
     ActS14, true},
    {MakeShape({kLeft, {-2, 1}, {-2, -1}}, {kAbove}, {kRight, kBelow, kLowLeft, kLowRight, {2, 0}, {2, 1}}, {}, {},
               {kUpRight, {-2, 0}}),
     TestsS15, ActS15, true},
    {MakeShape({kRight, {1, -2}, {2, -1}, {3, -1}}, {kAbove, kUpRight, {2, 0}, {3, 0}, {2, -3}},
               {kLeft, kBelow, kLowLeft, kUpLeft, kLowRight, {0, -2}, {2, -2}, {-1, -2}, {2, 1}, {1, -3}, {3, 1}, {4, 0},
                {4, -1}, {4, 1}, {3, -2}}),
     NoFurtherTests, ActS16, true},
};

// ---- (0,-1) opposing, a side opposing ----------------------------------------------

void ActS18(const SideView& v) {
    Pair(v, {-1, -2}, kUpRight);
    ValuePair(v, {-2, -1}, kRight);
    Tactical(v, 10);
    Resolve();
}

// Two answers on the right, then the opponent's reply below is valued.
void ThreatBelowAfter(const SideView& v, Offset firstAnswer, Offset secondAnswer) {
    Pair(v, kUpRight, firstAnswer);
    RecordPair(v, kRight);
    Pair(v, kRight, secondAnswer);
    SetValue(Threat(OpposingReply(v, kBelow)));
    Resolve();
    Tactical(v, 6);
}
void ActS19(const SideView& v) { ThreatBelowAfter(v, {-2, 1}, {-2, -1}); }
// SelectS17 sends only stones with at least two liberties to these rows, so the left chain has two
// or three here.
bool TestsS20(const SideView& v) {
    return v.Liberties(kLeft) <= 3 && NoneAdjacent(v, kLeft, 3) && OnlyMarkedAdjacent(v, kAbove, 1);
}
// Passes (-3,+1) and (-2,+1) on, so kUpRight is answered at the former and kRight at the latter.
void ActS20(const SideView& v) {
    RecordPair(v, {-3, 1});
    ThreatBelowAfter(v, {-3, 1}, {-2, 1});
}
bool TestsS21(const SideView& v) { return v.Liberties(kUpLeft) > 2 && OnlyMarkedAdjacent(v, kAbove, 1); }
void ActS21(const SideView& v) {
    RecordPair(v, kUpRight);
    Pair(v, kUpRight, {-3, 0});
    RecordPair(v, {-3, -1});
    ValuePair(v, kRight, {-3, -1});
    Tactical(v, 8);
    Resolve();
}

// The rows cannot overlap. The first wants (-2,0) empty, the others want it opposing and then
// differ at (-3,0): own, opposing and empty in turn.
constexpr Row kSideStillFree[] = {
    {MakeShape({kUpLeft}, {kLeft, kAbove, {2, 0}, {-3, -1}},
               {kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {-2, -2}, {-2, 1}, {-2, -1}, {-1, -2},
                {1, -2}, {2, -1}, {-3, 1}, {-3, 0}, {-3, -2}},
               {}, {{2, -2}}),
     NoFurtherTests, ActS18, true},
    {MakeShape({kUpLeft, {0, -2}, {-1, -2}, {-3, -1}, {-3, 0}}, {kLeft, kAbove, {-2, 0}, {1, -2}},
               {kRight, kBelow, kLowLeft, kUpRight, {-2, 1}, {-2, -1}, {-3, 1}}, {}, {}, {{2, 0}, {2, -1}}),
     NoFurtherTests, ActS19, true},
    {MakeShape({kUpLeft, {0, -2}, {-4, 0}}, {kLeft, kAbove, {-2, 0}, {1, -2}, {-3, 0}},
               {kRight, kBelow, kLowLeft, kUpRight, {-2, 1}, {-3, 1}, {-4, 1}}, {}, {}, {{2, 0}, {2, -1}}),
     TestsS20, ActS20, true},
    {MakeShape({kUpLeft, {0, -2}, {-2, -1}}, {kLeft, kAbove, {-2, 0}, {-4, -1}},
               {kRight, kBelow, kLowLeft, kUpRight, {-2, 1}, {-3, 1}, {-3, -1}, {-3, 0}, {-4, 0}, {-4, 1}}),
     TestsS21, ActS21, true},
};

// The shapes using this test keep kLowLeft empty next to the stone, so its single liberty is that
// point. This is why both actions pair kRight with kLowLeft.
bool SideInAtariAlone(const SideView& v) {
    return !v.Settled(kLeft) && v.Liberties(kLeft) == 1 && NoneAdjacent(v, kLeft, 1);
}
void ActS22(const SideView& v) {
    ValuePair(v, kRight, kLowLeft);
    Tactical(v, 1);
    Resolve(2);
}
bool TestsS23(const SideView& v) { return v.Liberties(kAbove) >= 2 && SideInAtariAlone(v); }
void ActS23(const SideView& v) {
    Pair(v, kRight, kLowLeft);
    CallSlot(225, v.p);
    // Only a nonzero result at kRight brings in the opposing reply at kUpRight, a point this row's
    // shape keeps empty; otherwise the plain value stands.
    const bool influenced = CallSlot(137, v.p, v.Code(kRight)).value != 0;
    SetValue(influenced ? Threat(OpposingReply(v, kUpRight)) : Value());
    Tactical(v, 1);
    Resolve(2);
}

constexpr Row kSideInAtari[] = {
    {MakeShape({kUpLeft}, {kLeft, kAbove, kUpRight}, {kRight, kBelow, kLowLeft, kLowRight}), SideInAtariAlone, ActS22,
     true},
    {MakeShape({kUpLeft}, {kLeft, kAbove}, {kRight, kBelow, kLowLeft, kUpRight, kLowRight}), TestsS23, ActS23, true},
};

// S17 only selects: the rows after it by the liberties of the opposing stone beside.
void SelectS17(const SideView& v) {
    // The matched view is handed on instead of the bare point, so the chosen rows work from the
    // side on which S17 matched.
    if (v.Liberties(kLeft) >= 2)
        TryRowsOnSide(v, kSideStillFree);
    else
        TryRowsOnSide(v, kSideInAtari);
}
constexpr Row kOpposingAboveOpposingBeside[] = {
    {MakeShape({kUpLeft}, {kLeft, kAbove}, {kRight, kBelow, kLowLeft, kLowRight}), NoFurtherTests, SelectS17, true},
};

// ---- The switch ---------------------------------------------------------------

struct Sides {
    uint8_t left, right;
    bool Any(uint8_t content) const { return left == content || right == content; }
};

// An opposing stone on one side with an own stone or the board's edge on the other tries no rows
// at all. Without opposing or own stones the empty-sides rows are tried, though their shape still
// needs both sides empty.
void OwnAbove(int p, const Sides& s) {
    const bool opposing = s.Any(kOpposingCell);
    if (!opposing && s.Any(kOwnCell))
        TryRows(p, kOwnBeside);
    else if (!opposing)
        TryRows(p, kBothSidesEmpty);
    else if (s.left == kOpposingCell && s.right == kOpposingCell)
        TryRows(p, kBothSidesOpposing);
    else if (s.Any(kEmptyCell))
        TryRows(p, kOneSideOpposing);
}

// The own stone is tested first, so a pair of one own and one opposing side goes to the own rows,
// whose first shape is just that case.
void OpposingAbove(int p, const Sides& s) {
    if (s.Any(kOwnCell))
        TryRows(p, kOpposingAboveOwnBeside);
    else if (s.Any(kOpposingCell))
        TryRows(p, kOpposingAboveOpposingBeside);
    else
        SecondLineOpenSides(p);
}

} // namespace

// One orientation, examined only with the edge two points below; never ends the
// family, the frame turns on until settled.
bool SecondLineTrials(int p) {
    if (CellAt(p, Offset{0, 2}) != kOffCell)
        return false;
    // An opposing stone below takes precedence: the sides and the point above are then left to the
    // shape itself and choose no other rows.
    if (CellAt(p, kBelow) == kOpposingCell) {
        TryRows(p, kOpposingBelow);
        return false;
    }
    const Sides s{CellAt(p, kLeft), CellAt(p, kRight)};
    const uint8_t above = CellAt(p, kAbove);
    if (above == kOwnCell)
        OwnAbove(p, s);
    else if (above == kOpposingCell)
        OpposingAbove(p, s);
    else if (above == kEmptyCell)
        SecondLineOpenSides(p);
    return false;
}

} // namespace engine
