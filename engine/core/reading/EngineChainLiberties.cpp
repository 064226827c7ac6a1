// Module 16: life and death of chains. This file holds the liberty finder the
// chain readers share and the module's registration; the readings live in
// their own files.
#include "board/EngineBoard.h"
#include "reading/EngineReadingSlots.h"

namespace engine {

namespace {

EngineResult FindChainLiberties(EngineArgs in) {
    const int wanted = in.b;
    if (in.a < 0 || in.a >= kFirstVirtualChain || wanted < 1 || wanted > 4)
        return Refused();
    const auto chain = static_cast<uint8_t>(in.a);
    int found = 0;
    for (int p = 1; p <= kLastPoint && found < wanted; ++p) {
        if (eng.board[p] != 0)
            continue;
        for (int offset : kNeighbourOffset)
            if (eng.board[p + offset] == chain) {
                eng.libertyWords[found++] = static_cast<uint16_t>(p);
                break;
            }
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
