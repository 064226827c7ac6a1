#pragma once

namespace platform {

// ALSA error codes as wave results.
class AlsaResult {
public:
    // The wave result that stands for an ALSA error code.
    static int toWaveResult(int alsaError);
};

} // namespace platform
