// The text-row position fixture puts the stones where the rows say.
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

// The first row is the highest y, so its X lands at (1, 9). X is colour 1 and O colour 2. Column
// 10 of a nine-wide board must read as border.
TEST(PositionFixture, RowsPlaceStonesFromTheTop) {
    using namespace engine;
    using engine_test::At;
    ASSERT_TRUE(engine_test::SetUpPosition({
        "X........", ".........", ".........", ".........", ".........",
        ".........", ".........", ".........", "O.......X"}));
    EXPECT_EQ(ChainColour(eng.board[At(1, 9)]), 1);
    EXPECT_EQ(ChainColour(eng.board[At(1, 1)]), 2);
    EXPECT_EQ(ChainColour(eng.board[At(9, 1)]), 1);
    EXPECT_EQ(eng.board[At(5, 5)], 0);
    EXPECT_EQ(eng.board[At(10, 5)], kBorder);
}
