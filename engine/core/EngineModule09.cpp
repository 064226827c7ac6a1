// Module 9: neighbourhood-code primitives.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

namespace engine {

// Fills dispatch slots 124 to 151, both ends included, with PendingRoutine, 28 in all.
void RegisterEngineModule09() {
    for (int slot = 124; slot <= 151; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
}

} // namespace engine
