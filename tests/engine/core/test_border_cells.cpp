// The border cells of a point: every relative point off the board, on each size.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The expected marks come from plain coordinate arithmetic, independent of the engine's frame
// layout.
TEST(BorderCells, MarkExactlyTheRelativePointsOffTheBoard) {
    for (const int size : {9, 13, 19}) {
        engine_test::SetUpEmptyBoard(static_cast<uint8_t>(engine_test::SizeCodeOf(size)));
        for (int y = 1; y <= size; ++y)
            for (int x = 1; x <= size; ++x) {
                // Nothing here clears borderCells between points, so a mark left over from the
                // previous point would fail the zero check below.
                CallSlot(73, engine_test::At(x, y));
                for (int code = 0; code < kRelativeCodes; ++code) {
                    const int rx = x + kRelativeDx[code], ry = y + kRelativeDy[code];
                    // Coordinates run from 1 to size: on 9x9, x = 9 with a dx of 1 gives rx = 10,
                    // so 0xFF is expected.
                    const bool off = rx < 1 || rx > size || ry < 1 || ry > size;
                    ASSERT_EQ(eng.borderCells[code], off ? 0xFF : 0)
                        << size << "x" << size << " at " << x << "," << y << " code " << code;
                }
            }
    }
}

} // namespace
