#pragma once

#include "platform/audio/AudioSystem.h"

#include <atomic>
#include <thread>

typedef struct _snd_pcm snd_pcm_t;

namespace platform {

// Captures from an ALSA device on a worker thread of its own while started.
class AlsaPcmInput : public PcmInput {
public:
    // Takes over an opened, configured, non-blocking capture device.
    AlsaPcmInput(snd_pcm_t* pcm, const PcmFormat& format, Captured captured);
    ~AlsaPcmInput() override;
    AlsaPcmInput(const AlsaPcmInput&) = delete;
    AlsaPcmInput& operator=(const AlsaPcmInput&) = delete;

    int start() override;
    void stop() override;

private:
    void run();

    snd_pcm_t* pcm_;
    PcmFormat format_;
    Captured captured_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

} // namespace platform
