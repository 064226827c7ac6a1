// Module 16: life and death of chains. This file holds the liberty finder the
// chain readers share and the module's registration; the readings live in
// their own files.
#include "board/EngineBoard.h"
#include "board/EnginePointSet.h"
#include "reading/EngineReadingSlots.h"

namespace engine {

namespace {

// The liberties last found for each chain number. Every real chain's liberty
// count is kept exact as stones are played and taken, so a kept list as long as
// the chain's count whose points are all still empty and next to the chain is
// the chain's liberty set again, in the same order: the frame is scanned only
// when that check fails.
struct KeptLiberties {
    static constexpr int kMaxPoints = 8;
    uint8_t count = 0; // 0: nothing kept
    uint16_t points[kMaxPoints] = {};
};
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

void KeepList(KeptLiberties& kept, const PointSet& liberties) {
    kept.count = 0;
    if (liberties.Count() > KeptLiberties::kMaxPoints)
        return;
    liberties.ForEachUp([&kept](int p) {
        kept.points[kept.count++] = static_cast<uint16_t>(p);
        return true;
    });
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
    KeptLiberties& kept = keptLiberties[chain];
    if (chain != 0 && KeptListHolds(kept, chain)) {
        for (int i = 0; i < kept.count && take(kept.points[i]); ++i) {
        }
    } else {
        const PointSet liberties = EmptyPointsTouching(eng.board, chain);
        if (chain != 0)
            KeepList(kept, liberties);
        liberties.ForEachUp(take);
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
