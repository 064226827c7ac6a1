// Positions for the trial pattern tests, written from the trial side's view so
// that one fixture serves either colour.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "tests/engine/core/EnginePosition.h"
#include "tests/engine/core/EngineSavedPosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine_test {

struct Stone {
    int x, y;  // frame coordinates, y growing southward: y = 19 is the edge below
    char who;  // 'o' the trial side, 'x' the other
};

// The stones for the trial side `own`, evaluated and saved as before a trial.
inline void SetUpStones(const std::vector<Stone>& stones, uint8_t own) {
    std::vector<std::string> rows(19, std::string(19, '.'));
    for (const Stone& s : stones)
        rows[static_cast<std::size_t>(19 - s.y)][static_cast<std::size_t>(s.x - 1)] =
            (s.who == 'o') == (own == 1) ? 'X' : 'O';
    ASSERT_TRUE(SetUpPosition(rows));
    engine::eng.sideToMove = own;
    EvaluateAndSave();
}

// An influence in the trial side's terms, in the position and its saved copy.
inline void SetSavedInfluence(int p, uint8_t own, int forOwn) {
    const auto value = static_cast<int8_t>(own == 1 ? forOwn : -forOwn);
    engine::eng.influence[p] = value;
    engine::eng.saved.influence[p] = value;
}

} // namespace engine_test
