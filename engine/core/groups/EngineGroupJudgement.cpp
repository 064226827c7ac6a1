// JudgeGroups: settles every group's danger through friendly support, capture
// races and the trials, marks the dead groups and turns the board into area scores.
#include "groups/EngineGroupLife.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace engine::life {

namespace {


// Refines the danger and stake already held for each group in passes that run from the highest
// group number to the lowest, then returns a signed score change against the header values saved
// at the start. Several arrays change their meaning on the way: savedDanger carries the eased
// danger and later an urgency, and the stone count of a group becomes the stake it has left. The
// passes therefore cannot be reordered. A zero lastPlayResult selects a reference run whose area
// and difference values are kept; other runs store their difference relative to it.
int HighestGroup() {
    return std::min<int>(GroupCount(), kGroupLimit - 1);
}

// Unused group numbers are visited too, so a step has to pass over them itself, by their size or
// their zero danger.
template <typename Step> void ForEachGroupDown(Step&& step) {
    for (int g = HighestGroup(); g >= 1; --g)
        step(g);
}

uint8_t& Status1(int g) {
    return eng.groups.status1[g];
}
uint8_t& Status2(int g) {
    return eng.groups.status2[g];
}
uint8_t& Status3(int g) {
    return eng.groups.status3[g];
}
// Race entries run from -28 to 20, with -128 as the start value, so the byte must be read as
// signed.
int SignedStatus2(int g) {
    return static_cast<int8_t>(Status2(g));
}
uint8_t& SavedDanger(int g) {
    return eng.groups.savedDanger[g];
}
uint8_t& SavedStake(int g) {
    return eng.groups.savedStake[g];
}

void AddCapped(uint8_t& cell, int amount) {
    cell = static_cast<uint8_t>(std::clamp(cell + amount, 0, 255));
}

// Divides by 256 to the nearest whole number: 383 gives 1 and 384 gives 2.
int RoundedFraction(int x) {
    return (x + 128) / 256;
}
int RoundedDivision(int a, int b) {
    return b == 0 ? 0 : (a + b / 2) / b;
}

// What JudgeGroups keeps across its run.
struct SavedJudgeState {
    uint8_t weakCounts[2];
    // Scores from before this run; FormResult subtracts the new ones from them, so they must be
    // taken before ScoreGroups overwrites the header.
    uint16_t scoreWords[3];
    uint16_t koPoint;
    uint8_t passFlag;
    uint8_t orientation;
    uint8_t colourSwap;

    static SavedJudgeState Take() {
        SavedJudgeState s{};
        std::copy(std::begin(eng.header.groupTotalBytes), std::end(eng.header.groupTotalBytes),
                  s.weakCounts);
        std::copy(std::begin(eng.header.groupTotalWords), std::end(eng.header.groupTotalWords),
                  s.scoreWords);
        s.koPoint = eng.header.koPoint;
        s.passFlag = eng.lastPlayResult;
        s.orientation = eng.viewOrientation;
        s.colourSwap = eng.viewColourSwap;
        return s;
    }
    // Puts back the play state but not the counts and scores, which are results of the run.
    void RestorePlayState() const {
        eng.header.koPoint = koPoint;
        eng.lastPlayResult = passFlag;
        eng.viewOrientation = orientation;
        eng.viewColourSwap = colourSwap;
    }
};

// Header fields the judgement writes.
uint8_t& WeakCount(uint8_t colour) {
    return eng.header.groupTotalBytes[colour == 2 ? 0 : 1];
}
// Word 0 holds the score difference, so colour 2 is at 1 and colour 1 at 2. SavedJudgeState copies
// the words in the same order, and FormResult indexes them directly.
uint16_t& AreaScore(uint8_t colour) {
    return eng.header.groupTotalWords[colour == 2 ? 1 : 2];
}
int16_t& AreaSum(uint8_t colour) {
    return colour == 1 ? eng.groupLife.areaSum1 : eng.groupLife.areaSum2;
}
uint16_t& ColourCount(uint8_t colour) {
    return colour == 1 ? eng.territoryCount1 : eng.territoryCount2;
}
void AddTo(int16_t& word, int amount) {
    word = static_cast<int16_t>(word + amount);
}
void AddTo(uint16_t& word, int amount) {
    word = static_cast<uint16_t>(word + amount);
}

bool PassFlagZero() {
    return eng.lastPlayResult == 0;
}

// ---- Step 2: weak chains link their attackers ---------------------------------

void CollectOtherGroupsAt(int q, uint8_t colour) {
    const int h = eng.groupNumber[q];
    if (IsGroup(h) && GroupColour(h) != colour)
        AddToWorkList(h);
}

void CollectAttackers(int chain, int group) {
    const uint8_t colour = ChainColour(static_cast<uint8_t>(chain));
    // Depends on GroupStones still being the stone count, so this step must come before
    // JudgeGroups replaces it with the remaining stake.
    if (eng.chains.stones[chain] == GroupStones(group)) {
        WalkRow(group, OpposingMask(group), [](int h) {
            AddToWorkList(h);
            return true;
        });
        return;
    }
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != chain)
            continue;
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            CollectOtherGroupsAt(q, colour);
            if (eng.board[q] == 0)
                for (int across : kNeighbourOffset)
                    CollectOtherGroupsAt(q + across, colour);
        }
    }
}

// Takes chains with one or two liberties and joins the groups around them, provided there are at
// least two and one of them is in danger. Collected groups 3, 5 and 8 lead to the calls 3-5, 3-8
// and 5-8.
void LinkAttackersOfWeakChains() {
    for (int c = kChainCount - 1; c >= 1; --c) {
        const uint8_t liberties = eng.chains.liberties[c];
        if (liberties == 0 || liberties >= 3 || (eng.chains.status[c] & 0xC8) != 0)
            continue;
        const int group = eng.chainGroup[c];
        if (!IsGroup(group))
            continue;
        eng.groupWorkCount = 0;
        CollectAttackers(c, group);
        const int collected = eng.groupWorkCount;
        int endangered = 0;
        for (int i = 0; i < collected; ++i)
            endangered += GroupDanger(eng.groupWork[i]) != 0 ? 1 : 0;
        if (endangered == 0 || collected < 2)
            continue;
        for (int i = 0; i < collected; ++i)
            for (int j = i + 1; j < collected; ++j)
                CallSlot(260, eng.groupWork[i], eng.groupWork[j]);
    }
    eng.groupWorkCount = 0;
}

// ---- Step 3: friendly support -------------------------------------------------

bool OffersNoSupport(int f) {
    const int eye = GroupEyeWeight(f), outside = GroupOutsideWeight(f);
    return (eye <= 1 && outside == 0) || (eye == 0 && outside == 1);
}

// Tries the group's weights together with those of each friendly neighbour and writes the eased
// danger and stake to the saved arrays. The live values stay untouched until Settle, so the
// outcome for one group does not depend on which groups were weighed earlier.
void WeighFriendlySupport(int g) {
    Status1(g) = 0;
    SavedDanger(g) = GroupDanger(g);
    SavedStake(g) = GroupStake(g);
    if (GroupDanger(g) == 0)
        return;
    WalkAccumulators acc{GroupDanger(g), GroupStake(g)};
    WalkRow(g, FriendlyMask(g), [&](int f) {
        // Liberties are credited before the support test, so a neighbour with no eyes or outside
        // room still lends up to 6 here.
        if (Status3(g) != 0)
            AddCapped(Status1(g), std::min(Status3(f) / 2, 6));
        if (OffersNoSupport(f))
            return true;
        const int b = GroupEyeWeight(g) + GroupEyeWeight(f);
        if (b > 255)
            return true;
        const int a = GroupOutsideWeight(g) + std::min<int>(GroupOutsideWeight(f), 8);
        const LifeValue value = ComputeLifeValue(g, a, b);
        // A neighbour out of danger plus own eye weight of at least 18 settles the matter: danger
        // and stake drop to zero and the walk ends.
        if (value.danger == 0 && GroupEyeWeight(g) >= 18 && GroupDanger(f) == 0) {
            acc = {};
            return false;
        }
        if (value.danger >= GroupDanger(g))
            return true;
        // Half of the improvement counts. Danger 100 against a combined 40 takes off 30, and
        // further neighbours can take off more.
        const int d = (GroupDanger(g) - value.danger) / 2;
        const int s = std::max(GroupStake(g) - value.stake, 0);
        acc.danger -= d;
        if (acc.danger <= 0) {
            acc = {};
            return false;
        }
        // Removes about five eighths of the stake difference, rounding up at the later halvings: a
        // difference of 10 goes through 25 and 13 to 7.
        acc.stake = std::max(acc.stake - (((s * 5) / 2 + 1) / 2 + 1) / 2, 0);
        return true;
    });
    SavedDanger(g) = static_cast<uint8_t>(acc.danger);
    SavedStake(g) = static_cast<uint8_t>(acc.stake);
}

void Settle(int g) {
    Status2(g) = 0;
    const int gain = Status1(g);
    Status1(g) = 0;
    // A gain of 1 to 6 adds 2 to the liberty measure and a gain of 9 adds 5.
    if (gain != 0)
        AddCapped(Status3(g), std::max(gain - 4, 2));
    GroupDanger(g) = SavedDanger(g);
    GroupStake(g) = SavedStake(g);
}

// ---- Step 5: capture races ----------------------------------------------------

// The race value of `runner` against `other`; -1 when it overflows 16 bits.
long RaceValue(int runner, int other) {
    const int w = std::max(32 - GroupEyeWeight(runner), 0);
    const int d = GroupDanger(runner) + 1;
    const long v = RoundedFraction(RoundedFraction(w * d) * d);
    const long sOther = Status3(other), sRunner = Status3(runner);
    const long value = RoundedDivision(static_cast<int>(v * sOther), static_cast<int>(sRunner)) *
                           sOther + 128;
    return value > 0xFFFF ? -1 : value;
}

// Keeps the best entry over the opponents met so far. Since 20 is the largest value used, an entry
// of 20 set directly is not lowered by a later opponent.
void RaiseRaceEntry(int g, int t) {
    Status2(g) = static_cast<uint8_t>(std::max(SignedStatus2(g), t));
}

// Compares the race seen from both sides, with a positive difference in favour of g. Clear cases
// go straight to 20 or -28; the rest are scaled to two steps per 256.
void WeighRace(int g, int o) {
    const long v1 = RaceValue(o, g);
    const long v2 = RaceValue(g, o);
    if (v1 < 0) {
        Status2(g) = 20;
        return;
    }
    if (v2 < 0) {
        RaiseRaceEntry(g, -28);
        return;
    }
    long delta = v1 - v2;
    if (delta / 256 >= 10) {
        Status2(g) = 20;
        return;
    }
    if (-delta / 256 >= 20) {
        RaiseRaceEntry(g, -28);
        return;
    }
    const int outside = GroupOutsideWeight(g);
    if (outside > 3) {
        // A share of 255 stands for the whole weight and counts as 256. Outside 7 then adds 256 *
        // 4 / 4 = 256, which is two steps in the entry.
        const int share = eng.groupShare[g] == 255 ? 256 : eng.groupShare[g];
        delta += (share * (outside - 3)) / 4;
        if (delta / 256 >= 10) {
            Status2(g) = 20;
            return;
        }
    }
    long t = (2 * delta + 128);
    // Rounds towards minus infinity on both sides of zero, where plain division would round
    // negative values up. A difference of 1000 gives 8 and -1000 gives -8.
    t = t >= 0 ? t / 256 : -((-t + 255) / 256);
    t = std::clamp<long>(t, -28, 20);
    RaiseRaceEntry(g, static_cast<int>(t));
}

void WeighCaptureRaces(int g) {
    if (Status3(g) == 0 || GroupDanger(g) == 0 || GroupDanger(g) == kDeadDanger)
        return;
    // Read as -128, this lies below any race entry, so the first opponent weighed replaces it. If
    // none qualifies it stays and TryRace treats it as a low entry.
    Status2(g) = 0x80;
    WalkRow(g, OpposingMask(g), [g](int o) {
        if (Status3(o) != 0 && GroupDanger(o) < kDeadDanger && GroupStake(o) != 0)
            WeighRace(g, o);
        return true;
    });
}

// ---- Step 6: race trials ------------------------------------------------------

void TryRace(int g) {
    if (Status3(g) == 0 || GroupDanger(g) == 0 || SignedStatus2(g) > 4)
        return;
    eng.groupWorkCount = 0;
    StartPairs(g);
    int staked = 0;
    WalkRow(g, kAllGroups, [&](int h) {
        if (!SameColourGroups(g, h)) {
            if (Status3(h) != 0) {
                AddToWorkList(h);
                staked += GroupStake(h) != 0 ? 1 : 0;
            }
        } else if (Status3(h) == 0) {
            AddPair(h);
        }
        return true;
    });
    if (staked == 0)
        return;
    // The group itself goes into the place just past the counted entries, if there is room, and
    // the count is not raised.
    if (eng.groupWorkCount < kGroupWorkCapacity)
        eng.groupWork[eng.groupWorkCount] = static_cast<uint8_t>(g);
    RunRaceTrial(g);
}

// ---- Steps 8 and 9: dead groups -----------------------------------------------

bool IsDeadCandidate(int g) {
    return GroupSize(g) != 0 && GroupOutsideWeight(g) < 6 && Status1(g) == 0 &&
           GroupDanger(g) >= kGraveDanger;
}

// Stake and remaining stones take the full group size, which is the amount ScoreGroups later
// counts. The change is visible at once to groups with lower numbers judged in the same pass.
void MakeDead(int g) {
    GroupDanger(g) = kDeadDanger;
    GroupStake(g) = GroupSize(g);
    GroupStones(g) = GroupSize(g);
    ++eng.deadGroupCount;
}

void JudgeDeadBySurrounding(int g) {
    if (!IsDeadCandidate(g))
        return;
    // Stays false for a group without neighbours, which is then dead as well. A friend below the
    // grave limit or an opponent with stones left is enough to prevent it.
    bool helped = false;
    WalkRow(g, kAllGroups, [&](int h) {
        helped = SameColourGroups(g, h) ? GroupDanger(h) < kGraveDanger : GroupStones(h) != 0;
        return !helped;
    });
    if (!helped)
        MakeDead(g);
}

// Collects the dead trial's pair and work lists; answers whether g qualifies.
bool CollectDeadTrial(int g) {
    StartPairs(g);
    eng.groupWorkCount = 0;
    bool ok = true;
    int attackerSizes = 0;
    WalkRow(g, kAllGroups, [&](int h) {
        if (SameColourGroups(g, h)) {
            ok = GroupDanger(h) >= kGraveDanger;
            if (ok)
                AddPair(h);
        } else if (GroupStones(h) != 0) {
            attackerSizes += GroupSize(h);
            // The running total includes this opponent. A group of size 12 qualifies against
            // opponents of size 5 and 6, but not against 5 and 7.
            ok = GroupSize(h) <= 10 && attackerSizes < GroupSize(g);
            if (ok)
                AddToWorkList(h);
        }
        return ok;
    });
    return ok;
}

// Walks the groups around every attacker; answers the outside sum of the last one
// walked, or -1 when the candidate fails.
int SurroundingOutsideSum(int g) {
    constexpr int kPairLimit = 8;
    int outside = 0;
    for (int i = eng.groupWorkCount - 1; i >= 0; --i) {
        const int o = eng.groupWork[i];
        // The sum starts again for each attacker, so the limit of 6 applies to the surroundings of
        // one attacker and not to all of them together. With no attackers the answer is 0 and the
        // trial still runs.
        outside = 0;
        bool ok = true;
        WalkRow(o, OpposingMask(o), [&](int h) {
            outside += GroupOutsideWeight(h);
            ok = GroupDanger(h) >= kGraveDanger && outside < 6;
            if (ok)
                AddPair(h, kPairLimit);
            return ok;
        });
        if (!ok)
            return -1;
    }
    (void)g;
    return outside;
}

void JudgeDeadByTrial(int g) {
    if (!IsDeadCandidate(g) || !CollectDeadTrial(g))
        return;
    const int outside = SurroundingOutsideSum(g);
    if (outside >= 0)
        RunDeadTrial(g, outside);
}

// ---- Step 10: apply dead groups -----------------------------------------------

void ResetRegionState() {
    GroupLifeData& life = eng.groupLife;
    life.regionWord = 0;
    life.regionFlag = 0;
    life.moveGeneratorBlock[0] = 0;
    if (PassFlagZero())
        std::fill(eng.groupRegion.frame(), eng.groupRegion.frame() + kWholeBoard, 0);
}

void ApplyDeadGroups() {
    if (eng.deadGroupCount != 0) {
        std::fill(eng.emptyPoint.frame(), eng.emptyPoint.frame() + kWholeBoard, 0);
        int left = eng.deadGroupCount;
        for (int g = HighestGroup(); g >= 1 && left > 0; --g) {
            if (GroupDanger(g) != kDeadDanger)
                continue;
            MarkDead(g);
            --left;
        }
        CallSlot(233);
        CallSlot(236);
    }
    // Done whether or not a group died, and before the boundaries are evaluated on the cleared
    // state.
    ResetRegionState();
    EvaluateBoundaries();
}

// ---- Steps 11 to 14: sums and scores ------------------------------------------

void SumWorkingArea() {
    GroupLifeData& life = eng.groupLife;
    life.areaSum1 = life.areaSum2 = 0;
    auto take = [](int code, int sign) {
        if (code > 0)
            AddTo(AreaSum(1), sign * code);
        else if (code < 0)
            AddTo(AreaSum(2), sign * -code);
    };
    for (int p = kLastPoint; p >= 1; --p)
        take(eng.workingArea[p], 1);
    for (int c = kFirstVirtualChain - 1; c >= 1; --c) {
        const uint8_t status = eng.chains.status[c];
        if (eng.chains.liberties[c] != 1 || (status & 0x04) != 0 || status == 0x81 ||
            (status >> 4) == 0xF)
            continue;
        const EngineResult liberty = CallSlot(206, c, 1);
        if (!liberty.refused && liberty.value >= 1 && liberty.value <= kLastPoint)
            take(eng.workingArea[liberty.value], -1);
    }
}

// Scores count in sixths of a point. A dead group of 5 adds 30 to the score of its own colour and
// takes 30 from the area sum of the other.
void ScoreGroups() {
    AreaScore(2) = ColourCount(2);
    AreaScore(1) = ColourCount(1);
    WeakCount(1) = WeakCount(2) = 0;
    ForEachGroupDown([](int g) {
        if (GroupSize(g) == 0)
            return;
        const uint8_t colour = GroupColour(g);
        if (GroupStake(g) != 0)
            ++WeakCount(colour);
        const int s = GroupStones(g);
        if (s == 0)
            return;
        AddTo(AreaScore(colour), 6 * s);
        if (GroupDanger(g) == kDeadDanger)
            AddTo(AreaSum(OtherColour(colour)), -6 * s);
    });
    if (PassFlagZero()) {
        GroupLifeData& life = eng.groupLife;
        life.prisonerTotals[0] =
            static_cast<int16_t>(6 * eng.capturedColour1 + life.areaSum1 + AreaScore(2));
        life.prisonerTotals[1] =
            static_cast<int16_t>(6 * eng.capturedColour2 + life.areaSum2 + AreaScore(1));
    }
}

template <typename Map> void CopyBoard(const Map& from, Map& to) {
    std::copy(from.frame(), from.frame() + kWholeBoard, to.frame());
}

void SnapshotAndRestore() {
    GroupLifeData& life = eng.groupLife;
    // Has to run before the base status and influence overwrite the working ones.
    if (PassFlagZero())
        CallSlot(252);
    std::copy(std::begin(life.baseStatus), std::end(life.baseStatus), eng.chains.status);
    CopyBoard(life.baseInfluence, eng.influence);
    if (PassFlagZero()) {
        CopyBoard(eng.influence, life.keptInfluence);
        CopyBoard(eng.workingArea, life.keptWorkingArea);
    }
}

// Reads the base status that SnapshotAndRestore has just put back, so it must follow that step.
// Each stone of a chain with bit 0x08 adds 6 to all three totals of its colour.
void CountDeadChains() {
    GroupLifeData& life = eng.groupLife;
    for (int c = kFirstVirtualChain - 1; c >= 1; --c) {
        if (eng.chains.liberties[c] == 0 || (eng.chains.status[c] & 0x08) == 0)
            continue;
        const uint8_t colour = ChainColour(static_cast<uint8_t>(c));
        const int weight = 6 * eng.chains.stones[c];
        AddTo(AreaSum(colour), weight);
        AddTo(AreaScore(colour), weight);
        AddTo(ColourCount(colour), weight);
    }
    const int difference = ColourCount(2) - ColourCount(1);
    // The reference run stores the difference itself; other runs store how far they have moved
    // from it, so a reference run has to come first.
    if (PassFlagZero())
        life.differenceReference = static_cast<int16_t>(difference);
    else
        life.differenceChange = static_cast<int16_t>(difference - life.differenceReference);
    if (!PassFlagZero()) {
        const int capture = 6 * static_cast<int8_t>(eng.header.captureCount);
        const uint8_t colour = (eng.currentSide & 1) == 0 ? 1 : 2;
        AddTo(AreaSum(colour), capture);
        AddTo(AreaScore(colour), capture);
    }
    life.scoreDifferenceWork = static_cast<int16_t>(life.areaSum1 - life.areaSum2);
}

// ---- Step 15: danger marks ----------------------------------------------------

void MarkEndangeredSurroundings(int g) {
    if (GroupDanger(g) < kGraveDanger || GroupDanger(g) == kDeadDanger)
        return;
    bool threatened = false;
    WalkRow(g, OpposingMask(g), [&](int o) {
        threatened = GroupDanger(o) >= kGraveDanger;
        return !threatened;
    });
    if (!threatened)
        return;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.groupNumber[p] != g)
            continue;
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            if (eng.board[q] == 0 && eng.groupNumber[q] != g)
                eng.pointFlags[q] |= 0x10;
        }
    }
}

// ---- Step 16: urgency ---------------------------------------------------------

void RaiseUrgency(int g) {
    if (GroupSize(g) == 0 || GroupDanger(g) == 0 || GroupDanger(g) == kDeadDanger ||
        SavedDanger(g) >= 119)
        return;
    // A byte sum that wraps at 256.
    uint8_t sum = 0;
    int n = 0;
    WalkRow(g, kAllGroups, [&](int h) {
        if (SavedStake(h) != 0) {
            sum = static_cast<uint8_t>(sum + SavedStake(h));
            ++n;
        }
        return true;
    });
    const int half = (sum + SavedDanger(g)) / 2;
    // Own urgency 24 with neighbours contributing 12 and 8 gives half = 22 and 22 * 6 / 4 = 33.
    // Neighbours enter through savedStake, which this step does not change, so the order of the
    // groups has no effect.
    const int raised = std::min(half * (n + 4) / (n + 2), 119);
    SavedDanger(g) = static_cast<uint8_t>(std::max<int>(SavedDanger(g), raised));
}

void WeighUrgency() {
    bool anyStake = false;
    ForEachGroupDown([&](int g) {
        const int stake = GroupStake(g);
        if (stake == 0) {
            SavedDanger(g) = SavedStake(g) = 0;
            return;
        }
        anyStake = true;
        // Danger 128 lowers the base to 72 - 18 = 54. A stake of 2 then gives 108 / 8 = 14 after
        // rounding, and a stake of 10 gives 34, which is cut to 24.
        const int base = 72 - RoundedFraction(36 * GroupDanger(g));
        const int urgency = std::min(24, RoundedDivision(base * stake, stake + 6));
        SavedDanger(g) = static_cast<uint8_t>(urgency);
        SavedStake(g) = static_cast<uint8_t>(urgency / 2);
    });
    // Without any stake the urgencies stay at zero and the floor of 24 below is not applied.
    if (!anyStake)
        return;
    SavedDanger(0) = 1;
    ForEachGroupDown(RaiseUrgency);
    // Final range: 0 for an unused number, 24 for a group that is dead or out of danger, and 24 to
    // 119 for the others.
    ForEachGroupDown([](int g) {
        int value = std::max<int>(SavedDanger(g), 24);
        if (GroupSize(g) == 0)
            value = 0;
        else if (GroupDanger(g) == 0 || GroupDanger(g) == kDeadDanger)
            value = 24;
        SavedDanger(g) = static_cast<uint8_t>(std::min(value, 119));
    });
}

// ---- Step 17: result ----------------------------------------------------------

int FormResult(const SavedJudgeState& saved) {
    GroupLifeData& life = eng.groupLife;
    // Comes first because the pass flag tested further down must be the caller's.
    saved.RestorePlayState();
    const int oldDifference = static_cast<int16_t>(saved.scoreWords[0]);
    // Read before scoreDifferenceWork is reused for the two weak count changes, colour 2 in the
    // low byte and colour 1 in the high byte.
    const int newDifference = life.scoreDifferenceWork;
    eng.header.groupTotalWords[0] = static_cast<uint16_t>(newDifference);
    const int weak2Change = static_cast<uint8_t>(saved.weakCounts[0] - WeakCount(2));
    const int weak1Change = static_cast<uint8_t>(saved.weakCounts[1] - WeakCount(1));
    life.scoreDifferenceWork = static_cast<int16_t>(weak2Change | (weak1Change << 8));
    const int area2Change = static_cast<int16_t>(saved.scoreWords[1] - AreaScore(2));
    const int area1Change = static_cast<int16_t>(saved.scoreWords[2] - AreaScore(1));
    eng.territoryCount2 = static_cast<uint16_t>(area2Change);
    eng.territoryCount1 = static_cast<uint16_t>(area1Change);
    int result = area1Change + (newDifference - oldDifference) - area2Change;
    // Turns the result to the view of the side selected by the low bit of currentSide.
    if ((eng.currentSide & 1) == 0)
        result = -result;
    result += 6 * (static_cast<int8_t>(eng.header.captureCount) - life.keptLastCapture);
    if (!PassFlagZero())
        return CallSlot(258, result).value;
    // Converts sixths to whole points by size, so both signs round alike: 20 gives 3 and -20 gives
    // -3, while 2 gives 0.
    const int points = std::min((std::abs(result) + 3) / 6, 127);
    return result < 0 ? -points : points;
}

} // namespace

EngineResult JudgeGroups(EngineArgs) {
    const SavedJudgeState saved = SavedJudgeState::Take();
    if (PassFlagZero())
        CopyBoard(eng.areaMark, eng.groupLife.eyeFlagCopy);
    LinkAttackersOfWeakChains();
    ForEachGroupDown(WeighFriendlySupport);
    ForEachGroupDown(Settle);
    ForEachGroupDown(WeighCaptureRaces);
    ForEachGroupDown(TryRace);
    ForEachGroupDown([](int g) {
        // From here on the stone count means the stake that is left, and the dead group checks and
        // the scoring read it that way. Stake 12 with a status1 of 5 leaves 7. Settle zeroed
        // status1, so what it holds now stems from the race steps.
        GroupStones(g) = GroupStake(g) == 0
                             ? 0
                             : static_cast<uint8_t>(std::max(GroupStake(g) - Status1(g), 0));
    });
    eng.deadGroupCount = 0;
    ForEachGroupDown(JudgeDeadBySurrounding);
    ForEachGroupDown(JudgeDeadByTrial);
    ApplyDeadGroups();
    SumWorkingArea();
    ScoreGroups();
    SnapshotAndRestore();
    CountDeadChains();
    if (PassFlagZero())
        ForEachGroupDown(MarkEndangeredSurroundings);
    WeighUrgency();
    return Accepted(FormResult(saved));
}

} // namespace engine::life
