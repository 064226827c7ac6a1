// Group strength and openness for the centre and open-point evaluators.
#include "engine/core/shape/ShapeGroups.h"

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

void AppraiseExtensionGroups(const View& base, bool east) {
    const View v = east ? base.Mirrored() : base;
    ShapeScratch& s = scratch;
    AddToValues(-CompressedGroupAt(v, 3), 0);
    const int n = CompressedGroupAt(v, 8);
    s.nearGroupValue = Saturated(n);
    s.openArea = 0;
    s.innerRingMask = east ? 0x50150u : 0x140540u;
    s.outerRingMask = east ? 0x4050150u : 0x10140540u;
    int open = 0;
    for (int k : {6, 15, 9}) {
        open = std::max(open, RateOpenSurroundings(v, k));
        if (open == 3)
            break;
    }
    if (open == 0) {
        s.groupStrength = n == 0 ? -1 : 0;
    } else {
        s.groupStrength = Saturated(n + open);
        open = (open + 1) / 2;
    }
    s.openArea = static_cast<uint8_t>(open);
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
    int value = s.openArea;
    if ((s.openArea & 0x80) != 0) {
        value = n;
        s.groupStrength = Saturated(s.groupStrength + n);
    }
    if (value >= 4)
        value -= 3;
    if (value > 0 && value > s.groupStrength)
        s.groupStrength = Saturated(value);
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

} // namespace engine::shape
