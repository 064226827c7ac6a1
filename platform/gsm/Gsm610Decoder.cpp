#include "platform/gsm/Gsm610Decoder.h"

#include "platform/gsm/Gsm610.h"

#include <gsm.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t FirstFrameReadBytes = 33;

} // namespace

Gsm610Decoder::Gsm610Decoder() {
    pending_.reserve(gsm610::BlockBytes);
}

void Gsm610Decoder::reset() {
    state_.reset();
    pending_.clear();
}

void Gsm610Decoder::decode(const uint8_t* data, std::size_t size, std::vector<int16_t>& out) {
    // A block split across calls is completed from the front of this one first.
    if (!pending_.empty()) {
        const std::size_t take = std::min(size, gsm610::BlockBytes - pending_.size());
        pending_.insert(pending_.end(), data, data + take);
        data += take;
        size -= take;
        if (pending_.size() < gsm610::BlockBytes)
            return;
        decodeBlock(pending_.data(), out);
        pending_.clear();
    }
    // The library takes a writable pointer, so each block goes through a copy.
    uint8_t block[gsm610::BlockBytes];
    for (; size >= gsm610::BlockBytes; data += gsm610::BlockBytes, size -= gsm610::BlockBytes) {
        std::copy(data, data + gsm610::BlockBytes, block);
        decodeBlock(block, out);
    }
    pending_.assign(data, data + size);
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
