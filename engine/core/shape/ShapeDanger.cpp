// Module 11: the danger scan. For one orientation it looks at the cells north of
// the candidate and raises the danger level to what its first matching pattern
// gives; some patterns read a short line with trial stones and escape values.
// East twins are the west rows read through the mirrored view.
#include "shape/ShapeSlots.h"

#include <algorithm>

namespace engine::shape {

// Rates the threat north of the candidate in scratch.dangerLevel, which RaiseDanger can only lift
// while SetDanger overwrites it. ScanDangerInOrientation chooses a leg by what stands on r1, on
// the two upper diagonals and on r9. The legs match Need rows, then either give a fixed level or
// place trial stones and turn escape values into one. Liberty counts and the tally travel through
// scratch, so flankLibertiesN, flankLibertiesS and tally1 must be written before the reading that
// uses them. Nothing here resets the level, so it carries on from whatever ran before.
void RaiseDanger(int value) {
    scratch.dangerLevel = std::max<int8_t>(scratch.dangerLevel, Saturated(value));
}

// The smaller escape decides alone: 5 and 8 give Half(6), the same as 5 and 5.
int PairedEscapeLevel(int first, int second) {
    return Half(std::min(first, second) + 1);
}

// Values up to 3 pass unchanged and the surplus counts half, rounded down: 4 stays at 3, 5 gives 4
// and 9 gives 6.
int SingleEscapeLevel(int escape) {
    return escape > 3 ? 3 + (escape - 3) / 2 : escape;
}

namespace {

void SetDanger(int value) { scratch.dangerLevel = Saturated(value); }

int Escape(const View& v, int k) { return EvaluateEscapePoint(v.Point(k)); }

// Raises by the value less the tally, when that is positive.
void RaiseLessTally(int value) {
    // The row functions set tally1 to 0 or 1 beforehand. A value of 1 with a tally of 1 comes to 0
    // and leaves the level alone.
    value -= scratch.tally1;
    if (value > 0)
        RaiseDanger(value);
}

// ---- Readings -----------------------------------------------------------------

// R1 (and R2 through the mirror): the other side on the candidate, an own stone
// on the north-east diagonal.
void ReadDiagonalAnswer(const View& v) {
    int first = 0, second = 0;
    {
        // The trial stones live only in this block, so both escapes are read with the pair in
        // place and its scope is over before the level is raised. The own stone takes its count
        // from flankLibertiesS, which FarNorthEastReading fills just before the call.
        TrialStones stones;
        stones.Other(v.P(), TrialCount(v.OtherTrial(kHere)));
        stones.Own(v.Point(6), TrialCount(scratch.flankLibertiesS));
        first = Escape(v, 16);
        second = Escape(v, 2);
    }
    RaiseDanger(PairedEscapeLevel(first, second));
}

// R3: an own stone on the north-west diagonal answering from one liberty less.
void ReadNorthTwoOther(const View& v) {
    int first = 0, second = 0;
    {
        // Taken before either trial stone goes down, so the count at r5 is that of the board as it
        // stands.
        const int liberties = TrialCount(v.OwnTrial(5) - 1);
        TrialStones stones;
        stones.Other(v.P(), 4);
        stones.Own(v.Point(5), liberties);
        first = Escape(v, 1);
        second = Escape(v, 14);
    }
    // The weaker escape counts: 5 makes m 7 and the value 3, or 2 after a tally of 1. An m of 1
    // halves to 0 and raises nothing.
    const int m = std::min(first, second) + 2;
    if (m > 0)
        RaiseLessTally(m / 2);
}

// R4: an own stone on the empty north point.
void ReadSingleDiagonal(const View& v) {
    int escape = 0;
    {
        TrialStones stones;
        // The trial stone on r1 borrows the liberty count of the own diagonal stone, which
        // SingleDiagonalLeg has stored in flankLibertiesN.
        stones.Own(v.Point(1), TrialCount(scratch.flankLibertiesN));
        escape = Escape(v, 9);
    }
    if (escape > 0)
        RaiseDanger(SingleEscapeLevel(escape));
}

// The point two north of the north-west diagonal as an escape for R5.
int ClassifyNorthWestEscape(const View& v) {
    // The result is 9, 6 or 0 and acts as a ceiling on the escape in ReadNorthTwoOtherFar. The
    // order of the tests matters: an own r26 or r50 settles it at 9 before other stones are looked
    // at.
    const int open = v.Class(42) <= kFirstLineClass ? 9 : 6;
    if (v.OwnOrEdge(26) || v.OwnOrEdge(50))
        return 9;
    // An own r21 decides alone. The loop below is then not reached, so other stones at r37 or r27
    // do not count against it.
    if (v.OwnOrEdge(21)) {
        if (v.Sound(21))
            return 9;
        if (v.Marked(21) || v.Stones(26) > 1)
            return 0;
        return open;
    }
    for (int k : {26, 50, 21, 37, 27})
        if (v.OtherOrEdge(k))
            return 0;
    return open;
}

// The escape value at `escape` with settled trial stones of the other side on the
// candidate and of the own side at `own`.
int EscapeBesideSettledPair(const View& v, int own, int escape) {
    TrialStones stones;
    stones.Other(v.P(), 4);
    stones.Own(v.Point(own), 4);
    // The escape is worked out before `stones` goes out of scope, so it is read with both stones
    // in place.
    return Escape(v, escape);
}

// R5: other on the candidate and own on the north-west diagonal, both settled.
void ReadNorthTwoOtherFar(const View& v) {
    const int escape = EscapeBesideSettledPair(v, 5, 1);
    // The scope of the trial pair has ended by now, so the classification is made without it. It
    // gives 9 at most, which also bounds m.
    int m = std::min(escape, ClassifyNorthWestEscape(v));
    if (m <= 0)
        return;
    // Above 3 the rise is slower: an m of 6 becomes 3 + Half(4) before the tally comes off.
    if (m > 3)
        m = 3 + Half(m - 2);
    RaiseLessTally(m);
}

// R6: other on the candidate, own on the point north of the north-west diagonal.
void ReadNorthTwoEmpty(const View& v) {
    const int escape = EscapeBesideSettledPair(v, 14, 26);
    if (escape <= 0)
        return;
    // An escape of 1 halves to 0 and raises nothing. An escape of 9 gives 4, held to 3 when r26 is
    // of the second-line class, and a tally of 1 then leaves 2.
    int value = escape / 2;
    if (value > 3 && v.Class(26) == kSecondLineClass)
        value = 3;
    RaiseLessTally(value);
}

// ---- North-east leg (slot 165) ------------------------------------------------

void FarNorthEastReading(const View& v) {
    // The test on r9 matters only for the call at the end of NorthEastLeg, because
    // OtherStoneNorthEastFar arrives with an other stone on r15.
    if (scratch.flankLibertiesN == 2 || !v.Empty(16) || (v.OwnOrEdge(9) && v.Empty(15)))
        return;
    if (!v.OtherOrEdge(10)) {
        RaiseDanger(4);
        return;
    }
    // A trial count of 4 at r6 hands 3 to ReadDiagonalAnswer through flankLibertiesS. The earlier
    // value there is overwritten and not put back.
    const int t = v.OwnTrial(6);
    if (t == 2)
        return;
    scratch.flankLibertiesS = Saturated(t - 1);
    ReadDiagonalAnswer(v);
}

// NorthEastLeg has already ruled out an own stone on r16, a marked r15 and an r15 with fewer than
// two liberties. Past the test for an empty r16, that point is therefore neither empty nor own.
void OtherStoneNorthEastFar(const View& v) {
    if (v.OtherOrEdge(34)) {
        FarNorthEastReading(v);
        return;
    }
    if (v.Empty(16)) {
        RaiseDanger(v.OtherOrEdge(10) ? 4 : 6);
        return;
    }
    if (v.OtherOrEdge(10))
        return;
    if (v.OwnOrEdge(34)) {
        if (v.Marked(34))
            return;
        if (v.Firm(34))
            SetDanger(6);
        else
            RaiseDanger(5);
        return;
    }
    // Here r34 is neither own nor other, so an own trial stone is measured on it: a count of 2
    // gives 3 and a count of 3 gives 5. A higher count, or an r15 with at most two liberties, sets
    // 6 outright.
    const int t = v.OwnTrial(34);
    if (t <= 1)
        return;
    if (v.Libs(15) <= 2 || t > 3)
        SetDanger(6);
    else
        RaiseDanger(t == 3 ? 5 : 3);
}

// The cases exclude each other and go by r15 first, then r9 behind an empty r15, then r34. A
// marked stone in the first two ends the leg instead of passing on to the next case.
void NorthEastLeg(const View& v) {
    if (scratch.flankLibertiesN == 2 && v.OtherOrEdge(5) && v.Sound(5) && v.OwnOrEdge(0))
        return;
    if (v.OtherOrEdge(15)) {
        if (v.Marked(15) || v.Libs(15) < 2)
            return;
        if (v.OwnOrEdge(16)) {
            RaiseDanger(6);
            return;
        }
        OtherStoneNorthEastFar(v);
        return;
    }
    if (v.Empty(15) && v.OtherOrEdge(9)) {
        if (v.Marked(9))
            return;
        if (v.OwnOrEdge(16)) {
            if (!v.OwnOrEdge(10) && !v.OwnOrEdge(34))
                RaiseDanger(2);
        } else if (v.OtherOrEdge(16)) {
            // Further other stones lower the 5: r10 with r34 leaves 2, and all three together
            // leave 0.
            RaiseDanger(5 - (v.OtherOrEdge(10) ? 2 : 0) - (v.OtherOrEdge(27) ? 2 : 0) -
                        (v.OtherOrEdge(34) ? 1 : 0));
        } else {
            RaiseDanger(5);
        }
        return;
    }
    if (v.OtherOrEdge(34))
        FarNorthEastReading(v);
}

// ---- North stone rows -----------------------------------------------------------

constexpr Need kN1[] = {{0, kO}, {1, kO}, {2, kE}, {3, kNotOwn}, {5, kX}, {6, kE}};
// This row and kN5 carry no value and only stop NorthStoneRows. Any board that fits them fits kN9
// as well, so they have to be tested before it.
constexpr Need kN3[] = {{0, kX}, {1, kO}, {2, kE}, {3, kE}, {4, kE}, {6, kE},
                        {7, kE}, {10, kNotOwn}, {11, kO}, {16, kNotOwn}, {18, kE}};
constexpr Need kN5[] = {{0, kX}, {1, kO}, {2, kE}, {3, kE}, {4, kE}, {6, kE},
                        {7, kE}, {10, kNotOwn}, {11, kE}, {16, kNotOwn}, {19, kO}};
constexpr Need kN7[] = {{0, kO}, {1, kO}, {2, kE}, {3, kNotOwn}, {5, kNotOther}, {6, kE}};
constexpr Need kN9[] = {{1, kO}, {2, kE}, {4, kNotOwn}, {6, kE}, {7, kNotOwn}};

void NorthStoneRows(const View& v) {
    const View m = v.Mirrored();
    if (v.Matches(kN1)) {
        if (!v.Sound(5))
            NorthEastLeg(v);
        return;
    }
    if (m.Matches(kN1)) {
        if (!m.Sound(5))
            NorthEastLeg(m);
        return;
    }
    for (const auto* row : {&kN3, &kN5})
        if (v.Matches(*row) || m.Matches(*row))
            return;
    if (v.Matches(kN7)) {
        NorthEastLeg(v);
        return;
    }
    if (m.Matches(kN7)) {
        NorthEastLeg(m);
        return;
    }
    // There is no return between these two, so a position that fits from both sides runs the leg
    // twice, the second time from the level the first one left.
    if (v.Matches(kN9))
        NorthEastLeg(v);
    if (m.Matches(kN9))
        NorthEastLeg(m);
}

// ---- Single-diagonal leg ------------------------------------------------------------

// Row U5 of the west diagonal: the stone at r14 and the one at r15 decide.
void DiagonalCut(const View& v) {
    if (v.Marked(14) || v.Libs(14) == 1)
        return;
    // Without a usable other stone on r15 the level is set to 6 with no reading; with one, the
    // escape at r9 decides.
    if (!v.OtherOrEdge(15) || v.Marked(15) || v.Libs(15) == 1)
        SetDanger(6);
    else
        ReadSingleDiagonal(v);
}

constexpr Need kU1[] = {{0, kX}, {1, kE}, {2, kNotOwn}, {3, kO}, {5, kO},
                        {6, kE}, {7, kE}, {9, kE}, {14, kX}};
constexpr Need kU3[] = {{1, kE}, {2, kNotOwn}, {5, kO}, {6, kE}, {7, kO}, {9, kE}, {14, kX}};
constexpr Need kU5[] = {{1, kE}, {5, kO}, {6, kE}, {9, kE}, {14, kX}};

// The rows with the own diagonal at r5 of the view.
void WestDiagonalRows(const View& v) {
    // Every board that fits kU1 or kU3 also fits kU5. The narrower rows come first and return even
    // when they give nothing, or kU5 would skip their tests for a marked r3 or r7.
    if (v.Matches(kU1)) {
        if (v.Marked(3))
            DiagonalCut(v);
        return;
    }
    if (v.Matches(kU3)) {
        if (v.Marked(7))
            DiagonalCut(v);
        else if (!v.OtherOrEdge(15))
            RaiseDanger(2);
        return;
    }
    if (v.Matches(kU5))
        DiagonalCut(v);
}

// The caller makes sure that exactly one upper diagonal is own; the choice of view below relies on
// it.
void SingleDiagonalLeg(const View& v) {
    if (!v.Empty(9))
        return;
    // The rows are written for an own stone at r5; an own r6 reads them mirrored.
    const View d = v.OwnOrEdge(5) ? v : v.Mirrored();
    if (d.Marked(5) || (!d.Firm(5) && d.Libs(5) == 1))
        return;
    scratch.flankLibertiesN = Saturated(d.Libs(5));
    if (d.OtherOrEdge(14))
        WestDiagonalRows(d);
}

// ---- North-two-other leg ----------------------------------------------------------

constexpr Need kW1[] = {{0, kNotOther}, {1, kE}, {5, kE}, {9, kX},
                        {33, kX}, {13, kNotOther}, {14, kE}};
constexpr Need kW2[] = {{0, kNotOther}, {1, kE}, {5, kE}, {9, kX}, {33, kE}, {13, kE},
                        {14, kE}, {26, kE}, {27, kNotOther}, {21, kE}, {42, kNotOther},
                        {49, kX}, {50, kE}};
constexpr Need kW3[] = {{0, kE}, {1, kE}, {2, kE}, {3, kE}, {4, kE}, {5, kE}, {6, kE},
                        {8, kE}, {9, kX}, {33, kE}, {12, kO}, {13, kE}, {14, kE},
                        {15, kNotOther}, {25, kX}, {26, kE}, {27, kNotOther},
                        {20, kNotOther}, {21, kNotOther}, {49, kE}, {50, kE}};

// Near support at r0, r13 or r8 reads with a tally of 0. Support only at r12 or r20 costs one
// level, and an other stone on r8, r12 or r20 rules that weaker case out.
void FirstNorthTwoOtherRow(const View& v) {
    scratch.tally1 = 0;
    if (v.OwnOrEdge(0)) {
        if (!v.OwnOrEdge(2) && !v.OwnOrEdge(6))
            ReadNorthTwoOther(v);
        return;
    }
    if (v.OwnOrEdge(13) || v.OwnOrEdge(8)) {
        ReadNorthTwoOther(v);
        return;
    }
    if (v.OtherOrEdge(8) || v.OtherOrEdge(12) || v.OtherOrEdge(20))
        return;
    scratch.tally1 = 1;
    if (v.OwnOrEdge(12) || v.OwnOrEdge(20))
        ReadNorthTwoOther(v);
}

void SecondNorthTwoOtherRow(const View& v) {
    scratch.tally1 = 0;
    if (v.OwnOrEdge(0) || v.OwnOrEdge(8)) {
        ReadNorthTwoOtherFar(v);
        return;
    }
    if (v.OtherOrEdge(8))
        return;
    scratch.tally1 = 1;
    if (v.OwnOrEdge(25)) {
        ReadNorthTwoOtherFar(v);
        return;
    }
    if (v.OtherOrEdge(25) || v.OwnOrEdge(12) || v.OtherOrEdge(20))
        return;
    if (v.OtherOrEdge(12) || v.OwnOrEdge(20))
        ReadNorthTwoOtherFar(v);
}

// The far corner (-3, -3) is beyond the table: one north-west step past r33.
bool SecondRowFarCornerHolds(const View& v) {
    // Fails only when r27 is empty, the corner cell holds an other stone and r42 is not own.
    return !v.Empty(27) || v.CellBeyond(33, 5) != kOther || v.Own(42);
}

void NorthTwoOtherWest(const View& v) {
    if (v.Matches(kW1)) {
        FirstNorthTwoOtherRow(v);
        return;
    }
    if (v.Matches(kW2) && SecondRowFarCornerHolds(v)) {
        SecondNorthTwoOtherRow(v);
        return;
    }
    if (v.Matches(kW3) && v.Snapshot(25) < 4)
        RaiseDanger(v.OwnOrEdge(15) || v.OwnOrEdge(21) ? 4 : 2);
}

// ---- North-two-empty leg ------------------------------------------------------------

constexpr Need kE1[] = {{0, kE}, {1, kE}, {5, kE}, {8, kE}, {9, kE}, {33, kX}, {13, kE}, {14, kE}};

bool AnyWithLiberties(const View& v, std::initializer_list<int> codes, bool other) {
    for (int k : codes)
        if ((other ? v.OtherOrEdge(k) : v.OwnOrEdge(k)) && v.Libs(k) > 2)
            return true;
    return false;
}

// 1, 2 or 3: how firmly a side of the open point is held.
int SideHold(const View& v, int edgeCell, std::initializer_list<int> otherCells,
             std::initializer_list<int> ownCells) {
    // The edge is asked first, then other stones, then own ones, so a side with strong stones of
    // both kinds counts as 1. Stones with two liberties or fewer are ignored, and a side without
    // strong stones stays at 2.
    if (v.Edge(edgeCell))
        return 2;
    if (AnyWithLiberties(v, otherCells, true))
        return 1;
    if (AnyWithLiberties(v, ownCells, false))
        return 3;
    return 2;
}

// An own r15 with three liberties, no strong other stone to the north and nothing strong to the
// west give 3 and 2, so the level rises to 3. Each side is at least 1, so a call raises to 1 or
// more.
void OpenNorthWest(const View& v) {
    const int n = SideHold(v, 21, {6, 26, 21, 15}, {21, 15});
    const int w = SideHold(v, 20, {4, 25, 20, 12}, {20, 12});
    const int hi = std::max(n, w), lo = std::min(n, w);
    const int sum = hi + lo;  // (3,3) (3,2) give 3, (3,1) (2,2) 2, (2,1) (1,1) 1
    RaiseDanger(sum >= 5 ? 3 : sum == 4 ? 2 : 1);
}

constexpr Need kFarOther1[] = {{0, kE}, {1, kE}, {5, kE}, {8, kNotOther}, {9, kO},
                               {33, kX}, {13, kE}, {14, kE}};
constexpr Need kFarOther2[] = {{0, kE}, {1, kE}, {5, kE}, {8, kNotOther},
                               {33, kX}, {13, kE}, {14, kO}};
constexpr Need kKnightOther1[] = {{0, kE}, {1, kE}, {2, kE}, {3, kE}, {5, kE}, {6, kE},
                                  {9, kE}, {33, kNotOther}, {13, kO}, {14, kE}, {15, kE},
                                  {26, kX}, {27, kNotOther}, {21, kE}};
constexpr Need kKnightOther2[] = {{0, kE}, {1, kE}, {2, kE}, {3, kE}, {5, kE}, {6, kE},
                                  {9, kE}, {33, kE}, {8, kNotOther}, {13, kE}, {14, kE},
                                  {15, kO}, {26, kX}, {21, kNotOther}};
constexpr Need kFarKnight1[] = {{0, kNotOther}, {1, kE}, {2, kE}, {5, kE}, {6, kE},
                                {9, kE}, {33, kE}, {34, kNotOther}, {14, kE}, {15, kE},
                                {26, kE}, {27, kE}, {21, kX}, {20, kNotEdge}, {43, kNotOther}};
constexpr Need kFarKnight2[] = {{0, kE}, {1, kE}, {5, kE}, {33, kE}, {9, kO},
                                {13, kE}, {14, kE}, {26, kE}};
constexpr Need kFarKnight3[] = {{0, kE}, {1, kE}, {5, kE}, {9, kE}, {33, kE},
                                {13, kO}, {14, kE}, {26, kE}};
constexpr Need kFarKnight4[] = {{0, kE}, {1, kE}, {5, kE}, {33, kE}, {8, kNotOther},
                                {9, kNotOther}, {13, kNotOther}, {14, kE}, {26, kE},
                                {21, kNotOther}};

// An own r13 reads at full value, while support from r0, r8 or r25 sets the tally to 1 and costs
// one level.
void FarKnightReading(const View& v) {
    scratch.tally1 = 0;
    if (v.OtherOrEdge(13))
        return;
    if (v.OwnOrEdge(13)) {
        ReadNorthTwoEmpty(v);
        return;
    }
    if (v.OtherOrEdge(8) || v.OtherOrEdge(25))
        return;
    scratch.tally1 = 1;
    if (v.OwnOrEdge(0) || v.OwnOrEdge(8) || v.OwnOrEdge(25))
        ReadNorthTwoEmpty(v);
}

void FarKnightOpen(const View& v) {
    if (v.OwnOrEdge(9)) {
        if (!v.OwnOrEdge(13))
            RaiseDanger(3);
        return;
    }
    for (int k : {8, 13, 15, 21, 25})
        if (v.Own(k)) {
            RaiseDanger(3);
            return;
        }
    RaiseDanger(2);
}

// Steps 3 to 5 of the north-two-empty leg on the west side.
void FarOtherStoneWest(const View& v) {
    // The nearest other stone found, in the order r33, r26, r50, decides alone. When its snapshot
    // is 4 or more, or its rows do not fit, the farther ones are not tried.
    if (v.OtherOrEdge(33)) {
        if (v.Snapshot(33) >= 4)
            return;
        if (v.Matches(kFarOther1))
            RaiseDanger(4);
        else if (v.Matches(kFarOther2) && !(v.OwnOrEdge(4) && v.OwnOrEdge(6)))
            RaiseDanger(4);
        return;
    }
    if (v.OtherOrEdge(26)) {
        if (v.Snapshot(26) < 4 && (v.Matches(kKnightOther1) || v.Matches(kKnightOther2)))
            RaiseDanger(4);
        return;
    }
    if (!v.Other(50) || v.Snapshot(50) >= 4)
        return;
    if (v.Matches(kFarKnight1))
        FarKnightReading(v);
    else if (v.Matches(kFarKnight2) || v.Matches(kFarKnight3))
        RaiseDanger(3);
    else if (v.Matches(kFarKnight4))
        FarKnightOpen(v);
}

void NorthTwoEmptyLeg(const View& v) {
    if (v.Matches(kE1)) {
        // The open row ends the leg in either case; a snapshot of 4 or more only means that
        // nothing is raised.
        if (v.Snapshot(33) < 4)
            OpenNorthWest(v);
        return;
    }
    // The east twin of the open row has no value of its own: it only ends the scan.
    if (v.Mirrored().Matches(kE1))
        return;
    FarOtherStoneWest(v);
    FarOtherStoneWest(v.Mirrored());
}

} // namespace

void ScanDangerInOrientation(const View& v) {
    if (v.OwnOrEdge(1)) {
        if (v.OwnOrEdge(3) && v.Libs(3) >= 2)
            return;
        if (v.Marked(1))
            return;
        // Must be stored before the rows run, since NorthEastLeg and FarNorthEastReading both test
        // it for 2.
        scratch.flankLibertiesN = Saturated(v.Libs(1));
        NorthStoneRows(v);
        return;
    }
    if (v.OtherOrEdge(1))
        return;
    const bool westOwn = v.OwnOrEdge(5), eastOwn = v.OwnOrEdge(6);
    if (westOwn && eastOwn)
        return;
    // This does not end the scan: the rows around r9 below still run, and may fit on the side away
    // from the own diagonal.
    if (westOwn != eastOwn)
        SingleDiagonalLeg(v);
    if (v.OtherOrEdge(5) && v.OtherOrEdge(6))
        return;
    if (v.OtherOrEdge(9)) {
        NorthTwoOtherWest(v);
        NorthTwoOtherWest(v.Mirrored());
    } else {
        NorthTwoEmptyLeg(v);
    }
}

// Neither this entry nor its mirrored twin sets flankLibertiesN, so the caller must have stored
// it. The result is the running level, which may come from an earlier pattern and not from this
// leg.
EngineResult ScoreNorthEastDanger(EngineArgs in) {
    NorthEastLeg(View(in.a));
    return Accepted(scratch.dangerLevel);
}

EngineResult ScoreNorthWestDanger(EngineArgs in) {
    NorthEastLeg(View(in.a).Mirrored());
    return Accepted(scratch.dangerLevel);
}

} // namespace engine::shape
