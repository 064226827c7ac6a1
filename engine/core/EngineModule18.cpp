// Module 18: chain status recomputation while moves are played.
#include "engine/core/EngineDispatch.h"

namespace engine {

void RegisterEngineModule18() {
    for (int slot = 220; slot <= 226; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
}

} // namespace engine
