// Module 16: life and death of chains. This file holds the liberty finder the
// chain readers share and the module's registration; the readings live in
// their own files.
#include "board/EngineBoard.h"
#include "board/EngineKeptLiberties.h"
#include "board/EnginePointSet.h"
#include "reading/EngineReadingSlots.h"

#include <algorithm>

namespace engine {

namespace {

// The last few liberty lists used for each chain, the most recently used first.
// The search's replays bring back boards it has read before, where the board's
// one kept list has moved on. A list holds on the test the board's kept list
// passes: as long as the chain's exact count, every point still empty and next
// to the chain.
constexpr int kRecentLists = 16;
struct RecentLiberties {
    KeptLiberties lists[kRecentLists];
};
RecentLiberties recentLiberties[kFirstVirtualChain];

bool IsLibertyOf(int p, uint8_t chain) {
    const uint8_t* board = eng.board.frame();
    return board[p] == 0 && (board[p - 1] == chain || board[p + 1] == chain ||
                             board[p - kFrameWidth] == chain || board[p + kFrameWidth] == chain);
}

bool StillHolds(const KeptLiberties& list, uint8_t chain) {
    if (list.count == 0 || list.count != eng.chains.liberties[chain])
        return false;
    for (int i = 0; i < list.count; ++i)
        if (!IsLibertyOf(list.points[i], chain))
            return false;
    return true;
}

// Moves the list at `index` to the front, or a new one when `index` is past the end.
KeptLiberties& ToFront(RecentLiberties& recent, int index, const KeptLiberties& list) {
    const KeptLiberties moved = list;
    for (int i = std::min(index, kRecentLists - 1); i > 0; --i)
        recent.lists[i] = recent.lists[i - 1];
    recent.lists[0] = moved;
    return recent.lists[0];
}

// A replay mostly goes back to a board read just before, and the search comes
// back to its root's board again and again.
const KeptLiberties* LibertiesOfChainOnBoardsSeen(uint8_t chain, PointSet& scanned) {
    RecentLiberties& recent = recentLiberties[chain];
    for (int i = 0; i < kRecentLists; ++i)
        if (StillHolds(recent.lists[i], chain))
            return i == 0 ? &recent.lists[0] : &ToFront(recent, i, recent.lists[i]);
    const KeptLiberties* found = LibertiesOfChain(chain, scanned);
    if (found == nullptr)
        return nullptr;
    return &ToFront(recent, kRecentLists, *found);
}

EngineResult FindChainLiberties(EngineArgs in) {
    const int wanted = in.b;
    if (in.a < 0 || in.a >= kFirstVirtualChain || wanted < 1 || wanted > 4)
        return Refused();
    const auto chain = static_cast<uint8_t>(in.a);
    int found = 0;
    const auto take = [&](int p) {
        eng.libertyWords[found++] = static_cast<uint16_t>(p);
        return found < wanted;
    };
    // Entry 0 of the liberty table counts removals: the empty points are scanned.
    PointSet scanned;
    const KeptLiberties* kept = nullptr;
    if (chain != 0)
        kept = LibertiesOfChainOnBoardsSeen(chain, scanned);
    else
        scanned = EmptyPointsTouching(eng.board, chain);
    if (kept != nullptr) {
        for (int i = 0; i < kept->count && take(kept->points[i]); ++i) {
        }
    } else {
        scanned.ForEachUp(take);
    }
    if (found < wanted)
        return Refused();
    return Accepted(eng.libertyWords[wanted - 1]);
}

} // namespace

void RegisterEngineModule16() {
    for (int slot = 202; slot <= 218; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
    engineDispatchTable[206] = FindChainLiberties;
    engineDispatchTable[215] = ReturnAtOnce;
    RegisterChainLifeSlots();
    RegisterReadingMoveSlots();
}

} // namespace engine
