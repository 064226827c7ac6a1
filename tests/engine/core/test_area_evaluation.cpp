// The area pass over whole positions: empty boards, dead chains, evaluated points,
// area codes, and a 19x19 position against its recorded area map.
#include "engine/core/EngineModule19.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

constexpr int kResetEmptyPoints = 233, kComputeArea = 235;

std::vector<std::string> EmptyRows(int size) {
    return std::vector<std::string>(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
}

void SetStatus(int x, int y, uint8_t status) {
    eng.chains.status[eng.board[At(x, y)]] = status;
    eng.saved.chains.status[eng.board[At(x, y)]] = status;
}

void Evaluate() {
    CallSlot(kResetEmptyPoints);
    CallSlot(kComputeArea);
}

TEST(AreaEvaluation, EmptyBoardsAreNeutral) {
    for (int size : {9, 13, 19}) {
        ASSERT_TRUE(engine_test::SetUpPosition(EmptyRows(size)));
        eng.influence.cells.fill(7);
        Evaluate();
        for (int x = 1; x <= size; ++x)
            for (int y = 1; y <= size; ++y) {
                ASSERT_EQ(eng.influence[At(x, y)], 0) << size << ": " << x << "," << y;
                ASSERT_EQ(eng.workingArea[At(x, y)], 0) << size << ": " << x << "," << y;
                ASSERT_EQ(eng.emptyPoint[At(x, y)], kValuedPoint);
            }
        EXPECT_EQ(eng.territoryCount1, 0);
        EXPECT_EQ(eng.territoryCount2, 0);
    }
}

TEST(AreaEvaluation, DeadChainCountsSixPerStone) {
    std::vector<std::string> rows = EmptyRows(9);
    rows[4] = "...OOO...";
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    SetStatus(4, 5, 0x1F);
    Evaluate();
    EXPECT_EQ(eng.territoryCount2, 18);
    EXPECT_EQ(eng.territoryCount1, 0);
    for (int x : {4, 5, 6}) {
        EXPECT_EQ(eng.emptyPoint[At(x, 5)], kDeadStoneMark);
        EXPECT_EQ(eng.influence[At(x, 5)], 6) << "the opponent's firm claim on a dead stone";
    }
    EXPECT_GT(eng.influence[At(5, 6)], 0) << "the points beside the dead chain lean to colour 1";
}

TEST(AreaEvaluation, EvaluatedFourTurnsSixThenMeetsItsNeighbours) {
    struct Case {
        const char* name;
        int x, y;
        int value;     // influence afterwards
        int area;      // working area code afterwards
    };
    // The point keeps 4 from another module; its empty neighbours of value 0 cap
    // the 6 of step C to 3, and 3 is neutral: 0 in the open, 2 beside the edge.
    const std::vector<Case> cases = {{"centre", 5, 5, 3, 0}, {"edge", 5, 1, 3, 2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(engine_test::SetUpPosition(EmptyRows(9)));
        CallSlot(kResetEmptyPoints);
        eng.emptyPoint[At(c.x, c.y)] = kValuedPoint;
        eng.influence[At(c.x, c.y)] = 4;
        CallSlot(kComputeArea);
        EXPECT_EQ(eng.influence[At(c.x, c.y)], c.value) << c.name;
        EXPECT_EQ(eng.workingArea[At(c.x, c.y)], c.area) << c.name;
    }
    // A pending point with 4 is valued afresh.
    ASSERT_TRUE(engine_test::SetUpPosition(EmptyRows(9)));
    CallSlot(kResetEmptyPoints);
    eng.influence[At(5, 5)] = 4;
    CallSlot(kComputeArea);
    EXPECT_EQ(eng.influence[At(5, 5)], 0);
}

TEST(AreaEvaluation, LoneFirmStoneTakesItsSingleStoneValue) {
    std::vector<std::string> rows = EmptyRows(19);
    rows[9][9] = 'X';
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    SetStatus(10, 10, kStatusOpen);
    Evaluate();
    EXPECT_EQ(eng.influence[At(10, 10)], -2) << "alone in the centre: 2 against colour 1";
    EXPECT_EQ(eng.emptyPoint[At(10, 10)], 0);
    for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}})
        EXPECT_GT(eng.influence[At(x, y)], 0) << x << "," << y;
}

TEST(AreaEvaluation, FivesWithTwoWeakNeighboursSoften) {
    // Prepared values around (5, 5): 5 in the middle, 2 on weak neighbours, 6 on
    // the others; the rest of the board is valued afresh to 0.
    for (int weak : {2, 1}) {
        ASSERT_TRUE(engine_test::SetUpPosition(EmptyRows(9)));
        CallSlot(kResetEmptyPoints);
        const std::pair<int, int> around[] = {{4, 5}, {6, 5}, {5, 4}, {5, 6}};
        for (int i = 0; i < 4; ++i) {
            const int q = At(around[i].first, around[i].second);
            eng.emptyPoint[q] = kValuedPoint;
            eng.influence[q] = static_cast<int8_t>(i < weak ? 2 : 6);
        }
        eng.emptyPoint[At(5, 5)] = kValuedPoint;
        eng.influence[At(5, 5)] = 5;
        CallSlot(kComputeArea);
        // A five that stays is raised to 10 in the open, all eight around it empty.
        EXPECT_EQ(eng.influence[At(5, 5)], weak == 2 ? 3 : 10) << weak;
    }
}

TEST(AreaEvaluation, ThePassLeavesTheBoardAndTheKo) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", "..XO.....", ".X.XO....", "..XO.....", ".........",
        "....OX...", "...O.OX..", "....OX...", "........."}));
    CallSlot(202);
    const ByteMap board = eng.board;
    const ChainTables chains = eng.chains;
    eng.header.koPoint = static_cast<uint16_t>(At(9, 9));
    eng.viewOrientation = 2;
    eng.viewColourSwap = 1;
    Evaluate();
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(0, std::memcmp(&chains, &eng.chains, sizeof chains));
    EXPECT_EQ(eng.header.koPoint, At(9, 9));
    EXPECT_EQ(eng.viewOrientation, 2);
    EXPECT_EQ(eng.viewColourSwap, 1);
}

// A 19x19 middle game: its influence and working area maps after the area pass,
// row by row from the top.
const std::vector<std::string> kMiddleGame = {
    "...................", "...................", "...OX.......XO.....", "..O.OX....X..XO....",
    "...OX......XXO.....", "....X.........O....", "...................", "..X............O...",
    "...................", "...................", "...................", "..O.........X......",
    "...................", "...XX.......OO.....", "..XOOX.....O..O....", "..XO.OX....OXXO....",
    "...XOX......OO.....", "....X..............", "..................."};

std::string AreaMaps() {
    std::ostringstream out;
    for (const SignedMap* map : {&eng.influence, &eng.workingArea}) {
        for (int y = 19; y >= 1; --y) {
            for (int x = 1; x <= 19; ++x) {
                const int value = (*map)[At(x, y)];
                out << (x > 1 ? " " : "") << (value < 0 ? "" : " ") << value;
            }
            out << '\n';
        }
        out << '\n';
    }
    return out.str();
}

TEST(AreaEvaluation, MiddleGameMatchesItsRecordedMap) {
    ASSERT_TRUE(engine_test::SetUpPosition(kMiddleGame));
    // Statuses as the judging pass would leave them, set here so that the map
    // shows the area pass alone: the stones inside the other side's walls are
    // dead, one chain is unsettled, every other chain is safe.
    for (int c = 1; c < kFirstVirtualChain; ++c)
        if (eng.chains.liberties[c] != 0)
            eng.chains.status[c] = kStatusOpen;
    for (auto [x, y] : {std::pair{4, 5}, {6, 4}, {5, 3}, {13, 4}})
        SetStatus(x, y, 0x1F);
    SetStatus(14, 17, 0x11);
    eng.saved.chains = eng.chains;
    eng.saved.board = eng.board;
    Evaluate();
    const std::string maps = AreaMaps();
    const char* source = std::getenv("ZQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string path = std::string(source) + "/tests/fixtures/engine/area_map_19.txt";
    if (std::getenv("ZQ_WRITE_GOLDEN") != nullptr) {
        std::ofstream(path) << maps;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(maps, expected.str());
}

} // namespace
