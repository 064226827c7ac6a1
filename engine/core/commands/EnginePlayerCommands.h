// Module 1's commands for a host that plays against the engine or steps through
// a stored game.
#pragma once

#include "commands/EngineDispatch.h"

namespace engine {

EngineResult ReplayGameRecord(EngineArgs command);
EngineResult RestartFromMoveList(EngineArgs);
EngineResult GenerateAndPlayMove(EngineArgs);
EngineResult AbandonGeneratedMove(EngineArgs);
EngineResult BoardCommand(EngineArgs command);
EngineResult VariationCommand(EngineArgs command);
// Result 1 with the point, 2 when the generator found none.
EngineResult SuggestMove(EngineArgs);

} // namespace engine
