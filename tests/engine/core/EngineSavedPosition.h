// The check after a trial, a search or an answer check: the position is the one
// the saved copies hold.
#pragma once

#include "board/EngineState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace engine_test {

inline ::testing::AssertionResult PositionIsTheSaved() {
    using engine::eng;
    // Field by field from the level byte on: the header has padding.
    const engine::EngineHeader &h = eng.header, &saved = eng.saved.header;
    const bool headerSame =
        h.level == saved.level &&
        std::equal(std::begin(h.groupTotalBytes), std::end(h.groupTotalBytes),
                   std::begin(saved.groupTotalBytes)) &&
        std::equal(std::begin(h.groupTotalWords), std::end(h.groupTotalWords),
                   std::begin(saved.groupTotalWords)) &&
        h.koPoint == saved.koPoint && h.koColour == saved.koColour &&
        h.captureCount == saved.captureCount;
    if (!headerSame)
        return ::testing::AssertionFailure() << "header";
    const engine::ChainTables &c = eng.chains, &s = eng.saved.chains;
    if (!std::equal(std::begin(c.liberties), std::end(c.liberties), std::begin(s.liberties)) ||
        !std::equal(std::begin(c.stones), std::end(c.stones), std::begin(s.stones)) ||
        !std::equal(std::begin(c.status), std::end(c.status), std::begin(s.status)))
        return ::testing::AssertionFailure() << "chain tables";
    if (eng.board.cells != eng.saved.board.cells)
        return ::testing::AssertionFailure() << "board";
    if (eng.codes != eng.saved.codes)
        return ::testing::AssertionFailure() << "codes";
    if (eng.influence.cells != eng.saved.influence.cells)
        return ::testing::AssertionFailure() << "influence";
    if (eng.workingArea.cells != eng.saved.workingArea.cells)
        return ::testing::AssertionFailure() << "working area";
    return ::testing::AssertionSuccess();
}

// The generator's evaluation of the position before the trials, and a save of
// the whole position (the area evaluation changes the header's totals).
inline void EvaluateAndSave() {
    using engine::CallSlot;
    CallSlot(50);
    CallSlot(65);
    CallSlot(61);
    CallSlot(62);
}

} // namespace engine_test
