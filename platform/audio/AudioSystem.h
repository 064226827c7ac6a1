#pragma once

#include "platform/audio/PcmInput.h"
#include "platform/audio/PcmOutput.h"

#include <cstdint>
#include <memory>

namespace platform {

struct PcmFormat {
    int channels = 1;
    int sampleRate = 8000;
};

// The sound devices of the machine. The program uses ALSA; tests install an
// in-memory system instead.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    // Open results are wave results (WaveOk, WaveBadDeviceId, WaveAllocated ...).
    virtual int openOutput(const PcmFormat& format, PcmOutput::Played played,
                           std::unique_ptr<PcmOutput>& output) = 0;
    virtual int openInput(const PcmFormat& format, PcmInput::Captured captured,
                          std::unique_ptr<PcmInput>& input) = 0;
    // WaveOutSupport bits of the default output.
    virtual uint32_t outputSupport() = 0;

    static AudioSystem& current();
    // Replaces the system in use (not owned); nullptr returns to ALSA.
    static void install(AudioSystem* system);
};

// The machine's devices, in use while no other system is installed; the ALSA
// back end provides it.
AudioSystem& defaultAudioSystem();

} // namespace platform
