// Module 16: life and death of chains. This file holds the liberty finder the
// chain readers share and the module's registration; the readings live in
// their own files.
#include "board/EngineBoard.h"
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
    EmptyPointsTouching(eng.board, chain).ForEachUp([&](int p) {
        eng.libertyWords[found++] = static_cast<uint16_t>(p);
        return found < wanted;
    });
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
