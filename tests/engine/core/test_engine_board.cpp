// The engine board, chains and neighbourhood codes through the dispatch slots.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// Drives the engine through numbered dispatch slots and checks the results against its global
// state, `eng`. Each test starts from an empty 19x19 board, sets up a position by playing stones,
// then reads the board, chain tables, neighbourhood codes and header fields the calls left behind.
// Some tests write chain numbers, statuses or the mode straight into `eng` to reach cases that
// plays alone would reach slowly. Since `eng` is shared, a test with several rows starts a new
// game or clears the field it checks before each row.
int Cell(int p, int cell) {
    // Subtracting the row number drops one entry per frame row, so the code table is packed
    // tighter than the board.
    const CodeEntry& entry = eng.codes[static_cast<std::size_t>(p - PointY(p))];
    // Four two-bit cells share one element: cell 6 is in element 1, shifted right by 4. The tests
    // read 0 as empty, 1 and 2 as the colours and 3 as off the board.
    return (entry[static_cast<std::size_t>(cell / 4)] >> (2 * (cell % 4))) & 3;
}

class EngineBoard : public ::testing::Test {
protected:
    // Size code 9 gives the 19x19 board and code 4 the 9x9 one, that is, twice the code plus one.
    void SetUp() override { NewGame(9); }
    void NewGame(uint8_t sizeCode) { engine_test::SetUpEmptyBoard(sizeCode); }
    // Slot 40 plays for real. On success `value` is the number of the chain the stone ended up in
    // and `value2` that chain's liberties. Turn order is not enforced, so the tests may play one
    // colour several times running.
    static EngineResult Play(int x, int y, int colour) {
        return CallSlot(40, PointIndex(x, y), colour);
    }
    // An occupied point holds its chain number, not its colour; 0 is empty and 255 is off the
    // board.
    static uint8_t At(int x, int y) { return eng.board[PointIndex(x, y)]; }
};

TEST_F(EngineBoard, SetUpCentresSmallBoards) {
    NewGame(4);
    for (int p = 0; p < kFramePoints; ++p) {
        const int x = PointX(p), y = PointY(p);
        // A 9x9 board sits in the middle of the 19x19 coordinates: (19 - 9) / 2 = 5 lines are
        // skipped, so it runs from 6 to 14.
        const bool on = x >= 6 && x <= 14 && y >= 6 && y <= 14;
        ASSERT_EQ(eng.board[p], on ? 0 : 255) << p;
        if (!on) {
            ASSERT_EQ(eng.pointClass[p], 255) << p;
        }
    }
    for (int p : {PointIndex(6, 6), PointIndex(14, 6), PointIndex(6, 14), PointIndex(14, 14)})
        EXPECT_EQ(eng.pointClass[p], 0);
    // (7,7) is on the second line of the small board. Classes go by the distance from that board's
    // own edge, not from the frame's.
    EXPECT_EQ(eng.pointClass[PointIndex(7, 7)], 2);
    EXPECT_EQ(eng.pointClass[PointIndex(10, 10)], 4);
    EXPECT_EQ(eng.chains.status[0x7C], 0xD3);
    EXPECT_EQ(eng.sideToMove, 2);
}

TEST_F(EngineBoard, FirstChainNumbersFollowTheColour) {
    // Colour 2 gets even numbers from 4 and colour 1 odd numbers from 3. The next separate chain
    // of a colour goes up by 2, hence 6 below.
    EXPECT_EQ(Play(10, 10, 2).value, 4);
    EXPECT_EQ(Play(12, 12, 1).value, 3);
    EXPECT_EQ(Play(12, 10, 2).value, 6);
    EXPECT_EQ(eng.board[PointIndex(10, 1) - kFrameWidth], 255) << "north of the first row";
}

TEST_F(EngineBoard, EmptyCornerCodeMarksTheOffBoardCells) {
    const int corner = PointIndex(1, 1);
    // The cells follow the ring order of the relative point table tested further down. Seen from
    // (1,1), cell 0 is (-1,0) and off the board, while cell 2 is (1,0) and on it.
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
    // Cell 0 is the west neighbour, so the stone at (10,10) shows up in the code of (11,10).
    EXPECT_EQ(Cell(east, 0), 2);
    // The removal slot is called without arguments and works from `currentMove`, so the entry from
    // slot 54 has to be stored first.
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(10, 10)).value);
    CallSlot(66);
    EXPECT_EQ(Cell(east, 0), 0);
    EXPECT_EQ(At(10, 10), 0);
    // The list length counts two per entry, so half of it minus one is the index of the last
    // entry. A removal is itself logged there.
    EXPECT_EQ(eng.moveList[eng.moveListLength / 2 - 1],
              kEntryRemoval | 0x2000 | PointIndex(10, 10));
}

TEST_F(EngineBoard, KoIsSetByASingleStoneTakingASingleStone) {
    // Colour 1 at (10,10) is taken by colour 2 at (11,10).
    Play(9, 10, 2), Play(10, 9, 2), Play(10, 11, 2);
    // The stone at (10,10) is left with (11,10) as its one liberty, and the other three stones
    // close off (11,10). The capturing stone therefore has only the point it has just emptied as a
    // liberty, which is what makes a ko.
    Play(10, 10, 1), Play(11, 9, 1), Play(11, 11, 1), Play(12, 10, 1);
    const EngineResult take = Play(11, 10, 2);
    ASSERT_FALSE(take.refused);
    EXPECT_EQ(eng.header.captureCount, 1);
    EXPECT_EQ(eng.header.koPoint, PointIndex(10, 10));
    EXPECT_EQ(eng.header.koColour, 1);
    EXPECT_TRUE(Play(10, 10, 1).refused) << "immediate retake";
    // Slot 131 asks without placing a stone: colour 1 can still play the same point at the end of
    // the test.
    EXPECT_FALSE(CallSlot(131, PointIndex(10, 10), 2).refused) << "the other colour may fill it";
    // A play elsewhere clears the ko, and a `koPoint` of 0 means there is none.
    Play(3, 3, 1);
    EXPECT_EQ(eng.header.koPoint, 0);
    EXPECT_FALSE(Play(10, 10, 1).refused);
}

TEST_F(EngineBoard, RefusedSuicideLeavesEverythingAsItWas) {
    // The three stones of colour 2 form one chain with further liberties at (3,2) and (2,3).
    // Colour 1 at (1,1) thus captures nothing and has no liberty of its own.
    Play(1, 2, 2), Play(2, 1, 2), Play(2, 2, 2);
    Play(1, 3, 1), Play(3, 1, 1);
    std::vector<unsigned char> before(sizeof(ChainTables));
    // The tables are compared byte by byte, so any count, status or number that a refused play
    // changed and did not restore fails the test.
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
    // Slot 39 tries a play without keeping its stones. The outcome is read from `eng`: the
    // liberties and the capture count are left as the play would make them, though the board is
    // unchanged.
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
    // Each stone had four liberties, one of them the shared (10,10). Filling it leaves 3 + 3, and
    // the joining stone adds (10,9) and (10,11), which makes 8.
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
    // In the first row (10,11) touches both chains and the new stone but counts once, which gives
    // 10 liberties. The second row fills (9,9) and (12,11) after the liberties were asked for, so
    // the right answer drops to 8 and a remembered list would be out of date.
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
        {"a chain with more liberties than a kept list, then a shorter one",
         {{8, 10, 1}, {8, 11, 1}, {8, 12, 1}, {8, 13, 1}, {10, 10, 1}, {9, 9, 1}},
         {{10, 9, 2}},
         {9, 10, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewGame(9);
        for (const Stone& stone : row.before)
            ASSERT_FALSE(Play(stone.x, stone.y, stone.colour).refused);
        // Slot 206 takes a chain number, so each stone's point is first looked up on the board.
        // This has to run before the `after` stones, or nothing remembered could go stale.
        for (const Stone& stone : row.before)
            CallSlot(206, At(stone.x, stone.y), 1);
        for (const Stone& stone : row.after)
            ASSERT_FALSE(Play(stone.x, stone.y, stone.colour).refused);
        const ByteMap board = eng.board;
        ASSERT_FALSE(CallSlot(39, PointIndex(row.trial.x, row.trial.y), row.trial.colour).refused);
        // Copied now because a real play writes the same field.
        const int trialLiberties = eng.playResultLiberties;
        EXPECT_EQ(board.cells, eng.board.cells);
        // The expected count is what the real play reports from the same position, so the trial
        // has to come first.
        EXPECT_EQ(trialLiberties, Play(row.trial.x, row.trial.y, row.trial.colour).value2);
    }
}

TEST_F(EngineBoard, RemovingTheMiddleStoneSplitsTheChain) {
    Play(9, 10, 1), Play(10, 10, 1), Play(11, 10, 1);
    const uint8_t number = At(9, 10);
    // As with the other removal, `currentMove` is set from slot 54 before the slot that takes the
    // stone off.
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(10, 10)).value);
    CallSlot(71, PointIndex(10, 10), number);
    EXPECT_EQ(At(9, 10), number) << "the lowest stone keeps the number";
    EXPECT_NE(At(11, 10), number);
    // Each remaining stone stands alone again and regains the emptied (10,10) as a liberty, so
    // both count 4.
    EXPECT_EQ(eng.chains.liberties[number], 4);
    EXPECT_EQ(eng.chains.liberties[At(11, 10)], 4);
    EXPECT_EQ(eng.chains.stones[number], 1);
}

TEST_F(EngineBoard, ViewTurnsCodesAndPoints) {
    const int p = PointIndex(10, 10);
    Play(10, 9, 1); // north of p
    // Orientation 4 is the straight view, in which code 0 is west. Orientation 3 is a quarter turn
    // from it, which brings north into code 0.
    eng.viewOrientation = 3;
    EXPECT_EQ(CallSlot(129, p, 0).value, p - kFrameWidth);
    ASSERT_FALSE(CallSlot(151, p, 0xFF).refused);
    EXPECT_EQ(eng.loadedCode.inner & 3, 1u) << "north lands in cell 0";
    eng.viewOrientation = 4;
    CallSlot(124, p);
    const CodeWorkingForm loaded = eng.loadedCode;
    // Slot 125 turns the loaded code a quarter, so four calls must give back both the inner and
    // the outer part.
    for (int turn = 0; turn < 4; ++turn)
        CallSlot(125);
    EXPECT_EQ(eng.loadedCode.inner, loaded.inner);
    EXPECT_EQ(eng.loadedCode.outer, loaded.outer);
    // Slot 127 swaps the two colours in the loaded code. North is cell 1 in the straight view,
    // hence the shift by 2, and a second swap restores the code.
    CallSlot(127);
    EXPECT_EQ((eng.loadedCode.inner >> 2) & 3, 2u) << "north now reads colour 2";
    CallSlot(127);
    EXPECT_EQ(eng.loadedCode.inner, loaded.inner);
}

TEST_F(EngineBoard, CodeLoadRefusesPointsOffTheBoard) {
    // Negative values must be refused before they index a table. Point 0 lies inside the frame but
    // off the board, so a test against the array bounds alone would not do.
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
        // For code 0, (-1,0) turns into (0,-1), one frame row up. The turned point keeps its
        // distance from `p`.
        EXPECT_EQ(turned, -dy + kFrameWidth * dx) << code;
    }
}

// The relative point table, ring by ring as (dx, dy) in code order.
TEST_F(EngineBoard, RelativePointTableHoldsTheRingsInCodeOrder) {
    // Within each ring the points run clockwise from the west side, with y growing downwards. The
    // code cells use the same order, so moving an entry would change what a stored code means.
    const int rings[kRelativeCodes][2] = {
        {-1, 0},  {0, -1},  {1, 0},   {0, 1},                                // distance 1
        {-1, 1},  {-1, -1}, {1, -1},  {1, 1},                                // diagonal
        {-2, 0},  {0, -2},  {2, 0},   {0, 2},                                // distance 2
        {-2, 1},  {-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, // knight
        {-3, 0},  {0, -3},  {3, 0},   {0, 3},                                // distance 3
        {-3, 1},  {-3, -1}, {-1, -3}, {1, -3}, {3, -1}, {3, 1}, {1, 3}, {-1, 3}, // (3,1)
        {-2, 2},  {-2, -2}, {2, -2},  {2, 2},                                // (2,2)
        {-4, 0},  {0, -4},  {4, 0},   {0, 4},                                // distance 4
        {-4, 1},  {-4, -1}, {-1, -4}, {1, -4}, {4, -1}, {4, 1}, {1, 4}, {-1, 4}, // (4,1)
        {-3, 2},  {-3, -2}, {-2, -3}, {2, -3}, {3, -2}, {3, 2}, {2, 3}, {-2, 3}, // (3,2)
    };
    // The farthest codes reach four lines out, so from the centre every result is a point on the
    // board.
    const int p = PointIndex(10, 10);
    eng.viewOrientation = 4;
    for (int code = 0; code < kRelativeCodes; ++code)
        EXPECT_EQ(CallSlot(129, p, code).value - p, rings[code][0] + kFrameWidth * rings[code][1])
            << code;
}

// The move maps a new game starts with: by point class, and 0x4A on eight
// points near each corner whatever the size.
TEST_F(EngineBoard, SetUpFillsTheMoveMapsByClassAndCornerPoints) {
    struct Row {
        int x, y;
        uint8_t pointClass, value;
    };
    // Classes 0 to 2 give 0, class 3 gives 0x38 and class 4 gives 0x2D. The corner points override
    // this: by the rows listed they fill a 3x3 square such as (3,3) to (5,5) without its innermost
    // point, so (5,5) keeps 0x2D.
    const Row rows[] = {
        {1, 1, 0, 0},      {1, 9, 1, 0},      {2, 9, 2, 0},      {3, 9, 3, 0x38},
        {4, 10, 3, 0x38},  {10, 10, 4, 0x2D}, {5, 5, 4, 0x2D},   {15, 5, 4, 0x2D},
        {3, 3, 3, 0x4A},   {5, 4, 3, 0x4A},   {4, 5, 3, 0x4A},   {3, 5, 3, 0x4A},
        {15, 3, 3, 0x4A},  {17, 5, 3, 0x4A},  {16, 5, 3, 0x4A},  {3, 17, 3, 0x4A},
        {5, 16, 3, 0x4A},  {4, 15, 3, 0x4A},  {5, 15, 4, 0x2D},  {16, 15, 3, 0x4A},
        {17, 17, 3, 0x4A}, {15, 15, 4, 0x2D}, {19, 19, 0, 0},
    };
    for (const Row& r : rows) {
        const int p = PointIndex(r.x, r.y);
        EXPECT_EQ(eng.pointClass[p], r.pointClass) << r.x << "," << r.y;
        EXPECT_EQ(eng.moveMap2[p], r.value) << r.x << "," << r.y;
        EXPECT_EQ(eng.moveMap1[p], r.value) << r.x << "," << r.y;
        EXPECT_EQ(eng.pointFlags[p], 0x40) << "every point of a 19x19 game";
    }
    // The virtual numbers' fixed entries.
    const uint8_t liberties[6] = {2, 2, 3, 3, 4, 4}, status[6] = {0x33, 0x33, 0xD3, 0xD3, 0xF1, 0xF1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(eng.chains.liberties[0x7A + i], liberties[i]) << i;
        EXPECT_EQ(eng.chains.stones[0x7A + i], 1) << i;
        EXPECT_EQ(eng.chains.status[0x7A + i], status[i]) << i;
    }
    // Entry 0 is no chain: its stone count holds the highest chain number allocated.
    EXPECT_EQ(eng.chains.stones[0], 1);
    EXPECT_EQ(eng.chains.status[3], 0xF0);
    NewGame(4);
    EXPECT_EQ(eng.moveMap2[PointIndex(3, 3)], 0x4A) << "off the 9x9 board too";
    EXPECT_EQ(eng.moveMap2[PointIndex(6, 6)], 0) << "the 9x9 corner";
    EXPECT_EQ(eng.moveMap2[PointIndex(10, 10)], 0x2D);
    EXPECT_EQ(eng.pointFlags[PointIndex(10, 10)], 0);
}

// Which friendly chain heads a merge, and so keeps its number: west is met
// before north.
TEST_F(EngineBoard, MergeHeadFollowsInterestMarksAndStatus) {
    struct Row {
        const char* what;
        uint8_t west, north;
        int interest;  // 0 none, 1 west, 2 north
        bool northHeads;
    };
    // Bit 0x08 of the status is the mark. An unmarked head gives way to a marked chain or, with
    // neither marked, to a greater status; a marked head stays even against 0x70. The chain of
    // interest takes the head whatever the statuses.
    const Row rows[] = {
        {"the greater status", 0x20, 0x30, 0, true},
        {"a smaller status stays behind", 0x30, 0x20, 0, false},
        {"a tie keeps the earlier direction", 0x30, 0x30, 0, false},
        {"a marked head stays", 0x38, 0x70, 0, false},
        {"only the new chain marked", 0x30, 0x18, 0, true},
        {"both marked", 0x18, 0x38, 0, false},
        {"the chain of interest", 0xF1, 0x20, 2, true},
        {"an interest head counts as marked", 0x20, 0x18, 1, false},
    };
    for (const Row& r : rows) {
        NewGame(9);
        // (9,10) and (10,9) touch only diagonally, so they are separate chains until (10,10) joins
        // them. The statuses are overwritten after both plays, so the merge sees the row's values.
        const uint8_t west = static_cast<uint8_t>(Play(9, 10, 1).value);
        const uint8_t north = static_cast<uint8_t>(Play(10, 9, 1).value);
        eng.chains.status[west] = r.west;
        eng.chains.status[north] = r.north;
        eng.chainOfInterest = r.interest == 1 ? west : r.interest == 2 ? north : 0;
        const EngineResult merged = Play(10, 10, 1);
        const uint8_t head = r.northHeads ? north : west;
        EXPECT_EQ(merged.value, head) << r.what;
        EXPECT_EQ(At(9, 10), head) << r.what;
        EXPECT_EQ(At(10, 9), head) << r.what;
        EXPECT_EQ(eng.chains.stones[head], 3) << r.what;
        // The absorbed number must end with no liberties, since that is how a new stone finds a
        // free number.
        EXPECT_EQ(eng.chains.liberties[r.northHeads ? west : north], 0) << r.what;
    }
}

// Once every real number of colour 1 is taken, its stones take virtual numbers
// by their liberties; plays beside them move their class, and a one-liberty
// stone gets its number from a single stone turned virtual.
TEST_F(EngineBoard, StonesTakeVirtualNumbersWhenRealOnesRunOut) {
    ASSERT_EQ(Play(15, 15, 1).value, 3);
    // A nonzero liberty count is enough to make a number look taken to a new stone. The stone
    // counts stay 0, which matters below, where numbers are searched by stones.
    for (int n = 5; n < 0x7A; n += 2)
        eng.chains.liberties[n] = 1;

    struct Row {
        int x, y;
        uint8_t number;
    };
    // An open stone has four liberties, one on the edge three and one in the corner two, so they
    // get 0x7F, 0x7D and 0x7B.
    for (const Row& r : {Row{10, 10, 0x7F}, Row{1, 10, 0x7D}, Row{1, 1, 0x7B}}) {
        EXPECT_EQ(Play(r.x, r.y, 1).value, r.number) << r.x << "," << r.y;
        EXPECT_EQ(At(r.x, r.y), r.number);
    }
    EXPECT_EQ(eng.chains.stones[0], 3) << "a virtual number is not the highest allocated";

    // An opposing stone beside a virtual stone takes one liberty class off it.
    ASSERT_FALSE(Play(11, 10, 2).refused);
    EXPECT_EQ(At(10, 10), 0x7D);
    // At the lowest class it becomes a real chain with one liberty, numbered by stone count.
    ASSERT_FALSE(Play(2, 1, 2).refused);
    // Number 5 was marked taken only by its liberties. Its stone count is still 0, so this search
    // finds it.
    EXPECT_EQ(At(1, 1), 5);
    EXPECT_EQ(eng.chains.liberties[5], 1);
    EXPECT_EQ(eng.chains.stones[5], 1);
    EXPECT_EQ(eng.chains.status[5], 0);

    // A friendly stone absorbs a virtual one: class liberties + its own - 1.
    EXPECT_EQ(Play(10, 9, 1).value, 7);
    EXPECT_EQ(At(10, 10), 7);
    EXPECT_EQ(eng.chains.stones[7], 2);
    // The stone at (10,10) was down to three liberties, and the new one has three of its own. One
    // of the old three is the point just filled: 3 + 3 - 1 = 5.
    EXPECT_EQ(eng.chains.liberties[7], 5);

    // A one-liberty stone: the single stone with four liberties turns virtual.
    ASSERT_FALSE(Play(18, 19, 2).refused);
    // No virtual number stands for one liberty, so this stone needs a real one. The lone stone at
    // (15,15) gives up 3 and becomes 0x7F.
    EXPECT_EQ(Play(19, 19, 1).value, 3);
    EXPECT_EQ(At(15, 15), 0x7F);
    EXPECT_EQ(eng.chains.liberties[3], 1);
    EXPECT_EQ(eng.chains.stones[3], 1);
}

// A play given up for want of a chain number leaves the virtual stone it absorbed
// raised on the board; later trials count that stone's empty neighbours as the
// frame holds it.
TEST_F(EngineBoard, TrialsAfterAnAbandonedPlayCountTheStoneItLeftRaised) {
    ASSERT_EQ(Play(3, 3, 1).value, 3);
    ASSERT_EQ(Play(5, 3, 1).value, 5);
    for (int n = 7; n < 0x7A; n += 2)
        eng.chains.liberties[n] = 1;
    ASSERT_EQ(Play(10, 10, 1).value, 0x7F);
    // With the stone counts set as well, the search by stones finds no free number either, so the
    // next play cannot be completed.
    for (int n = 7; n < 0x7A; n += 2)
        eng.chains.stones[n] = 1;
    // The exception is caught here and the test goes on with the state as the abandoned play left
    // it.
    EXPECT_THROW(Play(10, 9, 1), EngineAbandoned);
    ASSERT_GE(At(10, 10), 0x80);
    ASSERT_FALSE(CallSlot(39, PointIndex(4, 3), 1).refused);
    // Joining (3,3) and (5,3) through (4,3) gives a row of three with 8 liberties. The other 4 are
    // the empty neighbours of the raised stone at (10,10), though it does not touch that row.
    EXPECT_EQ(eng.playResultLiberties, 8 + 4);
}

// The variant rules: a suicide takes the player's own chains off instead.
TEST_F(EngineBoard, VariantSuicideRemovesTheOwnChains) {
    ASSERT_FALSE(Play(1, 2, 1).refused);
    ASSERT_FALSE(Play(2, 1, 2).refused);
    ASSERT_FALSE(Play(2, 2, 2).refused);
    ASSERT_FALSE(Play(1, 3, 2).refused);
    // (1,1) is the last liberty of the stone at (1,2), and filling it captures nothing.
    EXPECT_TRUE(Play(1, 1, 1).refused) << "mode 0 refuses it";
    eng.header.mode = 1;
    const EngineResult result = Play(1, 1, 1);
    EXPECT_FALSE(result.refused);
    // No chain holds the stone, so 0xFF stands in for a number. `lastPlayResult` is 0xFF after a
    // refused play too, so only `refused` tells the two apart.
    EXPECT_EQ(result.value, 0xFF);
    EXPECT_EQ(At(1, 1), 0) << "the stone is not placed";
    EXPECT_EQ(At(1, 2), 0) << "the own chain is taken off";
    // The count is negative when the player loses stones. Only the stone at (1,2) counts, not the
    // one that was not placed.
    EXPECT_EQ(static_cast<int8_t>(eng.header.captureCount), -1);
    EXPECT_EQ(eng.header.koPoint, 0);
    EXPECT_EQ(eng.lastPlayResult, 0xFF);
    EXPECT_EQ(eng.playResultLiberties, 0);
}

// The reading cache is marked at the point and six or four points on each side
// whose neighbour is on the board.
TEST_F(EngineBoard, ReadingCacheIsMarkedOnTheSidesOnTheBoard) {
    struct Step {
        int dx, dy;
    };
    // The south side mirrors these six offsets by negating dy, and the east side mirrors the west
    // ones by negating dx.
    const Step north[] = {{-1, -2}, {0, -2}, {1, -2}, {-1, -1}, {0, -1}, {1, -1}};
    const Step west[] = {{-2, 0}, {-1, 0}, {-2, -1}, {-2, 1}};
    struct Row {
        int x, y;
        bool n, s, w, e;
    };
    // Only the direct neighbour decides whether a side is marked. At (10,1) the north six are left
    // out, yet the west and east sides still mark points in the row above the board.
    for (const Row& r : {Row{10, 10, true, true, true, true}, Row{10, 1, false, true, true, true},
                         Row{19, 19, true, false, true, false}}) {
        for (int p = 0; p < kFramePoints; ++p)
            eng.readingCache[p] = 0;
        eng.currentDepth = 0;
        const int p = PointIndex(r.x, r.y);
        CallSlot(72, p);
        std::vector<int> expected = {p};
        for (const Step& st : north) {
            if (r.n)
                expected.push_back(p + st.dx + kFrameWidth * st.dy);
            if (r.s)
                expected.push_back(p + st.dx - kFrameWidth * st.dy);
        }
        for (const Step& st : west) {
            if (r.w)
                expected.push_back(p + st.dx + kFrameWidth * st.dy);
            if (r.e)
                expected.push_back(p - st.dx + kFrameWidth * st.dy);
        }
        // The whole frame is compared, so a mark outside the expected points fails as well as a
        // missing one.
        for (int q = 0; q < kFramePoints; ++q) {
            const bool marked = std::find(expected.begin(), expected.end(), q) != expected.end();
            EXPECT_EQ(eng.readingCache[q], marked ? 0xFF : 0) << r.x << "," << r.y << " at " << q;
        }
        EXPECT_EQ(eng.currentDepth, eng.readingDepth);
    }
}

// A chain that gains liberties from a play loses its status unless a reader
// marked or settled it; four liberties or more always give 0xF1.
TEST_F(EngineBoard, ExtendingAChainResetsItsStatusByTheRules) {
    struct Row {
        const char* what;
        std::vector<std::pair<int, int>> others;
        std::pair<int, int> extension;
        uint8_t before, after;
    };
    const std::vector<std::pair<int, int>> threeSides = {{9, 10}, {10, 9}, {11, 10}};
    const std::vector<std::pair<int, int>> narrow = {{9, 10}, {10, 9}, {11, 10}, {9, 11}, {11, 11}};
    const std::vector<std::pair<int, int>> twoSides = {{9, 10}, {10, 9}};
    // With three sides taken, the stone goes from one liberty to three, which resets 0x20 but not
    // the marked 0x28 or 0xA0. In the narrow position it has one before and one after, so the
    // status stays. With two sides taken it reaches four, and even the marked status becomes 0xF1.
    const Row rows[] = {
        {"liberties grew", threeSides, {10, 11}, 0x20, 0xF1},
        {"grew, marked", threeSides, {10, 11}, 0x28, 0x28},
        {"grew, settled", threeSides, {10, 11}, 0xA0, 0xA0},
        {"no more liberties", narrow, {10, 11}, 0x20, 0x20},
        {"four liberties", twoSides, {11, 10}, 0x28, 0xF1},
    };
    for (const Row& r : rows) {
        NewGame(9);
        const uint8_t chain = static_cast<uint8_t>(Play(10, 10, 1).value);
        for (const auto& [x, y] : r.others)
            ASSERT_FALSE(Play(x, y, 2).refused) << r.what;
        // Written after the opposing stones and just before the extension, so the extension starts
        // from exactly this status.
        eng.chains.status[chain] = r.before;
        EXPECT_EQ(Play(r.extension.first, r.extension.second, 1).value, chain) << r.what;
        EXPECT_EQ(eng.chains.status[chain], r.after) << r.what;
    }
}

} // namespace
