// Module 2: move value arithmetic (slots 80 and 81 and the value of a move).
#include "movegen/EngineMoveValue.h"

#include "board/EngineBoard.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace engine {

namespace {

// Indexed by the modifier 0 to 19; from 20 up ScaleUp uses the last factor, so growth levels off.
constexpr int kScaleUpFactors[20] = {0,   5,   12,  21,  32,  44,  58,  72,  86,  98,
                                     108, 116, 123, 129, 134, 138, 141, 143, 145, 146};
constexpr int kScaleUpLastFactor = 147;
constexpr int kQuarterPowers[4] = {256, 215, 181, 152};  // 256 * 2^(-r/4)
constexpr uint8_t kOffBoardFlag = 0x80;

int Byte(int v) { return v & 0xFF; }
// Maps hold signed numbers as raw bytes, so 0xFD reads as -3.
int SignedByte(int v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }

const ValueMap& MoveMapOf(uint8_t colour) { return colour == 1 ? eng.moveMap1 : eng.moveMap2; }
const ValueMap& TrialMapOf(uint8_t colour) {
    return colour == 1 ? eng.trialValueMap1 : eng.trialValueMap2;
}
const ValueMap& ThreatMapOf(uint8_t colour) {
    return colour == 1 ? eng.threatValueMap1 : eng.threatValueMap2;
}

// The count is capped because shifting an int by 32 or more is undefined. Negative values round
// towards minus infinity, so -1 stays -1.
int ShiftRight(int v, int times) { return v >> std::min(times, 31); }

} // namespace

// The divisor grows with v, so large values gain proportionally less. With v 40 and m 4 the factor
// is 32, 2560 / 148 gives 17, and the result is 57. A negative m counts as 0, and the result can
// exceed a byte: 200 with m 20 gives 457.
int ScaleUp(int v, int m) {
    const int f = m >= 20 ? kScaleUpLastFactor : kScaleUpFactors[std::max(m, 0)];
    return v + 2 * v * f / (128 + v / 2);
}

// Only the size of m counts. It becomes a quarter-power step count of one and a half times m,
// rounded up: m -4 gives 6 steps, one halving and a table factor of 181. So v 40 falls to 14 with
// bias 0 and to 15 with bias 1, which adds half a unit at each halving.
int ScaleDown(int v, int m, int bias) {
    const int magnitude = std::abs(m);
    const int a = magnitude + (magnitude + 1) / 2;
    // The halvings keep a 17-bit intermediate, so a full byte with bias 1 does not
    // wrap to 0.
    int w = v * kQuarterPowers[a % 4];
    for (int n = a / 4; n > 0; --n)
        w = (w + 256 * bias) / 2;
    return (w + 127) / 256;
}

int ScaleValue(int v, int m, int bias) {
    // 0xFF stands for "no value" and yields -1, which the callers add into the sum.
    if (v == 0xFF)
        return -1;
    if (v == 0 || m == 0)
        return v;
    if (m > 0)
        return ScaleUp(v, m);
    return eng.koVariantFlag ? v : ScaleDown(v, m, bias);
}

void ScaleValuePair(int a, int m1, int b, int m2, int bias, int& first, int& second) {
    first = ScaleValue(a, m1, bias);
    // Cleared between the two calls, so the ko variant spares only the first value from scaling
    // down.
    eng.koVariantFlag = 0;
    second = ScaleValue(b, m2, bias);
}

// Takes the plain average when x is not the larger, otherwise weights x three to one and rounds
// halves away from zero. Thus (2, 4) gives 3 and (4, 2) gives 14 / 4, rounded to 4.
int MixValues(int x, int y) {
    if (x <= y)
        return SignedByte(x + y) >> 1;
    const int s = SignedByte(3 * x + y);
    return s >= 0 ? ((s >> 1) + 1) >> 1 : -((((-s) >> 1) + 1) >> 1);
}

int OwnMoveMapValue(int p, uint8_t side) { return MoveMapOf(side)[p]; }

int TacticalValue(int p, uint8_t colour) {
    return SignedByte(colour == 1 ? eng.tacticalValueMap1[p] : eng.tacticalValueMap2[p]);
}

int BaseValue(int p, uint8_t colour) {
    return SignedByte(colour == 1 ? eng.baseValueMap1[p] : eng.baseValueMap2[p]);
}

int SavedInfluenceFor(int p, uint8_t colour) {
    const int i = eng.saved.influence[p];
    return colour == 2 ? -i : i;
}

// From 4 upwards an odd number of set bits qualifies: 4, 7 and 8 do, 5 and 6 do not.
bool OddStrongInfluence(int i) { return i >= 4 && (std::popcount(static_cast<unsigned>(i)) & 1); }

// ---- Adjustments of the two values -----------------------------------------

int SelfAtariAdjust(int p, uint8_t side, int own) {
    const int c = eng.selfAtariCount;
    if (c & 0x80)
        return own;
    const TrialPlayOutcome trial = TrialPlayKeepingKo(p, side);
    const int liberties = trial.liberties;
    const bool koLeft = trial.leftKo;
    const uint8_t joined = eng.play.joinedCount;
    if (liberties >= 2)
        return c != 0 && joined >= 2 ? std::min(own + 1, 0xFF) : own;
    if (eng.saved.header.koPoint != 0 && !koLeft)
        return own;
    // The excess above neutral is halved k times, then k is taken off, with 0 as the floor. With c
    // 1, neutral + 20 becomes neutral + 5 and then neutral + 3. A result of 0 makes
    // ComputeMoveValue answer -1.
    const int k = c + 1;
    if (own > kNeutralValue)
        own = kNeutralValue + ShiftRight(own - kNeutralValue, k);
    return std::max(own - k, 0);
}

// Must run before RaiseOther, which reads ownRaisedMark. The early return leaves the mark as it
// was, but RaiseOther then returns on the same sum without reading it.
int RaiseOwn(int p, uint8_t side, int own, int other) {
    if (own + other <= 2 * kNeutralValue)
        return own;
    eng.ownRaisedMark = 0;
    int t = ThreatMapOf(side)[p];
    if (own >= t)
        return own;
    const int tactical = TacticalValue(p, side);
    if (tactical > 0) {
        int dividend = own * t;
        int divisor = ScaleUp(own, tactical);
        // Halving both numbers keeps the quotient nearly unchanged while the divisor is brought
        // into a byte. With own 40, t 74 and tactical 4, 2960 / 57 gives 51; averaging with own
        // then raises it to 45.
        while (divisor > 0xFF) {
            dividend /= 2;
            divisor /= 2;
        }
        t = dividend / divisor;
    }
    t = (t + own) / 2;
    if (own < t) {
        own = t;
        eng.ownRaisedMark = 1;
    }
    return own;
}

int RaiseOther(int p, uint8_t side, int own, int other) {
    if (own + other <= 2 * kNeutralValue)
        return other;
    int t = ThreatMapOf(OtherColour(side))[p];
    if (!eng.ownRaisedMark) {
        if (t <= kNeutralValue)
            return other;
        // Without a raise of the own value, just half of the threat's excess above neutral counts.
        t = (t - kNeutralValue) / 2 + kNeutralValue;
    }
    // Caps the raise by the own value plus twice the other side's excess; a cap outside a byte
    // cancels the raise.
    const int d = own + 2 * (other - kNeutralValue);
    if (d < 0 || d > 0xFF)
        return other;
    t = std::min(t, d);
    if (other >= t)
        return other;
    const int tactical = TacticalValue(p, OtherColour(side));
    if (tactical > 0)
        return std::max(other, other * t / ScaleUp(own, tactical));
    return t;
}

// ---- Modifiers -------------------------------------------------------------

ValueModifierSet InfluenceModifiers(int p, uint8_t side) {
    const int raw = eng.saved.influence[p];
    const int lead = eng.leadLevel;
    if (raw >= -2 && raw <= 2)
        return {0, 0, 1};
    // An odd bit count in the low seven bits bypasses the lead adjustments: raw 4 gives {4, -4,
    // 1}.
    if (std::popcount(static_cast<unsigned>(Byte(raw) & 0x7F)) & 1)
        return {raw, -4, 1};
    const int i = std::clamp(raw, -6, 6);
    int m = std::max(0, std::abs(i) - 4);
    bool raise = true;
    if (lead > 0) {
        const int l = std::min(lead, 2);
        if (i >= 0) {
            m -= l;
            if (m < 0) {
                m = 0;
                // When the lead would push m below 0, the extra step for strong influence is
                // dropped as well.
                raise = false;
            }
        } else {
            m += l;
        }
    } else if (lead < 0) {
        const int l = std::max(lead, -2);
        if (i > 0) {
            m += l;
            if (m < 0) {
                m = 0;
                raise = false;
            }
        } else {
            m = m - l - 1;
        }
    }
    if (raise && (side == 2 ? -i : i) >= 4)
        m += 1;
    // For raw 5, lead 0 and side 1, m is 1, raised to 2; the step below then makes the set {-2,
    // -3, 0}.
    ValueModifierSet set{-m, -m, 1};
    if (raw >= 5) {
        const int e = ShiftRight(raw == 5 ? 1 : 2, std::max(lead, 0));
        set.bias = 0;
        (side == 1 ? set.m2 : set.m1) -= e;
    } else if (raw <= -5) {
        const int e = ShiftRight(raw == -5 ? 1 : 2, std::max(-lead, 0));
        set.bias = 0;
        (side == 1 ? set.m1 : set.m2) -= e;
    }
    return set;
}

namespace {

void SavedInfluencePenalty(ValueModifierSet& set, int p, uint8_t side) {
    if (OddStrongInfluence(SavedInfluenceFor(p, side))) {
        set.m1 -= 4;
        set.m2 -= 2;
    }
}

// Maps 8 to -2, 0 to -4 and -4 to -5; values from -5 down are kept, so the order of modifiers is
// preserved.
int QuarterLess(int m) { return m >= -4 ? (m >> 2) - 4 : m; }

} // namespace

ValueModifierSet ComposeModifiers(int p, uint8_t side, int x, int mixed, bool dropped,
                                  int penaltyPoint) {
    const uint8_t flags = eng.pointFlags[p];
    ValueModifierSet set;
    if (flags & kOffBoardFlag) {
        set = {6, 6, 0};
        SavedInfluencePenalty(set, penaltyPoint, side);
        return set;
    }
    if (x < 6 && !dropped) {
        set = InfluenceModifiers(p, side);
        if (mixed > 1)
            set.m2 = ShiftRight(set.m2, mixed / 2);
        // A tactical value weakens the influence before being added: an influence part of -4 with
        // x 4 shrinks to -1, and the sum is 3.
        if (x > 1)
            set.m1 = ShiftRight(set.m1, x / 2);
    }
    set.m1 += x;
    set.m2 += mixed;
    if (!dropped && (flags & 0x20)) {
        set.m1 = QuarterLess(set.m1);
        set.m2 = QuarterLess(set.m2);
    } else if (!dropped && (flags & 0x60) == 0x40) {
        set.m1 -= 2;
        set.m2 -= 2;
    }
    // A positive level shifts weight from the own value to the other side's, a negative one the
    // reverse.
    set.m1 -= eng.leadLevelForSide;
    set.m2 += eng.leadLevelForSide;
    SavedInfluencePenalty(set, penaltyPoint, side);
    return set;
}

ValueModifierSet ValueModifiers(int p, uint8_t side) {
    const int x = TacticalValue(p, side);
    const int y = TacticalValue(p, OtherColour(side));
    const bool dropped = x > 0 && x > BaseValue(p, side);
    return ComposeModifiers(p, side, x, MixValues(y, x), dropped, p);
}

// ---- The move value --------------------------------------------------------

namespace {

// Steps 2 to 7 of a move value with the side's own value already taken.
int ComputeMoveValue(int p, uint8_t side, int own, bool koVariant) {
    int other = MoveMapOf(OtherColour(side))[p];
    const int trial = TrialMapOf(side)[p];
    // Each unit the trial falls short of neutral costs the other value two, down to 0.
    if (trial < kNeutralValue)
        other = std::max(0, other - 2 * (kNeutralValue - trial));
    if (!koVariant) {
        own = SelfAtariAdjust(p, side, own);
        if (own == 0)
            return -1;
    }
    own = RaiseOwn(p, side, own, other);
    other = RaiseOther(p, side, own, other);
    int value = -1;
    int a = 0xFF, b = 0xFF;
    bool scale = false;
    if (own >= kNeutralValue && other >= kNeutralValue) {
        a = own - kNeutralValue;
        b = other - kNeutralValue;
        scale = true;
    } else if (own >= kNeutralValue) {
        // The added 1 offsets the -1 that the unused b contributes to the sum. With own neutral +
        // 10 and other neutral - 4, a is 7 and the unscaled total is 6.
        a = (own - kNeutralValue) + 1 - (kNeutralValue - other);
        scale = a >= 0;
        value = 0;
    } else if (other > kNeutralValue) {
        // The own shortfall counts double outside the ko variant: own neutral - 2 against other
        // neutral + 10 leaves 6.
        const int loss = (kNeutralValue - own) * (koVariant ? 1 : 2);
        b = (other - kNeutralValue) - loss;
        scale = b >= 0;
        b += 1;
    }
    if (scale) {
        const ValueModifierSet set = ValueModifiers(p, side);
        int first = 0, second = 0;
        ScaleValuePair(a, set.m1, b, set.m2, set.bias, first, second);
        value = std::max(0, first + second);
    }
    value = AnswerCheck(p, value);
    if (value == 0 && (own < kNeutralValue || (own == kNeutralValue && other < kNeutralValue)))
        value = -1;
    return value;
}

// Both cache bits share one stored value. A deep value therefore replaces the ordinary one, and
// after a rejected deep check SelectBest reads the negative value and passes over the point.
// Evaluate clears both bits to force a new computation.
int CachedMoveValue(int p, uint8_t cacheBit) {
    if (eng.pointFlags[p] & cacheBit)
        return eng.moveValueCache[p];
    const uint8_t side = eng.sideToMove;
    const int own = MoveMapOf(side)[p];
    const int value = own == 0 ? -1 : ComputeMoveValue(p, side, own, false);
    eng.moveValueCache[p] = static_cast<int16_t>(value);
    eng.pointFlags[p] |= cacheBit;
    return value;
}

} // namespace

int MoveValue(int p) { return CachedMoveValue(p, kMoveValueCached); }

int DeepMoveValue(int p) { return CachedMoveValue(p, kDeepMoveValueCached); }

// Not cached, because the own value comes from the caller and not from the move map.
int KoMoveValue(int p, int given) {
    if (given == 0)
        return -1;
    eng.koVariantFlag = 1;
    const int value = ComputeMoveValue(p, eng.sideToMove, given, true);
    // Needed for paths that never reach ScaleValuePair; a flag left set would stop later negative
    // modifiers from scaling.
    eng.koVariantFlag = 0;
    return value;
}

// ---- Slots -----------------------------------------------------------------

// Slot 80: a and b are values (low byte) with their modifiers in the next byte;
// c is the bias.
EngineResult ScaleValuePairSlot(EngineArgs in) {
    int first = 0, second = 0;
    ScaleValuePair(Byte(in.a), SignedByte(in.a >> 8), Byte(in.b), SignedByte(in.b >> 8), in.c,
                   first, second);
    return Accepted(first, second);
}

// Slot 81: value, modifier (a negative byte) and bias.
EngineResult ScaleDownSlot(EngineArgs in) {
    // Unlike ScaleValue, this treats 0xFF as an ordinary 255 and a positive modifier like its
    // negative.
    return Accepted(ScaleDown(Byte(in.a), SignedByte(in.b), in.c));
}

} // namespace engine
