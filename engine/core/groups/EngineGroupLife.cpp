// Module 21: group life. The life value of a group, the row walks, the saved sets,
// the snapshots of a judgement, marking a group dead and the move value of a score.
#include "groups/EngineGroupLife.h"

#include <algorithm>
#include <iterator>

namespace engine::life {

namespace {

// T[r] = 186 * 2^-(r+1)/7, rounded.
constexpr int kLifeSteps[7] = {169, 153, 139, 126, 114, 103, 93};
// Blend weights of the stake for outside sums 6 to 26.
constexpr int kBlendWeights[21] = {10,  37,  71,  105, 135, 159, 178, 194, 206, 215, 223,
                                   229, 235, 239, 242, 245, 248, 250, 252, 253, 255};

// The number AddRowCallback hands out is an index into this table. WalkSlot accepts only numbers
// below rowCallbackCount, so the null entries behind the last registered one are never called.
constexpr int kRowCallbackCapacity = 8;
RowCallback rowCallbacks[kRowCallbackCapacity] = {};
int rowCallbackCount = 0;

// Rounds to nearest for the non-negative products passed in: 127 gives 0, 128 gives 1.
int RoundedFraction(int x) {
    return (x + 128) / 256;
}

// Small outside sums do not map one to one: 0 to 2 share index 0, 3 gives 1, 4 gives 2 and 5 jumps
// to 4. From 6 on the sum is its own index.
int LifeIndex(int a) {
    if (a > 5)
        return a;
    if (a == 5)
        return 4;
    if (a >= 2)
        return a - 2;
    return 0;
}

// The two weights add up to 256, so the result stays between m and sizeShare. A larger w pulls it
// towards m.
int BlendedStake(int m, int sizeShare, int w) {
    return (m * w + sizeShare * (256 - w) + 128) / 256;
}

template <typename Map> void CopyBoard(const Map& from, Map& to) {
    std::copy(from.frame(), from.frame() + kWholeBoard, to.frame());
}


// Looks at each neighbour of each stone of the chain. An occupied one is marked directly; across
// an empty one that is not numbered g, the four points around it are tried as well, so opposing
// chains one gap away count too. Writing 0x81 replaces the whole status byte, including a 0x04 set
// earlier.
void MarkOtherChainsAlive(int chain, int g) {
    const uint8_t other = OtherColour(ChainColour(static_cast<uint8_t>(chain)));
    auto markAt = [other](int q) {
        const uint8_t c = StoneChain(q);
        if (c != 0 && c < kFirstVirtualChain && ChainColour(c) == other)
            eng.chains.status[c] = 0x81;
    };
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != chain)
            continue;
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            if (eng.board[q] == 0) {
                if (eng.groupNumber[q] == g)
                    continue;
                for (int across : kNeighbourOffset)
                    markAt(q + across);
            } else {
                markAt(q);
            }
        }
    }
}

// A score change in sixths as a move value byte.
int ValueOfScore(int n) {
    // Losses fall from 32 towards 0 and gains rise from 32 towards 255, so 32 stands for no
    // change. For n = -6, 216 / 150 is 1 with remainder 66, below 72, which gives 31. The floor of
    // 0 is reached at n = -908.
    if (n < 0) {
        const int m = -n;
        int v = 36 * m / (m + 144);
        if (36 * m % (m + 144) >= 72)
            ++v;
        return v >= 32 ? 0 : 32 - v;
    }
    // For n = 6, 1632 / 550 is 2 with remainder 532, which rounds up to 3 and gives 35.
    int v = 272 * n / (n + 544);
    if (272 * n % (n + 544) >= 272)
        ++v;
    return std::min(v + 32, 255);
}

// C++ division truncates towards zero, so a quotient with a remainder and unlike signs must go one
// lower: -7 / 6 gives -2, not -1.
int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The position must be the last byte of an adjacency row, as GroupRowEnd computes it. That row
// need not belong to g: g only picks the colour mask and is passed on to the callback. The answer
// is the end of the row before, so repeated calls step down through the table; after row 0 it is
// -1, which a further call refuses.
EngineResult WalkSlot(EngineArgs in, bool friendly) {
    const int g = in.a, position = in.b, callback = in.c;
    if (!IsGroup(g) || position < kRowBytes - 1 || (position + 1) % kRowBytes != 0 ||
        position >= kRowBytes * kGroupLimit || callback < 0 || callback >= rowCallbackCount)
        return Refused();
    const int row = (position + 1) / kRowBytes - 1;
    // The accumulators travel packed, danger in the low byte and stake in the next, and go back
    // the same way, so one call's second result can feed the next call.
    WalkAccumulators acc{in.d & 0xFF, (in.d >> 8) & 0xFF};
    const uint8_t mask = friendly ? FriendlyMask(g) : OpposingMask(g);
    WalkRow(row, mask, [&](int h) { return rowCallbacks[callback](h, g, acc); });
    return Accepted(position - kRowBytes, (acc.danger & 0xFF) | ((acc.stake & 0xFF) << 8));
}

} // namespace

// Numbers are given in order of registration, starting at 0. Registering a callback twice uses up
// two entries.
int AddRowCallback(RowCallback callback) {
    if (rowCallbackCount >= kRowCallbackCapacity)
        return -1;
    rowCallbacks[rowCallbackCount] = callback;
    return rowCallbackCount++;
}

// Traced for a = 14, b = 12 and a group of size 20: c is 12, x is 14, v is (169 * 12) >> 5 = 63, m
// is 7 and the size share is 5. Weight 206 blends these to 7, so the answer is danger 63, stake 7.
LifeValue ComputeLifeValue(int g, int a, int b) {
    if (b >= 24 || a >= 32)
        return {};
    a = std::max(a, 0);
    b = std::max(b, 0);
    const int c = 24 - b;
    // The largest product, at a = 19 and b = 0, is 13 * 24 / 2 = 156, so the byte mask cuts
    // nothing off.
    const int e = a >= 19 ? (((32 - a) * c / 2) & 0xFF) / 2 : 0;
    const int x = LifeIndex(a);
    // Seven index steps halve the value: the remainder picks the table step and the quotient adds
    // to the shift.
    const int v = (kLifeSteps[x % 7] * c) >> (x / 7 + 3);
    const int size = g >= 0 && g < 256 ? GroupSize(g) : 0;
    const int m = std::min(v / 8, size);
    if (a < 6) {
        const int d = std::min(v, 254);
        return {d, d >= 254 ? size : RoundedFraction(size * d)};
    }
    // Blend weights exist for sums 6 to 26 only. The branches keep a - 6 inside that table: below
    // 6 the size share decides alone, above 26 m does.
    if (a <= 18) {
        const int d = std::min(v, 254);
        return {d, BlendedStake(m, RoundedFraction(size * d), kBlendWeights[a - 6])};
    }
    if (a <= 26)
        return {e, BlendedStake(m, RoundedFraction(size * e), kBlendWeights[a - 6])};
    return {e, m};
}

// There is one trial set, so a new save overwrites the last and trials cannot be nested.
void SaveTrialSet() {
    GroupLifeData& life = eng.groupLife;
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), life.trialStatus);
    CopyBoard(eng.influence, life.trialInfluence);
    CopyBoard(eng.workingArea, life.trialWorkingArea);
    CopyBoard(eng.areaMark, life.trialEyeFlags);
}

// Leaves the working area and the eye flags as the trial left them; RestoreTrialSet brings those
// back too.
void RestoreTrialChains() {
    GroupLifeData& life = eng.groupLife;
    std::copy(std::begin(life.trialStatus), std::end(life.trialStatus), eng.chains.status);
    CopyBoard(life.trialInfluence, eng.influence);
}

void RestoreTrialSet() {
    RestoreTrialChains();
    CopyBoard(eng.groupLife.trialWorkingArea, eng.workingArea);
    CopyBoard(eng.groupLife.trialEyeFlags, eng.areaMark);
}

void StartPairs(int g) {
    GroupLifeData& life = eng.groupLife;
    std::fill(std::begin(life.pairs), std::end(life.pairs), 0);
    life.pairCount = 0;
    AddPair(g);
}

// A zero is kept behind the last entry, so pairs needs room for one more than the count can reach.
// Duplicates, and additions beyond the capacity, are dropped silently.
void AddPair(int g, int capacity) {
    GroupLifeData& life = eng.groupLife;
    if (!IsGroup(g) || life.pairCount >= std::min(capacity, kGroupPairCapacity))
        return;
    for (int i = 0; i < life.pairCount; ++i)
        if (life.pairs[i] == g)
            return;
    life.pairs[life.pairCount++] = static_cast<uint8_t>(g);
    life.pairs[life.pairCount] = 0;
}

// Status 0x04 is added to the bits a chain of g already has, while opposing chains on points of g
// are overwritten with 0x81. The surroundings are handled once per chain, but slot 234 is called
// for every stone visited.
void MarkDead(int g) {
    if (!IsGroup(g))
        return;
    bool handled[kChainCount] = {};
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.groupNumber[p] != g)
            continue;
        const uint8_t c = StoneChain(p);
        if (c == 0 || c >= kFirstVirtualChain)
            continue;
        if (SameColourGroups(c, g)) {
            eng.chains.status[c] |= 0x04;
            if (!handled[c]) {
                handled[c] = true;
                MarkOtherChainsAlive(c, g);
            }
        } else {
            eng.chains.status[c] = 0x81;
        }
        CallSlot(234, p);
    }
}

// A zero from slot 240 ends the evaluation before any judging. Otherwise slot 241 runs before
// JudgeGroups in slot 249.
EngineResult EvaluateGroups(EngineArgs) {
    if (CallSlot(240).value == 0)
        return Accepted(0);
    CallSlot(241);
    return CallSlot(249);
}

EngineResult GroupLifeValue(EngineArgs in) {
    if (in.a < 0 || in.a >= kGroupLimit)
        return Accepted(0, 0);
    const LifeValue value = ComputeLifeValue(in.a, in.b, in.c);
    return Accepted(value.danger, value.stake);
}

EngineResult ForEachFriendlyGroup(EngineArgs in) {
    return WalkSlot(in, true);
}

EngineResult ForEachOpposingGroup(EngineArgs in) {
    return WalkSlot(in, false);
}

// These copies are separate from the trial and base sets, so restoring a trial leaves them
// untouched.
EngineResult SnapshotJudgement(EngineArgs) {
    GroupLifeData& life = eng.groupLife;
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), eng.judgedChainStatus);
    CopyBoard(life.shapePointMap, eng.savedShapePointMap);
    std::copy(std::begin(life.moveGeneratorBlock), std::end(life.moveGeneratorBlock),
              life.savedMoveGeneratorBlock);
    CopyBoard(eng.workingArea, eng.areaCode);
    CopyBoard(eng.influence, eng.influenceSnapshot);
    CopyBoard(eng.eyeValueMap, life.savedEyeValueMap);
    CopyBoard(eng.pointSearchMarks, life.savedPointSearchMarks);
    return Accepted();
}

// The trial set is refreshed along with the base, so a restore before the next trial save returns
// to this same state.
EngineResult SaveBaseState(EngineArgs) {
    GroupLifeData& life = eng.groupLife;
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), life.baseStatus);
    CopyBoard(eng.influence, life.baseInfluence);
    SaveTrialSet();
    return Accepted();
}

EngineResult SaveTrialState(EngineArgs) {
    SaveTrialSet();
    return Accepted();
}

EngineResult RestoreTrialChainsSlot(EngineArgs) {
    RestoreTrialChains();
    return Accepted();
}

EngineResult GroupRowEnd(EngineArgs in) {
    return Accepted(kRowBytes * (in.a + 1) - 1);
}

EngineResult MarkGroupDead(EngineArgs in) {
    MarkDead(in.a);
    return Accepted();
}

EngineResult ScoreToValue(EngineArgs in) {
    int n = in.a;
    // Two thirds of it to the nearest whole, of either sign: a remainder of a third
    // goes towards zero, of two thirds away from it (a third is never a tie).
    if (eng.header.koPoint != 0)
        n = FloorDiv(4 * n + 3, 6);
    // The stored score is the one already reduced for a ko, not the caller's. With a ko point set,
    // 5 becomes 23 / 6 = 3 and -5 becomes -17 / 6, floored to -3.
    eng.groupLife.adjustedScore = static_cast<int16_t>(n);
    return Accepted(ValueOfScore(n));
}

} // namespace engine::life

namespace engine {

// The fill has to come before RegisterSlots, or it would wipe out the entries just registered.
void RegisterEngineModule21() {
    for (int slot = 247; slot <= 258; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
    using namespace life;
    static constexpr SlotEntry kEntries[] = {
        {247, EvaluateGroups},       {248, GroupLifeValue},       {249, JudgeGroups},
        {250, ForEachFriendlyGroup}, {251, ForEachOpposingGroup}, {252, SnapshotJudgement},
        {253, SaveBaseState},        {254, SaveTrialState},       {255, RestoreTrialChainsSlot},
        {256, GroupRowEnd},          {257, MarkGroupDead},        {258, ScoreToValue},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
