#pragma once

#include "platform/audio/AudioSystem.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

typedef struct _snd_pcm snd_pcm_t;

namespace platform {

// Plays chunks on an ALSA device from a worker thread of its own; every ALSA
// call on the device is made there.
class AlsaPcmOutput : public PcmOutput {
public:
    // Takes over an opened, configured, non-blocking playback device.
    AlsaPcmOutput(snd_pcm_t* pcm, const PcmFormat& format, Played played);
    ~AlsaPcmOutput() override;
    AlsaPcmOutput(const AlsaPcmOutput&) = delete;
    AlsaPcmOutput& operator=(const AlsaPcmOutput&) = delete;

    int write(uint64_t ticket, std::vector<int16_t> samples) override;
    void pause() override;
    void resume() override;
    void reset() override;
    int volume(uint32_t& value) override;
    int setVolume(uint32_t value) override;
    int setPlaybackRate(uint32_t rate) override;

private:
    struct Chunk {
        uint64_t ticket;
        std::vector<int16_t> samples;
    };
    void run();
    bool playChunk(std::vector<int16_t>& samples, uint64_t generation);
    bool waitWhilePaused(uint64_t generation);
    void applyVolume(std::vector<int16_t>& samples, uint32_t volume) const;

    snd_pcm_t* pcm_;
    PcmFormat format_;
    Played played_;
    bool canPause_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Chunk> queue_;
    bool paused_ = false;
    bool stopping_ = false;
    uint64_t generation_ = 0;
    uint32_t volume_ = 0xFFFFFFFF;
    std::thread worker_;
};

} // namespace platform
