// Module 23: the region pass values the eye space of one group. It scans the
// group and the points touching it, lists the points that may hold eyes, values
// them as eye clusters and hands an unsettled group to the region search.
#include "regions/EngineRegionPass.h"

#include "commands/EngineHooks.h"

namespace engine {

namespace region {

// Only calls the debug hook, and only while bit 0x80 of the option flags is clear. It ends
// nothing, so callers must still return their own refusal.
void Trap() {
    if ((eng.optionFlags & 0x80) == 0)
        engineHooks.debug();
}

// Drops the point silently when no list was asked for or the list is full, so callers need no
// check of their own.
void AppendCandidate(int p) {
    RegionPassData& pass = eng.region;
    if (pass.candidatesWanted == 0 || pass.candidateCount >= kRegionCandidateCapacity)
        return;
    pass.candidates[pass.candidateCount++] = static_cast<uint16_t>(p);
}

// Walks the four neighbours and fails at the first one that rules the point out. Additions to
// weakNeighbourTally stay even when the point fails, and WeakBonusAndSearch later turns them into
// a bonus.
OpenPointResult OpenPointTest(int p, int g, int v) {
    OpenPointResult result;
    result.lastValue = v;
    for (int offset : {-1, 1, -kFrameWidth, kFrameWidth}) {
        const int n = p + offset;
        if (IsBorder(n) || IsOwnStone(n, g))
            continue;
        const int u = Toward(n, g);
        result.lastValue = u;
        if (u < 0)
            return result;
        if (u <= 2) {
            result.tally -= 3;
            continue;
        }
        if (u == 3) {
            result.tally -= 2;
            continue;
        }
        // This is not a test for odd numbers: 3 and 5 are handled among the values that get past
        // such a test, and 4 among those caught by it in RegionPointValue.
        if (OddParity(u))
            return result;
        if (v > 5)
            continue;
        // From here on the point counts as a 3 for the remaining neighbours. A later neighbour of
        // 6 then adds 1 to the weak tally, where a point still at 5 would add 3.
        if (v == 5 && u >= 9) {
            AddCapped(eng.region.weakNeighbourTally, 2);
            v = 3;
            result.asThree = true;
            continue;
        }
        if (u <= 5) {
            result.tally += 4;
            continue;
        }
        AddCapped(eng.region.weakNeighbourTally, v - 2);
        return result;
    }
    // Reached only when no neighbour failed the point. Borders and own stones are skipped, so a
    // point enclosed by them passes with lastValue still equal to v.
    result.passed = true;
    return result;
}

namespace {

constexpr int kUnsettledLow = 12;
constexpr int kUnsettledHigh = 24;
constexpr uint8_t kSettledOutside = 12;
constexpr uint8_t kTooLarge = 30;
constexpr int kEndingLife = 32;
// This mark and the next share bit 0x80 but live in different arrays, group numbers and recorded
// chains. Both need the numbers themselves to stay below 0x80.
constexpr uint8_t kAbsorbed = 0x80;
constexpr uint8_t kSeenAtOne = 0x80;
constexpr uint16_t kSearchCodeBit = 0x400;

constexpr int kGroupLifeSlot = 248;
constexpr int kRegionSearchSlot = 266;

// Centred coordinates of a point; 0 for a point off the frame.
uint16_t CentredCoordinates(int p) {
    if (!OnBoardIndex(p)) {
        Trap();
        return 0;
    }
    // The casts wrap negative offsets into a byte: column 4 and row 16 give 0xFA and 0x06, packed
    // as 0x06FA. Column 10, row 10 also packs to 0, the value returned for a point off the frame.
    const auto x = static_cast<uint8_t>(PointX(p) - 10);
    const auto y = static_cast<uint8_t>(PointY(p) - 10);
    return static_cast<uint16_t>(y << 8 | x);
}

// Step 1 of the pass: one sweep over the group and the points touching it.
class Scan {
public:
    Scan(int g, bool withList) : g_(g), withList_(withList) {}

    // False when the pass has ended during the sweep.
    bool Run() {
        for (int p = kLastPoint; p >= 1; --p)
            if (!Visit(p))
                return false;
        return true;
    }

private:
    // Sets lastValue_ and member_ for the helpers below, which read them instead of taking them as
    // arguments. Values under 3 can only record a chain, 3 goes straight to the eye test, and
    // higher values are weighed first.
    bool Visit(int p) {
        const bool member = eng.groupNumber[p] == g_;
        const bool touching = !member && eng.groupNumber[p] == 0 && TouchesGroup(p, g_);
        // Points outside have no value of their own, so the weak-point rule,
        // which reads the last value, is left to the points valued here.
        if (!member && !touching)
            return true;
        const int v = PointValue(p, g_);
        lastValue_ = v;
        member_ = member;
        if (v < 3) {
            WeakPoint(p);
            return true;
        }
        if (v == 3)
            return EyeCandidate(p, v);
        // The marked number differs from g, so a point absorbed during the sweep does not yet pass
        // as a member. AfterScan strips the mark; if the sweep ends early, RegionPass restores the
        // whole map instead.
        if (touching && !withList_)
            eng.groupNumber[p] = static_cast<uint8_t>(g_ | kAbsorbed);
        return StrongPoint(p, v);
    }

    bool StrongPoint(int p, int v) {
        RegionPassData& pass = eng.region;
        if (v >= 9) {
            AddCapped(pass.strongCount, 1);
            if (IsEmpty(p))
                AddCapped(pass.openCount, 1);
            else
                WeakPoint(p);
            return true;
        }
        // Slot 0 of eyeWeight serves as a running total for this sweep: 4 adds 2, 5 adds 1, 6 adds
        // 2, 7 adds 3 and 8 adds 4. AfterScan reads it and clears it.
        if (!withList_)
            AddCapped(eng.groups.eyeWeight[0], v == 4 ? 2 : v - 4);
        return EyeCandidate(p, v);
    }

    // Splits the values 3 to 8 three ways: into a life value through ValuePoint, into the region
    // point list, or into the chain record alone. False travels up through Visit and ends the
    // sweep.
    bool EyeCandidate(int p, int v) {
        RegionPassData& pass = eng.region;
        if (IsEmpty(p)) {
            if (v != 6)
                return ValuePoint(p, v);
            if (!OpenPointTest(p, g_, v).passed)
                return true;
            AddCapped(pass.strongCount, 1);
            AddCapped(pass.openCount, 1);
            return AppendRegionPoint(p);
        }
        if (OddParity(v))
            return ValuePoint(p, v);
        // A stone of value 3 only has its chain recorded; it adds to no count of firm stones and
        // never enters the point list.
        if (v == 3) {
            RecordChain(eng.board[p]);
            return true;
        }
        if (v == 5) {
            AddCapped(pass.valueFiveCount, 1);
        } else {
            AddCapped(pass.higherEvenCount, 1);
            AddCapped(pass.strongCount, 1);
            RecordChain(eng.board[p]);
        }
        return StrongNeighbours(p) ? true : AppendRegionPoint(p);
    }

    // A stone next to a firmly held stone of the other side stays out of the list.
    bool StrongNeighbours(int p) const {
        for (int offset : {-1, 1, -kFrameWidth, kFrameWidth}) {
            const int n = p + offset;
            const int v = PointValue(n, g_);
            if (IsOtherStone(n, g_) && v > 3 && OddParity(v))
                return true;
        }
        return false;
    }

    bool AppendRegionPoint(int p) {
        RegionPassData& pass = eng.region;
        // A full list ends the pass with the fixed life value 30. The running weight is cleared
        // here because AfterScan, which normally does it, will not run.
        if (pass.pointCount >= kRegionPointCapacity) {
            Life(g_) = kTooLarge;
            eng.groups.eyeWeight[0] = 0;
            return false;
        }
        pass.coordinates[pass.pointCount] = CentredCoordinates(p);
        pass.points[pass.pointCount] = static_cast<uint16_t>(p);
        ++pass.pointCount;
        return true;
    }

    void WeakPoint(int p) {
        const uint8_t stored = eng.groupNumber[p];
        if (lastValue_ == 1 && IsStone(p) && ((eng.board[p] ^ stored) & 1) != 0)
            RecordChain(stored);
    }

    bool ValuePoint(int p, int v) {
        // Slot 265 is RegionPointValue. When it refuses, value2 holds the last neighbour value it
        // looked at, and 3, 6 or 8 there also keep the point off the candidate list.
        const EngineResult valued = CallSlot(265, p, g_, v);
        if (valued.refused) {
            const int last = valued.value2;
            if (last != 3 && last != 6 && last != 8)
                AppendCandidate(p);
            return true;
        }
        int d = valued.value;
        // A point that only touches the group counts two thirds, rounded to nearest: 6 becomes 4
        // and 4 becomes 3.
        if (!member_)
            d = (2 * d + 1) / 3;
        AddCapped(Life(g_), d);
        // At 32 the pass stops at once, so the cluster work, the bonus and the escape adjustment
        // are all skipped and the value stands as summed.
        if (Life(g_) >= kEndingLife)
            return false;
        if (d >= 2 && d <= 11)
            AppendCandidate(p);
        return true;
    }

    // Keeps the chains seen by the sweep; a chain seen once weakly and once
    // firmly settles the outside value. A full list counts further chains but
    // keeps none.
    void RecordChain(uint8_t c) {
        RegionPassData& pass = eng.region;
        if (pass.outsideValue >= kSettledOutside)
            return;
        const bool atOne = lastValue_ == 1;
        // The high bit keeps the two kinds of sighting apart. Chain 5 seen at value 1 is stored as
        // 0x85; a later sighting at 6 gives 0x05, which differs and settles the outside value.
        const auto sighting = static_cast<uint8_t>(atOne ? c | kSeenAtOne : c);
        for (int i = 0; i < pass.neighbourChainCount; ++i) {
            if ((pass.neighbourChains[i] & 0x7F) != (c & 0x7F))
                continue;
            if (pass.neighbourChains[i] != sighting)
                pass.outsideValue = kSettledOutside;
            return;
        }
        const bool room = pass.neighbourChainCount < kNeighbourChainCapacity;
        if (!atOne) {
            AddCapped(pass.newChainCount, 1);
            // A new chain with at least two liberties counts as two openings, which alone meets
            // the openCount limit in AfterScan.
            if ((c & 0x7F) < kChainCount && eng.chains.liberties[c & 0x7F] >= 2)
                AddCapped(pass.openCount, 2);
        }
        if (room)
            pass.neighbourChains[pass.neighbourChainCount++] = sighting;
    }

    int g_;
    bool withList_;
    bool member_ = false;
    int lastValue_ = 0;
};

void ClearPass(int g, bool withList) {
    RegionPassData& pass = eng.region;
    // RegionPass stores the copy before the pass starts, so it must survive this reset; otherwise
    // the group map could not be restored afterwards.
    ValueMap copy = pass.groupNumberCopy;
    pass = RegionPassData{};
    pass.groupNumberCopy = copy;
    pass.candidatesWanted = withList ? 1 : 0;
    pass.outsideValue = eng.groups.outsideWeight[g];
    eng.groups.eyeWeight[0] = 0;
    Life(g) = 0;
}

// Step 2: after the sweep. False when the eye space is too large to analyse.
bool AfterScan(int g, bool withList) {
    RegionPassData& pass = eng.region;
    if (!withList)
        for (int p = 1; p <= kLastPoint; ++p)
            if (eng.groupNumber[p] == (g | kAbsorbed))
                eng.groupNumber[p] = static_cast<uint8_t>(g);
    const int strongWeight = eng.groups.eyeWeight[0];
    eng.groups.eyeWeight[0] = 0;
    // With an outside weight of 10, a strong weight of 12 gives 34 and goes on, while 13 gives 36
    // and stops. In a pass with a candidate list the strong weight is 0, since StrongPoint adds
    // none.
    if (strongWeight >= 16 || 2 * strongWeight + eng.groups.outsideWeight[g] >= 36) {
        Life(g) = kTooLarge;
        return false;
    }
    AddCapped(pass.outsideValue, Life(g));
    // Below 12 the outside stays unsettled only with a higher even stone, two openings and few
    // firm stones. Otherwise it is raised to 12, which also bars the region search in
    // WeakBonusAndSearch.
    if (pass.outsideValue < kSettledOutside) {
        const int firm = pass.valueFiveCount + pass.higherEvenCount;
        const bool open = pass.higherEvenCount != 0 && pass.openCount >= 2 &&
                          (firm < 6 || (firm == 6 && pass.newChainCount < 2));
        if (!open)
            pass.outsideValue = kSettledOutside;
    }
    return true;
}

void ApplySearchResults() {
    const RegionPassData& pass = eng.region;
    const RegionSearchResults& results = eng.regionSearch;
    // The count may exceed what the array holds, so it is clamped before reading.
    const int count = results.count < kRegionResultCapacity ? results.count : kRegionResultCapacity;
    for (int i = 0; i < count; ++i) {
        const int p = results.words[i] & kEntryPointMask;
        int grade = results.words[i] >> 9;
        if (!OnBoardIndex(p))
            continue;
        // With openings left, each grade counts one lower: 3 becomes 2 and sets 0xC0, 4 becomes 3
        // and sets 0x30, and 2 is dropped. RegionRegroup zeroes openCount, which turns this
        // reduction off.
        if (pass.openCount != 0) {
            if (grade < 3)
                continue;
            --grade;
        }
        if (grade < 2)
            continue;
        eng.pointSearchMarks[p] |= grade == 2 ? 0xC0 : 0x30;
        if (eng.lastPlayResult == 0)
            eng.pointFlags[p] |= 0x10;
    }
}

void CallRegionSearch(int g) {
    const EyeListEntry& first = eng.region.eyes[0];
    // The third argument carries bits 9 to 15 of the entry word, moved down by eight with the low
    // bit clear, so the search code bit 0x400 arrives as 4.
    CallSlot(kRegionSearchSlot, g, first.word & kEntryPointMask, (first.word >> 8) & 0xFE);
    // Tested after the call, so the results are used only if the work list is empty once the
    // search has returned.
    if (eng.groupWorkCount == 0)
        ApplySearchResults();
}

// Step 4 before the search: the weak neighbours' bonus, then the search itself
// for a group in the unsettled band.
void WeakBonusAndSearch(int g) {
    RegionPassData& pass = eng.region;
    // A tally of 6 gives a bonus of 2. It is dropped below four strong points and halved to 1 at
    // exactly four. The same bonus also raises the escape value, so EscapeAdjustment may take part
    // of it back.
    int bonus = ((pass.weakNeighbourTally / 2) + 1) / 2;
    if (bonus > 0) {
        if (pass.strongCount < 4)
            bonus = 0;
        else if (pass.strongCount == 4)
            bonus /= 2;
        AddCapped(Life(g), bonus);
        AddCapped(pass.escapeValue, bonus);
    }
    const int life = Life(g);
    // Life is read again after the bonus, so the bonus can move a group into or out of the band of
    // 12 to 23. The eye count is tested before the first eye entry is read.
    if (pass.eyeCount != 0 && pass.outsideValue < kSettledOutside && pass.neighbourChainCount != 0 &&
        life >= kUnsettledLow && life < kUnsettledHigh && (pass.eyes[0].word & kSearchCodeBit) != 0)
        CallRegionSearch(g);
}

// The escape value lowers a life value above the lower bound of the band.
void EscapeAdjustment(int g) {
    const int e = eng.region.escapeValue / 2;
    const int life = Life(g);
    if (e <= 0 || life <= kUnsettledLow)
        return;
    // Above 24 the full half of the escape value is lost. Within the band the loss grows with
    // life: an escape value of 12 gives e = 6, and life 20 loses (48 + 6) / 12 - 1 = 3.
    int loss = e;
    if (life <= kUnsettledHigh)
        loss = (e * (life - kUnsettledLow) + 6) / 12 - 1;
    if (loss > 0)
        Life(g) = static_cast<uint8_t>(life > loss ? life - loss : 0);
}

// The order is fixed: each step reads totals left by the one before. An early return keeps the
// life value already set, without escape adjustment. A Short cluster end skips the bonus and
// search but is still adjusted.
void RunPass(int g, bool withList) {
    ClearPass(g, withList);
    if (!Scan(g, withList).Run())
        return;
    if (!AfterScan(g, withList))
        return;
    switch (WorkEyeClusters(g)) {
    case ClusterEnd::WholePass:
        return;
    case ClusterEnd::Normal:
        WeakBonusAndSearch(g);
        break;
    case ClusterEnd::Short:
        break;
    }
    EscapeAdjustment(g);
}

// Without a candidate list the group takes in its work list's groups and, at the
// higher levels, the empty points it claims, for this pass only.
void WidenGroup(int g) {
    // The count can run past the stored entries, so positions beyond the capacity are skipped
    // rather than read.
    for (int i = eng.groupWorkCount; i >= 1; --i) {
        if (i > kGroupWorkCapacity)
            continue;
        const uint8_t merged = eng.groupWork[i - 1];
        if (!IsGroup(merged))
            continue;
        for (int p = 1; p <= kLastPoint; ++p)
            if (eng.groupNumber[p] == merged)
                eng.groupNumber[p] = static_cast<uint8_t>(g);
    }
    if (eng.header.level < 6)
        return;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.groupNumber[p] != 0 || !TouchesGroup(p, g))
            continue;
        // Points valued 1 or at least 4 are written as g at once, so later tests in this loop can
        // already see them as part of the group.
        const int v = PointValue(p, g);
        if (v == 1 || v >= 4)
            eng.groupNumber[p] = static_cast<uint8_t>(g);
    }
}

} // namespace

// Returns the life value with the escape value as second result. The second argument chooses
// between listing candidates on the map as it stands and valuing a temporarily widened group.
EngineResult RegionPass(EngineArgs in) {
    const int g = in.a;
    const bool withList = in.b != 0;
    if (!IsGroup(g)) {
        Trap();
        return Refused();
    }
    if (withList) {
        RunPass(g, true);
    } else {
        // The copy must be taken before WidenGroup changes the map.
        eng.region.groupNumberCopy = eng.groupNumber;
        WidenGroup(g);
        RunPass(g, false);
        // ClearPass resets splitGroup, so a nonzero value means RegionRegroup ran during this
        // pass. The status of g is then worked out again from its new life value.
        if (eng.region.splitGroup != 0) {
            const EngineResult life = CallSlot(kGroupLifeSlot, g, eng.groups.outsideWeight[g], Life(g));
            eng.groups.status[g] = static_cast<uint8_t>(life.value);
            eng.groups.second[g] = static_cast<uint8_t>(life.value2);
        }
        // Undoes the widening, along with any absorbed marks left by a sweep that ended early.
        eng.groupNumber = eng.region.groupNumberCopy;
        eng.region.groupNumberCopy = ValueMap{};
    }
    return Accepted(Life(g), eng.region.escapeValue);
}

// Odd-parity values compete with their neighbours so that one eye is not valued twice; the others
// must pass OpenPointTest. Both ways can raise the escape value, so valuing the same point again
// would count it twice.
EngineResult RegionPointValue(EngineArgs in) {
    const int p = in.a, g = in.b, v = in.c;
    if (!OnBoardIndex(p) || !IsGroup(g)) {
        Trap();
        return Refused();
    }
    if (OddParity(v)) {
        // Of two equal neighbouring points the western or northern one is valued.
        constexpr bool kStrict[4] = {false, false, true, true};
        int last = v;
        for (int k = 0; k < 4; ++k) {
            const int n = p + kAround[k];
            if (!IsEmpty(n) && !IsOtherStone(n, g))
                continue;
            const int w = PointValue(n, g);
            last = w;
            // A higher neighbour wins, and an equal one wins only in the first two directions. Of
            // two adjacent equal points exactly one therefore yields to the other.
            if (OddParity(w) && w >= 4 && (w > v || (w == v && !kStrict[k])))
                return EngineResult{true, 0, last, 0};
        }
        if (v == 4) {
            AddCapped(eng.region.escapeValue, 2);
            return Accepted(eng.eyeValueMap[p] != 0 ? eng.eyeValueMap[p] : 6, last);
        }
        // The low bit is dropped before scaling by one and a half, so 7 gives 9 and 8 gives 12.
        return Accepted((v & ~1) * 3 / 2, last);
    }
    const OpenPointResult test = OpenPointTest(p, g, v);
    if (!test.passed)
        return EngineResult{true, 0, test.lastValue, 0};
    int value = 1;
    // A neighbour of 5 adds 4 and a weak one takes 3, leaving 1, so a point of value 5 is worth 3.
    // With a second weak neighbour the tally is negative and the point is worth 1.
    if (test.tally > 0)
        value = test.asThree ? 1 : v - 2;
    if (value < 0)
        value = 0;
    AddCapped(eng.region.escapeValue, value);
    return Accepted(value, test.lastValue);
}

namespace {

// The lowest free group number of a colour, or the colour's last number.
int FreeGroupNumber(uint8_t colour) {
    // One colour uses the odd numbers and the other the even ones from 2. Index 0 is no group: its
    // size field holds the highest group number, as RegionRegroup maintains it.
    for (int n = colour == 1 ? 1 : 2; n < kGroupLimit; n += 2)
        if (eng.groups.size[n] == 0)
            return n;
    return colour == 1 ? kGroupLimit - 1 : kGroupLimit - 2;
}

// Chains at the first eye entry and on the neighbours its bits name.
int CollectEyeChains(uint8_t (&chains)[5]) {
    const EyeListEntry& first = eng.region.eyes[0];
    const int p = first.word & kEntryPointMask;
    int count = 0;
    auto collect = [&](int q) {
        if (!IsStone(q))
            return;
        for (int i = 0; i < count; ++i)
            if (chains[i] == eng.board[q])
                return;
        // The eye point and its four neighbours give at most five chains, so the array cannot
        // overflow, and repeats are filtered out above.
        chains[count++] = eng.board[q];
    };
    collect(p);
    for (int k = 0; k < 4; ++k)
        if ((first.neighbours & (1 << k)) != 0)
            collect(p + kAround[k]);
    return count;
}

bool Collected(const uint8_t (&chains)[5], int count, uint8_t chain) {
    for (int i = 0; i < count; ++i)
        if (chains[i] == chain)
            return true;
    return false;
}

// Gives the stones of the collected chains and the empty points the new group's
// side claims to the new group; neutral points leave every group.
void ReassignPoints(int g, int split, const uint8_t (&chains)[5], int count) {
    uint8_t& size = eng.groups.size[split];
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.groupNumber[p] != g)
            continue;
        if (IsStone(p)) {
            if (Collected(chains, count, eng.board[p])) {
                eng.groupNumber[p] = static_cast<uint8_t>(split);
                AddCapped(size, 2);
            }
            continue;
        }
        if (!IsEmpty(p))
            continue;
        // Seen from the new group, 1 and values above 3 join it; -3, -2, 0, 2 and 3 become
        // neutral; -1 and values below -3 stay with g. Joined points add 2 to the size and neutral
        // ones 1.
        const int u = Toward(p, split);
        if (u == 1 || u > 3) {
            eng.groupNumber[p] = static_cast<uint8_t>(split);
            AddCapped(size, 2);
        } else if (u != -1 && u >= -3) {
            eng.groupNumber[p] = 0;
            AddCapped(size, 1);
        }
    }
}

} // namespace

// Splits the chains around the first eye entry off into a group of their own, with the life value
// passed in, and returns its number. A result of 0 means that nothing was split.
EngineResult RegionRegroup(EngineArgs in) {
    const int g = in.a;
    if (!IsGroup(g) || eng.region.eyeCount == 0)
        return Accepted(0);
    uint8_t chains[5] = {};
    const int count = CollectEyeChains(chains);
    if (count == 0)
        return Accepted(0);
    for (int i = 0; i < count; ++i) {
        uint8_t& status = eng.chains.status[chains[i]];
        status = static_cast<uint8_t>((status & ~0x04) | 0x80);
    }
    CallSlot(233);
    CallSlot(236);
    CallSlot(254);
    // Read after the three calls, since it picks the number: the last work list entry if there is
    // a usable one, else a free number of the colour of g.
    const int workCount = eng.groupWorkCount;
    int split = workCount > 0 && workCount <= kGroupWorkCapacity ? eng.groupWork[workCount - 1]
                                                                  : FreeGroupNumber(GroupColour(g));
    if (!IsGroup(split))
        split = FreeGroupNumber(GroupColour(g));
    if (eng.groups.size[0] < split)
        eng.groups.size[0] = static_cast<uint8_t>(split);
    Life(split) = static_cast<uint8_t>(in.b);
    // Points are moved only when the work list is empty; otherwise the map is left as the calls
    // above have set it.
    if (workCount == 0) {
        ReassignPoints(g, split, chains, count);
        if (split >= g)
            eng.groups.status3[split] = static_cast<uint8_t>(split);
    }
    eng.groups.outsideWeight[split] = 0;
    const EngineResult life = CallSlot(kGroupLifeSlot, split, 0, Life(split));
    eng.groups.status[split] = static_cast<uint8_t>(life.value);
    eng.groups.second[split] = static_cast<uint8_t>(life.value2);
    // Later grades from the region search are no longer lowered, and splitGroup tells RegionPass
    // to work out the status of g again.
    eng.region.openCount = 0;
    eng.region.splitGroup = static_cast<uint32_t>(split);
    return Accepted(split);
}

} // namespace region

void RegisterEngineModule23() {
    // The placeholders go in first, because running this loop after RegisterSlots would overwrite
    // the real routines.
    for (int slot = 263; slot <= 265; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
    static constexpr SlotEntry kEntries[] = {
        {263, region::RegionPass},
        {264, region::RegionRegroup},
        {265, region::RegionPointValue},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
