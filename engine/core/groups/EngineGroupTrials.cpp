// The two group trials of JudgeGroups: the race trial weighs a weak group against
// the weak opposing groups it races; the dead trial absorbs a surrounded group's
// small attackers and asks whether it stays in grave danger.
#include "groups/EngineGroupLife.h"

#include <algorithm>
#include <iterator>

namespace engine::life {

namespace {

// 2^(-k/4) for k = 0 to 3, in 256ths.
constexpr int kQuarterSteps[4] = {256, 215, 181, 152};

template <typename Map> void CopyBoard(const Map& from, Map& to) {
    std::copy(from.frame(), from.frame() + kWholeBoard, to.frame());
}

// Rounds to the nearest whole: 300 gives 1 and 400 gives 2. The callers pass products that are not
// negative.
int RoundedFraction(int x) {
    return (x + 128) / 256;
}

int Opposing(int i) {
    return eng.groupWork[i];
}

// ---- Race trial ---------------------------------------------------------------

struct RaceSums {
    int outside = 0;  // A
    int eyes = 0;     // B
};

// The eye weight the first opposing group has with g and its companions dead.
int EyesWithTrialGroupDead() {
    const uint16_t count1 = eng.territoryCount1, count2 = eng.territoryCount2;
    SaveTrialSet();
    const uint8_t deadCount = eng.deadGroupCount;
    // The count stands at 1 only while the companions are marked, and is then put back before the
    // slots run.
    eng.deadGroupCount = 1;
    for (int i = 0; i < eng.groupLife.pairCount; ++i)
        MarkDead(eng.groupLife.pairs[i]);
    eng.deadGroupCount = deadCount;
    CallSlot(236);
    const int first = Opposing(0);
    // Noted before slot 263 runs, so that the table entry can be put back once the trial's own
    // value has been read from it.
    const uint8_t eyeWeight = GroupEyeWeight(first);
    CallSlot(263, first, 0);
    RestoreTrialSet();
    int eyes;
    if (eng.region.splitGroup == 0) {
        eyes = GroupEyeWeight(first);
        GroupEyeWeight(first) = eyeWeight;
    } else {
        eyes = GroupStones(first);
    }
    eng.territoryCount1 = count1;
    eng.territoryCount2 = count2;
    return eyes;
}

// Listed groups add their full outside weight. Each friend of theirs adds half of its outside and
// eye weight, rounded up, so 5 adds 3. The visited marks keep a listed group from counting again
// as a friend, and a shared friend from counting twice.
RaceSums SumOpposingGroups(int eyes) {
    RaceSums sums{0, eyes};
    bool visited[kGroupLimit] = {};
    int size = 0;
    for (int i = 0; i < eng.groupWorkCount; ++i) {
        const int o = Opposing(i);
        sums.outside = std::min(sums.outside + GroupOutsideWeight(o), 32);
        size += GroupSize(o);
        visited[o] = true;
    }
    // Entry 0 carries the combined size over to CombinedDanger. It is set before the early return,
    // so it is valid on both ways out.
    GroupStones(0) = static_cast<uint8_t>(std::min(size, 255));
    if (sums.outside >= 32)
        return sums;
    for (int i = 0; i < eng.groupWorkCount; ++i) {
        const int o = Opposing(i);
        WalkRow(o, FriendlyMask(o), [&](int f) {
            if (visited[f])
                return true;
            visited[f] = true;
            sums.outside = std::min(sums.outside + (GroupOutsideWeight(f) + 1) / 2, 32);
            sums.eyes = std::min(sums.eyes + (GroupEyeWeight(f) + 1) / 2, 24);
            return true;
        });
    }
    return sums;
}

int CombinedDanger(const RaceSums& sums) {
    if (sums.outside >= 32 || sums.eyes >= 24)
        return 0;
    const uint8_t count = GroupCount();
    // The group count lives in the size table at index 0, which is also where the life value of
    // "group 0" finds its size. The real count is swapped out for this one call and must be put
    // back.
    GroupCount() = GroupStones(0);
    const int danger = ComputeLifeValue(0, sums.outside, sums.eyes).danger;
    GroupCount() = count;
    return danger;
}

// The gain of an opposing group scaled by the race entry s of the trial group.
int ScaleByRaceEntry(int e, int s) {
    if (s > 0) {
        e >>= std::min(s / 2 + 1, 30);
        if ((s & 1) != 0)
            e -= (e / 2 + 1) / 2;
        return e;
    }
    if (s >= -27) {
        const int k = -s;
        return e - ((e * kQuarterSteps[k % 4]) >> 8 >> (1 + k / 4));
    }
    return e;
}

// Rewards each opposing group that is in more danger alone than in the combined race. With danger
// 200 against 72 and size 20 the gain is 128 * 20 / 256 = 10; a trial group danger of 128 halves
// it to 5 before the race entry scales it. Danger of 254 or more leaves it whole.
void CreditOpposingGroups(int g, int combined) {
    GroupDanger(0) = static_cast<uint8_t>(combined);
    const int s = static_cast<int8_t>(eng.groups.status2[g]);
    for (int i = 0; i < eng.groupWorkCount; ++i) {
        const int o = Opposing(i);
        if (GroupStake(o) == 0 || GroupDanger(o) <= combined)
            continue;
        int e = RoundedFraction((GroupDanger(o) - combined) * GroupSize(o));
        if (GroupDanger(g) < 254)
            e = RoundedFraction(e * GroupDanger(g));
        e = ScaleByRaceEntry(e, s);
        uint8_t& gain = eng.groups.status1[o];
        gain = static_cast<uint8_t>(std::min(gain + e, 255));
    }
}

// ---- Dead trial ---------------------------------------------------------------

void SetChainStatus(int q, uint8_t colour, uint8_t status) {
    // Empty points, border points, virtual chains and the other colour are all passed over, so
    // callers may hand in any neighbour.
    const uint8_t c = StoneChain(q);
    if (c != 0 && c < kFirstVirtualChain && ChainColour(c) == colour)
        eng.chains.status[c] = status;
}

// Chains of the colour next to the stone at p, directly or across one empty point.
void SetNeighbourChains(int p, uint8_t colour, uint8_t status) {
    for (int offset : kNeighbourOffset) {
        const int q = p + offset;
        if (eng.board[q] == 0) {
            for (int across : kNeighbourOffset)
                SetChainStatus(q + across, colour, status);
        } else {
            SetChainStatus(q, colour, status);
        }
    }
}

// Renumbers the points of o to g. Chains of g's colour are marked 0x80, and the others 0x04, with
// the neighbouring chains of g's colour then set to 0x80.
void Absorb(int g, int o) {
    const uint8_t colour = GroupColour(g);
    int stones[kWholeBoard];
    int stoneCount = 0;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.groupNumber[p] != o)
            continue;
        eng.groupNumber[p] = static_cast<uint8_t>(g);
        const uint8_t c = StoneChain(p);
        if (c == 0 || c >= kFirstVirtualChain)
            continue;
        uint8_t& status = eng.chains.status[c];
        if (ChainColour(c) == colour) {
            status = static_cast<uint8_t>((status & ~0x04) | 0x80);
        } else {
            status |= 0x04;
            SetNeighbourChains(p, colour, 0x80);
        }
        stones[stoneCount++] = p;
    }
    // Slot 234 runs only after all of the group's points and chains are changed, so no call meets
    // a half-absorbed group.
    for (int i = 0; i < stoneCount; ++i)
        CallSlot(234, stones[i]);
}

void JoinOwnedEmptyPoints(int g) {
    const uint8_t colour = GroupColour(g);
    // The points are chosen first and numbered afterwards. Numbering them at once would let a new
    // point make its own neighbour touch the group, and the group would spread.
    bool joins[kWholeBoard] = {};
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != 0 || eng.groupNumber[p] != 0 || !TouchesGroup(p, g))
            continue;
        const int own = OwnInfluence(p, colour);
        // An own influence of 2 or 3 does not join, nor does one of 0 or less.
        joins[p] = own == 1 || own >= 4;
    }
    for (int p = kLastPoint; p >= 1; --p)
        if (joins[p])
            eng.groupNumber[p] = static_cast<uint8_t>(g);
}

void EraseGroup(int g) {
    GroupTables& t = eng.groups;
    for (uint8_t* table : {t.size, t.status, t.second, t.third, t.fourth, t.eyeValue, t.weight,
                           t.spaceValue, t.eyeWeight, t.outsideWeight, t.status1, t.status2,
                           t.status3, t.savedDanger, t.savedStake, t.escape, t.moveGeneration1,
                           t.moveGeneration2})
        table[g] = 0;
    // Clears both the group's row and its bit in every other row, so that no link to the number is
    // left. Group 19 is bit 3 of byte 2.
    std::fill(std::begin(t.adjacency[g]), std::end(t.adjacency[g]), 0);
    for (auto& row : t.adjacency)
        row[g / 8] = static_cast<uint8_t>(row[g / 8] & ~(1u << (g % 8)));
}

// Compares the numbering from before the trial with the present one: true if a point of the old
// group o now belongs to r.
bool OverlapsSplitGroup(int o, int r) {
    for (int p = kLastPoint; p >= 1; --p)
        if (eng.groupLife.savedGroupNumber[p] == o && eng.groupNumber[p] == r)
            return true;
    return false;
}

} // namespace

// Credits the opponents in the work list, which the caller must have filled. Race entries of 0x80
// or above 4 take no part.
void RunRaceTrial(int g) {
    if (!IsGroup(g) || eng.groupWorkCount == 0)
        return;
    const int entry = static_cast<int8_t>(eng.groups.status2[g]);
    if (eng.groups.status2[g] == 0x80 || entry > 4)
        return;
    const int level = eng.header.level;
    int combined = 0;
    if (level > 1) {
        // At levels 2 and 3 the eyes are estimated as four per stone, up to 24. Six stones thus
        // reach the limit at which CombinedDanger answers 0.
        const int eyes =
            level >= 4 ? EyesWithTrialGroupDead() : std::min<int>(GroupStones(g), 6) * 4;
        combined = CombinedDanger(SumOpposingGroups(eyes));
    }
    if (combined < kGraveDanger)
        CreditOpposingGroups(g, combined);
    // Index 0 served as scratch space for the combined group and is cleared on leaving.
    GroupDanger(0) = 0;
    GroupStones(0) = 0;
}

// Joins the opposing groups into g, values the result and then puts the board numbering back. The
// exception is a split, where the new numbering is kept.
void RunDeadTrial(int g, int outsideSum) {
    if (!IsGroup(g))
        return;
    GroupLifeData& life = eng.groupLife;
    CopyBoard(eng.groupNumber, life.savedGroupNumber);
    std::fill(eng.emptyPoint.frame(), eng.emptyPoint.frame() + kWholeBoard, 0);
    SaveTrialSet();
    for (int i = 0; i < eng.groupWorkCount; ++i)
        if (IsGroup(Opposing(i)) && Opposing(i) != g)
            Absorb(g, Opposing(i));
    CallSlot(236);
    JoinOwnedEmptyPoints(g);
    // Kept from before slot 263 so that a group that survives the trial gets its earlier eye
    // weight back.
    const uint8_t eyeWeight = GroupEyeWeight(g);
    CallSlot(263, g, 1, outsideSum);
    const LifeValue value = ComputeLifeValue(g, GroupOutsideWeight(g), GroupEyeWeight(g));
    const uint32_t split = eng.region.splitGroup;
    if (split != 0 && IsGroup(static_cast<int>(split))) {
        const int r = static_cast<int>(split);
        GroupDanger(g) = static_cast<uint8_t>(value.danger);
        GroupStake(g) = static_cast<uint8_t>(value.stake);
        GroupStones(g) = static_cast<uint8_t>(value.stake);
        GroupStones(r) = GroupStake(r);
        // Since the split numbering stays in force, an absorbed group whose old points now belong
        // to r has its table entries wiped.
        for (int i = 0; i < eng.groupWorkCount; ++i)
            if (Opposing(i) != r && OverlapsSplitGroup(Opposing(i), r))
                EraseGroup(Opposing(i));
        return;
    }
    if (value.danger >= kGraveDanger) {
        // The group counts as wholly lost, its stake being its full size, while the opponents that
        // surrounded it are cleared of danger.
        GroupDanger(g) = kDeadDanger;
        GroupStake(g) = GroupSize(g);
        GroupStones(g) = GroupSize(g);
        ++eng.deadGroupCount;
        for (int i = 0; i < eng.groupWorkCount; ++i) {
            const int o = Opposing(i);
            GroupDanger(o) = GroupStake(o) = GroupStones(o) = 0;
        }
    } else {
        GroupEyeWeight(g) = eyeWeight;
    }
    RestoreTrialSet();
    CopyBoard(life.savedGroupNumber, eng.groupNumber);
}

} // namespace engine::life
