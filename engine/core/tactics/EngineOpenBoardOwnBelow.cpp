// The open-board trial patterns, chosen by the point below the trial stone, and
// the rows for an own stone below: own eyes filled, hanes and cuts against an
// opposing stone above, pushes between two opposing stones with the double
// two-way capture, and shapes that reach two lines down. A matched shape whose
// further test fails ends the search in that orientation only.
#include "tactics/EngineTrialSteps.h"

#include <cstring>
#include <type_traits>

namespace engine {

namespace {

using namespace trial_rows;

// Offsets are (dx, dy) from the trial stone with dy growing downwards, so (0,+1) is the point
// below. Exchanges in the rows name the opponent's point first and the own answer second.
constexpr Offset kAbove{0, -1}, kBelow{0, 1}, kLeft{-1, 0}, kRight{1, 0}, kTwoAbove{0, -2}, kTwoBelow{0, 2};
constexpr Offset kUpLeft{-1, -1}, kUpRight{1, -1}, kLowLeft{-1, 1}, kLowRight{1, 1};

// ---- All four neighbours own ---------------------------------------------------

bool TestsC0(const SideView& v) { return v.SavedHere() == 8; }
// With own stones on all four sides the trial stone only fills a point the own side already holds,
// so the row settles at 0 without reading anything.
void ActC0(const SideView&) {
    SetValue(0);
    Resolve();
}

constexpr Row kAllOwn[] = {
    {MakeShape({kLeft, kAbove, kRight, kBelow}, {}, {}), TestsC0, ActC0, false},
};

// ---- (0,-1) opposing, a side opposing ------------------------------------------------

void ActC4(const SideView& v) {
    // The opposing move at (0,+2) leaves the own stone below just one free neighbour, (+1,+1), and
    // the answer takes it.
    ValuePair(v, kTwoBelow, kLowRight);
    Resolve(2);
}
bool TestsC5(const SideView& v) { return CallSlot(146, v.p, v.Code(kLeft)).order < 0 && v.CanPlay(kUpLeft, 1); }
void ActC5(const SideView& v) {
    Mark(v, {-2, 2}, kSafeStatus);
    RecordPair(v, {-1, 2});
    ValuePair(v, {-1, -2}, {-1, 3});
    Resolve();
    Tactical(v, 10);
}
// The push at (-1,-2) leaves the own stone on (-1,-1) only the liberty (-2,-1), so the own side
// extends there. Own (+1,-1) then leaves the opposing stone above only (0,-2), which the opponent
// fills. The position is scored once, after the third exchange.
void ActC6(const SideView& v) {
    Pair(v, {-1, -2}, {-2, -1});
    Pair(v, {-2, -2}, kUpRight);
    ValuePair(v, kTwoAbove, {-3, -1});
    Resolve();
}
// The cutting stone on (+1,-1) is given up for outside moves. Own (-1,-1) leaves the stone above
// one liberty, own (+1,+1) does the same to the stone on the right, and the opponent's (+2,-1)
// then takes the last liberty of the cutting stone.
void ActC7(const SideView& v) {
    Pair(v, {1, -2}, kUpLeft);
    RecordPair(v, kLowRight);
    Pair(v, kTwoAbove, kLowRight);
    ValuePair(v, {2, -1}, kLeft);
    Tactical(v, 10);
    Resolve();
}

constexpr Row kOpposingAboveAndBeside[] = {
    {MakeShape({kBelow, {2, 0}}, {kLeft, kAbove, kLowLeft},
               {kRight, kLowRight, kTwoBelow, {2, 2}, {-1, 2}, {2, 1}, {1, 2}, {3, 1}}, {{0, 3}}, {}, {kUpLeft, kUpRight}),
     NoFurtherTests, ActC4, true},
    {MakeShape({kBelow, kLowLeft, {-2, 2}}, {kLeft, kAbove, {-2, 0}, {-2, 1}},
               {kUpLeft, kLowRight, kTwoBelow, {-2, -2}, {-1, 2}, {-2, -1}, {-1, -2}, {-1, 3}, {0, 3}, {-2, 3}},
               {{-3, 0}, {0, 4}}, {}, {kTwoAbove}),
     TestsC5, ActC5, true},
    {MakeShape({kBelow, kUpLeft, {-1, -3}}, {kLeft, kAbove, {0, -3}},
               {kRight, kLowLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {-2, -2}, {-2, -1}, {-1, -2}, {1, -2},
                {-3, -1}, {1, -3}, {-3, 0}, {-3, -2}, {-2, -3}}),
     NoFurtherTests, ActC6, true},
    {MakeShape({kBelow, kUpRight}, {kAbove, kRight, {-2, 0}},
               {kLeft, kUpLeft, kLowRight, kTwoAbove, {2, 0}, {-2, -2}, {2, -2}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1},
                {2, 1}}),
     NoFurtherTests, ActC7, true},
};

// ---- (0,-1) opposing, a side own ---------------------------------------------------

void ActC1(const SideView& v) {
    // The opposing stone at (-1,+1) has own stones on three sides and only (-2,+1) left, so it
    // counts as lost before the value is taken. That value comes from GroupValue once the trial
    // stone's group is cleared, not from Value.
    Mark(v, kLowLeft, kLostStatus);
    MarkTrialChain(v, kSafeStatus);
    CallSlot(230);
    ClearGroupAt(v.p);
    SetValue(GroupValue());
    Tactical(v, 12);
    Resolve();
}
void ActC2(const SideView& v) {
    MarkTrialChain(v, kSafeStatus);
    ValuePair(v, kRight, kUpLeft);
    Tactical(v, 12);
    Resolve();
}
void ActC3(const SideView& v) {
    Mark(v, kLowLeft, kLostStatus);
    // The line ends on the opposing move, with no own answer played before the score is taken.
    SetValue(OpposingReply(v, kRight));
    Resolve();
}

constexpr Row kOpposingAboveOwnBeside[] = {
    {MakeShape({kLeft, kBelow, {-1, 2}}, {kAbove, kLowLeft, kLowRight, kTwoBelow, {0, 3}},
               {kRight, kUpLeft, kUpRight, {-2, 0}, {2, 0}, {-2, 2}, {-2, 1}, {-2, -1}, {2, -1}, {-1, 3}, {-2, 3}},
               {{-3, 0}}),
     NoFurtherTests, ActC1, true},
    {MakeShape({kLeft, kBelow, {-1, 2}}, {kAbove, kLowLeft, kLowRight, kTwoBelow, {-1, 3}},
               {kRight, kUpLeft, kUpRight, {-2, 0}, kTwoAbove, {2, 0}, {-2, 2}, {-2, -2}, {-2, 1}, {-2, -1}, {-1, -2},
                {1, -2}, {2, -1}, {-2, 3}},
               {{-3, 0}}, {{-1, -3}, {0, -3}}),
     NoFurtherTests, ActC2, true},
    {MakeShape({kLeft, kBelow, {2, 0}}, {kAbove, kLowLeft, kLowRight},
               {kRight, kUpLeft, kUpRight, {-2, 0}, kTwoBelow, {-2, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {2, -1}, {2, 1},
                {1, 2}},
               {{-3, 0}, {0, 3}}),
     NoFurtherTests, ActC3, true},
};

// ---- (0,-1) opposing, both sides empty -----------------------------------------------

// The side test of C8 and C18, read from the view at q = (-1,+2): the opposing
// stone there cannot escape along the edge of own stones beside it.
constexpr Shape kSideShape = MakeShape({{1, -1}, {1, 1}, {2, 0}}, {{1, 0}},
                                       {{-1, 0}, {0, -1}, {0, 1}, {-1, 1}, {-1, -1}, {0, 2}, {2, -1}, {1, 2}}, {{-2, 0}});

// Offsets count from q, so (-1,+2) here is (-2,+4) seen from the trial stone, and (0,+3) is
// (-1,+5). An own stone or the edge at the first point accepts at once; an opposing stone there
// accepts only while it is not settled.
bool SideStillOpen(const SideView& q) {
    const uint8_t beyond = q.Cell({-1, 2});
    if (beyond == kOwnCell || beyond == kOffCell)
        return true;
    if (beyond == kOpposingCell)
        return !q.Settled({-1, 2});
    // With the first point empty just one case is rejected: (0,+3) is empty or opposing and
    // (-1,+3) holds a settled opposing stone.
    const uint8_t below = q.Cell({0, 3});
    return below == kOwnCell || below == kOffCell || q.Cell({-1, 3}) != kOpposingCell || !q.Settled({-1, 3});
}

// Seen from the trial stone, the side shape asks for own stones on (0,+1), (0,+3) and (+1,+2).
// These close three sides of the opposing stone on (0,+2), so its way out leads through (-1,+2),
// the point the view is moved to.
bool SideTest(const SideView& v) {
    const Offset at = v.At({-1, 2});
    if (CallSlot(151, v.p, Code(at)).refused)
        return false;
    const SideView q{CallSlot(129, v.p, Code(at)).value, v.east};
    // The shape has to be turned by hand for the east view, while q turns its own offsets. The
    // liberty and side questions come after the match, so they are asked only where the stones are
    // known to stand.
    const bool accepted = Matches(q.p, v.east ? kSideShape.Mirrored() : kSideShape) &&
                          (eng.chains.status[ChainOfPoint(q.p)] & 0x88) == 0x80 && q.Liberties({2, 0}) > 2 &&
                          SideStillOpen(q);
    // Each accepted call of slot 151 is paired with one passing 0xFF. The verdict is kept in a
    // variable so that this happens for a rejected shape as well; only the refused call returns
    // without it.
    CallSlot(151, v.p, 0xFF);
    return accepted;
}

void ActC8(const SideView& v) {
    ValuePair(v, {-1, 3}, kUpRight);
    Tactical(v, 12);
    RecordPair(v, kLowLeft);
    RecordPair(v, kLowRight);
    Resolve();
}

// Shared by C9 and C17. The reading ends with the opponent's move at (-1,-1) and the own side to
// play, which is why the result passes through Threat.
int ThreatAtUpperLeft(const SideView& v) { return Threat(OpposingReply(v, kUpLeft)); }
void ActC9(const SideView& v) {
    ValuePair(v, kUpLeft, {0, 3});
    RaiseFromTrialPosition(v, ThreatAtUpperLeft);
    Resolve();
}

constexpr Row kOpposingAboveSidesEmpty[] = {
    {MakeShape({kBelow, {1, 2}, {0, 3}}, {kAbove, kTwoBelow, {-1, 2}},
               {kLeft, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, {-2, 2}, {-2, -2},
                {2, -2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {0, -3}},
               {{-3, 0}}),
     SideTest, ActC8, true},
    {MakeShape({kBelow, {-1, 2}}, {kAbove, kLowLeft, {-2, 1}},
               {kLeft, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow, {2, 2}, {1, -2},
                {2, -1}, {2, 1}, {1, 2}, {-1, 3}, {1, 3}, {0, 3}},
               {{3, 0}}, {{-2, 2}}, {{-2, -1}}),
     NoFurtherTests, ActC9, true},
};

// ---- (0,-1) empty, both sides opposing -----------------------------------------------

bool TestsC10(const SideView& v) {
    // The chain is marked before the liberties are asked for, so the mark is made whichever way
    // the test goes.
    MarkTrialChain(v, kSafeStatus);
    return v.Liberties({-2, 1}) >= 2 && v.Liberties(kBelow) > 2;
}
// The opponent pushes in at (-1,-1) and the own side closes (0,-1). Each reading of C10 repeats
// this exchange because each starts again from the bare trial stone.
void ConnectAbove(const SideView& v) { Pair(v, kUpLeft, kAbove); }
// After the push at (-1,-2) the own side takes (-1,+1), the lower liberty of the opposing stones
// on the left. The point must be empty, which the caller checks.
int TakeBelowTheCut(const SideView& v) {
    ConnectAbove(v);
    Pair(v, {-1, -2}, kLowLeft);
    return Value();
}
int ThreatAtTheCut(const SideView& v) {
    ConnectAbove(v);
    return Threat(OpposingReply(v, {-1, -2}));
}
int ConnectedValue(const SideView& v) {
    ConnectAbove(v);
    return Value();
}
// Four readings of one position are compared: the exchange at (-1,-2), the own capture attempt
// from below, the threat after (-1,-2), and the board right after the connection.
void ActC10(const SideView& v) {
    ConnectAbove(v);
    RecordPair(v, {1, -2});
    ValuePair(v, {-1, -2}, {1, -2});
    if (v.Cell(kLowLeft) == kEmptyCell)
        RaiseFromTrialPosition(v, TakeBelowTheCut);
    RaiseFromTrialPosition(v, ThreatAtTheCut);
    ReplayTrialStone(v);
    // This last reading is taken before Tactical and Resolve but held back, and enters through
    // RaiseValue only once the row is settled.
    const int last = ConnectedValue(v);
    Tactical(v, 10);
    Resolve();
    RaiseValue(last);
}

bool OpposingSideHasThree(const SideView& v) { return v.Liberties(kRight) == 3 && NoneAdjacent(v, kRight, 2); }
// The own side must be able to play (+2,-2), since ActC12 uses that point as its answer.
bool TestsC12(const SideView& v) { return v.CanPlay({2, -2}, 1) && OpposingSideHasThree(v); }

// Settled before the reading: a trial stone that can be captured is worth nothing.
void CaptureRace(const SideView& v, Offset answer, int bonus) {
    Resolve();
    // A result of 0 or more counts as a capture here. Because Resolve has already run, the early
    // return leaves the row settled at 0.
    if (ReadChainCapture(ChainOfPoint(v.p)) >= 0) {
        SetValue(0);
        return;
    }
    int value = ValuePair(v, kAbove, answer);
    // This is asked with the exchange already on the board, so the opposing stone on (0,-1) is
    // taken into account. If the own side can play (-1,-1), the value passes through Threat and
    // gains the bonus, 3 for C12 and 0 for C11; otherwise it stays as read.
    if (v.CanPlay(kUpLeft, 1)) {
        value = Threat(value) + bonus;
        Tactical(v, 8);
    } else {
        Tactical(v, 3);
    }
    SetValue(value);
}
void ActC11(const SideView& v) { CaptureRace(v, kLowRight, 0); }
void ActC12(const SideView& v) { CaptureRace(v, {2, -2}, 3); }

// The opponent chooses between two lines, so the lower value counts. In the first the left stone
// extends to (-2,0). In the second the opponent plays above, own (-1,-1) leaves the left stone
// only (-2,0), and the own side captures it there after (+1,-1).
void ActC13(const SideView& v) {
    const int first = ValuePair(v, {-2, 0}, kAbove);
    ReplayTrialStone(v);
    CallSlot(234, v.p);
    Pair(v, kAbove, kUpLeft);
    Pair(v, kUpRight, {-2, 0});
    const int second = Value();
    Resolve();
    SetValue(std::min(first, second));
}

bool TestsC14(const SideView& v) {
    // The group number is taken from savedGroups because it indexes the status table of that same
    // saved set.
    const uint8_t group = eng.savedGroups.groupNumber[v.Point(kRight)];
    return v.Liberties({-2, -1}) == 3 && CallSlot(138, v.p, v.Code({2, -1})).value <= -6 &&
           eng.savedGroups.groups.status[group] == 0;
}
// Own (-1,-1) is played twice on purpose. The opponent captures the first one at (-1,-2); own
// (-2,0) then leaves the left stone only the point just emptied, and the second own stone there
// captures it. The opponent's (0,-2) ends the line, with the own side to play.
void ActC14(const SideView& v) {
    Pair(v, kAbove, kUpLeft);
    Pair(v, {-1, -2}, {-2, 0});
    Pair(v, {2, -1}, kUpLeft);
    SetValue(Threat(OpposingReply(v, kTwoAbove)));
    Tactical(v, 6);
    Resolve();
}
void ActC15(const SideView& v) {
    RecordPair(v, kAbove);
    ValuePair(v, kUpRight, kAbove);
    RecordPair(v, kLowRight);
    Tactical(v, 10);
    Resolve();
}

// C16: the opponent blocks above; the own stone at either upper diagonal then
// threatens a two-way capture.
bool TestsC16(const SideView& v) {
    // The stone below and both opposing stones beside must be settled and have at least three
    // liberties; one failure rejects the shape.
    for (const Offset o : {kBelow, kLeft, kRight})
        if (!v.Settled(o) || v.Liberties(o) <= 2)
            return false;
    // Slot 149 takes a colour number that depends on the view, so the own side is 2 when the
    // colours are swapped.
    const uint8_t own = eng.viewColourSwap ? 2 : 1;
    for (const Offset o : {kUpLeft, kUpRight}) {
        // Both upper diagonals have to pass. Each needs a value of at least 2, or a second value
        // of exactly 1.
        const EngineResult play = CallSlot(149, v.p, v.Code(kAbove), v.Code(o), own);
        if (play.refused || (play.value < 2 && play.value2 != 1))
            return false;
    }
    return true;
}

// The saved position becomes the one with the opponent's block above, while the
// copy it held waits aside.
void SaveBlockedPosition() {
    // This overwrites part of eng.saved, so SetSavedAside has to run first or the original copy is
    // lost.
    eng.saved.chains = eng.chains;
    eng.saved.board = eng.board;
    eng.saved.codes = eng.codes;
}

// The two-way capture from the own stone played at o, as if it were the trial stone.
bool TwoWayFrom(const SideView& v, Offset o, bool mirrored) {
    // The trial point moves to q only for the length of the test and is put back before returning.
    // The 151 call made here is not ended here: BackToTheTrialStone passes the closing 0xFF, so a
    // caller must finish with it whether or not a capture was found.
    PlayOwn(v, o);
    const int q = v.Point(o);
    eng.trial.point = static_cast<uint16_t>(q);
    CallSlot(151, v.p, v.Code(o));
    const bool found = TestTwoWayCaptureAt(q, mirrored);
    eng.trial.point = static_cast<uint16_t>(v.p);
    return found;
}

// The copy goes aside and back byte for byte, padding and all.
static_assert(std::is_trivially_copyable_v<SavedPosition>);
void SetSavedAside(SavedPosition& kept) { std::memcpy(&kept, &eng.saved, sizeof kept); }
void BackToTheTrialStone(const SideView& v, const SavedPosition& kept) {
    // The kept copy goes back before the trial stone is replayed, so that the replay does not work
    // from the position with the block above.
    std::memcpy(&eng.saved, &kept, sizeof kept);
    ReplayTrialStone(v);
    CallSlot(151, v.p, 0xFF);
}

void ActC16(const SideView& v) {
    // One static buffer serves every call, so it holds a single copy at a time, which must be put
    // back before the function is entered again.
    static SavedPosition kept;
    PlayOpposing(v, kAbove);
    SetSavedAside(kept);
    SaveBlockedPosition();
    // Without a two-way capture from the upper right the row gives up: the position is restored
    // and nothing is settled or valued.
    if (!TwoWayFrom(v, kUpRight, false)) {
        BackToTheTrialStone(v, kept);
        return;
    }
    const int right = eng.trial.value;
    CallSlot(96);
    // The upper left counts only if its own capture is found, and then the better of the two is
    // kept; otherwise the value from the right stands.
    SetValue(TwoWayFrom(v, kUpLeft, true) ? std::max<int>(eng.trial.value, right) : right);
    BackToTheTrialStone(v, kept);
    // The own side now takes (0,-1) itself, and the final value is the lower of the two. With 12
    // from the captures and 9 from this move, 9 is stored and settled with Resolve(2); with 9 and
    // 9 the plain Resolve is used.
    PlayOwn(v, kAbove);
    const int blocked = Value();
    if (blocked < eng.trial.value) {
        SetValue(blocked);
        Resolve(2);
    } else {
        Resolve();
    }
}

// C16 has the widest shape and must stay last. Boards of C10, C13 and C14 fit it too, and a failed
// test on a matched shape ends the search in that orientation, so placed earlier it would hide
// them.
constexpr Row kBothSidesOpposing[] = {
    {MakeShape({kBelow, {-2, 1}, {-2, -1}, {-3, 0}}, {kLeft, kRight, {-2, 0}, {-3, 1}},
               {kAbove, kUpLeft, kUpRight, kTwoAbove, {-2, -2}, {-1, -2}, {1, -2}, {-3, -1}}, {}, {kLowLeft}),
     TestsC10, ActC10, true},
    {MakeShape({kBelow}, {kLeft, kRight, kUpRight, {1, -2}}, {kAbove, kUpLeft, kLowRight, kTwoAbove, {-1, -2}},
               {{1, -3}}, {{2, 1}, {1, 2}}),
     OpposingSideHasThree, ActC11, true},
    {MakeShape({kBelow}, {kLeft, kRight, kUpRight, {1, -2}}, {kAbove, kUpLeft, kTwoAbove, {2, -2}, {-1, -2}},
               {{1, -3}}),
     TestsC12, ActC12, true},
    {MakeShape({kBelow, kLowLeft}, {kLeft, kRight},
               {kAbove, kUpLeft, kUpRight, {-2, 0}, kTwoAbove, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}}, {{0, -3}}),
     NoFurtherTests, ActC13, true},
    {MakeShape({kBelow, kLowLeft, {-2, 1}, {-3, 0}}, {kLeft, kRight, {-2, -2}, {-2, -1}},
               {kAbove, kUpLeft, kUpRight, {-2, 0}, kTwoAbove, {-1, -2}, {1, -2}, {2, -1}}, {{0, -3}}),
     TestsC14, ActC14, true},
    {MakeShape({kBelow}, {kLeft, kRight, {1, 2}},
               {kAbove, kUpLeft, kUpRight, kLowRight, {2, 0}, {2, 2}, {2, -1}, {2, 1}, {3, -1}, {3, 1}, {3, 0}, {3, 2}},
               {{4, 0}}),
     NoFurtherTests, ActC15, true},
    {MakeShape({kBelow}, {kLeft, kRight}, {kAbove, kUpLeft, kUpRight, kTwoAbove}), TestsC16, ActC16, false},
};

// ---- (0,-1) empty, one side opposing, the other empty ----------------------------------

int TakeAtTheFarSide(const SideView& v) {
    // The opposing stones on (-1,0), (-1,+1) and (-2,+1) are enclosed except at (-1,-1) and
    // (-1,+2). The opponent extends at the first and the own side fills the second, which must
    // therefore be empty.
    Pair(v, kUpLeft, {-1, 2});
    return Value();
}
int ValueOfTheTrial(const SideView&) { return CallSlot(110).value; }
void ActC17(const SideView& v) {
    RecordPair(v, kUpRight);
    ValuePair(v, kUpLeft, kUpRight);
    if (v.Cell({-1, 2}) == kEmptyCell)
        RaiseFromTrialPosition(v, TakeAtTheFarSide);
    RaiseFromTrialPosition(v, ThreatAtUpperLeft);
    ReplayTrialStone(v);
    // As in C10, the value of the bare trial stone is read before settling and can only enter
    // afterwards.
    const int last = ValueOfTheTrial(v);
    Tactical(v, 10);
    Resolve();
    RaiseValue(last);
}
void ActC18(const SideView& v) {
    ValuePair(v, {-1, 3}, kUpRight);
    Tactical(v, 12);
    RecordPair(v, kLowRight);
    Resolve();
}

constexpr Row kOneSideOpposing[] = {
    {MakeShape({kBelow, {-2, 0}, kTwoBelow, {-2, 2}, {-3, 1}}, {kLeft, kLowLeft, kLowRight, {-2, 1}, {-3, 2}},
               {kAbove, kRight, kUpLeft, kUpRight, {-2, -1}, {-3, 0}}, {}, {{-1, 2}}),
     NoFurtherTests, ActC17, true},
    {MakeShape({kBelow, {1, 2}}, {kRight, kTwoBelow, {-1, 2}},
               {kLeft, kAbove, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 2}, {-2, 1}, {1, -2},
                {2, -1}, {2, 1}},
               {{-3, 0}}),
     SideTest, ActC18, true},
};

// ---- (0,-1) and both sides empty --------------------------------------------------------

void ActC19(const SideView& v) {
    // The opponent's move at (-2,+2) takes the last liberty of the own stone on (-1,+2), so the
    // score already includes that capture.
    SetValue(OpposingReply(v, {-2, 2}));
    Resolve();
}
void ActC20(const SideView& v) {
    SetValue(Threat(OpposingReply(v, {1, 2})));
    Resolve();
}
void ActC21(const SideView& v) {
    // Two lines with opposite outcomes are read and the lower one counts. If the opponent takes
    // (-1,0), the own side answers (+1,3), giving up the trial chain and keeping (0,+3). If the
    // opponent takes (+1,+3), own (-1,0) leaves the opposing stone on (-1,+1) only (-2,+1), and
    // the trial chain counts as safe.
    Pair(v, kLeft, {1, 3});
    MarkTrialChain(v, kLostStatus);
    Mark(v, {0, 3}, kSafeStatus);
    const int first = ValuePair(v, kAbove, {-1, 4});
    ReplayTrialStone(v);
    MarkTrialChain(v, kSafeStatus);
    Pair(v, {1, 3}, kLeft);
    const int second = Value();
    Tactical(v, 8);
    Resolve();
    SetValue(std::min(first, second));
}

// C22's further test, read from the view at (+1,+2).
bool FarSideOpen(const SideView& q) {
    // The same decision as SideStillOpen, turned to the other side: (+1,+2) from q is (+2,+4) from
    // the trial stone.
    const uint8_t corner = q.Cell({1, 2});
    if (corner == kOwnCell || corner == kOffCell)
        return true;
    if (corner == kOpposingCell)
        return !q.Settled({1, 2});
    const uint8_t down = q.Cell({0, 3});
    return down == kOwnCell || down == kOffCell || q.Cell({1, 3}) != kOpposingCell || !q.Settled({1, 3});
}
bool TestsC22(const SideView& v) {
    const int code = v.Code({1, 2});
    if (CallSlot(151, v.p, code).refused)
        return false;
    const bool open = FarSideOpen(SideView{CallSlot(129, v.p, code).value, v.east});
    // The closing 0xFF call has to run for both answers, so the result is stored first.
    CallSlot(151, v.p, 0xFF);
    return open;
}
void ActC22(const SideView& v) {
    // The opposing stone on (0,+2) counts as lost: once the own side answers at (0,+3) its only
    // free neighbour is (+1,+2), the point from which TestsC22 looked down the board.
    Mark(v, kTwoBelow, kLostStatus);
    MarkTrialChain(v, kSafeStatus);
    Mark(v, {-1, 2}, kSafeStatus);
    RecordPair(v, {0, 3});
    ValuePair(v, kLeft, {0, 3});
    Tactical(v, 8);
    Resolve();
}
void ActC23(const SideView& v) {
    // In the first line the opponent's (-2,+2) and (-1,+3) close the last two liberties of the own
    // stone on (-1,+2). In the second, own (-2,+1) leaves the opposing stone on (-1,+1) only
    // (-1,0), so the same own stone is marked safe. The opponent picks the line, hence the
    // minimum.
    Pair(v, {-2, 2}, {1, 3});
    Pair(v, {-1, 3}, {2, 1});
    Mark(v, {-1, 2}, kLostStatus);
    Mark(v, {1, 2}, kLostStatus);
    const int first = Value();
    SetValue(first);
    ReplayTrialStone(v);
    Pair(v, {1, 3}, {-2, 1});
    Mark(v, {-1, 2}, kSafeStatus);
    const int second = Value();
    Tactical(v, 8);
    Resolve();
    SetValue(std::min(first, second));
}
int ThreatAbove(const SideView& v) { return Threat(OpposingReply(v, kAbove)); }
void ActC24(const SideView& v) {
    ValuePair(v, kAbove, {0, 3});
    RaiseFromTrialPosition(v, ThreatAbove);
    Tactical(v, 8);
    Resolve();
}
bool TestsC25(const SideView& v) { return CallSlot(144, v.p, v.Code({0, 3})).value == 2; }
void ActC25(const SideView& v) {
    // The own stone on (-1,+2) is sacrificed: the two opposing moves take its last liberties while
    // the own side gets (+1,+2) and (+1,+3).
    Pair(v, {-2, 2}, {1, 2});
    ValuePair(v, {-1, 3}, {1, 3});
    Resolve();
}

constexpr Row kReachingDown[] = {
    {MakeShape({kBelow, {-1, 2}}, {kLowLeft, kTwoBelow, {-1, 3}}, {kLeft, kAbove, kRight, {-2, 2}}), NoFurtherTests,
     ActC19, true},
    {MakeShape({kBelow}, {kLowLeft, kTwoBelow, {2, 1}},
               {kLeft, kRight, kLowRight, {-2, 2}, {2, 2}, {-1, 2}, {1, 2}, {-1, 3}, {1, 3}, {0, 3}}, {{0, 4}}),
     NoFurtherTests, ActC20, true},
};
constexpr Row kBothLowerOpposing[] = {
    {MakeShape({kBelow, {-2, 2}, {-1, 2}, {0, 3}}, {kLowLeft, kUpLeft, kLowRight, kTwoBelow, {1, 2}, {0, 4}},
               {kLeft, kAbove, kRight, kUpRight, {-2, 0}, {2, 0}, {2, 2}, {-2, 1}, {2, 1}, {-1, 3}, {1, 3}, {1, 4},
                {-1, 4}, {2, 3}, {-2, 3}},
               {{3, 0}}),
     NoFurtherTests, ActC21, true},
};
constexpr Row kOneLowerOpposing[] = {
    {MakeShape({kBelow, {-1, 2}}, {kLowLeft, kUpLeft, kTwoBelow},
               {kLeft, kAbove, kRight, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 2}, {2, 2}, {-2, 1}, {-2, -1}, {2, 1},
                {1, 2}, {-1, 3}, {-3, 1}, {1, 3}, {-3, 0}, {0, 3}, {0, 4}, {1, 4}, {-3, 2}, {2, 3}, {-2, 3}},
               {{3, 0}}),
     TestsC22, ActC22, true},
    {MakeShape({kBelow, {-1, 2}, {1, 2}}, {kLowLeft, kTwoBelow, {2, 2}, {0, 3}},
               {kLeft, kAbove, kRight, kLowRight, {-2, 0}, {2, 0}, {-2, 2}, {-2, 1}, {2, 1}, {-1, 3}, {1, 3}, {0, 4},
                {1, 4}, {-1, 4}, {2, 3}, {-2, 3}}),
     NoFurtherTests, ActC23, true},
    {MakeShape({kBelow, {-1, 2}}, {kLowLeft, kUpLeft, {-2, 1}},
               {kLeft, kAbove, kRight, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow, {2, 2}, {-2, -1},
                {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 3}, {1, 3}, {0, 3}},
               {{3, 0}}, {{-2, 2}}),
     NoFurtherTests, ActC24, true},
    {MakeShape({kBelow, {-1, 2}}, {kLowLeft, kTwoBelow, {2, 2}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 2}, {-2, 1}, {2, 1}, {1, 2}, {-1, 3}, {1, 3},
                {0, 3}, {0, 4}, {1, 4}, {-1, 4}, {2, 3}, {-2, 3}}),
     TestsC25, ActC25, true},
};

// ---- The switch ---------------------------------------------------------------

struct Cross {
    // The fields are filled by position in OpenBoardTrials, so their order must match the braces
    // there.
    uint8_t left, right, lowLeft, lowRight;
    bool Side(uint8_t c) const { return left == c || right == c; }
    bool BothSides(uint8_t c) const { return left == c && right == c; }
    bool Lower(uint8_t c) const { return lowLeft == c || lowRight == c; }
};

void SidesEmptyOwnBelow(int p, const Cross& c) {
    // The rows reaching down go first, and a success there ends the matter. The remaining tables
    // need an opposing stone on a lower diagonal and are split by whether both hold one.
    if (TryRows(p, kReachingDown) || !c.Lower(kOpposingCell))
        return;
    if (c.lowLeft == kOpposingCell && c.lowRight == kOpposingCell)
        TryRows(p, kBothLowerOpposing);
    else
        TryRows(p, kOneLowerOpposing);
}

// One table at most is tried. An own stone above counts only with own stones on both sides, and
// the edge above matches nothing.
void OwnBelow(int p, const Cross& c, uint8_t above) {
    if (above == kOwnCell && c.BothSides(kOwnCell)) {
        TryRows(p, kAllOwn);
    } else if (above == kOpposingCell) {
        // An opposing side wins over an own side: with left opposing and right own, the first
        // table is used. The last branch is reached when neither side holds a stone.
        if (c.Side(kOpposingCell))
            TryRows(p, kOpposingAboveAndBeside);
        else if (c.Side(kOwnCell))
            TryRows(p, kOpposingAboveOwnBeside);
        else
            TryRows(p, kOpposingAboveSidesEmpty);
    } else if (above == kEmptyCell) {
        // One opposing and one own side fits none of these cases, so no row is tried for it.
        if (c.BothSides(kOpposingCell))
            TryRows(p, kBothSidesOpposing);
        else if (c.Side(kOpposingCell) && c.Side(kEmptyCell))
            TryRows(p, kOneSideOpposing);
        else if (c.BothSides(kEmptyCell))
            SidesEmptyOwnBelow(p, c);
    }
}

} // namespace

// One orientation; never ends the family, the frame turns on until settled.
bool OpenBoardTrials(int p) {
    const Cross c{CellAt(p, kLeft), CellAt(p, kRight), CellAt(p, kLowLeft), CellAt(p, kLowRight)};
    // If the point below is off the board, neither branch runs and no pattern is tried.
    const uint8_t below = CellAt(p, kBelow), above = CellAt(p, kAbove);
    if (below == kOwnCell)
        OwnBelow(p, c, above);
    else if (below == kOpposingCell || below == kEmptyCell)
        OpenBoardOtherBelow(p);
    return false;
}

} // namespace engine
