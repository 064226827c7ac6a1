/*
 * Defines the engine's one shared state and its reset.
 */
#include "engine/core/EngineState.h"

namespace engine {

EngineState eng;

// Assigns in place, so references to eng stay valid.
void ResetEngineState() { eng = EngineState{}; }

} // namespace engine
