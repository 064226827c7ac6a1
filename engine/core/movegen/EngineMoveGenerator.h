// The move generator of module 2 (slot 38) and its ko-threat reading.
#pragma once

#include "commands/EngineDispatch.h"

namespace engine {

// Chooses the point for the side to move into the generator's chosen point (0:
// pass); the board is as it was when it returns.
EngineResult GenerateMove(EngineArgs);

// The group balance after the side to move plays p as a ko threat; 0 when p
// threatens nothing.
int KoThreatValue(int p);

} // namespace engine
