// The area pass: values every stone and empty point into the influence map, then
// ties the values together with the first-line and corner rules, the caps from
// neighbours, the eye pass, the dead-chain rules and the area codes.
#include "area/EngineArea.h"
#include "board/EnginePointSet.h"
#include "commands/EngineHooks.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kW = -1, kN = -kFrameWidth, kE = 1, kS = kFrameWidth;

int8_t& V(int p) {
    return eng.influence[p];
}
uint8_t& E(int p) {
    return eng.emptyPoint[p];
}
bool Marked(int p) {
    return static_cast<int8_t>(eng.emptyPoint[p]) < 0;
}
bool Empty(int p) {
    return eng.board[p] == 0;
}
bool Stone(int p) {
    return ChainAt(p) != 0;
}
uint8_t ColourAt(int p) {
    return ChainColour(eng.board[p]);
}

void ClearMap(ValueMap& map) {
    std::fill(map.frame(), map.frame() + kLastPoint + 1, uint8_t{0});
}

// ---- Step D: first-line points and the corner rule -------------------------------

bool Opponent(int q, uint8_t colour) {
    return Stone(q) && ColourAt(q) != colour;
}

void FirstLinePoint(int p) {
    int beyond = -1;
    for (int i = 0; i < 4 && beyond < 0; ++i)
        if (eng.board[p + kNeighbourOffset[i]] == kBorder)
            beyond = i;
    if (beyond < 0) {
        if ((eng.optionFlags & 0x80) == 0)
            engineHooks.debug();
        return;
    }
    const int inward = p + kNeighbourOffset[(beyond + 2) & 3];
    const int s1 = p + kNeighbourOffset[(beyond + 1) & 3];
    const int s2 = p + kNeighbourOffset[(beyond + 3) & 3];
    if (!Stone(inward))
        return;
    const uint8_t colour = ColourAt(inward);
    const uint8_t s1Status = StatusAt(s1), s2Status = StatusAt(s2);
    bool set = false;
    if (Opponent(s1, colour) && (s1Status & 0x80) == 0 && (s1Status & 0x0C) == 0)
        set = Empty(s2) || (Opponent(s2, colour) && (s2Status & 0x0C) != 0);
    else if (Empty(s1) || (Opponent(s1, colour) && (s1Status & 0x80) == 0))
        set = Opponent(s2, colour) && (s2Status & 0x8C) == 0;
    if (set)
        V(p) = static_cast<int8_t>(colour == 1 ? 3 : -3);
}

struct CornerPoints {
    int c, k, e1, e2;
};
constexpr CornerPoints kCorners[4] = {
    {22, 1, 2, 21}, {38, 19, 18, 39}, {342, 361, 362, 341}, {358, 379, 378, 359}};

bool HeldFor(int q, int sign) {
    return Stone(q) || (Empty(q) && V(q) * sign > 0);
}

void CornerRule(const CornerPoints& corner) {
    const int c = corner.c;
    if (!Empty(c) || !Marked(c) || V(c) == 0)
        return;
    const int sign = V(c) > 0 ? 1 : -1;
    const uint8_t side = sign > 0 ? 1 : 2;
    FillReachTable(c);
    for (int k = 0; k < 20; ++k) {
        if (eng.reachTable[k] != 0)
            continue;
        const int q = c + CellOffset(k);
        if (!Stone(q))
            continue;
        if (ColourAt(q) == side) {
            if (k < 8)
                ShadowBehind(k);
        } else if ((StatusAt(q) & 0x04) == 0) {
            return;
        }
    }
    const auto value = static_cast<int8_t>(6 * sign);
    V(c) = value;
    E(c) = kValuedPoint;
    for (int q : {corner.k, corner.e1, corner.e2})
        if (Empty(q)) {
            V(q) = value;
            E(q) = kValuedPoint;
        }
    for (int e : {corner.e1, corner.e2}) {
        const int t = e - corner.k, f = e + t;
        if (Empty(f) && V(f) == 2 * sign && HeldFor(f + t, sign) && HeldFor(c + t, sign)) {
            V(f) = value;
            E(f) = kValuedPoint;
        }
    }
}

// ---- Step E: caps from neighbours --------------------------------------------------

void CapFromNeighbours(int p) {
    const int v = V(p);
    if (v >= -2 && v <= 2)
        return;
    const int sign = v > 0 ? 1 : -1;
    int m = v * sign;
    const uint8_t opponent = sign > 0 ? 2 : 1;
    for (int offset : {kW, kE, kN, kS}) {
        const int q = p + offset;
        if (Stone(q)) {
            if (ColourAt(q) == opponent && (StatusAt(q) & 0x04) == 0)
                m = std::min(m, 3);
        } else if (Empty(q)) {
            const int u = V(q) * sign;
            if (u <= 2)
                m = std::min(m, u > 0 ? 5 : 3);
        }
    }
    V(p) = static_cast<int8_t>(m * sign);
}

// ---- Step F: the eye pass ------------------------------------------------------------

bool EmptyNeighbourOfOtherSign(int p, int sign) {
    for (int offset : kNeighbourOffset)
        if (Empty(p + offset) && V(p + offset) * sign < 0)
            return true;
    return false;
}

// A firm claim beside a dead opponent chain grows by half.
void RuleSix(int p, uint8_t side) {
    if (!Empty(p) || (V(p) != 6 && V(p) != -6))
        return;
    for (int offset : kNeighbourOffset) {
        const int q = p + offset;
        if (Stone(q) && ColourAt(q) != side && (StatusAt(q) & 0x04)) {
            V(p) = static_cast<int8_t>(V(p) + (V(p) >> 1));
            return;
        }
    }
}

void EyePass(int p) {
    eng.areaMark[p] = 0;
    const int v = V(p);
    if (v >= -1 && v <= 1)
        return;
    const int sign = v > 0 ? 1 : -1;
    const uint8_t side = sign > 0 ? 1 : 2;
    bool test;
    if (v == 2 || v == -2) {
        if (CountOpenNeighbours(p, 1, side).exceeded)
            return;
        test = true;
    } else {
        test = !CountOpenNeighbours(p, 2, side).exceeded;
        if (!test && EmptyNeighbourOfOtherSign(p, sign)) {
            eng.areaMark[p] = side;
            return;
        }
    }
    if (test) {
        const EngineResult eye = CallSlot(238, p, side);
        if (eye.refused) {
            V(p) = static_cast<int8_t>(eye.value);
            return;
        }
    }
    RuleSix(p, side);
}

// ---- Step G: dead chains and contested points ----------------------------------------

void NineRule(int p) {
    const int sign = V(p) > 0 ? 1 : -1;
    const uint8_t side = sign > 0 ? 1 : 2;
    bool anyEmpty = false, livingOpponent = false;
    for (int offset : {kS, kE, kN, kW}) {
        const int q = p + offset;
        if (Empty(q)) {
            if (V(q) == 6 * sign) {
                V(p) = static_cast<int8_t>(10 * sign);
                return;
            }
            anyEmpty = true;
        } else if (Stone(q) && ColourAt(q) != side && LibertiesAt(q) > 1) {
            livingOpponent = true;
        }
    }
    if (!anyEmpty && !livingOpponent)
        V(p) = static_cast<int8_t>(15 * sign);
}

void DeadChainsAndContested(int p) {
    const uint8_t flags = eng.areaMark[p];
    if (Stone(p)) {
        if ((StatusAt(p) & 0x04) == 0)
            return;
        const uint8_t chain = ChainAt(p);
        if (eng.chains.stones[chain] == 1) {
            if ((flags & 0x03) || eng.chains.liberties[chain] == 1)
                return;
            bool contestedBeside = false;
            for (int offset : kNeighbourOffset)
                contestedBeside =
                    contestedBeside || (Empty(p + offset) && (eng.areaMark[p + offset] & 0x03));
            if (!contestedBeside)
                return;
            if (flags & 0x0C)
                V(p) = static_cast<int8_t>(static_cast<int8_t>(V(p) | 4) >> 2);
            else
                V(p) = static_cast<int8_t>(V(p) >= 0 ? 5 : -5);
            return;
        }
        const bool one = (flags & 0x05) != 0, two = !one && (flags & 0x0A) != 0;
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            if (eng.board[q] != chain)
                continue;
            if (one && V(q) >= 5)
                V(q) = 9;
            else if (two && V(q) <= -5)
                V(q) = -9;
        }
        return;
    }
    if (!Empty(p))
        return;
    if (V(p) == -1 || (flags & 0x02)) {
        for (int offset : kNeighbourOffset)
            if (Empty(p + offset) && V(p + offset) <= -5)
                V(p + offset) = -5;
    } else if (V(p) == 1 || (flags & 0x01)) {
        for (int offset : kNeighbourOffset)
            if (Empty(p + offset) && V(p + offset) >= 5)
                V(p + offset) = 5;
    } else if (V(p) == 9 || V(p) == -9) {
        NineRule(p);
    }
}

// ---- Step H: softening of fives ---------------------------------------------------------

void SoftenFive(int p) {
    if (!Empty(p) || (V(p) != 5 && V(p) != -5))
        return;
    const int sign = V(p) > 0 ? 1 : -1;
    int weak = 0;
    for (int offset : kNeighbourOffset)
        if (Empty(p + offset) && V(p + offset) * sign <= 2)
            ++weak;
    if (weak >= 2)
        V(p) = static_cast<int8_t>(3 * sign);
}

// ---- Steps I and J: area codes and final magnitudes --------------------------------------

const CodeEntry& CodeOf(int p) {
    return eng.codes[static_cast<std::size_t>(p - PointY(p))];
}

bool EmptyBelowFive(int q, int sign) {
    return Empty(q) && V(q) * sign < 5;
}

// The area code of a firmly claimed empty point by how open its neighbours are.
int StrongPointCode(int p, int a) {
    const int sign = a > 0 ? 1 : -1;
    struct Side {
        int step;
        int beyond;
        int diagonals[2];
    };
    static constexpr Side kSides[4] = {
        {kW, -2, {-21, 19}}, {kN, -40, {-19, -21}}, {kE, 2, {21, -19}}, {kS, 40, {21, 21}}};
    bool open[4] = {};
    bool southByThree = false, southNoted = false;
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Side& side = kSides[i];
        const int n = p + side.step;
        const int u = V(n) * sign;
        if (!Empty(n) || eng.pointClass[n] < 2 || u > 3 || u == 1)
            continue;
        if (u == 3) {
            if (!Empty(p + side.beyond) || !(EmptyBelowFive(p + side.diagonals[0], sign) ||
                                             EmptyBelowFive(p + side.diagonals[1], sign)))
                continue;
            if (i == 3) {
                southByThree = true;
                southNoted = EmptyBelowFive(p + 19, sign);
            }
        }
        open[i] = true;
        ++count;
    }
    if (count >= 3)
        return 0;
    const bool corner = (open[0] && open[1] && EmptyBelowFive(p - 21, sign)) ||
                        (open[1] && open[2] && EmptyBelowFive(p - 19, sign)) ||
                        (open[2] && open[3] && EmptyBelowFive(p + 21, sign)) ||
                        (open[3] && open[0] && southByThree && southNoted);
    const bool five = a * sign == 5;
    if (corner)
        return five ? 0 : 2 * sign;
    if (count == 2)
        return (five ? 2 : 3) * sign;
    return a;
}

void AreaCode(int p) {
    if (!Empty(p) || !Marked(p))
        return;
    int8_t& w = eng.workingArea[p];
    const int a = w;
    if (a >= -2 && a <= 2)
        w = 0;
    else if (a == 3 || a == -3)
        w = static_cast<int8_t>(CodeOf(p)[0] == 0 ? 0 : (a > 0 ? 2 : -2));
    else
        w = static_cast<int8_t>(StrongPointCode(p, a));
}

void FinalMagnitude(int p) {
    if (!Marked(p))
        return;
    const int v = V(p);
    if (v > -5 && v < 5)
        return;
    const int sign = v > 0 ? 1 : -1;
    const CodeEntry& code = CodeOf(p);
    const int w = eng.workingArea[p] * sign;
    if (code[0] == 0 && code[1] == 0)
        V(p) = static_cast<int8_t>(10 * sign);
    else if (w == 2)
        V(p) = static_cast<int8_t>(5 * sign);
    else if (w < 2)
        V(p) = static_cast<int8_t>(3 * sign);
}

// ---- The points a pass visits -----------------------------------------------------------
// A pass tests every point and acts on fewer. Each pass below first finds, sixteen
// points at a time, the points that can pass its test; every visit still makes its
// own test, so a set only has to hold all the points that would pass it. A set is
// taken from maps its pass's visits leave alone for the points still to come: a
// visit writes the maps of its own point, the stone values the marks of empty
// points (their set is of stones), the dead-chain rule the values beside a point
// (its set is of marks), and the eye test's trial plays at most clear a mark.

// Sixteen frame points from q, each bit one point.
struct Chunk {
    uint16_t border, empty, stone, marked, pending, two, unvalued, four, five, zero, firstLine;
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline __m128i Load(const void* cells, int q) {
    __m128i x;
    std::memcpy(&x, static_cast<const uint8_t*>(cells) + q, sizeof x);
    return x;
}
[[gnu::always_inline]] inline uint16_t Bits(__m128i x) {
    return static_cast<uint16_t>(_mm_movemask_epi8(x));
}
[[gnu::always_inline]] inline uint16_t Equal(__m128i x, int v) {
    return Bits(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(v))));
}
#endif

[[gnu::always_inline]] inline Chunk ChunkAt(int q) {
#if defined(__SSE2__)
    const __m128i b = Load(eng.board.frame(), q), e = Load(eng.emptyPoint.frame(), q);
    const __m128i v = Load(eng.influence.frame(), q), c = Load(eng.pointClass.frame(), q);
    return {Equal(b, kBorder),
            Equal(b, 0),
            Bits(_mm_cmpgt_epi8(b, _mm_setzero_si128())), // 1 to 127
            Bits(e),
            Equal(e, kPendingPoint),
            Equal(e, 2),
            Equal(e, 0),
            static_cast<uint16_t>(Equal(v, 4) | Equal(v, -4)),
            static_cast<uint16_t>(Equal(v, 5) | Equal(v, -5)),
            Equal(v, 0),
            Equal(c, 1)};
#else
    Chunk k{};
    for (int i = 0; i < 16; ++i) {
        const int p = q + i;
        const auto bit = static_cast<uint16_t>(1u << i);
        auto set = [bit](uint16_t& bits, bool on) {
            if (on)
                bits = static_cast<uint16_t>(bits | bit);
        };
        set(k.border, eng.board[p] == kBorder);
        set(k.empty, eng.board[p] == 0);
        set(k.stone, IsChainValue(eng.board[p]));
        set(k.marked, Marked(p));
        set(k.pending, E(p) == kPendingPoint);
        set(k.two, E(p) == 2);
        set(k.unvalued, E(p) == 0);
        set(k.four, V(p) == 4 || V(p) == -4);
        set(k.five, V(p) == 5 || V(p) == -5);
        set(k.zero, V(p) == 0);
        set(k.firstLine, eng.pointClass[p] == 1);
    }
    return k;
#endif
}

// The frame points whose chunk bits pick them.
template <typename Pick> PointSet PointsPicked(Pick pick) {
    static_assert(kFramePoints % 16 == 0);
    PointSet set;
    for (int q = 0; q < kFramePoints; q += 16)
        set.words[q >> 6] |= uint64_t{pick(ChunkAt(q))} << (q & 63);
    return set;
}

// The 19 by 19 frame points, which the area codes visit whatever the board size.
const PointSet& FramePoints() {
    static const PointSet points = [] {
        PointSet set;
        for (int y = 1; y <= 19; ++y)
            for (int x = 1; x <= 19; ++x)
                set.Add(PointIndex(x, y));
        return set;
    }();
    return points;
}

// The board points off the border the pick can pass, from the last point down.
template <typename Pick, typename Visit> void ForEachPointDown(Pick pick, Visit visit) {
    PointSet set = PointsPicked(
        [pick](const Chunk& k) { return static_cast<uint16_t>(pick(k) & ~k.border); });
    set &= BoardPoints();
    set.ForEachDown(visit);
}

// The frame points the pick can pass, row by row.
template <typename Pick, typename Visit> void ForEachFramePoint(Pick pick, Visit visit) {
    PointSet set = PointsPicked(pick);
    set &= FramePoints();
    set.ForEachUp([visit](int p) {
        visit(p);
        return true;
    });
}

// What the area pass keeps as it found it.
struct AreaFrame {
    uint16_t koPoint = eng.header.koPoint;
    uint8_t koColour = eng.header.koColour;
    uint8_t captureCount = eng.header.captureCount;
    uint8_t passFlag = eng.lastPlayResult;
    uint8_t orientation = eng.viewOrientation;
    uint8_t colourSwap = eng.viewColourSwap;
    void Restore() const {
        eng.header.koPoint = koPoint;
        eng.header.koColour = koColour;
        eng.header.captureCount = captureCount;
        eng.lastPlayResult = passFlag;
        eng.viewOrientation = orientation;
        eng.viewColourSwap = colourSwap;
    }
};

EngineResult ComputeAreaValues(EngineArgs) {
    eng.territoryCount1 = eng.territoryCount2 = 0;
    const AreaFrame frame;
    ForEachPointDown([](const Chunk& k) { return k.stone; },
                     [](int p) {
                         if (Stone(p))
                             ValueStone(p);
                     });
    for (int p = 43; p <= 337; ++p)
        if ((eng.pointClass[p] == 3 || eng.pointClass[p] == 4) && E(p) == 1) {
            CallSlot(237, p);
            E(p) = 0;
        }
    BeginValuingEmptyPoints();
    ForEachPointDown(
        [](const Chunk& k) { return static_cast<uint16_t>(k.pending | (k.empty & k.four)); },
        [](int p) {
            if (E(p) == kPendingPoint) {
                ValueEmptyPoint(p);
                E(p) = kValuedPoint;
            } else if (Empty(p) && (V(p) == 4 || V(p) == -4)) {
                V(p) = static_cast<int8_t>(V(p) > 0 ? 6 : -6);
                E(p) = kValuedPoint;
            }
        });
    EndValuingEmptyPoints();
    ForEachPointDown(
        [](const Chunk& k) { return static_cast<uint16_t>(k.empty & k.firstLine & k.zero); },
        [](int p) {
            if (Empty(p) && eng.pointClass[p] == 1 && V(p) == 0)
                FirstLinePoint(p);
        });
    for (const CornerPoints& corner : kCorners)
        CornerRule(corner);
    ForEachPointDown(
        [](const Chunk& k) { return static_cast<uint16_t>(k.two | (k.marked & k.empty)); },
        [](int p) {
            if (E(p) == 2) {
                E(p) = 0;
                return;
            }
            if (Marked(p) && Empty(p))
                CapFromNeighbours(p);
        });
    std::copy(eng.influence.frame(), eng.influence.frame() + kLastPoint + 1,
              eng.workingArea.frame());
    ForEachPointDown([](const Chunk& k) { return static_cast<uint16_t>(~k.unvalued); },
                     [](int p) {
                         if (E(p) != 0)
                             EyePass(p);
                     });
    ForEachPointDown([](const Chunk& k) { return k.marked; },
                     [](int p) {
                         if (Marked(p))
                             DeadChainsAndContested(p);
                     });
    ForEachPointDown([](const Chunk& k) { return static_cast<uint16_t>(k.empty & k.five); },
                     SoftenFive);
    ForEachFramePoint([](const Chunk& k) { return static_cast<uint16_t>(k.empty & k.marked); },
                      AreaCode);
    ForEachFramePoint([](const Chunk& k) { return k.marked; }, FinalMagnitude);
    frame.Restore();
    return Accepted();
}

// ---- The other entries ---------------------------------------------------------------------

EngineResult ResetEmptyPointMap(EngineArgs) {
    ForgetKeptValues();
    ClearMap(eng.areaMark);
    for (int p = 0; p <= kLastPoint; ++p)
        E(p) = eng.board[p] == 0 ? kPendingPoint : 0;
    return Accepted();
}

EngineResult RefreshEmptyPointsAround(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint)
        return Accepted();
    if (eng.lastPlayResult == 0 && eng.deadGroupCount == 0)
        return Accepted();
    if (eng.saved.header.koPoint != 0)
        E(p) = kPendingPoint;
    uint8_t reach[kRelativeCodes];
    CallSlot(73, p);
    std::copy(eng.borderCells, eng.borderCells + kRelativeCodes, reach);
    auto visit = [](int q, bool rim) {
        if (Empty(q))
            E(q) = kPendingPoint;
        else if (E(q) == kValuedPoint || E(q) == kPendingPoint)
            E(q) = 0;
        if (!rim)
            return;
        for (int offset : kNeighbourOffset)
            if (Empty(q + offset))
                E(q + offset) |= kValuedPoint;
    };
    visit(p, true);
    for (int k = kRelativeCodes - 1; k >= 0; --k)
        if (reach[k] != 0xFF)
            visit(p + CellOffset(k), k >= 36);
    return Accepted();
}

void PrepareArea(bool storeSide) {
    if (storeSide)
        eng.patternColour = eng.sideToMove;
    CallSlot(233);
    if (storeSide)
        eng.currentSide = 1;
    CallSlot(9);
    ClearMap(eng.pointSearchMarks);
    ClearMap(eng.eyeValueMap);
    eng.focusGroup = 0;
    CallSlot(235);
}

// The area entries: the area pass, then the slots that go on from it in order.
template <bool StoreSide, int... Then> EngineResult EvaluateAreaThen(EngineArgs) {
    PrepareArea(StoreSide);
    (CallSlot(Then), ...);
    return Accepted();
}

// The area pass and group life without storing the side to move. The group
// judgement's result is the area gain word: the group value of the side's area
// change since the saved position, which the callers hand to the group balance
// (an even or worse gain is the value itself); the per-colour area changes stay
// in the territory counts.
EngineResult EvaluateAreaKeepSide(EngineArgs) {
    PrepareArea(false);
    return Accepted(CallSlot(247).value);
}

EngineResult RateGroupsAndChainTactic(EngineArgs) {
    CallSlot(241);
    eng.tacticResult = static_cast<uint8_t>(CallSlot(101, CallSlot(249).value).value);
    return Accepted(eng.tacticResult);
}

EngineResult RecomputeAreaKeepingFours(EngineArgs) {
    SignedMap influence = eng.influence;
    ValueMap eyeValues = eng.eyeValueMap;
    CallSlot(235);
    for (int p = 0; p <= kLastPoint; ++p) {
        const int old = influence[p];
        const int magnitude = old < 0 ? -old : old;
        if (magnitude < 4 || (std::popcount(static_cast<unsigned>(magnitude)) & 1) == 0)
            continue;
        if (V(p) * old < 0)
            continue;
        // A stone keeps its four only when its chain was marked in the base set,
        // which the group judgement saved before its trials changed the statuses.
        if (!Empty(p) && (!Stone(p) || (eng.groupLife.baseStatus[ChainAt(p)] & 0x0C) == 0))
            continue;
        V(p) = static_cast<int8_t>(old);
        eng.eyeValueMap[p] = eyeValues[p];
    }
    return Accepted();
}

} // namespace

void RegisterAreaEvaluationSlots() {
    static constexpr SlotEntry kEntries[] = {
        // The area pass (227 with the side to move stored), alone or followed by
        // group life (247), the groups (240) and their rating (241).
        {227, EvaluateAreaThen<true, 247>},
        {228, EvaluateAreaKeepSide},
        {229, EvaluateAreaThen<false>},
        {230, EvaluateAreaThen<false, 240>},
        {231, EvaluateAreaThen<false, 240, 241>},
        {232, RateGroupsAndChainTactic},
        {233, ResetEmptyPointMap},
        {234, RefreshEmptyPointsAround},
        {235, ComputeAreaValues},
        {236, RecomputeAreaKeepingFours},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
