// A 19x19 corpus game replayed on a fresh engine up to a cut, for the engine
// benchmarks.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <cstdint>
#include <utility>
#include <vector>

inline void ReplayCorpusGame(const std::vector<std::pair<uint8_t, int>>& moves, int cut) {
    using namespace engine;
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = 9;
    CallSlot(47);
    for (int i = 0; i < cut && i < static_cast<int>(moves.size()); ++i)
        if (moves[i].second != 0)
            CallSlot(40, moves[i].second, moves[i].first);
}
