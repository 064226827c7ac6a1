// The first- and second-line shape evaluators: amounts of single families from
// values of 0, and every edge point of random positions evaluated without a trace.
#include "shape/ShapeView.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

constexpr int kFirstLineSlot = 191;
constexpr int kSecondLineSlot = 192;

struct Values {
    int a, b;
    bool operator==(const Values&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "(A " << v.a << ", B " << v.b << ")";
}

bool SameCode(const CodeWorkingForm& x, const CodeWorkingForm& y) {
    return x.inner == y.inner && x.outer == y.outer && x.distance3 == y.distance3;
}

// Runs an evaluator from A = B = 0 with the code of p loaded, colour 1 viewed or,
// with `otherView`, colour 2; checks that the code comes back as it was loaded.
Values Evaluate(int slot, int p, bool otherView = false) {
    CallSlot(124, p);
    eng.viewColourSwap = 0;
    if (otherView)
        CallSlot(126);
    const CodeWorkingForm loaded = eng.loadedCode;
    shape::SetValues(0, 0);
    CallSlot(slot, p);
    EXPECT_TRUE(SameCode(eng.loadedCode, loaded)) << "the code ends in its loaded orientation";
    EXPECT_EQ(eng.viewOrientation, 0);
    EXPECT_EQ(eng.viewColourSwap, otherView ? 1 : 0);
    return {eng.candidateValueA, eng.candidateValueB};
}

void MarkChainAt(int x, int y) { eng.chains.status[eng.board[At(x, y)]] |= 0x08; }

// A 9x9 position from its lowest rows, y = 1 last.
std::vector<std::string> BottomRows(std::vector<std::string> rows) {
    std::vector<std::string> board(9 - rows.size(), ".........");
    board.insert(board.end(), rows.begin(), rows.end());
    return board;
}

TEST(FirstLineShape, TwoOnePointBesideOwnCornerStone) {
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".X.......", "X........"})));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), (Values{-12, -12}));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1), true), (Values{0, 0}))
        << "an other stone above judges nothing";
    MarkChainAt(2, 2);
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), (Values{0, 0})) << "a marked chain above";
}

TEST(FirstLineShape, OpenEdgeWithoutRowsCostsTheOtherSide) {
    engine_test::SetUpEmptyBoard(4);
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(5, 1)), (Values{0, -3}));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(1, 5)), (Values{0, -3}));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 9)), (Values{0, -3})) << "a 2-1 point";
}

void SetStatusAt(int x, int y, uint8_t status) { eng.chains.status[eng.board[At(x, y)]] = status; }

TEST(FirstLineShape, TwoOwnStonesBesideInAtariGainTwelve) {
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({"...OXO...", "..OX.XO.."})));
    for (int x : {4, 5, 6})
        SetStatusAt(x, x == 5 ? 2 : 1, 0x11);
    ASSERT_EQ(eng.chains.liberties[eng.board[At(4, 1)]], 1);
    ASSERT_EQ(eng.chains.liberties[eng.board[At(5, 2)]], 2);
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(5, 1)), (Values{12, 12}));
}

// The rows of an own stone above a first-line point, one small position each,
// the point at (5,1); X is the side in view.
TEST(FirstLineShape, RowsOfAnOwnStoneAbove) {
    struct Case {
        const char* row;
        std::vector<std::string> rows;  // from y = 3 down to the edge row
        Values values;
    };
    const Case cases[] = {
        {"two opponent stones beside, three liberties above", {".........", "....X....", "...O.O..."}, {10, 10}},
        {"two opponent stones beside, two liberties above", {"....O....", "...OX....", "...O.O..."}, {0, 0}},
        {"own stone beside in atari under an opponent stone", {".........", "...OX....", "..OX.O..."}, {10, 10}},
        {"own stone beside, opponent chain of three liberties", {".........", "...OX.X..", "...X.OO.."}, {5, 5}},
        {"opponent chain beside, one liberty above", {"....O....", "...OXO...", "...O....."}, {4, -4}},
        {"opponent chain beside, opponent stone on the far diagonal", {".........", "....XO...", "...O....."}, {8, 8}},
        {"own stone beside, opponent diagonal stone in atari", {".....X...", "...OXOX..", "...X..O.."}, {-6, -6}},
        {"own stones on both diagonals", {".........", "...XXX...", "........."}, {-10, -10}},
        {"nothing two along the edge", {".........", "....X....", "........."}, {-10, -6}},
        {"opponent stones two along on both sides", {".........", "....X....", "..O...O.."}, {3, 0}},
        {"opponent stone two along, own stone below the far diagonal", {".....X...", "....X....", "..O......"},
         {-2, -4}},
        {"opponent stones on both diagonals, own stone on top", {"....X....", "...OXO...", "........."}, {12, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows(c.rows)));
        EXPECT_EQ(Evaluate(kFirstLineSlot, At(5, 1)), c.values);
    }
}

// The rows of a first-line point with the point above it empty, the point at (5,1).
TEST(FirstLineShape, RowsOfAnEmptyPointAbove) {
    struct Case {
        const char* row;
        std::vector<std::string> rows;  // from y = 3 down to the edge row
        Values values;
    };
    const Case cases[] = {
        {"an opponent stone beside", {".........", ".........", "...O....."}, {0, 0}},
        {"own stones beside, nothing above", {".........", ".........", "...X.X..."}, {-4, 0}},
        {"own stones beside under three opponent stones", {"....O....", "...O.O...", "...X.X..."}, {2, 4}},
        {"own stones on both diagonals", {".........", "...X.X...", "........."}, {0, -6}},
        {"own stone beside with two liberties, own far diagonal", {".........", ".....X...", "..OX....."}, {4, 0}},
        {"own stone beside, open above", {".........", ".........", "...X....."}, {-8, -8}},
        {"one own diagonal, no row", {".........", "...X.....", "........."}, {-3, -3}},
        {"own stone on top, opponent stone beside it", {"...OX....", ".........", "........."}, {-10, -8}},
        {"own stone on top alone", {"....X....", ".........", "........."}, {0, -6}},
        {"own stone two along, opponent stone far up", {"......O..", ".........", "..X......"}, {0, 4}},
        {"own stones two along on both sides", {".........", ".........", "..X...X.."}, {-6, 0}},
        {"own and opponent stone on the third line", {"...X.O...", ".........", "........."}, {-5, -5}},
        {"opponent stone far up, own stone on the third line", {"..O..X...", ".........", "........."},
         {-10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows(c.rows)));
        EXPECT_EQ(Evaluate(kFirstLineSlot, At(5, 1)), c.values);
    }
}

void SetAllStatuses(uint8_t status) {
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        if (eng.chains.liberties[chain] != 0)
            eng.chains.status[chain] = status;
}

TEST(SecondLineShape, TwoOtherStonesBesideAnOwnStoneBelow) {
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({"....X....", "...O.O...", "....X...."})));
    SetAllStatuses(0x11);
    EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2)), (Values{10, 10}));
    for (const auto& [x, y] : {std::pair{5, 3}, std::pair{4, 2}, std::pair{6, 2}}) {
        SetAllStatuses(0x11);
        MarkChainAt(x, y);
        EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2)), (Values{0, 0}))
            << "a marked chain at " << x << "," << y;
    }
}

// An own stone below P between two own stones: the other side's stone on P would
// have one liberty, so the orientation costs both sides 4 whichever colour is viewed.
TEST(SecondLineShape, ProbeGateProbesTheOtherSideInEitherView) {
    for (const bool otherView : {false, true}) {
        SCOPED_TRACE(otherView ? "colour 2 viewed" : "colour 1 viewed");
        const char own = otherView ? 'O' : 'X';
        std::string beside = "...X.X...", below = "....X....";
        std::replace(beside.begin(), beside.end(), 'X', own);
        std::replace(below.begin(), below.end(), 'X', own);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".........", beside, below})));
        SetAllStatuses(0xF1);
        EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2), otherView), (Values{-4, -4}));
    }
}

TEST(SecondLineShape, TwoTwoPointIsJudgedInBothOrientations) {
    // Symmetric across the diagonal: each orientation finds the same shape, own stones
    // on two diagonals and the other side's on the third.
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({"X.O......", ".........", "..X......"})));
    EXPECT_EQ(Evaluate(kSecondLineSlot, At(2, 2)), (Values{16, 8}));
}

TEST(SecondLineShape, ClassifiersLeaveASettledChainWithFourLibertiesAlone) {
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".........", "...X.X...", "........."})));
    SetAllStatuses(0xF1);
    CallSlot(124, At(5, 2));
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    EXPECT_EQ(CallSlot(193, At(5, 2)).value, 0);
    EXPECT_EQ(CallSlot(194, At(5, 2)).value, 0);
    SetAllStatuses(0x11);
    EXPECT_EQ(CallSlot(193, At(5, 2)).value, 2) << "an open chain";
}

// The rows that turn the code or place trial stones leave no trace behind.
TEST(SecondLineShape, HalfTurnAndTrialRowsLeaveThePosition) {
    const std::vector<std::vector<std::string>> positions = {
        BottomRows({"....O....", "...OXO...", ".........", "........."}),  // above in atari
        BottomRows({"....XO...", "...O.....", ".....O..."}),               // the trial hane
    };
    for (const auto& rows : positions) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        SetAllStatuses(0x11);
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        Evaluate(kSecondLineSlot, At(5, 2));
        Evaluate(kSecondLineSlot, At(5, 2), true);
        eng.header.captureCount = before.captureCount;
        EXPECT_TRUE(engine_test::PositionBytes::Take() == before);
    }
}

// Every first- and second-line point of random positions, in both views.
TEST(SecondLineShape, OwnAndOtherBesideWithAnOtherStoneAboveTheOwnOne) {
    // P (5,2); own (4,2), other (6,2), other above the own stone at (4,3). Each
    // opponent probe that succeeds at (4,4) or (3,3) costs B 2.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Values expected;
    };
    const Case cases[] = {
        {"both probes succeed", BottomRows({".........", "...O.....", "...X.O...", "........."}),
         {0, -4}},
        {"an own stone where the second probe goes",
         BottomRows({".........", "..XO.....", "...X.O...", "........."}), {0, -2}},
        {"the mirror", BottomRows({".........", ".....O...", "...O.X...", "........."}), {0, -4}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine_test::SetUpPosition(c.rows)) << c.name;
        SetAllStatuses(0xF1);
        EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2)), c.expected) << c.name;
    }
}

TEST(EdgeShapes, EveryEdgePointOfRandomPositionsLeavesThePosition) {
    int evaluated = 0;
    engine_test::ForJudgedRandomPositions(20261219, [&](int game) {
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        for (int p = 1; p <= kLastPoint; ++p) {
            const uint8_t pointClass = eng.pointClass[p];
            if (eng.board[p] != 0 || (pointClass != 1 && pointClass != 2))
                continue;
            const int slot = pointClass == 1 ? kFirstLineSlot : kSecondLineSlot;
            Evaluate(slot, p);
            Evaluate(slot, p, true);
            ++evaluated;
        }
        eng.header.captureCount = before.captureCount;
        EXPECT_TRUE(engine_test::PositionBytes::Take() == before) << "game " << game;
    });
    EXPECT_GT(evaluated, 40 * engine_test::JudgedRandomPositions());
}

} // namespace
