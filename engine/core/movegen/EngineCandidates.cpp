// Module 2: candidate points for the move generator and the reading limits.
#include "board/EngineBoard.h"
#include "board/EnginePointSet.h"

#include <algorithm>

namespace engine {

namespace {
// Relative codes searched around a played point, by level: whole rings.
constexpr uint8_t kCandidateRadius[10] = {0, 4, 8, 12, 20, 32, 40, 48, 56, 56};
} // namespace

EngineResult SetSearchLimits(EngineArgs) {
    const uint8_t level = eng.header.level;
    if (level >= 5) {
        eng.readingBudget = 0x2000;
        eng.readingDepth = 8;
    } else if (level >= 3) {
        eng.readingBudget = 0x1800;
        eng.readingDepth = 5;
    } else {
        eng.readingBudget = 0x1000;
        eng.readingDepth = 3;
    }
    eng.currentDepth = eng.readingDepth;
    return Accepted();
}

EngineResult MarkChangedCandidates(EngineArgs in) {
    // The stones whose chain counts differ from those of the number the saved board
    // held there, once each; then the empty points beside them.
    PointSet changed;
    for (int q = 0; q < kFramePoints; ++q) {
        const uint8_t now = eng.board[q];
        if (!IsChainValue(now))
            continue;
        const uint8_t before = eng.saved.board[q];
        if (eng.chains.liberties[now] != eng.saved.chains.liberties[before] ||
            eng.chains.stones[now] != eng.saved.chains.stones[before])
            changed.Add(q);
    }
    PointSet marked = NeighboursOf(changed);
    marked &= PointsHolding(eng.board, 0);
    marked.ForEachUp([](int p) {
        eng.pointFlags[p] |= 0x10;
        return true;
    });
    if (in.a != 0)
        MarkCandidatesAround(in);
    return Accepted();
}

EngineResult MarkCandidatesAround(EngineArgs in) {
    const int p = in.a;
    BuildBorderCellsInto(p, eng.borderCells);
    const int radius = kCandidateRadius[std::min<int>(eng.header.level, 9)];
    for (int code = 0; code < radius; ++code) {
        const int q = p + kRelativeOffset[static_cast<std::size_t>(code)];
        if (eng.borderCells[code] == 0 && eng.board[q] == 0)
            eng.pointFlags[q] |= 0x10;
    }
    if (eng.board[p] == 0)
        eng.pointFlags[p] |= 0x10;
    return Accepted();
}

} // namespace engine
