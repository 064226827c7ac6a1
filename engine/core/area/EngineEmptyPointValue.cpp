// The area value of an empty point from the stones within four lines of it: near
// stones count more than far ones, a stone hides the points behind it, weak
// stones count less, dead-marked stones count for the opponent, and stones of
// both colours next to the point make it neutral.
#include "area/EngineArea.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {


// Per direction W, N, E, S (dx, dy): the cells two or more lines away in it.
struct InwardBlock {
    uint8_t cells[15] = {};
    int count = 0;
};

constexpr std::array<InwardBlock, 4> kInwardBlocks = [] {
    constexpr int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
    std::array<InwardBlock, 4> blocks{};
    for (int d = 0; d < 4; ++d)
        for (int k = 0; k < kRelativeCodes; ++k)
            if (kRelativeDx[k] * dx[d] + kRelativeDy[k] * dy[d] >= 2 && blocks[d].count < 15)
                blocks[d].cells[blocks[d].count++] = static_cast<uint8_t>(k);
    return blocks;
}();
static_assert(kInwardBlocks[0].count == 15 && kInwardBlocks[3].count == 15);

// For a first-line point, the cells two or more lines in from the edge.
void MarkInward(int p) {
    for (int i = 0; i < 4; ++i)
        if (eng.board[p + kNeighbourOffset[i]] == kBorder) {
            const InwardBlock& block = kInwardBlocks[static_cast<std::size_t>((i + 2) & 3)];
            for (int j = 0; j < block.count; ++j)
                eng.reachTable[block.cells[j]] |= 0x04;
            return;
        }
}

struct Tally {
    int p;
    uint8_t pointClass;
    int score = 0;
    uint8_t flags = 0;
    int edges = 0;

    void Set(uint8_t bits) { flags = static_cast<uint8_t>(flags | bits); }
    bool Has(uint8_t bits) const { return (flags & bits) != 0; }
    // Bit `medium` unless the other colour's firm bit is there.
    void SetMediumUnless(uint8_t medium, uint8_t firm) {
        if (!Has(firm))
            Set(medium);
    }
};

struct Stone {
    int q;
    int cell;
    uint8_t colour;
    bool dead;
    int v; // the stone's value; colour 2 positive, colour 1 negative
    int liberties;
    uint8_t pointClass;
};

// Asked of every cell of every point valued: inlined, the empty cells cost a test.
[[gnu::always_inline]] inline bool StoneAtCell(int p, int k, Stone& stone) {
    const int q = p + CellOffset(k);
    const uint8_t chain = ChainAt(q);
    if (chain == 0 || eng.reachTable[k] == 0xFF)
        return false;
    const uint8_t colour = ChainColour(chain);
    const bool dead = (eng.chains.status[chain] & 0x04) != 0;
    stone = {q,
             k,
             colour,
             dead,
             dead ? (colour == 2 ? 6 : -6) : eng.influence[q],
             eng.chains.liberties[chain],
             eng.pointClass[q]};
    return true;
}

// A stone of the outer rings seen from its own colour: the sign of its score, its
// value as its side's claim, and its side's counted, medium and the other side's
// firm flags.
struct StoneSide {
    int sign;
    int m;
    uint8_t counted;
    uint8_t medium;
    uint8_t otherFirm;
};

[[gnu::always_inline]] inline StoneSide SideOf(const Stone& s) {
    const bool two = s.colour == 2;
    return {two ? -1 : 1, two ? s.v : -s.v, static_cast<uint8_t>(two ? 0x80 : 0x40),
            static_cast<uint8_t>(two ? 0x08 : 0x04), static_cast<uint8_t>(two ? 0x01 : 0x02)};
}

// The rule shared by the first two rings for a live stone of colour 2 (v as the
// colour-1 claim on it); the colour-1 rule is its mirror image.
void NearStoneRule(Tally& t, uint8_t colour, int v) {
    const int m = colour == 2 ? v : -v;
    const uint8_t firm = colour == 2 ? 0x82 : 0x41;
    const uint8_t medium = colour == 2 ? 0x88 : 0x44;
    const uint8_t counted = colour == 2 ? 0x80 : 0x40;
    const int sign = colour == 2 ? -1 : 1;
    if (m <= 2) {
        t.Set(firm);
        return;
    }
    if (m > 5)
        return;
    t.score -= sign * (m - 2);
    t.Set(m == 3 ? firm : m == 4 ? medium : counted);
}

void RingOne(Tally& t) {
    for (int k = 0; k < 4; ++k) {
        Stone s;
        if (!StoneAtCell(t.p, k, s))
            continue;
        const int sign = s.colour == 2 ? -1 : 1; // the side the stone counts for
        const int m = s.colour == 2 ? s.v : -s.v;
        int mark = 0;
        if (s.dead) {
            t.score -= sign * 5;
            // A dead-marked stone leaves no flank marks; it still shadows.
        } else {
            t.score += sign * 5;
            NearStoneRule(t, s.colour, s.v);
            if (s.colour == 2)
                t.flags = static_cast<uint8_t>(t.flags & ~0x04);
            if (m != 0 && s.liberties < 2)
                continue;
            mark = m == 5 ? 0 : (s.colour == 2 ? 0x32 : 0x31);
        }
        if (!s.dead && s.v == 0) {
            mark &= 0x23;
            if (s.pointClass != 2)
                mark = 0x20;
        }
        ShadowBehind(k);
        for (int i = 0; i < 2; ++i) {
            uint8_t& reach = eng.reachTable[FlankCells(k)[i]];
            if (reach == 0xFF)
                continue;
            reach = static_cast<uint8_t>((reach | (mark & 0x03)) + (mark & 0x30));
        }
    }
}

// False when the point turns out neutral.
bool RingTwo(Tally& t) {
    for (int k = 4; k < 8; ++k) {
        Stone s;
        if (!StoneAtCell(t.p, k, s))
            continue;
        const uint8_t reach = eng.reachTable[k];
        const int sign = s.colour == 2 ? -1 : 1;
        if (s.dead) {
            if (reach == 0)
                t.score -= sign * 4;
            continue;
        }
        if (reach >= 0x40)
            continue;
        const uint8_t counted = s.colour == 2 ? 0x80 : 0x40;
        if (reach == 0) {
            t.score += sign * 4;
            NearStoneRule(t, s.colour, s.v);
        } else if (s.liberties >= 3) {
            const uint8_t ownFlank = s.colour == 2 ? 0x01 : 0x02;
            if (reach & 0x10) {
                t.score += sign * 2;
                t.Set(s.v == 0 ? (s.colour == 2 ? 0x88 : 0x44) : counted);
            } else if (s.v == 0 && (reach & ownFlank) == 0) {
                t.score += sign * 2;
                t.Set(counted);
            }
        }
        if (t.Has(0x01) && t.Has(0x02))
            return false;
        ShadowBehind(k);
    }
    return true;
}

void RingThree(Tally& t) {
    for (int k = 8; k < 20; ++k) {
        if (k < 12 && eng.reachTable[k] == 0xFF) {
            ++t.edges;
            continue;
        }
        Stone s;
        if (!StoneAtCell(t.p, k, s))
            continue;
        const uint8_t reach = eng.reachTable[k];
        const auto [sign, m, counted, medium, otherFirm] = SideOf(s);
        if ((t.pointClass == 3 || t.pointClass == 4) && s.pointClass <= 1) {
            if (s.v == 0 && reach == 0) {
                t.Set(counted);
                t.score += sign * 2;
                t.SetMediumUnless(medium, otherFirm);
            }
            ShadowBehind(k);
            continue;
        }
        if (s.dead) {
            if (reach == 0)
                t.score -= sign * 2;
            continue;
        }
        if (reach > 0x20 || m > 3) {
            ShadowBehind(k);
            continue;
        }
        t.score += sign;
        t.Set(counted);
        if (m != 3) {
            t.score += sign;
            if (s.v == 0 && reach != 4)
                t.SetMediumUnless(medium, otherFirm);
        }
        ShadowBehind(k);
    }
}

void RingFour(Tally& t) {
    for (int k = 20; k < 36; ++k) {
        Stone s;
        if (!StoneAtCell(t.p, k, s))
            continue;
        const uint8_t reach = eng.reachTable[k];
        const auto [sign, m, counted, medium, otherFirm] = SideOf(s);
        if (t.edges == 0 && s.pointClass <= 1) {
            if (s.v == 0 && reach == 0) {
                t.score += sign;
                t.Set(counted);
                t.SetMediumUnless(medium, otherFirm);
            }
            ShadowBehind(k);
            continue;
        }
        if (s.dead) {
            if (reach == 0)
                t.score -= sign;
            continue;
        }
        if (reach > 4 || m > 2) {
            ShadowBehind(k);
            continue;
        }
        t.score += sign;
        t.Set(counted);
        if (s.v == 0 && t.pointClass == 1 && reach != 4)
            t.SetMediumUnless(medium, otherFirm);
        ShadowBehind(k);
    }
}

void RingFive(Tally& t) {
    for (int k = 36; k < kRelativeCodes; ++k) {
        if (eng.reachTable[k] > 4)
            continue;
        Stone s;
        if (!StoneAtCell(t.p, k, s))
            continue;
        const bool two = s.colour == 2;
        const uint8_t mine = two ? 0x8A : 0x45, theirs = two ? 0x45 : 0x8A;
        if (!t.Has(mine) && t.Has(theirs))
            continue;
        const auto [sign, m, counted, medium, otherFirm] = SideOf(s);
        if (t.edges == 0 && s.pointClass <= 1) {
            if (s.v == 0) {
                t.Set(counted);
                t.score += sign;
            }
        } else if (s.dead) {
            t.score -= sign;
        } else if (m < 2) {
            t.Set(counted);
            t.score += sign;
        }
    }
}

// The result from the score: 0, 2 or 6 for the side the score favours. The rules
// of the two sides mirror each other, so they are written once on the magnitude.
int ResultOf(const Tally& t) {
    if (t.score == 0)
        return 0;
    const bool one = t.score > 0;
    const uint8_t otherCounted = one ? 0x80 : 0x40, ownFirm = one ? 0x01 : 0x02;
    const uint8_t otherFirm = one ? 0x02 : 0x01, otherMedium = one ? 0x08 : 0x04;
    int x = one ? t.score : -t.score;
    if (!t.Has(otherCounted))
        x += t.edges;
    if (x < 2 || t.Has(otherFirm))
        return 0;
    int result = 0;
    if (t.Has(otherMedium)) {
        result = (x - 1) / 2 < 2 ? 0 : 2;
    } else {
        if (t.Has(otherCounted) && !t.Has(ownFirm))
            x = t.pointClass == 1 ? x - 1 : (x + 1) / 2;
        result = x == 2 ? 2 : x < 2 ? 0 : 6;
    }
    return one ? result : -result;
}

void ComputeValue(int p) {
    FillReachTable(p);
    Tally t{p, eng.pointClass[p]};
    if (t.pointClass == 1)
        MarkInward(p);
    RingOne(t);
    if (!RingTwo(t)) {
        eng.influence[p] = 0;
        return;
    }
    RingThree(t);
    RingFour(t);
    RingFive(t);
    eng.influence[p] = static_cast<int8_t>(ResultOf(t));
}

// ---- Values kept between passes ------------------------------------------------------
// A valuing reads the board, the classes of points, the chains' dead marks and
// liberties and the values of stones, nothing else. The area pass values its pending
// points after the stones; when none of these has changed since an earlier pass of
// the same evaluation, a point valued there would be valued the same way again, so
// its value and the tables its valuing left are put back instead. The group trials
// value the same points pass after pass, mostly with nothing changed.

using Cells = std::array<uint8_t, sizeof(ByteMap)>;
static_assert(sizeof(ByteMap) == sizeof(SignedMap));

struct ValuingInputs {
    Cells board{};
    Cells pointClass{};
    Cells stoneValues{}; // the influence where the board holds a stone, 0 elsewhere
    uint8_t liberties[kChainCount] = {};
    uint8_t deadMarks[kChainCount] = {};
};

struct KeptValue {
    uint32_t inputs = 0; // the inputs it was valued from; 0 for none
    int8_t value = 0;
    uint8_t borderCells[kRelativeCodes] = {};
    uint8_t reachTable[kRelativeCodes] = {};
};

struct KeptValues {
    ValuingInputs inputs;     // of the last pass
    uint32_t inputsNumber = 0; // numbers the inputs of a pass; 0 outside a pass
    uint32_t lastNumber = 0;
    bool inputsHeld = false;   // `inputs` are those of a pass of this evaluation
    std::array<KeptValue, kWholeBoard> points;
};

KeptValues kept;

void CopyCells(Cells& to, const uint8_t* from) {
    std::memcpy(to.data(), from, to.size());
}

#if defined(__SSE2__)
__m128i Load16(const uint8_t* at) {
    __m128i x;
    std::memcpy(&x, at, sizeof x);
    return x;
}
void Store16(uint8_t* at, __m128i x) {
    std::memcpy(at, &x, sizeof x);
}
#endif

void ReadInputs(ValuingInputs& in) {
    const uint8_t* board = &eng.board[-ByteMap::kPad];
    CopyCells(in.board, board);
    CopyCells(in.pointClass, &eng.pointClass[-ByteMap::kPad]);
    const auto* influence = reinterpret_cast<const uint8_t*>(&eng.influence[-SignedMap::kPad]);
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= in.stoneValues.size(); i += 16) {
        const __m128i stone = _mm_cmpgt_epi8(Load16(board + i), _mm_setzero_si128()); // 1 to 127
        Store16(in.stoneValues.data() + i, _mm_and_si128(Load16(influence + i), stone));
    }
#endif
    for (; i < in.stoneValues.size(); ++i)
        in.stoneValues[i] = board[i] != 0 && board[i] < 0x80 ? influence[i] : 0;
    std::memcpy(in.liberties, eng.chains.liberties, kChainCount);
    int c = 0;
#if defined(__SSE2__)
    static_assert(kChainCount % 16 == 0);
    for (; c < kChainCount; c += 16)
        Store16(in.deadMarks + c, _mm_and_si128(Load16(eng.chains.status + c), _mm_set1_epi8(0x04)));
#endif
    for (; c < kChainCount; ++c)
        in.deadMarks[c] = static_cast<uint8_t>(eng.chains.status[c] & 0x04);
}

void NewInputsNumber() {
    if (++kept.lastNumber == 0) {
        for (KeptValue& point : kept.points)
            point.inputs = 0;
        kept.lastNumber = 1;
    }
    kept.inputsNumber = kept.lastNumber;
}

} // namespace

void BeginValuingEmptyPoints() {
    ValuingInputs now;
    ReadInputs(now);
    if (!kept.inputsHeld || std::memcmp(&now, &kept.inputs, sizeof now) != 0) {
        kept.inputs = now;
        kept.inputsHeld = true;
        NewInputsNumber();
    } else {
        kept.inputsNumber = kept.lastNumber;
    }
}

void EndValuingEmptyPoints() {
    kept.inputsNumber = 0;
}

void ForgetKeptValues() {
    kept.inputsHeld = false;
}

void ValueEmptyPoint(int p) {
    KeptValue& point = kept.points[static_cast<std::size_t>(p)];
    if (kept.inputsNumber != 0 && point.inputs == kept.inputsNumber) {
        std::memcpy(eng.borderCells, point.borderCells, kRelativeCodes);
        std::memcpy(eng.reachTable, point.reachTable, kRelativeCodes);
        eng.influence[p] = point.value;
        return;
    }
    ComputeValue(p);
    point.inputs = kept.inputsNumber;
    point.value = eng.influence[p];
    std::memcpy(point.borderCells, eng.borderCells, kRelativeCodes);
    std::memcpy(point.reachTable, eng.reachTable, kRelativeCodes);
}

} // namespace engine
