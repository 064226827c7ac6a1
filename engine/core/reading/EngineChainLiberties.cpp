// Module 16: life and death of chains. This file holds the liberty finder the
// chain readers share and the module's registration; the readings live in
// their own files.
#include "board/EngineBoard.h"
#include "board/EngineKeptLiberties.h"
#include "board/EnginePointSet.h"
#include "reading/EngineReadingSlots.h"

namespace engine {

namespace {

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
        kept = LibertiesOfChain(chain, scanned);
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
