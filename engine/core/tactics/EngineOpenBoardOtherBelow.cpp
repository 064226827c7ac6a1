// The open-board trial patterns for an opposing stone or an empty point below the
// trial stone: pushes between two opposing stones with the cut evaluation that
// weighs cutting on either side, hanes under an opposing stone, ladder-like
// continuations along the second ring, and shapes that prepare a double threat
// with stones two lines away. Reached from the open-board switch.
#include "tactics/EngineTrialSteps.h"

namespace engine {

namespace {

using namespace trial_rows;

// Offsets are given in the view's own frame, x growing to the right and y downwards. The same row
// therefore fits another side of the trial stone once the view is turned or mirrored.
constexpr Offset kAbove{0, -1}, kBelow{0, 1}, kLeft{-1, 0}, kRight{1, 0}, kTwoAbove{0, -2}, kTwoBelow{0, 2};
constexpr Offset kUpLeft{-1, -1}, kUpRight{1, -1}, kLowLeft{-1, 1}, kLowRight{1, 1};


// Views of another point than the trial point: its working form is loaded in the
// current view while `read` looks at it, then the trial point's comes back.
template <typename Read> bool ReadFrom(const SideView& v, Offset at, Read read) {
    // The code of the other point is worked out before slot 151 changes the loaded form. A refused
    // load returns false, so a caller can't tell it apart from a test that failed.
    const int code = v.Code(at);
    if (CallSlot(151, v.p, code).refused)
        return false;
    // The answer is held in a local because the trial point's form has to be loaded again before
    // returning. An early return here would leave later reads working on the other point.
    const bool result = read(SideView{v.Point(at), v.east});
    CallSlot(151, v.p, 0xFF);
    return result;
}

// ---- The cut evaluation ---------------------------------------------------------------

// S(A, B, side): the opponent cuts at A, the own side answers at B, and the
// diagonals of the cut side count their weak influence as open.
int CutSequence(const SideView& v, Offset cut, Offset answer, Offset diagonalUp, Offset diagonalDown) {
    // Plays one exchange and values the result. Only a diagonal reading of exactly -3 is changed,
    // to -1. That happens after the exchange is on the board and before slot 247 is read, whose
    // result slot 101 turns into the returned value.
    CallSlot(99);
    Pair(v, cut, answer);
    CallSlot(229);
    for (const Offset o : {diagonalUp, diagonalDown})
        if (CallSlot(138, v.p, v.Code(o)).value == -3)
            CallSlot(143, v.p, v.Code(o), -1);
    return CallSlot(101, CallSlot(247).value).value;
}
int CutFromTheLeft(const SideView& v) { return CutSequence(v, kLeft, kRight, kUpLeft, kLowLeft); }
int CutFromTheRight(const SideView& v) { return CutSequence(v, kRight, kLeft, kUpRight, kLowRight); }

// Empty points, opposing stones and the edge all pass; only an own stone on either point makes
// this false.
bool NoOwnOn(const SideView& v, Offset a, Offset b) { return v.Cell(a) != kOwnCell && v.Cell(b) != kOwnCell; }

// Weighs the cut when no push row has acted. It leaves without resolving when the start status
// lacks 0x80 or when own stones guard both sides; otherwise it sets a value and resolves.
void CutEvaluation(const SideView& v) {
    TrialReading& t = eng.trial;
    if (!(t.startStatus & 0x80))
        return;
    // Bit 1 means the right diagonals hold no own stone, bit 2 the same for the left. With a
    // single own stone at the upper right, the right side gives 0 and the left gives 2, so d is 2
    // and only the cut from the left is read.
    const int d = (NoOwnOn(v, kUpRight, kLowRight) ? 1 : 0) + (NoOwnOn(v, kLowLeft, kUpLeft) ? 2 : 0);
    if (d == 0)
        return;
    const uint8_t chain = ChainOfPoint(v.p);
    CallSlot(221, chain);
    // The status is read again because slot 221 has just worked on the chain; the value tested at
    // the top may no longer hold.
    t.startStatus = eng.chains.status[chain];
    // With both 0x80 and 0x40 gone the trial chain counts as lost, and no cutting sequence is
    // played.
    if (!(t.startStatus & 0xC0)) {
        MarkChain(chain, kLostStatus);
        t.resultStatus = kLostStatus;
        const int value = CallSlot(110).value;
        // For the side to move, a value up to 0x20 drops to 0, while 0x21 is kept. When the other
        // side is being examined, even a small value stands.
        SetValue(value <= 0x20 && eng.currentSide == eng.sideToMove ? 0 : value);
        Resolve(2);
        return;
    }
    int value = 0;
    if (d == 2) {
        value = CutFromTheLeft(v);
    } else if (d == 1) {
        value = CutFromTheRight(v);
    } else {
        // Both sides can be cut. The left result is saved first, because the calls before the
        // right sequence prepare the position anew. The lower of the two values then goes through
        // HalvedCutValue, so with 40 on the left and 30 on the right, 30 is passed on.
        const int left = CutFromTheLeft(v);
        CallSlot(95);
        CallSlot(40, v.p, eng.currentSide);
        value = HalvedCutValue(std::min(left, CutFromTheRight(v)));
    }
    SetValue(value);
    Resolve(2);
}

// ---- (0,+1) and (0,-1) opposing ----------------------------------------------------------

void ActC26(const SideView& v) {
    // In an exchange the opponent plays the first point and the own side answers on the second.
    // Here the opponent takes the lower left and the own side (2,1), which presses the opposing
    // stone at (1,2).
    Pair(v, kLowLeft, {2, 1});
    // A negative reading means that the chain can't be captured. The move is then worth no more
    // than its threat, and the longer line below is skipped.
    if (ReadChainCapture(ChainAt(v, {1, 2})) < 0) {
        SetValue(Threat(OpposingReply(v, kLeft)));
        Resolve();
        return;
    }
    Pair(v, {0, 3}, kLeft);
    ValuePair(v, {-1, 2}, kUpRight);
    Tactical(v, 2);
    // The second line starts again from the trial stone, so the exchange at the lower left and
    // (2,1) has to be repeated. This time (1,2) is marked lost and the own stone two below safe,
    // and the outcome may only lower the value already found.
    ReplayTrialStone(v);
    Pair(v, kLowLeft, {2, 1});
    Mark(v, {1, 2}, kLostStatus);
    Mark(v, kTwoBelow, kSafeStatus);
    LowerValue(OpposingReply(v, kLeft));
    Resolve();
}

void ValueAsItStands(const SideView&) {
    SetValue(Value());
    Resolve(2);
}
void ActC28(const SideView& v) {
    ValuePair(v, kRight, kLeft);
    Tactical(v, 10);
    RecordPair(v, {-1, 2});
    Resolve();
}
// The counterpart of C28 with the supporting stones above instead of below. The same exchange on
// right and left is valued only as a threat, and the recorded point moves from (-1,2) to (-1,-2).
void ActC29(const SideView& v) {
    SetValue(Threat(ValuePair(v, kRight, kLeft)));
    Tactical(v, 10);
    RecordPair(v, {-1, -2});
    Resolve();
}

// The opposing stone below must have exactly two liberties. C31 asks the same of the stone above,
// since its row is C30's turned upside down.
bool TestsC30(const SideView& v) { return v.Liberties(kBelow) == 2 && NoneAdjacent(v, kBelow, 2); }
bool TestsC31(const SideView& v) { return v.Liberties(kAbove) == 2 && NoneAdjacent(v, kAbove, 2); }
// Settled before the reading: a trial stone that can be captured is worth nothing.
void PushThrough(const SideView& v, Offset ownPlay) {
    // Resolving first makes the row count as acted on both paths, also when the stone turns out
    // capturable and is valued 0. The cut evaluation is therefore not run afterwards.
    Resolve();
    if (ReadChainCapture(ChainOfPoint(v.p)) >= 0) {
        SetValue(0);
        return;
    }
    const int value = ValuePair(v, kRight, kLeft);
    // The own play is the empty diagonal on the right: upper for C30, lower for C31. If it can be
    // played, the plain exchange value gives way to its threat value plus 3, so a threat of 20
    // becomes 23. Otherwise the value from the exchange stands.
    if (v.CanPlay(ownPlay, 1)) {
        SetValue(Threat(value) + 3);
        Tactical(v, 3);
    }
}
void ActC30(const SideView& v) { PushThrough(v, kUpRight); }
void ActC31(const SideView& v) { PushThrough(v, kLowRight); }

// The first three lists of a shape name the points that must hold own stones, opposing stones and
// no stone. The row then adds its further test and the action that sets the value.
constexpr Row kShortBelow[] = {
    {MakeShape({kLowRight, kTwoBelow}, {kAbove, kBelow, {1, 2}},
               {kLeft, kRight, kLowLeft, kUpLeft, kUpRight, {-2, 0}, {2, 0}, {-2, 2}, {2, 2}, {-1, 2}, {-2, 1},
                {-2, -1}, {2, -1}, {2, 1}, {-1, 3}, {1, 3}, {0, 3}, {2, 3}, {-2, 3}},
               {{-3, 0}}),
     NoFurtherTests, ActC26, true},
};
constexpr Row kAfterCaptures[] = {
    {MakeShape({}, {kAbove, kBelow}, {kRight, kUpRight, kLowRight}), NoFurtherTests, ValueAsItStands, true},
};
constexpr Row kWithoutCaptures[] = {
    {MakeShape({kLowLeft, kUpLeft, {-2, 3}}, {kAbove, kBelow, {0, 3}},
               {kLeft, kRight, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow, {-2, 2}, {-1, 2}, {-2, 1},
                {-2, -1}, {2, -1}, {2, 1}, {1, 2}, {-1, 3}, {-3, 1}, {-3, -1}, {1, 3}, {-3, 0}, {-3, 2}},
               {{-4, 0}}),
     NoFurtherTests, ActC28, true},
    {MakeShape({kLowLeft, kUpLeft, {-2, -3}}, {kAbove, kBelow, {0, -3}},
               {kLeft, kRight, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow, {-2, -2}, {-2, 1}, {-2, -1},
                {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {-3, 1}, {-3, -1}, {-1, -3}, {1, -3}, {-3, 0}, {-3, -2}},
               {{-4, 0}}),
     NoFurtherTests, ActC29, true},
    {MakeShape({kLowLeft}, {kAbove, kBelow, kLowRight, {2, 1}}, {kLeft, kRight, kUpRight, {2, 0}, {2, -1}}, {{3, 0}}),
     TestsC30, ActC30, true},
    {MakeShape({kUpLeft}, {kAbove, kBelow, kUpRight, {2, -1}}, {kLeft, kRight, kLowRight, {2, 0}, {2, 1}}, {{3, 0}}),
     TestsC31, ActC31, true},
};

// The view turned twice, the orientations it passes counted as examined; only
// from the first two orientations.
bool HalfTurn() {
    // The counter goes down by two, so it must be at least 3: 4 becomes 2 and 3 becomes 1.
    // Starting from 2 it would reach 0, and from 1 the unsigned byte would wrap to 255.
    if (eng.viewOrientation < 3)
        return false;
    CallSlot(125);
    CallSlot(125);
    eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 2);
    return true;
}

// Both stones above and below opposing: the one short of liberties is brought
// below by a half turn, which uses up the orientations it skips.
void BetweenTwoOpposing(int p) {
    const SideView v{p};
    // The stone below is checked first, so when both opposing stones are short of liberties the
    // rows are tried as the view stands, without a turn.
    if (v.Liberties(kBelow) < 2) {
        TryRows(p, kShortBelow);
        return;
    }
    if (v.Liberties(kAbove) >= 2) {
        const int captured = eng.trial.captureCount;
        // One captured stone earns 6 and two or more earn 3. The credit is given before the rows
        // are tried, so it stays even if none of them acts.
        if (captured != 0)
            Tactical(v, captured == 1 ? 6 : 3);
        // The cut is weighed whenever no row acted: a push row whose shape matched
        // but whose test failed (C30, C31) has not acted, and ends only the rows.
        const RowOutcome rows = captured != 0 ? TryRowsFor(p, kAfterCaptures) : TryRowsFor(p, kWithoutCaptures);
        if (rows != RowOutcome::Acted)
            CutEvaluation(v);
        return;
    }
    // Only the stone above is short here. After the turn the view built earlier no longer
    // describes the position, so just the point is handed on. If too few orientations remain,
    // nothing is tried.
    if (HalfTurn())
        TryRows(p, kShortBelow);
}

// ---- (0,+1) opposing, (0,-1) empty, a side opposing -----------------------------------

bool TestsC32(const SideView& v) { return v.Liberties({-1, 3}) >= 2; }
// Shared by both rows of the table: the opponent plays two below and the own side answers at the
// upper left.
void ActC32(const SideView& v) {
    ValuePair(v, kTwoBelow, kUpLeft);
    Tactical(v, 6);
    Resolve(2);
}

// The rows differ in where the far opposing stone stands. The first has it at (0,3) and also needs
// two liberties at (-1,3); the second has it at (-1,3), with (0,3) empty, and needs no further
// test.
constexpr Row kSideOpposing[] = {
    {MakeShape({kLowLeft, {-2, 1}}, {kLeft, kBelow, kTwoAbove, {0, 3}},
               {kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoBelow, {-2, 2}, {-1, 2}, {-2, -1}, {-1, -2},
                {1, 2}, {1, 3}},
               {}, {{-2, -2}, {-1, 3}}),
     TestsC32, ActC32, true},
    {MakeShape({kLowLeft, {-2, 1}}, {kLeft, kBelow, kTwoAbove, {-1, 3}},
               {kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoBelow, {-2, 2}, {-1, 2}, {-2, -1}, {-1, -2},
                {1, 2}, {0, 3}},
               {}, {{-2, -2}}),
     NoFurtherTests, ActC32, true},
};

// ---- (0,+1) opposing, the rest of the cross empty, a lower diagonal own -------------------

void ActC34(const SideView& v) {
    // The threat is read before the tactical credit is given and stored after it, so the credit
    // has no part in the number. Several actions below keep the same order.
    const int value = Threat(OpposingReply(v, kLowRight));
    Tactical(v, 10);
    SetValue(value);
    Resolve();
    RecordPair(v, {-1, 2});
}
bool TestsC35(const SideView& v) {
    // This call is made before any of the conditions is checked, so it runs even when the move at
    // (-1,2) turns out unplayable. A refusal counts in favour, just like a result below 2.
    const EngineResult around = CallSlot(133, v.p, v.Code({1, 2}), 3);
    const uint8_t group = eng.savedGroups.groupNumber[v.Point({1, 2})];
    // The own stone at (1,2) needs exactly four liberties, and its saved group a status from 0xFD
    // to 0xFF. The opposing stone at (-1,3) fails the test only at exactly two liberties; one or
    // three pass.
    return v.CanPlay({-1, 2}, 1) && PlayLiberties(v, kAbove, 2) <= 3 && v.Liberties({-1, 3}) != 2 &&
           v.Liberties({1, 2}) == 4 && eng.savedGroups.groups.status[group] >= 0xFD &&
           (around.refused || around.value < 2);
}
void ActC35(const SideView& v) {
    ValuePair(v, {-1, 2}, kLowRight);
    Tactical(v, 10);
    Resolve();
}
// Used by two rows that differ in where the upper opposing stone and the far own stone stand. The
// stone below is written off before the value is read, and both sides receive a tactical credit, 6
// for the own side and 4 for the other.
void ActC36(const SideView& v) {
    Mark(v, kBelow, kLostStatus);
    const int value = Value();
    Tactical(v, 6);
    TacticalForOther(v, 4);
    SetValue(value);
    Resolve();
}

constexpr Row kUpperOwnOnly[] = {
    {MakeShape({kLowLeft, kUpLeft, {1, 2}, {1, 3}, {0, 3}}, {kBelow, kTwoBelow, {-1, 3}},
               {kLeft, kAbove, kRight, kUpRight, kLowRight, {2, 0}, {2, 2}, {-1, 2}, {2, -1}, {2, 1}}, {{3, 0}}),
     TestsC35, ActC35, true},
};
constexpr Row kUpperOpposingAndOwn[] = {
    {MakeShape({kLowLeft, kUpLeft, {-1, 3}}, {kBelow, kUpRight, {0, 3}},
               {kLeft, kAbove, kRight, kLowRight, {-2, 0}, {2, 0}, kTwoBelow, {-2, 2}, {2, 2}, {-1, 2}, {-2, 1}, {2, -1},
                {2, 1}, {1, 2}, {-3, 1}, {1, 3}, {-1, 4}, {-3, 2}, {-2, 3}},
               {{3, 0}}, {}, {{0, 4}}),
     NoFurtherTests, ActC34, true},
};
constexpr Row kUpperOpposingAndEmpty[] = {
    {MakeShape({kLowLeft, {-1, 2}, {2, 1}}, {kBelow, kUpLeft, kTwoBelow},
               {kLeft, kAbove, kRight, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, {-2, 2}, {2, 2}, {-2, 1},
                {-2, -1}, {-1, -2}, {2, -1}, {1, 2}, {-1, 3}, {3, 1}, {1, 3}, {0, 3}, {3, 2}, {2, 3}, {-2, 3}},
               {{0, 4}}),
     NoFurtherTests, ActC36, true},
    {MakeShape({kLowLeft, {-1, 2}, {3, 1}}, {kBelow, kUpRight, kTwoBelow},
               {kLeft, kAbove, kRight, kUpLeft, kLowRight, {-2, 0}, {2, 0}, {-2, 2}, {2, 2}, {-2, 1}, {-2, -1}, {2, -1},
                {2, 1}, {1, 2}, {-1, 3}, {1, 3}, {3, 0}, {0, 3}, {3, 2}, {2, 3}, {-2, 3}},
               {{0, 4}}),
     NoFurtherTests, ActC36, true},
};

// Two exchanges extend the line: the opponent at the lower right and then (-1,3), the own side at
// (-2,2) and then (-2,0). The own stone at the lower left is marked safe only once all four are on
// the board.
void ActC38(const SideView& v) {
    Pair(v, kLowRight, {-2, 2});
    Pair(v, {-1, 3}, {-2, 0});
    Mark(v, kLowLeft, kSafeStatus);
    SettleWithTrialGroupCleared(v);
}
// More than two liberties are asked for because the action marks this stone safe without reading
// it any further.
bool TestsC39(const SideView& v) { return v.Liberties(kTwoBelow) > 2; }
// No exchange is played. The opposing stone below is taken as lost between two safe own stones,
// and the position is valued as it stands.
void ActC39(const SideView& v) {
    Mark(v, kBelow, kLostStatus);
    Mark(v, kTwoBelow, kSafeStatus);
    Mark(v, kLowLeft, kSafeStatus);
    const int value = Value();
    Tactical(v, 10);
    SetValue(value);
    Resolve();
}

// The action treats the own stone at (2,2) as safe, so it must have at least three liberties here;
// the one two below gets by with two.
bool TestsC40(const SideView& v) {
    return v.Liberties(kTwoBelow) >= 2 && v.Liberties({2, 2}) > 2 && v.Settled({-1, 2});
}
// The opponent pushes at the lower right and then on the right, and the own side blocks at (2,1)
// and (2,0). Each line of C40 starts with these four stones, so every fresh start has to play them
// again.
void BlockTheRight(const SideView& v) {
    Pair(v, kLowRight, {2, 1});
    Pair(v, kRight, {2, 0});
}
int TakeUnderTheBlock(const SideView& v) {
    BlockTheRight(v);
    Pair(v, kUpRight, {1, 2});
    return Value();
}
// The own side leaves the opponent's play at the upper right unanswered, so the result counts only
// as a threat.
int ThreatAfterTheBlock(const SideView& v) {
    BlockTheRight(v);
    return Threat(OpposingReply(v, kUpRight));
}
// Compares several ways to go on after the block and keeps the best: answering the upper right at
// (3,-1), answering it at (1,2), leaving it unanswered, or stopping after the block.
void ActC40(const SideView& v) {
    Mark(v, {2, 2}, kSafeStatus);
    BlockTheRight(v);
    ValuePair(v, kUpRight, {3, -1});
    // The line that answers at (1,2) needs that point free; the shape alone doesn't promise it.
    if (v.Cell({1, 2}) == kEmptyCell)
        RaiseFromTrialPosition(v, TakeUnderTheBlock);
    RaiseFromTrialPosition(v, ThreatAfterTheBlock);
    ReplayTrialStone(v);
    BlockTheRight(v);
    // Read before the tactical credit and compared only at the very end, so stopping after the
    // block can raise the value but not reduce it.
    const int last = Value();
    Tactical(v, 10);
    Resolve();
    RaiseValue(last);
}

void ActC41(const SideView& v) {
    const bool farOpposing = v.Cell({4, 1}) == kOpposingCell;
    // Slot 149 is given a board colour, not a cell of the view, so the own side is 2 while the
    // view's colours are swapped and 1 otherwise.
    const uint8_t own = eng.viewColourSwap ? 2 : 1;
    const EngineResult play = CallSlot(149, v.p, v.Code({3, 1}), v.Code({3, 2}), own);
    int value = 0;
    // The play at (3,1) and (3,2) works if it isn't refused and gives either a value of at least 2
    // or a second value of 1. Only then is the stone two below given up for the right side.
    if (!play.refused && (play.value >= 2 || play.value2 == 1)) {
        Pair(v, kLowLeft, {3, 2});
        Pair(v, {-1, 2}, farOpposing ? Offset{3, 1} : Offset{3, 0});
        Mark(v, kTwoBelow, kLostStatus);
        value = Value();
    } else {
        // Without an opposing stone at (4,1) there is one more exchange: lower left and (3,1),
        // then (3,2) and left. With that stone present, the opponent's lower left is answered on
        // the left at once. Both ways end in a threat against (-2,1).
        Offset first = kLowLeft;
        if (!farOpposing) {
            Pair(v, kLowLeft, {3, 1});
            first = {3, 2};
        }
        Pair(v, first, kLeft);
        value = Threat(OpposingReply(v, {-2, 1}));
    }
    Tactical(v, 10);
    SetValue(value);
    Resolve();
}
void ActC42(const SideView& v) {
    Mark(v, kTwoBelow, 0x11);
    Mark(v, {1, 2}, 0x11);
    ValuePair(v, kLowLeft, {2, 2});
    Resolve();
}
// Here the own stone two below is written off, where C39 counts it as safe. What remains after the
// exchange is a threat, measured by the opponent's reply at (0,4).
void ActC43(const SideView& v) {
    Mark(v, kTwoBelow, kLostStatus);
    Pair(v, kLowRight, kLeft);
    SetValue(Threat(OpposingReply(v, {0, 4})));
    Resolve();
}

constexpr Row kOwnTwoBelow[] = {
    {MakeShape({kLowLeft, kTwoBelow}, {kBelow, {-1, 2}, {-1, -2}, {-1, 4}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {-2, 2}, {-2, -2}, {-2, 1},
                {-2, -1}, {1, 2}, {-1, 3}, {-3, 1}, {-3, -1}, {1, 3}, {-3, 0}, {0, 3}, {0, 4}, {-3, 2}, {-2, 3}},
               {{-4, 1}}),
     NoFurtherTests, ActC38, true},
    {MakeShape({kLowLeft, kTwoBelow, {0, 3}}, {kBelow, {-1, 2}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {2, 2}, {-2, 1}, {2, 1}, {1, 2},
                {-3, 1}, {1, 3}, {1, 4}, {2, 3}},
               {{3, 0}}, {{-3, 2}}),
     TestsC39, ActC39, true},
    {MakeShape({kLowLeft, kTwoBelow, {2, 2}}, {kBelow, {-1, 2}, {3, 1}, {3, 2}},
               {kLeft, kAbove, kRight, kUpRight, kLowRight, {2, 0}, {2, -1}, {2, 1}, {3, -1}, {3, 0}}, {}, {{1, 2}}),
     TestsC40, ActC40, true},
    {MakeShape({kLowRight, kTwoBelow, {2, 1}}, {kBelow, {2, 2}, {1, 2}},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, {-2, 0}, {2, 0}, {-2, 2}, {-1, 2}, {-2, 1}, {2, -1},
                {-1, 3}, {3, 1}, {1, 3}, {3, 0}, {0, 3}, {4, 0}, {3, 2}, {2, 3}, {-2, 3}},
               {}, {}, {{4, 1}}),
     NoFurtherTests, ActC41, true},
    {MakeShape({kLowRight, kTwoBelow, {2, 1}}, {kBelow, {-1, 2}, {1, 2}},
               {kLeft, kAbove, kRight, kLowLeft, kUpRight, {-2, 2}, {2, 2}, {-2, 1}, {-1, 3}, {1, 3}, {0, 3}, {2, 3},
                {-2, 3}},
               {{0, 4}}),
     NoFurtherTests, ActC42, true},
    {MakeShape({kLowLeft, kTwoBelow, {0, 3}}, {kBelow, {-1, 2}, {-1, 3}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 2}, {-2, 1}, {-2, -1}, {2, 1},
                {1, 2}, {3, 1}, {1, 3}, {0, 4}, {1, 4}, {-1, 4}, {3, 2}, {2, 3}, {-2, 3}},
               {{-3, 0}}, {}, {{2, 2}}),
     NoFurtherTests, ActC43, true},
};

bool TestsC45(const SideView& v) { return v.Settled({-2, 1}); }
void ActC45(const SideView& v) {
    RecordPair(v, kRight);
    ValuePair(v, {-1, 2}, kRight);
    Resolve();
}
// Serves two rows, one with the far opposing stone at (0,3) and one with it at (-1,3). The value
// is that of a single exchange, with no tactical credit.
void ActC46(const SideView& v) {
    ValuePair(v, kLowRight, kUpLeft);
    Resolve();
}
// An opposing stone or the edge two above makes the upper left a poor answer, so the own side
// answers on the left instead. The same point is recorded and used in the valued exchange, and the
// ladder bonus is worked out from the value read before the credit.
void ActC48(const SideView& v) {
    const Offset answer = OpposingOrEdge(v.Cell(kTwoAbove)) ? kLeft : kUpLeft;
    RecordPair(v, answer);
    const int value = ValuePair(v, kTwoBelow, answer);
    Tactical(v, 8);
    RecordPair(v, {-1, 2});
    SetValue(LadderBonus(value));
    Resolve();
}

constexpr Row kC45[] = {
    {MakeShape({kLowLeft, {-2, 0}, {-2, -1}}, {kBelow, {-2, 2}, {-2, 1}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, kTwoBelow, {-1, 2}, {1, 2}}),
     TestsC45, ActC45, true},
};
constexpr Row kC46[] = {
    {MakeShape({kLowLeft}, {kBelow, {0, 3}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoBelow, {-2, 2}, {-2, -2}, {-1, 2},
                {-2, 1}, {-2, -1}, {-1, -2}, {1, 2}, {-3, 1}, {-3, -1}, {-3, 0}, {-3, 2}, {-3, -2}, {-2, 3}},
               {{-4, 0}}, {}, {{-1, 3}}),
     NoFurtherTests, ActC46, true},
};
// Both rows ask for the same stones and differ in the space they need: the first wants the left
// side open as far as (-3,0), the second the right side around (2,0).
constexpr Row kC47AndC48[] = {
    {MakeShape({kLowLeft}, {kBelow, {-1, 3}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoBelow, {-2, 2}, {-2, -2}, {-1, 2},
                {-2, 1}, {-2, -1}, {-1, -2}, {1, 2}, {-3, 1}, {-3, -1}, {-3, 0}, {0, 3}, {-3, 2}, {-3, -2}, {-2, 3}},
               {{-4, 0}}),
     NoFurtherTests, ActC46, true},
    {MakeShape({kLowLeft}, {kBelow, {-1, 3}},
               {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, kTwoBelow, {-2, 2}, {2, 2},
                {-1, 2}, {-2, 1}, {-2, -1}, {2, -1}, {2, 1}, {1, 2}, {1, 3}, {0, 3}, {-2, 3}}),
     NoFurtherTests, ActC48, true},
};

// C44 only selects, by the second ring on its side.
void SelectC44(const SideView& v) {
    // The order decides when several stones are present. An own stone at (-2,0) wins over the
    // rest, and with opposing stones at both (0,3) and (-1,3) only the first is followed. If none
    // of the three is there, nothing is tried.
    if (v.Cell({-2, 0}) == kOwnCell)
        TryRowsOnSide(v, kC45);
    else if (v.Cell({0, 3}) == kOpposingCell)
        TryRowsOnSide(v, kC46);
    else if (v.Cell({-1, 3}) == kOpposingCell)
        TryRowsOnSide(v, kC47AndC48);
}
constexpr Row kC44[] = {
    {MakeShape({kLowLeft}, {kBelow}, {kLeft, kAbove, kRight, kUpLeft, kUpRight, kLowRight, kTwoBelow, {-1, 2}, {1, 2}}),
     NoFurtherTests, SelectC44, true},
};

// ---- (0,+1) opposing, no lower diagonal stone -------------------------------------------

void ActC49(const SideView& v) {
    SetValue(Threat(OpposingReply(v, kLowLeft)));
    Resolve(2);
}
// The shape has seven own stones around the opposing one. Three of them are marked safe and the
// opposing stone below lost, then the position is valued with no exchange played.
void ActC50(const SideView& v) {
    for (const Offset o : {kTwoBelow, Offset{-1, 4}, Offset{-2, 3}})
        Mark(v, o, kSafeStatus);
    Mark(v, kBelow, kLostStatus);
    SetValue(Value());
    Tactical(v, 12);
    RecordPair(v, kRight);
    Resolve();
}

constexpr Row kUpperOpposing[] = {
    {MakeShape({}, {kBelow, kUpLeft, {-2, 0}}, {kLeft, kAbove, kRight, kLowLeft, kLowRight, {-2, 1}, {-2, -1}}, {},
               {kUpRight}),
     NoFurtherTests, ActC49, true},
    {MakeShape({kUpRight, kTwoAbove, kTwoBelow, {-1, 2}, {0, 3}, {-1, 4}, {-2, 3}}, {kBelow, kUpLeft, {1, 2}},
               {kLeft, kAbove, kRight, kLowLeft, kLowRight, {-2, 0}, {2, 0}, {-2, 2}, {-2, -2}, {-2, 1}, {-2, -1},
                {-1, -2}, {1, -2}, {2, 1}, {-1, 3}, {-1, -3}, {1, -3}, {0, -3}, {-2, -3}},
               {{-3, 0}}),
     NoFurtherTests, ActC50, true},
};

void ActC51(const SideView& v) {
    ValuePair(v, {2, -2}, kRight);
    Tactical(v, 10);
    RecordPair(v, kUpRight);
    Resolve();
}
// The opponent's answer on the right touches the stone below only diagonally. The two are joined
// by hand before the group value is read, so that they count as one group.
void JoinTheAnswer(const SideView& v) {
    Pair(v, kRight, kAbove);
    CallSlot(230);
    JoinGroups(v.Point(kBelow), v.Point(kRight));
    SetValue(GroupValue());
    Resolve(2);
}
void ActC53(const SideView& v) {
    Pair(v, kLeft, kUpLeft);
    ValuePair(v, kLowLeft, kAbove);
    Tactical(v, 8);
    Resolve();
}
// Gives the tactical credit first, then reads a long line of four exchanges and, from a fresh
// trial stone, the position with none. The lower of the two values is set last, replacing what the
// valued exchange left behind.
void ActC54(const SideView& v) {
    Tactical(v, 6);
    Pair(v, kRight, kLowRight);
    Pair(v, kLeft, kAbove);
    Pair(v, kUpLeft, kTwoBelow);
    const int first = ValuePair(v, kLowLeft, kTwoAbove);
    ReplayTrialStone(v);
    const int second = Value();
    Resolve();
    SetValue(std::min(first, second));
}
// The first credit is 2 when the opponent already holds (2,1) and 6 otherwise. With the 3 added
// after the exchange, the total is 5 or 9.
void ActC56(const SideView& v) {
    Tactical(v, v.Cell({2, 1}) == kOpposingCell ? 2 : 6);
    SetValue(ValuePair(v, kRight, kLeft) + 3);
    Tactical(v, 3);
    Resolve();
}
// When (0,-4) is empty, the point beyond it must hold an own stone or the edge.
bool TestsC57(const SideView& v) {
    if (v.Cell({0, -4}) != kEmptyCell)
        return true;
    // Seen from (0,-4), the upper left diagonal is the point (-1,-5) of the trial view. If the
    // load is refused, the test fails.
    return ReadFrom(v, {0, -4}, [](const SideView& far) { return OwnOrEdge(far.Cell({-1, -1})); });
}
// The trial stone is given up: the opponent takes left, right and above, which fills its last
// liberties. In return the own side gains the lower left, two below and (-1,2) around the opposing
// stone below it.
void ActC57(const SideView& v) {
    Pair(v, kLeft, kLowLeft);
    Pair(v, kRight, kTwoBelow);
    ValuePair(v, kAbove, {-1, 2});
    Tactical(v, 6);
    Resolve();
    RecordPair(v, {2, 1});
}

constexpr Row kOwnTwoAbove[] = {
    {MakeShape({kTwoAbove, {-1, -2}, {1, -3}}, {kBelow, {1, -2}, {0, -3}},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, {2, 0}, {2, -2}, {2, -1}, {3, -1}, {3, 0},
                {2, -3}, {3, -2}},
               {}, {{2, 1}, {3, 1}, {1, -4}}),
     NoFurtherTests, ActC51, true},
};
constexpr Row kOwnTwoBeside[] = {
    {MakeShape({{-2, 0}}, {kBelow},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, kTwoAbove, {2, 0}, kTwoBelow, {-2, 2},
                {2, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 3}, {3, 1}, {1, 3},
                {0, 3}},
               {{0, 4}}),
     NoFurtherTests, JoinTheAnswer, true},
    {MakeShape({{-2, 0}, {2, 0}}, {kBelow, {-2, 1}, {-3, 1}},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, kTwoAbove, kTwoBelow, {-2, 2}, {-1, 2},
                {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {1, 2}, {-1, 3}, {1, 3}, {-3, 0}, {0, 3}, {2, 3}, {-2, 3}},
               {{0, 4}}, {{2, 1}}, {{2, 2}}),
     NoFurtherTests, ActC53, true},
    {MakeShape({{-2, 0}, {2, 1}}, {kBelow, {-2, 1}, {-3, 1}},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, kTwoAbove, {2, 0}, kTwoBelow, {-2, 2},
                {2, 2}, {-1, 2}, {-2, -1}, {-1, -2}, {1, -2}, {1, 2}, {-1, 3}, {1, 3}, {-3, 0}, {0, 3}, {2, 3}, {-2, 3}},
               {{0, 4}}, {{2, -1}}),
     NoFurtherTests, ActC54, true},
};
constexpr Row kOwnKnightBelow[] = {
    {MakeShape({{-2, 1}}, {kBelow},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow,
                {-2, 2}, {2, 2}, {-1, 2}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 3}, {3, 1}, {1, 3},
                {0, 3}},
               {{0, 4}}),
     NoFurtherTests, JoinTheAnswer, true},
    {MakeShape({{-2, 2}, {-2, 1}}, {kBelow, {-1, 2}},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kLowRight, {-2, 0}, kTwoBelow, {2, 2}, {1, 2}, {-1, 3}, {1, 3},
                {0, 3}, {2, 3}},
               {{0, 4}}, {{-3, 2}, {-2, 3}}, {{2, 1}}),
     NoFurtherTests, ActC56, true},
};
constexpr Row kNothingNear[] = {
    {MakeShape({}, {kBelow, kTwoAbove, {-1, 3}},
               {kLeft, kAbove, kRight, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, kTwoBelow, {-2, 2},
                {-2, -2}, {2, -2}, {2, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2},
                {-1, -3}, {1, -3}, {0, -3}, {0, 3}, {-1, -4}, {1, -4}, {-2, -3}, {2, -3}, {-2, 3}},
               {{-3, 0}}, {{1, 3}, {0, -4}}),
     TestsC57, ActC57, true},
};

// ---- (0,+1) empty ---------------------------------------------------------------------

void ActC58(const SideView& v) {
    Pair(v, kBelow, kRight);
    const int value = OpposingReply(v, {2, 1});
    Tactical(v, 4);
    SetValue(value);
    Resolve();
}

// Any stone counts, an opposing one included, and so does the edge; an empty point counts only
// with a positive snapshot value.
bool OccupiedOrWarm(const SideView& v, Offset o) { return v.Cell(o) != kEmptyCell || v.Snapshot(o) > 0; }
// What the open corner at q = (+2,-3) adds: 3 when its far point is own or warm.
bool OpenCornerFavours(const SideView& q) {
    // Seven of the eight neighbours must be empty. The upper left one is left out here because it
    // may also hold an own stone.
    for (const Offset o : {kLeft, kAbove, kRight, kBelow, kUpRight, kLowLeft, kLowRight})
        if (q.Cell(o) != kEmptyCell)
            return false;
    // Seen from q at (2,-3), these are the points (1,-4) and (3,-5) of the trial view.
    const uint8_t diagonal = q.Cell(kUpLeft), far = q.Cell({1, -2});
    if ((diagonal != kEmptyCell && diagonal != kOwnCell) || far == kOpposingCell || far == kOffCell)
        return false;
    return far == kOwnCell || q.Snapshot({1, -2}) > 0;
}
// The extra value: the stones or warmth far above, and the open corner at (+2,-3).
int ExtraValue(const SideView& v) {
    // The 2 is given once, even if both far points qualify, so the result is 0, 2, 3 or 5. An own
    // stone at (1,-4) still allows the corner's 3, while an opposing stone there brings the 2 but
    // rules out the 3.
    int extra = OccupiedOrWarm(v, {0, -4}) || OccupiedOrWarm(v, {1, -4}) ? 2 : 0;
    if (ReadFrom(v, {2, -3}, OpenCornerFavours))
        extra += 3;
    return extra;
}

// The opponent takes below and the own side answers at (+2,0); the groups are
// valued with the taken stone's group neither settled nor credited.
void ValueAfterTheHane(const SideView& v, int extra) {
    // A sum of zero or less gives no credit at all; it isn't taken off as a penalty.
    if (extra > 0)
        Tactical(v, extra);
    Pair(v, kBelow, {2, 0});
    eng.lastPlayResult = 0xFF;
    CallSlot(231);
    // The group has to be cleared between slots 231 and 249, before the value is read, or the
    // stone just taken would still weigh in it.
    ClearGroupAt(v.Point(kBelow));
    SetValue(CallSlot(101, CallSlot(249).value).value);
}
bool TestsC59(const SideView& v) { return v.Cell({4, 0}) == kOwnCell || v.Cell({4, 1}) == kOwnCell; }
void ActC59(const SideView& v) {
    // The test guarantees an own stone at (4,0) or (4,1), and only the nearer line earns the 1. If
    // (3,-2) is warm as well, up to 5 more can follow, which makes 6 at most.
    int x = v.Cell({4, 0}) == kOwnCell ? 1 : 0;
    if (v.Snapshot({3, -2}) > 0)
        x += ExtraValue(v);
    ValueAfterTheHane(v, x);
    RecordPair(v, kUpLeft);
    RecordPair(v, {2, -1});
    Resolve();
}
void ActC60(const SideView& v) {
    int x = 2;
    if (v.Snapshot({3, -2}) > 0) {
        const int beside = v.Snapshot({3, 0});
        // A strongly negative reading at (3,0) replaces the starting 2 instead of being added to
        // it. With -5 there and 3 extra the sum is -2 and no credit follows; with -4 and 5 extra,
        // 1 is credited.
        if (beside <= -4)
            x = beside;
        x += ExtraValue(v);
    }
    RecordPair(v, {2, 0});
    ValueAfterTheHane(v, x);
    RecordPair(v, kUpLeft);
    RecordPair(v, kUpRight);
    Resolve();
}
bool TestsC61(const SideView& v) { return CallSlot(137, v.p, v.Code({-1, 2})).value == 0; }
// Values the position first as it stands and then after the exchange below and right. The exchange
// also leaves its own value behind, so the lower of the two is stored last.
void ActC61(const SideView& v) {
    const int first = Value();
    const int second = ValuePair(v, kBelow, kRight);
    Resolve(2);
    SetValue(std::min(first, second));
}
void ActC62(const SideView& v) {
    const int value = Value();
    Tactical(v, 5);
    SetValue(value);
    Resolve();
}

constexpr Row kBothLowerOpposing[] = {
    {MakeShape({{1, -2}, {2, -1}}, {kLowLeft, kLowRight, {2, 0}},
               {kLeft, kAbove, kRight, kBelow, kUpLeft, kUpRight, kTwoBelow, {-2, 2}, {2, -2}, {2, 2}, {-1, 2}, {-2, 1},
                {2, 1}, {1, 2}, {-1, 3}, {3, -1}, {3, 1}, {1, 3}, {3, 0}, {0, 3}, {3, -2}},
               {{4, 0}}, {kTwoAbove}),
     NoFurtherTests, ActC58, true},
};
// The first two rows part at (3,0): C59 needs it empty with an own stone further out, C60 needs an
// own stone on the point itself.
constexpr Row kOneLowerOpposing[] = {
    {MakeShape({}, {kLowLeft, {2, 1}},
               {kLeft, kAbove, kRight, kBelow, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow,
                {-2, 2}, {2, -2}, {2, 2}, {-1, 2}, {-2, 1}, {-1, -2}, {1, -2}, {2, -1}, {1, 2}, {-1, 3}, {1, -3}, {3, -1},
                {3, 1}, {1, 3}, {0, -3}, {3, 0}, {0, 3}, {2, -3}, {3, -2}, {3, 2}, {2, 3}},
               {{0, 4}}, {{-2, -2}, {-2, -1}, {-1, -3}, {0, -4}, {4, 0}, {1, -4}, {4, 1}}),
     TestsC59, ActC59, true},
    {MakeShape({{3, 0}}, {kLowLeft, {2, 1}},
               {kLeft, kAbove, kRight, kBelow, kUpLeft, kUpRight, kLowRight, {-2, 0}, kTwoAbove, {2, 0}, kTwoBelow,
                {-2, 2}, {2, -2}, {2, 2}, {-1, 2}, {-2, 1}, {-1, -2}, {1, -2}, {2, -1}, {1, 2}, {-1, 3}, {1, -3}, {3, -1},
                {1, 3}, {0, -3}, {0, 3}, {2, -3}, {3, -2}, {2, 3}},
               {{0, 4}}, {{-2, -2}, {-2, -1}, {-1, -3}, {0, -4}, {1, -4}}),
     NoFurtherTests, ActC60, true},
    {MakeShape({{-1, 2}}, {kLowLeft, kTwoBelow, {1, 2}}, {kLeft, kAbove, kRight, kBelow, kUpLeft, kUpRight, kLowRight, {2, 0}}),
     TestsC61, ActC61, true},
};
constexpr Row kOwnFarBelow[] = {
    {MakeShape({kTwoBelow}, {kTwoAbove, {-1, 2}, {-1, 3}},
               {kLeft, kAbove, kRight, kBelow, kLowLeft, kUpLeft, kUpRight, kLowRight, {-2, 0}, {2, 0}, {-2, 2},
                {-2, -2}, {2, -2}, {2, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-3, 1},
                {-3, -1}, {3, -1}, {3, 1}, {1, 3}, {-3, 0}, {3, 0}, {0, 3}},
               {{-4, 0}}),
     NoFurtherTests, ActC62, true},
};

// ---- The switch ---------------------------------------------------------------

struct Ring {
    // Holds the seven neighbours other than the point below, which the switch reads itself. Side,
    // Upper and Lower are true when at least one of their two points has the colour, so the same
    // can hold for two colours at once.
    uint8_t left, above, right, upLeft, upRight, lowLeft, lowRight;
    static bool Either(uint8_t a, uint8_t b, uint8_t c) { return a == c || b == c; }
    bool Side(uint8_t c) const { return Either(left, right, c); }
    bool Upper(uint8_t c) const { return Either(upLeft, upRight, c); }
    bool Lower(uint8_t c) const { return Either(lowLeft, lowRight, c); }
    bool BothUpper(uint8_t c) const { return upLeft == c && upRight == c; }
};

Ring RingOf(int p) {
    // The values must follow the order of the fields. All are plain bytes, so a swapped pair would
    // compile without complaint and send positions to the wrong tables.
    return {CellAt(p, kLeft),    CellAt(p, kAbove),   CellAt(p, kRight),   CellAt(p, kUpLeft),
            CellAt(p, kUpRight), CellAt(p, kLowLeft), CellAt(p, kLowRight)};
}

void LowerOwnDiagonal(int p, const Ring& r) {
    // The upper diagonals choose the table. Own without opposing comes first; two empty ones are
    // split by the point two below; then come own with opposing, and opposing with empty. Two
    // opposing upper diagonals match no branch, so nothing is tried.
    const bool own = r.Upper(kOwnCell), opposing = r.Upper(kOpposingCell);
    if (own && !opposing)
        TryRows(p, kUpperOwnOnly);
    else if (r.BothUpper(kEmptyCell) && CellAt(p, kTwoBelow) == kOwnCell)
        TryRows(p, kOwnTwoBelow);
    else if (r.BothUpper(kEmptyCell))
        TryRows(p, kC44);
    else if (own && opposing)
        TryRows(p, kUpperOpposingAndOwn);
    else if (opposing && r.Upper(kEmptyCell))
        TryRows(p, kUpperOpposingAndEmpty);
}

void BySecondRing(int p) {
    // Only the first table that fits is tried. With own stones both two above and at (-2,0), the
    // one above decides, and the tables for the side are not looked at even if no row acts.
    auto own = [p](Offset o) { return CellAt(p, o) == kOwnCell; };
    if (own(kTwoAbove))
        TryRows(p, kOwnTwoAbove);
    else if (own({-2, 0}) || own({2, 0}))
        TryRows(p, kOwnTwoBeside);
    else if (own({-2, 1}) || own({2, 1}))
        TryRows(p, kOwnKnightBelow);
    else
        TryRows(p, kNothingNear);
}

void OpposingBelow(int p, const Ring& r) {
    // An own stone directly left, right or above ends the matter here. The tests further down rely
    // on those three points being free of own stones.
    if (r.left == kOwnCell || r.above == kOwnCell || r.right == kOwnCell)
        return;
    if (r.above == kOpposingCell) {
        // With opposing stones both above and at a side, no pattern is tried.
        if (!r.Side(kOpposingCell))
            BetweenTwoOpposing(p);
        return;
    }
    if (r.Side(kOpposingCell)) {
        TryRows(p, kSideOpposing);
        return;
    }
    // A lower own diagonal counts only while the other one isn't opposing; one of each leads to no
    // table. The upper diagonals are looked at after both lower ones are known to hold no stone.
    if (r.Lower(kOwnCell) && !r.Lower(kOpposingCell))
        LowerOwnDiagonal(p, r);
    else if (r.Lower(kOwnCell) || r.Lower(kOpposingCell))
        return;
    else if (r.Upper(kOpposingCell))
        TryRows(p, kUpperOpposing);
    else if (!r.Upper(kOwnCell))
        BySecondRing(p);
}

void EmptyBelow(int p, const Ring& r) {
    if (r.lowLeft == kOpposingCell && r.lowRight == kOpposingCell) {
        TryRows(p, kBothLowerOpposing);
        return;
    }
    // Just one lower diagonal can be opposing at this point, since the case of both has already
    // returned.
    if (r.Lower(kOpposingCell)) {
        TryRows(p, kOneLowerOpposing);
        return;
    }
    // The last table is reached only when all seven neighbours are empty and an own stone stands
    // two below.
    const bool allEmpty = r.left == kEmptyCell && r.above == kEmptyCell && r.right == kEmptyCell &&
                          r.BothUpper(kEmptyCell) && r.lowLeft == kEmptyCell && r.lowRight == kEmptyCell;
    if (allEmpty && CellAt(p, kTwoBelow) == kOwnCell)
        TryRows(p, kOwnFarBelow);
}

} // namespace

void OpenBoardOtherBelow(int p) {
    const Ring r = RingOf(p);
    // Anything but an opposing stone goes to the second branch. Its rows all ask for an empty
    // point below, so an own stone or the edge there would match none of them.
    if (CellAt(p, kBelow) == kOpposingCell)
        OpposingBelow(p, r);
    else
        EmptyBelow(p, r);
}

} // namespace engine
