// The trial patterns of a second-line stone with an opposing stone above and both
// sides empty, or with an empty point above: peeps and cuts the opponent must
// answer, hane-connect and monkey-jump sequences along the edge, and shapes that
// link the stone to stones two lines away. Reached from the second-line switch.
#include "tactics/EngineTrialSteps.h"

namespace engine {

namespace {

using namespace trial_rows;

// dy grows towards the edge. The trial stone stands on the second line, so kBelow and the two
// lower diagonals are first-line points with nothing beneath them.
constexpr Offset kAbove{0, -1}, kBelow{0, 1}, kLeft{-1, 0}, kRight{1, 0};
constexpr Offset kUpLeft{-1, -1}, kUpRight{1, -1}, kLowLeft{-1, 1}, kLowRight{1, 1};

// ---- (0,-1) opposing, one upper diagonal own ---------------------------------------

// No own stone at (+3,+1) to make the cut pointless.
bool NoOwnStoneFarBelow(const SideView& v) { return v.Cell({3, 1}) != kOwnCell; }
// The own stone on the upper diagonal is not short of liberties.
bool DiagonalHasRoom(const SideView& v) {
    // Three liberties are enough by themselves. Exactly two pass only if (-2,-1) is own or off the
    // board, so an empty or opposing point there rejects the shape.
    const int liberties = v.Liberties(kUpLeft);
    return liberties > 2 || (liberties == 2 && OwnOrEdge(v.Cell({-2, -1})));
}

// The own answer that the cut beside calls for, by what (-2,-1) holds.
Offset CutAnswer(const SideView& v) {
    const uint8_t cell = v.Cell({-2, -1});
    // An own stone or the edge at (-2,-1) gives (0,+1), an opposing stone gives (-2,0), and an
    // empty point gives (-1,0).
    return OwnOrEdge(cell) ? kBelow : cell == kOpposingCell ? Offset{-2, 0} : kLeft;
}
bool IsBelow(Offset o) { return o.dx == kBelow.dx && o.dy == kBelow.dy; }
// Only the answer at (0,+1) is reduced; the other two answers of CutAnswer keep the value as read.
int ForAnswer(Offset answer, int value) { return IsBelow(answer) ? LessSix(value) : value; }

// The opponent cuts at (+1,0) and the own side answers; an answer on the first
// line is worth 6 less.
void CutAndAnswer(const SideView& v) {
    // The answer is chosen before the cut is played, from the board with only the trial stone
    // added. ValuePair already leaves a value behind, so the adjusted one is stored after it. S24,
    // S25, S30 and S33 share this step and differ in shape and tests.
    const Offset answer = CutAnswer(v);
    SetValue(ForAnswer(answer, ValuePair(v, kRight, answer)));
    Tactical(v, 4);
    Resolve(2);
}

bool TestsS24(const SideView& v) { return NoOwnStoneFarBelow(v) && DiagonalHasRoom(v); }
// S25 accepts an opposing stone above with two liberties, while S26 and S27 ask for at least
// three.
bool TestsS25(const SideView& v) { return v.Liberties(kAbove) >= 2 && DiagonalHasRoom(v); }
bool TestsS26(const SideView& v) { return v.Liberties(kAbove) > 2 && DiagonalHasRoom(v); }

// The opponent pushes at (+1,0) and the own side answers; the reading then scores
// the balance for the current side, and is left so.
Offset PushAndAnswer(const SideView& v) {
    // The answer is returned because the caller still needs it to decide on the first-line
    // reduction.
    const Offset answer = CutAnswer(v);
    PlayOpposing(v, kRight);
    PlayOwn(v, answer);
    eng.trial.otherSide = eng.currentSide;
    return answer;
}
void ActS26(const SideView& v) {
    // The line runs (+1,0), own answer, then (+1,-1), so it stops with the own side to play and
    // the value goes through Threat. The first-line reduction is applied last, on top of that
    // result.
    const Offset answer = PushAndAnswer(v);
    PlayOpposing(v, kUpRight);
    SetValue(ForAnswer(answer, Threat(Value())));
    Tactical(v, 6);
    Resolve(2);
}
void ActS27(const SideView& v) {
    // PushAndAnswer is not used here because the first value must be read before otherSide is
    // changed. The second is read after the change and after the opponent's extra move at (+2,-1).
    // The lower one counts, and the first-line reduction is applied once, to the minimum.
    const Offset answer = CutAnswer(v);
    PlayOpposing(v, kRight);
    PlayOwn(v, answer);
    const int first = Value();
    eng.trial.otherSide = eng.currentSide;
    PlayOpposing(v, {2, -1});
    CallSlot(99);
    SetValue(ForAnswer(answer, std::min(first, Threat(Value()))));
    Resolve(2);
}

void ActS28(const SideView& v) {
    // The opposing stone above is enclosed except at (+1,-1), and the opponent runs out there
    // while the own side plays (-2,0). The own stones on the upper left are marked safe before the
    // groups are scored.
    Mark(v, kUpLeft, kSafeStatus);
    Mark(v, {-2, -2}, kSafeStatus);
    RecordPair(v, {-2, -1});
    Pair(v, kUpRight, {-2, 0});
    SettleWithTrialGroupCleared(v);
}
void ActS29(const SideView& v) {
    // Both opposing stones are chased in turn. The one above has only (+1,-1) left and escapes
    // there; own (-2,-2) then leaves the one on (-1,-2) only (-1,-3), which the opponent takes
    // before the own side plays (-2,0).
    Mark(v, kUpLeft, kSafeStatus);
    RecordPair(v, {-2, -2});
    Pair(v, kUpRight, {-2, -2});
    ValuePair(v, {-1, -3}, {-2, 0});
    RecordPair(v, {-2, -1});
    Resolve();
}

// The opposing stone above: in atari ends the search, with more than two
// liberties goes on, with two goes on unless the own side could simply play at
// `answer` beside an empty (0,-2).
bool AboveWorthCutting(const SideView& v, bool answerFree) {
    // One liberty gives false and three or more give true without looking further. With two, an
    // opposing stone or the edge at (0,-2) gives true, and otherwise the result depends on
    // answerFree.
    const int liberties = v.Liberties(kAbove);
    if (liberties != 2)
        return liberties > 2;
    return OpposingOrEdge(v.Cell({0, -2})) || !answerFree;
}
bool TestsS30(const SideView& v) {
    // For S30 the answer counts as free if the own side may play at (0,-2) at all. S33 asks more
    // of its point: an own stone at (+1,-1) must get at least three liberties.
    return AboveWorthCutting(v, v.CanPlay({0, -2}, 1)) && DiagonalHasRoom(v);
}
void ActS31(const SideView& v) {
    // Here the nearest own stone on the right is at (+3,-1), and the answer to the extension is
    // (+1,0).
    ValuePair(v, {0, -2}, kRight);
    Tactical(v, 8);
    Resolve();
}
void ActS32(const SideView& v) {
    // With an own stone on (+2,-1) the answer moves up to (+1,-1), where it touches that stone and
    // closes the right side of the opposing pair.
    Mark(v, kUpLeft, kSafeStatus);
    ValuePair(v, {0, -2}, kUpRight);
    RecordPair(v, kRight);
    Tactical(v, 10);
    Resolve();
}
bool TestsS33(const SideView& v) {
    return AboveWorthCutting(v, PlayLiberties(v, kUpRight, 1) > 2) && NoOwnStoneFarBelow(v) && DiagonalHasRoom(v);
}

constexpr Row kOneOwnOneOpposing[] = {
    {MakeShape({kUpLeft}, {kAbove, kUpRight},
               {kLeft, kRight, kBelow, kLowLeft, kLowRight, {-2, 0}, {2, 0}, {-2, 1}, {2, 1}}),
     TestsS24, CutAndAnswer, true},
    {MakeShape({kUpLeft}, {kAbove, kUpRight}, {kLeft, kRight, kBelow, kLowLeft, kLowRight, {-2, 0}, {-2, 1}}, {{2, 0}}),
     TestsS25, CutAndAnswer, true},
};

// S33 stays last because boards of S26, S27, S31 and S32 fit its shape as well. A failed test on a
// matched shape ends that orientation, so in front it would keep them from being tried.
constexpr Row kOneOwnOneEmpty[] = {
    {MakeShape({kUpLeft, {2, -1}}, {kAbove, {0, -2}},
               {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 1}, {2, 1}, {3, 1}}, {},
               {{3, -1}, {3, 0}}),
     TestsS26, ActS26, true},
    {MakeShape({kUpLeft}, {kAbove, {0, -2}},
               {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 1}, {2, -1}, {2, 1}, {3, 1},
                {3, 0}}),
     TestsS26, ActS27, true},
    {MakeShape({kUpLeft, {0, -2}, {-2, -2}}, {kAbove, {-1, -2}, {2, -1}, {-1, -3}},
               {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {2, -2}, {-2, 1}, {-2, -1},
                {1, -2}, {1, -3}, {0, -3}},
               {}, {{-3, -1}, {-3, -2}}),
     NoFurtherTests, ActS28, true},
    {MakeShape({kUpLeft, {0, -2}}, {kAbove, {-1, -2}, {2, -1}},
               {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, -2}, {2, -2}, {-2, 1},
                {-2, -1}, {1, -2}, {-3, -1}, {-1, -3}, {1, -3}, {3, -1}, {0, -3}, {-3, -2}, {-2, -3}}),
     NoFurtherTests, ActS29, true},
    {MakeShape({kUpLeft}, {kAbove}, {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {-2, 1}}, {{2, 0}}),
     TestsS30, CutAndAnswer, true},
    {MakeShape({kUpLeft, {-2, -1}, {3, -1}}, {kAbove},
               {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {2, -2}, {-2, 1},
                {1, -2}, {2, -1}, {2, 1}, {-3, 0}, {3, 0}}),
     NoFurtherTests, ActS31, true},
    {MakeShape({kUpLeft, {-2, -1}, {2, -1}}, {kAbove},
               {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {2, -2}, {-2, 1},
                {1, -2}, {2, 1}, {-3, 0}}),
     NoFurtherTests, ActS32, true},
    {MakeShape({kUpLeft}, {kAbove}, {kLeft, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 1}, {2, 1}}),
     TestsS33, CutAndAnswer, true},
};

// ---- (0,-1) opposing, no upper diagonal own ------------------------------------------

bool TestsS34(const SideView& v) {
    // The opposing pair on (0,-1) and (+1,-1) has (-1,-1) and (+1,0) empty by the shape, so at
    // most two liberties means exactly these two.
    return v.Liberties(kAbove) <= 2 && v.Liberties({0, -2}) > 2 && v.Settled({2, 0}) && v.Liberties({2, 0}) > 2 &&
           NoneAdjacent(v, kAbove, 2);
}
void ActS34(const SideView& v) {
    // The opponent leaves through (+1,0), joining the stone on (+2,0), and the own side takes
    // (-1,-1), the pair's other liberty.
    ValuePair(v, kRight, kUpLeft);
    Tactical(v, 8);
    TacticalForOther(v, 2);
    Resolve();
    RecordPair(v, kUpLeft);
    RecordPair(v, {-1, -2});
}

constexpr Row kDiagonalOpposing[] = {
    {MakeShape({{0, -2}, {2, -1}}, {kAbove, kUpRight, {2, 0}}, {kLeft, kRight, kBelow, kLowLeft, kUpLeft, kLowRight, {-1, -2}},
               {{-2, 0}}, {}, {{2, 1}}),
     TestsS34, ActS34, true},
};

// ---- (0,-1) opposing, sides and upper diagonals empty --------------------------------

bool TestsS35(const SideView& v) { return v.Liberties({2, -1}) >= 4; }
void ActS35(const SideView& v) {
    RecordPair(v, kRight);
    ValuePair(v, kLeft, kRight);
    Tactical(v, 1);
    Resolve();
}

// The groups of the stones at (-2,-1) and (+2,-1) joined into the group at `into`.
void JoinBothWings(int into, const SideView& v) {
    CallSlot(230);
    JoinGroups(into, v.Point({-2, -1}));
    JoinGroups(into, v.Point({2, -1}));
}
void ActS36(const SideView& v) {
    // The first reading takes the trial stone as linked to both wings, so all three share one
    // group.
    JoinBothWings(v.p, v);
    const int linked = CallSlot(101, GroupValue()).value;
    SetValue(linked);
    ReplayTrialStone(v);
    Tactical(v, 1);
    // The second reading gives the trial stone up. The opponent takes both sides of it, while own
    // (-1,-1), (0,-2) and (+1,-2) pass above the opposing stone.
    Pair(v, kLeft, kUpLeft);
    Pair(v, kRight, {0, -2});
    Pair(v, kUpRight, {1, -2});
    // With opposing stones above and on both sides, the trial stone has only (0,+1) left and
    // counts as lost. The opposing stones beside it are marked safe to match.
    MarkTrialChain(v, kLostStatus);
    Mark(v, kRight, kSafeStatus);
    Mark(v, kLeft, kSafeStatus);
    // The wings are now joined through the own stone on (0,-2), since the trial stone no longer
    // links them.
    JoinBothWings(v.Point({0, -2}), v);
    CallSlot(241);
    eng.groups.spaceValue[eng.groupNumber[v.Point(kAbove)]] = 0x18;
    // The opponent can choose to cut, so the link is worth no more than the lower of the two
    // readings.
    SetValue(std::min(linked, CallSlot(101, CallSlot(249).value).value));
    Resolve();
}

void ActS37(const SideView& v) {
    RecordPair(v, kRight);
    // In the first line the own side answers the left push at (+1,0), and the opponent goes on at
    // (-2,-1).
    Pair(v, kLeft, kRight);
    const int reply = OpposingReply(v, {-2, -1});
    Tactical(v, 1);
    const int first = Threat(reply);
    ReplayTrialStone(v);
    // In the second line the opponent comes from the right. Own (+1,-1) and (0,-2) leave the stone
    // above only (-1,-1); the opponent takes it and the own side finishes at (+1,-2). The lower of
    // both lines counts.
    Pair(v, kRight, kUpRight);
    Pair(v, kLeft, {0, -2});
    SetValue(std::min(first, ValuePair(v, kUpLeft, {1, -2})));
    Resolve();
}

void ActS38(const SideView& v) {
    // After the first exchange the opponent presses the own stone on (+2,-1) from above at
    // (+2,-2), and it extends to (+3,-1).
    RecordPair(v, kRight);
    Pair(v, kUpRight, kRight);
    ValuePair(v, {2, -2}, {3, -1});
    Tactical(v, 4);
    Resolve();
}
void ActS39(const SideView& v) {
    // An own stone already stands on (+3,-2) here, and the line is scored after the first
    // exchange, without the follow-up that S38 reads.
    RecordPair(v, kRight);
    ValuePair(v, kUpRight, kRight);
    Tactical(v, 4);
    Resolve();
}

constexpr Row kS35[] = {
    {MakeShape({{2, -2}, {2, -1}}, {kAbove, {1, -2}},
               {kLeft, kRight, kBelow, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {-2, 1},
                {-1, -2}, {2, 1}, {1, -3}, {0, -3}},
               {}, {{-2, -1}, {3, -1}, {3, 0}}),
     TestsS35, ActS35, true},
};
constexpr Row kS36[] = {
    {MakeShape({{-2, -1}, {2, -1}}, {kAbove, {0, -3}},
               {kLeft, kRight, kBelow, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {-2, -2},
                {2, -2}, {-2, 1}, {-1, -2}, {1, -2}, {2, 1}, {-3, 1}, {-1, -3}, {1, -3}, {3, 1}, {-3, 0}, {3, 0}},
               {}, {{-3, -1}, {3, -1}, {-2, -3}, {2, -3}}),
     NoFurtherTests, ActS36, false},
};
constexpr Row kS37[] = {
    {MakeShape({{2, -1}}, {kAbove, {1, -3}},
               {kLeft, kRight, kBelow, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {-2, -2},
                {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, 1}, {-1, -3}, {0, -3}},
               {}, {{2, -2}, {3, -1}, {3, 0}}),
     NoFurtherTests, ActS37, true},
};
constexpr Row kNearTheCorner[] = {
    {MakeShape({{2, -1}}, {kAbove, {1, -3}},
               {kLeft, kRight, kBelow, kLowLeft, kUpLeft, kUpRight, kLowRight, {0, -2}, {2, 0}, {2, -2}, {-1, -2},
                {1, -2}, {2, 1}, {-1, -3}, {3, -1}, {3, 1}, {0, -3}, {3, 0}, {2, -3}, {3, -2}},
               {{-2, 0}}),
     NoFurtherTests, ActS38, true},
    {MakeShape({{2, -1}, {3, -2}}, {kAbove, {1, -3}},
               {kLeft, kRight, kBelow, kLowLeft, kUpLeft, kUpRight, kLowRight, {0, -2}, {2, 0}, {2, -2}, {-1, -2},
                {1, -2}, {2, 1}, {-1, -3}, {3, -1}, {3, 1}, {0, -3}, {3, 0}, {2, -3}},
               {{-2, 0}}),
     NoFurtherTests, ActS39, true},
};

void OpenAroundTheStoneAbove(int p) {
    // These tests run before an orientation is chosen, so each looks at the left and right points
    // together. An occupied (0,-2) ends it at once.
    const uint8_t twoAbove = CellAt(p, Offset{0, -2});
    if (twoAbove != kEmptyCell)
        return;
    const uint8_t twoLeft = CellAt(p, Offset{-2, 0}), twoRight = CellAt(p, Offset{2, 0});
    // An edge two points to the side leads to the corner table alone, even when that table finds
    // nothing.
    if (twoLeft == kOffCell || twoRight == kOffCell) {
        TryRows(p, kNearTheCorner);
        return;
    }
    if (twoLeft == kOwnCell || twoRight == kOwnCell)
        return;
    // Away from the corner at least one wing, (-2,-1) or (+2,-1), must be own.
    if (CellAt(p, Offset{-2, -1}) != kOwnCell && CellAt(p, Offset{2, -1}) != kOwnCell)
        return;
    // The nearest opposing stone decides: (-1,-2) or (+1,-2) first, then (0,-3), then (-1,-3) or
    // (+1,-3). Only the first table that applies is tried.
    if (CellAt(p, Offset{-1, -2}) == kOpposingCell || CellAt(p, Offset{1, -2}) == kOpposingCell)
        TryRows(p, kS35);
    else if (CellAt(p, Offset{0, -3}) == kOpposingCell)
        TryRows(p, kS36);
    else if (CellAt(p, Offset{-1, -3}) == kOpposingCell || CellAt(p, Offset{1, -3}) == kOpposingCell)
        TryRows(p, kS37);
}

// ---- (0,-1) empty, a side own --------------------------------------------------------

void ActS40(const SideView& v) {
    // The opponent's move at (+2,-1) joins the stone on (+2,0) and ends the line, so the own side
    // is to play when Threat is applied.
    const int reply = OpposingReply(v, {2, -1});
    Tactical(v, 3);
    SetValue(Threat(reply));
    Resolve();
}

constexpr Row kEmptyAboveOwnBeside[] = {
    {MakeShape({kRight, kUpLeft}, {{2, 0}, {1, -2}},
               {kLeft, kAbove, kBelow, kLowLeft, kUpRight, kLowRight, {0, -2}, {2, -2}, {-1, -2}, {2, -1}, {2, 1},
                {-1, -3}, {1, -3}, {3, -1}, {3, 1}, {0, -3}, {3, 0}, {2, -3}, {3, -2}}),
     NoFurtherTests, ActS40, true},
};

// ---- (0,-1) empty, a side opposing ---------------------------------------------------

void ActS41(const SideView& v) {
    // The trial stone leaves the opposing pair on (-1,0) and (-1,+1) only the first-line point
    // (0,+1). The opponent answers at (-3,+1), capturing the own pair on (-2,0) and (-2,+1), and
    // the own side links up at (0,-1).
    RecordPair(v, kAbove);
    ValuePair(v, {-3, 1}, kAbove);
    Tactical(v, 10);
    Resolve();
}

constexpr Row kLowerDiagonalOpposing[] = {
    {MakeShape({kUpLeft, {-2, 0}, {-2, 1}, {-1, -2}}, {kLeft, kLowLeft, kUpRight, {-2, -1}, {-3, 0}},
               {kAbove, kRight, kBelow, kLowRight, {0, -2}, {2, 0}, {-2, -2}, {2, -2}, {1, -2}, {2, -1}, {2, 1},
                {-3, 1}, {-3, -1}, {-1, -3}, {0, -3}, {-3, -2}, {-2, -3}},
               {{-4, 0}}),
     NoFurtherTests, ActS41, true},
};

bool TestsS42(const SideView& v) { return v.Liberties(kUpLeft) > 2; }
void ActS42(const SideView& v) {
    RecordPair(v, kAbove);
    // The own stone on (-3,0) is written off before scoring. While the opponent takes (-4,0), the
    // own side plays (0,-1), the point that joins the trial stone to the upper chain.
    Mark(v, {-3, 0}, kLostStatus);
    ValuePair(v, {-4, 0}, kAbove);
    Tactical(v, 10);
    Resolve();
}
bool TestsS43(const SideView& v) {
    return v.Liberties(kUpLeft) > 2 && v.Liberties({-3, -1}) <= 2 && OnlyMarkedAdjacent(v, {-3, -1}, 1);
}
void ActS43(const SideView& v) {
    // A trial exchange asks whether the upper chain survives if the opponent cuts at (0,-1) and
    // the own side plays (-3,0). The snapshot must be restored, since the real exchange uses the
    // same two points with the colours reversed.
    SavePatternSnapshot();
    Pair(v, kAbove, {-3, 0});
    const int capture = ReadChainCapture(ChainAt(v, kUpLeft));
    RestorePatternSnapshot();
    // A result above 0 leaves the row without a value and unsettled. Unlike in CaptureRace of the
    // open-board rows, a result of exactly 0 goes on.
    if (capture > 0)
        return;
    RecordPair(v, kAbove);
    RecordPair(v, {-3, 0});
    ValuePair(v, {-3, 0}, kAbove);
    Tactical(v, 10);
    Resolve();
}
// S44 asks for one liberty more than S42 and S43, because its line lets the opponent play (0,-1),
// which is a liberty of this chain.
bool TestsS44(const SideView& v) { return v.Liberties(kUpLeft) > 3; }
void ActS44(const SideView& v) {
    Pair(v, kAbove, {-3, 0});
    RecordPair(v, {-3, -1});
    ValuePair(v, kRight, {-3, -1});
    Tactical(v, 10);
    Resolve();
}
void ActS45(const SideView& v) {
    // Own (-1,+1) leaves the opposing stone on the left only (-2,0). It runs there, and own
    // (-2,-1) and (-2,+1) then leave the pair only (-3,0). Each exchange depends on the stones of
    // the one before, so the order is fixed.
    Pair(v, kAbove, kLowLeft);
    Pair(v, {-2, 0}, {-2, -1});
    Pair(v, {-1, -2}, {-2, 1});
    Pair(v, {0, -2}, kRight);
    ValuePair(v, {2, 0}, kLowRight);
    Resolve();
}
void ActS46(const SideView& v) {
    // Here the left stone is held from the other side: own (-2,0) in the last exchange leaves it
    // just the first-line point (-1,+1).
    Pair(v, kAbove, kRight);
    Pair(v, {-1, -2}, {-2, -1});
    ValuePair(v, {0, -2}, {-2, 0});
    Tactical(v, 3);
    Resolve();
}

// S45 and S46 have the same lists except that S45 also names (-3,0). S45 must come first, because
// its boards fit S46 too.
constexpr Row kUpperOpposingAndOwn[] = {
    {MakeShape({kUpLeft, {-2, -1}, {-3, 0}}, {kLeft, kUpRight, {-2, 0}, {-3, -1}, {-4, -1}},
               {kAbove, kRight, kBelow, kLowLeft, kLowRight, {-2, 1}, {-3, 1}, {-4, 0}, {-4, 1}}),
     TestsS42, ActS42, true},
    {MakeShape({kUpLeft, {-2, -1}}, {kLeft, kUpRight, {-2, 0}, {-3, -1}},
               {kAbove, kRight, kBelow, kLowLeft, {-2, 1}, {-3, 1}, {-3, 0}, {-4, 0}}),
     TestsS43, ActS43, true},
    {MakeShape({kUpLeft, {-2, -1}}, {kLeft, kUpRight, {-2, 0}, {-4, -1}},
               {kAbove, kRight, kBelow, kLowLeft, {-2, 1}, {-3, 1}, {-3, -1}, {-3, 0}, {-4, 0}}),
     TestsS44, ActS44, true},
    {MakeShape({kUpLeft, {0, -3}}, {kLeft, kUpRight},
               {kAbove, kRight, kBelow, kLowLeft, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {-2, -2}, {-2, 1}, {-2, -1},
                {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {-1, -3}, {1, -3}, {-2, -3}},
               {{-3, 0}}, {}, {{2, -2}}),
     NoFurtherTests, ActS45, true},
    {MakeShape({kUpLeft, {0, -3}}, {kLeft, kUpRight},
               {kAbove, kRight, kBelow, kLowLeft, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {-2, -2}, {-2, 1}, {-2, -1},
                {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {-1, -3}, {1, -3}, {-2, -3}},
               {}, {}, {{2, -2}}),
     NoFurtherTests, ActS46, true},
};

void ActS47(const SideView& v) {
    // The shape leaves (+1,-1) open, so the answer depends on it: (-2,-3) if an own stone stands
    // there, otherwise (0,-2). It is chosen before the exchange changes the board.
    const Offset answer = v.Cell(kUpRight) == kOwnCell ? Offset{-2, -3} : Offset{0, -2};
    Mark(v, {-3, 0}, kLostStatus);
    ValuePair(v, {-4, 0}, answer);
    Tactical(v, 8);
    RecordPair(v, kAbove);
    RecordPair(v, {-2, -2});
    Resolve();
}

constexpr Row kUpperOwnOnly[] = {
    {MakeShape({kUpLeft, {-2, -1}, {-3, 0}}, {kLeft, {-2, 0}, {-3, -1}, {-4, -1}},
               {kAbove, kBelow, kLowLeft, kLowRight, {0, -2}, {-2, -2}, {-2, 1}, {-1, -2}, {-3, 1}, {-1, -3}, {-4, 0},
                {-4, 1}, {-2, -3}},
               {}, {kRight, kUpRight}),
     NoFurtherTests, ActS47, true},
};

// Unless an own stone holds it already, the opponent gets at most two liberties at o.
bool OpponentShortAt(const SideView& v, Offset o) {
    // The own-stone check comes first, so the opponent's move is tried only where no own stone
    // stands.
    return v.Cell(o) == kOwnCell || PlayLiberties(v, o, 2) <= 2;
}
// The own side needs at least three liberties at (+1,-1), the point between its stones on (+2,0)
// and (+1,-2) that ActS48 later records.
bool TestsS48(const SideView& v) { return PlayLiberties(v, kUpRight, 1) > 2 && OpponentShortAt(v, {0, -2}); }
void ActS48(const SideView& v) {
    ValuePair(v, {3, 0}, kAbove);
    Tactical(v, 8);
    RecordPair(v, kAbove);
    RecordPair(v, kUpRight);
    Resolve();
}
// The two points tested lie left and right of the own stone on (+1,-2); the opponent must be short
// of liberties on both.
bool TestsS49(const SideView& v) { return OpponentShortAt(v, {0, -2}) && OpponentShortAt(v, {2, -2}); }
void ActS49(const SideView& v) {
    // The own side answers the moves at (0,-1) and (-1,0) with (+2,0) and (+2,-1), two touching
    // stones that close off the opposing stone on (+1,0).
    Pair(v, kAbove, {2, 0});
    RecordPair(v, {2, -1});
    ValuePair(v, kLeft, {2, -1});
    Tactical(v, 10);
    Resolve();
}
void ActS50(const SideView& v) {
    // Own (+1,-1), together with the trial stone and the stone on (+2,0), leaves the opposing
    // stone on (+1,0) only the first-line point (+1,+1).
    ValuePair(v, kLeft, kUpRight);
    Resolve();
}

constexpr Row kUpperOpposingAndEmpty[] = {
    {MakeShape({{2, 0}, {1, -2}}, {kRight, kUpLeft, {2, -1}}, {kLeft, kAbove, kBelow, kLowLeft, kUpRight, kLowRight, {2, 1}, {3, 0}},
               {}, {{0, -2}}, {{3, -1}}),
     TestsS48, ActS48, true},
    {MakeShape({{1, -2}}, {kRight, kUpLeft, {3, -1}},
               {kLeft, kAbove, kBelow, kLowLeft, kUpRight, kLowRight, {2, 0}, {2, -1}, {2, 1}, {3, 1}, {3, 0}}, {},
               {{0, -2}, {2, -2}}),
     TestsS49, ActS49, true},
    {MakeShape({{2, 0}}, {kRight, kUpLeft}, {kLeft, kAbove, kBelow, kLowLeft, kUpRight, kLowRight}, {},
               {{2, -1}, {2, 1}}),
     NoFurtherTests, ActS50, true},
};

// ---- (0,-1) and both sides empty ------------------------------------------------------

void ActS52(const SideView& v) {
    // No reply is read. The board is scored right after the trial stone, with the two nearest own
    // stones marked safe, and PlusSix is applied to that value.
    Mark(v, kUpLeft, kSafeStatus);
    Mark(v, {0, -2}, kSafeStatus);
    SetValue(PlusSix(Value()));
    Resolve();
}
void ActS53(const SideView& v) {
    // The three own stones around the upper left are marked safe before the shared step scores the
    // groups with the trial stone's group cleared.
    for (const Offset o : {kUpLeft, Offset{0, -2}, Offset{-2, 0}})
        Mark(v, o, kSafeStatus);
    SettleWithTrialGroupCleared(v);
}
bool TestsS54(const SideView& v) { return v.Liberties({2, -1}) != 2 && Saved(v, {2, -1}) > -2; }
void ActS54(const SideView& v) {
    // The opponent's last move at (0,-2) stands between the own stone just placed on (0,-1) and
    // the space above, with the own side to play, so the value goes through Threat.
    Pair(v, kLeft, kAbove);
    SetValue(Threat(OpposingReply(v, {0, -2})));
    Tactical(v, 3);
    RecordPair(v, kUpRight);
    Resolve();
}

constexpr Row kLowerOpposing[] = {
    {MakeShape({kUpRight}, {kLowRight, {-2, 0}}, {kLeft, kAbove, kRight, kBelow, kLowLeft, {2, 0}, {-2, 1}, {2, 1}, {3, 1}}),
     NoFurtherTests, SettleWithAnswersBelow, true},
};
constexpr Row kUpperOwn[] = {
    {MakeShape({kUpLeft, {-2, 0}, {0, -2}, {-3, 0}}, {{-2, -1}, {-1, -2}, {-2, -2}, {-4, 0}, {-4, -1}},
               {kLeft, kAbove, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 1}, {-3, 1}, {-3, -1}, {-4, 1}}, {},
               {}, {{-3, -2}}),
     NoFurtherTests, ActS52, true},
    {MakeShape({kUpLeft, {-2, 0}, {0, -2}, {-2, -2}}, {{-2, -1}, {-1, -2}, {-3, -1}, {-1, -3}, {-4, -1}},
               {kLeft, kAbove, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {2, 0}, {-2, 1}, {1, -2}, {-3, 1},
                {1, -3}, {-3, 0}, {0, -3}, {-4, 0}, {-3, -2}, {-2, -3}}),
     NoFurtherTests, ActS53, true},
};
constexpr Row kUpperOpposing[] = {
    {MakeShape({{2, -1}}, {kUpLeft, {1, -2}},
               {kLeft, kAbove, kRight, kBelow, kLowLeft, kUpRight, kLowRight, {-2, 0}, {0, -2}, {2, 0}, {-2, 1},
                {-2, -1}, {-1, -2}, {2, 1}, {3, 1}, {3, 0}}),
     TestsS54, ActS54, true},
};

// ---- The switch ---------------------------------------------------------------

struct Ring {
    // RingOf fills these by position, so both lists must keep the same order.
    uint8_t left, right, upLeft, upRight, lowLeft, lowRight;
    static bool Either(uint8_t a, uint8_t b, uint8_t content) { return a == content || b == content; }
    bool Side(uint8_t c) const { return Either(left, right, c); }
    bool Upper(uint8_t c) const { return Either(upLeft, upRight, c); }
    bool Lower(uint8_t c) const { return Either(lowLeft, lowRight, c); }
};

Ring RingOf(int p) {
    return {CellAt(p, kLeft),    CellAt(p, kRight),   CellAt(p, kUpLeft),
            CellAt(p, kUpRight), CellAt(p, kLowLeft), CellAt(p, kLowRight)};
}

void OpposingAboveSidesEmpty(int p, const Ring& r) {
    // Two own upper diagonals fit none of the branches. Neither does one own stone beside a point
    // off the board, since the second case needs the other diagonal to be empty.
    const bool own = r.Upper(kOwnCell), opposing = r.Upper(kOpposingCell);
    const bool bothOwn = r.upLeft == kOwnCell && r.upRight == kOwnCell;
    if (own && opposing)
        TryRows(p, kOneOwnOneOpposing);
    else if (own && !bothOwn && r.Upper(kEmptyCell))
        TryRows(p, kOneOwnOneEmpty);
    else if (!own && opposing)
        TryRows(p, kDiagonalOpposing);
    else if (r.upLeft == kEmptyCell && r.upRight == kEmptyCell)
        OpenAroundTheStoneAbove(p);
}

void EmptyAboveSideOpposing(int p, const Ring& r) {
    // An opposing lower diagonal is tested before an own one, so with one of each the lower table
    // is still tried.
    if (r.Lower(kOpposingCell)) {
        TryRows(p, kLowerDiagonalOpposing);
        return;
    }
    if (r.Lower(kOwnCell))
        return;
    const bool own = r.Upper(kOwnCell), opposing = r.Upper(kOpposingCell);
    // Opposing stones on both upper diagonals are turned away here; otherwise they would reach the
    // table meant for one opposing and one empty diagonal.
    if (r.upLeft == kOpposingCell && r.upRight == kOpposingCell)
        return;
    if (opposing && own)
        TryRows(p, kUpperOpposingAndOwn);
    else if (opposing)
        TryRows(p, kUpperOpposingAndEmpty);
    else if (own)
        TryRows(p, kUpperOwnOnly);
}

void EmptyAboveSidesEmpty(int p, const Ring& r) {
    // The order is the reverse of EmptyAboveSideOpposing: one own lower diagonal stops the search
    // even if the other is opposing.
    if (r.Lower(kOwnCell))
        return;
    if (r.Lower(kOpposingCell))
        TryRows(p, kLowerOpposing);
    else if (r.Upper(kOpposingCell))
        TryRows(p, kUpperOpposing);
    else if (r.Upper(kOwnCell))
        TryRows(p, kUpperOwn);
}

} // namespace

void SecondLineOpenSides(int p) {
    const Ring r = RingOf(p);
    // The sides are not examined in this branch; the caller is expected to bring only stones with
    // both sides empty, and the row shapes ask for that as well.
    if (CellAt(p, kAbove) == kOpposingCell) {
        OpposingAboveSidesEmpty(p, r);
        return;
    }
    // An own stone on either side wins over an opposing one on the other, so a mixed pair goes to
    // the own-side table and no further.
    if (r.Side(kOwnCell))
        TryRows(p, kEmptyAboveOwnBeside);
    else if (r.Side(kOpposingCell))
        EmptyAboveSideOpposing(p, r);
    else
        EmptyAboveSidesEmpty(p, r);
}

} // namespace engine
