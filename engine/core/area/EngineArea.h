// Module 19: area evaluation. What its source files share: the values of stones
// and of empty points, the eye test and the reach table they work in.
// Maps: the empty-point map (eng.emptyPoint), the influence map of area values
// (eng.influence, positive for colour 1) and the eye flag map (eng.areaMark).
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Empty-point map marks.
constexpr uint8_t kPendingPoint = 0xFF;
constexpr uint8_t kValuedPoint = 0xFE;
constexpr uint8_t kDeadStoneMark = 0xFD;

// The four cells of the neighbour offset table on the diagonals, in their order.
inline constexpr int kDiagonalOffset[4] = {-1 + kFrameWidth, -1 - kFrameWidth, 1 - kFrameWidth,
                                           1 + kFrameWidth};

inline int16_t CellOffset(int k) {
    return kRelativeOffset[static_cast<std::size_t>(k)];
}

// Fills the reach table for p (slot 73): 0 on the board, 0xFF beyond the edge.
void FillReachTable(int p);
// The cells that shadow others, and for each 0x40 at the cells behind it.
constexpr int kShadowedCells = 36;
extern const std::array<std::array<uint8_t, kRelativeCodes>, kShadowedCells> kShadowMasks;

// Marks the cells behind cell k as shadowed in the reach table (slot 239). Inline:
// a point's valuing shadows behind most stones it meets.
inline void ShadowBehind(int k) {
    if (k < 0 || k >= kShadowedCells)
        return;
    const uint8_t* mask = kShadowMasks[static_cast<std::size_t>(k)].data();
    uint8_t* reach = eng.reachTable;
#if defined(__SSE2__)
    static_assert(kRelativeCodes == 3 * 16 + 8);
    for (int i = 0; i < 48; i += 16) {
        __m128i cells, bits;
        std::memcpy(&cells, reach + i, sizeof cells);
        std::memcpy(&bits, mask + i, sizeof bits);
        cells = _mm_or_si128(cells, bits);
        std::memcpy(reach + i, &cells, sizeof cells);
    }
    uint64_t cells, bits;
    std::memcpy(&cells, reach + 48, sizeof cells);
    std::memcpy(&bits, mask + 48, sizeof bits);
    cells |= bits;
    std::memcpy(reach + 48, &cells, sizeof cells);
#else
    for (int i = 0; i < kRelativeCodes; ++i)
        reach[i] |= mask[i];
#endif
}
// The two diagonal cells beside orthogonal cell k (0 to 3).
const uint8_t* FlankCells(int k);

// The chain a board value names (1 to 127), or 0.
inline uint8_t ChainAt(int p) {
    const uint8_t value = eng.board[p];
    return value != 0 && value < 0x80 ? value : 0;
}
inline int LibertiesAt(int p) {
    const uint8_t chain = ChainAt(p);
    return chain == 0 ? 0 : eng.chains.liberties[chain];
}
inline uint8_t StatusAt(int p) {
    const uint8_t chain = ChainAt(p);
    return chain == 0 ? 0 : eng.chains.status[chain];
}

// The orthogonal neighbours of p that are empty or hold the other side's stones,
// with one more for the diagonal between the first two at right angles when it is
// open too; counting stops as soon as the limit is passed.
struct OpenNeighbours {
    int count = 0;
    bool exceeded = false;
};
OpenNeighbours CountOpenNeighbours(int p, int limit, uint8_t side);

// The area value of a stone: its empty-point mark, its value (the opponent's claim
// on it) and its share of the colour counts.
void ValueStone(int p);
// The area value of a pending empty point from the stones within four lines.
void ValueEmptyPoint(int p);
// Around the valuings of one pass of the area pass, after its stones are valued:
// within them a point valued before from the same board, chains and stone values
// gets its kept value back.
void BeginValuingEmptyPoints();
void EndValuingEmptyPoints();
// A new area evaluation: no value kept in an earlier one is put back.
void ForgetKeptValues();

// Registers the area pass and its entries (slots 227 to 236).
void RegisterAreaEvaluationSlots();

// Slot routines of the module.
EngineResult ValueLoneStone(EngineArgs point);
EngineResult TestEyePoint(EngineArgs pointAndSide);
EngineResult ShadowBehindCell(EngineArgs cell);

} // namespace engine
