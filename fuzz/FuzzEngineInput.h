// What the engine-core fuzz targets share: the input read byte by byte, and an
// arbitrary position set up from it.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace fuzz_support {

// The input read byte by byte; zeros once it runs out.
struct EngineInput {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    // Low byte first; read in two steps so the order does not rest on the compiler.
    uint16_t Word() {
        const uint8_t low = Next();
        return static_cast<uint16_t>(low | Next() << 8);
    }
    bool AtEnd() const { return at >= size; }
};

// A fresh engine on a board of the size the next byte picks; the targets that
// read and search much keep to the two smaller boards. An empty board of a size
// is the same every time: it is set up once a process and copied after.
enum class Boards { All, Small };
inline void StartBoard(EngineInput& in, Boards boards = Boards::All) {
    static constexpr uint8_t kSizeCodes[] = {4, 6, 9};
    static engine::EngineState emptyBoards[std::size(kSizeCodes)];
    static bool setUp[std::size(kSizeCodes)] = {};
    const int choices = boards == Boards::Small ? 2 : 3;
    const int size = in.Next() % choices;
    if (setUp[size]) {
        engine::eng = emptyBoards[size];
        return;
    }
    engine::ResetEngineState();
    engine::EngineInitialize();
    engine::eng.header.sizeCode = kSizeCodes[size];
    engine::CallSlot(47);
    emptyBoards[size] = engine::eng;
    setUp[size] = true;
}

// Plays the stone the low two bits of a cell byte name (1 or 2; else none) at p.
// False when the engine has no chain number left for it.
inline bool PlayCell(int p, uint8_t cell) {
    const int colour = cell & 3;
    if (colour != 1 && colour != 2)
        return true;
    try {
        engine::CallSlot(40, p, colour);
    } catch (const engine::EngineAbandoned&) {
        return false;
    }
    return true;
}

// Reads a cell byte for every point on the board and plays the stone it names,
// then lets `readRest(p, cell)` read what else the point holds. A crowded board
// can run out of chain numbers; the stones so far stay and no more are played.
// Past maxStones stones the cells are still read but play nothing.
template <typename ReadRest>
void PlaceStones(EngineInput& in, ReadRest readRest, int maxStones = engine::kLastPoint) {
    bool playing = true;
    int stones = 0;
    for (int p = 1; p <= engine::kLastPoint; ++p) {
        if (engine::eng.board[p] == engine::kBorder)
            continue;
        const uint8_t cell = in.Next();
        const int colour = cell & 3;
        if (playing && (colour == 1 || colour == 2))
            playing = ++stones <= maxStones && PlayCell(p, cell);
        readRest(p, cell);
    }
}

// A position for the move trials: board size, level, at most maxStones stones with
// their candidate marks, and the side to move.
inline void PlaceTrialPosition(EngineInput& in, int maxStones = engine::kLastPoint,
                               Boards boards = Boards::All) {
    StartBoard(in, boards);
    engine::eng.header.level = static_cast<uint8_t>(2 + in.Next() % 8);
    PlaceStones(
        in,
        [&](int p, uint8_t cell) {
            if (cell & 0x10)
                engine::eng.pointFlags[p] |= 0x10;
        },
        maxStones);
    engine::eng.sideToMove = static_cast<uint8_t>(1 + in.Next() % 2);
}

// The reading limits of a fuzz input: a few dozen nodes reach every branch of
// a search as well as thousands do, at a fraction of the time.
struct ReadingLimits {
    uint16_t budget = UINT16_MAX;
    uint8_t depth = UINT8_MAX;
};

// The move generator's evaluation of the position and a save of it, as the
// trials expect before they run; the level's limits are cut to `limits`.
inline void EvaluateAndSave(ReadingLimits limits = {}) {
    engine::CallSlot(50);
    engine::eng.readingBudget = std::min(engine::eng.readingBudget, limits.budget);
    engine::eng.readingDepth = std::min(engine::eng.readingDepth, limits.depth);
    engine::eng.currentDepth = engine::eng.readingDepth;
    engine::CallSlot(65);
    engine::CallSlot(61);
    engine::CallSlot(62);
}

} // namespace fuzz_support
