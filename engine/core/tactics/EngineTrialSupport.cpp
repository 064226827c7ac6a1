// Module 6: chain reading, move trial and local search. Built so far: the support
// the chain readers lean on (restores, weak neighbour chains, escape walks).
#include "board/EngineBoard.h"
#include "board/EngineKeptLiberties.h"
#include "board/EnginePointSet.h"
#include "tactics/EngineTactics.h"

#include <algorithm>
#include <bit>
#include <bitset>

namespace engine {

namespace {

struct KoState {
    uint16_t point;
    uint8_t colour;
    uint8_t captureCount;
};

KoState SaveKo() {
    return {eng.header.koPoint, eng.header.koColour, eng.header.captureCount};
}

void RestoreKo(const KoState& ko) {
    eng.header.koPoint = ko.point;
    eng.header.koColour = ko.colour;
    eng.header.captureCount = ko.captureCount;
}

void RestorePosition(bool withStatus) {
    const SavedPosition& saved = eng.saved;
    eng.header = saved.header;
    std::copy(std::begin(saved.chains.liberties), std::end(saved.chains.liberties),
              eng.chains.liberties);
    std::copy(std::begin(saved.chains.stones), std::end(saved.chains.stones), eng.chains.stones);
    if (withStatus)
        std::copy(std::begin(saved.chains.status), std::end(saved.chains.status),
                  eng.chains.status);
    for (int p = 1; p < kFramePoints; ++p)
        eng.board[p] = saved.board[p];
    for (int p = 0; p < 380; ++p) {
        eng.influence[p] = saved.influence[p];
        eng.areaMark[p] = saved.areaMark[p];
    }
    for (int p = 1; p <= kLastPoint; ++p) {
        eng.workingArea[p] = saved.workingArea[p];
        eng.groupRegion[p] = eng.keptGroupRegion[p];
    }
    eng.codes = saved.codes;
    std::copy(std::begin(eng.keptGroupRegionTable), std::end(eng.keptGroupRegionTable),
              eng.groupRegionTable);
}

EngineResult RestoreTrialStatus(EngineArgs) {
    for (int c = eng.chains.stones[0]; c >= 1; --c)
        eng.chains.status[c] = eng.chains.stones[c] == 0 ? kStatusFree : eng.trialStatus[c];
    return Accepted();
}

EngineResult RestoreWithTrialStatus(EngineArgs) {
    RestorePosition(false);
    return RestoreTrialStatus({});
}

EngineResult RestoreSavedPosition(EngineArgs) {
    RestorePosition(true);
    return Accepted();
}

EngineResult UndoTrialMove(EngineArgs) {
    if (eng.savedReadingRecordEnd > 0) {
        std::copy(eng.savedReadingRecords, eng.savedReadingRecords + eng.savedReadingRecordEnd,
                  eng.readingRecords);
        eng.readingRecordEnd = eng.savedReadingRecordEnd;
    }
    return RestoreSavedPosition({});
}

EngineResult RestoreEvaluationTotals(EngineArgs) {
    const EngineHeader& saved = eng.saved.header;
    std::copy(std::begin(saved.groupTotalBytes), std::end(saved.groupTotalBytes),
              eng.header.groupTotalBytes);
    std::copy(std::begin(saved.groupTotalWords), std::end(saved.groupTotalWords),
              eng.header.groupTotalWords);
    return Accepted();
}

// The chain of the other colour that shares liberty p with `chain` along one line.
uint8_t AcrossLiberty(int p, int step, uint8_t chain) {
    const uint8_t a = eng.board[p - step], b = eng.board[p + step];
    if (a == chain && IsChainValue(b) && ((b ^ chain) & 1) != 0)
        return b;
    if (b == chain && IsChainValue(a) && ((a ^ chain) & 1) != 0)
        return a;
    return 0;
}

// The board points beside the chain, less the chain's own stones: a chain's
// stones touch one another, so most of the points beside it are its own.
void FindPointsBeside(uint8_t chain, PointSet& stones, PointSet& beside) {
    stones = PointsWithValue(eng.board, chain);
    beside = NeighboursOf(stones);
    const PointSet& board = BoardPoints();
    // Number 0 names the empty points themselves, which the list then looks across.
    const uint64_t ownMask = chain != 0 ? ~uint64_t{0} : 0;
#pragma GCC unroll 8
    for (int i = 0; i < PointSet::kWords; ++i)
        beside.words[i] &= board.words[i] & ~(stones.words[i] & ownMask);
}

// Words first..end-1 of a point set: a chain and the points beside it lie in a
// few of them.
struct WordSpan {
    uint8_t first = 0;
    uint8_t end = PointSet::kWords;
};

// The points beside each chain as last found, with the stones they were found
// from. Below kFirstNumberWrittenOutsidePlays the stone count table covers every
// stone holding the number, so while it counts the kept stones and each still
// holds the number, the chain is those stones and the points beside are these.
struct KeptBeside {
    uint8_t stoneCount = 0; // 0: nothing kept
    WordSpan span;          // the words that hold the stones and the points beside
    PointSet stones;
    PointSet beside;
};

// Two a number: the search's lines give one number to different chains in turn.
struct KeptBesidePair {
    KeptBeside entries[2];
    uint8_t newest = 0;
};
KeptBesidePair keptBeside[kFirstNumberWrittenOutsidePlays];

// Whether every one of the stones holds the number: sixteen points a compare,
// in the words that have stones only, since the longer chains are read most.
#if ENGINE_WIDE_SCANS
[[gnu::target("avx2")]] bool AllHoldWide(const PointSet& stones, WordSpan span, uint8_t chain) {
    const uint8_t* cells = eng.board.frame();
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(chain));
    for (int i = span.first; i < span.end; ++i) {
        const uint64_t w = stones.words[i];
        if (w == 0)
            continue;
        const uint64_t held = i < PointSet::kWords - 1
                                  ? wide::EqualBits(cells + 64 * i, wanted)
                                  : wide::EqualBits32(cells + wide::kTailStart, wanted) >> 16;
        if ((held & w) != w)
            return false;
    }
    return true;
}
#endif

bool AllHold(const PointSet& stones, WordSpan span, uint8_t chain) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return AllHoldWide(stones, span, chain);
#endif
#if defined(__SSE2__)
    const uint8_t* cells = eng.board.frame();
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(chain));
    for (int i = span.first; i < span.end; ++i) {
        const uint64_t w = stones.words[i];
        if (w == 0)
            continue;
        const uint8_t* word = cells + 64 * i;
        uint64_t held = ChunkEqualBits(word, wanted);
        if (i < PointSet::kWords - 1) // the last word holds sixteen points
            held |= ChunkEqualBits(word + 16, wanted) << 16 |
                    ChunkEqualBits(word + 32, wanted) << 32 | ChunkEqualBits(word + 48, wanted) << 48;
        if ((held & w) != w)
            return false;
    }
    return true;
#else
    static_cast<void>(span);
    bool holding = true;
    stones.ForEachUp([&](int p) {
        holding = eng.board[p] == chain;
        return holding;
    });
    return holding;
#endif
}

// The stone count and the words of sets just found, in one pass over them.
void NoteFound(KeptBeside& kept) {
    int count = 0;
    WordSpan span{PointSet::kWords, 0};
    for (int i = 0; i < PointSet::kWords; ++i) {
        const uint64_t stones = kept.stones.words[i];
        if ((stones | kept.beside.words[i]) == 0)
            continue;
        span.first = std::min<uint8_t>(span.first, static_cast<uint8_t>(i));
        span.end = static_cast<uint8_t>(i + 1);
        if (stones != 0)
            count += PointSet::BitCount(stones);
    }
    kept.stoneCount = static_cast<uint8_t>(count <= 0xFF ? count : 0);
    kept.span = span.first < span.end ? span : WordSpan{0, 0};
}

bool KeptStonesHold(const KeptBeside& kept, uint8_t chain) {
    return kept.stoneCount != 0 && kept.stoneCount == eng.chains.stones[chain] &&
           AllHold(kept.stones, kept.span, chain);
}

// The points beside the chain, with the words they lie in: kept for a real
// chain; for the numbers that may hold stones the count table does not cover,
// found afresh into `scanned`.
const PointSet& PointsBesideChain(uint8_t chain, PointSet& scanned, WordSpan& span) {
    if (chain == 0 || chain >= kFirstNumberWrittenOutsidePlays) {
        PointSet stones;
        FindPointsBeside(chain, stones, scanned);
        span = WordSpan{};
        return scanned;
    }
    KeptBesidePair& pair = keptBeside[chain];
    KeptBeside* kept = &pair.entries[pair.newest];
    if (!KeptStonesHold(*kept, chain)) {
        pair.newest ^= 1;
        kept = &pair.entries[pair.newest];
        if (!KeptStonesHold(*kept, chain)) {
            FindPointsBeside(chain, kept->stones, kept->beside);
            NoteFound(*kept);
        }
    }
    span = kept->span;
    return kept->beside;
}

// Calls fn(value, p) for each point p of the set, which lies in the span's
// words, from the lowest up, with the board's value there; p is worked out only
// where it is read.
template <typename Fn>
[[gnu::always_inline]] inline void ForEachBoardValueUp(const PointSet& set, WordSpan span, Fn fn) {
    const uint8_t* board = eng.board.frame();
    for (int i = span.first; i < span.end; ++i) {
        const uint8_t* cells = board + 64 * i;
        for (uint64_t w = set.words[i]; w != 0; w &= w - 1) {
            const int bit = std::countr_zero(w);
            fn(cells[bit], [=] { return 64 * i + bit; });
        }
    }
}

EngineResult ListWeakNeighbourChains(EngineArgs in) {
    const auto chain = static_cast<uint8_t>(in.a);
    const int limit = in.b;
    if (chain >= kFirstVirtualChain)
        return EngineResult{true, 0, 0, 0};
    uint8_t list[kChainCount];
    uint8_t* counts = eng.adjacentContactCounts;
    int length = 0, inAtari = 0;
    PointSet scanned;
    WordSpan span;
    const PointSet& beside = PointsBesideChain(chain, scanned, span);
    ForEachBoardValueUp(beside, span, [&](uint8_t value, auto point) {
        uint8_t candidate = 0;
        bool direct = false;
        if (IsChainValue(value) && value != chain) {
            candidate = value;
            direct = true;
        } else if (value == 0 && limit == 2) {
            const int p = point();
            candidate = AcrossLiberty(p, 1, chain);
            if (candidate == 0)
                candidate = AcrossLiberty(p, kFrameWidth, chain);
        }
        if (candidate == 0 || eng.chains.liberties[candidate] > limit)
            return;
        const auto found = std::find(list, list + length, candidate);
        if (found != list + length) {
            if (direct && eng.chains.liberties[candidate] == 1)
                ++counts[found - list];
            return;
        }
        if (length >= kChainCount - 1)
            return;
        if (eng.chains.liberties[candidate] == 1) {
            std::copy_backward(list + inAtari, list + length, list + length + 1);
            list[inAtari] = candidate;
            counts[inAtari] = direct ? 1 : 0;
            ++inAtari;
        } else {
            list[length] = candidate;
        }
        ++length;
    });
    for (int i = inAtari - 1; i >= 1; --i)
        for (int j = i - 1; j >= 0; --j)
            if (counts[j] < counts[i]) {
                std::swap(counts[j], counts[i]);
                std::swap(list[j], list[i]);
            }
    std::copy(list, list + length, eng.adjacentChainList);
    eng.adjacentChainList[length] = 0;
    return Accepted(length, inAtari);
}

int TrialLiberties(int q, uint8_t side) {
    return CallSlot(39, q, side).refused ? 0 : eng.playResultLiberties;
}

// An own chain of the last trial play's list to walk from, or 0.
uint8_t ChooseOwnChain(uint8_t lastWalked) {
    const PlayScratch& s = eng.play;
    for (int i = s.joinedCount - 1; i >= 0; --i) {
        const ChainRef& own = s.joined[i];
        if (own.chain != lastWalked && own.liberties >= 2)
            return own.chain;
    }
    return 0;
}

constexpr int kMaxWalkSteps = 255;

// Walks from an own chain along its liberties until a stone there would have more
// than two liberties, or a capture shows up. Stops on a repeated point.
uint16_t RescueWalk(int start, uint8_t side) {
    std::bitset<kFramePoints> visited;
    int current = start, previous = 0, steps = 0;
    uint8_t chain = eng.play.joinedCount == 1 ? eng.play.joined[0].chain : ChooseOwnChain(0);
    visited.set(static_cast<std::size_t>(start));
    while (chain != 0) {
        const EngineResult weak = ListWeakNeighbourChains({chain, 1});
        if (!weak.refused && weak.value2 > 0) {
            const EngineResult liberty = CallSlot(206, eng.adjacentChainList[0], 1);
            return liberty.refused ? 0 : static_cast<uint16_t>(liberty.value);
        }
        if (chain >= kFirstVirtualChain || eng.chains.liberties[chain] < 2)
            return 0;
        const EngineResult second = CallSlot(206, chain, 2);
        if (second.refused)
            return 0;
        int q = second.value;
        if (q == current) {
            q = eng.libertyWords[0];
            if (q == previous)
                return 0;
        }
        if (q <= 0 || q >= kFramePoints || visited.test(static_cast<std::size_t>(q)) ||
            ++steps > kMaxWalkSteps)
            return 0;
        visited.set(static_cast<std::size_t>(q));
        previous = current;
        const int liberties = TrialLiberties(q, side);
        current = q;
        if (liberties > 2)
            return static_cast<uint16_t>(q);
        if (liberties < 2 || eng.play.joinedCount < 2)
            return 0;
        chain = ChooseOwnChain(chain);
    }
    return 0;
}

uint16_t FindRescue(int p, uint8_t side) {
    const KoState ko = SaveKo();
    const uint8_t readingChain = eng.readingChain;
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    const uint16_t result = RescueWalk(p, side);
    eng.readingChain = readingChain;
    RestoreKo(ko);
    return result;
}

EngineResult FindRescuePoint(EngineArgs in) {
    return Accepted(FindRescue(in.a, static_cast<uint8_t>(in.b)));
}

EngineResult FindSafeExtension(EngineArgs in) {
    const int p = in.a;
    const auto side = static_cast<uint8_t>(in.b);
    if (in.c != 0)
        return Accepted(FindRescue(p, side));
    static constexpr int kOrder[4] = {-1, 1, kFrameWidth, -kFrameWidth}; // W, E, S, N
    int q = 0;
    for (int offset : kOrder)
        if (eng.board[p + offset] == 0) {
            q = p + offset;
            break;
        }
    if (q == 0)
        return Accepted(0);
    const KoState ko = SaveKo();
    uint16_t result = 0;
    if (TrialLiberties(q, side) > 2) {
        const int opposing = TrialLiberties(q, OtherColour(side));
        const bool lonely = eng.play.joinedCount == 0 && opposing == 1;
        result = static_cast<uint16_t>(q | (lonely ? 0x8000 : 0));
    }
    RestoreKo(ko);
    return Accepted(result);
}

} // namespace

void RegisterEngineModule06() {
    static constexpr SlotEntry kEntries[] = {
        {92, EvaluatePointBothSides},
        {93, TryMove},
        {94, TryRescueMove},
        {95, RestoreWithTrialStatus},
        {96, UndoTrialMove},
        {97, RestoreSavedPosition},
        {98, RestoreTrialStatus},
        {99, RestoreEvaluationTotals},
        {100, ListWeakNeighbourChains},
        {101, GroupBalance},
        {102, RestoreTrialLists},
        {103, FindSafeExtension},
        {104, FindRescuePoint},
        {105, EyeShapeTest},
        {106, MarkChainLost},
        {107, CombineValuesSlot},
        {108, CombinePositiveValuesSlot},
        {109, MarkAroundChain},
        {110, ValueTrialMove},
        {111, RecordThreatValue},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
