/*
 * Translates ALSA errors into wave results; codes without a case of their own become WaveNoDriver.
 */
#include "platform/audio/AlsaResult.h"

#include "platform/audio/WaveFormat.h"

#include <cerrno>

namespace platform {

int AlsaResult::toWaveResult(int alsaError) {
    // ALSA returns negated errno values, so -EBUSY reaches the EBUSY case.
    switch (-alsaError) {
    case 0:
        return WaveOk;
    case EBUSY:
    case EAGAIN:
        return WaveAllocated;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return WaveBadDeviceId;
    case ENOMEM:
        return WaveNoMemory;
    case EINVAL:
        return WaveBadFormat;
    default:
        return WaveNoDriver;
    }
}

} // namespace platform
