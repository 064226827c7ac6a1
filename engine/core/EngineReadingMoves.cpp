// Reading move generators and double-threat reading.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineModule16.h"

namespace engine {

void RegisterReadingMoveSlots() {}

} // namespace engine
