// The engine board, chains and neighbourhood codes through the dispatch slots.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace engine;

int Cell(int p, int cell) {
    const CodeEntry& entry = eng.codes[static_cast<std::size_t>(p - PointY(p))];
    return (entry[static_cast<std::size_t>(cell / 4)] >> (2 * (cell % 4))) & 3;
}

class EngineBoard : public ::testing::Test {
protected:
    void SetUp() override { NewGame(9); }
    void NewGame(uint8_t sizeCode) { engine_test::SetUpEmptyBoard(sizeCode); }
    static EngineResult Play(int x, int y, int colour) {
        return CallSlot(40, PointIndex(x, y), colour);
    }
    static uint8_t At(int x, int y) { return eng.board[PointIndex(x, y)]; }
};

TEST_F(EngineBoard, SetUpCentresSmallBoards) {
    NewGame(4);
    for (int p = 0; p < kFramePoints; ++p) {
        const int x = PointX(p), y = PointY(p);
        const bool on = x >= 6 && x <= 14 && y >= 6 && y <= 14;
        ASSERT_EQ(eng.board[p], on ? 0 : 255) << p;
        if (!on) {
            ASSERT_EQ(eng.pointClass[p], 255) << p;
        }
    }
    for (int p : {PointIndex(6, 6), PointIndex(14, 6), PointIndex(6, 14), PointIndex(14, 14)})
        EXPECT_EQ(eng.pointClass[p], 0);
    EXPECT_EQ(eng.pointClass[PointIndex(7, 7)], 2);
    EXPECT_EQ(eng.pointClass[PointIndex(10, 10)], 4);
    EXPECT_EQ(eng.chains.status[0x7C], 0xD3);
    EXPECT_EQ(eng.sideToMove, 2);
}

TEST_F(EngineBoard, FirstChainNumbersFollowTheColour) {
    EXPECT_EQ(Play(10, 10, 2).value, 4);
    EXPECT_EQ(Play(12, 12, 1).value, 3);
    EXPECT_EQ(Play(12, 10, 2).value, 6);
    EXPECT_EQ(eng.board[PointIndex(10, 1) - kFrameWidth], 255) << "north of the first row";
}

TEST_F(EngineBoard, EmptyCornerCodeMarksTheOffBoardCells) {
    const int corner = PointIndex(1, 1);
    const int offBoard[] = {0,  1,  4,  5,  6,  8,  9,  12, 13, 14, 15, 16,
                            19, 20, 21, 24, 25, 26, 27, 28, 31, 32, 33, 34};
    for (int cell = 0; cell < kCodeCells; ++cell) {
        const bool off =
            std::find(std::begin(offBoard), std::end(offBoard), cell) != std::end(offBoard);
        EXPECT_EQ(Cell(corner, cell), off ? 3 : 0) << cell;
    }
}

TEST_F(EngineBoard, CodesFollowPlaysAndRemovals) {
    const int east = PointIndex(11, 10);
    Play(10, 10, 2);
    EXPECT_EQ(Cell(east, 0), 2);
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(10, 10)).value);
    CallSlot(66);
    EXPECT_EQ(Cell(east, 0), 0);
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(eng.moveList[eng.moveListLength / 2 - 1],
              kEntryRemoval | 0x2000 | PointIndex(10, 10));
}

TEST_F(EngineBoard, KoIsSetByASingleStoneTakingASingleStone) {
    // Colour 1 at (10,10) is taken by colour 2 at (11,10).
    Play(9, 10, 2), Play(10, 9, 2), Play(10, 11, 2);
    Play(10, 10, 1), Play(11, 9, 1), Play(11, 11, 1), Play(12, 10, 1);
    const EngineResult take = Play(11, 10, 2);
    ASSERT_FALSE(take.refused);
    EXPECT_EQ(eng.header.captureCount, 1);
    EXPECT_EQ(eng.header.koPoint, PointIndex(10, 10));
    EXPECT_EQ(eng.header.koColour, 1);
    EXPECT_TRUE(Play(10, 10, 1).refused) << "immediate retake";
    EXPECT_FALSE(CallSlot(131, PointIndex(10, 10), 2).refused) << "the other colour may fill it";
    Play(3, 3, 1);
    EXPECT_EQ(eng.header.koPoint, 0);
    EXPECT_FALSE(Play(10, 10, 1).refused);
}

TEST_F(EngineBoard, RefusedSuicideLeavesEverythingAsItWas) {
    Play(1, 2, 2), Play(2, 1, 2), Play(2, 2, 2);
    Play(1, 3, 1), Play(3, 1, 1);
    std::vector<unsigned char> before(sizeof(ChainTables));
    std::memcpy(before.data(), &eng.chains, sizeof(ChainTables));
    const ByteMap board = eng.board;
    EXPECT_TRUE(Play(1, 1, 1).refused);
    EXPECT_EQ(eng.lastPlayResult, 0xFF);
    EXPECT_EQ(std::memcmp(before.data(), &eng.chains, sizeof(ChainTables)), 0);
    EXPECT_EQ(board.cells, eng.board.cells);
}

TEST_F(EngineBoard, TrialOfACaptureLeavesTheStones) {
    Play(1, 1, 1), Play(2, 1, 2);
    const ByteMap board = eng.board;
    const EngineResult trial = CallSlot(39, PointIndex(1, 2), 2);
    ASSERT_FALSE(trial.refused);
    EXPECT_EQ(eng.playResultLiberties, 3) << "(1,1) freed, (2,2) and (1,3)";
    EXPECT_EQ(eng.header.captureCount, 1);
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(Play(1, 2, 2).value2, 3);
    EXPECT_EQ(At(1, 1), 0);
}

TEST_F(EngineBoard, MergeCountsASharedLibertyOnce) {
    Play(9, 10, 2), Play(11, 10, 2);
    const EngineResult merged = Play(10, 10, 2);
    EXPECT_EQ(merged.value2, 8);
    EXPECT_EQ(eng.chains.stones[merged.value], 3);
    EXPECT_EQ(eng.chains.stones[6], 0) << "the absorbed number is free";
}

// A trial that joins chains counts the liberties the play then gives, also when
// the chains' liberties were asked for before and the board changed since.
TEST_F(EngineBoard, TrialJoiningChainsCountsWhatThePlayGives) {
    struct Stone {
        int x, y, colour;
    };
    struct Row {
        const char* name;
        std::vector<Stone> before, after; // the liberties are asked for between the two
        Stone trial;
    };
    const Row rows[] = {
        {"shared liberty", {{9, 10, 1}, {9, 11, 1}, {11, 10, 1}, {11, 11, 1}}, {}, {10, 10, 1}},
        {"a liberty filled since",
         {{9, 10, 1}, {9, 11, 1}, {11, 10, 1}, {11, 11, 1}},
         {{9, 9, 2}, {12, 11, 2}},
         {10, 10, 1}},
        {"three chains, one grown since",
         {{9, 10, 2}, {11, 10, 2}, {10, 11, 2}},
         {{10, 12, 2}, {8, 10, 1}},
         {10, 10, 2}},
        {"on the edge", {{1, 1, 1}, {3, 1, 1}, {3, 2, 1}}, {{1, 2, 2}}, {2, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewGame(9);
        for (const Stone& stone : row.before)
            ASSERT_FALSE(Play(stone.x, stone.y, stone.colour).refused);
        for (const Stone& stone : row.before)
            CallSlot(206, At(stone.x, stone.y), 1);
        for (const Stone& stone : row.after)
            ASSERT_FALSE(Play(stone.x, stone.y, stone.colour).refused);
        const ByteMap board = eng.board;
        ASSERT_FALSE(CallSlot(39, PointIndex(row.trial.x, row.trial.y), row.trial.colour).refused);
        const int trialLiberties = eng.playResultLiberties;
        EXPECT_EQ(board.cells, eng.board.cells);
        EXPECT_EQ(trialLiberties, Play(row.trial.x, row.trial.y, row.trial.colour).value2);
    }
}

TEST_F(EngineBoard, RemovingTheMiddleStoneSplitsTheChain) {
    Play(9, 10, 1), Play(10, 10, 1), Play(11, 10, 1);
    const uint8_t number = At(9, 10);
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(10, 10)).value);
    CallSlot(71, PointIndex(10, 10), number);
    EXPECT_EQ(At(9, 10), number) << "the lowest stone keeps the number";
    EXPECT_NE(At(11, 10), number);
    EXPECT_EQ(eng.chains.liberties[number], 4);
    EXPECT_EQ(eng.chains.liberties[At(11, 10)], 4);
    EXPECT_EQ(eng.chains.stones[number], 1);
}

TEST_F(EngineBoard, ViewTurnsCodesAndPoints) {
    const int p = PointIndex(10, 10);
    Play(10, 9, 1); // north of p
    eng.viewOrientation = 3;
    EXPECT_EQ(CallSlot(129, p, 0).value, p - kFrameWidth);
    ASSERT_FALSE(CallSlot(151, p, 0xFF).refused);
    EXPECT_EQ(eng.loadedCode.inner & 3, 1u) << "north lands in cell 0";
    eng.viewOrientation = 4;
    CallSlot(124, p);
    const CodeWorkingForm loaded = eng.loadedCode;
    for (int turn = 0; turn < 4; ++turn)
        CallSlot(125);
    EXPECT_EQ(eng.loadedCode.inner, loaded.inner);
    EXPECT_EQ(eng.loadedCode.outer, loaded.outer);
    CallSlot(127);
    EXPECT_EQ((eng.loadedCode.inner >> 2) & 3, 2u) << "north now reads colour 2";
    CallSlot(127);
    EXPECT_EQ(eng.loadedCode.inner, loaded.inner);
}

TEST_F(EngineBoard, CodeLoadRefusesPointsOffTheBoard) {
    for (const int p : {-1, -400, 0, kLastPoint + 1})
        EXPECT_TRUE(CallSlot(124, p).refused) << p;
}

TEST_F(EngineBoard, TurnedRelativeCodesStayInTheirRing) {
    const int p = PointIndex(10, 10);
    for (int code = 0; code < kRelativeCodes; ++code) {
        eng.viewOrientation = 4;
        const int straight = CallSlot(129, p, code).value - p;
        eng.viewOrientation = 3;
        const int turned = CallSlot(129, p, code).value - p;
        // A quarter turn maps (dx, dy) to (-dy, dx).
        const int dx = kRelativeDx[code], dy = kRelativeDy[code];
        EXPECT_EQ(straight, dx + kFrameWidth * dy) << code;
        EXPECT_EQ(turned, -dy + kFrameWidth * dx) << code;
    }
}

} // namespace
