// Calls the engine makes back into its host library. The library installs its own
// hooks; until then the defaults answer "go on" and do nothing.
#pragma once

namespace engine {

// The time of day as the engine reads it: the seconds field of the local time and
// the milliseconds of the current second.
struct ClockReading {
    int seconds = 0;
    int milliseconds = 0;
};

// The C runtime's local time with milliseconds (EngineClock.cpp).
ClockReading LocalClockReading();

struct EngineHooks {
    int (*shouldContinue)() = [] { return 1; };
    void (*debug)() = [] {};
    void (*levelLowered)() = [] {};
    // Tests, the benchmark and the GTP program fix it to reproduce an opening.
    ClockReading (*clock)() = LocalClockReading;
};

extern EngineHooks engineHooks;

} // namespace engine
