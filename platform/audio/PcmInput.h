#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// A back end's capture stream of interleaved 16-bit samples.
class PcmInput {
public:
    // Hands over what was captured; may run on any thread.
    using Captured = std::function<void(std::vector<int16_t> samples)>;

    virtual ~PcmInput() = default;

    virtual int start() = 0;
    virtual void stop() = 0;
};

} // namespace platform
