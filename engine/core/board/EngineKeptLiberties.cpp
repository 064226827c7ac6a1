#include "board/EngineKeptLiberties.h"

#include "board/EngineBoard.h"

#include <algorithm>

namespace engine {

namespace {

// The last lists found for each chain, the most recently used first: the search
// puts boards back, a replay mostly to the board read just before, and it comes
// back to its root's board again and again.
constexpr int kRecentLists = 16;
struct RecentLiberties {
    KeptLiberties lists[kRecentLists];
};
RecentLiberties recentLiberties[kFirstVirtualChain];
// A point that last held the chain, where a walk over it may start.
uint16_t knownStone[kFirstVirtualChain];

// Above this many stones a walk costs more than the scan of the frame.
constexpr int kMaxWalkedStones = 12;

bool IsLibertyOf(int p, uint8_t chain) {
    return eng.board[p] == 0 && (eng.board[p - 1] == chain || eng.board[p - kFrameWidth] == chain ||
                                 eng.board[p + 1] == chain || eng.board[p + kFrameWidth] == chain);
}

[[gnu::always_inline]] inline bool KeptListHolds(const KeptLiberties& kept, uint8_t chain) {
    if (kept.count == 0 || kept.count != eng.chains.liberties[chain])
        return false;
    for (int i = 0; i < kept.count; ++i)
        if (!IsLibertyOf(kept.points[i], chain))
            return false;
    return true;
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
    const auto look = [&](int q) {
        const uint8_t value = eng.board[q];
        if (value == 0) {
            if (q >= 1 && q <= kLastPoint)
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
        if (!look(p - 1) || !look(p - kFrameWidth) || !look(p + 1) || !look(p + kFrameWidth))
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

// Puts `list` in front of the first `count` lists, pushing the others back.
KeptLiberties& ToFront(RecentLiberties& recent, int count, const KeptLiberties& list) {
    const KeptLiberties moved = list;
    for (int i = std::min(count, kRecentLists - 1); i > 0; --i)
        recent.lists[i] = recent.lists[i - 1];
    recent.lists[0] = moved;
    return recent.lists[0];
}

// The liberties once the most recent list fails: an earlier list that holds, or
// those a walk or scan finds, kept in front. Out of line, so that a list that
// holds is returned without this path's setup.
[[gnu::noinline]] const KeptLiberties* RefreshLiberties(uint8_t chain, PointSet& scanned) {
    RecentLiberties& recent = recentLiberties[chain];
    for (int i = 1; i < kRecentLists; ++i)
        if (KeptListHolds(recent.lists[i], chain))
            return &ToFront(recent, i, recent.lists[i]);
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
    return &ToFront(recent, kRecentLists, found);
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
    const KeptLiberties& kept = recentLiberties[chain].lists[0];
    if (KeptListHolds(kept, chain))
        return &kept;
    return RefreshLiberties(chain, scanned);
}

} // namespace engine
