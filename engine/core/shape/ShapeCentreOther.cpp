// Module 14: an own stone below with the other side's stones on the flanks. The
// rows are written with the other flank at code 0; the other side's twin reads them
// through the mirrored view.
#include "engine/core/shape/ShapeCentre.h"

#include <algorithm>

namespace engine::shape {

namespace {

constexpr int kOwnSide = 1, kOtherSide = 2;

int Below() { return scratch.flankLibertiesS; }

// ---- Other stones on both flanks and above ---------------------------------------

void ThreeSidesOther(const View& v) {
    if (!v.ProbeSucceeds(kHere, kOwnSide)) {
        AddToValues(0, -4);
        return;
    }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{0, kX}, {1, kX}, {2, kX}, {8, kX}, {13, kX}, {5, kE}}) &&
            w.Libs(0) == 2)
            AddToValues(3, 6);
    const int value = static_cast<int8_t>(CallSlot(183, v.P()).value);
    if (!v.Empty(5) || !v.Empty(6) || value <= 0) {
        AddToValues(value, value);
        return;
    }
    const int toA = value >= 6 ? value / 2 : value >= 2 ? value / 2 - 2 : 0;
    AddToValues(toA, value);
}

// ---- One other flank with an other stone on a lower diagonal -----------------------

void BigFinish(const View& v) {
    const bool spared = v.Edge(23) && !v.Own(5) && v.Empty(6) && v.Other(4) && v.Empty(11) &&
                        v.ProbeSucceeds(11, kOtherSide);
    AddToValues(14, spared ? 0 : 14);
}

void AtariFinish(const View& v) {
    if (!v.Other(4) || v.Stones(3) >= 3)
        BigFinish(v);
}

void TwoLibertyFinish(const View& v) {
    const int liberties = v.Libs(7);
    const auto cut = [&] {
        AddToValues(-2, 0);
        BigFinish(v);
    };
    if (v.Firm(7) && !v.Marked(7)) {
        BigFinish(v);
    } else if (liberties > 2) {
        cut();
    } else if (liberties < 2) {
        AddToValues(0, 6);
    } else if (!v.Other(17)) {
        cut();
    } else if (v.Own(22)) {
        (v.Other(16) && v.Libs(16) > 2) ? cut() : AddToValues(0, 6);
    } else if (!v.Own(16)) {
        cut();
    } else {
        (v.Other(22) && v.Libs(22) > 2) ? cut() : AddToValues(0, 6);
    }
}

// The flank readers after an escape reading; `mirrored` says the view is the
// mirror, so the real side read is the east one.
void FlankReadersAfter(const View& v, int d, bool mirrored) {
    scratch.flankValueE = -1;
    scratch.flankValueW = -1;
    int f = 0;
    if (!mirrored) {
        scratch.flankLibertiesW = Saturated(v.Libs(0));
        f = static_cast<int8_t>(CallSlot(177, v.P()).value);
    } else {
        scratch.flankLibertiesE = Saturated(v.Libs(0));
        f = static_cast<int8_t>(CallSlot(178, v.P()).value);
    }
    if (d < f)
        d = std::max(f, 4);
    AddToValues(d, d);
}

// Rule 4: other stones at codes 0, 6 and 7.
void SqueezedFromAbove(const View& v, bool mirrored) {
    if (v.Marked(7) || v.Libs(7) == 1) {
        FlankReadersAfter(v, -1, mirrored);
        return;
    }
    if (Below() == 1) {
        AddToValues(2, 2);
        return;
    }
    int escape = 0;
    {
        TrialStones stones;
        stones.Own(v.P(), TrialCount(Below()));
        escape = EvaluateEscapePoint(v.Point(2));
    }
    const int d = escape > 8 ? escape : escape == 8 ? 9 : escape + 2;
    if (d >= 7) {
        AddToValues(d, d);
        return;
    }
    FlankReadersAfter(v, d, mirrored);
}

// Rules 2 and 3, the long-ladder breakers; true when the view ends.
bool LadderBreakers(const View& v) {
    if (v.Matches({{3, kO}, {11, kO}, {0, kX}, {7, kX}, {30, kX}, {1, kE}, {2, kE}, {10, kE},
                    {35, kE}, {17, kE}, {18, kE}, {29, kE}, {38, kH}, {53, kE}, {54, kE}})) {
        if (v.ProbeBesideSucceeds(35, 54, kOwnSide))
            return false;
        AddToValues(0, 14);
        return true;
    }
    if (v.Matches({{3, kO}, {19, kO}, {0, kX}, {7, kX}, {46, kX}, {1, kE}, {2, kE}, {4, kE},
                    {10, kE}, {11, kE}, {35, kE}, {17, kE}, {18, kE}, {29, kE}, {30, kE},
                    {23, kE}, {53, kE}, {54, kE}, {38, kH}}))
        AddToValues(-10, 0);
    return false;
}

// Rule 5: other stones at codes 2, 4, 5 and 6, the flank on the right.
bool SurroundedOnTheRight(const View& v) {
    if (!v.Matches({{2, kX}, {4, kX}, {5, kX}, {6, kX}, {0, kE}, {1, kE}}))
        return false;
    if (Below() == 1 || !v.Firm(2) || v.Libs(2) == 2) {
        AddToValues(0, 2);
        return true;
    }
    AddToValues(-2, 0);
    TwoPointEscapeValue(v, std::min(Below(), 4), 1, 0);
    return true;
}

// The flank or the diagonal chain marked: true when that ends the view.
bool MarkedFlankOrDiagonal(const View& v) {
    if (v.Marked(0))
        return true;
    if (v.Marked(7)) {
        AddToValues(4, 2);
        return true;
    }
    return false;
}

// With the other flank at code 0 and the other stone at code 7.
void OtherFlankAndFarDiagonal(const View& v, bool mirrored) {
    if (v.Matches({{3, kO}, {17, kO}, {0, kX}, {7, kX}, {1, kE}, {2, kE}, {6, kE}, {10, kE}}) &&
        v.Libs(17) >= 2) {
        if (MarkedFlankOrDiagonal(v))
            return;
        if (Below() == 1) {
            AtariFinish(v);
            return;
        }
        const int liberties = v.Libs(7);
        if (liberties < 2)
            AddToValues(4, 2);
        else if (liberties == 2)
            AddToValues(18, 2);
        else
            TwoLibertyFinish(v);
        return;
    }
    if (LadderBreakers(v))
        return;
    if (v.Matches({{0, kX}, {6, kX}, {7, kX}, {1, kE}, {2, kE}, {5, kE}})) {
        SqueezedFromAbove(v, mirrored);
        return;
    }
    if (SurroundedOnTheRight(v.Mirrored()))
        return;
    if (v.Matches({{0, kX}, {1, kX}, {7, kX}, {2, kE}, {5, kE}, {6, kE}}))
        return;  // the row that lifts the stone above is not built
    if (v.Matches({{0, kX}, {7, kX}, {1, kE}, {2, kE}, {6, kNotOther}})) {
        if (MarkedFlankOrDiagonal(v))
            return;
        if (Below() == 1) {
            if (v.Own(6))
                BigFinish(v);
            else
                AtariFinish(v);
            return;
        }
        TwoLibertyFinish(v);
    }
}

} // namespace

void OtherFlanks(const View& v) {
    const bool west = v.Other(0), east = v.Other(2);
    if (west && east) {
        if (v.Other(1))
            ThreeSidesOther(v);
        return;  // other stones on both flanks below an open point: not built
    }
    if (!v.Other(4) && !v.Other(7))
        return;  // one other flank without a lower diagonal: not built
    const bool mirrored = east;
    OtherFlankAndFarDiagonal(mirrored ? v.Mirrored() : v, mirrored);
}

} // namespace engine::shape
