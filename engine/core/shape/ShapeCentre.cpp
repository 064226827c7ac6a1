// Module 14: the centre shape evaluator, from the third line inward. One loop runs
// the view body in the four orientations; the families of a gap between two other
// stones skip the half-turned views themselves, through the same loop.
#include "shape/ShapeCentre.h"

#include <algorithm>

namespace engine::shape {

namespace {

// Owns the orientation counter and the code's turns: 4 down to 0, the code back in
// its stored orientation when the count ends.
class OrientationLoop {
public:
    OrientationLoop() { eng.viewOrientation = 4; }
    ~OrientationLoop() {
        while (eng.viewOrientation != 0)
            TurnView();
    }
    OrientationLoop(const OrientationLoop&) = delete;
    OrientationLoop& operator=(const OrientationLoop&) = delete;

    // The next orientation; false when the four are done.
    bool Advance() {
        // The body sees counts 4, 3, 2 and 1; the turn that reaches 0 restores the stored
        // orientation and gives no further view. This first test covers a count that SkipHalfTurn
        // already brought to 0, where one more turn would spoil that orientation.
        if (eng.viewOrientation == 0)
            return false;
        TurnView();
        return eng.viewOrientation != 0;
    }
    // Skips the orientation that sees a half-turn symmetric shape again (and the one
    // between): a quarter turn, and one more unless the count reached 0.
    void SkipHalfTurn() {
        // From 4 the count drops to 2 and the next Advance gives view 1; from 3 it drops to 1 and
        // the next Advance ends the loop. At 1 a single turn reaches 0, so the second is withheld.
        TurnView();
        if (eng.viewOrientation != 0)
            TurnView();
    }
    // Counts 4 and 3 are the views that are not yet a half turn of an earlier one.
    bool Early() const { return eng.viewOrientation >= 3; }
};

int EscapeAt(const View& v, int k) { return EvaluateEscapePoint(v.Point(k)); }

// ---- Own stone below, both flanks own ------------------------------------------

void BothFlanks(const View& v) {
    // Both flank chains must be unmarked, firm and not down to one liberty; otherwise this family
    // adds nothing.
    for (int k : {0, 2})
        if (v.Marked(k) || !v.Firm(k) || v.Libs(k) == 1)
            return;
    const int w = v.Libs(0), e = v.Libs(2);
    if (scratch.flankLibertiesS == 1) {
        if (e <= 2 && w <= 2) {
            AddToValues(6, 6);
            return;
        }
        // With two liberties in the west, three in the east and another stone at code 6, large
        // becomes 1 and the values gain 10 and 10. Cases the stones do not decide stay at -1 and
        // are settled by the trial above the point, where 3 or less means small.
        int large = -1;  // -1 undecided, 0 small, 1 large
        if (e <= 2) {
            if (v.Own(6))
                large = 0;
            else if (v.Other(5) || v.Other(9))
                large = 1;
        } else if (w > 2 || v.Own(5)) {
            large = 0;
        } else if (v.Other(6) || v.Other(9)) {
            large = 1;
        }
        if (large < 0)
            large = v.OtherTrial(1) <= 3 ? 0 : 1;
        if (large == 1)
            AddToValues(10, 10);
        else
            AddToValues(v.Stones(3) == 1 ? 4 : 2, v.Stones(3) == 1 ? 4 : 2);
        return;
    }
    const auto penalty = [&] { AddToValues(-2, v.Other(4) && v.Other(7) ? -2 : -4); };
    if (!v.Matches({{5, kX}, {6, kX}, {9, kX}, {1, kE}})) {
        penalty();
        return;
    }
    for (int k : {9, 6, 5})
        if (v.Marked(k) || v.Libs(k) == 1) {
            penalty();
            return;
        }
    // Each unmarked other stone on a lower diagonal counts 2 if firm and 1 if not. Two firm ones
    // add 4 and 2, and a single one that is not firm falls back to the penalty.
    int d = 0;
    for (int k : {7, 4})
        if (v.Other(k) && !v.Marked(k))
            d += v.Firm(k) ? 2 : 1;
    if (d <= 1)
        penalty();
    else
        AddToValues(d, 2);
}

// ---- Own stone below, open sides, other stone above ----------------------------

// Rule 2 of the first family for the other stone at the north-west diagonal; east
// tells whether the view is the mirrored one, so that the flank read reads the
// real east side.
void EscapeBelowThreeOther(const View& v, bool east) {
    if (scratch.flankLibertiesS == 1) {
        AddToValues(2, 2);
        return;
    }
    int escape = 0;
    {
        // The inner block ends the life of the trial stones before the probe and the slot calls
        // below.
        TrialStones stones;
        stones.Own(v.P(), TrialCount(scratch.flankLibertiesS));
        escape = EscapeAt(v, 0);
    }
    int d = EscapeRunOut(escape);
    // Only a run-out value below 7 with no own stone on the upper diagonals asks for the flank
    // reading, and the maximum means that reading can raise d but not lower it. The slot gets just
    // the point as an argument, so the flank fields are set first.
    if (!v.Own(5) && !v.Own(6) && d < 7) {
        const int probe = v.OtherTrial(2);
        if (east) {
            scratch.flankLibertiesW = Saturated(probe);
            scratch.flankValueE = -1;
            // The slot value is read as a signed byte, so that 0xFF counts as -1 and not as 255.
            d = std::max<int>(d, static_cast<int8_t>(CallSlot(179, v.P()).value));
        } else {
            scratch.flankLibertiesE = Saturated(probe);
            scratch.flankValueW = -1;
            d = std::max<int>(d, static_cast<int8_t>(CallSlot(180, v.P()).value));
        }
    }
    AddToValues(d, d);
}

// Sorts by the upper diagonals once both lower ones hold other stones. None there gives at least
// 10 for both values, one is viewed so that it lies at code 5, and two leave the better of the
// east and west escapes.
void OtherAboveBothLowerOther(const View& v) {
    const bool west = v.Other(5), east = v.Other(6);
    if (!west && !east) {
        const bool bonus = !v.Other(12) && !v.Other(17) && v.Libs(7) == 2 && v.Libs(4) == 2;
        AddToValues(bonus ? 20 : 10, 10);
        return;
    }
    if (west != east) {
        EscapeBelowThreeOther(west ? v : v.Mirrored(), east);
        return;
    }
    TwoPointEscapeValue(v, scratch.flankLibertiesS, 2, 0);
}

// The west reading of a stone above that the other side can cut off.
void CutOffReading(const View& v, bool east) {
    // This bonus does not end the reading; the value worked out below is added on top of it.
    if (v.Own(6))
        AddToValues(0, 2);
    // Another stone at code 5 keeps this -1 and so adds 1 and -1 at the end.
    int r = -1;
    if (!v.Other(5)) {
        if (v.Other(8) && v.Other(13))
            return;
        if (east) {
            scratch.flankValueW = -1;
            scratch.flankLibertiesE = 4;
            r = static_cast<int8_t>(CallSlot(180, v.P()).value);
        } else {
            scratch.flankValueE = -1;
            scratch.flankLibertiesW = 4;
            r = static_cast<int8_t>(CallSlot(179, v.P()).value);
        }
        if (v.Influence(5) <= -4)
            --r;
        // Higher readings are flattened: 3 stays 3, 5 becomes 4 and 9 becomes 6.
        if (r >= 3) {
            r = (r - 2) / 2 + 3;
            if (v.Other(12))
                AddToValues(0, 4);
        }
    }
    AddToValues(r + 2, r);
}

constexpr Need kLoneCutShape[] = {
    {0, kE},  {2, kE},  {5, kE},  {6, kE},  {7, kE},  {8, kE},  {9, kE},  {10, kE},
    {11, kE}, {32, kE}, {33, kE}, {34, kE}, {35, kE}, {12, kE}, {13, kE}, {14, kE},
    {15, kE}, {16, kE}, {17, kE}, {18, kE}, {19, kE}, {30, kE}, {31, kE}, {23, kE},
    {22, kH}};

// Shapes with one other stone on a lower diagonal (at code 4 in this view); true
// when one matched.
bool CutOffRows(const View& v, bool east) {
    // The first matching row decides, so the order is part of the rule. The last row asks for
    // little and would take positions from the special rows if it stood above them.
    if (v.Matches(kLoneCutShape)) {
        CutOffReading(v, east);
        return true;
    }
    if (v.Matches({{0, kE}, {2, kE}, {5, kE}, {6, kE}, {7, kE}, {8, kE}, {9, kE}, {10, kE},
                    {33, kE}, {34, kE}, {12, kE}, {13, kE}, {14, kE}, {15, kE}, {16, kE},
                    {17, kE}, {26, kE}, {27, kE}, {50, kE}, {51, kE}, {21, kO}, {22, kH}})) {
        AddToValues(4, 8);
        return true;
    }
    if (v.Matches({{12, kX}, {19, kO}, {13, kNotOwn}, {32, kNotOther}, {0, kE},
                    {2, kE}, {5, kE}, {6, kE}, {7, kE}, {8, kE}, {9, kE}, {10, kE}, {11, kE},
                    {35, kE}, {15, kE}, {16, kE}, {17, kE}, {18, kE}, {30, kE}, {31, kE},
                    {23, kE}, {22, kH}})) {
        AddToValues(2, 8);
        return true;
    }
    if (v.Matches({{5, kO}, {0, kE}, {2, kE}, {6, kE}, {7, kNotOther}})) {
        // A marked stone above adds nothing, but the row still counts as matched and the later
        // ones are not tried.
        if (!v.Marked(1))
            AddToValues(0, v.Libs(1) == 2 ? 14 : 4);
        return true;
    }
    if (v.Matches({{12, kX}, {0, kE}, {2, kE}, {5, kE}, {6, kE}, {7, kE}, {8, kE}, {13, kE}})) {
        AddToValues(2, 2);
        return true;
    }
    if (v.Matches({{0, kE}, {2, kE}, {5, kE}, {6, kE}, {7, kE}, {8, kE}, {9, kE}, {10, kE},
                    {33, kE}, {34, kE}, {12, kE}, {13, kE}, {14, kE}, {15, kE}, {16, kE},
                    {21, kH}})) {
        AddToValues(4, 7);
        return true;
    }
    if (v.Matches({{8, kX}, {12, kO}, {0, kE}, {2, kE}, {5, kE}, {6, kE}, {7, kE}, {9, kE},
                    {10, kE}, {33, kE}, {34, kE}, {13, kE}, {14, kE}, {15, kE}, {16, kE},
                    {21, kH}})) {
        // The row tests the other chain at code 8 for its liberties.
        AddToValues(4, 0);
        // The row comes to 4 and 7, or 4 and 4 if code 12 is not sound. With two liberties or
        // fewer at code 8 it stays at 4 and 0.
        if (v.Libs(8) > 2)
            AddToValues(0, v.Sound(12) ? 7 : 4);
        return true;
    }
    if (v.Matches({{0, kE}, {2, kE}, {5, kNotOwn}, {7, kNotOther}})) {
        CutOffReading(v, east);
        return true;
    }
    return false;
}

void OtherAbove(const View& v) {
    const bool west = v.Other(4), east = v.Other(7);
    if (west && east) {
        OtherAboveBothLowerOther(v);
        return;
    }
    if (west || east) {
        CutOffRows(west ? v : v.Mirrored(), east);
        return;
    }
    // With no other stone on a lower diagonal, the small correction at the end applies only if no
    // diagonal holds a stone of either side.
    for (int k : {5, 6, 4, 7})
        if (v.Own(k))
            return;
    if (v.Other(5) || v.Other(6))
        return;
    AddToValues(0, v.Other(11) ? 2 : -4);
}

void OwnBelow(const View& v) {
    if (v.Marked(3))
        return;
    const int liberties = v.Libs(3);
    // Stored before anything else runs, because BothFlanks and the escape rules take the count
    // from scratch and do not count again.
    scratch.flankLibertiesS = Saturated(liberties);
    if (liberties == 1) {
        CallSlot(185, v.P());
    } else if (liberties == 2) {
        const EngineResult around = CallSlot(133, v.P(), v.Code(3), 3);
        if (!around.refused && around.order > 0)
            AddToValues(4, 0);
    }
    // The values for the chain below are already added at this point. The flank families are left
    // out if the point above is own or edge, or if it holds another stone while the other three
    // sides are own.
    if (v.OwnOrEdge(1) || v.Matches({{0, kO}, {1, kX}, {2, kO}, {3, kO}}))
        return;
    CallSlot(155, v.P());
    // Own flanks are asked for first, so an own stone on one side and another stone opposite go to
    // OneFlank, and OtherFlanks never sees an own flank.
    const bool west = v.Own(0), east = v.Own(2);
    if (west && east)
        BothFlanks(v);
    else if (west || east)
        OneFlank(v);
    else if (v.Other(0) || v.Other(2))
        OtherFlanks(v);
    else if (v.Empty(0) && v.Empty(2) && v.Other(1))
        OtherAbove(v);
    else if (v.Empty(0) && v.Empty(1) && v.Empty(2))
        OpenSidesFreeAbove(v);
}

// ---- Between two other stones -----------------------------------------------------

// The other side's probe at k fails with an own stone assumed on the candidate.
bool CutFailsAt(const View& v, int k) { return !v.ProbeBesideSucceeds(kHere, k, kOtherSide); }

bool FirmPair(const View& v, int upper, int lower) {
    for (int k : {upper, lower})
        if (v.Marked(k) || v.Libs(k) < 2)
            return false;
    return true;
}

// Rules 2 and 3: own stones on opposite diagonals; false for the penalty.
bool CrossedDiagonals(const View& v, int upper, int lower) {
    if (!FirmPair(v, upper, lower))
        return false;
    // FirmPair has ruled out fewer than two liberties, so a count of 2 or less here means exactly
    // 2. The lower cut is probed only if the upper chain is at 2 as well, and no probe is made
    // unless both other chains have more than two liberties.
    if (v.Libs(0) > 2 && v.Libs(2) > 2) {
        if (v.Libs(upper) <= 2) {
            if (!CutFailsAt(v, 1))
                return false;
            if (v.Libs(lower) <= 2 && !CutFailsAt(v, 3))
                return false;
        }
    }
    AddToValues(0, 8);
    return true;
}

// Rules 4 and 5: own stones on one side; `side` the other chain on that side.
bool SideDiagonals(const View& v, int upper, int lower, int side) {
    if (!FirmPair(v, upper, lower))
        return false;
    // An other chain with one liberty returns true without adding anything, which spares the
    // caller's penalty. Two liberties earn 8 and 12 without a probe; with more, an upper chain at
    // two liberties must first withstand the cuts.
    const int liberties = v.Libs(side);
    if (liberties < 2)
        return true;
    if (liberties > 2 && v.Libs(upper) <= 2 &&
        (!CutFailsAt(v, 1) || (v.Libs(lower) <= 2 && !CutFailsAt(v, 3))))
        return false;
    AddToValues(8, 12);
    return true;
}

// Rules 6 and 7: three own diagonals.
void ThreeDiagonals(const View& v, int upper, int lower, int side) {
    if (!FirmPair(v, upper, lower))
        return;
    // Failing the probe brings no penalty here, unlike in the pair rules. The side chain then
    // decides: 2 liberties still give 8 and 12, more give 4 and 4, and one gives nothing.
    if (v.Libs(upper) > 2 || CutFailsAt(v, 1)) {
        AddToValues(8, 12);
        return;
    }
    const int liberties = v.Libs(side);
    if (liberties == 2)
        AddToValues(8, 12);
    else if (liberties > 2)
        AddToValues(4, 4);
}

void DiagonalFamily(const View& v, OrientationLoop& loop) {
    const bool own4 = v.Own(4), own5 = v.Own(5), own6 = v.Own(6), own7 = v.Own(7);
    const auto penalty = [] { AddToValues(-2, -2); };
    // Four own diagonals, or two opposite ones, look the same after a half turn. They are scored
    // only in the first two views, and the skip keeps the repeat from adding them again.
    if (loop.Early()) {
        if (own4 && own5 && own6 && own7) {
            AddToValues(14, 14);
            loop.SkipHalfTurn();
            return;
        }
        if ((own4 && own6 && !own5 && !own7) || (own5 && own7 && !own4 && !own6)) {
            const bool fine = own4 ? CrossedDiagonals(v, 6, 4) : CrossedDiagonals(v, 5, 7);
            if (!fine)
                penalty();
            loop.SkipHalfTurn();
            return;
        }
    }
    if (own4 && own5 && !own6 && !own7) {
        if (!SideDiagonals(v, 5, 4, 0))
            penalty();
    } else if (own6 && own7 && !own4 && !own5) {
        if (!SideDiagonals(v, 6, 7, 2))
            penalty();
    } else if (own4 && own5 && own7 && !own6) {
        ThreeDiagonals(v, 5, 4, 0);
    } else if (own4 && own6 && own7 && !own5) {
        ThreeDiagonals(v, 6, 7, 2);
    } else {
        // Three own diagonals with only one of them below leave without a skip. Codes 4, 5 and 6
        // read as 6, 7 and 4 after a half turn, and the rule above scores them there.
        return;
    }
    loop.SkipHalfTurn();
}

// The cut family with the own stone at the south-west diagonal.
bool CutRowsWest(const View& v, int w) {
    if (v.Matches({{4, kO}, {5, kX}, {14, kX}, {1, kE}, {3, kE}, {6, kE}, {9, kE}, {15, kE},
                    {16, kNotOther}, {21, kH}})) {
        const int liberties = v.Libs(4);
        // The deductions add up: with w at 2, two liberties at code 4, a cut below that succeeds
        // and an order of 0, the first value loses 4 three times, 12 in all.
        if (!(w == 3 && liberties >= 2))
            AddToValues(-4, 0);
        if (liberties == 2 && !CutFailsAt(v, 3))
            AddToValues(-4, 0);
        const EngineResult around = CallSlot(133, v.P(), v.Code(0), 2);
        if (around.refused)
            AddToValues(0, 8);
        else if (around.order == 0)
            AddToValues(-4, 0);
        return true;
    }
    if (v.Matches({{4, kO}, {9, kO}, {5, kX}, {1, kE}, {3, kE}, {6, kE}}) && w < 3) {
        AddToValues(2, 6);
        return true;
    }
    if (v.Matches({{7, kO}, {5, kX}, {1, kE}, {3, kE}, {6, kE}, {9, kNotOther}, {14, kNotOther},
                    {15, kNotOther}, {16, kNotOther}})) {
        // True without any change still counts as a match, which keeps CutFamily from trying the
        // mirrored view and from taking off its own 4.
        if (!v.Sound(2))
            return true;
        if (v.Libs(2) != 2) {
            AddToValues(-4, 0);
            return true;
        }
        if (!v.Own(9) && !(v.Own(15) && v.Own(16)))
            return true;
        AddToValues(0, CutFailsAt(v, 3) ? 10 : 5);
        return true;
    }
    return false;
}

void CutFamily(const View& v) {
    const int w = v.Libs(0), e = v.Libs(2);
    // In the mirrored view the east chain lies at code 0, so e is passed as its w. The second call
    // is made only if the first found no row, so at most one row scores.
    if (CutRowsWest(v, w) || CutRowsWest(v.Mirrored(), e))
        return;
    AddToValues(-4, 0);
}

void PeepShapes(const View& v) {
    // A match in either view returns at once, so the three groups are never added together. This
    // first one totals 8 and 2, 6 and 2, or just 2 and 0.
    for (const View& m : {v, v.Mirrored()}) {
        if (m.Matches({{4, kO}, {19, kO}, {11, kX}, {18, kX}, {5, kE}, {6, kE}, {7, kE}})) {
            AddToValues(2, 0);
            if (!m.Sound(11) && !m.Marked(11))
                AddToValues(6, 2);
            else if (m.Libs(11) == 2)
                AddToValues(4, 2);
            return;
        }
    }
    for (const View& m : {v, v.Mirrored()})
        if (m.Matches({{4, kO}, {20, kO}, {5, kE}, {6, kE}, {7, kE}, {8, kE}, {32, kE},
                        {12, kE}, {19, kE}, {24, kE}})) {
            AddToValues(0, -10);
            return;
        }
    for (const View& m : {v, v.Mirrored()})
        if (m.Matches({{4, kO}, {24, kO}, {20, kX}, {12, kE}, {13, kE}, {19, kE}, {48, kE}})) {
            AddToValues(0, -10);
            return;
        }
}

void PeepOneWeak(const View& v) {
    // PeepFamily has chosen the view so that the other chain with two liberties or fewer lies at
    // code 0.
    if (v.Libs(4) < 2) {
        AddToValues(-6, 0);
        return;
    }
    // The further steps build on this: a total of 6 and 10 if the cut below fails, 4 and 7 with
    // more than two liberties at code 4 or an own stone at 19, and 3 and 4 otherwise.
    AddToValues(2, 2);
    if (!v.Sound(0) && !v.Marked(0))
        return;
    if (CutFailsAt(v, 3))
        AddToValues(4, 8);
    else if (v.Libs(4) > 2 || v.Own(19))
        AddToValues(2, 5);
    else
        AddToValues(1, 2);
}

void PeepFamily(const View& v) {
    const int w = v.Libs(0), e = v.Libs(2);
    if (w <= 2 && e <= 2) {
        if (v.Libs(4) >= 2 && v.Libs(7) >= 2)
            AddToValues(6, 8);
        else
            AddToValues(0, 4);
        return;
    }
    if (w <= 2 || e <= 2) {
        PeepOneWeak(w <= 2 ? v : v.Mirrored());
        return;
    }
    AddToValues(-1, 0);
    // A lower diagonal that is not own counts as 0 liberties. Counts of 3 and 0 or of 2 and 2 go
    // on to the slot; 2 and 0 do so only if the cut below fails.
    const int left = v.Own(4) ? v.Libs(4) : 0, right = v.Own(7) ? v.Libs(7) : 0;
    const int d = std::max(left, right), other = std::min(left, right);
    if (d < 2 || (d == 2 && other < 2 && !CutFailsAt(v, 3))) {
        AddToValues(-3, -4);
    } else {
        scratch.flankLibertiesS = 2;
        const int reading = static_cast<int8_t>(CallSlot(176, v.P()).value);
        if (reading <= 0)
            AddToValues(-3, -4);
        else
            AddToValues(Half(reading - 2), reading);
    }
    PeepShapes(v);
}

void OpenGap(const View& v, OrientationLoop& loop) {
    const int influence = v.Influence(kHere);
    // An influence of 3 adds 4 and 6, one of 0 adds -2 and 0.
    AddToValues(2 * influence - 2, 2 * influence);
    scratch.flankLibertiesS = 2;
    const int first = static_cast<int8_t>(CallSlot(176, v.P()).value);
    scratch.tally1 = Saturated(first);
    // The gap is read from both ends: this turns the view halfway round for the second reading and
    // also keeps the loop from scoring the gap again. Both readings must be positive; 5 and 3 give
    // m as 2, while a single failure costs 2 on each value.
    loop.SkipHalfTurn();
    if (first > 0) {
        const int second = static_cast<int8_t>(CallSlot(176, v.P()).value);
        if (second > 0) {
            const int m = std::min(first, second) - 1;
            AddToValues(Half(m), m);
            return;
        }
    }
    AddToValues(-2, -2);
}

void BetweenTwoOther(const View& v, OrientationLoop& loop) {
    if (v.Marked(0) || v.Marked(2))
        return;
    scratch.flankLibertiesW = Saturated(v.Libs(0));
    scratch.flankLibertiesE = Saturated(v.Libs(2));
    scratch.tally2 = v.Sound(0) ? 1 : 0;
    scratch.tally3 = v.Sound(2) ? 1 : 0;
    const bool lower = v.Own(4) || v.Own(7), upper = v.Own(5) || v.Own(6);
    if (!lower && !upper) {
        OpenGap(v, loop);
        return;
    }
    // Own stones on the upper diagonals alone are left without a skip, since the half-turned view
    // finds them on the lower ones and scores them there.
    if (!lower)
        return;
    if (upper)
        DiagonalFamily(v, loop);
    else if (v.Other(5) || v.Other(6))
        CutFamily(v);
    else
        PeepFamily(v);
}

void ViewBody(const View& v, OrientationLoop& loop) {
    if (v.Own(3)) {
        OwnBelow(v);
        return;
    }
    // From here the point below must be empty; another stone or the edge there ends this view.
    if (!v.Empty(3))
        return;
    if (v.Matches({{0, kX}, {1, kE}, {2, kX}})) {
        BetweenTwoOther(v, loop);
        return;
    }
    if (v.Empty(0) && v.Empty(1) && v.Empty(2)) {
        CallSlot(196, v.P());
        return;
    }
    // With both flanks empty, the point above cannot be empty here, because the fully open case
    // has already returned.
    if (v.Empty(0) && v.Empty(2) && v.Empty(4) && v.Empty(7))
        CallSlot(197, v.P());
}

} // namespace

// An escape of 1 gives 4, 5 gives 7 and 7 gives 9. Without the case for 8, adding 2 would make it
// 10 and rank it above an escape of 9, which is kept as it is.
int EscapeRunOut(int escape) {
    if (escape > 8)
        return escape;
    if (escape == 8)
        return 9;
    return std::max(escape + 2, 4);
}

void TwoPointEscapeValue(const View& v, int liberties, int first, int second) {
    int escape = 0;
    {
        TrialStones stones;
        // One own trial stone on the candidate serves both escape points, and the better of the
        // two counts. It goes out of scope before the shape test below reads the view.
        stones.Own(v.P(), TrialCount(liberties));
        escape = std::max(EscapeAt(v, first), EscapeAt(v, second));
    }
    const int d = EscapeRunOut(escape);
    AddToValues(d, d);
    if (v.Own(19) && v.Empty(12) && v.Empty(8) && v.Empty(32))
        AddToValues(-4, -2);
}

EngineResult EvaluateCentreShape(EngineArgs in) {
    const View v(in.a);
    OrientationLoop loop;
    // The first view is the stored orientation, so the body runs once before any turn. The loop
    // object's destructor makes the turns still due, even if a family has skipped ahead.
    do
        ViewBody(v, loop);
    while (loop.Advance());
    return Accepted();
}

} // namespace engine::shape

namespace engine {

void RegisterEngineModule14() {
    // Static storage keeps the table valid after this function returns.
    static constexpr SlotEntry kEntries[] = {{195, shape::EvaluateCentreShape}};
    RegisterSlots(kEntries);
}

} // namespace engine
