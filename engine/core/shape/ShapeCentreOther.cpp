// Module 14: an own stone below with the other side's stones on the flanks. The
// rows are written with the other flank at code 0; the other side's twin reads them
// through the mirrored view.
#include "board/EngineBoard.h"
#include "shape/ShapeCentre.h"

#include <algorithm>

namespace engine::shape {

namespace {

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

// ---- Other stones on both flanks, the point above not other ---------------------

// The liberties of the chain at cell k counted one lower while a reading runs, as a
// trial stone beside it would leave them.
class LoweredLiberties {
public:
    LoweredLiberties(const View& v, int k) {
        const uint8_t value = eng.board[v.Point(k)];
        if (value != 0 && value < kFirstVirtualChain && eng.chains.liberties[value] > 0) {
            chain_ = value;
            --eng.chains.liberties[chain_];
        }
    }
    ~LoweredLiberties() {
        if (chain_ != 0)
            ++eng.chains.liberties[chain_];
    }
    LoweredLiberties(const LoweredLiberties&) = delete;
    LoweredLiberties& operator=(const LoweredLiberties&) = delete;

private:
    uint8_t chain_ = 0;
};

// The south chain's flank reading, raised when neither flank reads negative.
void SouthChainFlankReading(const View& v) {
    int value = static_cast<int8_t>(CallSlot(175, v.P()).value);
    if (scratch.flankValueW >= 0 && scratch.flankValueE >= 0) {
        if (value == 5)
            value = 6;
        else if (value > 5)
            value += 2;
    }
    AddToValues(value, value);
}

// An own trial stone on the lower diagonal `diagonal` beside the flank chain at
// `flank`, then the flank reading.
void DiagonalTrialReading(const View& v, int diagonal, int flank) {
    TrialStones stones;
    stones.Own(v.Point(diagonal), 4);
    const LoweredLiberties lowered(v, flank);
    SouthChainFlankReading(v);
}

// Both trials, the pair with the larger A (as an unsigned byte) kept.
void BetterDiagonalTrial(const View& v) {
    const int8_t savedA = eng.candidateValueA, savedB = eng.candidateValueB;
    DiagonalTrialReading(v, 4, 0);
    const int8_t firstA = eng.candidateValueA, firstB = eng.candidateValueB;
    SetValues(savedA, savedB);
    DiagonalTrialReading(v, 7, 2);
    if (static_cast<uint8_t>(firstA) > static_cast<uint8_t>(eng.candidateValueA))
        SetValues(firstA, firstB);
}

// The trial pair of the ladder shapes: an own stone on the candidate, an other one on
// the upper diagonal `upper`, the escape at the point above.
void LadderTrialPair(const View& v, int upper) {
    int escape = 0;
    {
        TrialStones stones;
        stones.Own(v.P(), 4);
        stones.Other(v.Point(upper), 4);
        escape = EvaluateEscapePoint(v.Point(1));
    }
    const int value = std::max(escape, 3);
    AddToValues(value, value);
}

constexpr Need kFarLadderShape[] = {
    {3, kO},  {18, kO}, {1, kE},  {6, kE},  {10, kE}, {35, kE},
    {16, kE}, {29, kE}, {22, kE}, {45, kH}, {53, kE}, {54, kE}};

// The four forms of a far-side ladder with the own stone at code 18; true when one
// matched.
bool FarLadderForms(const View& v) {
    if (!v.Matches(kFarLadderShape))
        return false;
    const bool own7 = v.Own(7), other5 = v.Other(5), other17 = v.Other(17);
    const bool empty5 = v.Empty(5), empty7 = v.Empty(7), empty17 = v.Empty(17);
    if (empty5 && empty7 && empty17) {
        if (Below() == 2)
            DiagonalTrialReading(v, 7, 2);
        else
            AddToValues(12, 12);
        return true;
    }
    if (own7 && other17 && empty5) {
        if (Below() > 2 || v.Libs(0) == 2)
            AddToValues(12, 12);
        else
            AddToValues(3, 0);
        return true;
    }
    if (other5 && empty7 && empty17) {
        if (Below() > 3)
            LadderTrialPair(v, 6);
        return true;
    }
    if (own7 && other5 && other17) {
        if (Below() != 2)
            LadderTrialPair(v, 6);
        return true;
    }
    return false;
}

void BothFlanksOther(const View& v) {
    if (FarLadderForms(v) || FarLadderForms(v.Mirrored()))
        return;
    if (v.Matches({{3, kO}, {11, kO}, {0, kX}, {2, kX}, {18, kX}, {19, kX}, {1, kE}, {4, kE},
                    {7, kE}, {8, kE}, {10, kE}, {32, kE}, {35, kE}, {12, kE}, {17, kE}})) {
        BetterDiagonalTrial(v);
        return;
    }
    if (v.Matches({{3, kO}, {0, kX}, {2, kX}, {18, kX}, {1, kE}, {7, kE}, {10, kE}, {35, kE},
                    {17, kE}})) {
        DiagonalTrialReading(v, 7, 2);
        return;
    }
    if (v.Matches({{3, kO}, {0, kX}, {2, kX}, {19, kX}, {1, kE}, {4, kE}, {8, kE}, {32, kE},
                    {12, kE}})) {
        DiagonalTrialReading(v, 4, 0);
        return;
    }
    SouthChainFlankReading(v);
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

// A stone taken off the board for a reading, its chain number kept, and put back as
// an other trial stone given that number again.
class LiftedStone {
public:
    explicit LiftedStone(int point) : point_(point), value_(eng.board[point]) {
        eng.board[point_] = 0;
        CallSlot(44, point_, kCodeClear);
    }
    ~LiftedStone() {
        CallSlot(188, point_, 4);
        eng.board[point_] = value_;
    }
    LiftedStone(const LiftedStone&) = delete;
    LiftedStone& operator=(const LiftedStone&) = delete;

private:
    int point_;
    uint8_t value_;
};

// Rule 6: other stones at codes 0, 1 and 7; the escape at the candidate read with the
// stone above lifted.
void EscapeWithoutTheStoneAbove(const View& v) {
    if (v.Own(10) && !v.Marked(10))
        AddToValues(-4, -2);
    int escape = 0;
    {
        TrialStones stones;
        const LiftedStone lifted(v.Point(1));
        stones.Other(v.Point(7), std::min(v.OtherTrial(7), 4));
        escape = EvaluateEscapePoint(v.P());
    }
    const int value = std::max(escape, 4);
    AddToValues(value, value);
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
    if (v.Matches({{0, kX}, {1, kX}, {7, kX}, {2, kE}, {5, kE}, {6, kE}})) {
        EscapeWithoutTheStoneAbove(v);
        return;
    }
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
        else
            BothFlanksOther(v);
        return;
    }
    const bool mirrored = east;
    if (!v.Other(4) && !v.Other(7)) {
        SingleOtherFlank(mirrored ? v.Mirrored() : v, mirrored);
        return;
    }
    OtherFlankAndFarDiagonal(mirrored ? v.Mirrored() : v, mirrored);
}

} // namespace engine::shape
