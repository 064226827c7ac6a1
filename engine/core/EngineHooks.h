// Calls the engine makes back into its host library. The library installs its own
// hooks; until then the defaults answer "go on" and do nothing.
#pragma once

namespace engine {

struct EngineHooks {
    int (*shouldContinue)() = [] { return 1; };
    void (*debug)() = [] {};
    void (*levelLowered)() = [] {};
};

extern EngineHooks engineHooks;

} // namespace engine
