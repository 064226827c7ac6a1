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

// Both evaluators are called by slot number with the point as argument, and leave their amounts in
// the engine's two candidate values.
constexpr int kFirstLineSlot = 191;
constexpr int kSecondLineSlot = 192;

struct Values {
    int a, b;
    // Lets EXPECT_EQ compare both values in one check, so a row fails if either differs.
    bool operator==(const Values&) const = default;
};

// GoogleTest finds this operator through the namespace of Values and uses it to print a failed
// pair in readable form.
std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "(A " << v.a << ", B " << v.b << ")";
}

// Compares the three parts of the loaded code, so a turn that is not undone in any one of them
// shows up.
bool SameCode(const CodeWorkingForm& x, const CodeWorkingForm& y) {
    return x.inner == y.inner && x.outer == y.outer && x.distance3 == y.distance3;
}

// Runs an evaluator from A = B = 0 with the code of p loaded, colour 1 viewed or,
// with `otherView`, colour 2; checks that the code comes back as it was loaded.
Values Evaluate(int slot, int p, bool otherView = false) {
    // The order matters: the code is loaded first, the swap flag is cleared to match it, and only
    // then may slot 126 exchange the colours and set the flag to 1.
    CallSlot(124, p);
    eng.viewColourSwap = 0;
    if (otherView)
        CallSlot(126);
    // The copy is taken after the possible colour exchange, so the evaluator has to return the
    // code as viewed, not as first loaded.
    const CodeWorkingForm loaded = eng.loadedCode;
    // Starting both values at 0 makes the result the bare amounts of the matched rows, with no
    // base value mixed in.
    shape::SetValues(0, 0);
    CallSlot(slot, p);
    EXPECT_TRUE(SameCode(eng.loadedCode, loaded)) << "the code ends in its loaded orientation";
    // The evaluators are expected to end with the orientation count run down to 0, while the code
    // itself is back where it started. The colour swap has to stay as the caller set it.
    EXPECT_EQ(eng.viewOrientation, 0);
    EXPECT_EQ(eng.viewColourSwap, otherView ? 1 : 0);
    return {eng.candidateValueA, eng.candidateValueB};
}

// The mark is one bit added to the status, so the other bits keep their meaning. A stone has to
// stand on the point: an empty one would select chain entry 0.
void MarkChainAt(int x, int y) { eng.chains.status[eng.board[At(x, y)]] |= 0x08; }

// A 9x9 position from its lowest rows, y = 1 last.
std::vector<std::string> BottomRows(std::vector<std::string> rows) {
    // Rows run from the top of the board down, so the filling goes in front: two given rows become
    // seven empty ones followed by y = 2 and y = 1. More than nine rows would make the unsigned
    // subtraction wrap.
    std::vector<std::string> board(9 - rows.size(), ".........");
    board.insert(board.end(), rows.begin(), rows.end());
    return board;
}

TEST(FirstLineShape, TwoOnePointBesideOwnCornerStone) {
    // The own stones stand on (2,2) and (1,1), both touching the empty point (2,1). Filling it
    // costs both sides 12, but only while the chain above is own and unmarked, as the two later
    // checks show.
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".X.......", "X........"})));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), (Values{-12, -12}));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1), true), (Values{0, 0}))
        << "an other stone above judges nothing";
    MarkChainAt(2, 2);
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), (Values{0, 0})) << "a marked chain above";
}

// A marked opponent stone beyond the 2-1 point is worth taking while the own
// stone above has little eye space: an eye weight below 30 in its group.
TEST(FirstLineShape, TwoOnePointBesideAMarkedStoneByTheEyeWeightAbove) {
    // The two weights sit on either side of the limit: 10 counts as little eye space and gives 4
    // to both sides, while 30 itself already gives nothing.
    for (const auto& [eyeWeight, values] : {std::pair{10, Values{4, 4}}, std::pair{30, Values{0, 0}}}) {
        SCOPED_TRACE(eyeWeight);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".X.......", "..O......"})));
        MarkChainAt(3, 1);
        // The group link is written by hand: the stone on (2,2) is put in group 1, and the eye
        // weight is then set for that same group. Changing one number without the other would
        // leave the row reading a different weight.
        eng.groupNumber[At(2, 2)] = 1;
        eng.groups.eyeWeight[1] = static_cast<uint8_t>(eyeWeight);
        EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), values);
    }
}

// Gives all real chains on the board one common status, so a test depends only on the exceptions
// it sets afterwards. Calling it later would overwrite those exceptions.
void SetAllStatuses(uint8_t status) {
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        if (eng.chains.liberties[chain] != 0)
            eng.chains.status[chain] = status;
}

// The 2-1 point (2,1) under an open own stone of two liberties, an opponent stone
// on the corner side above and another on top: the opponent's wall is worth taking.
TEST(FirstLineShape, TwoOnePointUnderAWeakStoneFacingAWall) {
    // The own stone on (2,2) has opponents on (1,2) and (2,3), which leaves (3,2) and (2,1) as its
    // two liberties. The row depends on exactly this count.
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".OX......", "OX.......", "........."})));
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        eng.chains.status[chain] = 0;
    // The two sides are judged apart: the same point is worth 6 more to the opponent than to the
    // side in view.
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), (Values{10, 16}));
}

// The rows of the 2-1 point (2,1), the corner point (1,1) on its left, one small
// position each; X is the side in view and every chain starts open.
TEST(FirstLineShape, RowsOfTheTwoOnePoint) {
    struct Status {
        int x, y;
        uint8_t status;
    };
    // These are written as whole status bytes, so a settled or marked chain here carries that one
    // bit and nothing else.
    constexpr uint8_t kSettled = 0x80, kMarked = 0x08;
    struct Case {
        const char* row;
        // The last string is the edge row whatever the number of strings, since BottomRows fills
        // up from the top.
        std::vector<std::string> rows;  // down to the edge row y = 1
        std::vector<Status> statuses;
        Values values;
    };
    // Rows named "as before" change one fact to pin one condition. With opponents on (2,3) and
    // (2,4), the chain on top has the liberties (1,3), (1,4), (3,4) and (2,5) and both sides get
    // 12; an own stone on (2,5) leaves three, and the first value drops to 6. When adding a row,
    // count liberties on the full 9x9 board, not just in the strings, and include the judged point
    // itself.
    const Case cases[] = {
        // An own stone above and an own stone beside.
        {"own stone beside on the far side", {".XX......", "..X......"}, {}, {-12, -12}},
        // An own stone above and an opponent stone beside on the far side.
        {"opponent beside marked", {".X.......", "..O......"}, {{3, 1, kMarked}}, {4, 4}},
        {"opponent beside of two liberties, four above",
         {".X.X.....", "..OX....."}, {}, {2, 5}},
        {"opponent beside of two liberties under its own stone, two above",
         {".O.......", ".XOX.....", "..OX....."}, {}, {6, 8}},
        {"as before with an opponent chain in atari above",
         {".X.......", "XO.......", ".XOX.....", "..OX....."}, {}, {-2, 8}},
        {"three above, the two-liberty opponent chains marked",
         {".X.......", ".O.......", ".X.......", "..O......"}, {{2, 3, kMarked}}, {6, 4}},
        {"four above, the extension under an own stone",
         {"..X......", ".........", ".XO......", ".XO......", "..O......"}, {}, {6, 2}},
        // An own stone of at most two liberties above, both neighbours empty.
        {"opponent diagonal on the corner side, settled above",
         {".O.......", "OX.......", "........."}, {{2, 2, kSettled}}, {4, 2}},
        {"as before with the opponent diagonal marked",
         {".O.......", "OX.......", "........."}, {{2, 2, kSettled}, {1, 2, kMarked}}, {0, 0}},
        {"opponent diagonal on the corner side, open above", {".O.......", "OX.......", "........."},
         {}, {6, 4}},
        {"the wall above, its own stone short of liberties",
         {"..O......", ".OXO.....", "OX.......", "........."}, {}, {0, 0}},
        {"opponent diagonal far, a chain of four liberties on top",
         {".O.......", ".OX......", ".XO......", "........."}, {}, {12, 12}},
        {"as before, the chain on top of three liberties",
         {".X.......", ".O.......", ".OX......", ".XO......", "........."}, {}, {6, 12}},
        {"opponent diagonal far, nothing on top", {".OX......", ".XO......", "........."}, {},
         {12, 12}},
        {"own stone on the corner side of the opponent's, in atari",
         {"O........", "XO.......", ".XO......", "........."}, {}, {-10, -16}},
        {"own stone on the corner side, two liberties, the opponent's in atari",
         {".X.......", "XO.......", ".XO......", "........."}, {}, {10, 6}},
        // An own stone of three or more liberties above, both neighbours empty.
        {"settled opponent diagonal far, own stone on top", {".X.......", ".XO......", "........."},
         {{3, 2, kSettled}}, {2, 2}},
        {"as before, the opponent diagonal open", {".X.......", ".XO......", "........."}, {},
         {0, 0}},
        {"settled opponent diagonal far, own stones on both upper sides",
         {".O.......", "X.X......", ".XO......", "........."}, {{3, 2, kSettled}}, {9, 2}},
        {"own stone far up, opponent stone on the corner side",
         {"O.X......", ".XO......", "........."}, {{3, 2, kSettled}}, {0, 0}},
        {"own stone far up and an own stone on top", {".X.......", "..X......", ".XO......", "........."},
         {{3, 2, kSettled}}, {6, 2}},
        {"own stone far up and an opponent stone on top",
         {".O.......", "..X......", ".XO......", "........."}, {{3, 2, kSettled}, {2, 4, kSettled}},
         {10, 3}},
        {"own stone far up alone", {"..X......", ".XO......", "........."}, {{3, 2, kSettled}},
         {12, 3}},
        {"opponent chain far up, own stone on top", {".X.......", "..O......", ".XO......", "........."},
         {{3, 2, kSettled}}, {-10, -10}},
        {"opponent stone on top beside an own corner stone", {"XO.......", ".X.......", "........."},
         {}, {-10, -10}},
        {"settled opponent stone two along", {".X.......", "...O....."}, {{4, 1, kSettled}}, {2, 0}},
        {"as before, the stone open", {".X.......", "...O....."}, {}, {0, 0}},
        {"own chain two along of many liberties", {"..X......", ".X.X.....", "...X....."}, {},
         {-4, -4}},
        {"own chain two along of two liberties, no opponent chain in atari",
         {"..XO.....", ".X.XO....", "...XO...."}, {}, {6, 0}},
        {"no row", {".X.......", "........."}, {}, {-4, -4}},
        // The point above empty, an own stone beside.
        {"own stone beside of two liberties under an opponent stone", {"..O......", "..X......"}, {},
         {12, 0}},
        {"as before, the own stone in atari", {"..O......", "..XO....."}, {}, {6, 0}},
        {"as before, the own stone marked", {"..O......", "..X......"}, {{3, 1, kMarked}}, {-4, 0}},
        {"own stone beside of two liberties, the opponent stone in atari",
         {"..X......", "..OX.....", "..X......"}, {}, {-4, 0}},
        {"own chain beside of three liberties, an opponent stone on top",
         {".O.......", "..O......", "..XX....."}, {}, {4, 2}},
        {"own stone beside under opponent stones", {"..O......", "O.O......", "..X......"}, {},
         {2, 2}},
        {"own stones beside and above it", {"..X......", "..X......"}, {}, {0, -8}},
        {"as before with an own stone on the corner side", {"X.X......", "..X......"}, {},
         {-8, -8}},
        {"own corner stone", {".........", "X........"}, {}, {0, -3}},
        // The point above empty, no own stone beside.
        {"own stone on top, an opponent stone beside it", {".XO......", ".........", "........."},
         {}, {-10, -8}},
        {"own stone on top alone", {".X.......", ".........", "........."}, {}, {0, 0}},
        {"own stone on the far diagonal, opponent stone beyond", {"..XO.....", "........."}, {},
         {-6, -3}},
        {"own corner-side wall under an opponent stone", {"OXX......", "X........", "........."},
         {}, {0, 8}},
        {"as before, the wall's lower stone settled high", {"OXX......", "X........", "........."},
         {{1, 2, 0xF1}}, {0, -3}},
        {"own stone on the far diagonal under an opponent stone",
         {"..O......", "..X......", "........."}, {}, {-6, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows(c.rows)));
        // An open chain has status 0 in this table. The reset comes before the listed statuses,
        // which replace the whole byte of the chain under the named stone.
        SetAllStatuses(0);
        for (const Status& s : c.statuses)
            eng.chains.status[eng.board[At(s.x, s.y)]] = s.status;
        // The whole table is judged at (2,1), so a position drawn for another point would test a
        // different row without any error.
        EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 1)), c.values);
    }
}

TEST(FirstLineShape, OpenEdgeWithoutRowsCostsTheOtherSide) {
    // The three points lie on the bottom, left and top edges. Equal results show that the
    // evaluator turns each edge to the same view before it reads, and that the 2-1 point (2,9) has
    // no extra cost when nothing is near.
    engine_test::SetUpEmptyBoard(4);
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(5, 1)), (Values{0, -3}));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(1, 5)), (Values{0, -3}));
    EXPECT_EQ(Evaluate(kFirstLineSlot, At(2, 9)), (Values{0, -3})) << "a 2-1 point";
}

// Replaces the whole status, where MarkChainAt adds one bit to it. Use this one when the test
// needs a known byte.
void SetStatusAt(int x, int y, uint8_t status) { eng.chains.status[eng.board[At(x, y)]] = status; }

TEST(FirstLineShape, TwoOwnStonesBesideInAtariGainTwelve) {
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({"...OXO...", "..OX.XO.."})));
    // The three own chains are set open: (4,1) and (6,1) on the edge row and (5,2) above the
    // judged point.
    for (int x : {4, 5, 6})
        SetStatusAt(x, x == 5 ? 2 : 1, 0x11);
    // These counts are the conditions of the row. The stone on (4,1) is hemmed in by (3,1) and
    // (4,2) and keeps only (5,1), while (5,2) keeps (5,1) and (5,3). Asserting them separates a
    // badly drawn position from a wrong evaluation.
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
    // Liberties above decide many rows. With opponents on (5,3), (4,2), (4,1) and (6,1), the own
    // stone on (5,2) keeps (6,2) and the judged point (5,1), and the row gives nothing. With (4,2)
    // and (6,2) both taken and (5,3) too, only (5,1) is left, and the result is 4 for one side and
    // -4 for the other.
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
        // No statuses are written in this table, so its rows are judged with what the position
        // set-up leaves on the chains.
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows(c.rows)));
        EXPECT_EQ(Evaluate(kFirstLineSlot, At(5, 1)), c.values);
    }
}

// An own side chain in atari beside the point: the extension list runs its first
// row, that row's mirror, the second row and its mirror, and starts at the first
// row's mirror when the atari row matched on the right; the diagonal rows follow.
TEST(FirstLineShape, ExtensionListOfASideChainInAtari) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // from y = 3 down to the edge row
        // Used as a flag: any nonzero number settles the chain on (5,2) after all chains were
        // opened.
        int settledAbove;               // 1: the chain above settled
        Values values;
    };
    // The first two positions are exact mirrors, yet score (15, 10) and (8, 0). This is intended:
    // the atari row gives 8 in both, but the side on which it matched decides where the extension
    // list starts, and only the first position reaches the row that adds 7 and 10. Reading both
    // sides alike would break the second case. The sums are left unadded to show each row's share;
    // in the third case a diagonal row takes 2 off the 8.
    const Case cases[] = {
        {"atari on the view's left, the first row's mirror extends",
         {".........", "...OXOX..", "..O..XO.."}, 0, {8 + 7, 10}},
        {"atari on the view's right, the first row on its left is not read",
         {".........", "..XOXO...", "..OX..O.."}, 0, {8, 0}},
        {"one opposing diagonal, own stones on (1,3) and an empty (2,1)",
         {".....X...", "..XOX....", "..OX....."}, 1, {8 - 2, 0}},
        {"the same with an own stone on (2,1): no diagonal row",
         {".....X...", "..XOX....", "..OX..X.."}, 1, {8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows(c.rows)));
        // Every chain is opened first, and the one above is settled after that; the other way
        // round the loop would open it again.
        for (int chain = 1; chain < kFirstVirtualChain; ++chain)
            if (eng.chains.liberties[chain] != 0)
                eng.chains.status[chain] = 0x11;
        if (c.settledAbove)
            SetStatusAt(5, 2, 0x80);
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
    // Here (5,2) is empty in every row, so "on top" means the third line. An own stone on (5,3)
    // alone gives (0, -6), and an opponent on (4,3) beside it turns that into (-10, -8). Likewise
    // own stones on both sides give (-4, 0), but (2, 4) once opponents stand on (4,2), (6,2) and
    // (5,3).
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

TEST(SecondLineShape, TwoOtherStonesBesideAnOwnStoneBelow) {
    // The point (5,2) has own stones above and below and opponents on its left and right, so all
    // four neighbours are taken. With every chain open it is worth 10 to both sides.
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({"....X....", "...O.O...", "....X...."})));
    SetAllStatuses(0x11);
    EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2)), (Values{10, 10}));
    // The chain above and the two beside are marked one at a time: a single marked chain among
    // these three is enough to cancel the whole 10.
    for (const auto& [x, y] : {std::pair{5, 3}, std::pair{4, 2}, std::pair{6, 2}}) {
        // Marks are added to the status, so without this reset the mark of the previous round
        // would remain and the later rounds would test two or three marks together.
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
        // The drawing is recoloured together with the view, so the evaluator meets the same own
        // shape both times. If the probe used a fixed colour instead of the other side's, one of
        // the two rounds would differ.
        const char own = otherView ? 'O' : 'X';
        std::string beside = "...X.X...", below = "....X....";
        std::replace(beside.begin(), beside.end(), 'X', own);
        std::replace(below.begin(), below.end(), 'X', own);
        ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".........", beside, below})));
        // With settled chains throughout, the 4 comes from the liberty count of the probe: a stone
        // on (5,2) would have (5,3) as its one liberty.
        SetAllStatuses(0xF1);
        EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2), otherView), (Values{-4, -4}));
    }
}

TEST(SecondLineShape, TwoTwoPointIsJudgedInBothOrientations) {
    // Symmetric across the diagonal: each orientation finds the same shape, own stones
    // on two diagonals and the other side's on the third.
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({"X.O......", ".........", "..X......"})));
    // The result is the sum of both passes. Own stones on two diagonals with an opponent on the
    // third are worth (8, 4) in one orientation, as the open-point rows further down show, so two
    // passes make (16, 8). Judging the point once would give half.
    EXPECT_EQ(Evaluate(kSecondLineSlot, At(2, 2)), (Values{16, 8}));
}

TEST(SecondLineShape, ClassifiersLeaveASettledChainWithFourLibertiesAlone) {
    ASSERT_TRUE(engine_test::SetUpPosition(BottomRows({".........", "...X.X...", "........."})));
    SetAllStatuses(0xF1);
    // The classifiers are called directly and not through Evaluate, so the test loads the code and
    // sets the orientation and the colour swap itself.
    CallSlot(124, At(5, 2));
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    EXPECT_EQ(CallSlot(193, At(5, 2)).value, 0);
    EXPECT_EQ(CallSlot(194, At(5, 2)).value, 0);
    // Nothing but the statuses changes before the last call: the own stones on (4,2) and (6,2)
    // keep four liberties each. The 2 therefore comes from the chains being open, and the statuses
    // are read at the time of the call, not when the code was loaded.
    SetAllStatuses(0x11);
    EXPECT_EQ(CallSlot(193, At(5, 2)).value, 2) << "an open chain";
}

// The rows that turn the code or place trial stones leave no trace behind.
TEST(SecondLineShape, HalfTurnAndTrialRowsLeaveThePosition) {
    // In the first position the own stone on (5,3) has opponents on three sides, and its last
    // liberty is the judged point (5,2).
    const std::vector<std::vector<std::string>> positions = {
        BottomRows({"....O....", "...OXO...", ".........", "........."}),  // above in atari
        BottomRows({"....XO...", "...O.....", ".....O..."}),               // the trial hane
    };
    for (const auto& rows : positions) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        SetAllStatuses(0x11);
        // Taken after the statuses are set, so the comparison covers what the evaluations do and
        // not the test's own preparation.
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        Evaluate(kSecondLineSlot, At(5, 2));
        Evaluate(kSecondLineSlot, At(5, 2), true);
        // The capture count is put back to its earlier number before comparing, so a count that
        // moved during trial stones does not fail the test while any other difference still does.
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
    // In the first case both probe points are empty, so the second value is twice -2. An own stone
    // on (3,3) takes the place of the second probe and leaves a single -2. The mirror has its
    // probe points at (6,4) and (7,3). The first value stays 0 throughout, as the probes cost one
    // side alone.
    const Case cases[] = {
        {"both probes succeed", BottomRows({".........", "...O.....", "...X.O...", "........."}),
         {0, -4}},
        {"an own stone where the second probe goes",
         BottomRows({".........", "..XO.....", "...X.O...", "........."}), {0, -2}},
        {"the mirror", BottomRows({".........", ".....O...", "...O.X...", "........."}), {0, -4}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine_test::SetUpPosition(c.rows)) << c.name;
        // The chains are settled here, unlike in the tables below, whose default is an open chain.
        SetAllStatuses(0xF1);
        EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2)), c.expected) << c.name;
    }
}

// Rows of the second-line families with the point below empty, one small position
// each in the frame of the rows: P at (0,2), the edge below (0,1), (a, h) a steps
// along the edge and h lines up. Each position is judged with colour 1 viewed and,
// its colours exchanged, with colour 2 viewed; every chain is open unless stated.
struct FrameStone {
    // The judged point is (0,2), so a counts from it in both directions and may be negative, while
    // h is the line number itself and starts at 1.
    int a, h;
    char colour; // X own, O other
};

struct FrameStatus {
    // The place has to carry one of the stones listed in the same case, because the status is set
    // on the chain found there.
    int a, h;
    uint8_t status;
};

struct FrameCase {
    const char* row;
    std::vector<FrameStone> stones;
    std::vector<FrameStatus> statuses;
    // One pair serves for both colour views, so it is written from the viewed side: its own value
    // first, then the opponent's.
    Values values;
};

// Full status bytes, written in place of whatever the set-up left on a chain.
constexpr uint8_t kOpenChain = 0x11, kSettledChain = 0xF1;

// P is (5,2) of a 9x9 board; judged with the edge below it, (a, h) is (5 - a, h).
int FramePoint(int a, int h) {
    // The sign flips because the view runs against the board's x when the edge is below: (1, 2) is
    // the board's (4,2) and (-1, 2) is (6,2). On this board a may run from -4 to 4.
    return At(5 - a, h);
}

// Plays every case twice, once as written and once with the colours exchanged, and expects the
// same pair. A row that looks at a fixed colour instead of the viewed one fails in the second
// round.
void ExpectSecondLineValues(std::initializer_list<FrameCase> cases) {
    for (const FrameCase& c : cases)
        for (const bool exchanged : {false, true}) {
            SCOPED_TRACE(std::string(c.row) + (exchanged ? ", colour 2 viewed" : ""));
            // A new board for each round, so no stone or status of the previous case carries over.
            engine_test::SetUpEmptyBoard(4);
            for (const FrameStone& s : c.stones) {
                // Comparing the two truth values flips the colour in the exchanged round: an X is
                // colour 1 as written and colour 2 when exchanged, and an O the opposite.
                const int colour = (s.colour == 'X') != exchanged ? 1 : 2;
                // The stones are played one after another in list order, so every one has to be a
                // legal move at its turn. A refusal ends this helper at once, and the remaining
                // cases of the table are not run.
                ASSERT_FALSE(CallSlot(40, FramePoint(s.a, s.h), colour).refused)
                    << s.a << "," << s.h;
            }
            // Statuses can only be set once the stones are down. The common one comes first, then
            // the exceptions of the case.
            SetAllStatuses(kOpenChain);
            for (const FrameStatus& s : c.statuses)
                eng.chains.status[eng.board[FramePoint(s.a, s.h)] & 0x7F] = s.status;
            EXPECT_EQ(Evaluate(kSecondLineSlot, At(5, 2), exchanged), c.values);
        }
}

// In the rows with one opponent beside, small changes decide which side gains. An own stone on
// (-1,1) below the opponent gives 10 to both; an opponent on (-2,1) leaves that stone the single
// liberty (0,1), and the first value falls to 0. In the same way the opponent pair on (1,3) and
// (2,3) is worth 14 to both until four more own stones cut it to the liberties (1,2) and (2,2),
// when 14 remains for the opponent alone.
TEST(SecondLineShape, RowsOfAnOwnStoneAbove) {
    // The first group shows how liberties of the two opponents beside pick the row. Own stones on
    // all outer sides leave each only the judged point: 4 for both sides. Without the own stone on
    // (1,1), one of them has two liberties: 10, or 6 if the chain above is settled. Without (-1,1)
    // as well, both have two: 14. With no own stones around them they have four each, and the
    // value is back to 4.
    ExpectSecondLineValues({
        // Two opponents beside.
        {"two opponents beside, the chain above in atari",
         {{0, 3, 'X'}, {-1, 3, 'O'}, {1, 3, 'O'}, {0, 4, 'O'}, {-1, 2, 'O'}, {1, 2, 'O'}},
         {},
         {0, -10}},
        {"two opponents beside, both in atari",
         {{-1, 2, 'O'},
          {1, 2, 'O'},
          {0, 3, 'X'},
          {-2, 2, 'X'},
          {-1, 1, 'X'},
          {-1, 3, 'X'},
          {2, 2, 'X'},
          {1, 1, 'X'},
          {1, 3, 'X'}},
         {},
         {4, 4}},
        {"two opponents beside, one in atari, open chain above",
         {{-1, 2, 'O'},
          {1, 2, 'O'},
          {0, 3, 'X'},
          {-2, 2, 'X'},
          {-1, 1, 'X'},
          {-1, 3, 'X'},
          {2, 2, 'X'},
          {1, 3, 'X'}},
         {},
         {10, 10}},
        {"two opponents beside, one in atari, settled chain above",
         {{-1, 2, 'O'},
          {1, 2, 'O'},
          {0, 3, 'X'},
          {-2, 2, 'X'},
          {-1, 1, 'X'},
          {-1, 3, 'X'},
          {2, 2, 'X'},
          {1, 3, 'X'}},
         {{0, 3, kSettledChain}},
         {6, 6}},
        {"two opponents beside with four liberties",
         {{-1, 2, 'O'}, {1, 2, 'O'}, {0, 3, 'X'}},
         {},
         {4, 4}},
        {"two opponents beside with two liberties",
         {{-1, 2, 'O'},
          {1, 2, 'O'},
          {0, 3, 'X'},
          {-2, 2, 'X'},
          {-1, 3, 'X'},
          {2, 2, 'X'},
          {1, 3, 'X'}},
         {},
         {14, 14}},
        // Own and opponent beside.
        {"own and opponent beside, settled opponent above the own one",
         {{0, 3, 'X'}, {-1, 2, 'X'}, {1, 2, 'O'}, {-1, 3, 'O'}},
         {{-1, 3, kSettledChain}},
         {10, 10}},
        {"own and opponent beside, open opponent above the own one",
         {{0, 3, 'X'}, {-1, 2, 'X'}, {1, 2, 'O'}, {-1, 3, 'O'}},
         {},
         {0, 0}},
        {"own and opponent beside, opponent at two liberties below",
         {{0, 3, 'X'}, {-1, 2, 'X'}, {1, 2, 'O'}, {-1, 1, 'O'}},
         {},
         {10, 0}},
        // One opponent beside.
        {"one opponent beside, marked opponent on the far diagonal",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {1, 3, 'O'}},
         {{1, 3, 0x19}},
         {4, 4}},
        {"one opponent beside, far diagonal in atari",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {1, 3, 'O'}, {2, 3, 'X'}, {1, 4, 'X'}},
         {},
         {0, 10}},
        {"one opponent beside, two liberties above",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {1, 3, 'O'}, {0, 4, 'O'}},
         {},
         {10, 10}},
        {"one opponent beside, opponent pair above the far side",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {1, 3, 'O'}, {2, 3, 'O'}},
         {},
         {14, 14}},
        {"the pair at two liberties beside an own chain",
         {{0, 3, 'X'},
          {-1, 2, 'O'},
          {1, 3, 'O'},
          {2, 3, 'O'},
          {1, 4, 'X'},
          {2, 4, 'X'},
          {3, 3, 'X'},
          {3, 2, 'X'}},
         {},
         {0, 14}},
        {"settled far diagonal, open own stone beside it",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {1, 3, 'O'}, {2, 2, 'X'}},
         {{1, 3, kSettledChain}},
         {10, 10}},
        {"open far diagonal, own stone beside it",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {1, 3, 'O'}, {2, 2, 'X'}},
         {},
         {0, 10}},
        {"own stone below the opponent, opponent two along the edge",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {-1, 1, 'X'}, {2, 1, 'O'}},
         {},
         {12, 12}},
        {"the same with the opponent beside in atari",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {-1, 1, 'X'}, {2, 1, 'O'}, {-2, 2, 'X'}, {-1, 3, 'X'}},
         {},
         {0, 8}},
        {"own stone below the opponent", {{0, 3, 'X'}, {-1, 2, 'O'}, {-1, 1, 'X'}}, {}, {10, 10}},
        {"own stone below the opponent in atari",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {-1, 1, 'X'}, {-2, 1, 'O'}},
         {},
         {0, 10}},
        {"own stone above the opponent, opponent beyond",
         {{0, 3, 'X'}, {-1, 2, 'O'}, {-1, 3, 'X'}, {-2, 3, 'O'}},
         {},
         {10, 10}},
        {"the opponent alone, open", {{0, 3, 'X'}, {-1, 2, 'O'}}, {}, {7, 7}},
        {"the opponent alone, settled",
         {{0, 3, 'X'}, {-1, 2, 'O'}},
         {{-1, 2, kSettledChain}},
         {6, 6}},
        // Own beside.
        {"own stones beside on both sides", {{0, 3, 'X'}, {-1, 2, 'X'}, {1, 2, 'X'}}, {}, {-4, 0}},
        {"own beside under two opponent stones",
         {{0, 3, 'X'}, {-1, 2, 'X'}, {-2, 2, 'O'}, {-2, 1, 'O'}},
         {},
         {6, -4}},
        {"own beside with an own stone below, open",
         {{0, 3, 'X'}, {-1, 2, 'X'}, {-1, 1, 'X'}, {-1, 3, 'O'}},
         {},
         {8, 12}},
        {"own beside with an own stone below, settled",
         {{0, 3, 'X'}, {-1, 2, 'X'}, {-1, 1, 'X'}, {-1, 3, 'O'}},
         {{-1, 2, kSettledChain}},
         {-2, 0}},
        // Open sides.
        {"an opponent diagonal above and a far one",
         {{0, 3, 'X'}, {-1, 3, 'O'}, {-2, 4, 'O'}, {0, 5, 'X'}},
         {},
         {8, 8}},
        {"opponent diagonal below, own above",
         {{0, 3, 'X'}, {-1, 3, 'X'}, {-1, 1, 'O'}, {2, 2, 'O'}},
         {},
         {-6, 10}},
        {"own pair two along, open",
         {{0, 3, 'X'}, {-1, 3, 'X'}, {-2, 2, 'X'}, {-2, 1, 'X'}, {-2, 3, 'O'}},
         {},
         {-4, 10}},
        {"own pair two along, settled",
         {{0, 3, 'X'}, {-1, 3, 'X'}, {-2, 2, 'X'}, {-2, 1, 'X'}, {-2, 3, 'O'}},
         {{-2, 2, kSettledChain}},
         {0, 0}},
        {"settled own stone under two opponents",
         {{0, 3, 'X'}, {-1, 1, 'O'}, {-2, 2, 'O'}, {-2, 1, 'X'}},
         {{-2, 1, kSettledChain}},
         {8, -4}},
        {"open own stone under two opponents",
         {{0, 3, 'X'}, {-1, 1, 'O'}, {-2, 2, 'O'}, {-2, 1, 'X'}},
         {},
         {0, 0}},
        {"empty diagonals, three opponents around",
         {{0, 3, 'X'}, {-2, 2, 'O'}, {0, 4, 'O'}, {2, 3, 'O'}},
         {},
         {2, 0}},
    });
}

// The rows named as mirrors repeat a shape on the other side of the point and expect the same
// pair, so both side readings are covered.
TEST(SecondLineShape, RowsOfTheOpenPointsBelowAndAbove) {
    // Several rows build on one another. One own stone beside, under opponents on both upper
    // diagonals, gives (9, 4). Adding (-2,2) makes a settled chain with five liberties, and both
    // values drop by 2. An open own chain on (2,1) then takes another 10 from the first value
    // alone, which makes -3. On the open point, an own stone on the fourth diagonal lowers (8, 4)
    // to (6, 3), and an opponent there raises it to (10, 10).
    ExpectSecondLineValues({
        {"two open own chains beside", {{-1, 2, 'X'}, {1, 2, 'X'}}, {}, {4, 4}},
        {"own and opponent beside, opponent at two liberties below",
         {{-1, 2, 'X'}, {1, 2, 'O'}, {-1, 1, 'O'}},
         {},
         {8, 0}},
        {"the mirror", {{1, 2, 'X'}, {-1, 2, 'O'}, {1, 1, 'O'}}, {}, {8, 0}},
        {"one own beside, opponents on both upper diagonals",
         {{-1, 2, 'X'}, {-1, 3, 'O'}, {1, 3, 'O'}},
         {},
         {9, 4}},
        {"the same, the own chain settled with five liberties",
         {{-1, 2, 'X'}, {-2, 2, 'X'}, {-1, 3, 'O'}, {1, 3, 'O'}},
         {{-1, 2, kSettledChain}},
         {7, 2}},
        {"the same with an open own chain two along below",
         {{-1, 2, 'X'}, {-2, 2, 'X'}, {-1, 3, 'O'}, {1, 3, 'O'}, {2, 1, 'X'}},
         {{-1, 2, kSettledChain}},
         {-3, 2}},
        {"open point, crossed diagonals",
         {{-1, 1, 'X'}, {-1, 3, 'O'}, {1, 3, 'X'}, {1, 1, 'O'}},
         {},
         {10, 10}},
        {"open point, three diagonals", {{-1, 1, 'X'}, {-1, 3, 'O'}, {1, 3, 'X'}}, {}, {8, 4}},
        {"open point, three diagonals mirrored",
         {{-1, 3, 'X'}, {1, 3, 'O'}, {1, 1, 'X'}},
         {},
         {8, 4}},
        {"open point, three own diagonals",
         {{-1, 1, 'X'}, {-1, 3, 'O'}, {1, 3, 'X'}, {1, 1, 'X'}},
         {},
         {6, 3}},
        {"open point, own two along", {{-1, 1, 'X'}, {-1, 3, 'O'}, {2, 2, 'X'}}, {}, {10, -2}},
        {"open point, own diagonal above only", {{-1, 3, 'X'}, {1, 3, 'O'}}, {}, {2, 2}},
        {"open point, opponent diagonal only", {{-1, 3, 'O'}, {0, 4, 'X'}}, {}, {0, 0}},
        {"own stone two above, opponent two along", {{0, 4, 'X'}, {-2, 2, 'O'}}, {}, {2, 2}},
        {"own stone two above, opponents three along",
         {{0, 4, 'X'}, {-3, 3, 'O'}, {3, 3, 'O'}},
         {},
         {3, 3}},
        {"the same with an own stone four along",
         {{0, 4, 'X'}, {-3, 3, 'O'}, {3, 3, 'O'}, {-4, 2, 'X'}},
         {},
         {0, 0}},
        {"own stone two above between two opponents",
         {{0, 4, 'X'}, {-2, 3, 'O'}, {2, 3, 'O'}},
         {},
         {6, 6}},
    });
}

TEST(EdgeShapes, EveryEdgePointOfRandomPositionsLeavesThePosition) {
    int evaluated = 0;
    engine_test::ForJudgedRandomPositions(20261219, [&](int game) {
        // One copy serves for the whole position, since each evaluation has to leave the board as
        // it found it for the next point.
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        for (int p = 1; p <= kLastPoint; ++p) {
            // Class 1 selects the first-line evaluator and class 2 the second-line one. Points of
            // other classes and occupied points are passed over.
            const uint8_t pointClass = eng.pointClass[p];
            if (eng.board[p] != 0 || (pointClass != 1 && pointClass != 2))
                continue;
            const int slot = pointClass == 1 ? kFirstLineSlot : kSecondLineSlot;
            // The amounts are ignored here. What counts are the checks inside Evaluate: the code,
            // the orientation and the colour swap have to come back for both views of every point.
            Evaluate(slot, p);
            Evaluate(slot, p, true);
            ++evaluated;
        }
        // The capture count is left out of the comparison by setting it back to the copied number
        // first.
        eng.header.captureCount = before.captureCount;
        EXPECT_TRUE(engine_test::PositionBytes::Take() == before) << "game " << game;
    });
    // Makes sure that the loop did real work: on average more than 40 edge points have to be
    // evaluated in each position.
    EXPECT_GT(evaluated, 40 * engine_test::JudgedRandomPositions());
}

} // namespace
