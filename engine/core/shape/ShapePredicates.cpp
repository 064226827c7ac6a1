// Module 11: small shape predicates of the centre evaluator (module 14). Each east
// twin is its west routine read through the mirrored view.
#include "shape/ShapeSlots.h"

#include <algorithm>
#include <optional>

namespace engine::shape {

namespace {

// ---- Jump pairs (slot 155) ------------------------------------------------------

constexpr Need kJumpGate[] = {{1, kNotOwn}, {2, kE}, {3, kO}, {7, kE}, {10, kO}, {17, kNotOther}};

bool OpenLowSide(const View& v) {
    return v.Empty(0) && v.Empty(4) && !v.OwnOrEdge(5) && !v.OwnOrEdge(6);
}

// Adds one bonus for the first match among 0, then 1, then 5 or 6, and after that 4 more for an
// open low side. From a start of 3, points 0 and 1 both other give 4. Point 1 without 0 and 4
// gives 8, or 12 when the low side is open too.
int JumpAdjustments(const View& v, int value) {
    if (v.OtherOrEdge(0)) {
        value += 3 - (v.OtherOrEdge(1) ? 2 : 0);
    } else if (v.OtherOrEdge(1)) {
        // Leaving before the low-side test loses nothing, because OpenLowSide also refuses an own
        // or edge 6.
        if (v.OwnOrEdge(6))
            return value;
        value += 5 - (v.OtherOrEdge(4) ? 2 : 0);
    } else if (v.OtherOrEdge(5) || v.OtherOrEdge(6)) {
        value += 3;
    }
    return OpenLowSide(v) ? value + 4 : value;
}

int JumpFinish(const View& v, int value) {
    if (!OpenLowSide(v))
        return value;
    // OpenLowSide has already ruled out own or edge at 5, so the closed shape in effect asks for 5
    // to be empty.
    const bool closed = v.OwnOrEdge(14) && v.Empty(1) && !v.OtherOrEdge(5) && v.Empty(13) &&
                        !v.OwnOrEdge(8);
    return closed ? value : value + 4;
}

// Reports in two ways: amounts added to A at once, and a returned part that JumpPairs later joins
// with the other half. What is added here stays even if the other half then ends without a value.
int JumpOverOtherDiagonal(const View& v) {
    if (!v.OtherOrEdge(6)) {
        if (v.Libs(10) > 2)
            return 0;
        AddToValues(6, 0);
        return 4;
    }
    if (v.Marked(6) || v.Libs(6) <= 2)
        return 0;
    if (v.Libs(10) != 2)
        return JumpFinish(v, 2);
    // The chain at 10 has exactly two liberties here. With 4 own or edge, A gains 8 and 8 is
    // returned; otherwise A gains 14 in two steps and 12 is returned.
    if (v.OwnOrEdge(18) && !v.OwnOrEdge(0) && v.OwnOrEdge(5)) {
        AddToValues(8, 0);
        if (v.OwnOrEdge(4))
            return 8;
        AddToValues(6, 0);
        return 12;
    }
    return JumpFinish(v, 4);
}

// One half; no value when the other side's stone on the candidate is short of liberties.
std::optional<int> JumpHalf(const View& v) {
    // A failed gate gives 0 and not an empty result, so the mirrored half is still judged. An
    // empty result stops the whole pair.
    if (!v.Matches(kJumpGate))
        return 0;
    const int m = v.OtherTrial(kHere);
    if (m < 2)
        return std::nullopt;
    if (m > 2) {
        // When 18 is other but marked, or the trial at 7 has two liberties or fewer, this branch
        // does not return, and the last line scores the half as if the trial on the candidate had
        // exactly two.
        if (v.OtherOrEdge(18)) {
            if (!v.Marked(18) && v.OtherTrial(7) > 2)
                return JumpAdjustments(v, v.OwnOrEdge(17) ? 3 : 1);
        } else {
            if (v.OwnOrEdge(17))
                return JumpOverOtherDiagonal(v);
            if (!v.OtherOrEdge(35) || v.OtherTrial(7) <= 2)
                return 0;
            return JumpAdjustments(v, 0);
        }
    }
    return v.OwnOrEdge(17) ? JumpOverOtherDiagonal(v) : 0;
}

void JumpPairs(const View& v) {
    const std::optional<int> east = JumpHalf(v);
    if (!east)
        return;
    // The east part is stored before the west half runs, so tally1 keeps it when the west half
    // ends without a value.
    scratch.tally1 = Saturated(*east);
    const std::optional<int> west = JumpHalf(v.Mirrored());
    if (!west)
        return;
    // JumpHalf returns no negative part, so ordering the two as unsigned bytes agrees with their
    // signed order. The larger counts in full and the smaller goes through Half, all of it to B: 8
    // and 4 add 8 + Half(4).
    const auto a = static_cast<uint8_t>(*east), b = static_cast<uint8_t>(*west);
    const int hi = static_cast<int8_t>(std::max(a, b)), lo = static_cast<int8_t>(std::min(a, b));
    AddToValues(0, hi + Half(lo));
}

// ---- Chain south-west (slots 160, 161, 158, 159, 162) -----------------------------

int ChainSouthWest(const View& v) {
    // When slot 133 answers, the sign of its order alone decides and the cell rows below are not
    // read. Code(3) is taken through the view, so a mirrored or turned caller asks about its own
    // chain.
    const EngineResult atari = CallSlot(133, v.P(), v.Code(3), 0x81);
    if (!atari.refused)
        return atari.order > 0 ? 3 : -2;
    if (v.OwnOrEdge(18)) {
        if (v.OwnOrEdge(11))
            return 5;
        if (v.OwnOrEdge(17))
            return v.OtherOrEdge(35) ? 2 : 3;
        if (v.OtherOrEdge(17))
            return 0;
        return v.OwnOrEdge(35) ? 3 : 0;
    }
    return v.OwnOrEdge(17) && (v.OwnOrEdge(10) || v.OwnOrEdge(35)) ? 3 : 0;
}

int TwoLibertyChainSouth(const View& v) { return v.Libs(3) == 2 ? ChainSouthWest(v) : 0; }

// ---- Diagonal flank (slots 156 and 157) --------------------------------------------

int DiagonalFlankEast(const View& v, int score) {
    // Builds on the score handed in by the west rows. An other or edge 6 ends it unchanged, so
    // that test must stay ahead of the bonuses.
    if (v.OtherOrEdge(6))
        return score;
    if (v.OtherOrEdge(10) || v.OtherOrEdge(15) || v.OtherOrEdge(16))
        return score + 3;
    if (v.OtherOrEdge(17) && v.Libs(17) > 2) {
        if (!v.OwnOrEdge(11))
            return score + 5;
        // Own or edge at 11 cuts the 5 to 1, but lets the south count below add to it.
        ++score;
    }
    // This count is shared scratch and must already be published for the same candidate. Mirroring
    // swaps east and west and leaves south alone, so both slots can read it as it is.
    const int south = scratch.flankLibertiesS;
    if (south > 3)
        return score;
    if (south == 3)
        return v.OwnOrEdge(17) || v.OwnOrEdge(18) ? score : score + 2;
    // The chain can outweigh the added 1: from a score of 0, a -2 from ChainSouthWest gives -1.
    return score + 1 + ChainSouthWest(v);
}

int DiagonalFlankFarWest(const View& v) {
    if (v.Libs(4) > 2 || v.OtherOrEdge(11))
        return DiagonalFlankEast(v, 0);
    if (v.OtherOrEdge(20)) {
        if (v.OtherOrEdge(24))
            return v.OtherOrEdge(13) && v.Libs(13) > 2 ? DiagonalFlankEast(v, 0) : -4;
        // With 24 not other, the chain at 13 decides: under two liberties -4, over two the east
        // rows, and exactly two gives -4 for an own chain or edge and -2 otherwise.
        const int liberties = v.Libs(13);
        if (liberties < 2)
            return -4;
        if (liberties > 2)
            return DiagonalFlankEast(v, 0);
        return v.OwnOrEdge(13) ? -4 : -2;
    }
    if (v.OwnOrEdge(20) && v.Libs(20) != 2)
        return !v.OtherOrEdge(13) || v.Libs(13) <= 2 ? -4 : DiagonalFlankEast(v, 0);
    return v.OwnOrEdge(13) ? -4 : DiagonalFlankEast(v, 0);
}

int DiagonalFlankWest(const View& v) {
    // A marked or nearly captured chain at 4 settles the flank before any pattern is read, so the
    // later rows can count on two liberties or more there.
    if (v.Marked(4) || v.Libs(4) < 2)
        return -2;
    if (v.OtherOrEdge(1))
        return 2;
    if (v.OtherOrEdge(8) || v.OtherOrEdge(5) || v.OtherOrEdge(6))
        return DiagonalFlankEast(v, 1);
    if (v.OtherOrEdge(12))
        return DiagonalFlankFarWest(v);
    if (v.OwnOrEdge(19) && v.Stones(4) == 1 && scratch.flankLibertiesS != 2)
        return v.OwnOrEdge(11) || v.OtherOrEdge(17) || !v.Empty(18) ? -2 : -1;
    return DiagonalFlankEast(v, 0);
}

// ---- Low hane (slots 163 and 164) -----------------------------------------------

constexpr Need kLowHaneGate[] = {{0, kE}, {1, kE}, {2, kE}, {3, kO}, {4, kX}, {5, kE},
                                 {6, kE}, {7, kE}, {8, kNotOwn}, {10, kNotOwn}, {15, kE}};

// B by the liberties of an own chain: short nothing, two -2, more +3.
void ByOwnChain(const View& v, int k) {
    const int liberties = v.Libs(k);
    if (liberties == 2)
        AddToValues(0, -2);
    else if (liberties > 2)
        AddToValues(0, 3);
}

void LowHaneFinish(const View& v) {
    if (!v.OwnOrEdge(13))
        return;
    // Fewer than two liberties at 13 add nothing. With more than two and no other or edge at 8, B
    // gains 5 while A gains 5 or loses 2, depending on whether the south chain has exactly two
    // liberties.
    const int liberties = v.Libs(13);
    if (liberties < 2)
        return;
    if (liberties == 2)
        AddToValues(0, -2);
    else if (v.OtherOrEdge(8))
        AddToValues(0, 3);
    else
        AddToValues(scratch.flankLibertiesS == 2 ? 5 : -2, 5);
}

void LowHaneFar(const View& v) {
    if (!v.Empty(9))
        return;
    // The order of these tests sets their priority: 14 other, 21 own, 14 own, 21 other, 26 own. An
    // own 14 ends the search even when its chain is too short to add anything.
    if (v.OtherOrEdge(14))
        return LowHaneFinish(v);
    if (v.OwnOrEdge(21))
        return ByOwnChain(v, 21);
    if (v.OwnOrEdge(14)) {
        if (v.Libs(14) >= 2) {
            AddToValues(4, 0);
            ByOwnChain(v, 14);
        }
        return;
    }
    if (v.OtherOrEdge(21))
        return LowHaneFinish(v);
    if (v.OwnOrEdge(26))
        return ByOwnChain(v, 26);
    LowHaneFinish(v);
}

void LowHaneWest(const View& v) {
    if (!v.Matches(kLowHaneGate))
        return;
    if (v.Class(9) <= kFirstLineClass) {
        AddToValues(1, 2);
        return LowHaneFinish(v);
    }
    const int south = scratch.flankLibertiesS;
    // Three liberties to the south still count as short when a trial stone at 7 would have three
    // or more.
    const bool shortSouth = south < 3 || (south == 3 && v.OtherTrial(7) >= 3);
    if (shortSouth && v.OwnOrEdge(9)) {
        if (v.Libs(9) > 2)
            AddToValues(5, 3);
        else
            AddToValues(0, -2);
        return;
    }
    LowHaneFar(v);
}

} // namespace

EngineResult ScoreJumpPairs(EngineArgs in) {
    JumpPairs(View(in.a));
    return Accepted();
}

EngineResult ScoreDiagonalFlankWest(EngineArgs in) {
    return Accepted(DiagonalFlankWest(View(in.a)));
}
EngineResult ScoreDiagonalFlankEast(EngineArgs in) {
    return Accepted(DiagonalFlankWest(View(in.a).Mirrored()));
}
EngineResult ScoreTwoLibertyChainSouth(EngineArgs in) {
    return Accepted(TwoLibertyChainSouth(View(in.a)));
}
EngineResult ScoreTwoLibertyChainSouthMirrored(EngineArgs in) {
    return Accepted(TwoLibertyChainSouth(View(in.a).Mirrored()));
}
EngineResult ScoreChainSouthWest(EngineArgs in) { return Accepted(ChainSouthWest(View(in.a))); }
EngineResult ScoreChainSouthEast(EngineArgs in) {
    return Accepted(ChainSouthWest(View(in.a).Mirrored()));
}

int TwoLibertyChainWest(const View& v) {
    // The liberty test reads the plain view at 0, while the chain rows are reused through the
    // diagonal codes, which put the west chain where those rows look for the south one.
    return v.Libs(0) == 2 ? ChainSouthWest(v.Through(kDiagonalCodes, true)) : 0;
}

EngineResult ScoreTwoLibertyChainWest(EngineArgs in) { return Accepted(TwoLibertyChainWest(View(in.a))); }

EngineResult ScoreLowHaneWest(EngineArgs in) {
    LowHaneWest(View(in.a));
    return Accepted();
}
EngineResult ScoreLowHaneEast(EngineArgs in) {
    LowHaneWest(View(in.a).Mirrored());
    return Accepted();
}

} // namespace engine::shape
