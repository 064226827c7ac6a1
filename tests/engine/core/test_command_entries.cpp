// The engine's command entries: pass, the bookkeeping after a stone, stone removal
// and take-back, the point map copy.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class CommandEntries : public ::testing::Test {
protected:
    void SetUp() override { engine_test::SetUpEmptyBoard(9); }
    // Plays and records a move as the library's play entry does.
    static void Play(int colour, int x, int y) {
        eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(x, y)).value);
        ASSERT_FALSE(CallSlot(67, colour).refused) << x << "," << y;
        CallSlot(56, colour, PointIndex(x, y));
    }
    static uint16_t LastEntry() { return eng.moveList[eng.moveListLength / 2 - 1]; }
};

TEST_F(CommandEntries, PassRecordsTheSideToMoveAndLiftsTheKo) {
    for (const uint8_t side : {uint8_t{1}, uint8_t{2}}) {
        SetUp();
        eng.sideToMove = side;
        eng.chosenPoint = PointIndex(3, 3);
        eng.header.koPoint = PointIndex(7, 7);
        eng.header.koColour = 2;
        eng.header.captureCount = 1;
        const uint16_t counter = eng.stoneCounter;
        CallSlot(12);
        EXPECT_EQ(LastEntry(), side == 1 ? 0x1000 : 0x2000);
        EXPECT_EQ(eng.stoneCounter, counter + 1);
        EXPECT_EQ(eng.chosenPoint, 0);
        EXPECT_EQ(eng.header.koPoint, 0);
        EXPECT_EQ(eng.header.koColour, 0);
        EXPECT_EQ(eng.header.captureCount, 0);
    }
}

TEST_F(CommandEntries, CapturedStonesBecomePrisonersOfTheOtherColour) {
    Play(2, 10, 10);
    Play(1, 9, 10);
    Play(1, 10, 9);
    Play(1, 11, 10);
    EXPECT_EQ(eng.capturedColour2, 0);
    Play(1, 10, 11);
    EXPECT_EQ(eng.board[PointIndex(10, 10)], 0);
    EXPECT_EQ(eng.capturedColour2, 1);
    EXPECT_EQ(eng.capturedColour1, 0);
    EXPECT_EQ(eng.evaluatedColour, 1);
    EXPECT_EQ(eng.chosenPoint, PointIndex(10, 11));

    // A suicide of the variant rules reports the mover's own stones as a negative count.
    eng.currentSide = 2;
    eng.header.captureCount = static_cast<uint8_t>(-3);
    CallSlot(13);
    EXPECT_EQ(eng.capturedColour2, 1 + 3);
    EXPECT_EQ(eng.capturedColour1, 0);
}

// A take-back right after removals undoes them and then the move before them.
TEST_F(CommandEntries, TakeBackAfterRemovalsUndoesThemAndOneMove) {
    Play(1, 4, 4);
    Play(2, 5, 5);
    eng.chosenPoint = PointIndex(4, 4);
    CallSlot(2);
    EXPECT_EQ(eng.board[PointIndex(4, 4)], 0);
    EXPECT_EQ(eng.removalMark, eng.moveListLength);
    CallSlot(0);
    EXPECT_NE(eng.board[PointIndex(4, 4)], 0) << "the removal is undone";
    EXPECT_EQ(eng.board[PointIndex(5, 5)], 0) << "and the move before it";
    EXPECT_EQ(eng.moveListLength, 2);
    EXPECT_EQ(eng.chosenPoint, PointIndex(5, 5));
    EXPECT_EQ(eng.lastMoveCoordinates, CallSlot(54, PointIndex(4, 4)).value);

    // Once a move follows the removal, a take-back undoes only that move.
    SetUp();
    Play(1, 4, 4);
    eng.chosenPoint = PointIndex(4, 4);
    CallSlot(2);
    Play(2, 5, 5);
    CallSlot(0);
    EXPECT_EQ(eng.board[PointIndex(5, 5)], 0);
    EXPECT_EQ(eng.board[PointIndex(4, 4)], 0) << "the removal stays";
}

// Slot 29 takes the maps by number: 3 the influence map, 9 the area code map.
TEST_F(CommandEntries, CopyPointMapCopiesPointsOneTo379AndRefusesUnknownMaps) {
    for (int p = 0; p < kFramePoints; ++p) {
        eng.influence[p] = static_cast<int8_t>(p % 7 - 3);
        eng.areaCode[p] = 9;
    }
    EXPECT_FALSE(CallSlot(29, 3, 9).refused);
    EXPECT_EQ(eng.areaCode[0], 9) << "point 0 is not copied";
    EXPECT_EQ(eng.areaCode[380], 9) << "nor the row after the last";
    for (int p = 1; p <= kLastPoint; ++p)
        ASSERT_EQ(eng.areaCode[p], eng.influence[p]) << p;

    const SignedMap before = eng.areaCode;
    EXPECT_TRUE(CallSlot(29, 3, 12).refused);
    EXPECT_TRUE(CallSlot(29, -1, 9).refused);
    EXPECT_EQ(before.cells, eng.areaCode.cells);
    EXPECT_FALSE(CallSlot(29, 9, 9).refused) << "a map onto itself";
    EXPECT_EQ(before.cells, eng.areaCode.cells);
}

} // namespace
