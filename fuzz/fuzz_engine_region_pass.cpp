// Runs the region pass of arbitrary groups over arbitrary positions, influence,
// eye flags, group maps, work lists and levels, then the split and the point
// value of arbitrary points. Nothing may crash, read outside its tables, change
// the board or let a list grow past its size.
#include "fuzz/FuzzEngineInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace engine;
using namespace fuzz_support;

void Check(const ByteMap& board) {
    const RegionPassData& pass = eng.region;
    if (std::memcmp(board.cells.data(), eng.board.cells.data(), board.cells.size()) != 0)
        std::abort();
    if (pass.pointCount > kRegionPointCapacity || pass.eyeCount > kEyeListCapacity ||
        pass.neighbourChainCount > kNeighbourChainCapacity ||
        pass.candidateCount > kRegionCandidateCapacity)
        std::abort();
    for (int p = 1; p <= kLastPoint; ++p)
        if (eng.groupNumber[p] >= kGroupLimit && eng.groupNumber[p] != kBorder)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in);
    eng.header.level = static_cast<uint8_t>(in.Next() % 8);
    for (int p = 1; p <= kLastPoint; ++p)
        if (eng.board[p] == kBorder)
            eng.groupNumber[p] = kBorder;
    PlaceStones(in, [&](int p, uint8_t cell) {
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = static_cast<uint8_t>(cell >> 4);
        eng.groupNumber[p] = static_cast<uint8_t>(in.Next() % kGroupLimit);
        eng.eyeValueMap[p] = static_cast<uint8_t>(in.Next() % 32);
    });
    for (int g = 0; g < kGroupLimit; ++g) {
        eng.groups.size[g] = in.Next();
        eng.groups.outsideWeight[g] = static_cast<uint8_t>(in.Next() % 128);
    }
    eng.groupWorkCount = static_cast<uint8_t>(in.Next() % (kGroupWorkCapacity + 1));
    for (int i = 0; i < kGroupWorkCapacity; ++i)
        eng.groupWork[i] = static_cast<uint8_t>(in.Next() % kGroupLimit);
    eng.lastPlayResult = static_cast<uint8_t>(in.Next() % 2);
    while (!in.AtEnd()) {
        const ByteMap board = eng.board;
        const int g = in.Next() % kGroupLimit;
        switch (in.Next() % 3) {
        case 0:
            CallSlot(263, g, in.Next() % 2);
            break;
        case 1:
            CallSlot(264, g, in.Next());
            break;
        default: {
            const int point = in.Word() % 400;
            CallSlot(265, point, g, in.Next() % 16);
            break;
        }
        }
        Check(board);
    }
    return 0;
}
