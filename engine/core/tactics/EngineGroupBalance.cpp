// Module 6: the group balance of a trial position against the saved one (slot
// 101) and the small marking and value routines of the module (slots 105 to 109
// and 111).
#include "tactics/EngineTactics.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// Weights are divided by four when scored: one live stone of this weight counts Quarter(24) = 6,
// so the 12 of a settled stone equals two of them.
constexpr int kBaseWeight = 0x18;
constexpr uint8_t kMarked = 0x80;
constexpr uint8_t kSafe = 0xF1;
constexpr int kSettledStoneValue = 12;

// A quarter with halves rounded up, for values of zero or more: 5 gives 1, 6 gives 2. Losses are
// passed in positive and negated afterwards, since Quarter(-6) would give -1, not -2.
int Quarter(int x) { return ((x / 2) + 1) / 2; }

// The balance's work copies, rebuilt on every call.
struct BalanceWork {
    int size[256];
    int live[256];
    int savedSize[256];
    int savedLive[256];
    // Zero means not handled yet; otherwise the top bit is set, even for weight 0, and the low
    // seven bits hold the weight.
    uint8_t mark[256];
    uint8_t savedMark[256];
    int colourWords[2];
    int balance;
};

BalanceWork work;

const GroupTables& Now() { return eng.groups; }
const GroupTables& Saved() { return eng.savedGroups.groups; }

// A gain of colour 1 lowers the balance, one of colour 2 raises it. The colour must be 1 or 2, as
// it also indexes the words.
void Accumulate(int v, uint8_t colour) {
    work.colourWords[colour - 1] -= v;
    work.balance += colour == 1 ? -v : v;
}

void MarkIfUnmarked(uint8_t& mark, int weight) {
    if (mark == 0)
        mark = static_cast<uint8_t>(weight | kMarked);
}

// The eye shift of a negative factor: the larger the eye value, the weaker.
int EyeShifted(int f, int eyeValue) {
    // The shift rounds downward, so a negative factor stays at -1 or below: -12 with eye value 4
    // becomes -6, then -2.
    f >>= 1;
    if (eyeValue - 2 > 0)
        f >>= std::min(eyeValue - 2, 31);
    return f;
}

// Multiplies a change by (16 + f) / 16. For a group of the current side with eye value 7 to 12,
// only (eye - 6) sevenths of f apply, and above 12 none. With f = 16 and eye value 9, f becomes 52
// / 7 = 7, so 16 turns into 23.
int ApplyEyeFactor(int c, int f, int g) {
    const int eye = Now().eyeValue[g];
    if (GroupColour(g) == eng.currentSide && eye > 6) {
        if (eye > 12)
            return c;
        f = (f * (eye - 6) + 4) / 7;
    }
    return c * (f + 16) / 16;
}

// (live x 8 + size) x 32 / (9 x size), both halved until the divisor fits a byte.
int LiveShare(int live, int size) {
    // The result is 16 when seven sixteenths are live: 7 of 16 gives 2304 / 144. Callers must rule
    // out size 0, which would make the divisor 0.
    int dividend = (live * 8 + size) * 32;
    int divisor = 9 * size;
    while (divisor > 0xFF) {
        dividend /= 2;
        divisor /= 2;
    }
    int q = dividend / divisor;
    if (dividend % divisor >= (divisor + 1) / 2)
        ++q;
    return q > 0xFF ? dividend & 0xFF : q;
}

// Losses count double. Gains grow when the live share is above 16 and shrink below it, unless the
// eye value is 6 or more. Size 8 with nothing live gives f = 4 - 16 = -12; eye value 2 halves that
// to -6, so a gain of 16 counts 10.
int ScaleBalanceSideChange(int c, int g) {
    if (c < 0)
        return c * 2;
    const int size = Now().size[g];
    if (size == 0)
        return c;
    const int f = static_cast<int8_t>(LiveShare(Now().third[g], size) - 16);
    if (f >= 0)
        return ApplyEyeFactor(c, f, g);
    const int eye = Now().eyeValue[g];
    if (eye >= 6)
        return c;
    const int shifted = EyeShifted(f, eye);
    return shifted == 0 ? c : c * static_cast<uint8_t>(shifted + 16) / 16;
}

int ScaleOtherSideChange(int c, int g) {
    if (c > 0) {
        const uint8_t last = eng.lastPlayResult;
        if (last > 0 && last < kChainCount && eng.chainGroup[last] == g)
            eng.trial.pendingPairFlag = 1;
        return ApplyEyeFactor(c, 16, g);
    }
    if (g == 0)
        return c * 2;
    const int size = Now().size[g];
    const int live = Now().third[g];
    if (size == 0 || 2 * live == size)
        return c;
    // The live share in 32nds, with half as the neutral 16. With 2 of 8 live, f = 8 and a loss of
    // 16 counts 24; with all 8 live, f = -16, eye value 2 halves it to -8, and the loss counts 8.
    int r = 32 * live / size;
    if (32 * live % size > size / 2)
        ++r;
    if (r > 0xFF)
        return c;
    int f = 16 - r;
    if (f <= 0) {
        f = EyeShifted(f, Now().eyeValue[g]);
        if (f == 0)
            return c;
    }
    return c * (f + 16) / 16;
}

// Groups of the balance side (the trial's other side unless a reader switched it)
// are scored by the gain rule, the others by the loss rule.
void ScoreGroupChange(int c, int g, int h) {
    if (c == 0)
        return;
    const uint8_t colour = GroupColour(g != 0 ? g : h);
    if (g != 0 && (g & 1) == (eng.trial.otherSide & 1))
        c = ScaleBalanceSideChange(c, g);
    else
        c = ScaleOtherSideChange(c, g);
    Accumulate(c, colour);
}

int PositiveContribution(int delta, int w, int g) {
    // For the current side's groups only (eye - 6) sevenths of the excess over the base remain,
    // and nothing above eye value 12: weight 38 at eye value 9 becomes 24 + 46 / 7 = 30.
    if (w != kBaseWeight && g != 0 && GroupColour(g) == eng.currentSide) {
        const int e = Now().eyeValue[g] - 6;
        if (e > 0)
            w = e > 6 ? kBaseWeight : kBaseWeight + ((w - kBaseWeight) * e + 4) / 7;
    }
    return Quarter(delta * w);
}

int Contribution(int delta, int w, int g) {
    if (delta == 0)
        return 0;
    return delta < 0 ? -Quarter(-delta * w) : PositiveContribution(delta, w, g);
}

void StartWork(int n) {
    for (int g = n; g >= 1; --g) {
        work.mark[g] = work.savedMark[g] = 0;
        work.size[g] = Now().size[g];
        work.live[g] = Now().third[g];
        work.savedSize[g] = Saved().size[g];
        work.savedLive[g] = Saved().third[g];
    }
    work.colourWords[0] = work.colourWords[1] = 0;
    work.balance = 0;
}

// Splits the live stones of two matching groups by their sizes; leaves the
// unmatched excess in the larger one's work copies.
void MatchSizes(int g, int h, int& l, int& lSaved) {
    // On return l and lSaved hold the live stones of the matched part. Size 10 with 5 live against
    // a saved size 6 leaves size 4 with 5 * 4 / 10 = 2 live as excess, and l = 3.
    const int k = work.size[g] - work.savedSize[h];
    if (k == 0) {
        work.size[g] = work.live[g] = work.savedSize[h] = work.savedLive[h] = 0;
    } else if (k > 0) {
        work.savedSize[h] = work.savedLive[h] = 0;
        const int t = work.size[g] == 0 ? 0 : l * k / work.size[g];
        work.size[g] = k;
        work.live[g] = t;
        l -= t;
    } else {
        work.size[g] = work.live[g] = 0;
        const int t = work.savedSize[h] == 0 ? 0 : lSaved * -k / work.savedSize[h];
        work.savedSize[h] = -k;
        work.savedLive[h] = t;
        lSaved -= t;
    }
}

void MatchStone(int p) {
    const uint8_t now = eng.board[p], before = eng.saved.board[p];
    if (!HasStone(now) || !HasStone(before))
        return;
    const int g = eng.groupNumber[p], h = eng.savedGroups.groupNumber[p];
    // Low bits carry the colour, so a stone lying in a group of the other side matches nothing.
    if (g == 0 || h == 0 || (g & 1) != (now & 1) || (h & 1) != (before & 1) || (g & 1) != (h & 1))
        return;
    // One marked group may still meet an unmarked one. When a saved group of 10 has split into 6
    // and 4, the first pair leaves 4 in the saved copy for the second group to match.
    if (work.mark[g] && work.savedMark[h])
        return;
    int l = work.live[g], lSaved = work.savedLive[h];
    if (l == 0 && lSaved == 0) {
        MarkIfUnmarked(work.mark[g], 0);
        MarkIfUnmarked(work.savedMark[h], 0);
        return;
    }
    MatchSizes(g, h, l, lSaved);
    // Both are zero here when one group's size was already used up, which makes the other all
    // excess. The zero weight ends its matching; its live stones stay in the work copies.
    if (l == 0 && lSaved == 0) {
        MarkIfUnmarked(work.mark[g], 0);
        MarkIfUnmarked(work.savedMark[h], 0);
        return;
    }
    const int w = Now().status[g] == 0xFF && Saved().status[h] == 0xFF
                      ? kBaseWeight
                      : std::max(Now().weight[g], Saved().weight[h]);
    MarkIfUnmarked(work.mark[g], w);
    MarkIfUnmarked(work.savedMark[h], w);
    ScoreGroupChange(Contribution(l - lSaved, w, g), g, h);
}

void LeftoverSavedGroups() {
    // Saved groups that met no counterpart are lost at the base weight. Clearing the live count
    // keeps LeftoverGroups from charging them again.
    for (int h = Saved().size[0]; h >= 1; --h)
        if (work.savedLive[h] != 0 && work.savedMark[h] == 0) {
            work.savedMark[h] = kMarked | kBaseWeight;
            Accumulate(-Quarter(work.savedLive[h] * kBaseWeight), GroupColour(h));
            work.savedLive[h] = 0;
        }
}

// Takes a group's remaining live stones as a gain of the base weight.
int TakeGroup(int g) {
    work.mark[g] = kMarked | kBaseWeight;
    const int delta = work.live[g];
    work.live[g] = 0;
    return PositiveContribution(delta, kBaseWeight, g);
}

void SettledChains() {
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t before = eng.saved.board[p];
        if (before == kBorder)
            continue;
        const uint8_t now = eng.board[p];
        // Compares bit 0x08 point by point. A saved stone that had it counts against its colour
        // once it is gone or lacks the bit; a stone that newly has it counts for its colour. A
        // vanished stone is worth 12, the others 12 or half the group's weight if that is over 24:
        // weight 30 gives 15.
        if (HasStone(before) && (eng.saved.chains.status[before] & 0x08)) {
            const uint8_t colour = ChainColour(before);
            if (now == 0) {
                Accumulate(-kSettledStoneValue, colour);
                continue;
            }
            if (!HasStone(now) || (eng.chains.status[now] & 0x08))
                continue;
            const int g = eng.groupNumber[p];
            // A group without a weight is taken here once, and its new mark keeps NewStones from
            // scoring it again.
            int m = work.mark[g] & 0x7F;
            if (m == 0) {
                Accumulate(TakeGroup(g), GroupColour(g));
                m = kBaseWeight;
            }
            Accumulate(m > kBaseWeight ? -(m / 2) : -kSettledStoneValue, colour);
        } else if (HasStone(now) && (eng.chains.status[now] & 0x08)) {
            const int m = work.savedMark[eng.savedGroups.groupNumber[p]] & 0x7F;
            Accumulate(m > kBaseWeight ? m / 2 : kSettledStoneValue, ChainColour(now));
        }
    }
}

void NewStones() {
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t now = eng.board[p];
        if (!HasStone(now) || eng.saved.board[p] != 0 || (eng.chains.status[now] & 0x08))
            continue;
        // Matched groups carry a mark by now, so only groups that matched nothing are taken, each
        // at its highest newly filled point.
        const int g = eng.groupNumber[p];
        if (g == 0 || work.mark[g] != 0)
            continue;
        const int w = std::max<int>(Now().weight[g], kBaseWeight);
        work.mark[g] = static_cast<uint8_t>(w | kMarked);
        const int delta = work.live[g];
        work.live[g] = 0;
        const int c = PositiveContribution(delta, w, g);
        if (p == eng.trial.point)
            ScoreGroupChange(c, g, 0);
        else
            Accumulate(c, GroupColour(g));
    }
}

void LeftoverGroups(int n) {
    // Has to run last: it charges whatever live stones the earlier steps left, at the weight kept
    // in the mark.
    for (int g = n; g >= 1; --g) {
        if (work.live[g] != 0) {
            if (work.mark[g] == 0)
                work.mark[g] = kMarked | kBaseWeight;
            Accumulate(PositiveContribution(work.live[g], work.mark[g] & 0x7F, g), GroupColour(g));
        }
        if (work.savedLive[g] != 0) {
            const int w = work.savedMark[g] != 0 ? work.savedMark[g] & 0x7F : kBaseWeight;
            Accumulate(-Quarter(work.savedLive[g] * w), GroupColour(g));
        }
    }
}

} // namespace

EngineResult GroupBalance(EngineArgs in) {
    const int a = in.a;
    if (a <= 0x20 || Saved().size[0] == 0)
        return Accepted(a);
    const int n = std::min<int>(std::max(Saved().size[0], Now().size[0]), 255);
    StartWork(n);
    for (int p = 1; p <= kLastPoint; ++p)
        MatchStone(p);
    LeftoverSavedGroups();
    SettledChains();
    NewStones();
    LeftoverGroups(n);
    int e = static_cast<int16_t>(eng.header.groupTotalWords[0] - eng.savedGroups.groupTotalWords[0]) +
            eng.areaBaseWord;
    int balance = work.balance;
    // Up to here the balance is colour 2's gain less colour 1's; the turn makes it the gain of the
    // side opposing currentSide.
    if (eng.currentSide == 2) {
        balance = -balance;
        e = -e;
    }
    // The count is read as signed because the local search stores a net number there: 0xFF takes
    // off 12.
    balance += 12 * static_cast<int8_t>(eng.header.captureCount) + e;
    // The balance the last group value was taken of (kept by slot 258: the area
    // update's gain, or what a caller valued just before) is a floor: half of it.
    balance = std::clamp(std::max(balance, eng.groupLife.adjustedScore / 2), -0x8000, 0x7FFF);
    return Accepted(CallSlot(258, balance).value);
}

// ---- Eye shapes ------------------------------------------------------------

namespace {

// Cells W N E S SW NW NE SE, for colour 1: o own, x other, '.' empty, '-' any,
// 'e' empty or other. The first four rows need their o diagonal settled.
constexpr char kEyeShapes[12][9] = {
    "x--xo---", "xx---o--", "-xx---o-", "--xx---o", "ox..x-e.", "o..x-x.e",
    ".ox..x-e", "xo..e-x.", "..oxe.x-", ".xo..e-x", "x..o-e.x", "..xox.e-",
};

bool CellMatches(char want, int cell, uint8_t colour) {
    const int own = colour, other = OtherColour(colour);
    switch (want) {
    case '-': return true;
    case '.': return cell == 0;
    case 'o': return cell == own;
    case 'x': return cell == other;
    default: return cell == 0 || cell == other;  // 'e'
    }
}

int CellAt(int q) {
    // The 3 for a border equals neither a colour nor empty, so it satisfies only '-'.
    const uint8_t value = eng.board[q];
    return value == kBorder ? 3 : HasStone(value) ? ChainColour(value) : 0;
}

} // namespace

EngineResult EyeShapeTest(EngineArgs in) {
    const int p = in.a;
    const uint8_t colour = eng.currentSide;
    // The last eight rows are one shape in its turns and mirror images; a change to one belongs in
    // all of them.
    for (int row = 0; row < 12; ++row) {
        bool match = true;
        for (int k = 0; k < 8 && match; ++k)
            match = CellMatches(kEyeShapes[row][k], CellAt(p + kRelativeOffset[k]), colour);
        // In these rows cell 4 + row is the o, so the diagonal read here is an own stone, whose
        // chain needs bit 0x80.
        if (match && row < 4) {
            const uint8_t diagonal = eng.board[p + kRelativeOffset[4 + row]];
            match = (eng.chains.status[diagonal & 0x7F] & 0x80) != 0;
        }
        if (match)
            return Accepted();
    }
    return Refused();
}

// ---- Marks around a chain --------------------------------------------------

namespace {

void MarkOpposing(uint8_t chain) {
    // Bit 0x08 shields a status, including the 0x1F that MarkChainLost sets before it marks the
    // surroundings.
    if (!(eng.chains.status[chain] & 0x08))
        eng.chains.status[chain] = 0x81;
}

bool TouchesChain(int p, uint8_t chain) {
    for (int i = 0; i < 4; ++i)
        if (eng.board[p + kRelativeOffset[i]] == chain)
            return true;
    return false;
}

} // namespace

void MarkChainsAround(uint8_t chain) {
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t value = eng.board[p];
        if (value == kBorder || value == chain || !TouchesChain(p, chain))
            continue;
        if (HasStone(value)) {
            MarkOpposing(value);
            continue;
        }
        if (value != 0)
            continue;
        for (int i = 0; i < 4; ++i) {
            const uint8_t n = eng.board[p + kRelativeOffset[i]];
            if (HasStone(n) && ChainColour(n) != ChainColour(chain))
                MarkOpposing(n);
        }
    }
}

// Picks points by the saved board but marks the chains standing there now, so stones taken since
// are passed over. The chain's own saved stones also come up and set it to 0xF1, unless the start
// status has a bit of 0xC8.
void MarkChainsAroundRescue(uint8_t chain) {
    TrialReading& t = eng.trial;
    auto mark = [&](uint8_t now) {
        if (!HasStone(now))
            return;
        if (now != chain) {
            MarkOpposing(now);
            return;
        }
        if (!(t.startStatus & 0xC8)) {
            eng.chains.status[chain] = kSafe;
            t.resultStatus = kSafe;
        }
    };
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t saved = eng.saved.board[p];
        if (saved == kBorder || !TouchesChain(p, chain))
            continue;
        if (HasStone(saved)) {
            mark(eng.board[p]);
            continue;
        }
        if (saved != 0)
            continue;
        for (int i = 0; i < 4; ++i) {
            const int q = p + kRelativeOffset[i];
            if (HasStone(eng.saved.board[q]) && ChainColour(eng.saved.board[q]) != ChainColour(chain))
                mark(eng.board[q]);
        }
    }
}

EngineResult MarkAroundChain(EngineArgs in) {
    if (in.a <= 0 || in.a >= kChainCount)
        return Refused();
    MarkChainsAround(static_cast<uint8_t>(in.a));
    return Accepted();
}

EngineResult MarkChainLost(EngineArgs in) {
    if (in.a <= 0 || in.a >= kChainCount)
        return Refused();
    if (eng.chains.liberties[in.a] >= 1)
        eng.chains.status[in.a] = 0x1F;
    MarkChainsAround(static_cast<uint8_t>(in.a));
    return Accepted();
}

// ---- Values ----------------------------------------------------------------

int CombinePositiveValues(int x, int y) {
    // Approximates the root of x * x + y * y. For 4 and 3, s = 7 and d = 1 give (1267 + 10 + 128)
    // >> 8 = 5; with one value 0 the other comes back, as 181 + 75 = 256.
    const int s = (x + y) & 0xFF;
    const int d = std::abs(x - y) & 0xFF;
    if (s == 0)
        return 0;
    return (181 * s + (75 * d / s) * d + ((75 * d) % s) * d / s + 128) >> 8;
}

int CombineValues(int x, int y) {
    // A value of zero or below adds nothing; if neither is positive, y is returned.
    if (x <= 0)
        return y;
    if (y <= 0)
        return x;
    return CombinePositiveValues(x, y);
}

EngineResult CombineValuesSlot(EngineArgs in) {
    return Accepted(CombineValues(static_cast<int8_t>(in.a), static_cast<int8_t>(in.b)));
}

EngineResult CombinePositiveValuesSlot(EngineArgs in) {
    return Accepted(CombinePositiveValues(static_cast<int8_t>(in.a), static_cast<int8_t>(in.b)));
}

EngineResult RecordThreatValue(EngineArgs in) {
    const int p = in.b;
    if (p < 1 || p > kLastPoint)
        return Refused();
    // Only the excess over the higher floor counts, and only from 0x20 up. With floors 0x10 and
    // 0x18, 0x40 gives 0x28 but 0x30 gives 0.
    int d = in.a - std::max(eng.threatFloors[0], eng.threatFloors[1]);
    if (d < 0x20)
        d = 0;
    ValueMap& map = eng.currentSide == 1 ? eng.threatValueMap1 : eng.threatValueMap2;
    // Keeps the value from before the update; the map entry itself can only rise here.
    eng.threatScratch = map[p];
    if (d > map[p])
        map[p] = static_cast<uint8_t>(d);
    return Accepted();
}

} // namespace engine
