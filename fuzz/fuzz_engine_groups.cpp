// Builds the groups of arbitrary positions with arbitrary influence, area codes,
// eye flags, chain states, level and pass flag, then merges and relates arbitrary
// group numbers. Nothing may crash, read outside its tables or leave a group
// number out of range.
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

void CheckGroups() {
    for (int p = 1; p <= kLastPoint; ++p) {
        const uint8_t g = eng.groupNumber[p];
        if (g >= kGroupLimit && g != kBorder)
            std::abort();
    }
    if (eng.groupLinkCount > kGroupLinkCapacity || eng.groupWorkCount > kGroupWorkCapacity)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSizeCodes[] = {4, 6, 9};
    Input in{data, size};
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = kSizeCodes[in.Next() % 3];
    CallSlot(47);
    eng.header.level = static_cast<uint8_t>(in.Next() % 8);
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.board[p] != 0)
            continue;
        const uint8_t cell = in.Next();
        if ((cell & 3) == 1 || (cell & 3) == 2)
            CallSlot(40, p, cell & 3);
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.workingArea[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = static_cast<uint8_t>(cell >> 2);
    }
    for (int chain = 1; chain < kChainCount; ++chain)
        eng.chains.status[chain] = in.Next();
    eng.lastPlayResult = static_cast<uint8_t>(in.Next() % 3);
    eng.generatorChosenPoint = static_cast<uint16_t>(in.Next() | (in.Next() << 8));
    CallSlot(240);
    CheckGroups();
    while (in.at < in.size) {
        const int slot = 242 + in.Next() % 5;
        const int a = static_cast<int8_t>(in.Next()), b = static_cast<int8_t>(in.Next());
        const int point = in.Next() | (in.Next() << 8);
        CallSlot(slot, slot == 244 ? point % 400 : a, b, point % 400);
        CheckGroups();
    }
    return 0;
}
