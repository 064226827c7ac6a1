// Module 13: the second-line shape evaluator and the two side-chain classifiers.
// Every orientation with the edge two lines below the candidate is judged, so the
// 2-2 point is judged twice. Rows are written for one side; the other side reads
// them through the mirrored view, with the flank liberties mirrored alongside.
#include "shape/ShapeFrames.h"

#include <algorithm>

namespace engine::shape {

namespace {

using namespace rows;

// The first argument runs along the edge and the second is the height above it, with the edge at
// 0. The candidate is therefore (0,2), the point below it (0,1) and the point above it (0,3).
consteval uint8_t S(int a, int h) { return FrameCode<2>(a, h); }
// The classifiers name cells by plain offsets.
consteval uint8_t D(int dx, int dy) { return static_cast<uint8_t>(CodeAt(dx, dy)); }

// The class of the chain at (-1,2) of the view (ClassifyLeftSideChain, and through a
// mirrored view ClassifyRightSideChain).
int ClassifySideChain(const View& v);

// The liberty counts of the chains above, left of, right of and below the candidate.
struct Flanks {
    // Plain ints, narrowed when published to scratch. Mirroring swaps w and e and keeps n and s.
    int n, w, e, s;
    Flanks Mirrored() const { return {n, e, w, s}; }
};

// A view of the candidate with its flank liberties, both mirrored together.
struct Side {
    // Rows read cells from v and liberties from f, so mirroring one without the other would pair a
    // chain with the count of the opposite one.
    View v;
    Flanks f;
    Side Mirrored() const { return {v.Mirrored(), f.Mirrored()}; }
};

// Tests a row on the side, then on its mirror; true when one of them matched.
template <typename Row> bool EitherSide(const Side& s, Row row) {
    // The mirror is read only when the first side did not match, so a shape that fits both ways
    // scores once. A row must therefore return true when its pattern fits, even if it adds
    // nothing.
    return row(s) || row(s.Mirrored());
}

void PublishFlanks(const Flanks& f) {
    // These scratch bytes are also read by other evaluators, such as the diagonal flank rows, so
    // they have to be set before an orientation is scored.
    scratch.flankLibertiesN = Saturated(f.n);
    scratch.flankLibertiesW = Saturated(f.w);
    scratch.flankLibertiesE = Saturated(f.e);
    scratch.flankLibertiesS = Saturated(f.s);
}

// Two quarter turns of the code, the orientation stepped back by two within 1 to 4,
// so that the chain above reads as the chain below; the kept view turns it back.
void HalfTurnForCapture(const View& v) {
    const KeptView kept;
    CallSlot(125);
    CallSlot(125);
    // The step keeps the value within 1 to 4 and moves it by two: 4 becomes (5 % 4) + 1 = 2, and 1
    // becomes 3.
    eng.viewOrientation = static_cast<uint8_t>((eng.viewOrientation + 1) % 4 + 1);
    CallSlot(185, v.P());
}

// The opponent chain diagonally below on the left holds exactly two liberties, and
// none of it, the own chain at (-1,2) and the opponent chain at (1,2) is marked.
bool LowerLeftOtherInTwo(const View& v) {
    return !v.Marked(S(-1, 2)) && !v.Marked(S(1, 2)) && !v.Marked(S(-1, 1)) &&
           v.Libs(S(-1, 1)) == 2;
}

// A -1 in either amount stands for no threat.
void CombineTwoThreats(int u, int w) {
    // The smaller threat counts in full but the larger only by half, so two threats beat a single
    // one: 8 and 6 give max(4, 6) - 1 = 5, while 8 and -1 give 3.
    const int t1 = std::max(u, w), t2 = std::min(u, w);
    if (t1 < 0)
        AddToValues(-2, -2);
    else
        AddToValues(std::max(t1 / 2, t2) - 1, -2);
}

// ---- Own stone below (0,1) ------------------------------------------------------

bool AnyFlankInAtari(const Flanks& f) { return f.n == 1 || f.w == 1 || f.e == 1 || f.s == 1; }

// The probe plays the side that reads as other in the view, whichever colour that is.
bool ProbeGateFails(const Side& s) {
    // Any flank in atari passes the gate without running the probe.
    return !AnyFlankInAtari(s.f) && !s.v.ProbeSucceeds(kHere, kOtherSide);
}

// Hane-under rows; true when the orientation ends.
bool HaneUnderBesideBelow(const Side& s, bool& matched) {
    // Two results are kept apart: matched says the pattern fitted, the return value says scoring
    // is over. A pattern that fits without ending lets the later rows add to what was scored here.
    const View& v = s.v;
    if (!v.Matches({{S(-1, 2), O}, {S(1, 2), XE}, {S(1, 1), O}}))
        return false;
    matched = true;
    if (v.Marked(S(1, 1))) {
        if (s.f.s <= 2 || (v.Is(S(1, 2), XH) && s.f.e <= 2))
            AddToValues(4, 0);
        return false;
    }
    if (v.Empty(S(1, 2)) && v.Is(S(0, 3), OH)) {
        // The orientation ends here whether or not the 10 was earned.
        if (s.f.s == 2 || s.f.n == 1)
            AddToValues(10, 10);
        return true;
    }
    if (s.f.s < 2 || v.Libs(S(1, 1)) >= 2) {
        AddToValues(10, 10);
        return true;
    }
    return false;
}

bool HaneUnderFar(const Side& s, bool& matched) {
    const View& v = s.v;
    if (!v.Matches({{S(-1, 2), O}, {S(0, 3), EO}, {S(1, 2), E}, {S(-1, 3), EO}, {S(1, 1), E},
                     {S(2, 1), O}}) ||
        v.Marked(S(2, 1)))
        return false;
    matched = true;
    // Three liberties at (2,1) are enough alone; two are enough only when the own chain below is
    // in atari.
    const int liberties = v.Libs(S(2, 1));
    if (liberties > 2 || (liberties == 2 && s.f.s < 2)) {
        AddToValues(6, 6);
        return true;
    }
    return false;
}

template <typename Row> bool HaneUnderPair(const Side& s, Row row) {
    // Unlike EitherSide, the mirror is skipped as soon as the pattern has fitted, even if the row
    // returned false. This keeps one shape from being scored from both sides.
    bool matched = false;
    if (row(s, matched))
        return true;
    return !matched && row(s.Mirrored(), matched);
}

void SurroundScore(const View& v) {
    // A takes a + 1 and B takes a. An unmarked own stone at (-1,4) or (1,4) fixes a at 5 and skips
    // the search for weak surrounding chains.
    int a = 0;
    if ((v.Own(S(-1, 4)) && !v.Marked(S(-1, 4))) || (v.Own(S(1, 4)) && !v.Marked(S(1, 4)))) {
        a = 5;
    } else {
        // Rates one diagonal chain: 3 when it is not sound, 1 when it has two liberties and an own
        // stone on the escape point would have fewer than two, and otherwise 0.
        const auto weakDiagonal = [&](uint8_t chain, uint8_t escape) {
            if (!v.Sound(chain))
                return 3;
            if (v.Libs(chain) == 2 && v.Empty(escape) && v.OwnTrial(escape) < 2)
                return 1;
            return 0;
        };
        a = weakDiagonal(S(-1, 3), S(-1, 4));
        if (a != 3) {
            // A 3 on the left is final. Otherwise a nonzero right rating replaces the left one, so
            // left 1 and right 0 stay 1, and left 1 and right 3 become 3.
            const int right = weakDiagonal(S(1, 3), S(1, 4));
            a = right != 0 ? right : a;
        }
        if (a != 3 && !v.Sound(S(0, 4)))
            a = 3;
    }
    AddToValues(a + 1, a);
    // The shortest of the three chains decides. Counts of 2, 1 and 3 take b to 3, then to 4, where
    // it stays, because the 3 is set only while b is 0.
    int b = 0;
    for (uint8_t k : {S(-1, 2), S(1, 2), S(0, 1)}) {
        const int liberties = v.Libs(k);
        if (liberties < 2)
            b = 4;
        else if (liberties == 2 && b == 0)
            b = 3;
    }
    AddToValues(b, b);
}

// The opponent's cut at (1,3): -1 when it cannot be made.
int CutThreat(const Side& s) {
    const View& v = s.v;
    // The cut fails when an own stone holds (1,3) or the opponent's trial stone there would have
    // fewer than two liberties.
    const int probe = v.OtherTrial(S(1, 3));
    if (v.Own(S(1, 3)) || probe < 2)
        return -1;
    // With three liberties or fewer above, the cut is worth 7 or 8. With more it starts at 4 and
    // earns one point each for (2,2) free of XH, (2,3) free of XH and a trial of three liberties,
    // so it stops at 7.
    if (s.f.n <= 3) {
        const bool open = !v.Is(S(2, 2), XH) && !v.Is(S(2, 1), XH) && !v.Is(S(1, 1), XH);
        return open ? 8 : 7;
    }
    int value = 4;
    value += v.Is(S(2, 2), XH) ? 0 : 1;
    value += v.Is(S(2, 3), XH) ? 0 : 1;
    value += probe >= 3 ? 1 : 0;
    return value;
}

// The point diagonally below on the right: -1 when it is no threat.
int LowerRightThreat(const Side& s) {
    const View& v = s.v;
    // A short chain below makes the point a threat whatever stands there, so this comes before the
    // tests on (1,1).
    if (s.f.s <= 2)
        return 6;
    if (v.Other(S(1, 1)))
        return v.Marked(S(1, 1)) || v.Sound(S(1, 1)) ? 10 : 6;
    if (v.Own(S(1, 1)))
        return -1;
    return v.Other(S(2, 1)) && v.Libs(S(2, 1)) >= 3 ? 6 : -1;
}

// With the opponent at (-1,2) and the own stone at (1,2).
void CutRows(const Side& s) {
    const View& v = s.v;
    const int left = v.Libs(S(-1, 2));
    // An opponent stone at (1,3) closes the function either way. It adds 10 only if unmarked and
    // if the opponent at (-1,2) has two liberties or one of the own chains at (1,2) and below is
    // short.
    if (v.Other(S(1, 3))) {
        if (!v.Marked(S(1, 3)) && (left >= 2 || v.Libs(S(1, 2)) < 2 || s.f.s < 2))
            AddToValues(10, 10);
        return;
    }
    if (!v.Is(S(1, 3), XE))
        return;
    // The opponent's atari is tested before the own one, so when both chains have one liberty the
    // result is -2 and not +10.
    if (left == 1) {
        AddToValues(-2, -2);
        return;
    }
    if (v.Libs(S(1, 2)) == 1) {
        AddToValues(10, 10);
        return;
    }
    CombineTwoThreats(CutThreat(s), LowerRightThreat(s));
}

// With the opponent at (-1,2) and (1,2) empty.
void HaneRows(const Side& s) {
    const View& v = s.v;
    if (v.Matches({{S(1, 3), XE}, {S(1, 1), XE}})) {
        const int liberties = v.Libs(S(-1, 2));
        // One liberty for the opponent at (-1,2) takes 10 from A, and exactly two gives B 4. The
        // threats below are weighed only for the remaining counts.
        if (liberties == 1) {
            AddToValues(-10, 0);
            return;
        }
        if (liberties == 2) {
            AddToValues(0, 4);
            return;
        }
        // East is -1 when the opponent cannot stand at (1,2) with two liberties. When he can but
        // has no cut at (1,3), it still counts 4. The north-east threat is capped at 8, so a 10
        // from LowerRightThreat enters as 8.
        const int east = v.OtherTrial(S(1, 2)) < 2 ? -1 : CutThreat(s) < 0 ? 4 : CutThreat(s);
        const int northEast = LowerRightThreat(s) < 0 ? -1 : std::min(LowerRightThreat(s), 8);
        // Both threats are left in scratch before they are merged, and -1 is stored as it is for
        // no threat.
        scratch.flankValueE = Saturated(east);
        scratch.flankValueNE = Saturated(northEast);
        int t1 = std::max(east, northEast);
        const int t2 = std::min(east, northEast);
        if (t1 >= 9) {
            AddToValues(t1, t1);
        } else if (t1 < 0) {
            AddToValues(-2, -2);
        } else if (t2 == -1) {
            // A single threat: east 4 alone gives 5 and north-east 8 alone gives 9, but north-east
            // 6 alone is cut to (6 - 4) / 2 + 3 = 4.
            const int gain = t1 >= 7 || northEast == -1 ? t1 + 1
                             : t1 - 1 <= 3          ? t1 - 1
                                                    : (t1 - 4) / 2 + 3;
            AddToValues(gain, gain);
        } else {
            // With two threats the larger counts in full and the smaller by at most 3, with a
            // limit of 10: 6 and 4 give 9, 8 and 6 give 10. An opponent in atari at (2,2) raises
            // the larger by 2 first.
            if (v.Other(S(2, 2)) && v.Libs(S(2, 2)) == 1)
                t1 += 2;
            const int gain = std::min(t1 + std::min(t2, 3), 10);
            AddToValues(gain, gain);
        }
        return;
    }
    if (v.Other(S(1, 3)) && v.Libs(S(-1, 2)) >= 2 && !v.Marked(S(1, 3)) && v.Libs(S(1, 3)) >= 1)
        AddToValues(14, 14);
}

void AtariCountRows(const Side& s) {
    const View& v = s.v;
    // Counts the own stones below and beside that have one liberty. The bonus of 4 goes to A once,
    // however many have an unmarked enemy in atari: two such stones and one bonus give A 8 and B
    // 4.
    int d = 0, bonus = 0;
    for (uint8_t k : {S(0, 1), S(-1, 2), S(1, 2)}) {
        if (!v.Own(k) || v.Libs(k) != 1)
            continue;
        ++d;
        if (bonus == 0 && v.UnmarkedEnemyInAtari(k))
            bonus = 4;
    }
    if (d > 0) {
        AddToValues(2 * d + bonus, 2 * d);
        return;
    }
    // No own chain needs saving here, so an own stone or edge beside the candidate lowers both
    // values.
    if (v.Is(S(-1, 2), XH) || v.Is(S(1, 2), XH)) {
        AddToValues(-4, -4);
        return;
    }
    EitherSide(s, [](const Side& w) {
        if (!w.v.Matches({{S(-1, 2), E}, {S(1, 2), E}, {S(-1, 1), O}, {S(1, 1), E}}))
            return false;
        if (!w.v.Marked(S(-1, 1)) && w.v.Libs(S(-1, 1)) != 1)
            AddToValues(10, 0);
        // Returned even when the stone at (-1,1) is marked or in atari, so the mirrored row is not
        // tried after this one fits.
        return true;
    });
}

int LeftEdgeExtension(const Side& s) {
    const View& v = s.v;
    // An opponent or edge at (-2,1) blocks the extension: it costs 3 if the chain at (-1,1) is
    // down to one liberty and is worth nothing otherwise.
    if (v.Is(S(-2, 1), OH))
        return v.Libs(S(-1, 1)) <= 1 ? -3 : 0;
    if (!v.Is(S(-2, 2), OH) || !v.Is(S(-3, 1), OH))
        return 0;
    // OH lets the edge through as well as a stone, so the edge is answered here before (-3,1) is
    // read as a chain.
    if (v.Edge(S(-3, 1)))
        return 3;
    if (v.Libs(S(-3, 1)) < 2 || v.Libs(S(-2, 2)) < 2)
        return 0;
    // Both opponent chains have at least two liberties by now. With more than two at (-2,2), the
    // own chain on the left decides: exactly two liberties make it 6, otherwise 3.
    if (v.Libs(S(-2, 2)) == 2)
        return 3;
    return s.f.w == 2 ? 6 : 3;
}

// (0,3) empty with an own stone beside at (-1,2); true when the row matched.
bool OwnBesideOtherBelowLeft(const Side& s) {
    const View& v = s.v;
    if (!v.Matches({{S(-1, 2), X}, {S(1, 2), EO}, {S(-1, 1), O}, {S(1, 1), E}}))
        return false;
    const int belowOpen = v.Open(S(0, 1)) ? 10 : 6;
    // The tests run from the most urgent down: the own chain at (-1,2) in atari, then an opponent
    // at (-1,1) that is not sound, then the kind of point at (1,2).
    if (v.Libs(S(-1, 2)) == 1) {
        v.Other(S(1, 2)) ? AddToValues(10, 10) : AddToValues(6, 6);
    } else if (!v.Sound(S(-1, 1))) {
        const int amount = LeftEdgeExtension(s);
        AddToValues(amount, amount);
    } else if (v.Other(S(1, 2))) {
        if (v.Is(S(-1, 3), XH) || v.Is(S(1, 3), OH))
            AddToValues(belowOpen, 8);
        else
            AddToValues(10, 10);
    } else if (v.Is(S(-1, 3), XH)) {
        AddToValues(belowOpen, 8);
    } else {
        // With the side edge at (2,2), A drops to 3 while B keeps its 6.
        AddToValues(v.Edge(S(2, 2)) ? 3 : belowOpen, 6);
    }
    return true;
}

bool OtherBesideOwnAboveLeft(const Side& s) {
    const View& v = s.v;
    if (!v.Matches({{S(-1, 2), O}, {S(1, 2), EO}, {S(-1, 3), X}}))
        return false;
    // The pattern fits but is worth nothing, and true keeps the caller from trying the mirror.
    if (v.Marked(S(-1, 2)) || v.Marked(S(-1, 3)) || v.Libs(S(-1, 3)) <= 1)
        return true;
    if (v.Other(S(1, 2)) || v.Is(S(1, 3), XH) || v.Is(S(0, 4), XH)) {
        AddToValues(10, 10);
        return true;
    }
    if (v.Libs(S(-1, 2)) > 1) {
        // The escape point above is judged with an opponent stone standing on the candidate. The
        // two calls of slot 128 enclose that evaluation, so an early exit between them would leave
        // the first without its partner.
        TrialStones stones;
        stones.Other(v.P(), TrialCount(s.f.w));
        CallSlot(128);
        const int escape = EvaluateEscapePoint(v.Point(S(0, 3)));
        AddToValues(escape, escape);
        CallSlot(128);
    }
    return true;
}

bool OpenSidesBelowLeft(const Side& s) {
    const View& v = s.v;
    if (v.Matches({{S(-1, 1), E}, {S(1, 1), E}, {S(-2, 2), E}, {S(2, 2), E}, {S(-1, 3), X},
                    {S(1, 3), O}, {S(-2, 1), E}, {S(2, 1), E}})) {
        AddToValues(10, 2);
        return true;
    }
    return false;
}

bool FarOwnBesideLeft(const Side& s) {
    const View& v = s.v;
    if (!v.Matches({{S(-1, 3), EO}, {S(1, 3), EO}, {S(-2, 1), E}, {S(-3, 2), X}}))
        return false;
    // The 8 needs an opponent on an upper diagonal, but the pattern counts as matched without one,
    // and the mirror is then left out.
    if (v.Other(S(-1, 3)) || v.Other(S(1, 3)))
        AddToValues(8, 0);
    return true;
}

void NothingOwnAbove(const Side& s) {
    const View& v = s.v;
    if (v.Other(S(0, 3))) {
        // An own stone on both upper diagonals earns the 10 without a trial; the one-sided row
        // below first asks for two liberties on the candidate.
        if (v.Matches({{S(-1, 2), E}, {S(1, 2), E}, {S(-1, 3), X}, {S(1, 3), X}})) {
            AddToValues(10, 10);
            return;
        }
        EitherSide(s, [](const Side& w) {
            if (!w.v.Matches({{S(-1, 2), O}, {S(1, 2), E}, {S(-1, 3), X}}))
                return false;
            // A trial stone with fewer than two liberties adds nothing, yet the row still counts
            // as matched.
            if (w.v.OwnTrial(kHere) >= 2)
                AddToValues(w.v.Open(S(-1, 2)) ? 12 : 10, 10);
            return true;
        });
        return;
    }
    if (!v.Empty(S(0, 3)))
        return;
    const bool ownBeside = v.Is(S(-1, 2), XH) || v.Is(S(1, 2), XH);
    const bool otherBeside = v.Is(S(-1, 2), OH) || v.Is(S(1, 2), OH);
    // Own stones are tested first, so a candidate with an own stone on one side and an opponent on
    // the other lands here, and loses 2 from both values when neither side's row fits.
    if (ownBeside) {
        if (!EitherSide(s, OwnBesideOtherBelowLeft))
            AddToValues(-2, -2);
        return;
    }
    if (otherBeside) {
        EitherSide(s, OtherBesideOwnAboveLeft);
        return;
    }
    // The far row is tried only after the nearer pattern has failed on both sides.
    if (!EitherSide(s, OpenSidesBelowLeft))
        EitherSide(s, FarOwnBesideLeft);
}

void OwnBelow(const Side& s) {
    const View& v = s.v;
    // The gate comes first: with no flank in atari and a failed probe the orientation costs 4 on
    // both values and no shape is read.
    if (ProbeGateFails(s)) {
        AddToValues(-4, -4);
        return;
    }
    if (HaneUnderPair(s, HaneUnderBesideBelow) || HaneUnderPair(s, HaneUnderFar))
        return;
    if (!v.Is(S(0, 3), XH)) {
        NothingOwnAbove(s);
        return;
    }
    // The chain above is in atari. The half turn has restored the view by the time it returns, so
    // the cells tested next are read in the current orientation. SurroundScore needs a lone stone
    // above, with own stones beside the candidate and opponents on three sides of that stone.
    if (s.f.n == 1) {
        HalfTurnForCapture(v);
        if (v.Stones(S(0, 3)) == 1 &&
            v.Matches({{S(-1, 2), X}, {S(1, 2), X}, {S(-1, 3), O}, {S(1, 3), O}, {S(0, 4), O}}))
            SurroundScore(v);
        return;
    }
    const bool left = v.Is(S(-1, 2), OH), right = v.Is(S(1, 2), OH);
    if (left && right) {
        AddToValues(10, 10);
        return;
    }
    // Both sides being opponents was handled above, so equal flags mean that neither side is one.
    if (left == right) {
        AtariCountRows(s);
        return;
    }
    // CutRows and HaneRows are written for an opponent on the left only, so a position with him on
    // the right must be turned before they are called.
    const Side w = left ? s : s.Mirrored();  // the opponent on the left
    if (w.v.Is(S(1, 2), XH))
        CutRows(w);
    else if (w.v.Empty(S(1, 2)))
        HaneRows(w);
}

// ---- Own stone above (0,3), the point below empty ---------------------------------

void AboveInAtari(const View& v) {
    // The three steps are independent and add up: A for an enemy in atari next to the chain above,
    // B for own support beside, then the capture itself in the turned view.
    if (v.UnmarkedEnemyInAtari(S(0, 3)))
        AddToValues(2, 0);
    if (v.Is(S(-1, 2), XH) || v.Is(S(1, 2), XH))
        AddToValues(0, 2);
    HalfTurnForCapture(v);
}

void OwnAboveTwoOtherBeside(const Side& s) {
    const View& v = s.v;
    // m is the shorter and n the longer of the two opponent chains beside the candidate; s.f.n is
    // the own chain above.
    const int m = std::min(s.f.w, s.f.e), n = std::max(s.f.w, s.f.e);
    // With the own chain above in atari, the move gains 10 if an opponent beside is also short,
    // and otherwise costs B 10.
    if (s.f.n < 2) {
        m >= 2 ? AddToValues(0, -10) : AddToValues(10, 10);
        return;
    }
    if (m == 1 && n == 1) {
        AddToValues(4, 4);
        return;
    }
    if (m == 1) {
        v.Open(S(0, 3)) ? AddToValues(10, 10) : AddToValues(6, 6);
        return;
    }
    // This bonus does not end the function, so it stacks with the one below. With no stone on the
    // lower diagonals, m at 2 and three liberties above, both values gain 10 + 4 = 14.
    if (!v.Is(S(-1, 1), OH) && !v.Is(S(1, 1), OH)) {
        const auto firmOwn = [&](uint8_t k) { return v.Own(k) && v.Libs(k) >= 2; };
        const bool noOwn = !v.Is(S(-1, 1), XH) && !v.Is(S(1, 1), XH);
        if (firmOwn(S(-1, 1)) || firmOwn(S(1, 1)) || (noOwn && m == 2))
            AddToValues(10, 10);
    }
    if (s.f.n > 2)
        AddToValues(4, 4);
    else
        AddToValues(v.UnmarkedEnemyInAtari(S(0, 3)) ? -4 : 4, 0);
}

// With the own stone at (-1,2) and the opponent at (1,2).
void OwnAboveOwnAndOtherBeside(const Side& s) {
    const View& v = s.v;
    // Saving the own chain at (-1,2) comes before every pattern. An unmarked enemy in atari next
    // to it raises A from 6 to 10.
    if (v.Libs(S(-1, 2)) == 1) {
        v.UnmarkedEnemyInAtari(S(-1, 2)) ? AddToValues(10, 6) : AddToValues(6, 6);
        return;
    }
    // An opponent at (-1,3) settles the case, and one that is not sound adds nothing.
    if (v.Other(S(-1, 3))) {
        if (v.Sound(S(-1, 3)))
            AddToValues(10, 10);
        return;
    }
    if (v.Matches({{S(-1, 1), O}, {S(1, 1), E}})) {
        if (LowerLeftOtherInTwo(v))
            AddToValues(10, 0);
        return;
    }
    // The opponent's trial at (-1,3) is run before the patterns because both rows below use it: in
    // the first it can stand in for positive influence, in the second it chooses 6 or 2.
    const bool shortProbe = v.OtherTrial(S(-1, 3)) < 2;
    if (v.Matches({{S(-1, 1), E}, {S(-1, 3), E}, {S(1, 3), E}, {S(1, 1), X}, {S(2, 2), E},
                    {S(2, 3), O}, {S(2, 1), XE}})) {
        const bool strong = v.Libs(S(1, 1)) >= 2 && (shortProbe || v.Influence(S(-1, 3)) > 0);
        strong ? AddToValues(8, 8) : AddToValues(4, 4);
        return;
    }
    if (v.Matches({{S(-1, 1), E}, {S(-1, 3), E}, {S(1, 1), E}, {S(-2, 2), O}}))
        shortProbe ? AddToValues(6, 6) : AddToValues(2, 2);
}

// The trial row: an own stone on the candidate, and the point (1,2) judged from the
// opponent's side as a hane with that stone on its left.
bool TrialHane(const Side& s) {
    const View& v = s.v;
    if (!v.Matches({{S(1, 3), O}, {S(1, 1), O}, {S(2, 2), E}, {S(2, 3), EO}, {S(2, 1), EO}}))
        return false;
    // Declared before the trial stones, so it is destroyed after them: the stone comes off while
    // the turned view still holds, and then the view is put back.
    const KeptView kept;
    TrialStones stones;
    const int liberties = TrialCount(s.f.n);
    stones.Own(v.P(), liberties);
    // The flanks are built for (1,2) and not for the candidate: the chain at (1,3) lies above it
    // and the trial stone is its left neighbour.
    const Flanks f{v.Libs(S(1, 3)), liberties, s.f.e, v.OtherTrial(S(0, 1))};
    const int right = v.Point(S(1, 2));
    CallSlot(128);
    if (!CallSlot(151, v.P(), v.Code(S(1, 2))).refused) {  // (1,2)'s code, turned as P's
        PublishFlanks(f);
        HaneRows(Side{v.At(right), f});
    }
    // Placed outside the test, so the second call of slot 128 runs even when slot 151 refuses. The
    // row then still counts as matched, with nothing added.
    CallSlot(128);
    return true;
}

void OwnAboveOwnDiagonalRows(const Side& s) {
    const View& v = s.v;
    if (v.Is(S(2, 2), XH)) {
        // An own stone at (2,2) with (1,3) empty collects both steps, 4 in all, while the edge at
        // (2,2) gets the first 2 only.
        AddToValues(2, 2);
        if (v.Own(S(2, 2)) && v.Empty(S(1, 3)))
            AddToValues(2, 2);
    } else {
        // The other case favours B with 6, and A makes up 5 when no own stone or edge is near,
        // which gives 6 and 6.
        AddToValues(1, 6);
        bool ownNear = false;
        for (uint8_t k : {S(-1, 3), S(1, 3), S(1, 4), S(2, 3)})
            ownNear = ownNear || v.Is(k, XH);
        if (!ownNear)
            AddToValues(5, 0);
    }
    // The two calls of slot 126 enclose the classification and must stay paired.
    CallSlot(126);
    const int c = ClassifySideChain(v);
    CallSlot(126);
    // Class 1 costs B 3. The others add half their number, rounded down, to both values: classes 2
    // and 3 give 1, classes 4 and 5 give 2, and class 0 gives nothing.
    if (c == 1)
        AddToValues(0, -3);
    else
        AddToValues(c / 2, c / 2);
    if (v.Is(S(1, 3), XH)) {
        AddToValues(0, -3);
        return;
    }
    bool ownFar = false;
    for (uint8_t k : {S(-1, 3), S(0, 4), S(1, 4), S(2, 3), S(3, 3)})
        ownFar = ownFar || v.Is(k, XH);
    // An own stone or edge at (-1,4) spoils the bonus unless (-1,3) is held by the opponent or the
    // edge.
    if (!ownFar && (!v.Is(S(-1, 4), XH) || v.Is(S(-1, 3), OH)) && v.Snapshot(S(2, 3)) >= 5)
        AddToValues(3, 0);
}

// With the opponent at (-1,2) and (1,2) empty.
void OwnAboveOneOtherBeside(const Side& s) {
    const View& v = s.v;
    // The exits are ordered by the state of the opponent at (1,3): marked, in atari, then a short
    // own chain above. The trial row is reached only with more than two liberties above.
    if (v.Other(S(1, 3))) {
        if (v.Marked(S(1, 3))) {
            AddToValues(4, 4);
            return;
        }
        if (v.Libs(S(1, 3)) == 1) {
            AddToValues(0, 10);
            return;
        }
        if (s.f.n <= 2) {
            AddToValues(10, 10);
            return;
        }
        if (TrialHane(s))
            return;
    }
    // The first two rows are for an opponent diagonally above: with the chain above
    // at more than two liberties it comes on to them when the trial row does not match.
    if (v.Matches({{S(1, 3), O}, {S(1, 1), E}, {S(2, 2), E}, {S(2, 3), O}, {S(2, 1), E}})) {
        // The opponent is spared when his chain at (1,3) has at most two liberties and a firm own
        // chain stands at (3,2). A then gains nothing, while B keeps its 14.
        const bool spared = v.Libs(S(1, 3)) <= 2 && v.Own(S(3, 2)) && v.Libs(S(3, 2)) >= 2;
        AddToValues(spared ? 0 : 14, 14);
        return;
    }
    if (v.Matches({{S(1, 3), O}, {S(1, 1), E}, {S(2, 2), X}})) {
        const bool gain = !v.Open(S(1, 3)) && (v.Marked(S(2, 2)) || v.Open(S(2, 2)));
        AddToValues(gain ? 10 : 0, 10);
        return;
    }
    if (v.Matches({{S(-1, 1), X}, {S(1, 1), E}, {S(1, 3), XE}, {S(2, 1), O}})) {
        // Sets the pair instead of adding: A keeps its present value and B becomes 8, whatever
        // earlier orientations had put there.
        if (s.f.w == 1)
            SetValues(eng.candidateValueA, 8);
        else if (v.Libs(S(-1, 1)) < 2)
            v.StoredInfluenceZero(S(-1, 2)) ? AddToValues(0, -4) : AddToValues(3, 3);
        else
            AddToValues(12, 12);
        return;
    }
    if (v.Matches({{S(-1, 1), X}, {S(1, 1), E}, {S(2, 1), E}})) {
        AddToValues(v.Libs(S(-1, 2)) >= 2 && v.Libs(S(-1, 1)) >= 2 ? 10 : 0, 10);
        return;
    }
    if (v.Matches({{S(-1, 1), E}, {S(-1, 3), X}, {S(1, 3), E}, {S(1, 1), E}, {S(-2, 2), E},
                    {S(0, 4), E}, {S(2, 2), E}, {S(2, 4), E}, {S(-2, 1), E}, {S(-2, 3), O},
                    {S(1, 4), E}, {S(2, 3), E}, {S(2, 1), E}, {S(-3, 1), E}, {S(3, 3), E},
                    {S(-3, 2), E}, {S(3, 2), E}})) {
        AddToValues(10, 10);
        return;
    }
    // This general case comes after the special patterns because it accepts many of the same
    // positions.
    if (v.Is(S(1, 3), XE))
        OwnAboveOwnDiagonalRows(s);
}

// With the own stone at (-1,2) and (1,2) empty.
void OwnAboveOwnBeside(const Side& s) {
    const View& v = s.v;
    if (v.Matches({{S(-1, 2), X}, {S(1, 2), E}, {S(-1, 1), E}, {S(-1, 3), E}, {S(1, 3), E},
                    {S(1, 1), E}, {S(-2, 2), O}, {S(-2, 1), O}})) {
        // The two outcomes differ in A alone: 6 when the opponent could stand at (-1,3) with two
        // liberties, -6 when he could not. B loses 4 either way.
        v.OtherTrial(S(-1, 3)) >= 2 ? AddToValues(6, -4) : AddToValues(-6, -4);
        return;
    }
    if (v.Matches({{S(-1, 2), X}, {S(1, 2), E}, {S(-1, 1), E}, {S(-1, 3), O}, {S(-2, 2), H}})) {
        AddToValues(0, -1);
        return;
    }
    if (v.Matches({{S(-1, 2), X}, {S(1, 2), E}, {S(-1, 1), X}, {S(-1, 3), O}, {S(1, 1), E}})) {
        // An open chain at (-1,2) earns the most. Otherwise the own trial at (1,2) decides, and
        // more than two liberties there turn the row into a loss of 2 for A.
        if (v.Open(S(-1, 2)))
            AddToValues(8, 12);
        else if (v.OwnTrial(S(1, 2)) <= 2)
            AddToValues(6, 4);
        else
            AddToValues(-2, 0);
    }
}

bool OpenSidesOneOtherDiagonal(const Side& s) {
    if (!s.v.Matches({{S(-1, 3), O}, {S(-2, 2), E}, {S(0, 4), E}, {S(-2, 4), O}, {S(0, 5), X}}))
        return false;
    AddToValues(8, 8);
    return true;
}

bool OpenSidesNoOtherDiagonal(const Side& s) {
    const View& v = s.v;
    if (v.Matches({{S(-1, 1), O}, {S(-1, 3), X}, {S(1, 1), E}, {S(-2, 2), E}, {S(2, 2), O},
                    {S(-2, 1), E}, {S(2, 1), E}, {S(-3, 1), E}})) {
        AddToValues(-6, 10);
        return true;
    }
    if (v.Matches({{S(-1, 1), E}, {S(-1, 3), X}, {S(1, 1), E}, {S(-2, 2), X}, {S(-2, 1), X},
                    {S(-2, 3), O}})) {
        // Only a chain at (-2,2) that is not sound changes the values, but true is returned in
        // both cases so that no later row or mirror is tried.
        if (!v.Sound(S(-2, 2)))
            AddToValues(-4, 10);
        return true;
    }
    if (v.Matches({{S(-1, 1), O}, {S(-1, 3), E}, {S(1, 1), E}, {S(-2, 2), O}, {S(-2, 1), X}})) {
        if (v.Sound(S(-2, 1)))
            AddToValues(8, -4);
        return true;
    }
    if (v.Matches({{S(-1, 1), E}, {S(-1, 3), E}, {S(1, 3), E}, {S(1, 1), E}, {S(-2, 2), O},
                    {S(0, 4), O}, {S(2, 2), E}, {S(2, 3), O}})) {
        AddToValues(2, 0);
        return true;
    }
    return false;
}

void OwnAboveOpenSides(const Side& s) {
    const View& v = s.v;
    const bool left = v.Other(S(-1, 3)), right = v.Other(S(1, 3));
    if (left && right)
        return;  // rows by the two opponent chains' liberties: none given
    if (left || right) {
        const Side w = left ? s : s.Mirrored();
        if (w.v.Empty(S(1, 3)))
            OpenSidesOneOtherDiagonal(w);
        return;
    }
    // Neither upper diagonal holds an opponent stone here, which is why these rows can be read
    // from either side.
    EitherSide(s, OpenSidesNoOtherDiagonal);
}

void OwnAbove(const Side& s) {
    const View& v = s.v;
    const bool leftOther = v.Is(S(-1, 2), OH), rightOther = v.Is(S(1, 2), OH);
    const bool leftOwn = v.Is(S(-1, 2), XH), rightOwn = v.Is(S(1, 2), XH);
    // Two opponents beside are taken before the atari on the chain above, because that routine
    // weighs the atari itself against the liberties of the two.
    if (leftOther && rightOther) {
        OwnAboveTwoOtherBeside(s);
        return;
    }
    if (s.f.n == 1) {
        AboveInAtari(v);
        return;
    }
    if (leftOther || rightOther) {
        // The turn puts the opponent on the right for the routine with an own stone opposite. The
        // other routine wants him on the left, so it gets the view turned once more.
        const Side w = leftOther ? s.Mirrored() : s;  // the opponent on the right
        if (w.v.Is(S(-1, 2), XH))
            OwnAboveOwnAndOtherBeside(w);
        else
            OwnAboveOneOtherBeside(w.Mirrored());
        return;
    }
    if (leftOwn && rightOwn) {
        const bool atari = v.Libs(S(-1, 2)) == 1 || v.Libs(S(1, 2)) == 1;
        atari ? AddToValues(6, 6) : AddToValues(-4, 0);
        return;
    }
    if (leftOwn || rightOwn)
        OwnAboveOwnBeside(leftOwn ? s : s.Mirrored());
    else
        OwnAboveOpenSides(s);
}

// ---- Both (0,1) and (0,3) empty ----------------------------------------------------

void TwoOwnBeside(const View& v) {
    if (v.Open(S(-1, 2)) || v.Open(S(1, 2))) {
        AddToValues(4, 4);
        return;
    }
    int others = 0;
    bool oneLiberty = false;
    // Counts opponent stones on the four diagonals, and fewer than two leave the values alone.
    // With two or more, a diagonal chain in atari or a failing opponent trial above raises the
    // gain from 4 to 10.
    for (uint8_t k : {S(-1, 1), S(-1, 3), S(1, 3), S(1, 1)})
        if (v.Other(k)) {
            ++others;
            oneLiberty = oneLiberty || v.Libs(k) == 1;
        }
    if (others < 2)
        return;
    const bool cut = oneLiberty || v.OtherTrial(S(0, 3)) < 2;
    cut ? AddToValues(10, 10) : AddToValues(4, 4);
}

// With the own stone at (-1,2) and the opponent at (1,2).
void OwnAndOtherBeside(const View& v) {
    if (v.Matches({{S(-1, 1), E}, {S(1, 3), X}, {S(1, 1), E}, {S(2, 2), E}})) {
        // Each point where the opponent could stand with two liberties costs B 2, so the pair
        // costs up to 4.
        for (uint8_t k : {S(1, 4), S(2, 3)})
            if (v.OtherTrial(k) >= 2)
                AddToValues(0, -2);
        return;
    }
    if (v.Matches({{S(-1, 1), E}, {S(-1, 3), O}, {S(1, 1), E}, {S(-2, 2), E}})) {
        for (uint8_t k : {S(-1, 4), S(-2, 3)})
            if (v.OtherTrial(k) >= 2)
                AddToValues(0, -2);
        return;
    }
    // Its twin with the own stone on the right is this row read from the mirror,
    // which the caller's turn to the own stone on the left already made.
    if (v.Matches({{S(-1, 1), O}, {S(1, 1), E}}) && LowerLeftOtherInTwo(v))
        AddToValues(8, 0);
}

// With the own stone at (-1,2).
void OneOwnBesideOpen(const View& v) {
    if (!v.Other(S(-1, 3)) || !v.Other(S(1, 3)))
        return;
    // The base of 7 and 2 is adjusted by the class of the chain at (-1,2): class 5 ends at 9 and
    // 4, class 1 at 4 and 2. Class 0 stays at 7 and 2, or drops A to -3 for a sound own stone at
    // (1,1) or an own chain at (2,1) that is not sound.
    AddToValues(7, 2);
    const int c = ClassifySideChain(v);
    if (c >= 2)
        AddToValues(c / 2, c / 2);
    else if (c == 1)
        AddToValues(-3, 0);
    else if ((v.Own(S(1, 1)) && v.Sound(S(1, 1))) ||
             (!v.Is(S(1, 1), XH) && v.Own(S(2, 1)) && !v.Sound(S(2, 1))))
        AddToValues(-10, 0);
}

bool OpenPointOwnBelowRow(const View& v) {
    // The four diagonals in a fixed order, then the amounts for A and B. The fields must follow
    // the order of the initialisers below.
    struct Row {
        uint8_t lowLeft, highLeft, highRight, lowRight;
        int a, b;
    };
    static constexpr Row kRows[] = {
        {X, O, X, O, 10, 10},
        {X, O, X, E, 8, 4},
        {X, O, X, X, 6, 3},
    };
    // Each row is tried on both sides before the next one, and the first match ends the search, so
    // the rows stand in order of priority.
    for (const Row& row : kRows)
        for (const View& w : {v, v.Mirrored()})
            if (w.Matches({{S(-1, 1), row.lowLeft}, {S(-1, 3), row.highLeft},
                            {S(1, 3), row.highRight}, {S(1, 1), row.lowRight}})) {
                AddToValues(row.a, row.b);
                return true;
            }
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches({{S(-1, 1), X}, {S(-1, 3), O}, {S(1, 1), E}, {S(-2, 2), E}, {S(2, 2), X}})) {
            AddToValues(10, -2);
            return true;
        }
    return false;
}

void OpenPointTwoAbove(const View& v) {
    static constexpr Need kNearEmpty[] = {
        {S(-1, 2), E}, {S(0, 3), E}, {S(1, 2), E}, {S(0, 1), E}, {S(-1, 1), E},
        {S(-1, 3), E}, {S(1, 3), E}, {S(1, 1), E}, {S(2, 2), E}};
    for (const View& w : {v, v.Mirrored()})
        if (w.Matches(kNearEmpty) && w.Other(S(-2, 2))) {
            AddToValues(2, 2);
            return;
        }
    // Opponents on both far sides, with the points between them and the candidate's column empty.
    // The pair is worth 3 only if (-4,2) and (4,2) are both empty or opponent, but it ends the
    // search either way.
    const bool farPair = v.Other(S(-3, 3)) && v.Other(S(3, 3)) &&
                         v.Matches({{S(-2, 2), E}, {S(2, 2), E}, {S(-2, 3), E}, {S(2, 3), E},
                                     {S(-1, 4), E}, {S(1, 4), E}});
    if (farPair) {
        if (v.Is(S(-4, 2), EO) && v.Is(S(4, 2), EO))
            AddToValues(3, 3);
        return;
    }
    if (v.Matches({{S(-2, 3), O}, {S(2, 3), O}, {S(-1, 4), XE}, {S(1, 4), XE}}) &&
        !v.Is(S(-3, 2), XH) && !v.Is(S(3, 2), XH))
        AddToValues(6, 6);
}

void OpenPoint(const View& v) {
    // Own stones or edge on the lower diagonals take precedence over the upper ones, and each
    // group returns even when none of its patterns fits.
    if (v.Is(S(-1, 1), XH) || v.Is(S(1, 1), XH)) {
        OpenPointOwnBelowRow(v);
        return;
    }
    if (v.Is(S(-1, 3), XH) || v.Is(S(1, 3), XH)) {
        for (const View& w : {v, v.Mirrored()})
            if (w.Matches({{S(-1, 1), E}, {S(-1, 3), X}, {S(1, 3), O}, {S(1, 1), E}})) {
                AddToValues(2, 2);
                // One point more on both values when the point two to either side is of the
                // first-line class, which makes the gain 3.
                if (w.Class(S(2, 2)) == kFirstLineClass || w.Class(S(-2, 2)) == kFirstLineClass)
                    AddToValues(1, 1);
                return;
            }
        return;
    }
    // Neither own nor opponent stones may stand on the diagonals for the last shape, which also
    // needs an own stone two points above the candidate.
    for (uint8_t k : {S(-1, 1), S(-1, 3), S(1, 3), S(1, 1)})
        if (v.OtherOrEdge(k))
            return;
    if (v.Own(S(0, 4)))
        OpenPointTwoAbove(v);
}

void BothEmpty(const View& v) {
    const bool leftOwn = v.Is(S(-1, 2), XH), rightOwn = v.Is(S(1, 2), XH);
    const bool leftOther = v.Is(S(-1, 2), OH), rightOther = v.Is(S(1, 2), OH);
    if (leftOwn && rightOwn) {
        TwoOwnBeside(v);
        return;
    }
    if (leftOwn || rightOwn) {
        const View w = leftOwn ? v : v.Mirrored();  // the own stone on the left
        if (w.Is(S(1, 2), OH))
            OwnAndOtherBeside(w);
        else if (w.Empty(S(1, 2)))
            OneOwnBesideOpen(w);
        return;
    }
    // An opponent beside the candidate with no own stone opposite adds nothing when the points
    // above and below are empty.
    if (!leftOther && !rightOther)
        OpenPoint(v);
}

void EvaluateOrientation(const View& v) {
    // One marked chain above or beside drops the whole orientation. The chain below is tested for
    // marks separately, once it is known to be own.
    for (uint8_t k : {S(0, 3), S(-1, 2), S(1, 2)})
        if (v.Marked(k))
            return;
    // The south count starts at 0 and is filled in only for an own stone below; with that point
    // empty, 0 is what gets published.
    Flanks f{v.Libs(S(0, 3)), v.Libs(S(-1, 2)), v.Libs(S(1, 2)), 0};
    if (v.Other(S(0, 1)))
        return;
    if (v.Own(S(0, 1))) {
        if (v.Marked(S(0, 1)))
            return;
        f.s = v.Libs(S(0, 1));
        PublishFlanks(f);
        OwnBelow(Side{v, f});
        return;
    }
    // Published before the shapes are read, as in the branch above, because slots called by the
    // rows may look at these counts.
    PublishFlanks(f);
    if (v.Other(S(0, 3)))
        return;
    if (v.Own(S(0, 3)))
        OwnAbove(Side{v, f});
    else
        BothEmpty(v);
}

// ---- Side-chain classifiers (slots 193 and 194) ------------------------------------

int ThreeLibertiesClosed(const View& v) {
    // Cells are offsets from the candidate here. This is reached for a sound chain with three
    // liberties whose neighbouring enemy chains with exactly two are all marked.
    const auto firmOwn = [&](uint8_t k) { return v.Is(k, XH) && v.Libs(k) >= 2; };
    if (firmOwn(D(1, 1)) || firmOwn(D(2, 1)))
        return 3;
    if (v.Is(D(-1, 1), XH))
        return 4;
    if (v.Is(D(-3, 0), XH) || v.Empty(D(-3, 0)))
        return 3;
    // Own, edge and empty were dealt with above, so an opponent stands here. Two liberties give
    // class 4 and more give 3; in atari, the points beyond it decide.
    const int liberties = v.Libs(D(-3, 0));
    if (liberties == 2)
        return 4;
    if (liberties > 2)
        return 3;
    if (!v.Empty(D(-3, 1)))
        return 0;
    if (v.Other(D(-4, 1)))
        return 3;
    if (!v.Empty(D(-4, 1)))
        return 0;
    // Own at this point would have two liberties or fewer: class 4. With more the class is 0.
    return v.OwnTrial(D(-4, 1)) <= 2 ? 4 : 0;
}

int ClassifySideChain(const View& v) {
    const uint8_t c = D(-1, 0);
    const int liberties = v.Libs(c);
    // A chain that is not sound is class 5 when a neighbouring enemy chain with the same number of
    // liberties is unmarked, and otherwise 2. Every result lies between 0 and 5.
    if (!v.Sound(c))
        return v.EnemyChainsExactly(c, liberties) == Enemies::SomeUnmarked ? 5 : 2;
    if (liberties > 3)
        return 0;
    // From here on the chain is sound. More than three liberties have given 0, fewer than three
    // depend on an enemy in atari, and exactly three go on to the neighbouring points.
    if (liberties < 3)
        return v.UnmarkedEnemyInAtari(c) ? 1 : 4;
    // An empty point beyond the chain matters only if the opponent could stand there with two
    // liberties.
    if (v.Empty(D(-2, 0)))
        return v.OtherTrial(D(-2, 0)) >= 2 ? 4 : 0;
    if (v.Other(D(-2, 0)))
        return 3;
    switch (v.EnemyChainsExactly(c, 2)) {
    case Enemies::SomeUnmarked:
        return 1;
    case Enemies::AllMarked:
        return ThreeLibertiesClosed(v);
    case Enemies::None:
        break;
    }
    if (!v.Empty(D(-2, 1)) || v.Other(c) || !v.Is(D(-3, 1), XH))
        return 3;
    return v.Libs(D(-3, 1)) > 2 ? 3 : 4;
}

} // namespace

EngineResult SecondLineShapeEvaluator(EngineArgs in) {
    const View v(in.a);
    // TurnView has to bring the orientation down to 0 for the loop to end, so a row that turns the
    // view must put it back before it returns.
    eng.viewOrientation = 4;
    while (eng.viewOrientation != 0) {
        // S(0,0) lies two lines below the candidate, so this picks the orientations whose edge is
        // there. Their amounts add up in the same A and B.
        if (v.Edge(S(0, 0)))
            EvaluateOrientation(v);
        TurnView();
    }
    return Accepted();
}

EngineResult ClassifyLeftSideChain(EngineArgs in) { return Accepted(ClassifySideChain(View(in.a))); }

// The mirror of the left classifier, asking at its last step the mirror of the
// left one's question: whether the classified chain is an opponent chain.
EngineResult ClassifyRightSideChain(EngineArgs in) {
    // The mirror gives the right-hand chain at (1,0) the place of (-1,0), so one set of rules
    // serves both slots.
    return Accepted(ClassifySideChain(View(in.a).Mirrored()));
}

} // namespace engine::shape

namespace engine {

void RegisterEngineModule13() {
    using namespace shape;
    // Each number has to match the slot callers use to reach the routine.
    static constexpr SlotEntry kEntries[] = {
        {192, SecondLineShapeEvaluator},
        {193, ClassifyLeftSideChain},
        {194, ClassifyRightSideChain},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
