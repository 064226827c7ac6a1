// Module 15: the open-point evaluator, which goes on with a view of the centre
// evaluator whose four neighbours are empty, the distant-stone shapes, and the
// group-strength routines of the appraisals.
#include "shape/ShapeGroups.h"

#include <algorithm>
#include <utility>

namespace engine::shape {

namespace {

// An own stone in a far corner of the (2,2) diagonal below with the other side's
// stone beside it.
void FarCornerRules(const View& v) {
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{32, kO}, {24, kX}, {0, kE}, {1, kE}, {2, kE}, {3, kE}, {4, kE},
                        {5, kE}, {6, kE}, {7, kE}, {8, kE}, {12, kE}, {13, kE}, {19, kE},
                        {20, kE}})) {
            AddToValues(-2, 0);
            return;
        }
}

// An own stone three below on the third line; true when it decided.
bool ThirdLineStoneBelow(const View& v) {
    for (const View& w : {v, v.Mirrored()}) {
        if (!w.Matches({{0, kE}, {1, kE}, {2, kE}, {3, kE}, {4, kE}, {5, kE}, {6, kE}, {7, kE},
                         {8, kE}, {10, kE}, {35, kE}, {18, kE}, {19, kE}, {22, kH}, {23, kO},
                         {54, kE}}))
            continue;
        const GroupLookup group = LookUpGroup(w, 23);
        if (w.Influence(23) >= -2 && w.Libs(23) > 2 && group.found) {
            const int half = CompressGroupValue(group.value) / 2;
            AddToValues(half > 1 ? half - 1 : 0, half);
        }
        return true;
    }
    return false;
}

bool AllEmpty(const View& v, std::initializer_list<int> cells) {
    for (int k : cells)
        if (!v.Empty(k))
            return false;
    return true;
}

// An own stone three below with the points between open; true when it matched.
bool OpenStoneThreeBelow(const View& v) {
    if (!v.Own(23) || !AllEmpty(v, {8, 10, 11, 32, 35, 12, 17, 18, 19}))
        return false;
    const bool walled = v.Own(30) && v.Own(31) && v.Own(54) && v.Own(55);
    int rise = walled ? -1 : 1;
    if (v.Class(kHere) == 4 && AllEmpty(v, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}))
        ++rise;
    AddToValues(rise, rise);
    AppraiseDistantGroups(v, CompressedGroupAt(v, 23), 0);
    return true;
}

// Own stones on the straight line below down to the first line and both (4,1)
// points beside it; true when it matched.
bool OwnLineToTheEdge(const View& v) {
    if (!v.Matches({{23, kO}, {39, kO}, {46, kO}, {47, kO}, {54, kE}, {55, kE}, {12, kNotOther},
                    {17, kNotOther}}))
        return false;
    int rise = 1;
    if (v.Class(kHere) == 4 && AllEmpty(v, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})) {
        // The widest tier reads the distance-3 points but the own code 23.
        rise = AllEmpty(v, {20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31}) ? 4 : 2;
    }
    AddToValues(rise, rise);
    AppraiseDistantGroups(v, CompressedGroupAt(v, 39), 0);
    return true;
}

void DistantStones(const View& v) {
    if (!AllEmpty(v, {0, 1, 2, 3, 4, 5, 6, 7})) {
        FarCornerRules(v);
        return;
    }
    if (!ThirdLineStoneBelow(v) && !OpenStoneThreeBelow(v) && !OwnLineToTheEdge(v))
        FarCornerRules(v);
}

// ---- Own stone on the south-west diagonal ------------------------------------------

// The other side's stones beside the diagonal stone in one group cut it off.
bool KnightCut(const View& v) {
    if (!v.Other(12) || !v.Other(19))
        return false;
    const uint8_t group = v.Group(12);
    if (group != 0 && group == v.Group(19)) {
        if (v.Group(32) == group)
            AddToValues(-4, -4);
        return true;
    }
    if (v.Empty(32)) {
        const bool held = (v.Own(55) && v.Sound(55)) || (v.Own(48) && v.Sound(48));
        AddToValues(0, held ? -8 : -2);
    }
    return false;
}

// The first west rule (and, through the diagonal view, the first south rule).
void FirstExtension(const View& v, int8_t bit) {
    if (!v.Matches({{4, kO}, {8, kO}, {0, kE}, {1, kE}, {2, kE}, {3, kE}, {5, kE},
                     {7, kNotOwn}}) ||
        v.Libs(8) <= 2)
        return;
    if (!v.Other(12) || !v.Firm(12) || v.Marked(12)) {
        AddToValues(-4, -4);
        return;
    }
    bool scores = false;
    if (!v.Other(7) || v.Own(19)) {
        scores = true;
    } else if (v.Other(19)) {
        return;
    } else if (v.Own(11) || (v.Own(32) && v.Libs(32) >= 2)) {
        scores = true;
    } else if (v.Other(32)) {
        return;
    } else {
        scores = v.Empty(32) && v.Libs(12) <= 2 && v.ProbeBesideSucceeds(19, 32, kOwnSide);
    }
    if (!scores) {
        AddToValues(0, -2);
        return;
    }
    scratch.tally1 = static_cast<int8_t>(scratch.tally1 | bit);
    AddToValues(0, !v.Own(19) && v.Own(13) ? 6 : 3);
}

// The second west rule (and its south twin).
void SecondExtension(const View& v) {
    if (v.Matches({{4, kO}, {33, kO}, {8, kX}, {13, kX}, {0, kE}, {1, kE}, {2, kE}, {3, kE},
                    {5, kE}, {14, kE}, {6, kNotOwn}, {9, kNotOwn}})) {
        if (v.Libs(8) == 2)
            AddToValues(6, 0);
        else if (v.Other(6) || v.Other(9))
            AddToValues(3, 2);
        return;
    }
    int escape = 0;
    {
        TrialStones stones;
        stones.Other(v.P(), 4);
        escape = EvaluateEscapePoint(v.Point(0));
    }
    const int h = Half(escape);
    if (h > 1)
        AddToValues(-h, 0);
    else if (v.Class(9) == kFirstLineClass && (h < 1 || v.Libs(8) >= 6))
        AddToValues(2, 0);
}

void ExtensionRules(const View& v) {
    scratch.tally1 = 0;
    const View south = v.Through(kDiagonalCodes);
    for (const auto& [w, bit] : {std::pair{v, int8_t{1}}, std::pair{south, int8_t{2}}}) {
        if (!w.Empty(5))
            continue;
        if (w.Own(7) || !w.Own(8)) {
            if (w.Other(8))
                SecondExtension(w);
        } else {
            FirstExtension(w, bit);
        }
    }
    if (scratch.tally1 == 3)
        AddToValues(6, 0);
}

// A chain beside the lone diagonal that the other side keeps.
bool WeakBeside(const View& v, int k, int support1, int support2) {
    const int liberties = v.Libs(k);
    return v.Marked(k) || liberties == 1 ||
           (liberties == 2 && !v.Other(support1) && !v.Other(support2));
}

// True when the test took the shape.
bool LoneDiagonalTest(const View& v) {
    if (!v.Matches({{4, kO}, {32, kO}, {8, kX}, {11, kX}, {12, kX}, {19, kX}, {0, kE}, {1, kE},
                     {2, kE}, {3, kE}, {5, kE}, {7, kE}, {6, kNotOther}}))
        return false;
    if (WeakBeside(v, 8, 13, 14) || WeakBeside(v, 11, 17, 18) || v.OtherTrial(5) <= 2 ||
        v.OtherTrial(7) <= 2 || v.Marked(32)) {
        AddToValues(-4, -4);
        return true;
    }
    if (v.Firm(32))
        AddToValues(4, 4);
    return true;
}

// Own stones three away on the straight lines, behind a settled other chain at the
// (2,2) point: both, one with the (3,1) point on the diagonal stone's side or the
// far one, or one alone.
void StraightThreeRows(const View& v) {
    if (v.Own(20) && v.Own(23)) {
        AddToValues(0, 6);
        AppraiseSingleDiagonalGroups(v);
        return;
    }
    for (const View& w : {v, v.Through(kDiagonalCodes)}) {
        if (!w.Own(20))
            continue;
        AddToValues(0, w.Own(24) ? 5 : w.Own(25) ? 4 : 2);
        AppraiseSingleDiagonalGroups(w);
        return;
    }
}

// The lone-diagonal family's further rows, each with the cells it needs around the
// own stone at code 4. The amounts follow the rows given beside them: the other
// knight stone above without the own stone beside it takes about half of that
// row's 4 and 3; an other stone at the foot of the diagonal stone, which the
// candidate keeps from the cut at code 3, the extension rules' 3 for A and 2 for B;
// a stone two above the candidate is worth 2 to the side whose stone it is and 1 to
// the other; an own stone on the far (2,2) point above the candidate 1 each.
struct LoneRow {
    Need cells[5];
    int size;
    int toA, toB;
};

constexpr LoneRow kLoneRows[] = {
    {{{19, kX}, {12, kE}, {3, kE}, {11, kE}}, 4, 3, 2},
    {{{13, kX}, {14, kE}, {8, kE}, {12, kE}}, 4, 2, 2},
    {{{9, kO}, {14, kNotOwn}, {15, kNotOwn}}, 3, 2, 1},
    {{{9, kX}, {14, kE}, {15, kE}}, 3, 1, 2},
    {{{33, kO}, {8, kE}, {9, kE}, {13, kE}, {14, kE}}, 5, 1, 1},
};

bool LoneDiagonalRows(const View& v) {
    for (const LoneRow& row : kLoneRows)
        for (const View& w : {v, v.Through(kDiagonalCodes)})
            if (w.Matches(std::span<const Need>(row.cells, static_cast<std::size_t>(row.size)))) {
                AddToValues(row.toA, row.toB);
                AppraiseSingleDiagonalGroups(w);
                return true;
            }
    return false;
}

// The lone-diagonal family: each row, then its twin across the diagonal through
// code 4.
void LoneDiagonal(const View& v) {
    for (const View& w : {v, v.Through(kDiagonalCodes)})
        if (w.Matches({{4, kO}, {11, kO}, {18, kX}, {23, kX}, {29, kH}, {30, kNotOwn}, {5, kE},
                       {6, kE}, {7, kE}, {10, kE}, {16, kE}, {17, kE}, {19, kE}, {35, kE},
                       {54, kE}})) {
            const int probe = w.OwnTrial(30);
            if (w.Other(30) || !w.ProbeSucceeds(30, kOwnSide))
                AddToValues(4, w.Snapshot(1) < 5 ? 4 : -2);
            else if (probe >= 3)
                AddToValues(0, -2);
            else if (w.Libs(23) > 2)
                AddToValues(8, -2);
            else
                AddToValues(-2, -2);
            return;
        }
    for (const View& w : {v, v.Through(kDiagonalCodes)})
        if (w.Matches({{4, kO}, {13, kX}, {14, kO}, {8, kNotOwn}})) {
            if (w.Libs(13) == 2)
                AddToValues(-2, 0);
            else
                AddToValues(4, 3);
            AppraiseSingleDiagonalGroups(w);
            return;
        }
    for (const View& w : {v, v.Through(kDiagonalCodes)})
        if (w.Matches({{4, kO}, {14, kO}, {17, kO}, {8, kE}, {9, kE}, {10, kE}, {11, kE},
                       {32, kE}, {33, kE}, {35, kE}, {12, kE}, {13, kE}, {18, kE}, {19, kE}})) {
            AddToValues(4, 0);
            return;
        }
    if (LoneDiagonalRows(v))
        return;
    if (v.Snapshot(6) <= 5 && v.Other(32) && v.Sound(32) && v.Libs(32) >= 3)
        StraightThreeRows(v);
}

// The side points of the own-and-other shape: a stone two below the candidate
// with a stone of the other colour beside it, on the side where the point beside
// the candidate has no influence. Ruling: "2 or 3 or below 1" reads as two tiers of
// the influence at the beside stone, signed for the side the row lowers: 2 or 3
// costs that side 1, below 1 costs it 2 (the beside stone holds the side firmly).
// The own row lowers B; its twin, other 11 with own 18 by the other stone's side,
// lowers A.
struct SideInfluenceRow {
    uint8_t below, beside;  // the cell kinds at code 11 and at `besideCode`
    int besideCode, neighbourCode;
    int sign;  // the influence as the lowered side reads it
    bool lowersA;
};

constexpr SideInfluenceRow kSideInfluenceRows[] = {
    {kOwn, kOther, 19, 0, 1, false},
    {kOther, kOwn, 18, 2, -1, true},
};

void SideInfluenceRows(const View& v) {
    for (const SideInfluenceRow& row : kSideInfluenceRows) {
        if (v.Cell(11) != row.below || v.Cell(row.besideCode) != row.beside ||
            v.Influence(row.neighbourCode) != 0)
            continue;
        const int influence = row.sign * v.Influence(row.besideCode);
        const int fall = influence == 2 || influence == 3 ? 1 : influence < 1 ? 2 : 0;
        AddToValues(row.lowersA ? -fall : 0, row.lowersA ? 0 : -fall);
    }
}

// The own stone at code 4 facing an other stone at code 7.
void OwnAndOther(const View& v) {
    if (v.Other(5) && v.Other(6)) {
        if (v.Marked(4) || !v.Firm(4))
            return;
        int escape = 0;
        {
            TrialStones stones;
            stones.Own(v.P(), TrialCount(v.Libs(4) - 1));
            escape = std::min(EvaluateEscapePoint(v.Point(1)), EvaluateEscapePoint(v.Point(2)));
        }
        const int d = escape >= 8 ? escape : std::max(escape + 1, 3);
        AddToValues(d - 2, d);
        return;
    }
    if (v.Other(5)) {
        AddToValues(3, 8);
        return;
    }
    if (!v.Empty(5) || !v.Empty(6))
        return;
    if (v.Empty(33) && v.Empty(34)) {
        if (v.Class(32) == kCornerClass)
            AddToValues(7, 6);
        else if (v.Class(35) == kCornerClass)
            AddToValues(6, 7);
    }
    SideInfluenceRows(v);
    if (v.Other(19) && v.Empty(11))
        AddToValues(0, -3);
    if (v.Own(18) && v.Empty(11))
        AddToValues(-3, 0);
    AppraiseTwoSidedGroups(v);
}

// What an other stone at a knight point beside the crossed diagonals is worth.
int KnightStoneTally(const View& v, int k) {
    if (!v.Other(k))
        return 0;
    return v.Libs(k) > 2 ? 2 : -1;
}

void DiagonalExtensionAndTest(const View& v) {
    ExtensionRules(v);
    LoneDiagonalTest(v);
}

// Own stones at codes 4 and 6 with codes 5 and 7 empty: judged once, the half-turned
// orientation, which sees the same crossing, skipped.
void CrossedDiagonals(const View& v) {
    const int near = std::max(CompressedGroupAt(v, 4), CompressedGroupAt(v, 6));
    scratch.nearGroupValue = Saturated(near);
    AddToValues(1, 0);
    int tally = 0;
    for (int k : {14, 13, 18, 17})
        tally += KnightStoneTally(v, k);
    scratch.tally1 = 0;
    for (int k : {8, 9, 10})
        if (v.Class(k) <= kSecondLineClass)
            scratch.tally1 = 1;
    AddToValues(tally + std::max(5 - near, 0), tally);
    DiagonalExtensionAndTest(v);
    if (eng.viewOrientation < 3)
        return;
    TurnView();
    TurnView();
    DiagonalExtensionAndTest(v);
}

// Own stones on both lower diagonals. The first row (and its mirror): an own stone
// on one upper diagonal too; when the other side, on the candidate, could run out
// at both free neighbours (its shorter escape above 3), the own stones around
// count, each own chain of more than 2 liberties at codes 8 and 9 and each other
// stone at codes 13 and 14 worth 2 to A and 1 to B, on top of 2 each: the
// knight-stone tallies of the crossed diagonals.
bool TwoDiagonalsWithOneAbove(const View& w) {
    if (!w.Matches({{6, kO}, {5, kE}, {13, kNotOwn}, {14, kNotOwn}}))
        return false;
    int escape = 0;
    {
        TrialStones stones;
        stones.Other(w.P(), 4);
        CallSlot(126);
        escape = std::min(EvaluateEscapePoint(w.Point(2)), EvaluateEscapePoint(w.Point(3)));
        CallSlot(126);
    }
    if (escape > 3) {
        int count = 0;
        for (int k : {8, 9})
            count += w.Own(k) && w.Libs(k) > 2 ? 1 : 0;
        for (int k : {13, 14})
            count += w.Other(k) ? 1 : 0;
        AddToValues(2 + 2 * count, 2 + count);
    }
    return true;
}

// The other rows: other stones on both upper diagonals leave the candidate to the
// other side's cut (B 2); one other upper diagonal makes it the block of the
// hane (A 3, B 5, the own-and-other family's amounts for one other stone above);
// with both upper diagonals empty the candidate mends the gap between the two
// diagonal stones: worth 4 to each side while either stone is short of
// liberties, else an overconcentration (A 1, B less 2).
void TwoDiagonals(const View& v) {
    if (TwoDiagonalsWithOneAbove(v) || TwoDiagonalsWithOneAbove(v.Mirrored()))
        return;
    if (v.Other(5) && v.Other(6)) {
        AddToValues(0, 2);
        return;
    }
    if (v.Other(5) || v.Other(6)) {
        AddToValues(3, 5);
        return;
    }
    if (!v.Empty(5) || !v.Empty(6))
        return;
    if (v.Libs(4) <= 2 || v.Libs(7) <= 2)
        AddToValues(4, 4);
    else
        AddToValues(1, -2);
}

void OwnLowerDiagonal(const View& v) {
    if (KnightCut(v))
        return;
    ExtensionRules(v);
    if (v.Own(7)) {
        TwoDiagonals(v);
        return;
    }
    if (v.Own(6)) {
        if (v.Empty(5) && v.Empty(7))
            CrossedDiagonals(v);
        return;
    }
    if (v.Other(7)) {
        OwnAndOther(v);
        return;
    }
    if (!v.Empty(5))
        return;
    if (!LoneDiagonalTest(v))
        LoneDiagonal(v);
}

// ---- Own stone two below ------------------------------------------------------------

// The class the second-line evaluator gives the chain beside the second-line point
// q, read in q's own colours with the edge turned two points below it.
int SecondLineSideClass(int q) {
    const KeptView kept;
    const uint8_t swap = eng.viewColourSwap;
    int result = 3;
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    if (!CallSlot(124, q).refused) {
        const View w(q);
        for (int turns = 0; turns < 4 && !w.Edge(11); ++turns)
            TurnView();
        if (w.Edge(11)) {
            if (!w.Own(0) && !w.Own(2))
                CallSlot(126);
            result = CallSlot(w.Own(0) ? 193 : 194, q).value;
        }
    }
    eng.viewColourSwap = swap;
    return result;
}

// An other knight stone below by the edge; true when the row matched.
bool KnightStoneByTheEdge(const View& v) {
    if (!v.Matches({{11, kO}, {19, kX}, {20, kH}, {12, kE}, {13, kE}, {18, kNotOther}}))
        return false;
    const int knight = v.Libs(19);
    if (knight <= 2) {
        AddToValues(-6, 0);
    } else if (v.Libs(11) <= 2) {
        AddToValues(6, 0);
    } else if (knight > 3) {
        AddToValues(4, 4);
    } else {
        const int r = SecondLineSideClass(v.Point(4));
        if (r == 0)
            AddToValues(4, 4);
        else if (r != 3)
            AddToValues(-6, 0);
    }
    return true;
}

// The far-edge rows: an other stone on a straight-3 point of an open side, judged
// with the stone below (more than 3 liberties, or not). Beside the candidate (code
// 20; the mirror reads code 22): A 3, B 2, else A 1, B 3. Three above (code 21),
// facing the candidate: A 2, B 2, else A 1, B 2. Under the stone below (code 23),
// in contact with it: the side row's weaker amounts, A 1, B 3, else B 4 alone. The
// mirror reads codes 21 and 23 again, so those rows run in the stored view only.
struct FarEdgeRow {
    int code;
    bool mirrored;  // also read in the mirror
    int firmA, firmB, weakA, weakB;
};

constexpr FarEdgeRow kFarEdgeRows[] = {
    {20, true, 3, 2, 1, 3},
    {21, false, 2, 2, 1, 2},
    {23, false, 1, 3, 0, 4},
};

void FarEdgeRows(const View& w, bool mirror) {
    for (const FarEdgeRow& row : kFarEdgeRows) {
        if ((mirror && !row.mirrored) || !w.Other(row.code))
            continue;
        if (w.Libs(11) > 3)
            AddToValues(row.firmA, row.firmB);
        else
            AddToValues(row.weakA, row.weakB);
    }
}

// The pincer rows beyond the firmness of the two other knight stones: an own stone
// under a pincer stone (code 31 or 30) presses it from below, and an own stone under
// the stone two below (code 23) keeps it from being cut off: 1 to A for each, the
// flank rules' amount for an own stone.
void PincerUnderRows(const View& v) {
    for (int k : {31, 30, 23})
        if (v.Own(k))
            AddToValues(1, 0);
}

// The stable finish of the two-space extension: nothing when the stone below is
// short of liberties; with a stone on an upper diagonal the flank rules (an other
// one: A 3, B 2, the contact the candidate makes; an own one: 1 each); between
// the two other knight stones the pincer rows (firm pincers of 3 or more
// liberties: B 2, else A 2, then the own stones under them); on an open side the
// far-edge rows and the first line three points above: A 1, B less 1. The distant
// appraisal ends the open rows.
void StableFinish(const View& v) {
    if (v.Libs(11) <= 2)
        return;
    if (!v.Empty(5) || !v.Empty(6)) {
        if (v.Other(5) || v.Other(6))
            AddToValues(3, 2);
        else
            AddToValues(1, 1);
        return;
    }
    if (v.Other(18) && v.Other(19)) {
        const bool firm = v.Libs(18) >= 3 && v.Libs(19) >= 3;
        AddToValues(firm ? 0 : 2, firm ? 2 : 0);
        PincerUnderRows(v);
        return;
    }
    if (v.Matches({{18, kE}, {19, kE}, {8, kE}, {9, kE}, {10, kE}, {33, kE}, {34, kE}})) {
        FarEdgeRows(v, false);
        FarEdgeRows(v.Mirrored(), true);
        if (v.Class(21) == kFirstLineClass)
            AddToValues(1, -1);
    }
    AppraiseDistantGroups(v, CompressedGroupAt(v, 11), 0);
}

// The further edge rows, the candidate on the third line (code 20 off the board)
// with code 19 empty and one other stone near the edge. The amounts follow the
// telling row's 4 for a knight stone of many liberties: about half for a first-line
// stone, which the candidate presses (code 12 below it: A 2, B 1; code 13 above
// it: A 1, B 2); 2 each for the second-line knight point above (code 14) and 1 each
// three above (code 26); B 3 with A 2 less for the stone under the own stone two
// below (code 31), which slides in under the extension.
struct EdgeRow {
    int code;
    int toA, toB;
};

constexpr EdgeRow kEdgeRowsTwoBelow[] = {
    {12, 2, 1}, {13, 1, 2}, {14, 2, 2}, {31, -2, 3}, {26, 1, 1},
};

bool OtherStoneByTheEdge(const View& v) {
    if (!v.Matches({{11, kO}, {20, kH}, {19, kE}, {18, kNotOther}}))
        return false;
    for (const EdgeRow& row : kEdgeRowsTwoBelow)
        if (v.Other(row.code)) {
            AddToValues(row.toA, row.toB);
            return true;
        }
    return false;
}

void EdgeShapesTwoBelow(const View& v) {
    const View mirror = v.Mirrored();
    if (!KnightStoneByTheEdge(v) && !KnightStoneByTheEdge(mirror) && !OtherStoneByTheEdge(v))
        OtherStoneByTheEdge(mirror);
    StableFinish(v);
}

void TwoSpace(const View& v) {
    if (v.Influence(11) <= -3)
        AddToValues(0, -2);
    if (v.Libs(11) <= 2) {
        if (!v.Own(19) && !v.Own(18)) {
            AddToValues(0, -4);
        } else {
            for (const View& w : {v, v.Mirrored()})
                if (w.Matches({{19, kO}, {12, kX}, {18, kX}})) {
                    AddToValues(w.Libs(18) <= 2 ? -6 : 0, -4);
                    return;
                }
        }
    }
    if (!v.Other(18) || !v.Other(19)) {
        EdgeShapesTwoBelow(v);
        return;
    }
    AddToValues(-6, 0);
    if (v.Marked(18) || v.Marked(19))
        return;
    const int l1 = v.Libs(18), l2 = v.Libs(19);
    const int lo = std::min(l1, l2), hi = std::max(l1, l2);
    if (lo >= 3) {
        AddToValues(0, -4);
        return;
    }
    AddToValues(0, lo - hi + 1);
    StableFinish(v);
}

// ---- Own stone at a knight point below --------------------------------------------

// The own stone at code 19 with code 18 empty; true when the row matched.
bool KnightBelow(const View& v) {
    if (!v.Matches({{19, kO}, {18, kE}, {0, kE}, {1, kE}, {2, kE}, {3, kE}, {4, kE}, {7, kE},
                    {11, kE}}))
        return false;
    if (v.Libs(19) <= 2)
        return true;
    if (v.Class(10) < kSecondLineClass) {
        AddToValues(1, v.Other(12) ? 0 : 3);
        return true;
    }
    if (v.Empty(5) && v.Class(8) <= kSecondLineClass)
        AddToValues(-1, 0);
    AppraiseDistantGroups(v, CompressedGroupAt(v, 19), LookUpGroup(v, 19).found ? 2 : 1);
    return true;
}

void KnightFamily(const View& v) {
    if (!KnightBelow(v))
        KnightBelow(v.Mirrored());
}

void OpenPoint(const View& v) {
    if (v.Own(4)) {
        OwnLowerDiagonal(v);
        return;
    }
    if (!v.Empty(4) || !v.Empty(7) || v.Other(11))
        return;
    if (v.Own(11)) {
        TwoSpace(v);
        return;
    }
    if (v.Own(18) || v.Own(19))
        KnightFamily(v);
    else if (v.Empty(18) && v.Empty(19))
        DistantStones(v);
}

} // namespace

EngineResult EvaluateOpenPointShape(EngineArgs in) {
    OpenPoint(View(in.a));
    return Accepted();
}

EngineResult EvaluateDistantStoneShape(EngineArgs in) {
    DistantStones(View(in.a));
    return Accepted();
}

EngineResult CompressGroupValueSlot(EngineArgs in) { return Accepted(CompressGroupValue(in.a)); }

EngineResult RateOpenSurroundingsSlot(EngineArgs in) {
    return Accepted(RateOpenSurroundings(View(in.a), in.b));
}

EngineResult AccumulateGroupStrengthSlot(EngineArgs in) {
    const View v(in.a);
    return Accepted(AccumulateGroupStrength(LookUpGroup(v, in.b)));
}

EngineResult MaxGroupStrengthSlot(EngineArgs in) {
    const View v(in.a);
    MaxGroupStrength(LookUpGroup(v, in.b));
    return Accepted(scratch.groupStrength);
}

} // namespace engine::shape

namespace engine {

void RegisterEngineModule15() {
    using namespace shape;
    static constexpr SlotEntry kEntries[] = {
        {196, EvaluateOpenPointShape},     {197, EvaluateDistantStoneShape},
        {198, CompressGroupValueSlot},     {199, RateOpenSurroundingsSlot},
        {200, AccumulateGroupStrengthSlot}, {201, MaxGroupStrengthSlot},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
