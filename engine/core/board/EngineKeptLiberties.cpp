#include "board/EngineKeptLiberties.h"

#include "board/EngineBoard.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// The last lists found for each chain, the most recently used first: the search
// puts boards back, a replay mostly to the board read just before, and it comes
// back to its root's board again and again. The front list is kept in place for
// the inline check. The others stay in their slots; their order is one byte a
// place, the list's count in the low four bits and its slot in the high four,
// so that the lists of the wanted count are found by one comparison and a list
// moves to the front without the others being copied.
constexpr int kRecentLists = 16;
static_assert(KeptLiberties::kMaxPoints < 16 && kRecentLists <= 16);
struct RecentLiberties {
    KeptLiberties front;
    uint8_t places[kRecentLists] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70,
                                    0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0};
    KeptLiberties lists[kRecentLists]; // by slot; place 0's slot is unused
};
RecentLiberties recentLiberties[kFirstVirtualChain];
// A point that last held the chain, where a walk over it may start.
uint16_t knownStone[kFirstVirtualChain];

// Above this many stones a walk costs more than the scan of the frame (measured
// with the 32-point scans: three to five stones about even).
constexpr int kMaxWalkedStones = 4;

bool IsLibertyOf(const uint8_t* cells, int p, uint8_t chain) {
    const uint8_t* cell = cells + p;
    return cell[0] == 0 && (cell[-1] == chain || cell[-kFrameWidth] == chain || cell[1] == chain ||
                            cell[kFrameWidth] == chain);
}

// The count is known to be the chain's.
[[gnu::always_inline]] inline bool PointsHold(const KeptLiberties& kept, uint8_t chain) {
    const uint8_t* cells = eng.board.frame();
    for (int i = 0; i < kept.count; ++i)
        if (!IsLibertyOf(cells, kept.points[i], chain))
            return false;
    return true;
}

[[gnu::always_inline]] inline bool KeptListHolds(const KeptLiberties& kept, uint8_t chain) {
    return kept.count != 0 && kept.count == eng.chains.liberties[chain] && PointsHold(kept, chain);
}

// The empty board points next to the stones joined to `stone`; false unless the
// walk met as many stones as the table counts for the chain, so that no stone of
// the number lies elsewhere.
bool WalkLiberties(uint8_t chain, int stone, PointSet& liberties) {
    const int expected = eng.chains.stones[chain];
    if (chain >= kFirstNumberWrittenOutsidePlays || stone < 1 || stone > kLastPoint ||
        eng.board[stone] != chain || expected > kMaxWalkedStones)
        return false;
    uint16_t pending[kMaxWalkedStones];
    int pendingCount = 0, met = 1;
    PointSet seen;
    seen.Add(stone);
    pending[pendingCount++] = static_cast<uint16_t>(stone);
    const uint8_t* cells = eng.board.frame();
    // Neighbours read at a fixed step from the stone's cell, with no index to widen.
    const auto look = [&](const uint8_t* at, int p, int step) {
        const uint8_t value = at[step];
        const int q = p + step;
        if (value == 0) {
            if (static_cast<unsigned>(q - 1) < kLastPoint) // board points 1..379
                liberties.Add(q);
        } else if (value == chain && !seen.Has(q)) {
            if (++met > expected)
                return false;
            seen.Add(q);
            pending[pendingCount++] = static_cast<uint16_t>(q);
        }
        return true;
    };
    while (pendingCount > 0) {
        const int p = pending[--pendingCount];
        const uint8_t* at = cells + p;
        if (!look(at, p, -1) || !look(at, p, -kFrameWidth) || !look(at, p, 1) ||
            !look(at, p, kFrameWidth))
            return false;
    }
    return met == expected;
}

// A stone next to the first liberty, for the next walk.
int StoneBeside(const PointSet& liberties, uint8_t chain) {
    int stone = 0;
    liberties.ForEachUp([&](int p) {
        for (int offset : kNeighbourOffset)
            if (eng.board[p + offset] == chain)
                stone = p + offset;
        return false;
    });
    return stone;
}

// Moves byte `place` of the sixteen to the front, the bytes before it one place back.
[[gnu::always_inline]] inline void MoveToFront(uint8_t (&bytes)[kRecentLists], int place) {
    uint64_t low, high;
    std::memcpy(&low, bytes, 8);
    std::memcpy(&high, bytes + 8, 8);
    const auto below = [](int n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << 8 * n) - 1; };
    if (place < 8) {
        const uint64_t moved = low >> 8 * place & 0xFF;
        const uint64_t mask = below(place + 1);
        low = (low & ~mask) | ((low << 8) & mask) | moved;
    } else {
        const uint64_t moved = high >> 8 * (place - 8) & 0xFF;
        const uint64_t mask = below(place - 7);
        high = (high & ~mask) | (((high << 8) | (low >> 56)) & mask);
        low = low << 8 | moved;
    }
    std::memcpy(bytes, &low, 8);
    std::memcpy(bytes + 8, &high, 8);
}

int SlotAt(const RecentLiberties& recent, int place) {
    return recent.places[place] >> 4;
}

// Makes the list at `place` (1..) the front one, the lists before it one place back.
const KeptLiberties* ToFront(RecentLiberties& recent, int place) {
    const int slot = SlotAt(recent, place);
    std::swap(recent.front, recent.lists[slot]);
    MoveToFront(recent.places, place);
    // Place 1 now has the old front's count; its list moved to the slot.
    recent.places[1] = static_cast<uint8_t>((recent.places[1] & 0x0F) | slot << 4);
    return &recent.front;
}

// Places 1.. whose list has `count` points, one bit each.
uint32_t PlacesWithCount(const RecentLiberties& recent, uint8_t count) {
#if defined(__SSE2__)
    __m128i places;
    std::memcpy(&places, recent.places, sizeof places);
    const __m128i counts = _mm_and_si128(places, _mm_set1_epi8(0x0F));
    const __m128i same = _mm_cmpeq_epi8(counts, _mm_set1_epi8(static_cast<char>(count)));
    return static_cast<uint32_t>(_mm_movemask_epi8(same)) & ~uint32_t{1};
#else
    uint32_t places = 0;
    for (int i = 1; i < kRecentLists; ++i)
        if ((recent.places[i] & 0x0F) == count)
            places |= uint32_t{1} << i;
    return places;
#endif
}

// Lists the walk's or scan's set and keeps it in front; null for a set that is
// empty or too long to keep.
[[gnu::noinline]] const KeptLiberties* FindLiberties(uint8_t chain, PointSet& scanned) {
    scanned = PointSet{};
    if (!WalkLiberties(chain, knownStone[chain], scanned)) {
        scanned = EmptyPointsTouching(eng.board, chain);
        if (const int stone = StoneBeside(scanned, chain))
            knownStone[chain] = static_cast<uint16_t>(stone);
    }
    // One walk over the set both lists the points and finds a set too long to keep.
    constexpr int kMax = KeptLiberties::kMaxPoints;
    KeptLiberties found;
    int count = 0;
    scanned.ForEachUp([&](int p) {
        if (count == kMax) {
            count = kMax + 1;
            return false;
        }
        found.points[count++] = static_cast<uint16_t>(p);
        return true;
    });
    if (count == 0 || count > kMax)
        return nullptr;
    found.count = static_cast<uint8_t>(count);
    RecentLiberties& recent = recentLiberties[chain];
    constexpr int kLast = kRecentLists - 1; // its list is dropped
    recent.lists[SlotAt(recent, kLast)] = found;
    recent.places[kLast] = static_cast<uint8_t>((recent.places[kLast] & 0xF0) | found.count);
    return ToFront(recent, kLast);
}

// The liberties once the most recent list fails: an earlier list that holds, or
// those a walk or scan finds. Out of line, so that a list that holds is returned
// without this path's setup.
[[gnu::noinline]] const KeptLiberties* RefreshLiberties(uint8_t chain, PointSet& scanned) {
    RecentLiberties& recent = recentLiberties[chain];
    const uint8_t wanted = eng.chains.liberties[chain];
    if (wanted != 0 && wanted <= KeptLiberties::kMaxPoints)
        for (uint32_t places = PlacesWithCount(recent, wanted); places != 0; places &= places - 1) {
            const int place = std::countr_zero(places);
            if (PointsHold(recent.lists[SlotAt(recent, place)], chain))
                return ToFront(recent, place);
        }
    return FindLiberties(chain, scanned);
}

} // namespace

PointSet ChainLibertiesFrom(uint8_t chain, int stone) {
    PointSet liberties;
    if (WalkLiberties(chain, stone, liberties))
        return liberties;
    return EmptyPointsTouching(eng.board, chain);
}

void NoteChainStone(uint8_t chain, int p) {
    uint16_t& stone = knownStone[chain];
    if (eng.board[stone] != chain)
        stone = static_cast<uint16_t>(p);
}

const KeptLiberties* LibertiesOfChain(uint8_t chain, PointSet& scanned) {
    const KeptLiberties& kept = recentLiberties[chain].front;
    if (KeptListHolds(kept, chain))
        return &kept;
    return RefreshLiberties(chain, scanned);
}

} // namespace engine
