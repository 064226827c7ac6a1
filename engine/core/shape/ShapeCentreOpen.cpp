// Module 14: an own stone below with both sides open and the point above free. The
// lower diagonals steer the families; with both empty the upper diagonals do, and an
// extension with nothing near is judged by its far shapes and the groups around it.
#include "shape/ShapeCentre.h"

#include <algorithm>

namespace engine::shape {

namespace {

int EscapeAt(const View& v, int k) { return EvaluateEscapePoint(v.Point(k)); }

int Below() { return scratch.flankLibertiesS; }

// The median escape value: an own stone with one liberty more than the chain below.
void MedianEscape(const View& v) {
    int escapes[3] = {};
    {
        TrialStones stones;
        stones.Own(v.P(), TrialCount(Below() + 1));
        escapes[0] = EscapeAt(v, 0);
        escapes[1] = EscapeAt(v, 2);
        escapes[2] = EscapeAt(v, 1);
    }
    std::sort(std::begin(escapes), std::end(escapes));
    const int d = EscapeRunOut(escapes[1]);
    AddToValues(d, d);
}

// The wedge rules as their two pairs, 1 then 2 and 3 then 4; a rule that stops
// ends them all.
void RunWedgePairs(const View& v) {
    for (const auto& pair : {std::pair{1, 2}, std::pair{3, 4}})
        for (int rule : {pair.first, pair.second})
            if (RunWedgeRule(v, rule) == WedgeResult::Stop)
                return;
}

// The wedge pairs' amount taken apart from A; true when they gave something.
bool WedgeBonus(const View& v) {
    const int8_t saved = eng.candidateValueA;
    eng.candidateValueA = 0;
    RunWedgePairs(v);
    const int wedge = eng.candidateValueA;
    eng.candidateValueA = saved;
    if (wedge != 0)
        AddToValues(wedge + 4, 0);
    return wedge != 0;
}

// ---- Both lower diagonals empty: the upper diagonals ------------------------------

// A reader of the other colour's side above (slot 181 reads north-east, 182 its
// mirror), with the liberties the rule assumes for the stone below in place of
// the chain's own: the turned reader takes them as its flank liberties.
int UpperFlankReading(const View& v, bool mirrored, int assumedLiberties) {
    const int8_t below = scratch.flankLibertiesS;
    scratch.flankLibertiesS = static_cast<int8_t>(assumedLiberties);
    const int value = static_cast<int8_t>(CallSlot(mirrored ? 182 : 181, v.P()).value);
    scratch.flankLibertiesS = below;
    return value;
}

// The reading of the own stone on the north-east diagonal beside the other one.
void NorthEastReading(const View& v, bool mirrored) {
    const int f = UpperFlankReading(v, mirrored, 3);
    int value = f >= 4 ? f - 1 : Half(f - 1) - 1;
    if (!(!v.Own(10) && v.Own(16)))
        --value;
    AddToValues(value, value - 1);
    const int far = v.Influence(17);
    if (v.Empty(17) && far > 3)
        AddToValues(-(far - 3), 0);
}

// Own stone at code 6, other at code 5.
void OwnAndOtherAbove(const View& v, bool mirrored) {
    if (v.Matches({{6, kO}, {9, kO}, {5, kX}, {15, kE}})) {
        const int influence = v.Influence(15);
        if (influence < 1)
            AddToValues(0, -2);
        else if (influence > 3)
            AddToValues(0, -1);
    } else if (v.Matches({{6, kO}, {12, kO}, {5, kX}, {11, kX}, {8, kNotOwn}, {32, kNotOwn},
                           {19, kNotOwn}})) {
        const bool blocked = v.Other(19) && v.OwnTrial(19) > 2;
        AddToValues(blocked ? 5 : 8, 3);
        return;
    }
    if (v.Matches({{6, kO}, {8, kO}, {5, kX}, {19, kX}, {12, kNotOther}, {10, kE}})) {
        if (v.Libs(5) > 2 && v.Libs(19) >= 2)
            AddToValues(4, 0);
        return;
    }
    if (v.Matches({{6, kO}, {24, kO}, {5, kX}, {8, kE}, {11, kE}, {32, kE}, {12, kE}, {18, kE},
                    {19, kE}, {48, kE}, {10, kNotOwn}})) {
        int d = 10;
        if (v.Other(10)) {
            TrialStones stones;
            stones.Other(v.P(), 4);
            stones.Own(v.Point(7), 4);
            d = EscapeAt(v, 7);
        }
        if (d > 6 && v.Class(11) != kSecondLineClass)
            d -= 4;
        if (d > 0)
            AddToValues(d, Half(Half(d)));
        return;
    }
    if (v.Marked(6) || v.Marked(5))
        return;
    if (v.Libs(5) <= 2 && !(v.Other(8) && v.Libs(8) >= 2))
        AddToValues(-4, -4);
    NorthEastReading(v, mirrored);
}

// Own stone at code 6, code 5 empty.
void OwnAboveOnly(const View& v, bool mirrored) {
    if (v.Matches({{6, kO}, {0, kE}, {1, kE}, {2, kE}, {4, kE}, {5, kE}, {7, kE}, {11, kE},
                    {19, kE}, {17, kX}, {10, kNotOwn}})) {
        AddToValues(0, -4);
        if (v.Marked(17) || !v.Firm(17) || v.Libs(17) <= 2 || v.Influence(0) >= 6)
            AddToValues(-4, 0);
        else if (v.Influence(kHere) == 0)
            AddToValues(4, 0);
        return;
    }
    AddToValues(v.Influence(0) >= 6 ? -6 : -2, -4);
    if (v.Sound(6))
        NorthEastReading(v, mirrored);
}

// Other stone at code 5, code 6 empty.
void OtherAboveOnly(const View& v) {
    if (v.Matches({{5, kX}, {10, kX}, {9, kNotOther}, {15, kNotOther}, {16, kNotOwn}})) {
        AddToValues(2 + (v.Other(16) ? 0 : 2) + (v.Own(9) ? 0 : 2) + (v.Own(15) ? 4 : 0), -4);
        return;
    }
    if (v.Matches({{5, kX}, {20, kO}, {8, kE}, {12, kE}, {13, kE}, {19, kE}, {24, kE}})) {
        AddToValues(-2, 2);
        return;
    }
    if (v.Matches({{5, kX}, {16, kX}, {9, kE}, {10, kE}, {15, kE}})) {
        AddToValues(-2, -4);
        return;
    }
    if (v.Matches({{5, kX}, {15, kO}, {10, kE}, {16, kE}, {9, kNotOther}})) {
        AddToValues(-4, v.Own(9) ? 2 : 4);
        return;
    }
    if (v.Matches({{5, kX}, {15, kE}, {9, kNotOwn}})) {
        AddToValues(v.Class(10) > kSecondLineClass ? -2 : v.Other(9) ? 0 : 2, -4);
        return;
    }
    AddToValues(-4, -4);
}

// ---- The far shapes of a one-point extension -----------------------------------------

// An other knight stone beside the stone below with the edge two lines further: A
// falls by the group value below and 2 more.
void OpenEdgeRule(const View& v) {
    static constexpr Need kOpenEdge[] = {
        {3, kO},  {12, kX}, {0, kE},  {1, kE},  {2, kE},  {4, kE},  {5, kE},  {6, kE},
        {7, kE},  {8, kE},  {10, kE}, {11, kE}, {35, kE}, {13, kE}, {16, kE}, {17, kE},
        {18, kE}, {19, kE}, {29, kE}, {30, kE}, {31, kE}, {23, kE}, {53, kE}, {54, kE}};
    if (v.Matches(kOpenEdge))
        AddToValues(-CompressedGroupAt(v, 3) - 2, 0);
}

// B falls by 4 and A rises by 2, the open-edge rule following by a second-line point
// two below.
void BesideWithoutTheEdge(const View& v) {
    AddToValues(2, -4);
    if (v.Class(11) == kSecondLineClass)
        OpenEdgeRule(v);
}

// The rows with an other stone at the knight point beside the stone below (code 12),
// each tried in the view and then in its mirror before the next row.
bool FarOwnStoneBesideKnight(const View& v) {
    if (!v.Matches({{12, kX}, {26, kO}, {13, kE}, {14, kE}, {15, kE}}))
        return false;
    const bool edge = !v.Own(11) && v.Class(10) <= kSecondLineClass;
    AddToValues(3 + (edge ? 3 : 0) - CompressedGroupAt(v, 3), -4);
    return true;
}

bool OwnStoneTwoAboveBesideKnight(const View& v) {
    if (!v.Matches({{12, kX}, {9, kO}, {13, kE}, {15, kE}, {16, kE}, {17, kE}, {14, kNotOther}}))
        return false;
    const int c = v.Class(10);
    if (c <= kSecondLineClass)
        AddToValues(2 * c - 6, -4);
    else
        BesideWithoutTheEdge(v);
    return true;
}

bool FarOtherStonesBesideKnight(const View& v) {
    if (!v.Other(12) ||
        !(v.Other(15) || (v.Other(34) && !v.Other(52)) || (v.Other(27) && !v.Other(51))))
        return false;
    AddToValues(-CompressedGroupAt(v, 3), 0);
    BesideWithoutTheEdge(v);
    return true;
}

bool LoneKnightStone(const View& v) {
    if (!v.Matches({{12, kX}, {13, kE}, {16, kE}, {17, kE}}))
        return false;
    AddToValues(-CompressedGroupAt(v, 3) - 1, -4);
    if (v.Class(23) == kSecondLineClass)
        OpenEdgeRule(v);
    return true;
}

bool KnightStoneBesideRows(const View& v) {
    for (auto row : {FarOwnStoneBesideKnight, OwnStoneTwoAboveBesideKnight,
                     FarOtherStonesBesideKnight, LoneKnightStone})
        for (const View& w : {v, v.Mirrored()})
            if (row(w))
                return true;
    return false;
}

// The far rows by an other stone on a knight point beside the upper (2,2)
// points; true when one matched.
bool FarKnightRow(const View& w, int row) {
    switch (row) {
    case 0:
        if (!w.Matches({{26, kO}, {12, kX}, {13, kX}, {14, kE}, {15, kE}, {33, kNotOwn}}))
            return false;
        AddToValues(3 - CompressedGroupAt(w, 3), -4);
        return true;
    case 1:
        if (!w.Matches({{14, kO}, {13, kX}, {12, kNotOwn}}))
            return false;
        AddToValues((w.Own(15) ? 8 : 4) + (w.Class(10) <= kSecondLineClass ? 3 : 0), -4);
        return true;
    case 2:
        if (!w.Matches({{15, kO}, {13, kX}, {12, kNotOwn}, {14, kNotOther}, {9, kE}, {33, kE}}))
            return false;
        AddToValues(-5, -5);
        return true;
    default:
        if (!w.Matches({{12, kX}, {13, kX}, {16, kE}, {17, kE}}))
            return false;
        AddToValues(-CompressedGroupAt(w, 3), -4);
        if (w.Class(23) == kSecondLineClass)
            OpenEdgeRule(w);
        return true;
    }
}

void FarShapes(const View& v) {
    // Rows come in mirror pairs: each row's mirror is tried right after it.
    for (int row = 0; row < 4; ++row)
        for (const View& w : {v, v.Mirrored()})
            if (FarKnightRow(w, row))
                return;
    if (KnightStoneBesideRows(v))
        return;
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{15, kO}, {9, kX}, {20, kH}, {21, kE}, {50, kE}, {12, kE}, {13, kE},
                        {14, kE}, {16, kE}, {17, kE}, {18, kE}, {19, kE}, {8, kE}, {10, kE},
                        {11, kE}, {32, kE}, {33, kE}, {34, kE}, {35, kE}})) {
            AddToValues(8, -2);
            return;
        }
    AddToValues(-4, -4);
}

// The other stone at code 8 alone up to distance 2 and on the knight ring, by the edge.
constexpr Need kLoneSideStone[] = {
    {9, kE},  {10, kE}, {11, kE}, {32, kE}, {33, kE}, {34, kE}, {35, kE}, {12, kE},
    {13, kE}, {14, kE}, {15, kE}, {16, kE}, {17, kE}, {18, kE}, {19, kE}, {24, kE},
    {25, kE}, {20, kE}, {21, kH}};

// Code 8 holds an other stone, code 10 does not.
void OneSideOther(const View& v, bool mirrored) {
    AddToValues(0, -4);
    if (v.Matches({{17, kX}, {12, kNotOwn}, {13, kNotOwn}, {16, kNotOwn}, {18, kNotOther},
                    {19, kNotOther}})) {
        if (!(v.Own(19) && v.Libs(19) >= 2 && v.Empty(12))) {
            const int a = (v.Own(11) ? 4 : 0) + (v.Own(18) || v.Own(19) ? 1 : 0);
            const int k = a < 4 ? (v.Own(9) ? 2 : 0) + (v.Own(14) || v.Own(15) ? 1 : 0) : 0;
            AddToValues(std::max(6 - a - k, 0), 0);
        }
        return;
    }
    const int edge = v.Class(10) <= kSecondLineClass ? 3 : 0;
    if (v.Matches({{26, kO}, {14, kE}, {15, kE}})) {
        AddToValues(4 + edge, 0);
        return;
    }
    if (v.Own(14)) {
        AddToValues((v.Own(15) ? 9 : 5) + edge, 0);
        return;
    }
    if (v.Matches({{33, kO}, {13, kE}, {14, kE}, {15, kE}})) {
        AddToValues(3 + (edge != 0 ? 1 : 0) + (v.Own(17) || v.Own(18) ? 1 : 0) +
                        (v.Own(11) ? 1 : 0),
                    0);
        AppraiseExtensionGroups(v, mirrored);
        return;
    }
    if (v.Matches({{9, kO}, {26, kX}, {13, kE}, {14, kE}, {15, kE}, {21, kE}, {50, kE}})) {
        AddToValues(-4, 0);
        return;
    }
    if (v.Own(15))
        return;
    if (v.Own(9) && !v.Other(14)) {
        AddToValues(1, 0);
        return;
    }
    if (v.Matches(kLoneSideStone)) {
        // The usual fall of B stands only when the stone below has a group.
        if (LookUpGroup(v, 3).found)
            return;
        if (LookUpGroup(v, 8).found)
            AddToValues(0, 4);
        else
            AddToValues(-2, 2);
        return;
    }
    if (v.Matches({{9, kE}, {10, kE}, {33, kE}, {13, kE}, {14, kE}, {15, kE}, {16, kE}})) {
        // The edge two lines below the stone below, open on the far side as the
        // extension's open-edge rule reads it.
        static constexpr Need kOpenEmptyEdge[] = {{11, kE}, {17, kE}, {18, kE}, {19, kE},
                                                  {23, kE}, {29, kE}, {30, kE}, {31, kE},
                                                  {35, kE}, {53, kE}, {54, kE}};
        if (v.Class(23) == kSecondLineClass && v.Matches(kOpenEmptyEdge))
            AddToValues(-2, 0);
        AppraiseExtensionGroups(v, mirrored);
        return;
    }
    AddToValues(-4, -4);
}

void OpenAbove(const View& v) {
    const bool ownWest = v.Own(5), ownEast = v.Own(6);
    const bool otherWest = v.Other(5), otherEast = v.Other(6);
    if (ownWest && ownEast) {
        AddToValues(-4, -4);
        return;
    }
    if (otherWest && otherEast) {
        AddToValues(-2, -2);
        return;
    }
    if (ownWest || ownEast) {
        const View w = ownEast ? v : v.Mirrored();  // the own stone at code 6
        if (w.Other(5))
            OwnAndOtherAbove(w, !ownEast);
        else
            OwnAboveOnly(w, !ownEast);
        return;
    }
    if (otherWest || otherEast) {
        OtherAboveOnly(otherWest ? v : v.Mirrored());
        return;
    }
    const bool west = v.Other(8), east = v.Other(10);
    if (!west && !east) {
        FarShapes(v);
        return;
    }
    if (west && east) {
        AddToValues(0, -4);
        if (v.Own(9) && !v.Other(14) && !v.Other(15) && (v.Own(14) || v.Own(15)))
            AddToValues(2, 0);
        if (v.Own(11) || (v.Own(18) && v.Own(19)))
            AddToValues(-2, 0);
        if (!v.Other(12) && !v.Other(17))
            AddToValues(5, 0);
        return;
    }
    OneSideOther(west ? v : v.Mirrored(), !west);
}

// ---- Lower diagonals -------------------------------------------------------------------

bool HangingConnection(const View& v) {
    if (!v.Matches({{6, kO}, {34, kO}, {9, kX}, {10, kX}, {15, kX}, {16, kX}, {0, kE}, {1, kE},
                     {2, kE}, {5, kE}, {7, kE}, {4, kNotOther}}))
        return false;
    bool sound = true;
    for (int k : {9, 10}) {
        const int liberties = v.Libs(k);
        if (v.Marked(k) || liberties == 1)
            sound = false;
        else if (liberties == 2)
            sound = sound && (k == 9 ? v.Other(14) && !(v.Own(13) && v.Libs(13) >= 2)
                                     : v.Other(17));
    }
    if (sound && v.ProbeBesideSucceeds(2, 7, kOtherSide) && v.OtherTrial(5) > 2 &&
        !v.Marked(35)) {
        if (v.Firm(35))
            AddToValues(8, 8);
    } else {
        AddToValues(-4, -4);
    }
    return true;
}

bool DiagonalPairs(const View& v) {
    int d = 0;
    bool matched = false;
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{34, kO}, {9, kX}, {10, kX}, {15, kNotOwn}, {16, kNotOwn}}) && w.Sound(34)) {
            const int others = (w.Other(15) ? 1 : 0) + (w.Other(16) ? 1 : 0);
            const int rule = others == 0 ? -4 : others == 2 ? 4 : 2;
            d += rule < 0 && d < 0 ? 0 : rule;
            matched = true;
        }
    if (matched)
        AddToValues(d, d);
    return matched;
}

void NoLowerOther(const View& v) {
    if (HangingConnection(v) || HangingConnection(v.Mirrored()) || DiagonalPairs(v)) {
        WedgeBonus(v);
        return;
    }
    if (WedgeBonus(v))
        return;
    if (v.Own(4) || v.Own(7)) {
        for (const View& w : {v, v.Mirrored()})
            if (w.Matches({{4, kO}, {8, kX}, {0, kE}, {1, kE}, {2, kE}, {5, kE}, {6, kE},
                            {7, kE}, {13, kNotOwn}}) &&
                Below() < 4 && (w.Other(13) || w.Libs(8) >= 3)) {
                AddToValues(5, 1);
                return;
            }
        return;
    }
    OpenAbove(v);
}

// The cut-through value; false when its chains do not allow it.
bool CutThrough(const View& v) {
    if (Below() == 1 ? v.Stones(3) < 3 : (v.Marked(4) || v.Marked(7)))
        return false;
    const bool spared = v.Edge(23) && v.Empty(5) && v.Empty(6) && v.Empty(11) &&
                        v.ProbeSucceeds(11, kOtherSide);
    AddToValues(12, spared ? 0 : 12);
    return true;
}

void BothLowerOther(const View& v) {
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{8, kO}, {13, kO}, {4, kX}, {7, kX}, {0, kE}, {1, kE}, {2, kE}, {5, kE}})) {
            if (!w.Marked(4))
                AddToValues(14, 14);
            return;
        }
    const bool west = v.Other(5), east = v.Other(6);
    if (!west && !east) {
        CutThrough(v);
        return;
    }
    if (west != east) {
        if (!CutThrough(v))
            return;
        const int extension = static_cast<int8_t>(CallSlot(west ? 186 : 187, v.P()).value);
        if (extension >= 0)
            AddToValues(extension / 2, extension);
        return;
    }
    MedianEscape(v);
}

// Other stone at code 4, own stone at code 7.
void LowerOtherAndOwn(const View& v) {
    const bool west = v.Other(5), east = v.Other(6);
    if (west && east) {
        TwoPointEscapeValue(v, Below(), 1, 0);
        return;
    }
    if (west || east) {
        RunWedgePairs(v);
        if (v.Matches({{7, kO}, {4, kX}, {6, kX}})) {
            AddToValues(2, 6);
        } else if (v.Matches({{7, kO}, {4, kX}, {5, kX}, {6, kE}})) {
            AddToValues(v.Other(16) ? 4 : 2, 0);
        }
        return;
    }
    if (Below() == 2) {
        if (v.Matches({{6, kO}, {7, kO}, {4, kX}, {10, kX}, {0, kE}, {1, kE}, {2, kE}}))
            AddToValues(-4, -2);
        return;
    }
    if (v.Matches({{5, kO}, {7, kO}, {4, kX}, {0, kE}, {1, kE}, {2, kE}, {6, kE}}) &&
        v.Sound(4) && v.Libs(4) > 2) {
        if (v.Other(15) || v.Other(16))
            AddToValues(5, 0);
        else if (v.Other(10) && Below() <= 3)
            AddToValues(v.Libs(10) > 2 ? 4 : 3, 0);
        else if (!(v.Influence(6) >= 5 && Below() > 3))
            AddToValues(3, 0);
    } else if (v.Matches({{7, kO}, {4, kX}, {19, kX}, {26, kH}, {20, kH}, {28, kE}, {29, kE},
                           {30, kE}, {31, kE}})) {
        AddToValues(8, 0);
    }
}

// A reader of one side, the mirrored view reading the other one.
int SideReading(const View& v, bool mirrored, int westSlot, int eastSlot) {
    return static_cast<int8_t>(CallSlot(mirrored ? eastSlot : westSlot, v.P()).value);
}

// Both upper diagonals own beside the other stone at code 4.
void BothUpperOwn(const View& v, bool mirrored) {
    if (Below() <= 2) {
        AddToValues(v.Sound(3) ? 10 : 0, 2);
        return;
    }
    if (scratch.flankLibertiesW == 2)
        return;
    if (!v.Own(9)) {
        AddToValues(3, 3);
        return;
    }
    const int flank = UpperFlankReading(v, mirrored, 4);
    int escape = 0;
    {
        TrialStones stones;
        stones.Other(v.P(), 4);
        stones.Other(v.Point(0), 4);
        stones.Own(v.Point(2), 4);
        escape = EscapeAt(v, 1);
    }
    const int gain = std::min(escape, flank);
    AddToValues(gain, gain);
}

// One own upper diagonal, at code 5 beside the other stone.
void OneUpperOwn(const View& v, bool mirrored) {
    if (!v.Own(5))
        return;
    if (v.Matches({{19, kX}, {17, kE}, {18, kE}})) {
        const int times = v.Class(10) == kFirstLineClass ? 2 : 1;
        AddToValues(5 * times, 4 * times);
        return;
    }
    if (Below() <= 2) {
        if (v.Sound(3))
            AddToValues(12, 8);
        else
            AddToValues(6, 6);
        return;
    }
    if (!v.Firm(4))
        return;
    if (v.Other(6)) {
        AddToValues(6, 8);
        return;
    }
    if (v.Libs(4) <= 2)
        return;
    int d = SideReading(v, mirrored, 156, 157);
    const int flank = scratch.flankLibertiesW;
    const int x = flank >= 4 ? flank : v.Other(32) ? v.Libs(32) : 0;
    if (x > 3)
        d += std::min(x - 3, 2);
    AddToValues(d + 1, d);
}

// One other upper diagonal, the opposite one empty.
void OneUpperOther(const View& v, bool mirrored) {
    RunWedgePairs(v);
    if (v.Matches({{6, kX}, {5, kE}})) {
        AddToValues(2 * SideReading(v, mirrored, 156, 157), 8);
        return;
    }
    if (!v.Matches({{5, kX}, {12, kX}, {8, kE}, {13, kE}, {20, kH}}))
        return;
    if (v.Libs(4) <= 2) {
        AddToValues(8, 0);
        return;
    }
    const int extension = SideReading(v, mirrored, 186, 187) + 2;
    AddToValues(Half(extension) + 4, extension);
    // Code 13 is empty in this row, so a further rise for an own stone there with
    // an own play at code 0 can never apply.
    AddToValues(SideReading(v, mirrored, 156, 157), 0);
}

// Code 11 empty below the other stone's side: the side's low-hane scorer, then
// how far the other side runs out once the candidate is taken. A candidate by the
// edge (code 8 or 23 near it) gains 1 more for the other side, the amount of the
// neighbouring blocking rules' smallest step, and a flank short of liberties 2
// more for the own side, as the flank rules beside it rise for a weak flank.
void OpenBelowSide(const View& v, bool mirrored) {
    CallSlot(mirrored ? 164 : 163, v.P());
    int escape = 0;
    {
        TrialStones stones;
        stones.Own(v.P(), 4);
        CallSlot(126);
        escape = EscapeAt(v, 0);
        CallSlot(126);
    }
    AddToValues(0, escape > 0 ? 10 - escape : 10);
    if (v.Class(8) <= kSecondLineClass || v.Class(23) <= kSecondLineClass)
        AddToValues(0, 1);
    if (scratch.flankLibertiesW <= 2)
        AddToValues(2, 0);
}

// Both upper diagonals empty: the points at distance 2 beside and below.
void NoUpperStone(const View& v, bool mirrored) {
    if (v.Own(8) && v.Own(13)) {
        AddToValues(std::min(2 * (scratch.flankLibertiesW - 1), 6), 14);
        return;
    }
    if (v.Own(11)) {
        CallSlot(mirrored ? 164 : 163, v.P());
        return;
    }
    if (v.Empty(11)) {
        OpenBelowSide(v, mirrored);
        return;
    }
    if (!v.Other(11))
        return;
    if (!v.Empty(19)) {
        if (v.Sound(19))
            AddToValues(2, 6);
        else if (!v.Firm(19))
            AddToValues(0, -2);
    } else if (const int influence = v.Influence(19); influence >= -3 && influence <= -2) {
        AddToValues(0, -4);
    }
    CallSlot(mirrored ? 164 : 163, v.P());
}

// The other stone at code 4, code 7 empty: first the cuts from afar, then the upper
// diagonals; `mirrored` says the view is the mirror, so the readers read the other
// side.
void LowerOtherOnly(const View& v, bool mirrored) {
    if (v.Matches({{4, kX}, {11, kX}, {0, kE}, {2, kE}, {7, kE}, {35, kE}, {17, kE}, {18, kE},
                   {30, kE}, {23, kE}, {39, kH}}) &&
        v.Class(10) != kFirstLineClass)
        AddToValues(0, -7);
    if (v.Matches({{30, kO}, {4, kX}, {11, kX}}))
        AddToValues(0, -8);
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{18, kO}, {11, kX}, {30, kX}}))
            AddToValues(0, w.Class(23) == kSecondLineClass ? -8 : -4);
    if (v.Matches({{32, kO}, {4, kX}, {11, kE}, {19, kE}}))
        AddToValues(0, -8);
    const bool own5 = v.Own(5), own6 = v.Own(6), other5 = v.Other(5), other6 = v.Other(6);
    if (own5 && own6)
        BothUpperOwn(v, mirrored);
    else if (own5 || own6)
        OneUpperOwn(v, mirrored);
    else if (other5 && other6)
        TwoPointEscapeValue(v, Below() + 1, 1, 0);
    else if (other5 || other6)
        OneUpperOther(v, mirrored);
    else
        NoUpperStone(v, mirrored);
}

} // namespace

void OpenSidesFreeAbove(const View& v) {
    const bool west = v.Other(4), east = v.Other(7);
    if (!west && !east) {
        NoLowerOther(v);
        return;
    }
    if (west && east) {
        if (Below() == 1 && v.Stones(3) < 3)
            return;
        if (v.Libs(4) < 2 || v.Libs(7) < 2)
            return;
        BothLowerOther(v);
        return;
    }
    const View w = west ? v : v.Mirrored();  // the other stone at code 4
    if (w.Marked(4))
        return;
    if (w.Libs(4) < 2) {
        AddToValues(-4, -4);
        return;
    }
    scratch.flankLibertiesW = Saturated(w.Libs(4));
    if (w.Own(7))
        LowerOtherAndOwn(w);
    else
        LowerOtherOnly(w, !west);
}

} // namespace engine::shape
