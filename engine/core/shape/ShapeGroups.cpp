// Group strength and openness for the centre and open-point evaluators.
#include "shape/ShapeGroups.h"

#include <algorithm>
#include <bit>

namespace engine::shape {

int CompressGroupValue(int value) {
    value &= 0xFF;
    return value <= 2 ? value : std::min(3 + (value - 1) / 8, 5);
}

GroupLookup LookUpGroup(const View& v, int k) {
    const EngineResult group = CallSlot(146, v.P(), v.Code(k));
    if (group.order < 0)
        return {false, 0};
    return {true, (group.value >> 8) & 0xFF};
}

int CompressedGroupAt(const View& v, int k) {
    const GroupLookup group = LookUpGroup(v, k);
    return group.found ? CompressGroupValue(group.value) : 0;
}

namespace {

// The masks read two bits a cell, the own bit first: the low word over the knight
// ring (inner) or the (3,1) ring (outer) as the working form keeps them, the high
// word over the points at distance 2 (inner) or 3 (outer) and the (2,2) diagonals.
uint32_t InnerWord(const CodeWorkingForm& form) {
    return (form.outer & 0xFFFFu) | (form.inner & 0xFFFF0000u);
}

uint32_t OuterWord(const CodeWorkingForm& form) {
    return (form.outer >> 16) | (static_cast<uint32_t>(form.distance3) << 16) |
           ((form.inner >> 24) << 24);
}

int StonesUnder(uint32_t word, uint32_t mask) { return std::popcount(word & mask); }

} // namespace

int RateOpenSurroundings(const View& v, int k) {
    if (v.Class(k) != 4)
        return 0;
    const KeptView kept;
    if (CallSlot(151, v.P(), v.Code(k)).refused)
        return 0;
    const CodeWorkingForm& form = eng.loadedCode;
    if ((form.inner & 0xFFFFu) != 0)
        return 0;
    const int inner = StonesUnder(InnerWord(form), scratch.innerRingMask);
    if (inner > 0)
        return inner <= 2 ? 1 : 0;
    const int outer = StonesUnder(OuterWord(form), scratch.outerRingMask);
    return outer == 0 ? 3 : outer <= 2 ? 2 : 1;
}

int AccumulateGroupStrength(const GroupLookup& group) {
    if (!group.found)
        return 0;
    const int c = CompressGroupValue(group.value) - 1;
    if (c <= 0)
        return c;
    const int g = scratch.groupStrength;
    scratch.groupStrength = Saturated(g > 0 ? g + c / 2 : c / 2);
    return c;
}

void MaxGroupStrength(const GroupLookup& group) {
    if (!group.found) {
        scratch.openArea |= 0x80;
        return;
    }
    const int h = (CompressGroupValue(group.value) + 1) / 2;
    scratch.groupStrength = std::max<int8_t>(scratch.groupStrength, Saturated(h));
}

void RaiseTally(const GroupLookup& group) {
    if (group.found)
        scratch.tally1 = std::max<int8_t>(scratch.tally1, Saturated(CompressGroupValue(group.value)));
}

namespace {

// value * (g + 3) / 6, a remainder of 3 or more rounding up; the product unsigned.
int ScaledByWeakGroup(int value, int g) {
    const int product = (value & 0xFF) * (g + 3);
    return static_cast<int8_t>(product / 6 + (product % 6 >= 3 ? 1 : 0));
}

} // namespace

void ScaleByGroupStrength(int toB, int toA, bool halveTwice) {
    int g = scratch.groupStrength;
    for (int i = 0; i < (halveTwice ? 2 : 1); ++i)
        g = Half(g + 1);
    g = std::min(g, 5);
    scratch.groupStrength = Saturated(g);
    if (g >= 3) {
        AddToValues(toA + g, toB + g);
        return;
    }
    const int plus = g > 0 ? g : 0;
    AddToValues(ScaledByWeakGroup(toA, g) + plus, ScaledByWeakGroup(toB, g) + plus);
}

namespace {

struct RatedCell {
    int code;
    bool onlyEmpty;
};

// The openness: the best rating of the cells under the set masks, stopping at 3.
int BestRating(const View& v, std::initializer_list<RatedCell> cells) {
    int open = 0;
    for (const RatedCell& cell : cells) {
        if (cell.onlyEmpty && !v.Empty(cell.code))
            continue;
        open = std::max(open, RateOpenSurroundings(v, cell.code));
        if (open == 3)
            break;
    }
    return open;
}

// The masks the openness ratings count stones under.
void SetRingMasks(uint32_t inner, uint32_t outer) {
    scratch.innerRingMask = inner;
    scratch.outerRingMask = outer;
}

// The strength a group of compressed value n starts from in an area of openness o.
void StartStrength(int n, int open) {
    ShapeScratch& s = scratch;
    s.nearGroupValue = Saturated(n);
    if (open == 0) {
        s.groupStrength = n == 0 ? -1 : 0;
    } else {
        s.groupStrength = Saturated(n + open);
        open = (open + 1) / 2;
    }
    s.openArea = static_cast<uint8_t>(open);
}

// After the scans: the near group value replaces the openness when a look-up found
// no group; a value of 4 or more loses 3 and raises the strength when larger.
void SettleStrength() {
    ShapeScratch& s = scratch;
    const int n = s.nearGroupValue;
    int value = s.openArea;
    if ((s.openArea & 0x80) != 0) {
        value = n;
        s.groupStrength = Saturated(s.groupStrength + n);
    }
    if (value >= 4)
        value -= 3;
    if (value > 0 && value > s.groupStrength)
        s.groupStrength = Saturated(value);
}

} // namespace

void AppraiseExtensionGroups(const View& v, bool east) {
    ShapeScratch& s = scratch;
    AddToValues(-CompressedGroupAt(v, 3), 0);
    const int n = CompressedGroupAt(v, 8);
    s.openArea = 0;
    SetRingMasks(east ? 0x50150u : 0x140540u, east ? 0x4050150u : 0x10140540u);
    StartStrength(n, BestRating(v, {{6, false}, {15, false}, {9, false}}));
    for (int k : {5, 14, 9, 26, 33, 21}) {
        if (k == 21 && v.Other(21)) {
            MaxGroupStrength(LookUpGroup(v, 21));
            continue;
        }
        const int influence = v.Influence(k);
        if (influence > 3)
            s.openArea |= 0x04;
        else if (influence <= -4)
            MaxGroupStrength(LookUpGroup(v, k));
    }
    SettleStrength();
    if (v.Own(14)) {
        if (v.Libs(14) > 2)
            AccumulateGroupStrength(LookUpGroup(v, 14));
    } else if (!v.Other(13) && !v.Other(14)) {
        for (int k : {33, 26})
            if (v.Own(k)) {
                if (v.Libs(k) > 2)
                    AccumulateGroupStrength(LookUpGroup(v, k));
                break;
            }
    }
    int g = s.groupStrength;
    if (g > 0)
        g = std::min(g, 5);
    int u = g >= 3 ? 2 + g : g == 2 ? 4 : g == 1 ? 2 : 1;
    const GroupLookup below = LookUpGroup(v, 3);
    if (below.found)
        u -= (CompressGroupValue(below.value) + 1) / 2;
    AddToValues(u - 2, 0);
}

namespace {

// One cell of a side scan for the groups of the view's own side (the view's colours
// exchanged for the other side's scan): an open cell, a sought stone, or a cell that
// decided otherwise.
enum class Scanned { Open, Sought, Decided };

Scanned ScanCell(const View& v, int k) {
    const uint8_t cell = v.Cell(k);
    if (cell == kOwn) {
        MaxGroupStrength(LookUpGroup(v, k));
        return Scanned::Sought;
    }
    if (cell != kEmpty)
        return Scanned::Decided;
    const int influence = v.Influence(k);
    if (influence <= -4) {
        scratch.openArea |= 0x04;
        return Scanned::Decided;
    }
    if (influence > 3) {
        MaxGroupStrength(LookUpGroup(v, k));
        return Scanned::Decided;
    }
    return Scanned::Open;
}

bool Decides(const View& v, int k) { return ScanCell(v, k) != Scanned::Open; }

// The scan of the own group behind the stone at code 4: along the upper diagonal
// when it is taken, else over the far side.
void ScanOwnSide(const View& v) {
    if (ScanCell(v, 6) == Scanned::Decided) {
        Decides(v, 14);
        Decides(v, 17);
        return;
    }
    const bool near15 = Decides(v, 15), near16 = Decides(v, 16);
    if (!near15 && !near16)
        Decides(v, 34);
    const bool north = Decides(v, 9);
    Decides(v, 10);
    if (!north)
        Decides(v, 27);
    Decides(v, 28);
}

// The further knight tallies over codes 8, 9, 13, 14 and 33, tried after the given
// three, whose amounts they follow (4 for a stone by the own stone's line, 3 for one
// a point farther): an other stone two above with the knight point 14 free (3); at
// the knight point 14 over an own stone two above (3, with the press below the
// facing stone); on
// the (2,2) point above the own stone with both knight points between free (3); two
// beside the candidate over the own stone with code 13 free (4). The last is a
// stone the other side could join by the candidate: an other trial stone there
// reads how far it runs (the escape at code 0), and h, half of it, above 0 lowers A
// by h and B by 3 (B by h and A by 3 for the other side's stone at code 7), as the
// second extension rule weighs the same reading.
struct FurtherTally {
    int tally = 0, code = -1;
};

int EscapeBesideOnTheCandidate(const View& v) {
    // The trial stone and the reading act for the view's other side, which the
    // colour swap gives when the view reads the colours exchanged.
    if (v.Exchanged())
        CallSlot(126);
    int escape = 0;
    {
        TrialStones stones;
        stones.Other(v.P(), 4);
        escape = EvaluateEscapePoint(v.Point(0));
    }
    if (v.Exchanged())
        CallSlot(126);
    return escape;
}

// The point below the facing stone (code 18), read from its own code reloaded in
// the current view: with the points beside and below it empty it is the own
// side's press under that stone, worth its point class less 2 (1 on the third
// line, 2 further in) to the side whose view this is.
void PressUnderTheFacingStone(const View& v) {
    const int press = std::max(v.Class(18) - 2, 0);
    const KeptView kept;
    if (!v.Empty(18) || CallSlot(151, v.P(), v.Code(18)).refused)
        return;
    if (v.At(v.Point(18)).Matches({{0, kE}, {2, kE}, {3, kE}}))
        AddToValues(v.Exchanged() ? 0 : press, v.Exchanged() ? press : 0);
}

FurtherTally FurtherKnightTally(const View& v) {
    if (v.Other(9) && v.Empty(14))
        return {3, 9};
    if (v.Other(14) && v.Own(9)) {
        PressUnderTheFacingStone(v);
        return {3, 14};
    }
    if (v.Other(33) && v.Empty(13) && v.Empty(14))
        return {3, 33};
    if (v.Other(8) && v.Empty(13)) {
        const int h = Half(EscapeBesideOnTheCandidate(v));
        if (h > 0)
            AddToValues(v.Exchanged() ? -3 : -h, v.Exchanged() ? -h : -3);
        return {4, 8};
    }
    return {};
}

// The knight tally of the other side's stones above the own stone at code 4, with the
// group strength raised by the groups it meets.
int KnightTally(const View& v) {
    int tally = 0, looked = -1;
    if (v.Other(13)) {
        tally = 4;
        looked = 13;
    } else if (v.Empty(9) && v.Other(14)) {
        tally = 3;
        looked = 14;
    } else if (!v.Own(14) && !v.Own(15) && v.Empty(21) && v.Other(26)) {
        tally = 2;
        looked = 26;
    } else if (const FurtherTally further = FurtherKnightTally(v); further.tally > 0) {
        tally = further.tally;
        looked = further.code;
    }
    if (looked < 0)
        return 0;
    AccumulateGroupStrength(LookUpGroup(v, looked));
    AccumulateGroupStrength(LookUpGroup(v, 7));
    if (v.Class(34) <= kSecondLineClass)
        tally += 2;
    return tally;
}

struct SideStrength {
    int strength;
    int tally;
};

// One side of the two-sided appraisal, for the stone at code 4 of `v`.
SideStrength AppraiseDiagonalSide(const View& v, uint32_t inner, uint32_t outer) {
    scratch.openArea = 0;
    SetRingMasks(inner, outer);
    StartStrength(CompressedGroupAt(v, 4), BestRating(v, {{6, false}, {15, true}, {9, true}}));
    ScanOwnSide(v);
    SettleStrength();
    const int tally = KnightTally(v);
    return {scratch.groupStrength, tally};
}

// A side's strength halved into 1 to 5, and its tally scaled when the side is weak.
SideStrength Combined(SideStrength side) {
    int s = side.strength;
    if (s > 0)
        s = std::min((s + 1) / 2, 5);
    const int t = s < 3 ? ScaledByWeakGroup(side.tally, s) : side.tally;
    return {s, t};
}

int LargerPlusQuarter(int x, int y) {
    return std::max(x, y) + (std::min(x, y) >> 2);
}

} // namespace

void AppraiseTwoSidedGroups(const View& v) {
    const SideStrength own = AppraiseDiagonalSide(v, 0x280A80u, 0x20280A80u);
    scratch.tally1 = Saturated(own.strength);
    scratch.tally2 = Saturated(own.tally);
    const SideStrength other =
        AppraiseDiagonalSide(v.Through(kMirrorCodes, true), 0x50150u, 0x4050150u);
    scratch.tally3 = Saturated(other.tally);
    const SideStrength first = Combined(own), second = Combined(other);
    const int full1 = first.tally + first.strength, half1 = Half(full1);
    const int full2 = second.tally + second.strength, half2 = Half(full2);
    AddToValues(LargerPlusQuarter(half1, full2), LargerPlusQuarter(full1, half2));
}

namespace {

// Two other stones about the candidate. The amounts follow the crossed diagonals'
// knight tallies beside them, 2 for a firm other knight stone: 3 and 3 for the knight
// stones 13 and 18 on both sides of the diagonal stone; 3 and 2 where one of them
// stands on the knight point nearer the diagonal stone (14 or 17), 2 and 3 where it
// stands on the farther one (15 or 16), 2 and 2 for 14 and 17; 1 and 2 where a (3,1)
// stone stands for one knight stone, 1 and 1 where two do. Twins across the
// diagonal through code 4 follow their rows.
struct StonePairRow {
    int first, second;
    int toA, toB;
};

constexpr StonePairRow kSingleDiagonalPairs[] = {
    {13, 18, 3, 3}, {15, 18, 2, 3}, {16, 13, 2, 3}, {13, 17, 3, 2},
    {14, 18, 3, 2}, {14, 17, 2, 2}, {13, 30, 1, 2}, {18, 25, 1, 2}, {26, 18, 1, 2},
    {29, 13, 1, 2}, {25, 30, 1, 1}, {26, 29, 1, 1},
};

} // namespace

void AppraiseSingleDiagonalGroups(const View& v) {
    scratch.openArea = 0;
    SetRingMasks(0x282A80u, 0x20282A80u);
    StartStrength(CompressedGroupAt(v, 4), BestRating(v, {{6, true}, {9, true}, {10, true}}));
    ScanOwnSide(v);
    SettleStrength();
    // A pair whose chain is at exactly two liberties is the other side's weakness;
    // a firmer pair raises the strength by its groups, and the strength scales the
    // row's amounts into A and B.
    for (const StonePairRow& row : kSingleDiagonalPairs) {
        if (!v.Other(row.first) || !v.Other(row.second))
            continue;
        if (v.Libs(row.first) == 2 || v.Libs(row.second) == 2) {
            AddToValues(-2, 2);
            return;
        }
        AccumulateGroupStrength(LookUpGroup(v, row.first));
        AccumulateGroupStrength(LookUpGroup(v, row.second));
        ScaleByGroupStrength(row.toB, row.toA);
        return;
    }
}

namespace {

// One cell of the scan for the other side's group: an other stone, or an open
// cell whose influence leans to either side, decides the cell's line.
bool OtherScanDecides(const View& v, int k) {
    const uint8_t cell = v.Cell(k);
    if (cell == kOther) {
        MaxGroupStrength(LookUpGroup(v, k));
        return true;
    }
    if (cell != kEmpty)
        return true;
    const int influence = v.Influence(k);
    if (influence > 3) {
        scratch.openArea |= 0x04;
        return true;
    }
    if (influence <= -4) {
        MaxGroupStrength(LookUpGroup(v, k));
        return true;
    }
    return false;
}

// One side of the distant appraisal read by its points. The value counts the
// side's open points: 1, and 1 more for every two empty ones (at most 4). Every
// settled chain of more than 2 liberties met adds to the strength; an own one on
// the side's (2,2) point (code 32 or 35) stands behind the
// candidate and lowers A by its compressed value less 1; an other chain of 2
// liberties or fewer is a small penalty of 1 (it may be taken instead).
struct DistantSide {
    int value = 1;
    int penalty = 0;
};

DistantSide ReadDistantSide(const View& v, const int (&codes)[6]) {
    DistantSide side;
    int open = 0;
    for (int k : codes) {
        if (v.Empty(k)) {
            ++open;
            continue;
        }
        if (v.Edge(k))
            continue;
        if (v.Libs(k) <= 2) {
            if (v.Other(k))
                side.penalty = 1;
            continue;
        }
        if (!v.Sound(k))
            continue;
        const int c = AccumulateGroupStrength(LookUpGroup(v, k));
        if (v.Own(k) && k == codes[2] && c > 0)
            AddToValues(-c, 0);
    }
    side.value = std::min(1 + open / 2, 4);
    return side;
}

// A side total with the strength g: for g below 3 the rounded third of
// (g + 3) times the value, then g added when positive, less the penalty.
int DistantTotal(const DistantSide& side, int g) {
    int total = side.value;
    if (g < 3) {
        const int product = total * (g + 3);
        total = product / 3 + (product % 3 >= 2 ? 1 : 0);
    }
    return total + std::max(g, 0) - side.penalty;
}

// A total with g as a bonus: the combined magnitude when both count, else the sum.
int DistantBonus(int total, int g) {
    if (total > 0 && g > 0 && !(total == 1 && g == 1))
        return CombineMagnitudes(total, g);
    return total + g;
}

void RaiseBonus(int8_t& bonus, int value) {
    if (value > bonus)
        bonus = Saturated(value);
}

} // namespace

void AppraiseDistantGroups(const View& v, int n, int danger) {
    struct RatedPoint {
        int code;
        uint32_t inner, outer;
    };
    static constexpr RatedPoint kRated[] = {
        {5, 0xA0AA0u, 0x280A0AA0u}, {6, 0x280AA0u, 0x28280AA0u}, {9, 0x2A2AA8u, 0x282A2AA8u}};
    scratch.openArea = 0;
    int open = 0;
    for (const RatedPoint& point : kRated) {
        if (!v.Empty(point.code))
            continue;
        SetRingMasks(point.inner, point.outer);
        open = std::max(open, RateOpenSurroundings(v, point.code));
        if (open == 3)
            break;
    }
    StartStrength(n, open);
    // The north lines, each read up to the first cell that decides it.
    static constexpr int kNorthLines[][3] = {{5, 14, 26}, {9, 21, -1}, {6, 15, 27}};
    for (const auto& line : kNorthLines)
        for (int k : line)
            if (k < 0 || OtherScanDecides(v, k))
                break;
    SettleStrength();
    if (v.Own(11) && (v.Own(5) || v.Own(6)) && (v.Own(19) || v.Own(18)))
        return;
    // Other stones on both sides of a diagonal pair below: 1 from B for each pair.
    if (v.Other(8) && v.Other(16))
        AddToValues(0, -1);
    if (v.Other(10) && v.Other(13))
        AddToValues(0, -1);
    static constexpr int kWestSide[6] = {8, 12, 32, 19, 20, 24};
    static constexpr int kEastSide[6] = {10, 17, 35, 18, 22, 29};
    const DistantSide west = ReadDistantSide(v, kWestSide), east = ReadDistantSide(v, kEastSide);
    const bool westFirst = west.value >= east.value;
    const DistantSide& larger = westFirst ? west : east;
    const DistantSide& smaller = westFirst ? east : west;
    int g = scratch.groupStrength;
    if (g > 0) {
        g = std::min(Half(g + 1), 5);
        if (!v.Empty(5) || !v.Empty(6))
            g = Half(g);
    }
    if (danger >= 2) {
        AddToValues(0, -2);
        return;
    }
    RaiseBonus(scratch.bonusB, DistantBonus(DistantTotal(larger, g), g));
    if (!v.Own(5) && !v.Own(6))
        RaiseBonus(scratch.bonusA, DistantBonus(DistantTotal(smaller, g), g));
}

} // namespace engine::shape
