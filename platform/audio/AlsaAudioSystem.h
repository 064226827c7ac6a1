#pragma once

#include "platform/audio/AudioSystem.h"

namespace platform {

// The machine's default ALSA devices. Volume is applied to the samples
// before they reach the device; a playback rate is not offered.
class AlsaAudioSystem : public AudioSystem {
public:
    int openOutput(const PcmFormat& format, PcmOutput::Played played,
                   std::unique_ptr<PcmOutput>& output) override;
    int openInput(const PcmFormat& format, PcmInput::Captured captured,
                  std::unique_ptr<PcmInput>& input) override;
    uint32_t outputSupport() override;
};

} // namespace platform
