// Runs the region search of arbitrary groups over arbitrary positions,
// influence, region point lists, candidate lists and start points. Nothing may
// crash, read outside its tables, change the board or the chains, leave a
// candidate marked as taken or let the result list grow past its size.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace engine;

// The input read byte by byte; zeros once it runs out.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    int Point() { return (Next() | Next() << 8) % (kLastPoint + 1); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSizeCodes[] = {4, 6, 9};
    Input in{data, size};
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = kSizeCodes[in.Next() % 3];
    CallSlot(47);
    bool playing = true;
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.board[p] == kBorder)
            continue;
        const uint8_t cell = in.Next();
        // A crowded board can run out of chain numbers; the stones so far stay.
        if (((cell & 3) == 1 || (cell & 3) == 2) && playing) {
            try {
                CallSlot(40, p, cell & 3);
            } catch (const EngineAbandoned&) {
                playing = false;
            }
        }
        eng.influence[p] = static_cast<int8_t>(in.Next());
        eng.areaMark[p] = static_cast<uint8_t>(cell >> 4);
    }
    while (in.at < in.size) {
        RegionPassData& pass = eng.region;
        pass = RegionPassData{};
        pass.outsideValue = static_cast<uint8_t>(in.Next() % 24);
        pass.pointCount = static_cast<uint8_t>(in.Next() % (kRegionPointCapacity + 1));
        for (int i = 0; i < pass.pointCount; ++i)
            pass.points[i] = static_cast<uint16_t>(in.Point());
        pass.candidateCount = static_cast<uint8_t>(in.Next() % (kRegionCandidateCapacity + 1));
        for (int i = 0; i < pass.candidateCount; ++i)
            pass.candidates[i] = static_cast<uint16_t>(in.Point());
        const ByteMap board = eng.board;
        const auto chains = eng.chains;
        const int g = in.Next() % kGroupLimit;
        const int point = in.Point();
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
