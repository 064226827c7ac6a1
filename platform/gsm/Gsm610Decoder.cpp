#include "platform/gsm/Gsm610Decoder.h"

#include "platform/gsm/Gsm610.h"

#include <gsm.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t FirstFrameReadBytes = 33;

} // namespace

void Gsm610Decoder::decode(const uint8_t* data, std::size_t size, std::vector<int16_t>& out) {
    gather(data, size, [&](uint8_t* block) { decodeBlock(block, out); });
}

void Gsm610Decoder::decodeBlock(uint8_t* block, std::vector<int16_t>& out) {
    // Reading is the mirror of writing: a 33-byte frame, then a 32-byte one.
    const std::size_t start = out.size();
    out.resize(start + gsm610::BlockSamples);
    int16_t* samples = out.data() + start;
    // A frame the library refuses still lasts its 20 ms: it plays as silence.
    if (gsm_decode(state_.get(), block, samples) != 0)
        std::fill_n(samples, gsm610::FrameSamples, int16_t{0});
    if (gsm_decode(state_.get(), block + FirstFrameReadBytes, samples + gsm610::FrameSamples) != 0)
        std::fill_n(samples + gsm610::FrameSamples, gsm610::FrameSamples, int16_t{0});
}

} // namespace platform
