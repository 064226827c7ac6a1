// Module 2: candidate points for the move generator and the reading limits.
#include "board/EngineBoard.h"
#include "board/EnginePointSet.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// Relative codes searched around a played point, by level: whole rings.
constexpr uint8_t kCandidateRadius[10] = {0, 4, 8, 12, 20, 32, 40, 48, 56, 56};

#if !defined(__SSE2__)
uint64_t EightBytes(const uint8_t* at) {
    uint64_t bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}
#endif

bool CountsDiffer(uint8_t now, uint8_t before) {
    return eng.chains.liberties[now] != eng.saved.chains.liberties[before] ||
           eng.chains.stones[now] != eng.saved.chains.stones[before];
}

// Frame points holding a chain number whose counts are not the saved ones.
PointSet StonesOfChangedNumbers() {
    PointSet stones;
    const ChainTables& now = eng.chains;
    const ChainTables& before = eng.saved.chains;
#if defined(__SSE2__)
    // Sixteen numbers at a time, as a bit for each number whose counts changed.
    static_assert(kChainCount % 16 == 0);
    auto load = [](const uint8_t* at) {
        __m128i x;
        std::memcpy(&x, at, sizeof x);
        return x;
    };
    for (int n = 0; n < kChainCount; n += 16) {
        const __m128i same =
            _mm_and_si128(_mm_cmpeq_epi8(load(now.liberties + n), load(before.liberties + n)),
                          _mm_cmpeq_epi8(load(now.stones + n), load(before.stones + n)));
        for (unsigned changed = ~static_cast<unsigned>(_mm_movemask_epi8(same)) & 0xFFFFu;
             changed != 0; changed &= changed - 1) {
            const auto number = static_cast<uint8_t>(n + std::countr_zero(changed));
            if (IsChainValue(number))
                stones |= PointsWithValue(eng.board, number);
        }
    }
#else
    static_assert(kChainCount % 8 == 0);
    for (int n = 0; n < kChainCount; n += 8) {
        if (EightBytes(now.liberties + n) == EightBytes(before.liberties + n) &&
            EightBytes(now.stones + n) == EightBytes(before.stones + n))
            continue;
        for (int k = n; k < n + 8; ++k) {
            const auto number = static_cast<uint8_t>(k);
            if (IsChainValue(number) && CountsDiffer(number, number))
                stones |= PointsWithValue(eng.board, number);
        }
    }
#endif
    return stones;
}
} // namespace

EngineResult SetSearchLimits(EngineArgs) {
    const uint8_t level = eng.header.level;
    if (level >= 5) {
        eng.readingBudget = 0x2000;
        eng.readingDepth = 8;
    } else if (level >= 3) {
        eng.readingBudget = 0x1800;
        eng.readingDepth = 5;
    } else {
        eng.readingBudget = 0x1000;
        eng.readingDepth = 3;
    }
    eng.currentDepth = eng.readingDepth;
    return Accepted();
}

EngineResult MarkChangedCandidates(EngineArgs in) {
    // The stones whose chain counts differ from those of the number the saved board
    // held there, once each; then the empty points beside them. Where the board
    // value stayed, that is a stone of a number whose counts changed; where it
    // moved, each stone is compared by itself.
    const PointSet moved = PointsDiffering(eng.board, eng.saved.board);
    PointSet changed = StonesOfChangedNumbers();
    for (int i = 0; i < PointSet::kWords; ++i)
        changed.words[i] &= ~moved.words[i];
    moved.ForEachUp([&changed](int q) {
        const uint8_t now = eng.board[q];
        if (IsChainValue(now) && CountsDiffer(now, eng.saved.board[q]))
            changed.Add(q);
        return true;
    });
    PointSet marked = NeighboursOf(changed);
    marked &= PointsHolding(eng.board, 0);
    marked.ForEachUp([](int p) {
        eng.pointFlags[p] |= 0x10;
        return true;
    });
    if (in.a != 0)
        MarkCandidatesAround(in);
    return Accepted();
}

EngineResult MarkCandidatesAround(EngineArgs in) {
    const int p = in.a;
    BuildBorderCellsInto(p, eng.borderCells);
    const int radius = kCandidateRadius[std::min<int>(eng.header.level, 9)];
    for (int code = 0; code < radius; ++code) {
        const int q = p + kRelativeOffset[static_cast<std::size_t>(code)];
        if (eng.borderCells[code] == 0 && eng.board[q] == 0)
            eng.pointFlags[q] |= 0x10;
    }
    if (eng.board[p] == 0)
        eng.pointFlags[p] |= 0x10;
    return Accepted();
}

} // namespace engine
