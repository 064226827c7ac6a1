#include "platform/gsm/Gsm610Encoder.h"

#include "platform/gsm/Gsm610.h"

#include <gsm.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t FirstFrameWrittenBytes = 32;

} // namespace

Gsm610Encoder::Gsm610Encoder() {
    pending_.reserve(gsm610::BlockSamples);
}

void Gsm610Encoder::reset() {
    state_.reset();
    pending_.clear();
}

void Gsm610Encoder::encode(const int16_t* samples, std::size_t count, std::vector<uint8_t>& out) {
    while (count > 0) {
        const std::size_t take = std::min(count, gsm610::BlockSamples - pending_.size());
        pending_.insert(pending_.end(), samples, samples + take);
        samples += take;
        count -= take;
        if (pending_.size() == gsm610::BlockSamples) {
            encodeBlock(pending_.data(), out);
            pending_.clear();
        }
    }
}

void Gsm610Encoder::encodeBlock(int16_t* block, std::vector<uint8_t>& out) {
    // The packing alternates a 32-byte and a 33-byte frame; the pair is one block.
    gsm_byte packed[gsm610::BlockBytes];
    gsm_encode(state_.get(), block, packed);
    gsm_encode(state_.get(), block + gsm610::FrameSamples, packed + FirstFrameWrittenBytes);
    out.insert(out.end(), packed, packed + gsm610::BlockBytes);
}

} // namespace platform
