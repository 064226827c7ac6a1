#pragma once

#include "platform/gsm/Gsm610State.h"

#include <cstdint>
#include <vector>

namespace platform {

// Decodes WAV49 blocks into 16-bit mono samples at 8000 Hz. Bytes that do not
// make a whole block wait for the next call.
class Gsm610Decoder {
public:
    Gsm610Decoder();
    Gsm610Decoder(const Gsm610Decoder&) = delete;
    Gsm610Decoder& operator=(const Gsm610Decoder&) = delete;

    // Appends 320 samples to `out` for every 65 bytes gathered so far.
    void decode(const uint8_t* data, std::size_t size, std::vector<int16_t>& out);
    std::size_t pendingBytes() const { return pending_.size(); }
    void reset();

private:
    void decodeBlock(uint8_t* block, std::vector<int16_t>& out);

    gsm610::Wav49State state_;
    std::vector<uint8_t> pending_;
};

} // namespace platform
