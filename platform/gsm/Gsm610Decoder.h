#pragma once

#include "platform/gsm/Gsm610.h"
#include "platform/gsm/Gsm610Blocks.h"

#include <cstdint>
#include <vector>

namespace platform {

// Decodes WAV49 blocks into 16-bit mono samples at 8000 Hz. Bytes that do not
// make a whole block wait for the next call.
class Gsm610Decoder : public gsm610::Wav49Blocks<uint8_t, gsm610::BlockBytes> {
public:
    Gsm610Decoder() = default;

    // Appends 320 samples to `out` for every 65 bytes gathered so far.
    void decode(const uint8_t* data, std::size_t size, std::vector<int16_t>& out);
    std::size_t pendingBytes() const { return pendingUnits(); }

private:
    void decodeBlock(uint8_t* block, std::vector<int16_t>& out);
};

} // namespace platform
