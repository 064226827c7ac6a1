// Module 14: an own stone below with one other flank and no other stone on a lower
// diagonal. The rows are written with the other flank at code 0; `mirrored` says
// the view is the mirror, so that the readers named for one side read the other.
#include "shape/ShapeCentre.h"
#include "shape/ShapeSlots.h"

#include <algorithm>
#include <utility>

namespace engine::shape {

namespace {

int Below() { return scratch.flankLibertiesS; }

int Reading(int slot, const View& v) { return static_cast<int8_t>(CallSlot(slot, v.P()).value); }

// The other side's escape at `escapeAt` with an other trial stone on the candidate
// and an own one on `ownAt`, asked from the other side's view; at least 3.
int OtherSideEscape(const View& v, int ownAt, int escapeAt) {
    TrialStones stones;
    stones.Other(v.P(), 4);
    stones.Own(v.Point(ownAt), 4);
    CallSlot(126);
    const int escape = EvaluateEscapePoint(v.Point(escapeAt));
    CallSlot(126);
    return std::max(escape, 3);
}

// The own side's escape at `escapeAt` with an own trial stone on the candidate and an
// other one on `otherAt`; at least 3.
int OwnSideEscape(const View& v, int otherAt, int escapeAt) {
    TrialStones stones;
    stones.Own(v.P(), 4);
    stones.Other(v.Point(otherAt), 4);
    return std::max(EvaluateEscapePoint(v.Point(escapeAt)), 3);
}

enum class Outcome { NoMatch, Ended };

// Rule 1: an own stone on the far upper diagonal with a knight stone behind.
Outcome FarDiagonalEscape(const View& v, bool mirrored) {
    static constexpr Need kOpen[] = {{3, kO},  {6, kO},  {0, kX},  {1, kE},  {2, kE},
                                     {7, kE},  {11, kE}, {32, kE}, {18, kE}, {30, kE},
                                     {31, kE}, {23, kE}, {48, kE}, {55, kE}, {10, kNotOwn}};
    if (!v.Matches(kOpen))
        return Outcome::NoMatch;
    const bool first = v.Matches({{12, kO}, {4, kE}, {19, kE}});
    const bool twin = v.Matches({{19, kO}, {4, kX}, {12, kE}});
    if (!first && !twin)
        return Outcome::NoMatch;
    if (mirrored)
        return Outcome::Ended;
    if (v.OtherTrial(kHere) <= 2 || v.Class(11) != kSecondLineClass)
        return Outcome::NoMatch;
    const int value = OtherSideEscape(v, 7, 2);
    AddToValues(value, value);
    return Outcome::Ended;
}

// Rule 2: an own stone on the far upper diagonal, read by the north flank reader.
Outcome UpperDiagonalReading(const View& v, bool mirrored) {
    const int reader = mirrored ? 182 : 181;
    if (v.Matches({{3, kO}, {5, kO}, {6, kO}, {0, kX}, {1, kX}})) {
        const int value = Reading(reader, v);
        AddToValues(value, value - 1);
        return Outcome::Ended;
    }
    if (!v.Matches({{3, kO}, {6, kO}, {0, kX}, {2, kE}, {7, kE}, {1, kNotOwn}, {5, kNotOwn}}) ||
        v.Marked(6) || v.Marked(0))
        return Outcome::NoMatch;
    if (!(v.Empty(5) && !v.Other(1))) {
        AddToValues(-2, -1);
        if (v.Libs(0) == 2)
            return Outcome::Ended;
    }
    const int value = Reading(reader, v);
    AddToValues(value, value - 1);
    return Outcome::Ended;
}

// Rule 3: an other stone on the far upper diagonal with a knight stone below.
Outcome FarOtherDiagonalEscape(const View& v) {
    static constexpr Need kOpen[] = {{3, kO},  {0, kX},  {6, kX},  {1, kE},  {2, kE},
                                     {5, kE},  {8, kE},  {32, kE}, {13, kE}, {24, kE},
                                     {25, kE}, {20, kE}, {48, kE}, {55, kE}, {9, kNotOther}};
    if (!v.Matches(kOpen))
        return Outcome::NoMatch;
    const bool first = v.Matches({{19, kX}, {4, kE}, {12, kE}});
    const bool twin = v.Matches({{4, kO}, {12, kX}, {19, kE}});
    if ((!first && !twin) || v.OtherTrial(kHere) <= 2 || v.Class(8) != kSecondLineClass)
        return Outcome::NoMatch;
    const int value = OwnSideEscape(v, 5, 1);
    AddToValues(value, value);
    return Outcome::Ended;
}

// The stones at `cells` all of one kind and in one group.
bool OneGroup(const View& v, std::initializer_list<int> cells, uint8_t kind) {
    const uint8_t group = v.Group(*cells.begin());
    if (group == 0)
        return false;
    for (int k : cells)
        if (v.Cell(k) != kind || v.Group(k) != group)
            return false;
    return true;
}

struct EdgeRow {
    int first, second;  // the two stones of the shape, both of `kind`
    uint8_t kind;
    int toA, toB;
};

// Rule 4's rows by the edge: own stones beside the flank, other ones further out.
constexpr EdgeRow kEdgeRowsBelow[] = {
    {12, 15, kOwn, 6, 6}, {12, 17, kOwn, 5, 2}, {12, 29, kOwn, 3, 3}};
constexpr EdgeRow kEdgeRowsBeside[] = {
    {19, 16, kOther, 6, 6}, {19, 14, kOther, 2, 5}, {19, 26, kOther, 3, 3}};

bool EdgeRows(const View& v, std::span<const EdgeRow> rows) {
    for (const EdgeRow& row : rows)
        if (v.Cell(row.first) == row.kind && v.Cell(row.second) == row.kind) {
            AddToValues(row.toA, row.toB);
            return true;
        }
    return false;
}

// Rule 4: the flank chain by the edge and the far shapes; NoMatch goes on to rule 5.
Outcome FlankByTheEdge(const View& v) {
    bool matched = false;
    if (v.Class(11) == kSecondLineClass)
        matched = EdgeRows(v, kEdgeRowsBelow);
    else if (v.Class(8) == kSecondLineClass)
        matched = EdgeRows(v, kEdgeRowsBeside);
    else if ((v.Own(9) && v.Edge(21)) || (v.Other(10) && v.Edge(22))) {
        AddToValues(14, 14);
        matched = true;
    }
    if (!matched)
        return Outcome::NoMatch;
    if (OneGroup(v, {0, 4, 19}, kOther) || OneGroup(v, {3, 4, 8, 12}, kOwn))
        AddToValues(-4, -4);
    return Outcome::Ended;
}

// ---- Single-flank valuation ---------------------------------------------------------

struct Tallies {
    int own = 0;    // t2, for A
    int other = 0;  // t3, for B
};

bool SupportAbove(const View& v) {
    return v.Own(9) || v.Other(10) || v.Own(14) || v.Other(17);
}

// Step 1: the chain below and the flank chain at two liberties.
void TwoLibertyChains(const View& v, bool mirrored) {
    if (Below() == 2) {
        if (SupportAbove(v))
            AddToValues(3, 1);
        const int d = Reading(mirrored ? 159 : 158, v);
        AddToValues(d, d > 0 ? d : 0);
    }
    if (scratch.flankLibertiesW == 2) {
        if (SupportAbove(v))
            AddToValues(1, 3);
        const int d = TwoLibertyChainWest(v);
        AddToValues(d > 0 ? d : 0, d);
    }
}

// The extension towards an own stone at code 15; false to go on at step 3.
bool OwnExtension(const View& v) {
    if (Below() > 3)
        return false;
    const int d = LookUpGroup(v, 15).found ? 2 : !v.StoredInfluenceZero(3) ? 1 : 0;
    const int a = !v.StoredInfluenceZero(0) ? 1 : 0;
    AddToValues(a + d / 2 + 6, d + 4);
    if (v.Class(10) == kFirstLineClass && !(v.Own(11) && !v.Other(30)))
        AddToValues(3, 2);
    return true;
}

// Its twin towards an other stone at code 16, A and B exchanged.
bool OtherExtension(const View& v) {
    if (scratch.flankLibertiesW > 3)
        return false;
    const int d = LookUpGroup(v, 16).found ? 2 : !v.StoredInfluenceZero(0) ? 1 : 0;
    const int a = !v.StoredInfluenceZero(3) ? 1 : 0;
    AddToValues(d + 4, a + d / 2 + 6);
    if (v.Class(9) == kFirstLineClass && !(v.Other(8) && !v.Own(25)))
        AddToValues(2, 3);
    return true;
}

// A tally of 6, or 13 beside the first line; cut when the far side holds a stone.
int Tally(bool edge, bool cut, bool nearStone) {
    const int t = edge ? 13 : 6;
    if (!cut)
        return t;
    return nearStone ? t & 3 : t - t / 4;
}

int ClassBonus(const View& v, int k) {
    const int c = v.Class(k);
    return c <= kSecondLineClass ? c + 1 : 0;
}

constexpr int kOpenValuation[] = {8,  9,  10, 11, 4,  7,  12, 13, 14, 15, 16,
                                  17, 18, 19, 32, 33, 34, 35, 24, 25, 30, 31, 20, 23};

// Step 2; true when a shape ended the family.
bool ExtensionShapes(const View& v, Tallies& t) {
    if (v.Matches({{15, kO}, {10, kE}, {34, kE}, {35, kE}, {16, kE}, {17, kE}, {18, kE},
                    {9, kNotOther}}))
        return OwnExtension(v);
    if (v.Matches({{16, kX}, {9, kE}, {33, kE}, {34, kE}, {13, kE}, {14, kE}, {15, kE},
                    {10, kNotOwn}}))
        return OtherExtension(v);
    const bool own9 = v.Own(9) && !v.Own(15), own14 = v.Own(14) && !v.Own(15) && v.Empty(9);
    if ((own9 || own14) && !v.Marked(own9 ? 9 : 14)) {
        const bool cut = !v.Other(10) && !v.Other(17) && (v.Own(17) || v.Own(18));
        t.own = Tally(v.Class(10) == kFirstLineClass, cut, own9);
        return false;
    }
    const bool other10 = v.Other(10) && !v.Other(16);
    const bool other17 = v.Other(17) && !v.Other(16) && v.Empty(10);
    if ((other10 || other17) && !v.Marked(other10 ? 10 : 17)) {
        const bool cut = !v.Own(9) && !v.Own(14) && (v.Other(13) || v.Other(14));
        t.other = Tally(v.Class(9) == kFirstLineClass, cut, other10);
        return false;
    }
    for (int k : kOpenValuation)
        if (!v.Empty(k))
            return false;
    const int north = ClassBonus(v, 9), east = ClassBonus(v, 10);
    int rise = north + east;
    if (north == 0 && v.Class(23) <= kFirstLineClass)
        rise += 2;
    if (east == 0 && v.Class(20) <= kFirstLineClass)
        rise += 2;
    AddToValues(rise, rise);
    return true;
}

// Step 4's danger bits: 1 for an own stone behind, 2 for an other stone below.
int DangerBits(const View& v) {
    int bits = 0;
    if ((v.Own(13) && v.Empty(14) && !v.Own(33)) || (v.Own(8) && v.Empty(13) && v.Empty(14)))
        bits |= 1;
    if ((v.Other(18) && v.Empty(17) && !v.Other(35)) ||
        (v.Other(11) && v.Empty(17) && v.Empty(18)))
        bits |= 2;
    return bits;
}

Tallies DefaultTallies(const View& v) {
    if ((v.Other(4) && v.Other(19)) || (v.Own(4) && v.Own(12)))
        return {0, 0};
    if (v.Own(15) && v.Other(16))
        return {7, 7};
    const int c9 = v.Class(9), c10 = v.Class(10);
    if (c9 <= kSecondLineClass && c10 <= kSecondLineClass)
        return {8 + 2 * c9 + 2 * c10, 8 + 2 * c9 + 2 * c10};
    // No influence backing the stone below makes the point the other side's
    // (1/7 up to 4/11 as the influence there sinks to -3); none backing the flank
    // stone makes it the own side's (7/1 up to 11/4).
    const auto raised = [](int weakness) {
        const int r = std::min(weakness, 3);
        return std::pair{1 + r, 7 + (4 * r + 2) / 3};
    };
    if (const int below = v.Influence(3); below <= 0) {
        const auto [low, high] = raised(-below);
        return {low, high};
    }
    if (const int flank = v.Influence(0); flank >= 0) {
        const auto [low, high] = raised(flank);
        return {high, low};
    }
    return {3, 3};
}

// Step 5: the default pair by the edges.
void EdgeCorrections(const View& v, Tallies& t) {
    if (t.own == 3 && t.other == 3) {
        AddToValues(v.Class(8) <= kSecondLineClass ? 2 : 0,
                    v.Class(11) <= kSecondLineClass ? 2 : 0);
    }
    if (t.own == 3 && v.Edge(23) && v.Empty(35))
        t.own -= v.Own(53) ? 4 : 1;
    if (t.other == 3 && v.Edge(20) && v.Empty(33))
        t.other -= v.Own(50) ? 4 : 1;
}

void SingleFlankValuation(const View& v, bool mirrored) {
    TwoLibertyChains(v, mirrored);
    Tallies t;
    if (ExtensionShapes(v, t))
        return;
    if (t.own != 0 || t.other != 0) {
        const int larger = std::max(t.own, t.other);
        AddToValues(larger, larger);
        return;
    }
    const int bits = DangerBits(v);
    scratch.dangerLevel = static_cast<int8_t>(bits);
    t = DefaultTallies(v);
    EdgeCorrections(v, t);
    const bool weakFlank = scratch.flankLibertiesW < 4, weakBelow = Below() < 4;
    switch (bits) {
    case 3:
        return;
    case 1:
        AddToValues(t.own + (weakFlank ? 1 : 0) + (weakBelow ? 2 : 0), 0);
        return;
    case 2:
        AddToValues(0, t.other + (weakFlank ? 2 : 0) + (weakBelow ? 1 : 0));
        return;
    default:
        AddToValues(t.own + (weakFlank ? 1 : 0) + (weakBelow ? 2 : 0),
                    t.other + (weakFlank ? 2 : 0) + (weakBelow ? 1 : 0));
    }
}

// Rule 6: the corner pairs of the flank and the upper diagonal.
void CornerPairs(const View& v, bool mirrored) {
    const bool weakFlank = scratch.flankLibertiesW == 2, weakBelow = Below() == 2;
    if (v.Matches({{3, kO}, {7, kO}, {0, kX}, {5, kX}, {1, kE}, {2, kE}, {6, kE}})) {
        AddToValues(-4 - (weakFlank ? 4 : 0), -4 - (weakBelow ? 4 : 0));
    } else if (v.Matches({{3, kO}, {0, kX}, {5, kX}, {1, kE}, {2, kE}, {7, kE}, {6, kNotOwn}})) {
        AddToValues(-2 - (weakFlank ? 4 : 0), -2);
        const int d = Reading(mirrored ? 159 : 158, v);
        AddToValues(2 * d, d);
    } else if (v.Matches({{3, kO}, {7, kO}, {0, kX}, {1, kE}, {2, kE}, {5, kE}, {6, kNotOther}})) {
        AddToValues(-2, -2 - (weakBelow ? 4 : 0));
        const int d = TwoLibertyChainWest(v);
        AddToValues(d, 2 * d);
    }
}

} // namespace

void SingleOtherFlank(const View& v, bool mirrored) {
    for (auto rule : {FarDiagonalEscape, UpperDiagonalReading})
        if (rule(v, mirrored) == Outcome::Ended)
            return;
    if (FarOtherDiagonalEscape(v) == Outcome::Ended)
        return;
    if (!v.Other(0) || v.Marked(0))
        return;
    scratch.flankLibertiesW = Saturated(v.Libs(0));
    if (FlankByTheEdge(v) == Outcome::Ended)
        return;
    if (v.Matches({{3, kO}, {0, kX}, {1, kE}, {2, kE}, {5, kE}, {6, kE}, {7, kE}})) {
        SingleFlankValuation(v, mirrored);
        return;
    }
    CornerPairs(v, mirrored);
}

} // namespace engine::shape
