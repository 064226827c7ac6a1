// Voice arrives from other users in pieces of any size: every byte string
// must decode to whole blocks of samples, however it is split.
#include "platform/gsm/Gsm610.h"
#include "platform/gsm/Gsm610Decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks where the arrival is split.
    const std::size_t split = std::min<std::size_t>(data[0], size - 1);
    const uint8_t* body = data + 1;
    const std::size_t length = size - 1;

    platform::Gsm610Decoder decoder;
    std::vector<int16_t> samples;
    decoder.decode(body, split, samples);
    decoder.decode(body + split, length - split, samples);
    const std::size_t blocks = length / platform::gsm610::BlockBytes;
    if (samples.size() != blocks * platform::gsm610::BlockSamples ||
        decoder.pendingBytes() != length % platform::gsm610::BlockBytes)
        std::abort();
    return 0;
}
