// Module 12: the first-line shape evaluator. The code is turned until the edge
// lies below the candidate, the point is judged in that one orientation, and the
// code is turned on until it is back. Rows are written for the left side; their
// mirrors are the same rows read through the mirrored view.
#include "shape/ShapeFrames.h"

#include <algorithm>

namespace engine::shape {

namespace {

using namespace rows;

// Turns a column and a row into a cell code. The candidate is (0,1), row 0 is the edge below it
// and (0,2) is the point above. Being consteval, it accepts constant coordinates only, so a loop
// variable cannot be passed to it.
consteval uint8_t F(int a, int h) { return FrameCode<1>(a, h); }

// The own chain above the candidate, taken once per evaluation.
struct FirstLine {
    // A reference, so the View must outlive this struct. Mirroring leaves (0,2) where it is, so
    // the liberty count stays valid when the struct is rebuilt around a mirrored view.
    const View& v;
    int above;  // L
};

// ---- The 2-1 point (c left: the corner point is (-1,1)) -----------------------

void TwoOneOwnBeside(const View& v) {
    // This loop is the file's usual way to try a row on both sides. Returning at the first match
    // keeps a shape that fits in both views from being counted twice.
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(-1, 1), X}, {F(1, 1), E}, {F(-1, 2), XE}})) {
            AddToValues(-12, -12);
            return;
        }
}

// Used for a chain above with exactly four liberties. The gain goes to the first value alone, and
// the loop moves on to the mirrored view when the stone at (1,3) has two liberties or fewer.
void TwoOneExtension(const View& v) {
    for (const View& w : {v, v.Mirrored()}) {
        const bool shape = w.Matches({{F(0, 3), X}, {F(-1, 3), E}, {F(1, 3), O}, {F(-1, 4), E},
                                       {F(1, 4), E}, {F(0, 4), E}, {F(0, 5), E}, {F(-1, 5), E},
                                       {F(1, 5), X}});
        if (shape && w.Libs(F(1, 3)) > 2) {
            AddToValues(4, 0);
            return;
        }
    }
}

// No mirror is tried, because TwoOnePoint has already turned the corner to the left. The additions
// build on each other: an unmarked stone at (1,1) with two liberties and three stones, (1,2)
// empty, and a chain above with two liberties and no unmarked enemy in atari give 2 + 4 = 6 and 2
// + 2 + 3 = 7.
void TwoOneOtherBeside(const FirstLine& s) {
    const View& v = s.v;
    if (!v.Matches({{F(-1, 1), E}, {F(1, 1), O}, {F(-1, 2), E}}))
        return;
    if (v.Marked(F(1, 1))) {
        // The group pass's table after the stone table: the group's eye weight.
        if (eng.groups.eyeWeight[v.Group(F(0, 2))] < 30)
            AddToValues(4, 4);
        return;
    }
    AddToValues(2, 2);
    if (v.Libs(F(1, 1)) <= 2) {
        AddToValues(0, 2);
        AddToValues(0, v.Is(F(1, 2), OH) ? 4 : std::min(v.Stones(F(1, 1)), 4));
    }
    if (s.above <= 2) {
        AddToValues(v.UnmarkedEnemyInAtari(F(0, 2)) ? -4 : 4, 0);
    } else if (s.above == 3) {
        // Three liberties gain only when the enemy chains with exactly two liberties exist and are
        // all marked; four liberties go to the extension rows, and five or more add nothing
        // further.
        if (v.EnemyChainsExactly(F(0, 2), 2) == Enemies::AllMarked)
            AddToValues(4, 2);
    } else if (s.above == 4) {
        TwoOneExtension(v);
    }
}

// The result tells whether the shape was recognised, not whether it scored. A recognised shape
// that adds nothing still returns true, which keeps TwoOneWeakAbove from giving its default of 6
// and 4.
bool TwoOneWeakSecondRow(const View& v) {
    if (!v.Matches({{F(-1, 2), O}, {F(1, 2), EO}, {F(0, 3), O}, {F(-1, 3), EO}, {F(1, 3), X}}) ||
        v.Libs(F(0, 3)) < 2)
        return false;
    if (v.Is(F(1, 2), OH) || v.Libs(F(1, 3)) > 2 || v.OtherTrial(F(1, 2)) < 2) {
        AddToValues(0, 10);
        // Reached only with (1,2) empty, which reads as an open chain.
        if (v.Open(F(1, 2)))
            AddToValues(10, 6);
    }
    return true;
}

void TwoOneWeakFarDiagonal(const View& v) {
    if (!v.Matches({{F(-1, 2), E}, {F(1, 2), O}}))
        return;
    if (v.Matches({{F(0, 3), O}, {F(-1, 3), E}, {F(1, 3), X}, {F(-1, 4), E}, {F(0, 4), O}})) {
        const int liberties = v.Libs(F(0, 3));
        // The first value depends on the liberties of (0,3): 12 for four or more, 6 for three, 0
        // below that. The second value gets 12 in each case.
        AddToValues(liberties > 3 ? 12 : liberties == 3 ? 6 : 0, 12);
        return;
    }
    if (v.Matches({{F(0, 3), O}, {F(-1, 3), E}, {F(1, 3), X}, {F(0, 4), XE}})) {
        AddToValues(12, 12);
        return;
    }
    if (v.Matches({{F(0, 3), O}, {F(-1, 3), X}})) {
        const int liberties = v.Libs(F(-1, 3));
        // With two liberties at (-1,3) the chain at (0,3) decides: two or more liberties there
        // turn the move into a loss of 10 and 16, fewer into a gain of 10 and 6. Three or more
        // liberties at (-1,3) leave the values alone.
        if (liberties == 1 || (liberties == 2 && v.Libs(F(0, 3)) >= 2))
            AddToValues(-10, -16);
        else if (liberties == 2)
            AddToValues(10, 6);
    }
}

// Handles a chain above with at most two liberties. A sound chain can gain 4 and 2, or 7 and 5
// from two stones up, and returns either way. A chain that is not sound goes to the second-row
// shape, and to the default when that is not recognised.
void TwoOneWeakAbove(const View& v) {
    if (!v.Matches({{F(-1, 2), O}, {F(1, 2), E}})) {
        TwoOneWeakFarDiagonal(v);
        return;
    }
    if (v.Sound(F(0, 2))) {
        if (!v.UnmarkedEnemyInAtari(F(0, 2)) && !v.Marked(F(-1, 2))) {
            AddToValues(4, 2);
            if (v.Stones(F(0, 2)) >= 2)
                AddToValues(3, 3);
        }
        return;
    }
    if (!TwoOneWeakSecondRow(v))
        AddToValues(6, 4);
}

// True means the point is settled, even if nothing was added. False sends TwoOneOpen on to its
// remaining rows, so a new early exit must choose between the two with care.
bool TwoOneOpenFirstRow(const View& v) {
    if (!v.Matches({{F(-1, 2), E}, {F(1, 2), O}}))
        return false;
    if (!v.Sound(F(1, 2)))
        return true;
    if (v.Is(F(0, 3), XH)) {
        AddToValues(2, 2);
        return true;
    }
    if (v.Is(F(1, 3), EO))
        return false;  // row 3 decides
    // The branches below run in a fixed order. An opposing stone at (-1,3) falls into the empty
    // branch, so it gains nothing and the tests of (0,4) after it are not reached.
    const bool farOther = v.Is(F(0, 4), OH);
    if (v.Is(F(-1, 3), XH)) {
        AddToValues(2, 2);
        if (farOther && v.Libs(F(0, 4)) > 2)
            AddToValues(7, 0);
    } else if (v.Other(F(-1, 3))) {
    } else if (v.Is(F(0, 4), XH)) {
        AddToValues(6, 2);
    } else if (farOther) {
        AddToValues(v.Libs(F(0, 4)) > 2 ? 10 : 3, 3);
    } else {
        AddToValues(12, 3);
    }
    return true;
}

// Each matched row returns even when its inner condition adds nothing, so the closing -4 is kept
// for points that fit no row at all.
void TwoOneOpen(const View& v) {
    if (TwoOneOpenFirstRow(v))
        return;
    if (v.Matches({{F(-1, 2), E}, {F(0, 3), E}, {F(-1, 3), E}, {F(1, 3), O}, {F(-1, 4), E},
                    {F(0, 4), X}})) {
        if (v.Libs(F(1, 2)) > 2)
            AddToValues(-10, -10);
        return;
    }
    if (v.Matches({{F(-1, 2), E}, {F(0, 3), O}, {F(-1, 3), X}})) {
        if (!v.Marked(F(0, 3)) && v.Libs(F(0, 3)) >= 2)
            AddToValues(-10, -10);
        return;
    }
    if (v.Matches({{F(-1, 2), E}, {F(1, 2), E}, {F(2, 1), O}})) {
        if (!v.Marked(F(0, 2)) && v.Sound(F(2, 1)))
            AddToValues(2, 0);
        return;
    }
    if (v.Matches({{F(1, 2), E}, {F(2, 1), X}, {F(1, 3), X}, {F(2, 2), X}})) {
        // More than two liberties make the stone's rescue a loss of 4 for both; two or fewer gain
        // 6, unless the chain touches another one in atari, which leaves the values unchanged.
        if (v.Libs(F(2, 1)) > 2)
            AddToValues(-4, -4);
        else if (!v.TouchesChainInAtari(F(2, 1)))
            AddToValues(6, 0);
        return;
    }
    AddToValues(-4, -4);
}

// The point above is empty and an own stone stands beside. The first shape is graded by the
// liberties of (1,1); its needs at (-1,2) and (1,2) rule out the two rows after it, so three or
// more liberties without the (0,3) shape end at the default of 0 and -3.
void TwoOneEmptyAboveOwnBeside(const View& v) {
    if (v.Matches({{F(-1, 1), E}, {F(1, 1), X}, {F(-1, 2), E}, {F(1, 2), O}})) {
        const int liberties = v.Libs(F(1, 1));
        const bool atari = v.UnmarkedEnemyInAtari(F(1, 1));
        if (v.Marked(F(1, 1))) {
            AddToValues(-4, 0);
            return;
        }
        if (liberties == 1) {
            // An enemy in atari doubles the gain when the own stone has one liberty, but turns the
            // gain of 12 into a loss of 4 when it has two.
            AddToValues(atari ? 12 : 6, 0);
            return;
        }
        if (liberties == 2) {
            AddToValues(atari ? -4 : 12, 0);
            return;
        }
        if (v.Matches({{F(0, 3), O}, {F(1, 3), EO}})) {
            AddToValues(4, 2);
            return;
        }
    }
    if (v.Matches({{F(1, 1), X}, {F(-1, 2), O}, {F(1, 2), O}, {F(1, 3), O}})) {
        AddToValues(2, 2);
        return;
    }
    if (v.Matches({{F(-1, 1), E}, {F(1, 1), X}, {F(1, 2), XE}})) {
        AddToValues(v.Own(F(-1, 2)) ? -8 : 0, -8);
        return;
    }
    AddToValues(0, -3);
}

void TwoOneEmptyAboveOpen(const View& v) {
    // Holds the three cells the rows share; each row adds its own test of (1,2) and more. The
    // named list keeps its backing array alive to the end of the function, so it can be matched
    // repeatedly.
    const std::initializer_list<Need> fourEmpty = {{F(-1, 1), E}, {F(1, 1), E}, {F(-1, 2), E}};
    if (v.Matches(fourEmpty) && v.Matches({{F(1, 2), E}, {F(0, 3), X}})) {
        // The shape alone ends the search; the loss applies only if one of the two cells beside
        // (0,3) fits as well.
        if (v.Is(F(-1, 3), OH) || v.Is(F(1, 3), OH))
            AddToValues(-10, -8);
        return;
    }
    if (v.Matches(fourEmpty) && v.Matches({{F(1, 2), X}, {F(2, 2), O}})) {
        AddToValues(-6, -3);
        return;
    }
    if (v.Matches({{F(-1, 1), E}, {F(1, 1), E}, {F(1, 2), E}, {F(-1, 2), X}, {F(0, 3), X},
                    {F(-1, 3), O}, {F(1, 3), X}})) {
        const bool raise = v.GroupStatus(F(0, 3)) != GroupState::None || v.Status(F(-1, 2)) < 0xF1;
        AddToValues(0, raise ? 8 : -3);
        return;
    }
    if (v.Matches(fourEmpty) &&
        v.Matches({{F(1, 2), X}, {F(0, 3), E}, {F(-1, 3), E}, {F(1, 3), O}})) {
        AddToValues(-6, -3);
        return;
    }
    AddToValues(0, -3);
}

// Sorts the point by what stands at (0,2): an opposing stone or a marked own one leaves the values
// untouched. With an own chain above, an opposing stone beside takes precedence over an own one,
// and the liberty count matters last.
void TwoOnePoint(const View& v) {
    if (v.Other(F(0, 2)))
        return;
    if (v.Empty(F(0, 2))) {
        if (v.Is(F(-1, 1), XH) || v.Is(F(1, 1), XH))
            TwoOneEmptyAboveOwnBeside(v);
        else
            TwoOneEmptyAboveOpen(v);
        return;
    }
    if (v.Marked(F(0, 2)))
        return;
    const FirstLine s{v, v.Libs(F(0, 2))};
    if (v.Is(F(-1, 1), OH) || v.Is(F(1, 1), OH))
        TwoOneOtherBeside(s);
    else if (v.Is(F(-1, 1), XH) || v.Is(F(1, 1), XH))
        TwoOneOwnBeside(v);
    else if (s.above <= 2)
        TwoOneWeakAbove(v);
    else
        TwoOneOpen(v);
}

// ---- General rows with an own stone above (0,2) -------------------------------

void TwoOtherBeside(const FirstLine& s) {
    const View& v = s.v;
    if (v.Marked(F(-1, 1)) || v.Marked(F(1, 1)))
        return;
    // Nothing is gained only when both side chains have at least two liberties and the chain above
    // has at most two. One side in atari, or three liberties above, is enough for the 10.
    if (v.Libs(F(-1, 1)) < 2 || v.Libs(F(1, 1)) < 2 || s.above > 2)
        AddToValues(10, 10);
}

// True when a row matched.
bool OtherAndOwnBesideRow(const View& v) {
    // The caller passes a view with the own stone on the left. True stops it from going on to
    // NoOtherBeside, and this includes the cases below that add nothing.
    if (!v.Matches({{F(-1, 1), X}, {F(1, 1), O}, {F(-1, 2), O}}))
        return false;
    if (v.Marked(F(-1, 2)) || v.Marked(F(-1, 1)))
        return true;
    if (v.Libs(F(-1, 1)) < 2) {
        if (!v.Marked(F(1, 1)))
            AddToValues(10, 10);
        return true;
    }
    const int liberties = v.Libs(F(1, 1));
    if (v.Marked(F(1, 1)) || liberties < 3)
        return true;
    // Applies to the unmarked side stone at (1,1): three liberties give 5 and four or more give
    // 10, while fewer than three have already returned.
    const int gain = liberties == 3 ? 5 : 10;
    AddToValues(gain, gain);
    return true;
}

// The bonus is 0, 2 or 4, for two, three, or at least four liberties of the stone at (-1,1). Zero
// is treated as a case of its own in the rows, not just as a smaller amount.
void OtherBesideBonusRows(const View& v, int bonus) {
    if (v.Other(F(1, 2))) {
        if (!v.Marked(F(1, 2)))
            AddToValues(8, 8);
        return;
    }
    if (v.Matches({{F(1, 2), E}, {F(2, 1), E}, {F(2, 2), O}})) {
        if (bonus == 0) {
            if (v.GroupStatus(F(2, 2)) == GroupState::Dead)
                AddToValues(4, 4);
        } else if (v.Marked(F(2, 2)) || v.Libs(F(2, 2)) <= 2) {
            AddToValues(bonus, 0);
        } else {
            AddToValues(6, 6);
        }
        return;
    }
    if (v.Matches({{F(1, 2), E}, {F(2, 1), E}, {F(1, 3), EO}, {F(2, 2), E}})) {
        const bool richArea = v.Area(F(2, 2)) >= 5;
        // The tight case: a chain of two stones at (-1,1) gives the second value 2 + 2 = 4, and an
        // area of 5 or more adds 5 and 1 on top.
        if (bonus == 0 && !v.Is(F(-1, 2), OH)) {
            AddToValues(0, std::min(v.Stones(F(-1, 1)), 3) + 2);
            if (richArea)
                AddToValues(5, 1);
            return;
        }
        if (bonus == 0)
            AddToValues(0, 5);
        // Whole-number halving applies to the bonus: 4 gives 9 and 8. With bonus 0 the 5 added
        // just above stays, so a rich area ends at 7 and 11.
        if (richArea)
            AddToValues(bonus / 2 + 7, bonus / 2 + 6);
        else
            AddToValues(2, 2);
        return;
    }
    if (v.Matches({{F(1, 2), E}, {F(2, 1), E}, {F(1, 3), X}, {F(2, 2), E}}) &&
        v.Libs(F(1, 3)) > 2)
        AddToValues(bonus, bonus == 0 ? v.Stones(F(-1, 1)) : 0);
}

// With the other stone at (-1,1).
void OtherBeside(const FirstLine& s) {
    const View& v = s.v;
    if (!v.Is(F(1, 2), EO) || v.Marked(F(-1, 1)))
        return;
    const int m = v.Libs(F(-1, 1));
    // Compares two chains with one liberty each in mind. Both in atari gives 4 to both values, the
    // chain above alone favours the first value, and the side stone alone favours the second.
    // Otherwise the side stone has at least two liberties, so the bonus cannot be negative.
    if (m == 1 && s.above == 1)
        AddToValues(4, 4);
    else if (s.above == 1)
        AddToValues(4, -4);
    else if (m == 1)
        AddToValues(-4, 4);
    else
        OtherBesideBonusRows(v, std::min(2 * (m - 2), 4));
}

void CaptureThreatRows(const View& v, int bonus) {
    if (v.Is(F(0, 3), XH)) {
        AddToValues(12, bonus + 3);
        return;
    }
    // This step does not return, so the shape below can add the same amount again: with bonus 8,
    // both together give 24 and 22.
    if (v.OtherTrial(F(0, 3)) < 2)
        AddToValues(12, bonus + 3);
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(-1, 1), XE}, {F(1, 1), XE}, {F(-1, 2), O}, {F(1, 2), O}, {F(0, 3), E},
                        {F(-1, 3), O}, {F(1, 3), E}, {F(0, 4), O}})) {
            AddToValues(12, bonus + 3);
            return;
        }
}

// The two rows of the extension list, for the left side.
// The extension rows read every cell but the side chain's own at (-1,1), which
// the atari row has found on its side: a mirrored row reads the other side's
// cells. (With the own stone at (1,1) as well, that stone would stand between
// opposing stones at (1,2) and (2,1) in atari too, and only one side chain is in
// atari here: the mirrored rows could never match.)
bool FirstExtensionRow(const View& v) {
    return v.Matches({{F(-1, 2), O}, {F(-2, 1), O}, {F(-2, 3), XE}, {F(-2, 2), E},
                       {F(-3, 2), XE}, {F(-3, 1), E}});
}

bool SecondExtensionRow(const View& v) {
    return v.Matches({{F(-1, 2), O}, {F(-2, 1), X}, {F(-2, 2), O}, {F(-3, 2), E}, {F(-3, 1), O},
                       {F(-4, 1), E}, {F(-4, 2), XE}, {F(-3, 3), XE}});
}

// d of the extension list: 10 when one of its rows matches. The rows run first,
// its mirror, second, its mirror; after the atari row's mirror matched, the list
// starts at the first row's mirror.
int ExtensionAmount(const View& v, bool fromMirror) {
    // Mirrors the view itself, so callers hand over the unmirrored one and say through fromMirror
    // which side matched.
    const View m = v.Mirrored();
    // All the entries are worked out before the search, and the result is 10 however many match.
    // Since the rows just read the board, their order does not affect the amount; fromMirror
    // merely removes the first one.
    const bool rows[] = {!fromMirror && FirstExtensionRow(v), FirstExtensionRow(m),
                         SecondExtensionRow(v), SecondExtensionRow(m)};
    return std::find(std::begin(rows), std::end(rows), true) != std::end(rows) ? 10 : 0;
}

void AtariSideDiagonals(const FirstLine& s) {
    const View& v = s.v;
    const bool left = v.Is(F(-1, 2), OH), right = v.Is(F(1, 2), OH);
    // Equal answers mean opposing stones on both diagonals or on neither, and the two cases share
    // one treatment.
    if (left == right) {
        CaptureThreatRows(v, 8);
        return;
    }
    const View w = left ? v : v.Mirrored();  // the opponent diagonal on the left
    if (w.Is(F(1, 2), XH)) {
        AddToValues(-2, 0);
        return;
    }
    if (w.Marked(F(-1, 2)) || w.Open(F(0, 2)))
        return;
    if (s.above <= 2) {
        AddToValues(10, 0);
        return;
    }
    // Just one diagonal is opposing at this point, so at most one of the two views can match, and
    // only if the own stone beside stands on that same side.
    for (const View& r : {v, v.Mirrored()}) {
        if (!r.Matches({{F(-1, 1), X}, {F(1, 1), E}, {F(-1, 2), O}, {F(1, 2), E}}))
            continue;
        if (r.Other(F(2, 1))) {
            if (r.Libs(F(2, 1)) >= 2)
                AddToValues(8, 8);
            return;
        }
        if (r.Matches({{F(2, 1), E}, {F(1, 3), EO}, {F(2, 2), E}})) {
            // These add up: the open shape gives 2 and 2, and an area of 5 or more brings that to
            // 10 and 8.
            AddToValues(2, 2);
            if (r.Area(F(2, 2)) >= 5)
                AddToValues(8, 6);
            return;
        }
        // Row (c) is "the same" as (b) with (1,3) own: (2,1) stays empty. With (2,1)
        // opposing, row (a) has already decided.
        if (r.Matches({{F(2, 1), E}, {F(1, 3), X}, {F(2, 2), E}})) {
            AddToValues(-2, 0);
            return;
        }
    }
}

void SideChainInAtari(const FirstLine& s) {
    const View& v = s.v;
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(-1, 1), X}, {F(1, 1), X}, {F(-1, 2), O}, {F(-2, 1), O}})) {
            if (s.above == 2)
                AddToValues(8, 4);
            return;
        }
    // The atari row and its extension list do not end the rows: the diagonal rows
    // follow (they read the same opposing diagonal stone, and could not be reached
    // otherwise).
    for (const bool mirrored : {false, true}) {
        const View w = mirrored ? v.Mirrored() : v;
        if (w.Matches({{F(-1, 1), X}, {F(-1, 2), O}})) {
            if (w.UnmarkedEnemyInAtari(F(-1, 1)))
                AddToValues(8, 0);
            // Receives v and not w, because ExtensionAmount makes its own mirror; passing w would
            // mirror twice.
            AddExtension(ExtensionAmount(v, mirrored));
            break;
        }
    }
    AtariSideDiagonals(s);
}

// The view has the own diagonal stone at (-1,2) and the opposing one at (1,2). The rows are tried
// in turn, and the first shape that fits ends the search even if its liberty limits then withhold
// the points.
void OwnDiagonalBesideOther(const FirstLine& s, const View& v) {
    const int above = s.above;
    if (v.Marked(F(1, 2))) {
        AddToValues(-6, -6);
        return;
    }
    if (v.Matches({{F(-2, 1), E}, {F(-2, 3), X}, {F(-2, 2), E}, {F(-1, 3), O}, {F(-3, 2), E},
                    {F(-3, 1), E}})) {
        if (above <= 3)
            AddToValues(v.EnemyChains(F(0, 2), 2) == Enemies::None ? 4 : -4, 0);
        return;
    }
    if (v.Matches({{F(-2, 1), XE}, {F(-2, 3), X}, {F(-2, 2), O}, {F(-1, 3), O}})) {
        if (above <= 2 && v.Marked(F(-2, 2)) && v.Libs(F(-2, 2)) < 2 &&
            v.EnemyChainCount(F(0, 2), 1) == 1)
            AddToValues(4, 0);
        return;
    }
    if (v.Matches({{F(-2, 1), E}, {F(-2, 3), O}, {F(-2, 2), X}, {F(-3, 2), E}, {F(-3, 1), E},
                    {F(-4, 1), E}, {F(-4, 2), E}, {F(-3, 3), X}})) {
        if (above <= 4) {
            if (v.EnemyChains(F(0, 2), 3) == Enemies::None)
                AddToValues(3, 3);
            else
                AddToValues(-4, 0);
        }
        return;
    }
    if (v.Matches({{F(-2, 1), E}, {F(-2, 3), O}, {F(-2, 2), X}, {F(-3, 2), O}, {F(-3, 1), XE},
                    {F(-3, 3), X}})) {
        const int n = v.Libs(F(-3, 2));
        // n is 1 or 2 when the gain applies, so the first value rises by 3 or 5.
        if (above <= 3 && v.Marked(F(-3, 2)) && n <= 2 && v.EnemyChainCount(F(0, 2), 2) == 1)
            AddToValues(2 * n + 1, 3);
        return;
    }
    if (v.Matches({{F(1, 1), EO}, {F(-2, 1), E}, {F(-2, 3), X}, {F(-2, 2), E}, {F(-1, 3), O},
                    {F(-3, 1), H}})) {
        if (!v.Sound(F(-2, 3)))
            AddToValues(-4, 0);
        else if (above <= 3) {
            if (v.EnemyChains(F(0, 2), 2) == Enemies::None)
                AddToValues(4, 4);
            else
                AddToValues(-4, 0);
        }
    }
}

// The caller mirrors the view so that the opposing diagonal stone is at (-1,2) and (1,2) is empty.
// The first shape costs the second value 3 before anything else is tested; what the first value
// gets depends on the checks that follow.
void OneDiagonalOpenChain(const View& v) {
    if (v.Matches({{F(0, 3), O}, {F(-1, 3), X}, {F(1, 3), O}, {F(2, 2), O}})) {
        AddToValues(0, -3);
        if (!v.Sound(F(-1, 3)))
            return;
        if (v.Libs(F(0, 3)) == 1) {
            AddToValues(-3, 0);
            return;
        }
        // Each weak or fitting neighbour adds 4 to the base of 6, so the three together reach 18.
        int gain = 6;
        gain += v.Sound(F(0, 3)) ? 0 : 4;
        gain += v.Sound(F(-1, 2)) ? 0 : 4;
        gain += v.Other(F(-2, 3)) && (v.Status(F(-2, 3)) & 0x88) == 0 ? 4 : 0;
        AddToValues(gain, 0);
        return;
    }
    if (v.Other(F(2, 1)) && !v.Marked(F(-1, 2)) && v.Libs(F(2, 1)) >= 2)
        AddToValues(3, 3);
}

// The caller has ruled out fewer than three and more than four liberties. With three, enemy chains
// are first looked up with limit 1 and then at exactly 2; with four, the numbers are 2 and 3. An
// unmarked chain within the first limit cancels the gain.
void SecondRowFromTheEnemies(const FirstLine& s) {
    const View& v = s.v;
    const int above = s.above;
    const Enemies near = v.EnemyChains(F(0, 2), above - 2);
    if (near == Enemies::SomeUnmarked)
        return;
    // Close enemies cost 3 points of the gain: three liberties give 7 instead of 10, four give 4
    // instead of 7.
    bool close = near == Enemies::AllMarked;
    if (!close)
        close = v.EnemyChainsExactly(F(0, 2), above - 1) != Enemies::None;
    if (close)
        AddToValues(above < 4 ? 7 : 4, 0);
    else
        AddToValues(above < 4 ? 10 : 7, 0);
}

// The opposing diagonal is at (-1,2), as in OneDiagonalOpenChain. Tests run from decisive to
// detailed: an opposing stone at (2,1), then influence, then a chain with two liberties or fewer,
// each of which returns. Only longer chains reach the corner and area rows.
void OneDiagonalSettledChain(const FirstLine& s, const View& v) {
    const int above = s.above;
    if (v.Other(F(2, 1))) {
        if (!v.Marked(F(-1, 2)) && v.Libs(F(2, 1)) >= 2)
            AddToValues(7, 5);
        return;
    }
    if (v.Influence(F(0, 2)) < -2 || !v.StoredInfluenceZero(F(-1, 2))) {
        AddToValues(-3, -3);
        return;
    }
    if (above <= 2) {
        if (!v.UnmarkedEnemyInAtari(F(0, 2)))
            AddToValues(6, 4);
        if (v.Stones(F(0, 2)) > 1)
            AddToValues(2, 0);
        return;
    }
    // The empty and edge tests come first so that liberties are read only where there is a stone.
    const bool weakCorner =
        v.Empty(F(-2, 1)) || v.Edge(F(-2, 1)) || v.Libs(F(-2, 1)) < 2;
    // This and the next adjustment do not return, so they add to whatever the rows below give.
    if (v.Own(F(-2, 2)) && !v.Marked(F(-2, 2)) && weakCorner)
        AddToValues(3, -3);
    if (v.Matches({{F(-2, 1), O}, {F(-2, 3), X}, {F(-2, 2), X}}) && v.Sound(F(-2, 2)) &&
        v.Sound(F(-2, 1)))
        AddToValues(0, 3);
    if (v.Matches({{F(2, 1), E}, {F(1, 3), EO}, {F(2, 2), E}})) {
        // The steps are nested and build up: 1 for the shape, 4 for an area of 5 or more, 1 for
        // the open left side and 2 for an area of -5 or less there, 8 in total.
        AddToValues(1, 0);
        if (v.Area(F(2, 2)) >= 5) {
            AddToValues(4, 0);
            if (!v.Is(F(-2, 2), OH) && !v.Is(F(-2, 3), OH) &&
                v.Matches({{F(-2, 1), E}, {F(-3, 1), E}, {F(-3, 2), E}})) {
                AddToValues(1, 0);
                if (v.Area(F(-3, 2)) <= -5)
                    AddToValues(2, 0);
            }
        }
        return;
    }
    if (above <= 4 &&
        v.Matches({{F(0, 3), X}, {F(2, 1), E}, {F(2, 3), E}, {F(1, 3), X}, {F(2, 2), E},
                    {F(1, 4), O}, {F(3, 2), E}, {F(2, 4), E}, {F(3, 3), E}})) {
        SecondRowFromTheEnemies(s);
        return;
    }
    if (v.Matches({{F(2, 1), E}, {F(1, 3), X}, {F(2, 2), E}}))
        AddToValues(-3, 0);
}

void NoOtherDiagonals(const FirstLine& s) {
    const View& v = s.v;
    if (v.Own(F(-1, 2)) && v.Own(F(1, 2))) {
        AddToValues(-10, -10);
        return;
    }
    const bool leftOther = v.Is(F(-2, 1), OH), rightOther = v.Is(F(2, 1), OH);
    if (leftOther && rightOther) {
        AddToValues(3, 0);
        return;
    }
    // With no stone of either kind two columns away, the move has nothing to link to or block and
    // takes the larger loss.
    if (!leftOther && !rightOther && !v.Is(F(-2, 1), XH) && !v.Is(F(2, 1), XH)) {
        AddToValues(-10, -6);
        return;
    }
    if (leftOther != rightOther) {
        // Puts the opposing stone on the left, so the rows need to describe the right side alone.
        const View w = leftOther ? v : v.Mirrored();
        if (!w.Empty(F(2, 1)))
            return;
        if (w.Matches({{F(1, 2), E}, {F(1, 3), EO}, {F(2, 2), E}})) {
            if (w.Marked(F(-2, 1)))
                AddToValues(-2, -4);
            else
                AddToValues(w.Area(F(2, 2)) >= 5 ? 4 : 1, 0);
        } else if (w.Matches({{F(1, 3), X}, {F(2, 2), E}})) {
            AddToValues(-2, -4);
        } else {
            AddToValues(-4, -4);
        }
        return;
    }
    // The loop has no early exit: if both sides fit, 6 is added twice for a total of 12. The flag
    // then holds back the default loss.
    bool matched = false;
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(2, 1), X}, {F(1, 2), E}, {F(1, 3), X}, {F(2, 2), X}}) &&
            w.Libs(F(2, 1)) <= 2 && !w.TouchesChainInAtari(F(2, 1))) {
            AddToValues(6, 0);
            matched = true;
        }
    if (!matched)
        AddToValues(-4, -4);
}

// Counts the opposing diagonals and turns the view to suit each helper: OwnDiagonalBesideOther
// wants the opposing stone on the right, while the two OneDiagonal helpers want it on the left,
// hence the second mirroring.
void BothNeighboursEmpty(const FirstLine& s) {
    const View& v = s.v;
    const bool left = v.Other(F(-1, 2)), right = v.Other(F(1, 2));
    if (left && right) {
        for (int a : {-1, 1}) {
            // F must be given constants, so the loop variable picks between two ready codes
            // instead of being passed in.
            const uint8_t k = a < 0 ? F(-1, 2) : F(1, 2);
            if (v.Marked(k) || v.Libs(k) < 2)
                return;
        }
        CaptureThreatRows(v, 6);
        return;
    }
    if (!left && !right) {
        NoOtherDiagonals(s);
        return;
    }
    const View w = left ? v.Mirrored() : v;  // the opponent diagonal on the right
    if (w.Own(F(-1, 2)))
        OwnDiagonalBesideOther(s, w);
    else if (w.Empty(F(-1, 2)))
        w.Open(F(0, 2)) ? OneDiagonalOpenChain(w.Mirrored()) : OneDiagonalSettledChain(s, w.Mirrored());
}

// A chain above with one liberty is judged by a single shape and goes no further. For longer
// chains the order is: no own stone beside, marked side chains, side chains in atari, and finally
// the plain connecting shapes.
void NoOtherBeside(const FirstLine& s) {
    const View& v = s.v;
    if (s.above == 1) {
        if (v.Matches({{F(-1, 1), XE}, {F(1, 1), XE}, {F(-1, 2), O}, {F(1, 2), O}})) {
            // The first value gains 10 for the shape itself; the second gains it only if both
            // opposing diagonal stones have at least two liberties.
            const bool firm = v.Libs(F(-1, 2)) >= 2 && v.Libs(F(1, 2)) >= 2;
            AddToValues(10, firm ? 10 : 0);
        }
        return;
    }
    if (!v.Is(F(-1, 1), XH) && !v.Is(F(1, 1), XH)) {
        BothNeighboursEmpty(s);
        return;
    }
    // Only a marked own side chain stops the rows; an opposing one beside (entered
    // from the rows with an opposing and an own stone beside) does not.
    if ((v.Own(F(-1, 1)) && v.Marked(F(-1, 1))) || (v.Own(F(1, 1)) && v.Marked(F(1, 1))))
        return;
    const bool leftAtari = v.Own(F(-1, 1)) && v.Libs(F(-1, 1)) == 1;
    const bool rightAtari = v.Own(F(1, 1)) && v.Libs(F(1, 1)) == 1;
    if (leftAtari && rightAtari) {
        AddToValues(12, 12);
        return;
    }
    if (leftAtari || rightAtari) {
        SideChainInAtari(s);
        return;
    }
    for (const View& w : {v, v.Mirrored()}) {
        if (w.Matches({{F(-1, 1), X}, {F(1, 1), E}, {F(-1, 2), O}, {F(1, 2), O}, {F(2, 1), O}})) {
            if (w.Libs(F(1, 2)) < 2 || w.Libs(F(2, 1)) < 2)
                AddToValues(-6, -6);
            return;
        }
        if (w.Matches({{F(-1, 1), X}, {F(1, 1), E}, {F(-1, 2), XE}})) {
            AddToValues(-12, -12);
            return;
        }
    }
}

// Turns the view so that a lone opposing stone beside is on the left. NoOtherBeside still gets the
// unturned view, which it can take because its rows try both sides themselves.
void OwnStoneAbove(const View& v) {
    if (v.Marked(F(0, 2)))
        return;
    const FirstLine s{v, v.Libs(F(0, 2))};
    const bool left = v.Is(F(-1, 1), OH), right = v.Is(F(1, 1), OH);
    if (left && right) {
        TwoOtherBeside(s);
        return;
    }
    if (left || right) {
        const View w = left ? v : v.Mirrored();  // the other stone on the left
        if (w.Is(F(1, 1), XH)) {
            // The row wants the own stone on the left, the reverse of w, so the view is mirrored
            // again.
            if (!OtherAndOwnBesideRow(w.Mirrored()))
                NoOtherBeside(s);
        } else {
            OtherBeside(FirstLine{w, s.above});
        }
        return;
    }
    NoOtherBeside(s);
}

// ---- General rows with an empty point above (0,2) ------------------------------

void BothOwnBeside(const View& v) {
    if (v.Marked(F(-1, 1)) || v.Marked(F(1, 1))) {
        AddToValues(0, -6);
        return;
    }
    const bool rightAtari = v.Libs(F(1, 1)) == 1, leftAtari = v.Libs(F(-1, 1)) == 1;
    if (rightAtari || leftAtari) {
        // The list runs (a), its mirror (b), (c), its mirror (d); row 4 starts it at (b).
        const View m = v.Mirrored();
        bool fromMirror = false;
        // The left chain is taken when the right one is not in atari and (-1,2) is opposing;
        // otherwise the right diagonal is tried. Matching on the right drops the first extension
        // row from the list below.
        if (!rightAtari && v.Other(F(-1, 2))) {
            if (v.UnmarkedEnemyInAtari(F(-1, 1)))
                AddToValues(8, 0);
        } else if (v.Other(F(1, 2))) {
            if (v.UnmarkedEnemyInAtari(F(1, 1)))
                AddToValues(8, 0);
            fromMirror = true;
        }
        // Several rows may fit, but the extension amount of 10 is added once.
        const bool extended = (!fromMirror && FirstExtensionRow(v)) || FirstExtensionRow(m) ||
                              SecondExtensionRow(v) || SecondExtensionRow(m);
        AddExtension(extended ? 10 : 0);
        return;
    }
    if (v.Matches({{F(-1, 2), O}, {F(1, 2), O}, {F(0, 3), O}})) {
        // One chain of the three with a single liberty is enough to turn the gain of 2 and 4 into
        // a loss of 4 for both.
        const bool firm = v.Libs(F(-1, 2)) >= 2 && v.Libs(F(1, 2)) >= 2 && v.Libs(F(0, 3)) >= 2;
        firm ? AddToValues(2, 4) : AddToValues(-4, -4);
        return;
    }
    AddToValues(-4, 0);
}

// With the own stone at (-1,1).
void OneOwnBeside(const View& v) {
    if (v.Matches({{F(-1, 2), O}, {F(1, 2), E}, {F(-2, 1), E}, {F(0, 3), E}, {F(1, 3), O},
                    {F(0, 4), X}})) {
        AddToValues(-4, 0);
        return;
    }
    // Liberties of the side chain are tested in rising order, with the check for unmarked enemy
    // chains between one and two, so a chain with one liberty is rescued regardless of that check.
    // With three or more and no match inside, only the next row can still fit, as the later ones
    // do not accept an opposing stone at (-1,2).
    if (v.Other(F(-1, 2))) {
        const int liberties = v.Libs(F(-1, 1));
        if (v.Marked(F(-1, 1))) {
            AddToValues(-4, 0);
            return;
        }
        if (liberties == 1) {
            v.UnmarkedEnemyInAtari(F(-1, 1)) ? AddToValues(12, 4) : AddToValues(6, 0);
            return;
        }
        if (v.EnemyChains(F(-1, 1), 2) == Enemies::SomeUnmarked) {
            AddToValues(-4, 0);
            return;
        }
        if (liberties == 2) {
            AddToValues(12, 4);
            return;
        }
        if (v.Matches({{F(1, 2), E}, {F(0, 3), O}, {F(-1, 3), EO}})) {
            AddToValues(8, 5);
            return;
        }
    }
    if (v.Matches({{F(-1, 2), O}, {F(1, 2), O}, {F(-1, 3), O}})) {
        AddToValues(2, 2);
        return;
    }
    if (v.Matches({{F(-1, 2), E}, {F(1, 2), X}})) {
        if (!v.Marked(F(-1, 1)) && v.Libs(F(-1, 1)) == 2)
            AddToValues(4, 0);
        return;
    }
    if (v.Matches({{F(-1, 2), E}, {F(-2, 1), O}, {F(0, 3), X}, {F(-2, 3), X}, {F(-2, 2), X},
                    {F(-1, 3), X}, {F(-3, 2), O}, {F(-3, 1), O}})) {
        // The second value drops by 4 in any case; the stone at (-2,1) then moves the first value
        // to -4 if open or to 3 if sound.
        AddToValues(0, -4);
        if (v.Open(F(-2, 1)))
            AddToValues(-4, 0);
        else if (v.Sound(F(-2, 1)))
            AddToValues(3, 0);
        return;
    }
    if (v.Matches({{F(-1, 2), XE}, {F(1, 2), EO}})) {
        // Two liberties beside, or an opposing stone at (1,2), spare the first value its loss of
        // 8; the second value takes it regardless.
        const bool spared = v.Libs(F(-1, 1)) == 2 || v.Other(F(1, 2));
        AddToValues(spared ? 0 : -8, -8);
    }
}

// With the own diagonal at (-1,2).
void OneOwnDiagonal(const View& v) {
    if (v.Matches({{F(-2, 1), E}, {F(2, 1), E}, {F(0, 3), O}, {F(-2, 3), X}, {F(2, 3), EO},
                    {F(-2, 2), E}, {F(-1, 3), O}, {F(1, 3), EO}, {F(2, 2), E}, {F(-3, 2), E},
                    {F(3, 2), E}, {F(-3, 1), E}, {F(3, 1), E}, {F(-4, 2), XE}, {F(-3, 3), X}})) {
        const bool back = v.Area(F(3, 2)) > -5 || v.GroupStatus(F(-1, 2)) != GroupState::None;
        // The first value loses 3 either way. The second gains 3 only when the area at (3,2) is -5
        // or lower and the group at (-1,2) has no status.
        AddToValues(-3, back ? -3 : 3);
        return;
    }
    if (v.Matches({{F(2, 1), E}, {F(0, 3), EO}, {F(2, 3), EO}, {F(1, 3), O}, {F(2, 2), E},
                    {F(3, 2), X}, {F(3, 1), E}})) {
        // Two opposing chains with more than two liberties are looked for, at (-2,1) and (4,1);
        // either one blocks the gain.
        const auto strongOther = [&](uint8_t k) { return v.Other(k) && v.Libs(k) > 2; };
        if (v.Sound(F(-1, 2)) && v.Libs(F(-1, 2)) >= 3 && v.StoredInfluenceZero(F(3, 2)) &&
            !strongOther(F(-2, 1)) && !strongOther(F(4, 1)))
            AddToValues(0, 4);
        return;
    }
    AddToValues(-3, -3);
}

// The tail when the own stone two along the edge is in atari.
void TwoAwayAtariTail(const View& v) {
    // The two additions give the first value 6 when (2,3) is friendly enough and 2 when it is not,
    // with -3 for the second value in both cases.
    AddToValues(5, -3);
    AddToValues(v.Is(F(2, 3), XH) || v.Area(F(2, 3)) >= 5 ? 1 : -3, 0);
}

// Rejects an edge as well as an own stone, so rows guarded by it apply only where the four cells
// are on the board.
bool NoOwnOfFour(const View& v) {
    for (uint8_t k : {F(-2, 2), F(-1, 3), F(1, 3), F(2, 2)})
        if (v.OwnOrEdge(k))
            return false;
    return true;
}

// Returns true once the shape fits, even if the liberty conditions fail and nothing is added, so
// TwoAwayRows stops there.
bool SurroundedTwoAway(const View& v) {
    if (!v.Matches({{F(-2, 1), X}, {F(2, 1), EO}, {F(0, 3), O}, {F(-2, 3), O}, {F(2, 3), X},
                     {F(-2, 2), O}, {F(-1, 3), E}, {F(1, 3), O}, {F(2, 2), O}, {F(-3, 2), X},
                     {F(-1, 4), X}, {F(-3, 1), E}}))
        return false;
    if (v.Libs(F(0, 3)) == 2 && v.Libs(F(-2, 2)) == 2 && v.Libs(F(2, 2)) > 2 &&
        v.EnemyChains(F(0, 3), 2) == Enemies::None && v.EnemyChains(F(-2, 2), 2) == Enemies::None)
        AddToValues(10, 4);
    return true;
}

bool FarOwnTwoAway(const View& v) {
    if (!v.Matches({{F(-2, 1), X}, {F(2, 1), E}, {F(2, 2), E}, {F(3, 2), X}, {F(3, 1), E}}))
        return false;
    if (v.Libs(F(-2, 1)) == 1) {
        TwoAwayAtariTail(v);
    } else if (v.Influence(F(0, 2)) < 0 && !v.Marked(F(3, 2)) && v.Libs(F(3, 2)) != 2 &&
               !(v.Other(F(4, 1)) && v.Libs(F(4, 1)) > 2)) {
        AddToValues(0, 4);
    }
    return true;
}

// A row tested for the left side, then for its mirror.
template <typename Row> bool EitherSide(const View& v, Row row) {
    // The row functions change the values themselves, so the short circuit matters: once the left
    // side has matched, the mirror must not run and add again.
    return row(v) || row(v.Mirrored());
}

// The two special shapes come first, then own stones on both sides, then on one side. The default
// of 0 and -3 is for points that none of these rows recognise.
void TwoAwayRows(const View& v) {
    if (EitherSide(v, SurroundedTwoAway) || EitherSide(v, FarOwnTwoAway))
        return;
    if (v.Matches({{F(-2, 1), X}, {F(2, 1), X}, {F(0, 3), EO}}) && NoOwnOfFour(v)) {
        const auto weak = [&](uint8_t k) { return v.Marked(k) || v.Libs(k) < 2; };
        if (weak(F(-2, 1)) || weak(F(2, 1))) {
            AddToValues(-6, -3);
        } else if (v.Is(F(0, 3), OH)) {
            AddToValues(6, 6);
        } else {
            // One opposing stone among the four cells adds 6 to both, so the result is 0 and 6;
            // the break stops a second stone from adding more.
            AddToValues(-6, 0);
            for (uint8_t k : {F(-2, 2), F(-1, 3), F(1, 3), F(2, 2)})
                if (v.OtherOrEdge(k)) {
                    AddToValues(6, 6);
                    break;
                }
        }
        return;
    }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(-2, 1), X}, {F(2, 1), EO}, {F(0, 3), EO}}) && NoOwnOfFour(w)) {
            if (w.Libs(F(-2, 1)) == 1) {
                TwoAwayAtariTail(w);
                return;
            }
            // The second value gets 1, or 4 when the far side is free of opposing stones at (2,1)
            // and (2,2) but (2,3) is opposing or its area is -5 or less.
            AddToValues(0, 1);
            if (!w.Is(F(2, 1), OH) && !w.Is(F(2, 2), OH) &&
                (w.Is(F(2, 3), OH) || w.Area(F(2, 3)) <= -5))
                AddToValues(0, 3);
            return;
        }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(-2, 1), X}, {F(0, 3), XE}, {F(-2, 2), O}, {F(-1, 3), XE},
                        {F(1, 3), XE}})) {
            if (w.Libs(F(-2, 1)) == 1)
                TwoAwayAtariTail(w);
            else
                AddToValues(0, -3);
            return;
        }
    AddToValues(0, -3);
}

void OwnStoneTwoAbove(const View& v) {
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(-2, 1), E}, {F(2, 1), E}, {F(0, 3), X}, {F(2, 3), O}, {F(-2, 2), O},
                        {F(-1, 3), X}, {F(1, 3), X}, {F(2, 2), X}, {F(-3, 2), EO},
                        {F(-3, 1), EO}, {F(-4, 1), EO}})) {
            if (w.Libs(F(0, 3)) == 3 && w.Libs(F(-2, 2)) > 3 && w.Libs(F(2, 2)) > 2 &&
                w.EnemyChains(F(0, 3), 2) == Enemies::None)
                AddToValues(4, 10);
            return;
        }
    // The rest of the row is the same on both sides, so changing this one cell replaces the
    // mirrored view.
    for (uint8_t other : {F(-1, 3), F(1, 3)})
        if (v.Matches({{F(-2, 1), E}, {F(2, 1), E}, {F(0, 3), X}, {F(-2, 2), E}, {other, O},
                        {F(2, 2), E}})) {
            AddToValues(-10, -8);
            return;
        }
    if (v.Matches({{F(0, 3), X}, {F(-2, 2), O}, {F(-1, 3), XE}, {F(1, 3), XE}, {F(2, 2), O}})) {
        AddToValues(0, 4);
        return;
    }
    AddToValues(0, -6);
}

bool OpenEdgeFarOwn(const View& v) {
    // A recognised shape always returns true, so OpenEdgeRows goes no further. An opposing stone
    // at (-3,1) with one liberty adds 3 and lets the final step follow, which makes the second
    // value 5 or -1; the other early cases settle at -4.
    if (!v.Matches({{F(-2, 1), E}, {F(0, 3), EO}, {F(-2, 3), EO}, {F(-2, 2), E}, {F(-1, 3), EO},
                     {F(1, 3), EO}, {F(-3, 2), X}}))
        return false;
    if (!v.Sound(F(-3, 2))) {
        AddToValues(0, -4);
        return true;
    }
    if (v.Is(F(-3, 1), OH)) {
        if (v.Libs(F(-3, 1)) >= 2) {
            AddToValues(0, -4);
            return true;
        }
        AddToValues(0, 3);
    } else if (v.Libs(F(-3, 2)) <= 2) {
        AddToValues(0, -4);
        return true;
    }
    // An open right side or a held stone at (-3,2) lowers the second value by 4; only when neither
    // holds does it rise by 2.
    const bool openRight = !v.Is(F(2, 3), OH) && !v.Is(F(1, 3), OH) && !v.Is(F(2, 2), OH) &&
                           v.Area(F(2, 3)) > -5;
    const bool held = !v.StoredInfluenceZero(F(-3, 2)) ||
                      v.GroupStatus(F(-3, 2)) != GroupState::None;
    AddToValues(0, openRight || held ? -4 : 2);
    return true;
}

void OpenEdgeRows(const View& v) {
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{F(0, 3), EO}, {F(2, 3), EO}, {F(-2, 2), X}, {F(-1, 3), EO},
                        {F(1, 3), EO}})) {
            // An empty right side with an area above -5 adds a further loss, for -3 and -6 in
            // total.
            AddToValues(-3, -3);
            if (w.Matches({{F(0, 3), E}, {F(2, 3), E}, {F(1, 3), E}}) && w.Area(F(1, 3)) > -5)
                AddToValues(0, -3);
            return;
        }
    if (EitherSide(v, OpenEdgeFarOwn))
        return;
    // The nine cells are symmetric, so the mirrored view gives the same answer; only the added
    // cells in row 3 tell the sides apart.
    const std::initializer_list<Need> quiet = {{F(-2, 1), E}, {F(0, 3), E}, {F(2, 1), E},
                                               {F(-2, 2), E}, {F(2, 2), E}, {F(-3, 2), E},
                                               {F(3, 2), E}, {F(-3, 1), E}, {F(3, 1), E}};
    for (const View& w : {v, v.Mirrored()}) {
        if (!w.Matches(quiet))
            continue;
        if (w.Matches({{F(-1, 3), X}, {F(1, 3), O}})) {
            AddToValues(-5, -5);
            return;
        }
    }
    for (const View& w : {v, v.Mirrored()}) {
        if (!w.Matches(quiet))
            continue;
        if (w.Matches({{F(-2, 3), O}, {F(-1, 3), E}, {F(1, 3), X}})) {
            AddToValues(-10, -10);
            return;
        }
    }
    AddToValues(0, -3);
}

// An opposing stone directly beside ends the evaluation without a change. After that the nearest
// own stone decides: beside, then diagonal, then two along the edge, then two above, and the open
// rows take what is left.
void EmptyAbove(const View& v) {
    const bool left = v.Is(F(-1, 1), XH), right = v.Is(F(1, 1), XH);
    if (v.Is(F(-1, 1), OH) || v.Is(F(1, 1), OH))
        return;
    if (left && right) {
        BothOwnBeside(v);
        return;
    }
    if (left || right) {
        OneOwnBeside(left ? v : v.Mirrored());
        return;
    }
    const bool leftDiagonal = v.Is(F(-1, 2), XH), rightDiagonal = v.Is(F(1, 2), XH);
    if (leftDiagonal && rightDiagonal) {
        AddToValues(0, -6);
        return;
    }
    if (leftDiagonal || rightDiagonal) {
        OneOwnDiagonal(leftDiagonal ? v : v.Mirrored());
        return;
    }
    if (v.Is(F(-2, 1), XH) || v.Is(F(2, 1), XH))
        TwoAwayRows(v);
    else if (v.Is(F(0, 3), XH))
        OwnStoneTwoAbove(v);
    else
        OpenEdgeRows(v);
}

void EvaluateWithEdgeBelow(const View& v) {
    // A second edge two columns away means the corner point is directly beside. Mirroring puts the
    // corner on the left, where the 2-1 rows expect it.
    if (v.Edge(F(-2, 1)) || v.Edge(F(2, 1))) {
        TwoOnePoint(v.Edge(F(-2, 1)) ? v : v.Mirrored());
        return;
    }
    if (v.Other(F(0, 2)))
        return;
    if (v.Empty(F(0, 2)))
        EmptyAbove(v);
    else
        OwnStoneAbove(v);
}

} // namespace

EngineResult FirstLineShapeEvaluator(EngineArgs in) {
    const View v(in.a);
    eng.viewOrientation = 4;
    // Orientation 4 allows four turns. Reaching 0 without an edge below means the point is not on
    // the first line, and the values stay as they were.
    while (!v.Edge(F(0, 0))) {
        TurnView();
        if (eng.viewOrientation == 0)
            return Accepted();
    }
    EvaluateWithEdgeBelow(v);
    // Finishes the round even when the edge was found at once, so the evaluator leaves the
    // orientation at 0 on each path.
    while (eng.viewOrientation != 0)
        TurnView();
    return Accepted();
}

} // namespace engine::shape

namespace engine {

void RegisterEngineModule12() {
    // Drive calls this slot twice, once for each colour, and the evaluator itself judges only the
    // colour being viewed.
    static constexpr SlotEntry kEntries[] = {{191, shape::FirstLineShapeEvaluator}};
    RegisterSlots(kEntries);
}

} // namespace engine
