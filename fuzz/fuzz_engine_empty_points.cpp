// Runs the empty-point evaluator on arbitrary positions with arbitrary influence,
// area marks, group numbers and chain states. Nothing may crash, read outside its
// tables or write past the key-point list.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;

// The input read byte by byte; zeros once it runs out.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSizeCodes[] = {4, 6, 9};
    Input in{data, size};
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = kSizeCodes[in.Next() % 3];
    CallSlot(47);
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.board[p] != 0)
            continue;
        const uint8_t cell = in.Next();
        if ((cell & 3) == 1 || (cell & 3) == 2)
            CallSlot(40, p, cell & 3);
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = in.Next();
        eng.groupNumber[p] = static_cast<uint8_t>(cell >> 2);
    }
    for (int chain = 1; chain < kChainCount; ++chain)
        eng.chains.status[chain] = in.Next();
    CallSlot(152);
    if (eng.keyPointEnd > 4 * kKeyPointCapacity)
        std::abort();
    return 0;
}
