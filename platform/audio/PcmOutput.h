#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// A back end's output stream of interleaved 16-bit samples.
class PcmOutput {
public:
    // Reports, in order, each chunk that has been played; may run on any thread.
    using Played = std::function<void(uint64_t ticket)>;

    virtual ~PcmOutput() = default;

    // Queues one chunk behind the others; an empty chunk is reported in its turn.
    virtual int write(uint64_t ticket, std::vector<int16_t> samples) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Drops every chunk not yet played without reporting it.
    virtual void reset() = 0;
    // Volume word: left channel in the low 16 bits, right in the high 16 bits.
    virtual int volume(uint32_t& value) = 0;
    virtual int setVolume(uint32_t value) = 0;
    // 16.16 fixed point, 0x10000 is normal speed.
    virtual int setPlaybackRate(uint32_t rate) = 0;
};

} // namespace platform
