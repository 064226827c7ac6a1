// Module 2: board, chains, move list and move generation.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

namespace engine {

void RegisterEngineModule02() {
    for (int slot = 37; slot <= 84; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
}

} // namespace engine
