// Life and death of chains and the chain reading search.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineModule16.h"

namespace engine {

void RegisterChainLifeSlots() {}

} // namespace engine
