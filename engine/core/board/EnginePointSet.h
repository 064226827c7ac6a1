// Sets of frame points as bits, for the scans that look for one board value over
// the whole frame: a set is built sixteen points at a time and walked in point
// order, so a loop over it visits the points a scan of the frame would, in the
// same order, at a fraction of the reads.
#pragma once

#include "board/EngineState.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the processor has the 32-byte compares, the frame scans take 64 points
// in two compares instead of four; the choice is made at each scan.
#if defined(__x86_64__) && defined(__GNUC__)
#define ENGINE_WIDE_SCANS 1
#include <immintrin.h>
#else
#define ENGINE_WIDE_SCANS 0
#endif

namespace engine {

struct PointSet {
    static constexpr int kWords = (kFramePoints + 63) / 64;
    uint64_t words[kWords] = {};

    bool Has(int p) const { return (words[p >> 6] >> (p & 63) & 1) != 0; }
    void Add(int p) { words[p >> 6] |= uint64_t{1} << (p & 63); }
    void Remove(int p) { words[p >> 6] &= ~(uint64_t{1} << (p & 63)); }

    PointSet& operator&=(const PointSet& other) {
#pragma GCC unroll 8
        for (int i = 0; i < kWords; ++i)
            words[i] &= other.words[i];
        return *this;
    }
    PointSet& operator|=(const PointSet& other) {
        for (int i = 0; i < kWords; ++i)
            words[i] |= other.words[i];
        return *this;
    }
    bool Empty() const {
        uint64_t any = 0;
        for (uint64_t w : words)
            any |= w;
        return any == 0;
    }
    int Count() const {
        int count = 0;
        for (uint64_t w : words)
            if (w != 0) // the sets counted are mostly a few points
                count += BitCount(w);
        return count;
    }

    // Without the popcount instruction, std::popcount is a library call.
    static int BitCount(uint64_t w) {
#if defined(__POPCNT__)
        return std::popcount(w);
#else
        w -= (w >> 1) & 0x5555555555555555;
        w = (w & 0x3333333333333333) + ((w >> 2) & 0x3333333333333333);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0F;
        return static_cast<int>((w * 0x0101010101010101) >> 56);
#endif
    }

    // Calls fn(p) from the lowest point up; fn returns false to stop.
    template <typename Fn> void ForEachUp(Fn fn) const {
        for (int i = 0; i < kWords; ++i)
            for (uint64_t w = words[i]; w != 0; w &= w - 1)
                if (!fn(i * 64 + std::countr_zero(w)))
                    return;
    }
    // Calls fn(p) from the highest point down.
    template <typename Fn> void ForEachDown(Fn fn) const {
        for (int i = kWords - 1; i >= 0; --i)
            for (uint64_t w = words[i]; w != 0;) {
                const int bit = 63 - std::countl_zero(w);
                w &= ~(uint64_t{1} << bit);
                fn(i * 64 + bit);
            }
    }
    // The highest point of the set, or 0 for an empty set.
    int Highest() const {
        for (int i = kWords - 1; i >= 0; --i)
            if (words[i] != 0)
                return i * 64 + 63 - std::countl_zero(words[i]);
        return 0;
    }
};

// Points first..last of the frame.
constexpr PointSet PointsBetween(int first, int last) {
    PointSet set;
    for (int i = 0; i < PointSet::kWords; ++i) {
        const int low = std::max(first - 64 * i, 0), high = std::min(last - 64 * i, 63);
        if (low <= high)
            set.words[i] = (~uint64_t{0} >> (63 - high)) & (~uint64_t{0} << low);
    }
    return set;
}

#if defined(__SSE2__)
// Bit k set where cell k of the sixteen lies in [low, low + span].
[[gnu::always_inline]] inline uint64_t ChunkBits(const uint8_t* cells, __m128i low, __m128i span) {
    __m128i chunk;
    std::memcpy(&chunk, cells, sizeof chunk);
    const __m128i offset = _mm_sub_epi8(chunk, low);
    const __m128i inside = _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset);
    return static_cast<uint32_t>(_mm_movemask_epi8(inside));
}
#endif

namespace narrow {
inline PointSet PointsWithValues(const ByteMap& board, uint8_t low, uint8_t high) {
    PointSet set;
    const uint8_t* cells = board.frame();
#if defined(__SSE2__)
    static_assert(kFramePoints == 64 * (PointSet::kWords - 1) + 16);
    const __m128i base = _mm_set1_epi8(static_cast<char>(low));
    const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
    for (int i = 0; i < PointSet::kWords - 1; ++i) {
        const uint8_t* word = cells + 64 * i;
        set.words[i] = ChunkBits(word, base, span) | ChunkBits(word + 16, base, span) << 16 |
                       ChunkBits(word + 32, base, span) << 32 |
                       ChunkBits(word + 48, base, span) << 48;
    }
    set.words[PointSet::kWords - 1] = ChunkBits(cells + kFramePoints - 16, base, span);
#else
    for (int p = 0; p < kFramePoints; ++p)
        if (static_cast<uint8_t>(cells[p] - low) <= static_cast<uint8_t>(high - low))
            set.Add(p);
#endif
    return set;
}
} // namespace narrow

#if defined(__SSE2__)
// Bit k set where cell k of the sixteen holds the value.
[[gnu::always_inline]] inline uint64_t ChunkEqualBits(const uint8_t* cells, __m128i value) {
    __m128i chunk;
    std::memcpy(&chunk, cells, sizeof chunk);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, value)));
}
#endif

namespace narrow {
// One value needs one comparison a chunk, not the range test's three steps.
inline PointSet PointsWithValue(const ByteMap& board, uint8_t value) {
#if defined(__SSE2__)
    PointSet set;
    const uint8_t* cells = board.frame();
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
#pragma GCC unroll 8
    for (int i = 0; i < PointSet::kWords - 1; ++i) {
        const uint8_t* word = cells + 64 * i;
        set.words[i] = ChunkEqualBits(word, wanted) | ChunkEqualBits(word + 16, wanted) << 16 |
                       ChunkEqualBits(word + 32, wanted) << 32 |
                       ChunkEqualBits(word + 48, wanted) << 48;
    }
    set.words[PointSet::kWords - 1] = ChunkEqualBits(cells + kFramePoints - 16, wanted);
    return set;
#else
    return narrow::PointsWithValues(board, value, value);
#endif
}
} // namespace narrow

// Values looked for beside a range, at most kMaxListed.
struct ValueList {
    static constexpr int kMaxListed = 8;
    uint8_t values[kMaxListed] = {};
    int count = 0;

    void Add(uint8_t value) {
        if (count < kMaxListed)
            values[count++] = value;
    }
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline uint64_t ChunkBitsOrListed(const uint8_t* cells, __m128i low,
                                                         __m128i span, const __m128i* listed,
                                                         int count) {
    __m128i chunk;
    std::memcpy(&chunk, cells, sizeof chunk);
    const __m128i offset = _mm_sub_epi8(chunk, low);
    __m128i hit = _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset);
    for (int i = 0; i < count; ++i)
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, listed[i]));
    return static_cast<uint32_t>(_mm_movemask_epi8(hit));
}
#endif

namespace narrow {
inline PointSet PointsWithValuesOrListed(const ByteMap& board, uint8_t low, uint8_t high,
                                         const ValueList& list) {
    PointSet set;
    const uint8_t* cells = board.frame();
#if defined(__SSE2__)
    const __m128i base = _mm_set1_epi8(static_cast<char>(low));
    const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
    __m128i listed[ValueList::kMaxListed] = {}; // only the first count are read; the compiler cannot always tell
    for (int i = 0; i < list.count; ++i)
        listed[i] = _mm_set1_epi8(static_cast<char>(list.values[i]));
    const auto bits = [&](const uint8_t* at) -> uint64_t {
        return ChunkBitsOrListed(at, base, span, listed, list.count);
    };
    for (int i = 0; i < PointSet::kWords - 1; ++i) {
        const uint8_t* word = cells + 64 * i;
        set.words[i] =
            bits(word) | bits(word + 16) << 16 | bits(word + 32) << 32 | bits(word + 48) << 48;
    }
    set.words[PointSet::kWords - 1] = bits(cells + kFramePoints - 16);
#else
    for (int p = 0; p < kFramePoints; ++p) {
        bool hit = static_cast<uint8_t>(cells[p] - low) <= static_cast<uint8_t>(high - low);
        for (int i = 0; i < list.count; ++i)
            hit = hit || cells[p] == list.values[i];
        if (hit)
            set.Add(p);
    }
#endif
    return set;
}
} // namespace narrow

namespace narrow {
// Sixteen compared at once: a play changes few.
inline PointSet PointsDiffering(const ByteMap& now, const ByteMap& before) {
    PointSet moved;
    const uint8_t* a = now.frame();
    const uint8_t* b = before.frame();
    static_assert(kFramePoints % 16 == 0);
    for (int q = 0; q < kFramePoints; q += 16) {
#if defined(__SSE2__)
        __m128i x, y;
        std::memcpy(&x, a + q, sizeof x);
        std::memcpy(&y, b + q, sizeof y);
        const auto same = static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        if (same != 0xFFFF)
            moved.words[q >> 6] |= uint64_t{static_cast<uint16_t>(~same)} << (q & 63);
#else
        for (int k = q; k < q + 16; ++k)
            if (a[k] != b[k])
                moved.Add(k);
#endif
    }
    return moved;
}
} // namespace narrow

// The frame points next to a point of the set (left, above, right or below).
// Every word is worked out the same way, with no test for empty words: the
// shifts cost less than the branches. With up = w | w << 19 and down = w | w >> 19
// (rows of 20), a word's points one and a row higher are up << 1, those lower
// down >> 1, and the points carried in from the words beside are the lower
// word's down >> 44 and the higher word's up << 44.
inline PointSet NeighboursOf(const PointSet& set) {
    constexpr int kWords = PointSet::kWords;
    constexpr int kToRow = kFrameWidth - 1;    // 19: a row step after the point step
    constexpr int kCarried = 64 - kFrameWidth; // 44
    PointSet out;
    uint64_t word = set.words[0];
    uint64_t up = word | word << kToRow, down = word | word >> kToRow, downBelow = 0;
#pragma GCC unroll 8
    for (int i = 0; i < kWords; ++i) {
        const uint64_t above = i + 1 < kWords ? set.words[i + 1] : 0;
        const uint64_t upAbove = above | above << kToRow;
        out.words[i] = up << 1 | down >> 1 | downBelow >> kCarried | upAbove << kCarried;
        downBelow = down;
        up = upAbove;
        down = above | above >> kToRow;
    }
    out.words[kWords - 1] &= (uint64_t{1} << (kFramePoints - 64 * (kWords - 1))) - 1;
    return out;
}

// Board points 1..379.
inline constexpr PointSet kBoardPoints = PointsBetween(1, kLastPoint);
inline const PointSet& BoardPoints() {
    return kBoardPoints;
}

// The board points next to the set.
inline PointSet BoardPointsTouching(const PointSet& held) {
    PointSet set = NeighboursOf(held);
    set &= BoardPoints();
    return set;
}

namespace narrow {
inline PointSet EmptyPointsTouching(const ByteMap& board, uint8_t value) {
    PointSet set = BoardPointsTouching(PointsWithValue(board, value));
#if defined(__SSE2__)
    const uint8_t* cells = board.frame();
    const __m128i empty = _mm_setzero_si128();
    for (int i = 0; i < PointSet::kWords - 1; ++i)
        if (set.words[i] != 0) {
            const uint8_t* word = cells + 64 * i;
            set.words[i] &= ChunkEqualBits(word, empty) | ChunkEqualBits(word + 16, empty) << 16 |
                            ChunkEqualBits(word + 32, empty) << 32 |
                            ChunkEqualBits(word + 48, empty) << 48;
        }
    uint64_t& last = set.words[PointSet::kWords - 1];
    if (last != 0)
        last &= ChunkEqualBits(cells + kFramePoints - 16, empty);
#else
    set &= PointsWithValue(board, 0);
#endif
    return set;
}
} // namespace narrow

#if ENGINE_WIDE_SCANS
namespace wide {
// Bit k set where cell k of the 64 holds the value.
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t EqualBits(const uint8_t* cells,
                                                                      __m256i value) {
    __m256i low, high;
    std::memcpy(&low, cells, sizeof low);
    std::memcpy(&high, cells + 32, sizeof high);
    const auto lowBits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, value)));
    const auto highBits =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, value)));
    return lowBits | uint64_t{highBits} << 32;
}

// The last word's sixteen points, the high half of the frame's last 32.
constexpr int kTailStart = kFramePoints - 32;
static_assert(kFramePoints == 64 * (PointSet::kWords - 1) + 16);

[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t EqualBits32(const uint8_t* cells,
                                                                        __m256i value) {
    __m256i chunk;
    std::memcpy(&chunk, cells, sizeof chunk);
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, value)));
}

[[gnu::target("avx2")]] inline PointSet PointsWithValue(const ByteMap& board, uint8_t value) {
    PointSet set;
    const uint8_t* cells = board.frame();
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(value));
#pragma GCC unroll 8
    for (int i = 0; i < PointSet::kWords - 1; ++i)
        set.words[i] = EqualBits(cells + 64 * i, wanted);
    set.words[PointSet::kWords - 1] = EqualBits32(cells + kTailStart, wanted) >> 16;
    return set;
}

// Bit k set where cell k of the 32 lies in [low, low + span] or holds a listed value.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t
BitsOrListed(const uint8_t* cells, __m256i low, __m256i span, const __m256i* listed, int count) {
    __m256i chunk;
    std::memcpy(&chunk, cells, sizeof chunk);
    const __m256i offset = _mm256_sub_epi8(chunk, low);
    __m256i hit = _mm256_cmpeq_epi8(_mm256_min_epu8(offset, span), offset);
    for (int i = 0; i < count; ++i)
        hit = _mm256_or_si256(hit, _mm256_cmpeq_epi8(chunk, listed[i]));
    return static_cast<uint32_t>(_mm256_movemask_epi8(hit));
}

[[gnu::target("avx2")]] inline PointSet
PointsWithValuesOrListed(const ByteMap& board, uint8_t low, uint8_t high, const ValueList& list) {
    PointSet set;
    const uint8_t* cells = board.frame();
    const __m256i base = _mm256_set1_epi8(static_cast<char>(low));
    const __m256i span = _mm256_set1_epi8(static_cast<char>(high - low));
    __m256i listed[ValueList::kMaxListed] = {}; // only the first count are read; the compiler cannot always tell
    for (int i = 0; i < list.count; ++i)
        listed[i] = _mm256_set1_epi8(static_cast<char>(list.values[i]));
    // No lambda here: it would not take the function's processor target.
    const int count = list.count;
    for (int i = 0; i < PointSet::kWords - 1; ++i)
        set.words[i] = BitsOrListed(cells + 64 * i, base, span, listed, count) |
                       uint64_t{BitsOrListed(cells + 64 * i + 32, base, span, listed, count)} << 32;
    set.words[PointSet::kWords - 1] =
        BitsOrListed(cells + kTailStart, base, span, listed, count) >> 16;
    return set;
}

[[gnu::target("avx2")]] inline PointSet PointsWithValues(const ByteMap& board, uint8_t low,
                                                         uint8_t high) {
    return PointsWithValuesOrListed(board, low, high, ValueList{});
}

// Bit k set where cell k of the 32 differs between the maps.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t DifferingBits(const uint8_t* a,
                                                                          const uint8_t* b) {
    __m256i x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
}

[[gnu::target("avx2")]] inline PointSet PointsDiffering(const ByteMap& now, const ByteMap& before) {
    PointSet moved;
    const uint8_t* a = now.frame();
    const uint8_t* b = before.frame();
    for (int i = 0; i < PointSet::kWords - 1; ++i)
        moved.words[i] = DifferingBits(a + 64 * i, b + 64 * i) |
                         uint64_t{DifferingBits(a + 64 * i + 32, b + 64 * i + 32)} << 32;
    moved.words[PointSet::kWords - 1] = DifferingBits(a + kTailStart, b + kTailStart) >> 16;
    return moved;
}

[[gnu::target("avx2")]] inline PointSet PointsHolding(const ByteMap& board, uint8_t value) {
    PointSet set = PointsWithValue(board, value);
    set &= BoardPoints();
    return set;
}

[[gnu::target("avx2")]] inline PointSet PointsTouching(const ByteMap& board, uint8_t value) {
    return BoardPointsTouching(PointsWithValue(board, value));
}

[[gnu::target("avx2")]] inline PointSet EmptyPointsTouching(const ByteMap& board, uint8_t value) {
    PointSet set = BoardPointsTouching(PointsWithValue(board, value));
    const uint8_t* cells = board.frame();
    const __m256i empty = _mm256_setzero_si256();
    for (int i = 0; i < PointSet::kWords - 1; ++i)
        if (set.words[i] != 0)
            set.words[i] &= EqualBits(cells + 64 * i, empty);
    uint64_t& last = set.words[PointSet::kWords - 1];
    if (last != 0)
        last &= EqualBits32(cells + kTailStart, empty) >> 16;
    return set;
}
} // namespace wide
#endif

inline bool WideScans() {
#if ENGINE_WIDE_SCANS
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// Frame points 0..399 whose board value lies in [low, high].
inline PointSet PointsWithValues(const ByteMap& board, uint8_t low, uint8_t high) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::PointsWithValues(board, low, high);
#endif
    return narrow::PointsWithValues(board, low, high);
}

// Frame points 0..399 whose board value lies in [low, high] or is one of the
// listed values, in one pass over the frame.
inline PointSet PointsWithValuesOrListed(const ByteMap& board, uint8_t low, uint8_t high,
                                         const ValueList& list) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::PointsWithValuesOrListed(board, low, high, list);
#endif
    return narrow::PointsWithValuesOrListed(board, low, high, list);
}

// Frame points 0..399 whose value differs between the two maps.
inline PointSet PointsDiffering(const ByteMap& now, const ByteMap& before) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::PointsDiffering(now, before);
#endif
    return narrow::PointsDiffering(now, before);
}

// Frame points 0..399 holding the value.
inline PointSet PointsWithValue(const ByteMap& board, uint8_t value) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::PointsWithValue(board, value);
#endif
    return narrow::PointsWithValue(board, value);
}

// Board points 1..379 holding the value.
inline PointSet PointsHolding(const ByteMap& board, uint8_t value) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::PointsHolding(board, value);
#endif
    PointSet set = narrow::PointsWithValue(board, value);
    set &= BoardPoints();
    return set;
}

// Board points 1..379 next to a point holding the value. A neighbour read
// outside the frame sees the maps' border fill, so for any value but border
// this is the set a neighbour scan of the board finds.
inline PointSet PointsTouching(const ByteMap& board, uint8_t value) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::PointsTouching(board, value);
#endif
    return BoardPointsTouching(narrow::PointsWithValue(board, value));
}

// The empty board points 1..379 next to a point holding the value: a chain's
// liberties. A chain's neighbours lie in a few words of the set, so the empty
// points are looked for in those words only.
inline PointSet EmptyPointsTouching(const ByteMap& board, uint8_t value) {
#if ENGINE_WIDE_SCANS
    if (WideScans())
        return wide::EmptyPointsTouching(board, value);
#endif
    return narrow::EmptyPointsTouching(board, value);
}

} // namespace engine
