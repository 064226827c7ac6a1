// Module 15: the open-point evaluator, which goes on with a view of the centre
// evaluator whose four neighbours are empty, the distant-stone shapes, and the
// group-strength routines of the appraisals.
#include "engine/core/shape/ShapeGroups.h"

namespace engine::shape {

namespace {

bool Matches(const View& v, std::initializer_list<Need> shape) {
    return v.Matches(std::span<const Need>(shape.begin(), shape.size()));
}

// An own stone in a far corner of the (2,2) diagonal below with the other side's
// stone beside it.
void FarCornerRules(const View& v) {
    for (const View& w : {v, v.Mirrored()})
        if (Matches(w, {{32, kO}, {24, kX}, {0, kE}, {1, kE}, {2, kE}, {3, kE}, {4, kE},
                        {5, kE}, {6, kE}, {7, kE}, {8, kE}, {12, kE}, {13, kE}, {19, kE},
                        {20, kE}})) {
            AddToValues(-2, 0);
            return;
        }
}

// An own stone three below on the third line; true when it decided.
bool ThirdLineStoneBelow(const View& v) {
    for (const View& w : {v, v.Mirrored()}) {
        if (!Matches(w, {{0, kE}, {1, kE}, {2, kE}, {3, kE}, {4, kE}, {5, kE}, {6, kE}, {7, kE},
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

void DistantStones(const View& v) {
    for (int k = 0; k < 8; ++k)
        if (!v.Empty(k)) {
            FarCornerRules(v);
            return;
        }
    if (!ThirdLineStoneBelow(v))
        FarCornerRules(v);
}

void OpenPoint(const View& v) {
    if (!v.Empty(4) || !v.Empty(7))
        return;
    if (!v.Empty(11))
        return;
    if (v.Empty(18) && v.Empty(19))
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
