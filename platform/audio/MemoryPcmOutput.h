#pragma once

#include "platform/audio/AudioSystem.h"

#include <deque>

namespace platform {

// An output that plays each chunk the moment it may: at once, or when a
// pause ends. The samples it played are kept in order.
class MemoryPcmOutput : public PcmOutput {
public:
    // openSlot is the system's pointer to the output opened last: it points
    // here while this output is open and the last one.
    MemoryPcmOutput(AudioSystem& system, MemoryPcmOutput*& openSlot, const PcmFormat& format,
                    Played played);
    ~MemoryPcmOutput() override;

    int write(uint64_t ticket, std::vector<int16_t> samples) override;
    void pause() override;
    void resume() override;
    void reset() override;
    int volume(uint32_t& value) override;
    int setVolume(uint32_t value) override;
    int setPlaybackRate(uint32_t rate) override;

    const PcmFormat& format() const { return format_; }
    const std::vector<int16_t>& playedSamples() const { return playedSamples_; }
    std::size_t waitingChunks() const { return waiting_.size(); }
    bool paused() const { return paused_; }
    uint32_t volumeWord() const { return volume_; }
    uint32_t playbackRate() const { return rate_; }

    // Fault injection: a device whose volume cannot be read, or that refuses blocks.
    void setVolumeWord(uint32_t value) { volume_ = value; }
    void setVolumeReadable(bool readable) { volumeReadable_ = readable; }
    void setRefuseWrites(bool refuse) { refuseWrites_ = refuse; }

private:
    struct Chunk {
        uint64_t ticket;
        std::vector<int16_t> samples;
    };
    void playWaiting();

    AudioSystem& system_;
    MemoryPcmOutput*& openSlot_;
    PcmFormat format_;
    Played played_;
    std::deque<Chunk> waiting_;
    std::vector<int16_t> playedSamples_;
    bool paused_ = false;
    uint32_t volume_ = 0xFFFFFFFF;
    uint32_t rate_ = 0x10000;
    bool volumeReadable_ = true;
    bool refuseWrites_ = false;
};

} // namespace platform
