#include "platform/gsm/Gsm610Encoder.h"

#include "platform/gsm/Gsm610.h"

#include <gsm.h>

namespace platform {

namespace {

constexpr std::size_t FirstFrameWrittenBytes = 32;

} // namespace

void Gsm610Encoder::encode(const int16_t* samples, std::size_t count, std::vector<uint8_t>& out) {
    gather(samples, count, [&](int16_t* block) { encodeBlock(block, out); });
}

void Gsm610Encoder::encodeBlock(int16_t* block, std::vector<uint8_t>& out) {
    // The packing alternates a 32-byte and a 33-byte frame; the pair is one block.
    gsm_byte packed[gsm610::BlockBytes];
    gsm_encode(state_.get(), block, packed);
    gsm_encode(state_.get(), block + gsm610::FrameSamples, packed + FirstFrameWrittenBytes);
    out.insert(out.end(), packed, packed + gsm610::BlockBytes);
}

} // namespace platform
