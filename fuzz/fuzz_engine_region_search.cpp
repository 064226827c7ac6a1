// Runs the region search of arbitrary groups over arbitrary positions,
// influence, region point lists, candidate lists and start points. Nothing may
// crash, read outside its tables, change the board or the chains, leave a
// candidate marked as taken or let the result list grow past its size.
#include "fuzz/FuzzEngineInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace engine;
using namespace fuzz_support;

// Any point of the frame, borders included.
int PointOf(EngineInput& in) {
    return in.Word() % (kLastPoint + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in);
    PlaceStones(in, [&](int p, uint8_t cell) {
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = static_cast<uint8_t>(cell >> 4);
    });
    while (!in.AtEnd()) {
        RegionPassData& pass = eng.region;
        pass = RegionPassData{};
        pass.outsideValue = static_cast<uint8_t>(in.Next() % 24);
        pass.pointCount = static_cast<uint8_t>(in.Next() % (kRegionPointCapacity + 1));
        for (int i = 0; i < pass.pointCount; ++i)
            pass.points[i] = static_cast<uint16_t>(PointOf(in));
        pass.candidateCount = static_cast<uint8_t>(in.Next() % (kRegionCandidateCapacity + 1));
        for (int i = 0; i < pass.candidateCount; ++i)
            pass.candidates[i] = static_cast<uint16_t>(PointOf(in));
        const ByteMap board = eng.board;
        const auto chains = eng.chains;
        const int g = in.Next() % kGroupLimit;
        const int point = PointOf(in);
        CallSlot(266, g, point, in.Next() % 2 != 0 ? 0x34 : in.Next() & 0xFE);
        if (std::memcmp(board.cells.data(), eng.board.cells.data(), board.cells.size()) != 0 ||
            std::memcmp(&chains, &eng.chains, sizeof chains) != 0)
            std::abort();
        if (eng.regionSearch.count > kRegionResultCapacity)
            std::abort();
        for (int i = 0; i < pass.candidateCount; ++i)
            if ((pass.candidates[i] & 0x8000) != 0)
                std::abort();
    }
    return 0;
}
