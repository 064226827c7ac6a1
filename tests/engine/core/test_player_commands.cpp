// The commands a host plays and steps through a game with: the board command
// (slot 34), the variation command (slot 35) and the record replay (slot 1).
#include "EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using engine_test::At;

uint16_t CoordinatesOf(int p) {
    return static_cast<uint16_t>(CallSlot(54, p).value);
}
uint16_t LastEntry() {
    return eng.moveList[eng.moveListLength / 2 - 1];
}

// Plays p for the side to move by the board command's return key.
void PlayByCommand(int p) {
    eng.currentMove = CoordinatesOf(p);
    ASSERT_EQ(CallSlot(34, 0x0D).value, 1) << p;
}

class PlayerCommands : public ::testing::Test {
protected:
    void SetUp() override {
        engine_test::SetUpEmptyBoard(4);
        eng.gameRecordHeader[3] = 4;
    }
};

TEST_F(PlayerCommands, BoardCommandPlaysWithItsFlagAndUndoesToTheMoveBefore) {
    CallSlot(34, 0);
    const int a = At(3, 3), b = At(5, 5);
    PlayByCommand(a);
    EXPECT_EQ(LastEntry(), 0x2000 | 0x0400 | a);
    EXPECT_EQ(eng.sideToMove, 1);
    PlayByCommand(b);
    EXPECT_EQ(LastEntry(), 0x1000 | 0x0400 | b);

    // Lower case folds to the undo; the last move is the one before the undone move.
    EXPECT_EQ(CallSlot(34, 'u').value, 1);
    EXPECT_EQ(eng.board[b], 0);
    EXPECT_NE(eng.board[a], 0);
    EXPECT_EQ(eng.moveListLength, 2);
    EXPECT_EQ(eng.lastMoveCoordinates, CoordinatesOf(a));

    EXPECT_EQ(CallSlot(34, 'O').value, 1);
    EXPECT_EQ(eng.sideToMove, 2) << "the remembered side";
    EXPECT_EQ(eng.currentMove, CoordinatesOf(a));
}

// With the move list full the move is played but its entry is dropped, and the
// entry before it keeps its bits.
TEST_F(PlayerCommands, BoardCommandOnAFullListLeavesTheLastEntryAlone) {
    PlayByCommand(At(3, 3));
    const uint16_t kept = 0x1000 | At(7, 7);
    eng.moveList[kMoveListEntries - 1] = kept;
    eng.moveListLength = kMoveListCapacityBytes;
    PlayByCommand(At(5, 5));
    EXPECT_NE(eng.board[At(5, 5)], 0);
    EXPECT_EQ(eng.moveListLength, kMoveListCapacityBytes);
    EXPECT_EQ(eng.moveList[kMoveListEntries - 1], kept);
}

// A variation plays and undoes only beyond the remembered length; returning puts
// the position and the prisoners back.
TEST_F(PlayerCommands, VariationUndoesToItsStartAndReturnsThePrisoners) {
    // An O stone at (1,1) with X on (2,1): X at (1,2) takes it.
    PlayByCommand(At(1, 1));
    PlayByCommand(At(2, 1));
    const uint16_t lastMove = eng.lastMoveCoordinates;
    EXPECT_EQ(CallSlot(35, 0).value, 1);
    eng.sideToMove = 1;
    eng.currentMove = CoordinatesOf(At(1, 2));
    EXPECT_EQ(CallSlot(35, 0x0D).value, 1);
    EXPECT_EQ(eng.board[At(1, 1)], 0);
    EXPECT_EQ(eng.capturedColour2, 1);
    EXPECT_EQ(eng.sideToMove, 2);
    EXPECT_EQ(CallSlot(35, 0x0D).value, 0) << "the point is taken";

    EXPECT_EQ(CallSlot(35, 'U').value, 1);
    EXPECT_EQ(eng.board[At(1, 2)], 0);
    EXPECT_NE(eng.board[At(1, 1)], 0) << "the capture is undone";
    EXPECT_EQ(CallSlot(35, 'U').value, 0) << "at the remembered length";
    EXPECT_NE(eng.board[At(2, 1)], 0);

    eng.currentMove = CoordinatesOf(At(1, 2));
    eng.sideToMove = 1;
    EXPECT_EQ(CallSlot(35, 0x0D).value, 1);
    EXPECT_EQ(CallSlot(35, 'R').value, 1);
    EXPECT_NE(eng.board[At(1, 1)], 0);
    EXPECT_EQ(eng.board[At(1, 2)], 0);
    EXPECT_EQ(eng.capturedColour2, 0);
    EXPECT_EQ(eng.currentMove, lastMove);
}

// Replaying the record from a fresh setup gives the same board; stepping back
// undoes the last move and makes the shorter list the position.
TEST_F(PlayerCommands, ReplayToTheEndGivesTheGameAndStepsBack) {
    for (const int p : {At(1, 1), At(2, 1), At(5, 5), At(1, 2)})
        PlayByCommand(p);
    ASSERT_EQ(eng.board[At(1, 1)], 0) << "the corner stone is taken";
    const ByteMap board = eng.board;
    const int16_t length = eng.moveListLength;

    EXPECT_EQ(CallSlot(1, 0).value, 0);
    EXPECT_EQ(eng.board[At(2, 1)], 0);
    EXPECT_EQ(CallSlot(1, 'N').value, 0) << "one entry";
    EXPECT_NE(eng.board[At(1, 1)], 0);
    EXPECT_EQ(CallSlot(1, 'Q').value, 1);
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(eng.moveListLength, length) << "the replay appends nothing";

    CallSlot(1, 'K');
    EXPECT_EQ(eng.board[At(1, 2)], 0);
    EXPECT_NE(eng.board[At(1, 1)], 0);
    EXPECT_EQ(eng.moveListLength, length) << "the list keeps its full length";
    EXPECT_EQ(eng.lastMoveCoordinates, CoordinatesOf(At(5, 5)));
}

// A removal replayed before any move leaves the stone counter at 0.
TEST_F(PlayerCommands, ReplayedRemovalKeepsTheStoneCounterAtZero) {
    eng.moveList[0] = static_cast<uint16_t>(0x4000 | 0x2000 | At(3, 3));
    eng.moveList[1] = static_cast<uint16_t>(0x1000 | At(4, 4));
    eng.moveListLength = 4;
    CallSlot(1, 0);
    EXPECT_EQ(CallSlot(1, 'N').value, 0);
    EXPECT_EQ(eng.stoneCounter, 0);
    EXPECT_EQ(CallSlot(1, 'N').value, 0);
    EXPECT_EQ(eng.stoneCounter, 1);
    EXPECT_NE(eng.board[At(4, 4)], 0);
}

int generatedPoint = 0;
EngineResult ChoosePoint(EngineArgs) {
    eng.generatorChosenPoint = static_cast<uint16_t>(generatedPoint);
    return Accepted(generatedPoint);
}

// The generate command plays the generator's point or passes; a stone left in
// atari adds its chain's stones to the self-atari count, and a pass after the
// opponent's pass ends the game.
TEST_F(PlayerCommands, GenerateCommandPlaysCountsSelfAtariAndPasses) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".O.......",
    }));
    const EngineRoutine generator = engineDispatchTable[38];
    engineDispatchTable[38] = ChoosePoint;
    eng.gameRecordHeader[3] = 4;
    eng.sideToMove = 1;
    generatedPoint = At(1, 1);
    const int16_t length = eng.moveListLength;
    CallSlot(5);
    EXPECT_NE(eng.board[At(1, 1)], 0);
    EXPECT_EQ(eng.selfAtariCount, 0) << "0xFF plus one stone";
    EXPECT_EQ(LastEntry(), 0x1000 | At(1, 1));
    EXPECT_EQ(eng.moveListLength, length + 2);
    EXPECT_EQ(eng.currentMove, CoordinatesOf(At(1, 1)));
    EXPECT_EQ(eng.sideToMove, 2);

    generatedPoint = At(5, 5);
    CallSlot(5);
    EXPECT_EQ(eng.selfAtariCount, 0xFF) << "lowered by an ordinary move";

    generatedPoint = 0;
    eng.sideToMove = 2;
    CallSlot(5);
    EXPECT_EQ(LastEntry(), 0x2000);
    EXPECT_EQ(eng.sideToMove, 1);
    EXPECT_EQ(eng.gameOverFlag, 0);
    eng.passPendingCount = 1;
    CallSlot(5);
    EXPECT_EQ(LastEntry(), 0x1000);
    EXPECT_EQ(eng.gameOverFlag, 1);
    EXPECT_EQ(eng.passPendingCount, 0);
    EXPECT_EQ(eng.sideToMove, 2);
    engineDispatchTable[38] = generator;
}

} // namespace
