#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One buffer handed to a wave device; its owner keeps it alive until the
// device hands it back.
struct WaveBlock {
    std::vector<uint8_t> data;  // the buffer; its size is the buffer length
    uint32_t bytesRecorded = 0; // bytes to play, or bytes recorded
    bool prepared = false;
    bool inQueue = false;
    bool done = false;
};

} // namespace platform
