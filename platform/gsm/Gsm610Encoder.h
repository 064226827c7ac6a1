#pragma once

#include "platform/gsm/Gsm610State.h"

#include <cstdint>
#include <vector>

namespace platform {

// Encodes 16-bit mono samples at 8000 Hz into WAV49 blocks. Samples that do
// not fill a whole block wait for the next call.
class Gsm610Encoder {
public:
    Gsm610Encoder();
    Gsm610Encoder(const Gsm610Encoder&) = delete;
    Gsm610Encoder& operator=(const Gsm610Encoder&) = delete;

    // Appends one 65-byte block to `out` for every 320 samples gathered so far.
    void encode(const int16_t* samples, std::size_t count, std::vector<uint8_t>& out);
    std::size_t pendingSamples() const { return pending_.size(); }
    void reset();

private:
    void encodeBlock(int16_t* block, std::vector<uint8_t>& out);

    gsm610::Wav49State state_;
    std::vector<int16_t> pending_;
};

} // namespace platform
