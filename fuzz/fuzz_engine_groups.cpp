// Builds the groups of arbitrary positions with arbitrary influence, area codes,
// eye flags, chain states, level and pass flag, then merges and relates arbitrary
// group numbers. Nothing may crash, read outside its tables or leave a group
// number out of range.
#include "fuzz/FuzzEngineInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using namespace fuzz_support;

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
    EngineInput in{data, size};
    StartBoard(in);
    eng.header.level = static_cast<uint8_t>(in.Next() % 8);
    PlaceStones(in, [&](int p, uint8_t cell) {
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.workingArea[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = static_cast<uint8_t>(cell >> 2);
    });
    for (int chain = 1; chain < kChainCount; ++chain)
        eng.chains.status[chain] = in.Next();
    eng.lastPlayResult = static_cast<uint8_t>(in.Next() % 3);
    eng.generatorChosenPoint = in.Word();
    CallSlot(240);
    CheckGroups();
    while (!in.AtEnd()) {
        const int slot = 242 + in.Next() % 5;
        const int a = static_cast<int8_t>(in.Next()), b = static_cast<int8_t>(in.Next());
        const int point = in.Word();
        CallSlot(slot, slot == 244 ? point % 400 : a, b, point % 400);
        CheckGroups();
    }
    return 0;
}
