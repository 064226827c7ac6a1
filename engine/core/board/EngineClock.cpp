// Module 2: the engine clock. The opening choice and the region search take the
// current seconds and hundredths as a cheap source of variation.
#include "board/EngineClock.h"

#include "board/EngineState.h"
#include "commands/EngineHooks.h"

#include <chrono>
#include <ctime>

namespace engine {

ClockReading LocalClockReading() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    return {local.tm_sec, static_cast<int>(milliseconds)};
}

void ReadClock() {
    const ClockReading reading = engineHooks.clock();
    eng.clockSeconds = reading.seconds;
    eng.clockMilliseconds = reading.milliseconds;
}

void EngineGetTime(uint8_t request, ClockAnswer& answer) {
    if (request != kGetTimeRequest)
        return;
    ReadClock();
    answer.seconds = static_cast<uint8_t>(eng.clockSeconds);
    answer.hundredths = static_cast<uint8_t>(eng.clockMilliseconds / 10);
}

} // namespace engine
