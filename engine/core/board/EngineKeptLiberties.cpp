#include "board/EngineKeptLiberties.h"

#include "board/EngineBoard.h"

namespace engine {

namespace {

KeptLiberties keptLiberties[kFirstVirtualChain];

bool IsLibertyOf(int p, uint8_t chain) {
    if (eng.board[p] != 0)
        return false;
    for (int offset : kNeighbourOffset)
        if (eng.board[p + offset] == chain)
            return true;
    return false;
}

bool KeptListHolds(const KeptLiberties& kept, uint8_t chain) {
    if (kept.count == 0 || kept.count != eng.chains.liberties[chain])
        return false;
    for (int i = 0; i < kept.count; ++i)
        if (!IsLibertyOf(kept.points[i], chain))
            return false;
    return true;
}

} // namespace

const KeptLiberties* LibertiesOfChain(uint8_t chain, PointSet& scanned) {
    KeptLiberties& kept = keptLiberties[chain];
    if (KeptListHolds(kept, chain))
        return &kept;
    scanned = EmptyPointsTouching(eng.board, chain);
    kept.count = 0;
    if (scanned.Empty() || scanned.Count() > KeptLiberties::kMaxPoints)
        return nullptr;
    scanned.ForEachUp([&kept](int p) {
        kept.points[kept.count++] = static_cast<uint16_t>(p);
        return true;
    });
    return &kept;
}

} // namespace engine
