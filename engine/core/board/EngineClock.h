// The engine clock service of module 2, called directly (not through the table).
#pragma once

#include <cstdint>

namespace engine {

constexpr uint8_t kGetTimeRequest = 0x2C;

struct ClockAnswer {
    uint8_t seconds = 0;
    uint8_t hundredths = 0;
};

// Refreshes the clock fields of the engine state from the clock hook.
void ReadClock();

// For the get-time request, the seconds and hundredths of the current time; any
// other request leaves the answer as it was.
void EngineGetTime(uint8_t request, ClockAnswer& answer);

} // namespace engine
