#pragma once

#include "platform/gsm/Gsm610.h"
#include "platform/gsm/Gsm610Blocks.h"

#include <cstdint>
#include <vector>

namespace platform {

// Encodes 16-bit mono samples at 8000 Hz into WAV49 blocks. Samples that do
// not fill a whole block wait for the next call.
class Gsm610Encoder : public gsm610::Wav49Blocks<int16_t, gsm610::BlockSamples> {
public:
    Gsm610Encoder() = default;

    // Appends one 65-byte block to `out` for every 320 samples gathered so far.
    void encode(const int16_t* samples, std::size_t count, std::vector<uint8_t>& out);
    std::size_t pendingSamples() const { return pendingUnits(); }

private:
    void encodeBlock(int16_t* block, std::vector<uint8_t>& out);
};

} // namespace platform
