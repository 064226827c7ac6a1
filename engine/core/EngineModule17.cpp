// Module 17: the first-line shape test.
#include "engine/core/EngineDispatch.h"

namespace engine {

void RegisterEngineModule17() {
    engineDispatchTable[219] = PendingRoutine;
}

} // namespace engine
