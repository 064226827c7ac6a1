// Boundary evaluation: eye values of strongly owned points and the area code a
// boundary shape measures behind a point.
#include "groups/EngineGroupLife.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

class BoundaryTest : public ::testing::Test {
protected:
    void Position(const std::vector<std::string>& rows) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.lastPlayResult = 0;
        for (auto* map : {&eng.influence, &eng.workingArea})
            map->cells.fill(0);
        for (auto* map : {&eng.eyeValueMap, &eng.areaMark, &eng.groupNumber})
            map->cells.fill(0);
    }
    static void Evaluate() { life::EvaluateBoundaries(); }
};

const std::vector<std::string> kEmpty(9, ".........");

TEST_F(BoundaryTest, StronglyOwnedPointsGetEyeValuesFromTheirNeighbours) {
    Position(kEmpty);
    const int p = At(5, 5);
    const int w = p - 1, n = p - kFrameWidth, e = p + 1, s = p + kFrameWidth;
    struct {
        int sign;
        int west, north, east, south;
        int weight;
    } const cases[] = {
        {1, 3, 6, 4, 0, 6},    // the first strong neighbour decides
        {1, 3, 4, 6, 0, 0},    // a 4 before it leaves 0
        {1, 3, 5, 0, 0, 12},   // threes no more than fives
        {1, 3, 3, 5, 0, 9},    // one three more
        {1, 3, 3, 0, 0, 6},    // two more
        {-1, -3, -6, 0, 0, 6}, // the mirror for colour 2
    };
    for (const auto& c : cases) {
        Position(kEmpty);
        eng.influence[p] = static_cast<int8_t>(6 * c.sign);
        eng.influence[w] = static_cast<int8_t>(c.west);
        eng.influence[n] = static_cast<int8_t>(c.north);
        eng.influence[e] = static_cast<int8_t>(c.east);
        eng.influence[s] = static_cast<int8_t>(c.south);
        Evaluate();
        EXPECT_EQ(eng.eyeValueMap[p], c.weight) << c.west << " " << c.north << " " << c.east;
    }
}

TEST_F(BoundaryTest, PointsWithoutAShapeKeepTheirAreaCode) {
    Position(kEmpty);
    const int open = At(5, 5), zero = At(4, 4);
    eng.workingArea[open] = 5;
    eng.workingArea[zero] = 0;
    eng.eyeValueMap[zero + 1] = 6;
    Evaluate();
    EXPECT_EQ(eng.workingArea[open], 5) << "all four neighbours empty";
    EXPECT_EQ(eng.workingArea[zero], 0);
}

// A centre point with own stones west, east, south and on both southern
// diagonals, and an empty point north; the points behind the southern stone
// carry eye values.
class SouthAnchoredTest : public BoundaryTest {
protected:
    void SetUp() override {
        Position({
            ".........",
            ".........",
            ".........",
            "....X....",
            "...XXX...",
            "...X.X...",
            ".........",
            ".........",
            ".........",
        });
        p = At(5, 4);
        const int group = 1;
        for (int q : {p - 1, p + 1, p + kFrameWidth, p + kFrameWidth - 1, p + kFrameWidth + 1,
                      p + 2 * kFrameWidth, p + 3 * kFrameWidth, p + 3 * kFrameWidth + 1,
                      p + 4 * kFrameWidth})
            eng.groupNumber[q] = group;
        GroupDanger(group) = 0;
        eng.workingArea[p] = 5;
        eng.influence[p] = 5;
        eng.influence[p - kFrameWidth] = 2;
        eng.areaMark[p] = 0x04;
    }
    int p = 0;
};

TEST_F(SouthAnchoredTest, FloodCountStopsAtTheCap) {
    struct {
        std::vector<int> weights; // eye values of the points behind, nearest first
        int code;
    } const cases[] = {
        {{6, 6}, 6},    // capped at 12: half 6, and (6 + 6) / 2
        {{6, 6, 6}, 6}, // whatever lies beyond
        {{6}, 4},       // half 3, and (3 + 6) / 2
        {{}, 0},        // nothing behind
    };
    const int behind[] = {p + 3 * kFrameWidth, p + 3 * kFrameWidth + 1, p + 4 * kFrameWidth};
    for (const auto& c : cases) {
        SetUp();
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            eng.eyeValueMap[behind[i]] = static_cast<uint8_t>(c.weights[i]);
        Evaluate();
        EXPECT_EQ(eng.workingArea[p], c.code) << c.weights.size() << " weights";
    }
}

TEST_F(SouthAnchoredTest, NorthernPointAndEyeFlagsDecideWhetherToFlood) {
    struct {
        int northInfluence, ownInfluence;
        uint8_t eyeFlags;
        int code;
    } const cases[] = {
        {2, 3, 0x04, 0}, // exactly 3 at the point itself
        {0, 5, 0x04, 0}, // nothing of the owner north
        {2, 5, 0x00, 5}, // no eye flag: nothing written
    };
    for (const auto& c : cases) {
        SetUp();
        eng.eyeValueMap[p + 3 * kFrameWidth] = 6;
        eng.influence[p - kFrameWidth] = static_cast<int8_t>(c.northInfluence);
        eng.influence[p] = static_cast<int8_t>(c.ownInfluence);
        eng.areaMark[p] = c.eyeFlags;
        Evaluate();
        EXPECT_EQ(eng.workingArea[p], c.code) << c.northInfluence << " " << c.ownInfluence;
    }
}

TEST_F(SouthAnchoredTest, ColourTwoPointsAreSeenFromTheirOwner) {
    // The same shape for the other colour: codes keep their sign.
    const ValueMap groups = eng.groupNumber;
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        "....O....",
        "...OOO...",
        "...O.O...",
        ".........",
        ".........",
        ".........",
    }));
    eng.lastPlayResult = 0;
    const int group = 2;
    for (int q = 0; q <= kLastPoint; ++q)
        eng.groupNumber[q] = groups[q] != 0 ? group : 0;
    eng.influence.cells.fill(0);
    eng.workingArea[p] = -5;
    eng.influence[p] = -5;
    eng.influence[p - kFrameWidth] = -2;
    eng.areaMark[p] = 0x04;
    eng.eyeValueMap[p + 3 * kFrameWidth] = 6;
    eng.eyeValueMap[p + 3 * kFrameWidth + 1] = 6;
    Evaluate();
    EXPECT_EQ(eng.workingArea[p], -6);
}

TEST_F(BoundaryTest, FourWayFloodFromTheSouthStartsWithTheSideItsOpenDiagonalJoins) {
    // An empty centre point with own stones on all four sides; of the diagonals
    // only the south-western one is own. The south flood takes the western stone
    // in as a start, so the western stone's eye value is not counted; but its look
    // two rows up from the point below the southern stone lands on the centre
    // point and takes the eastern stone in beside it, and with it the east's 10:
    // the south half is 6, and the smallest halves are the north's and east's 5.
    Position({
        ".........",
        ".........",
        ".........",
        "....X....",
        "...X.X...",
        "....X....",
        ".........",
        ".........",
        ".........",
    });
    const int p = At(5, 5);
    const int west = p - 1, east = p + 1, north = p - kFrameWidth, south = p + kFrameWidth;
    for (int q : {west, east, north, south, south - 1})
        eng.groupNumber[q] = 1;
    GroupDanger(1) = 0;
    eng.workingArea[p] = 5;
    eng.influence[p] = 5;
    eng.areaMark[p] = 0x04;
    eng.eyeValueMap[north - kFrameWidth] = 10; // north flood: half 5
    eng.eyeValueMap[east + 1] = 10;            // east flood: half 5
    eng.eyeValueMap[south + kFrameWidth] = 4;  // south flood: 4 + 10, capped at 12
    eng.eyeValueMap[west] = 6;
    Evaluate();
    EXPECT_EQ(eng.workingArea[p], (5 + 6) / 2);
}

TEST_F(BoundaryTest, CentreRowsThatDecideWithoutAFlood) {
    // An empty centre point with area code 5; the cells around it hold own (X) or
    // other (O) stones, some of them dead, in the first view the evaluation takes.
    Position(kEmpty);
    const int p = At(5, 5);
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    auto cellPoint = [&](int cell) { return CallSlot(129, p, cell).value; };
    int points[4];
    for (int cell = 0; cell < 4; ++cell)
        points[cell] = cellPoint(cell);
    struct Stone {
        int cell;
        char colour;
        bool dead;
    };
    struct Case {
        const char* name;
        std::vector<Stone> stones;
        int influence; // the owner's at p
        int code;
    } const cases[] = {
        {"own stone south dead", {{3, 'X', true}}, 5, 0},
        {"own stones south and north, north dead", {{3, 'X', false}, {1, 'X', true}}, 5, 0},
        {"own on all four sides, west dead",
         {{3, 'X', false}, {1, 'X', false}, {0, 'X', true}, {2, 'X', false}},
         5,
         0},
        {"own west, east and south, a dead other stone north, 3 at the point",
         {{3, 'X', false}, {1, 'O', true}, {0, 'X', false}, {2, 'X', false}},
         3,
         0},
        {"own west, east and south, a live other stone north",
         {{3, 'X', false}, {1, 'O', false}, {0, 'X', false}, {2, 'X', false}},
         5,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(kEmpty);
        for (const Stone& stone : c.stones)
            for (int x = 1; x <= 9; ++x)
                for (int y = 1; y <= 9; ++y)
                    if (At(x, y) == points[stone.cell])
                        rows[9 - y][x - 1] = stone.colour;
        Position(rows);
        for (const Stone& stone : c.stones)
            if (stone.dead)
                eng.chains.status[eng.board[points[stone.cell]]] |= 0x08;
        eng.workingArea[p] = 5;
        eng.influence[p] = static_cast<int8_t>(c.influence);
        eng.areaMark[p] = 0x04;
        Evaluate();
        EXPECT_EQ(eng.workingArea[p], c.code);
    }
}

TEST_F(BoundaryTest, DeadOtherStoneBesideASafeOneIsFloodedAroundFromBothOwnSides) {
    // W own, N empty, E other, S own, SW other: with the eastern stone dead and the
    // south-western one safe, the floods from S and from W give the smaller half,
    // written without a closing adjustment; with the eastern stone alive the
    // shape has hit and nothing more happens.
    Position(kEmpty);
    const int p = At(5, 5);
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    int points[5];
    for (int cell = 0; cell < 5; ++cell)
        points[cell] = CallSlot(129, p, cell).value;
    const int west = points[0], east = points[2], south = points[3], southWest = points[4];
    const int beyondSouth = 2 * south - p, beyondWest = 2 * west - p;
    std::vector<std::string> rows(kEmpty);
    for (auto [point, colour] : {std::pair{west, 'X'}, std::pair{south, 'X'}, std::pair{east, 'O'},
                                 std::pair{southWest, 'O'}})
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (At(x, y) == point)
                    rows[9 - y][x - 1] = colour;
    for (const bool eastDead : {true, false}) {
        SCOPED_TRACE(eastDead ? "eastern stone dead" : "eastern stone alive");
        Position(rows);
        eng.chains.status[eng.board[east]] = eastDead ? 0x08 : 0x80;
        eng.chains.status[eng.board[southWest]] = 0x80;
        for (int q : {west, south, beyondSouth, beyondWest})
            eng.groupNumber[q] = 1;
        eng.groupNumber[southWest] = 2;
        GroupDanger(1) = 0;
        GroupDanger(2) = 0;
        eng.eyeValueMap[beyondSouth] = 8; // the south flood: half 4
        eng.eyeValueMap[beyondWest] = 4;  // the west flood: half 2
        eng.workingArea[p] = 5;
        eng.influence[p] = 5;
        eng.areaMark[p] = 0x04;
        Evaluate();
        EXPECT_EQ(eng.workingArea[p], eastDead ? 2 : 5);
    }
}

// A first-line point between two own stones with a third inward of it; the
// points behind the inward stone carry eye values.
class FirstLineTest : public BoundaryTest {
protected:
    void SetUp() override {
        Position({
            ".........",
            ".........",
            ".........",
            ".........",
            ".........",
            ".........",
            ".........",
            "....X....",
            "...X.X...",
        });
        p = At(5, 1);
        inward = At(5, 2);
        for (int q : {At(4, 1), At(6, 1), inward, At(4, 2), At(6, 2), At(4, 3), At(5, 3), At(6, 3)})
            eng.groupNumber[q] = 1;
        eng.workingArea[p] = 5;
    }
    int p = 0, inward = 0;
};

TEST_F(FirstLineTest, TwoSidedPointIsMeasuredBehindTheInwardStone) {
    struct {
        std::vector<int> weights; // at (5,3) and (6,3)
        uint8_t eyeFlags;
        uint8_t inwardStatus;
        int code;
    } const cases[] = {
        {{6, 6}, 0, 0, 6},    // capped: half 6, (6 + 6) / 2
        {{6}, 0, 0, 4},       // half 3, (3 + 6) / 2
        {{6}, 0x01, 0, 3},    // contested: no closing adjustment
        {{6, 6}, 0, 0x08, 0}, // the inward stone is dead
    };
    for (const auto& c : cases) {
        SetUp();
        const int behind[] = {At(5, 3), At(6, 3)};
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            eng.eyeValueMap[behind[i]] = static_cast<uint8_t>(c.weights[i]);
        eng.areaMark[p] = c.eyeFlags;
        eng.chains.status[eng.board[inward]] = c.inwardStatus;
        Evaluate();
        EXPECT_EQ(eng.workingArea[p], c.code) << c.weights.size() << " " << int(c.eyeFlags);
    }
}

TEST_F(FirstLineTest, NoInwardStoneNoShape) {
    Position({
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        "...X.X...",
    });
    eng.workingArea[p] = 5;
    Evaluate();
    EXPECT_EQ(eng.workingArea[p], 5);
}

// A second-line point with own stones on one side and inward, an other stone
// two points along the line on the own side, and the inward diagonal beyond the
// own side empty.
TEST_F(BoundaryTest, OneSidedSecondLinePointNeedsRoomForAnOtherStoneOnItsDiagonal) {
    struct {
        const char* inwardRow;
        int code;
    } const cases[] = {
        {"....X....", 3}, // an other stone there keeps two liberties: 0 / 2 + 3
        {"....X.X..", 5}, // it would have one: the code stays
    };
    for (const auto& c : cases) {
        Position({
            ".........",
            ".........",
            ".........",
            ".........",
            ".........",
            ".........",
            c.inwardRow,
            ".....XO..",
            ".........",
        });
        const int p = At(5, 2);
        eng.workingArea[p] = 5;
        Evaluate();
        EXPECT_EQ(eng.workingArea[p], c.code) << c.inwardRow;
    }
}

} // namespace
