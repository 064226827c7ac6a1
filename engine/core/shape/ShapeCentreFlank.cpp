// Module 14: the one-flank family of an own stone below (an own stone on exactly
// one side), with the wedge rules it shares, the corner cut and its cut value, and
// the L-shape rules. Twins across the diagonal through code 4 read the rule through
// the diagonal view.
#include "shape/ShapeCentre.h"

#include <algorithm>

namespace engine::shape {

namespace {

View Diagonal(const View& v) { return v.Through(kDiagonalCodes); }

// ---- Wedge rules ------------------------------------------------------------------

// One wedge rule's cells: the own stone behind, the far other stone, the lower
// diagonal and the guard beside it, the side point, the corner and the bonus cell.
struct Wedge {
    // Rules with fewer than ten needs leave the tail of this array value-initialised, and count
    // keeps those entries out of the match. The second rule below fills 8 of 10, so its count must
    // stay at 8 and follow any change to its list.
    Need shape[10];
    int count;
    int behind, far, lower, guard, side, corner, bonusCell;
};

constexpr Wedge kWedges[] = {
    {{{3, kO}, {14, kO}, {5, kX}, {9, kX}, {0, kE}, {1, kE}, {2, kE}, {6, kE}, {4, kNotOther},
      {7, kNotOther}},
     10, 14, 9, 4, 13, 8, 33, 15},
    {{{3, kO}, {13, kO}, {5, kX}, {8, kX}, {0, kE}, {1, kE}, {4, kE}, {2, kNotOther}},
     8, 13, 8, 6, 14, 9, 33, 12},
};

WedgeResult WedgeRule(const View& v, const Wedge& w) {
    // The shape alone is not enough: the far other chain needs at least 3 liberties and the own
    // stone behind must be sound, otherwise the rule counts as unmatched and leaves the values
    // alone.
    if (!v.Matches(std::span<const Need>(w.shape, static_cast<std::size_t>(w.count))) ||
        v.Libs(w.far) <= 2 || !v.Sound(w.behind))
        return WedgeResult::NoMatch;
    bool bonus = false;
    // The tests run from the nearest cell outward and the first that applies decides, so their
    // order matters: an other stone on the guard gives the bonus even with an own stone on the
    // lower diagonal.
    if (!v.Own(w.lower) || v.Other(w.guard)) {
        bonus = true;
    } else if (v.Own(w.guard)) {
        bonus = false;
    } else if (v.Other(w.side)) {
        bonus = true;
    } else if (v.Other(w.corner)) {
        // An other corner chain down to its last liberty gives no bonus and reports Stop, which a
        // caller running several wedge rules can use to give up the remaining ones.
        if (v.Libs(w.corner) < 2)
            return WedgeResult::Stop;
        bonus = true;
    } else {
        // With guard, side and corner all free of other stones, the bonus needs three things: no
        // own stone on the corner, at most 2 liberties behind, and a successful probe for the
        // other side. The probe comes last, so it is skipped when a cheaper test already settles
        // the answer.
        bonus = !(v.Own(w.corner) || v.Libs(w.behind) > 2 ||
                  !v.ProbeBesideSucceeds(w.guard, w.corner, kOtherSide));
    }
    if (bonus)
        AddToValues(v.Other(w.bonusCell) ? 6 : 3, 0);
    // Added means that the shape matched; A may be unchanged when the bonus was denied.
    return WedgeResult::Added;
}

} // namespace

// Rules 1 to 4: 1 and 3 are the two forms read left and right, 2 and 4 likewise.
WedgeResult RunWedgeRule(const View& v, int rule) {
    const View w = rule >= 3 ? v.Mirrored() : v;
    // Rule 4, for example, gives (4 - 1) % 2 = 1, the second form, read from the mirrored view.
    // Rule numbers must start at 1.
    return WedgeRule(w, kWedges[(rule - 1) % 2]);
}

namespace {

// ---- Cut value of the other side's move at the candidate ---------------------------

// The other side's stone on the candidate: its liberties, or -1 when the probe fails.
int OtherProbeHere(const View& v) {
    const EngineResult probe = CallSlot(147, v.P(), kHere, v.Exchanged() ? 1 : 2);
    // A stone with a single liberty still passes when value2 is 1, so a result of 1 is possible
    // and callers must test for a negative number rather than a small one.
    const bool ok = !probe.refused && (probe.value >= 2 || probe.value2 == 1);
    return ok ? probe.value : -1;
}

// Builds one value from the other side's liberties after its move, raises it for short own flanks,
// scales it by the state of the chain at code 4, and adds it to A in full and to B less an
// influence share. Here f.w must belong to code 0 and f.s to code 3, since the weak tests pair
// them so.
void CutValue(const View& v, const CentreFlanks& f) {
    const int liberties = OtherProbeHere(v);
    if (liberties < 0) {
        AddToValues(-4, 0);
        return;
    }
    int value = liberties;
    if (v.Other(1) || v.Other(2)) {
        value = 8;
    } else {
        // The extra liberty counts just when code 6 holds no other stone; otherwise that chain's
        // own count replaces the value. Anything above 5 jumps to 8: 4 liberties give 5 and stay,
        // 5 give 6 and become 8.
        ++value;
        if (v.Other(6))
            value = v.Libs(6) + (v.Own(5) || v.Own(7) ? 0 : 1);
        if (value > 5)
            value = 8;
    }
    // Every flank with 2 liberties or fewer raises the value by 1, but it counts as weak only if
    // it is also firm and lacks an own stone at its neighbouring code, 5 or 7. Weakness is what
    // doubles the value later.
    int weak = 0;
    if (f.w <= 2) {
        ++value;
        weak += v.Firm(0) && !v.Own(5) ? 1 : 0;
    }
    if (f.s <= 2) {
        ++value;
        weak += v.Firm(3) && !v.Own(7) ? 1 : 0;
    }
    const int corner = v.Libs(4);
    if (v.Marked(4) || v.Firm(4)) {
        if (weak > 0 || (!v.Own(6) && v.Influence(6) < 6))
            value *= 2;
    } else {
        // A single liberty at code 4 discards the value built so far: B loses 2 and A stays as it
        // was.
        if (corner == 1) {
            AddToValues(0, -2);
            return;
        }
        if (weak > 0) {
            value *= 2;
        } else {
            // Without a weak flank the cut needs support from an other stone at 1, 2 or 6, and own
            // stones on both sides cancel it. Both exits add nothing, even though a value has been
            // computed.
            if (!v.Other(1) && !v.Other(2) && !v.Other(6))
                return;
            if ((v.Own(7) || v.Own(11) || v.Own(18)) && (v.Own(5) || v.Own(8) || v.Own(13)))
                return;
            if (corner <= 2)
                value /= 2;
        }
    }
    // Positive influence is halved with rounding down, and B gives up that half when the value is
    // above 4. With value 8 and influence 6 the half is 3, so A gains 8 and B gains 5; an own
    // stone at 5 or 7, with no other stone at 6, then takes 2 back from A, or 4 if both are own.
    int influence = v.Influence(kHere);
    if (influence > 0)
        influence /= 2;
    const int toB = value - (value > 4 && influence > 0 ? influence : 0);
    AddToValues(value, toB);
    if (influence > 2 && toB < 8 && !v.Other(6) && (v.Own(5) || v.Own(7)))
        AddToValues(v.Own(5) && v.Own(7) ? -4 : -2, 0);
}

// ---- Corner cut (own 0 and 3, other 4) ----------------------------------------------

bool CutExtension(const View& v) {
    // The braced list copies both views into an array that lives as long as the loop, so binding a
    // reference to the temporary mirror is sound. The return after the first match keeps the 12
    // from being added twice.
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {12, kO}, {4, kX}, {7, kX}, {8, kX}, {1, kE},
                        {2, kE}, {5, kE}, {13, kE}})) {
            AddToValues(12, 0);
            return true;
        }
    return false;
}

// End closes the list, NoMatch lets it go on, and Fewer says that 3 and 3 were added but a further
// value is still due.
enum class Next { NoMatch, End, Fewer };

// Rule 5 (and through the diagonal view rule 6): an own stone two below.
Next StoneTwoBelowRule(const View& v, int below) {
    if (!v.Matches({{0, kO}, {3, kO}, {11, kO}, {4, kX}, {1, kE}, {2, kE}, {5, kE}, {6, kE},
                     {7, kE}, {10, kE}, {34, kE}, {35, kE}, {15, kE}, {16, kE}, {17, kE},
                     {18, kE}, {9, kNotOther}, {22, kH}}))
        return Next::NoMatch;
    // An own stone at code 9 or more than 4 liberties ends the list with no change at all, so a
    // match here also blocks the later shapes and the cut value.
    if (v.Own(9) || below > 4)
        return Next::End;
    if (below == 4) {
        AddToValues(2, 2);
        return Next::End;
    }
    AddToValues(3, 3);
    return Next::Fewer;
}

// The shape list with a settled other chain at code 4.
void SettledCornerShapes(const View& v, const CentreFlanks& f) {
    const View d = Diagonal(v);
    if (v.Matches({{0, kO}, {3, kO}, {4, kX}, {20, kX}, {1, kE}, {2, kE}, {5, kE}, {7, kE},
                    {8, kE}, {11, kE}, {32, kE}, {12, kE}, {19, kE}, {24, kE}}) ||
        v.Matches({{0, kO}, {3, kO}, {4, kX}, {23, kX}, {1, kE}, {2, kE}, {5, kE}, {7, kE},
                    {8, kE}, {11, kE}, {32, kE}, {12, kE}, {19, kE}, {31, kE}})) {
        AddToValues(-4, -4);
        return;
    }
    // These rows are tried in the plain view first and then in the diagonal one; the first match
    // wins, so the lists must keep their order.
    for (const View& w : {v, d})
        if (w.Matches({{0, kO}, {3, kO}, {4, kX}, {24, kX}, {1, kE}, {2, kE}, {5, kE},
                        {32, kE}, {12, kE}, {19, kE}, {8, kNotOther}, {48, kNotOther}})) {
            const bool closed = w.Own(8) || !w.ProbeBesideSucceeds(12, 8, kOtherSide);
            AddToValues(closed ? -6 : -2, -2);
            return;
        }
    // Rule 5, then its diagonal twin, each with its own liberty count.
    if (StoneTwoBelowRule(v, f.s) == Next::End)
        return;
    // Fewer from the first call falls through to here and on down the list, while Fewer from this
    // twin goes straight to the cut value. In both cases the 3 and 3 stay beneath whatever is
    // added next.
    switch (StoneTwoBelowRule(d, f.w)) {
    case Next::End:
        return;
    case Next::Fewer:
        CutValue(v, f);
        return;
    case Next::NoMatch:
        break;
    }
    for (const View& w : {v, d})
        if (w.Matches({{0, kO}, {3, kO}, {23, kO}, {4, kX}, {12, kX}, {1, kE}, {2, kE},
                        {5, kE}, {6, kE}, {7, kE}, {8, kE}, {11, kE}, {13, kE}, {18, kE},
                        {19, kE}, {30, kE}})) {
            AddToValues(6, 6);
            return;
        }
    if (v.Matches({{0, kO}, {3, kO}, {7, kO}, {4, kX}, {10, kX}, {1, kE}, {2, kE}, {6, kE}})) {
        if (v.Libs(10) >= 2) {
            if (f.s == 3) {
                AddToValues(4, 0);
                return;
            }
            // This loss is not final: the cut value is added on top of it, whereas the gain above
            // ends the rule.
            AddToValues(-4, 0);
        }
        CutValue(v, f);
        return;
    }
    if (v.Matches({{0, kO}, {3, kO}, {5, kO}, {4, kX}, {9, kX}, {1, kE}, {2, kE}, {6, kE}})) {
        if (v.Libs(9) >= 2) {
            if (f.w <= 3) {
                AddToValues(4, 0);
                return;
            }
            AddToValues(-4, 0);
        }
        CutValue(v, f);
        return;
    }
    // Indexed like the views: the plain view is judged by the liberties of code 0's chain and the
    // diagonal view by those of code 3's. The cut value still gets v when the twin matched,
    // because f is ordered for v.
    const int sides[] = {f.w, f.s};
    for (int twin = 0; twin < 2; ++twin) {
        const View& w = twin == 0 ? v : d;
        if (w.Matches({{0, kO}, {3, kO}, {5, kO}, {4, kX}, {1, kE}, {2, kE}, {6, kE}, {7, kE},
                        {9, kE}, {10, kE}, {14, kE}, {15, kE}, {16, kE}, {21, kH}})) {
            if (sides[twin] <= 3)
                AddToValues(8, 5);
            else
                CutValue(v, f);
            return;
        }
    }
    if (v.Matches({{0, kO}, {3, kO}, {5, kO}, {7, kO}, {4, kX}, {1, kE}, {2, kE}, {6, kE},
                    {9, kE}, {10, kE}, {34, kE}, {14, kE}, {15, kE}, {16, kE}, {17, kE}})) {
        const bool edge = v.Class(9) == kFirstLineClass || v.Class(10) == kFirstLineClass;
        if (edge && (f.w == 3 || f.s == 3))
            AddToValues(8, 5);
        else
            CutValue(v, f);
        return;
    }
    for (const View& w : {v, d})
        if (w.Matches({{0, kO}, {3, kO}, {4, kX}, {12, kX}, {1, kE}, {2, kE}, {5, kE},
                        {6, kE}, {7, kE}, {32, kE}, {35, kE}, {18, kE}, {19, kE}, {30, kE},
                        {31, kE}, {23, kE}, {11, kNotOwn}, {17, kNotOwn}, {39, kH}})) {
            if (w.Other(8) || w.Other(17) || w.Other(29))
                AddToValues(6, 12);
            else
                CutValue(v, f);
            return;
        }
    for (const View& w : {v, d})
        if (w.Matches({{0, kO}, {3, kO}, {12, kO}, {4, kX}, {19, kX}, {5, kE}, {8, kE}})) {
            // Unlike the rows above, this one adds its 2 and 2 to the cut value instead of
            // replacing it. The break leaves the loop after the first match whether or not the
            // probe succeeded.
            if (w.Sound(4) && w.Sound(12) && w.ProbeSucceeds(8, kOtherSide))
                AddToValues(2, 2);
            break;
        }
    CutValue(v, f);
}

// Sorts the cut by three questions in turn: whether the other side can play at the candidate at
// all, whether the chain at code 4 is marked, and how few liberties the own flanks have. Unmarked
// cuts with both flanks at 2 or more go to the shape list if code 4 is firm, else directly to the
// cut value.
void CornerCut(const View& v, const CentreFlanks& f) {
    if (!v.ProbeSucceeds(kHere, kOtherSide)) {
        AddToValues(-4, -4);
        return;
    }
    const int corner = v.Libs(4);
    const bool atari = f.w == 1 || f.s == 1;
    if (v.Marked(4)) {
        if (atari)
            return;
        if (f.w == 2 || f.s == 2) {
            CutExtension(v);
            return;
        }
        // For a marked chain, a last liberty, an own stone at 13 or 18, or any stone at 5, 7, 8 or
        // 11 is enough to lower both values by 2.
        bool crowded = corner == 1 || v.Own(13) || v.Own(18);
        for (int k : {5, 7, 8, 11})
            crowded = crowded || !v.Empty(k);
        if (crowded) {
            AddToValues(-2, -2);
            return;
        }
        if (!v.Other(1) && !v.Other(2)) {
            CutExtension(v);
            return;
        }
        AddToValues(6, 0);
        return;
    }
    if (atari) {
        if (!v.Firm(4) && corner <= 1)
            AddToValues(10, 2);
        else if (v.Other(1) || v.Other(2))
            AddToValues(4, 4);
        else
            AddToValues(2, 2);
        return;
    }
    if (v.Firm(4))
        SettledCornerShapes(v, f);
    else
        CutValue(v, f);
}

// ---- L-shape rules --------------------------------------------------------------------

// The two-stone check of rule 2 on the view where it matched.
void TwoStoneCheck(const View& w, bool& toRule8) {
    // The flag is written only here and never cleared, so callers must pass it in as false. When
    // it is set the values are untouched and the caller goes on to rule 8.
    if (w.Marked(11) || !w.Firm(11)) {
        toRule8 = true;
        return;
    }
    // Stored before the probe, so the shared east count stays changed even if the probe then
    // fails.
    scratch.flankLibertiesE = Saturated(w.Libs(11));
    if (!w.ProbeSucceeds(4, kOtherSide))
        return;
    if (w.Libs(11) > 2 || (w.Other(35) && w.Firm(35) && w.Libs(35) > 2))
        AddToValues(5, 0);
}

// Starts from a fixed loss of 2 in A and 3 in B, then deepens it or wins some back from the slot
// 184 reading and the other side's liberties at the candidate. Passing true for fromSecondStep
// skips the excluded shapes.
void LRule8(const View& v, const CentreFlanks& f, bool fromSecondStep) {
    if (!fromSecondStep) {
        if (!v.Own(0) || v.Matches({{0, kO}, {3, kO}, {6, kO}, {1, kX}, {2, kE}, {4, kE}, {7, kE}}) ||
            v.Matches({{0, kO}, {3, kO}, {6, kO}, {2, kX}, {1, kE}, {4, kE}, {5, kE}}))
            return;
    }
    const bool solidTop = v.Own(6) && v.Sound(6) &&
                          v.Matches({{0, kO}, {1, kX}, {2, kX}, {3, kO}});
    if (f.w <= 2 || f.s <= 2 || solidTop)
        return;
    AddToValues(-2, -3);
    const int north = static_cast<int8_t>(CallSlot(184, v.P()).value);
    if (north < 2) {
        AddToValues(-2, 0);
        return;
    }
    if (north == 2 || !(v.Other(1) || v.Other(2) || v.Other(6)))
        return;
    const EngineResult probe = CallSlot(147, v.P(), kHere, v.Exchanged() ? 1 : 2);
    const int l = probe.refused ? 0 : probe.value;
    // More than 4 liberties count as 4, and 3 or 4 count as they are. With 2 or fewer, b may turn
    // negative, which costs A another 2; code 6 must then hold an other stone if 1 and 2 do not,
    // as the test above has made sure.
    int b = l > 4 ? 4 : l >= 3 ? l : 0;
    if (l <= 2)
        b = v.Other(1) || v.Other(2) ? l - 2 : v.Libs(6) - 2 - (v.Own(5) || v.Own(7) ? 1 : 0);
    if (b < 0) {
        AddToValues(-2, 0);
        return;
    }
    // With 5 liberties and a reading of 3, b is 4 and (4 + 3) / 2 rounds to 3: A regains 3 and B
    // regains 1, for a net +1 and -2.
    const int s = std::min((b + north) / 2, 4);
    AddToValues(s, s / 2);
}

// Rules 5 to 8; true when one of 5 to 7 matched.
bool LRulesFromFive(const View& v, const CentreFlanks& f) {
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {1, kX}, {7, kX}, {10, kX}, {2, kE}, {4, kE}, {6, kE}})) {
            AddToValues(3, 4);
            return true;
        }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {6, kO}, {2, kX}, {5, kX}, {1, kE}, {4, kE}})) {
            // A marked stone at code 2 still counts as a match, so rule 8 is skipped although
            // nothing is added.
            if (w.Marked(2))
                return true;
            // The two tens are independent: an own flank at exactly 2 liberties lifts A to 14, and
            // an other chain at exactly 2 lifts B to 14.
            AddToValues(4 + (f.w == 2 ? 10 : 0), 4 + (w.Libs(2) == 2 ? 10 : 0));
            return true;
        }
    if (v.Matches({{2, kO}, {3, kO}, {0, kX}, {1, kE}, {5, kE}, {7, kE}, {6, kNotOther}})) {
        const int d = static_cast<int8_t>(CallSlot(162, v.P()).value);
        AddToValues(d, 2 * d);
        return true;
    }
    LRule8(v, f, false);
    return false;
}

// Expects an own stone on exactly one of codes 0 and 2, as code 2 is assumed whenever 0 is not
// own. The early shapes are tried in order, and a match ends the search, except that the first one
// still runs rules 5 to 8.
void LShapeRules(const View& v, CentreFlanks f) {
    const int flank = v.Own(0) ? 0 : 2;
    if (v.Marked(flank))
        return;
    f.w = v.Libs(flank);
    scratch.flankLibertiesW = Saturated(f.w);
    if (f.s == 2)
        for (const View& w : {v, v.Mirrored()})
            if (w.Matches({{0, kO}, {3, kO}, {11, kO}, {19, kO}, {4, kE}})) {
                AddToValues(6, 3);
                LRulesFromFive(v, f);
                return;
            }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {17, kO}, {1, kX}, {11, kX}, {2, kE}, {4, kE},
                        {7, kE}, {18, kE}})) {
            bool toRule8 = false;
            TwoStoneCheck(w, toRule8);
            if (toRule8)
                LRule8(v, f, false);
            return;
        }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {17, kO}, {6, kX}, {11, kX}, {18, kX}, {1, kE},
                        {2, kE}, {4, kE}, {7, kE}, {10, kNotOther}})) {
            // If the other side's probe works with code 10 empty, the match ends here with no
            // change and the later rules are not tried.
            if (w.Own(10) || !w.ProbeBesideSucceeds(2, 10, kOtherSide)) {
                bool toRule8 = false;
                TwoStoneCheck(w, toRule8);
                if (toRule8)
                    LRule8(v, f, false);
            }
            return;
        }
    // The index is kept because a marked stone at code 35 leads to rule 8 just in the plain view;
    // a mirrored match ends without a change.
    for (int twin = 0; twin < 2; ++twin) {
        const View w = twin == 0 ? v : v.Mirrored();
        if (!w.Matches({{0, kO}, {3, kO}, {17, kO}, {1, kX}, {35, kX}, {2, kE}, {4, kE},
                         {7, kE}, {18, kE}, {11, kNotOther}}))
            continue;
        if (w.Marked(35)) {
            if (twin == 0)
                LRule8(v, f, true);
            return;
        }
        scratch.flankLibertiesE = Saturated(w.Libs(35));
        if (w.ProbeSucceeds(4, kOtherSide) && w.Libs(35) > 2)
            AddToValues(2, 0);
        return;
    }
    LRulesFromFive(v, f);
}

// ---- The family -------------------------------------------------------------------

bool DistantCuts(const View& v) {
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {30, kO}, {11, kX}, {2, kE}, {7, kE}, {35, kE},
                        {17, kE}, {18, kE}})) {
            AddToValues(0, -8);
            return true;
        }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {18, kO}, {11, kX}, {30, kX}, {2, kE}, {7, kE},
                        {35, kE}, {17, kE}, {53, kE}, {54, kE}}) &&
            w.Sound(11) && w.Sound(30)) {
            // The loss in B doubles from 4 to 8 when code 23 lies on the second line.
            AddToValues(0, w.Class(23) == kSecondLineClass ? -8 : -4);
            return true;
        }
    return false;
}

// Lowers A for other stones further out, trying three shape pairs from 17 to 16 to 10 and stopping
// at the first match. The caller runs it just when both own chains have at least 3 liberties.
void FarSideCuts(const View& v, const CentreFlanks& f) {
    for (const View& w : {v, v.Mirrored()}) {
        if (w.Matches({{0, kO}, {3, kO}, {1, kE}, {2, kE}, {6, kE}, {7, kE}, {10, kE},
                        {17, kX}})) {
            AddToValues(-4, 0);
            return;
        }
    }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {1, kE}, {2, kE}, {6, kE}, {10, kE}, {5, kNotOther},
                        {9, kNotOther}, {34, kNotOther}, {15, kNotOther}, {16, kX}})) {
            const bool own = w.Own(9) || w.Own(34) || w.Own(15) || w.Own(5);
            AddToValues(own ? -4 : -2, 0);
            return;
        }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kO}, {3, kO}, {1, kE}, {2, kE}, {6, kE}, {7, kNotOther},
                        {10, kX}})) {
            // If the probe succeeds and neither 5 nor 7 is own, A falls only with more than 3
            // liberties below or an own stone at 11; exactly 3 liberties without that stone leave
            // it alone.
            if (w.Own(5) || w.Own(7) || !w.ProbeBesideSucceeds(2, 7, kOtherSide))
                AddToValues(-4, 0);
            else if (f.s > 3 || w.Own(11))
                AddToValues(w.Class(9) <= kSecondLineClass ? -4 : -2, 0);
            return;
        }
}

} // namespace

// The distant cuts come before the marked test, so their loss in B stands even when the flank is
// marked and the rest is skipped. The caller must have filled scratch.flankLibertiesS beforehand,
// since it is read here as the count below.
void OneFlank(const View& v) {
    DistantCuts(v);
    const int flank = v.Own(0) ? 0 : 2;
    if (v.Marked(flank))
        return;
    CentreFlanks f{scratch.flankLibertiesS, v.Libs(flank)};
    scratch.flankLibertiesW = Saturated(f.w);
    if (f.w >= 3 && f.s >= 3)
        FarSideCuts(v, f);
    // The wedge rule is picked for the side of the flank, and its result is ignored: a Stop does
    // not end this family.
    RunWedgeRule(v, flank == 0 ? 4 : 2);
    if (flank == 0) {
        if (v.Own(4)) {
            AddToValues(0, -4);
            return;
        }
        if (v.Other(4)) {
            CornerCut(v, f);
            return;
        }
    } else if (!v.Empty(7)) {
        return;
    }
    LShapeRules(v, f);
}

} // namespace engine::shape
