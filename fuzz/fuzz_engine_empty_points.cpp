// Runs the empty-point evaluator on arbitrary positions with arbitrary influence,
// area marks, group numbers and chain states. Nothing may crash, read outside its
// tables or write past the key-point list.
#include "fuzz/FuzzEngineInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using namespace fuzz_support;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in);
    PlaceStones(in, [&](int p, uint8_t cell) {
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = in.Next();
        eng.groupNumber[p] = static_cast<uint8_t>(cell >> 2);
    });
    for (int chain = 1; chain < kChainCount; ++chain)
        eng.chains.status[chain] = in.Next();
    CallSlot(152);
    if (eng.keyPointEnd > 4 * kKeyPointCapacity)
        std::abort();
    return 0;
}
