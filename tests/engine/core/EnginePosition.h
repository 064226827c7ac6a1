// Small engine positions from text rows, shared by the engine core tests.
// Rows run from the top (y = size) down to y = 1; 'X' is colour 1, 'O' colour 2,
// anything else empty. Smaller boards sit centred in the 19x19 frame, so board
// point (x, y) is frame point At(x, y). Stones are played in reading order, so a row set must be
// legal in that order (no captures unless the test wants them).
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "tests/support/Sweep.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace engine_test {

inline int SizeCodeOf(int size) { return size == 9 ? 4 : size == 13 ? 6 : 9; }

// Frame index of board point (x, y) on the current board size.
inline int At(int x, int y) {
    const int margin = 9 - engine::eng.header.sizeCode;
    return engine::PointIndex(x + margin, y + margin);
}

// A random point of the board from draw(): x is drawn before y, so that every
// compiler plays the same positions (a call's arguments have no set order).
template <typename Draw> int RandomPoint(Draw draw) {
    const int x = draw();
    const int y = draw();
    return At(x, y);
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

// Random legal games, crowded enough for ataris, captures and kos.
inline void PlayRandomPosition(std::mt19937& random, int size, int percent = 50) {
    using namespace engine;
    SetUpPosition(std::vector<std::string>(static_cast<std::size_t>(size)));
    CallSlot(50);
    std::uniform_int_distribution<int> coordinate(1, size);
    const int moves = size * size * percent / 100;
    uint8_t colour = 1;
    for (int played = 0, tries = 0; played < moves && tries < moves * 20; ++tries) {
        if (CallSlot(40, RandomPoint([&] { return coordinate(random); }), colour).refused)
            continue;
        colour = OtherColour(colour);
        ++played;
    }
    eng.sideToMove = colour;
}

// How many positions ForJudgedRandomPositions visits: fifty, fewer under the sanitizers.
inline int JudgedRandomPositions() {
    return sweep::size(50, 6);
}

// Judged random positions of the three sizes, from sparse to crowded; `visit`
// gets the number of each.

template <typename Visit> void ForJudgedRandomPositions(uint32_t seed, Visit visit) {
    std::mt19937 random(seed);
    constexpr int kSizes[] = {9, 13, 19};
    for (int game = 0; game < JudgedRandomPositions(); ++game) {
        PlayRandomPosition(random, kSizes[game % 3], 20 + game % 50);
        engine::CallSlot(202);
        engine::CallSlot(227);
        visit(game);
    }
}

// What a judgement must leave exactly as it found it: board, liberty and stone
// tables, ko state and codes.
struct PositionBytes {
    engine::ByteMap board;
    uint8_t liberties[engine::kChainCount];
    uint8_t stones[engine::kChainCount];
    uint16_t koPoint;
    uint8_t koColour, captureCount;
    engine::CodeTable codes;

    static PositionBytes Take() {
        using engine::eng;
        PositionBytes p{
            eng.board, {}, {}, eng.header.koPoint, eng.header.koColour, eng.header.captureCount,
            eng.codes};
        std::copy(std::begin(eng.chains.liberties), std::end(eng.chains.liberties), p.liberties);
        std::copy(std::begin(eng.chains.stones), std::end(eng.chains.stones), p.stones);
        return p;
    }
    bool operator==(const PositionBytes& o) const {
        return board.cells == o.board.cells &&
               std::equal(liberties, liberties + engine::kChainCount, o.liberties) &&
               std::equal(stones, stones + engine::kChainCount, o.stones) && koPoint == o.koPoint &&
               koColour == o.koColour && captureCount == o.captureCount && codes == o.codes;
    }
};

} // namespace engine_test
