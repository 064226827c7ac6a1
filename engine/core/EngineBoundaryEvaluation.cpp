// The boundary evaluation that JudgeGroups runs after applying the dead groups.
// It is not built yet: the working area map and the point eye value map keep the
// values the area pass gave them.
#include "engine/core/EngineModule21.h"

namespace engine::life {

void EvaluateBoundaries() {}

} // namespace engine::life
