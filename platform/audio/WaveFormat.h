#pragma once

#include <cstdint>

namespace platform {

// A wave format record as the voice components hand it to the sound device.
struct WaveFormat {
    static constexpr uint16_t TagPcm = 1;
    static constexpr uint16_t TagGsm610 = 49;

    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
    uint16_t wSamplesPerBlock = 0;

    bool isGsm610() const {
        return wFormatTag == TagGsm610 && nChannels == 1 && nSamplesPerSec == 8000 &&
               nBlockAlign == 65 && wSamplesPerBlock == 320;
    }
    bool isPcm16() const {
        return wFormatTag == TagPcm && wBitsPerSample == 16 && nChannels >= 1 && nChannels <= 2 &&
               nSamplesPerSec >= 1000 && nSamplesPerSec <= 192000 && nBlockAlign == nChannels * 2;
    }
};

// Results of the wave device calls, with the numbers the components report.
enum WaveResult : int {
    WaveOk = 0,
    WaveError = 1,
    WaveBadDeviceId = 2,
    WaveAllocated = 4,
    WaveInvalidHandle = 5,
    WaveNoDriver = 6,
    WaveNoMemory = 7,
    WaveNotSupported = 8,
    WaveBadFormat = 32,
    WaveStillPlaying = 33,
    WaveUnprepared = 34,
};

// Output capability bits.
enum WaveOutSupport : uint32_t {
    SupportPitch = 0x1,
    SupportPlaybackRate = 0x2,
    SupportVolume = 0x4,
    SupportLeftRightVolume = 0x8,
};

} // namespace platform
