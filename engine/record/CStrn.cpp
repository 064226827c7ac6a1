/*
 * Fills a chain in two ordered calls, ChainSizeAt then CollectMarked, after checks whose throw
 * leaves the old points and colour in place.
 */
#include "engine/record/CStrn.h"

#include "engine/record/XYListOps.h"

#include <stdexcept>

namespace vantor {

void CStrn::Take(CJudgeBoard& board, XY stone) {
    RequireOnBoard(stone);
    const int cell = board.At(stone);
    if (cell != 1 && cell != 2)
        throw std::out_of_range("no stone to take a chain from");
    points.clear();
    board.ChainSizeAt(stone);
    board.CollectMarked(points);
    colour = cell;
}

} // namespace vantor
