// Engine modules whose routines are not built yet. Each registration fills its
// module's slots with the pending stand-in, which returns at once and changes
// nothing, so callers see an evaluation that found nothing.
#include "engine/core/EngineDispatch.h"

namespace engine {

namespace {
void RegisterPending(int first, int last) {
    for (int slot = first; slot <= last; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
}
} // namespace

void RegisterEngineModule04() {
    RegisterPending(88, 90);
}

} // namespace engine
