// Small engine positions from text rows, shared by the engine core tests.
// Rows run from the top (y = size) down to y = 1; 'X' is colour 1, 'O' colour 2,
// anything else empty. Smaller boards sit centred in the 19x19 frame, so board
// point (x, y) is frame point At(x, y). Stones are played in reading order, so a row set must be
// legal in that order (no captures unless the test wants them).
#pragma once

#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

#include <string>
#include <vector>

namespace engine_test {

inline int SizeCodeOf(int size) { return size == 9 ? 4 : size == 13 ? 6 : 9; }

// Frame index of board point (x, y) on the current board size.
inline int At(int x, int y) {
    const int margin = 9 - engine::eng.header.sizeCode;
    return engine::PointIndex(x + margin, y + margin);
}

// Resets the engine to an empty board of the size code (4 9x9, 6 13x13, 9 19x19).
inline void SetUpEmptyBoard(uint8_t sizeCode) {
    using namespace engine;
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = sizeCode;
    CallSlot(47);
}

// Resets the engine to an empty board of the rows' size (9, 13 or 19) and
// plays the stones; false when a play is refused.
inline bool SetUpPosition(const std::vector<std::string>& rows) {
    using namespace engine;
    const int size = static_cast<int>(rows.size());
    SetUpEmptyBoard(static_cast<uint8_t>(SizeCodeOf(size)));
    for (int r = 0; r < size; ++r) {
        const int y = size - r;
        for (int x = 1; x <= static_cast<int>(rows[r].size()) && x <= size; ++x) {
            const char c = rows[r][x - 1];
            const int colour = c == 'X' ? 1 : c == 'O' ? 2 : 0;
            if (colour != 0 && CallSlot(40, At(x, y), colour).refused)
                return false;
        }
    }
    return true;
}

} // namespace engine_test
