// Runs the trial of points without the candidate bit (the local search) over
// arbitrary positions at levels 1 to 9. Nothing may crash or leave its table (the
// search's node buffer and per-depth arrays are checked in this build); the
// position comes back to the saved copies and the trial point stays.
#include "fuzz/FuzzEngineInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using namespace fuzz_support;

void CheckPositionIsTheSaved(int p) {
    if (eng.board.cells != eng.saved.board.cells || eng.codes != eng.saved.codes ||
        eng.header.koPoint != eng.saved.header.koPoint || eng.trial.point != p)
        std::abort();
}

} // namespace

// A few stones, calls and reading nodes an input keep each run short; the
// search's branches need no more.
constexpr int kMaxStones = 16;
constexpr int kMaxCalls = 3;
constexpr ReadingLimits kLimits{0x40, 3};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in, Boards::Small);
    eng.header.level = static_cast<uint8_t>(1 + in.Next() % 9);
    PlaceStones(in, [](int, uint8_t) {}, kMaxStones);
    eng.sideToMove = static_cast<uint8_t>(1 + in.Next() % 2);
    try {
        EvaluateAndSave(kLimits);
        for (int calls = 0; calls < kMaxCalls && !in.AtEnd(); ++calls) {
            const int p = 1 + in.Word() % kLastPoint;
            if (eng.board[p] != 0)
                continue;
            eng.pointFlags[p] &= static_cast<uint8_t>(~0x10);
            const auto side = static_cast<uint8_t>(1 + in.Next() % 2);
            const EngineResult tried = CallSlot(93, p, side, in.Next());
            if (!tried.refused && (tried.value < 1 || tried.value > 255))
                std::abort();
            CheckPositionIsTheSaved(p);
        }
    } catch (const EngineAbandoned&) {
        // A reading play ran out of chain numbers.
    }
    return 0;
}
