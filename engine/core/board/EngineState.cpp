/*
 * Defines the single global engine state and resets it by assigning a freshly initialised object.
 */
#include "board/EngineState.h"

namespace engine {

EngineState eng;

void ResetEngineState() { eng = EngineState{}; }

} // namespace engine
