#include "platform/gsm/Gsm610Encoder.h"

#include "platform/gsm/Gsm610.h"

#include <gsm.h>

#include <algorithm>
#include <new>

namespace platform {

namespace {

constexpr std::size_t FrameSamples = gsm610::BlockSamples / 2;
constexpr std::size_t FirstFrameBytes = 32;

gsm_state* createWav49State() {
    gsm_state* state = gsm_create();
    if (!state)
        throw std::bad_alloc();
    int wav49 = 1;
    gsm_option(state, GSM_OPT_WAV49, &wav49);
    return state;
}

} // namespace

Gsm610Encoder::Gsm610Encoder() : state_(createWav49State()) {
    pending_.reserve(gsm610::BlockSamples);
}

Gsm610Encoder::~Gsm610Encoder() {
    gsm_destroy(state_);
}

void Gsm610Encoder::reset() {
    gsm_state* fresh = createWav49State();
    gsm_destroy(state_);
    state_ = fresh;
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
    gsm_encode(state_, block, packed);
    gsm_encode(state_, block + FrameSamples, packed + FirstFrameBytes);
    out.insert(out.end(), packed, packed + gsm610::BlockBytes);
}

} // namespace platform
