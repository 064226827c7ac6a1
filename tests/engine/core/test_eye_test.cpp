// The eye test of strongly claimed points: sound diagonals, caps, marks and the
// values a failed point keeps.
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

// The slot takes the point and the claiming side, 1 or 2. It answers with refused and value, and
// writes to eng.influence and eng.areaMark.
constexpr int kTestEye = 238;

// Rows run from the top down: row index 0 is y = 9 and the first character is x = 1.
const std::vector<std::string> kEmpty9(9, ".........");

// A test builds a position, writes the area values and chain statuses by hand, then runs the eye
// test on one point. Positive values belong to colour 1 (X) and negative ones to colour 2 (O).
class EyeTest : public ::testing::Test {
protected:
    // Must come before Around and Status, which both read the board it sets up. It zeroes the area
    // values and eye marks, so a test sees only what it wrote itself or what the slot changed.
    void Position(const std::vector<std::string>& rows) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.influence.cells.fill(0);
        eng.areaMark.cells.fill(0);
    }
    // Area values around (x, y): the four diagonals and the four neighbours.
    static void Around(int x, int y, int diagonal, int neighbour) {
        // Only empty points get a value; stones keep the zero from Position. The centre is not
        // touched, so each test sets it separately.
        for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            if (eng.board[At(x + dx, y + dy)] == 0)
                eng.influence[At(x + dx, y + dy)] = static_cast<int8_t>(diagonal);
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            if (eng.board[At(x + dx, y + dy)] == 0)
                eng.influence[At(x + dx, y + dy)] = static_cast<int8_t>(neighbour);
    }
    // Applies to the whole chain of the stone at (x, y). The point must hold a stone, as an empty
    // one would write to entry 0.
    static void Status(int x, int y, uint8_t status) {
        eng.chains.status[eng.board[At(x, y)]] = status;
    }
    static EngineResult Test(int x, int y, int side) { return CallSlot(kTestEye, At(x, y), side); }
};

TEST_F(EyeTest, SoundCentrePointIsCappedAtSix) {
    // Side 2 runs the same case with all signs turned, so 9 is capped to 6 and -9 to -6.
    for (int side : {1, 2}) {
        const int sign = side == 1 ? 1 : -1;
        Position(kEmpty9);
        Around(5, 5, 4 * sign, 1 * sign);
        eng.influence[At(5, 5)] = static_cast<int8_t>(9 * sign);
        EXPECT_FALSE(Test(5, 5, side).refused);
        EXPECT_EQ(eng.influence[At(5, 5)], 6 * sign);
        EXPECT_EQ(eng.areaMark[At(5, 5)], 0);
    }
}

TEST_F(EyeTest, OpponentStonesOnTheDiagonals) {
    // O at (4, 4) and (6, 6) on the diagonals of (5, 5), X claiming the point.
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           ".....O...", ".........", "...O.....",
                                           ".........", ".........", "........."};
    Position(rows);
    // Four diagonals are counted. A firm stone (0xF1) takes two and a capturable one (0x11) takes
    // one, so two firm stones leave 4 - 2 - 2 = 0 and the point fails.
    Around(5, 5, 4, 1);
    eng.influence[At(5, 5)] = 9;
    Status(4, 4, 0xF1);
    Status(6, 6, 0xF1);
    EXPECT_TRUE(Test(5, 5, 1).refused) << "two firm stones take all four diagonals";

    // The position is rebuilt because the previous call has already changed the point's value and
    // marks. Now 4 - 2 - 1 = 1 diagonal is left, which still passes, but with 5 instead of 6.
    Position(rows);
    Around(5, 5, 4, 1);
    eng.influence[At(5, 5)] = 9;
    Status(4, 4, 0xF1);
    Status(6, 6, 0x11);
    EXPECT_FALSE(Test(5, 5, 1).refused) << "one firm and one capturable stone leave one";
    EXPECT_EQ(eng.influence[At(5, 5)], 5);
    EXPECT_EQ(eng.areaMark[At(5, 5)], 0x04) << "a weak eye";

    Position(rows);
    Around(5, 5, 4, 1);
    // Same stones as the weak eye above, with one neighbour no longer claimed. This has to follow
    // Around, which would set it back to 1.
    eng.influence[At(4, 5)] = 0;
    eng.influence[At(5, 5)] = 9;
    Status(4, 4, 0xF1);
    Status(6, 6, 0x11);
    const EngineResult failed = Test(5, 5, 1);
    EXPECT_TRUE(failed.refused) << "a weak eye needs every empty neighbour on its side";
    EXPECT_EQ(failed.value, 3) << "three or more open neighbours";
    EXPECT_EQ(eng.areaMark[At(5, 5)], 1);
}

TEST_F(EyeTest, DiagonalMarks) {
    // The firm O stone on (6, 6) takes two diagonals in every case, and only (4, 4) varies. A
    // doubtful diagonal or a ko there leaves a mark but costs nothing, so the value stays 6.
    struct Case {
        const char* name;
        int value;     // the empty diagonal's value
        bool ko;       // the empty diagonal is the ko point
        uint8_t flags; // eye flags afterwards
    };
    const std::vector<Case> cases = {
        {"doubtful diagonal", 3, false, 0x40},
        {"ko point on the diagonal", 4, true, 0x10},
        {"sound diagonal", 4, false, 0x00},
    };
    for (const Case& c : cases) {
        // Rebuilding also drops the ko point of the previous case; otherwise the last case would
        // find it still on (4, 4) and get 0x10 instead of no flag.
        Position({".........", ".........", ".........", ".....O...", ".........", ".........",
                  ".........", ".........", "........."});
        Around(5, 5, 4, 1);
        Status(6, 6, 0xF1);
        eng.influence[At(4, 4)] = static_cast<int8_t>(c.value);
        if (c.ko)
            eng.header.koPoint = static_cast<uint16_t>(At(4, 4));
        eng.influence[At(5, 5)] = 9;
        EXPECT_FALSE(Test(5, 5, 1).refused) << c.name;
        EXPECT_EQ(eng.areaMark[At(5, 5)], c.flags) << c.name;
        EXPECT_EQ(eng.influence[At(5, 5)], 6) << c.name;
    }
}

TEST_F(EyeTest, DiagonalBetweenTwoStonesIsTestedAsAMove) {
    // (4, 6) is a diagonal of (5, 5) with stones on both points between them; a
    // firm O stone on (6, 4) has already taken two of the four diagonals.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool ko;       // a ko point is pending elsewhere
        int value;     // the point's value afterwards
        uint8_t flags; // its eye flags
    };
    // X stands on (3, 6), (5, 6) and (4, 5), so an O stone on (4, 6) would have (4, 7) as its
    // single liberty.
    const std::vector<std::string> xAround = {".........", ".........", ".........",
                                              "..X.X....", "...X.....", ".....O...",
                                              ".........", ".........", "........."};
    // O stands on all four neighbours of (4, 6), which makes that diagonal an O eye.
    const std::vector<std::string> oEye = {".........", ".........", "...O.....",
                                           "..O.O....", "...O.....", ".....O...",
                                           ".........", ".........", "........."};
    const std::vector<Case> cases = {
        {"an O stone there would be in atari: the diagonal holds", xAround, false, 6, 0},
        {"with a ko pending the move has room: the diagonal is lost", xAround, true, 5, 0x04},
        {"an O eye: a doubtful diagonal, no loss", oEye, false, 6, 0x10},
    };
    for (const Case& c : cases) {
        Position(c.rows);
        // Gives every chain that has liberties the open status, so the O stone on (6, 4) counts as
        // firm. Entry 0 is left out because it stands for empty points.
        for (int c1 = 1; c1 < kFirstVirtualChain; ++c1)
            if (eng.chains.liberties[c1] != 0)
                eng.chains.status[c1] = kStatusOpen;
        Around(5, 5, 4, 1);
        // Takes back the 4 that Around wrote. With that value the diagonal would already count as
        // sound and no move there would need testing.
        eng.influence[At(4, 6)] = 0;
        eng.influence[At(5, 5)] = 9;
        // The corner is far from the eye, so what matters is that a ko is pending at all. The lost
        // diagonal leaves 4 - 2 - 1 = 1, hence the value 5.
        if (c.ko)
            eng.header.koPoint = static_cast<uint16_t>(At(9, 1));
        EXPECT_FALSE(Test(5, 5, 1).refused) << c.name;
        EXPECT_EQ(eng.influence[At(5, 5)], c.value) << c.name;
        EXPECT_EQ(eng.areaMark[At(5, 5)], c.flags) << c.name;
    }
}

// A first-line point has just two diagonals, here (4, 2) and (6, 2). One capturable stone leaves
// one and the value 5; two leave none, and the point is refused.
TEST_F(EyeTest, EdgePointWithCapturableStones) {
    const std::vector<std::string> one = {".........", ".........", ".........",
                                          ".........", ".........", ".........",
                                          ".........", "...O.....", "........."};
    Position(one);
    Around(5, 1, 4, 1);
    eng.influence[At(5, 1)] = 9;
    Status(4, 2, 0x11);
    EXPECT_FALSE(Test(5, 1, 1).refused);
    EXPECT_EQ(eng.influence[At(5, 1)], 5);

    Position({".........", ".........", ".........", ".........", ".........", ".........",
              ".........", "...O.O...", "........."});
    Around(5, 1, 4, 1);
    eng.influence[At(5, 1)] = 9;
    Status(4, 2, 0x11);
    Status(6, 2, 0x11);
    EXPECT_TRUE(Test(5, 1, 1).refused);
    EXPECT_EQ(eng.areaMark[At(5, 1)], 1);
}

TEST_F(EyeTest, FailedPointSurroundedByOwnStones) {
    // X all around (5, 5); firm O stones on two diagonals spoil the eye.
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           "...OX....", "...X.X...", "....XO...",
                                           ".........", ".........", "........."};
    // With no open neighbour, the value of the failed point depends on how many own stones around
    // it are in atari.
    struct Case {
        const char* name;
        int inAtari; // own neighbours read as single stones in atari
        int value;
    };
    for (const Case& c : std::vector<Case>{
             {"none in atari", 0, 1}, {"one single stone", 1, 2}, {"two in atari", 2, 0}}) {
        Position(rows);
        Status(4, 6, 0xF1);
        Status(6, 4, 0xF1);
        const std::pair<int, int> own[] = {{4, 5}, {6, 5}};
        // The liberty counts are overwritten directly, although the stones have more on the board.
        // The two stones are separate chains, so each write affects one neighbour only.
        for (int i = 0; i < c.inAtari; ++i)
            eng.chains.liberties[eng.board[At(own[i].first, own[i].second)]] = 1;
        const EngineResult result = Test(5, 5, 1);
        EXPECT_TRUE(result.refused) << c.name;
        EXPECT_EQ(result.value, c.value) << c.name;
    }
    // The same for colour 2, with the sign turned.
    std::vector<std::string> swapped = rows;
    for (std::string& row : swapped)
        for (char& ch : row)
            ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
    // Statuses and liberties must be set again, as the new position renumbers the chains. One
    // single stone in atari gave 2 for colour 1 and gives -2 here, and the mark is 2 instead of 1.
    Position(swapped);
    Status(4, 6, 0xF1);
    Status(6, 4, 0xF1);
    eng.chains.liberties[eng.board[At(4, 5)]] = 1;
    EXPECT_EQ(Test(5, 5, 2).value, -2);
    EXPECT_EQ(eng.areaMark[At(5, 5)], 2);
}

TEST_F(EyeTest, FirstLineDiagonalCutAlongTheEdge) {
    // (5, 2) claimed by X; its diagonal (4, 1) on the edge is cut through by the
    // safe O stone at (3, 1), and the point above the cut gets a weak claim. The
    // empty point beside (5, 2) has no chain, whatever entry 0 of the tables holds.
    for (auto [hostile, leftover] : {std::pair{true, 0}, {true, 4}, {false, 0}}) {
        Position({".........", ".........", ".........", ".........", ".........", ".........",
                  ".........", ".........", hostile ? "..O......" : "........."});
        // Empty points hold 0 on the board, so a lookup of their chain would land on entry 0. The
        // results for leftovers 0 and 4 must therefore agree.
        eng.chains.liberties[0] = static_cast<uint8_t>(leftover);
        Around(5, 2, 4, 1);
        eng.influence[At(4, 1)] = 1;
        // Around has just set this neighbour to 1, the very value expected after the cut. Back at
        // 0, a 1 found later must have been written by the eye test.
        eng.influence[At(5, 1)] = 0;
        if (hostile)
            Status(3, 1, 0xF1);
        eng.influence[At(5, 2)] = 9;
        EXPECT_FALSE(Test(5, 2, 1).refused);
        EXPECT_EQ(eng.influence[At(5, 1)], hostile ? 1 : 0);
    }
}

// Each call has one bad argument: point index 0, side 0, or a column beyond the nine of this
// board.
TEST_F(EyeTest, RefusesPointsOffTheBoard) {
    Position(kEmpty9);
    EXPECT_TRUE(CallSlot(kTestEye, 0, 1).refused);
    EXPECT_TRUE(CallSlot(kTestEye, At(5, 5), 0).refused);
    EXPECT_TRUE(CallSlot(kTestEye, At(10, 5), 1).refused);
}

} // namespace
