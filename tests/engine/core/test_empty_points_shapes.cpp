// The empty-point evaluator's edge families and the inner mouth closed above, on small
// fixture positions. The evaluated point sits on the top edge (or in the middle with
// its only empty neighbour above it in the rows), so its first view is the one the
// families read: a view position (a, b) is the board point (x + a, y - b), and the
// rows below picture the view upside down.
#include "area/EngineEyeEvaluator.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

struct Record {
    int point;
    int group;
    int kind;
    bool operator==(const Record&) const = default;
};
using Records = std::vector<Record>;

std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "{" << r.point << ", " << r.group << ", 0x" << std::hex << r.kind << std::dec
               << "}";
}

// Sets up the rows with every chain open (neither marked nor settled); tests mark or
// settle the chains they need.
void Position(const std::vector<std::string>& rows) {
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    for (int chain = 1; chain < kChainCount; ++chain)
        if (eng.chains.stones[chain] != 0)
            eng.chains.status[chain] = 0;
}
void SetInfluence(int x, int y, int value) {
    eng.influence[At(x, y)] = static_cast<int8_t>(value);
}
void SetMarks(int x, int y, uint8_t marks) {
    eng.areaMark[At(x, y)] = marks;
}
void SetGroup(int x, int y, uint8_t group) {
    eng.groupNumber[At(x, y)] = group;
}
void MarkChain(int x, int y) {
    eng.chains.status[eng.board[At(x, y)] & 0x7F] |= 0x08;
}
void SettleChain(int x, int y) {
    eng.chains.status[eng.board[At(x, y)] & 0x7F] |= 0x80;
}
int Eye(int x, int y) {
    return eng.eyeValueMap[At(x, y)];
}
int Influence(int x, int y) {
    return eng.influence[At(x, y)];
}
bool Marked(int x, int y) {
    return eng.evaluatedMarks[At(x, y)] != 0;
}
void Evaluate() {
    CallSlot(152);
}

Records Keys() {
    Records keys;
    for (int i = 0; i < eng.keyPointEnd; i += 4)
        keys.push_back({eng.keyPoints[i] | (eng.keyPoints[i + 1] << 8), eng.keyPoints[i + 2],
                        eng.keyPoints[i + 3]});
    return keys;
}

const std::string kEmptyRow = ".........";

// Nine rows: the given top rows, then empty ones.
std::vector<std::string> Rows(std::vector<std::string> top) {
    while (top.size() < 9)
        top.push_back(kEmptyRow);
    return top;
}

// The families read near cells from the loaded code and far ones from the board; both
// must agree in every view, mirrored or not, and with the colours swapped.
TEST(EmptyPointsView, CodeCellsAgreeWithTheBoardInEveryView) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> rows(9, kEmptyRow);
        for (std::string& row : rows)
            for (char& c : row)
                c = "..XO"[random() % 4];
        // Captures would make the rows differ from the board; any legal result will do.
        engine_test::SetUpPosition(rows);
        for (int p = 1; p <= kLastPoint; ++p) {
            if (eng.board[p] != 0)
                continue;
            CallSlot(124, p);
            eng.viewOrientation = 4;
            eng.viewColourSwap = 0;
            if (random() % 2)
                CallSlot(126);
            for (int turn = 0; turn < 4; ++turn) {
                for (int mirror : {1, -1}) {
                    const eyes::View v(p, mirror);
                    for (int k = 0; k < kCodeCells; ++k) {
                        const eyes::Pos q{kRelativeDx[k] * mirror, -kRelativeDy[k]};
                        ASSERT_EQ(v.Cell(q), v.FarCell(q))
                            << "point " << p << " code " << k << " turn " << turn;
                    }
                }
                CallSlot(125);
                eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
            }
        }
    }
}

// ---- Corner ----

// The corner (1,9) with an own stone below it at (1,8) and its other neighbour (2,9)
// empty: the point beyond and the diagonal (2,8) decide.
TEST(EmptyPointsCorner, EmptyNeighbourRows) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    struct Case {
        std::vector<std::string> rows;
        uint8_t marksBeside; // area marks of (2,9)
        int eyeP, inflP;
        int eyeFar, inflFar; // at (3,9), or at the diagonal (2,8) when diagonal
        bool diagonal;
        Records keys;
    };
    const int beside = At(2, 9);
    const Case cases[] = {
        // Own stones at (2,8) and (3,9): a full eye, a quarter when (2,9) is exposed.
        {{"..X......", "XX......."}, 0x00, 12, 8, 0, 0, false, {}},
        {{"..X......", "XX......."}, 0x01, 4, 4, 0, 0, false, {}},
        // (3,9) free between (2,8), (3,8) and (4,9): it is settled and P halved.
        {{"...X.....", "XXX......"}, 0x00, 6, 4, 12, 8, false, {{beside, 4, 0x22}}},
        // An opponent stone of one stone at (3,9): half an eye.
        {{"..O......", "XX......."}, 0x00, 6, 4, 0, 0, false, {}},
        // The diagonal (2,8) free inside own stones: it is settled and P halved.
        {{"..X......", "X.X......", ".X......."}, 0x00, 6, 4, 12, 8, true, {{beside, 3, 0x22}}},
    };
    for (const Case& c : cases) {
        Position(Rows(c.rows));
        SetGroup(2, 9, 4);
        SetGroup(1, 9, 3);
        SetInfluence(1, 9, 5);
        // A leaning but neutral value: not evaluated itself, yet not zero.
        SetInfluence(3, 9, eng.board[At(3, 9)] == 0 ? 2 : 0);
        SetInfluence(2, 8, eng.board[At(2, 8)] == 0 ? 2 : 0);
        SetMarks(2, 9, c.marksBeside);
        Evaluate();
        const auto label = ::testing::Message()
                           << c.rows[0] << "/" << c.rows[1] << " " << int(c.marksBeside);
        EXPECT_EQ(Eye(1, 9), c.eyeP) << label;
        EXPECT_EQ(Influence(1, 9), c.inflP) << label;
        const int fx = c.diagonal ? 2 : 3, fy = c.diagonal ? 8 : 9;
        if (eng.board[At(fx, fy)] == 0) {
            EXPECT_EQ(Eye(fx, fy), c.eyeFar) << label;
            EXPECT_EQ(Influence(fx, fy), c.inflFar ? c.inflFar : 2) << label;
        }
        EXPECT_EQ(Keys(), c.keys) << label;
        EXPECT_TRUE(Marked(2, 9)) << label;
    }
}

// ---- First line ----

TEST(EmptyPointsFirstLine, BetweenOwnStonesWithAnOwnStoneAboveIsSettled) {
    Position(Rows({"...X.X...", "....X...."}));
    SetInfluence(5, 9, 5);
    Evaluate();
    EXPECT_EQ(Eye(5, 9), 12);
    EXPECT_EQ(Influence(5, 9), 8);
}

// An opponent stone above P between own stones, with the liberties P and (5,7).
TEST(EmptyPointsFirstLine, StoneAboveWithTwoLibertiesIsCaptured) {
    for (const bool libertyExposed : {false, true}) {
        Position(Rows({"...X.X...", "...XOX...", "...X.X...", "....X...."}));
        MarkChain(5, 8);
        SetGroup(5, 8, 4);
        SetInfluence(5, 9, 5);
        SetMarks(5, 7, libertyExposed ? 0x01 : 0);
        Evaluate();
        EXPECT_EQ(Eye(5, 8), libertyExposed ? 6 : 12) << libertyExposed;
        EXPECT_EQ(Influence(5, 8), libertyExposed ? 4 : 8) << libertyExposed;
        EXPECT_EQ(Keys(), (libertyExposed ? Records{{At(5, 7), 4, 0x22}} : Records{}));
        EXPECT_TRUE(Marked(5, 7));
    }
}

// P (5,9) with an own stone on one side and above, an opponent stone on the other
// with the liberties P and (7,9).
TEST(EmptyPointsFirstLine, StoneBesideWithTwoLibertiesIsCaptured) {
    Position(Rows({"...X.O.X.", "....XXX.."}));
    MarkChain(6, 9);
    SetInfluence(5, 9, 5);
    Evaluate();
    EXPECT_EQ(Eye(6, 9), 12);
    EXPECT_EQ(Influence(6, 9), 8);
    EXPECT_TRUE(Marked(7, 9));
}

// P (5,9) between an own stone and an empty point closed by own stones.
TEST(EmptyPointsFirstLine, EmptyNeighbourClosedByOwnStones) {
    struct Case {
        uint8_t marksP, marksBeside;
        int eyeP, inflP, eyeBeside, inflBeside;
    };
    const Case cases[] = {
        {0x00, 0x00, 12, 8, 0, 0}, // unhalved
        {0x00, 0x01, 6, 4, 0, 0},  // the neighbour exposed: halved
        {0x00, 0x04, 0, 5, 0, 0},  // the neighbour half held: nothing
        {0x04, 0x01, 0, 3, 0, 0},  {0x04, 0x04, 6, 4, 0, 0},
        {0x04, 0x00, 0, 5, 12, 8}, // the stone above has many liberties: the neighbour
    };
    for (const Case& c : cases) {
        Position(Rows({"...X..X..", "....XX..."}));
        SetInfluence(5, 9, 5);
        SetMarks(5, 9, c.marksP);
        SetMarks(6, 9, c.marksBeside);
        Evaluate();
        const auto label = ::testing::Message() << int(c.marksP) << "/" << int(c.marksBeside);
        EXPECT_EQ(Eye(5, 9), c.eyeP) << label;
        EXPECT_EQ(Influence(5, 9), c.inflP) << label;
        EXPECT_EQ(Eye(6, 9), c.eyeBeside) << label;
        EXPECT_EQ(Influence(6, 9), c.inflBeside) << label;
        EXPECT_TRUE(Marked(6, 9)) << label;
    }
}

// As above with P half held, the chain above P of three liberties and an own play
// at the free diagonal (4,8) left two: the diagonal and P are keyed and the
// neighbour halved.
TEST(EmptyPointsFirstLine, EmptyNeighbourClosedKeysTheFreeDiagonal) {
    Position(Rows({"..OX..X..", "..O.XXO..", "...OOO..."}));
    SetGroup(5, 9, 6);
    SetInfluence(5, 9, 5);
    SetMarks(5, 9, 0x04);
    Evaluate();
    EXPECT_EQ(Keys(), (Records{{At(4, 8), 6, 0x02}, {At(5, 9), 6, 0x20}}));
    EXPECT_EQ(Eye(6, 9), 6);
    EXPECT_EQ(Influence(6, 9), 4);
    EXPECT_EQ(Eye(5, 9), 0);
    EXPECT_EQ(Influence(5, 9), 5);
}

// P (5,9) between own stones, the mouth (5,8) closed by own stones above.
TEST(EmptyPointsFirstLine, MouthClosedAbove) {
    struct Case {
        uint8_t marksMouth;
        int eye, infl;
    };
    for (const Case& c : {Case{0x00, 12, 8}, Case{0x02, 6, 4}, Case{0x40, 9, 7}}) {
        Position(Rows({"...X.X...", "...X.X...", "....X...."}));
        SetInfluence(5, 9, 5);
        SetInfluence(5, 8, 5);
        SetMarks(5, 8, c.marksMouth);
        SetMarks(5, 9, c.marksMouth & 0xF0);
        Evaluate();
        EXPECT_EQ(Eye(5, 9), c.eye) << int(c.marksMouth);
        EXPECT_EQ(Influence(5, 9), c.infl) << int(c.marksMouth);
        EXPECT_EQ(Eye(5, 8), 0) << "the mouth is covered";
        EXPECT_EQ(Influence(5, 8), 5);
    }
}

// As above with the mouth half held: a short flank keys the knight point on the other
// side and P, and halves P.
TEST(EmptyPointsFirstLine, MouthClosedAboveWithAShortFlank) {
    struct Case {
        std::vector<std::string> rows;
        int knightX;
    };
    // Opponent stones leave the chain on one side of P two liberties, P and the mouth.
    const Case cases[] = {
        {{"...X.XO..", "...X.XO..", "....XO..."}, 4},
        {{"..OX.X...", "..OX.X...", "...OX...."}, 6},
    };
    for (const Case& c : cases) {
        Position(Rows(c.rows));
        SetGroup(5, 9, 6);
        SetInfluence(5, 9, 5);
        SetMarks(5, 8, 0x04);
        Evaluate();
        const auto label = ::testing::Message() << c.rows[0];
        EXPECT_EQ(Eye(5, 9), 6) << label;
        EXPECT_EQ(Influence(5, 9), 4) << label;
        EXPECT_EQ(Keys(), (Records{{At(c.knightX, 7), 6, 0x02}, {At(5, 9), 6, 0x20}})) << label;
        EXPECT_TRUE(Marked(5, 8)) << label;
    }
}

// The third point (3,9) from the corner, its corner side closed by own stones; the
// right side's exposure picks the outcome.
TEST(EmptyPointsFirstLine, ThirdPointRows) {
    struct Case {
        bool stoneInCorner; // an opponent stone at (1,8)
        int inflRight;      // influence at (4,9)
        int inflP, inflLeft, inflCorner, eyeCorner;
        bool keys;
    };
    const Case cases[] = {
        {false, 0, 5, 7, 7, 12, true}, // open
        {false, 1, 5, 7, 8, 0, false}, // half-open
        {false, 3, 5, 8, 8, 0, false}, // closed
        {true, 0, 9, 9, 0, 0, false},  {true, 1, 5, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        Position(Rows(
            {".........", c.stoneInCorner ? "OXXX....." : ".XXX.....", ".X.......", "XX......."}));
        SetGroup(3, 9, 2);
        SetInfluence(3, 9, 5);
        SetInfluence(4, 9, c.inflRight);
        Evaluate();
        const auto label = ::testing::Message() << c.stoneInCorner << " " << c.inflRight;
        EXPECT_EQ(Eye(3, 9), 12) << label;
        EXPECT_EQ(Influence(3, 9), c.inflP) << label;
        EXPECT_EQ(Influence(2, 9), c.inflLeft) << label;
        EXPECT_TRUE(Marked(2, 9)) << label;
        if (!c.stoneInCorner) {
            EXPECT_EQ(Influence(1, 8), c.inflCorner) << label;
            EXPECT_EQ(Eye(1, 8), c.eyeCorner) << label;
        }
        EXPECT_EQ(Keys(), (c.keys ? Records{{At(4, 9), 2, 0x02}, {At(1, 8), 2, 0x20}} : Records{}))
            << label;
    }
}

// The point (2,9) next to the corner, under an own wall with the far point (2,7)
// empty: the eye lies at (2,7).
TEST(EmptyPointsFirstLine, CornerAdjacentMouth) {
    struct Case {
        bool stone, settled;
        int inflBeside; // at (3,9)
        int infl, eye;
        bool key;
    };
    const Case cases[] = {
        {true, false, 0, 8, 12, false},
        {true, true, 0, 7, 12, true},
        {false, false, 0, 7, 12, true},
        {false, false, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        Position(
            Rows({c.stone ? "...O....." : ".........", "X.X......", "..X......", ".XX......"}));
        if (c.settled)
            SettleChain(4, 9);
        SetGroup(2, 7, 3);
        SetInfluence(2, 9, 5);
        SetInfluence(3, 9, c.inflBeside);
        Evaluate();
        const auto label = ::testing::Message() << c.stone << c.settled << c.inflBeside;
        EXPECT_EQ(Influence(1, 9), c.infl) << label;
        EXPECT_EQ(Influence(2, 7), c.infl) << label;
        EXPECT_EQ(Eye(2, 7), c.eye) << label;
        EXPECT_EQ(Keys(), (c.key ? Records{{At(2, 9), 3, 0x22}} : Records{})) << label;
    }
}

// An opponent stone on the corner point (1,9) beside P (2,9), its liberties P and (1,8)
// inside own stones: captured whatever its chain's state.
TEST(EmptyPointsFirstLine, CornerStoneBesideIsCapturedUnread) {
    for (const bool libertyExposed : {false, true}) {
        Position(Rows({"O.X......", ".X.......", "X........"}));
        SetGroup(2, 8, 5);
        SetInfluence(2, 9, 5);
        SetMarks(1, 8, libertyExposed ? 0x01 : 0);
        Evaluate();
        const auto label = ::testing::Message() << libertyExposed;
        EXPECT_EQ(Eye(1, 9), libertyExposed ? 6 : 12) << label;
        EXPECT_EQ(Influence(1, 9), libertyExposed ? 4 : 8) << label;
        EXPECT_EQ(Keys(),
                  (libertyExposed ? Records{{At(1, 8), 5, 0x22}, {At(2, 9), 5, 0x22}} : Records{}))
            << label;
        EXPECT_TRUE(Marked(1, 8)) << label;
    }
}

// One position per row of the families the tests above leave out. Every point's
// group number is 10 x + y, so a key names the point whose group it took; the
// evaluated point and the points a row reads get the area marks and influence given.
struct PointValue {
    int x, y, value;
};
struct Expected {
    int x, y, eye, infl;
};
struct RowCase {
    const char* row;
    std::vector<std::string> rows;                      // from y = 9 down
    std::vector<PointValue> marks, influence, statuses; // statuses: 'S' settled, 'M' marked
    std::vector<Expected> expected;
    Records keys;
};

int GroupOf(int x, int y) {
    return 10 * x + y;
}

void RunRowCases(const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        Position(Rows(c.rows));
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                SetGroup(x, y, static_cast<uint8_t>(GroupOf(x, y)));
        for (const PointValue& m : c.marks)
            SetMarks(m.x, m.y, static_cast<uint8_t>(m.value));
        for (const PointValue& i : c.influence)
            SetInfluence(i.x, i.y, i.value);
        for (const PointValue& s : c.statuses)
            (s.value == 'S' ? SettleChain : MarkChain)(s.x, s.y);
        Evaluate();
        for (const Expected& e : c.expected) {
            EXPECT_EQ(Eye(e.x, e.y), e.eye) << "eye at " << e.x << "," << e.y;
            EXPECT_EQ(Influence(e.x, e.y), e.infl) << "influence at " << e.x << "," << e.y;
        }
        EXPECT_EQ(Keys(), c.keys);
    }
}

// The corner P (1,9): (1,0) is (2,9), (0,1) is (1,8), (1,1) is (2,8), (2,0) is (3,9).
TEST(EmptyPointsCorner, RowsOfTheCornerEvaluator) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    const int p = At(1, 9), beside = At(2, 9);
    const std::vector<RowCase> cases = {
        {"a marked opponent stone below, a settled one on the knight point",
         {"..X......", "OXXO.....", "XO......."},
         {},
         {{1, 9, 5}},
         {{1, 8, 'M'}, {2, 7, 'S'}},
         {{1, 9, 0, 9}, {2, 9, 6, 4}},
         {{p, 19, 0x22}}},
        {"a marked opponent stone beside, its other liberty (3,9)",
         {".O.X.....", "XXX......"},
         {},
         {{1, 9, 5}},
         {{2, 9, 'M'}},
         {{2, 9, 12, 8}},
         {}},
        {"a marked opponent stone beside, its other liberty (2,8) exposed",
         {".OX......", "X.X......", ".X......."},
         {{2, 8, 0x01}},
         {{1, 9, 5}},
         {{2, 9, 'M'}},
         {{2, 9, 6, 4}},
         {{At(2, 8), 29, 0x22}}},
        {"the neighbour free, an own stone at (3,8)",
         {".........", "XXX......"},
         {},
         {{1, 9, 5}},
         {},
         {{1, 9, 12, 8}},
         {}},
        {"the neighbour free, open by a settled stone at (3,8)",
         {".........", "XXO......"},
         {},
         {{1, 9, 5}},
         {{3, 8, 'S'}},
         {{1, 9, 6, 4}},
         {}},
        {"the neighbour free, half-open",
         {".........", "XX......."},
         {},
         {{1, 9, 5}},
         {},
         {{1, 9, 9, 7}},
         {}},
        {"the neighbour free, closed with an own stone at (4,9)",
         {"...X.....", "XX.......", "..X......"},
         {},
         {{1, 9, 5}},
         {},
         {{1, 9, 4, 4}},
         {}},
        {"the neighbour and the diagonal free, the diagonal without influence",
         {".........", "X.X......", ".X......."},
         {},
         {{1, 9, 5}},
         {},
         {{1, 9, 9, 7}},
         {}},
        {"as before, the diagonal half held",
         {".........", "X.X......", ".X......."},
         {{2, 8, 0x04}},
         {{1, 9, 5}, {2, 8, 2}},
         {},
         {{1, 9, 12, 8}},
         {}},
        {"as before, the diagonal leaning",
         {".........", "X.X......", ".X......."},
         {},
         {{1, 9, 5}, {2, 8, 2}},
         {},
         {{1, 9, 9, 7}, {2, 8, 6, 4}},
         {{beside, 19, 0x33}}},
        {"as before, the point (3,9) leaning three",
         {".........", "X.X......", ".X......."},
         {},
         {{1, 9, 5}, {2, 8, 2}, {3, 9, 3}},
         {},
         {{1, 9, 6, 4}, {2, 8, 12, 8}},
         {{beside, 19, 0x22}}},
    };
    RunRowCases(cases);
}

// P (5,9) on the top edge: (1,0) is (6,9), (0,1) is (5,8), (1,1) is (6,8).
TEST(EmptyPointsFirstLine, RowsOfTheEmptyNeighbourAndTheMouth) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    const int beside = At(6, 9), mouth = At(5, 8);
    const std::vector<RowCase> cases = {
        // (6,9) empty, (6,8) own, (7,9) free between (7,8) and (8,9).
        {"bridge, the far point exposed",
         {"...X...X.", "....XXX.."},
         {{7, 9, 0x01}},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}, {6, 9, 0, 0}},
         {}},
        {"bridge, the far point half held",
         {"...X...X.", "....XXX.."},
         {{7, 9, 0x04}},
         {{5, 9, 5}},
         {},
         {{5, 9, 0, 5}, {6, 9, 12, 8}},
         {}},
        {"bridge, P half held",
         {"...X...X.", "....XXX.."},
         {{5, 9, 0x04}},
         {{5, 9, 5}, {7, 9, 2}},
         {},
         {{5, 9, 0, 5}, {6, 9, 0, 0}, {7, 9, 0, 2}},
         {}},
        {"bridge, the far point without influence",
         {"...X...X.", "....XXX.."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}},
         {}},
        {"bridge, the far point leaning",
         {"...X...X.", "....XXX.."},
         {{5, 9, 0x10}},
         {{5, 9, 5}, {7, 9, 2}},
         {},
         {{5, 9, 6, 4}, {7, 9, 9, 7}},
         {{beside, 69, 0x22}}},
        // (6,9) empty, (6,8) own, (7,9) free otherwise: the side exposure.
        {"own stone beyond on the second line",
         {"...X.....", "....XXX.."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}},
         {}},
        {"open by a settled opponent stone at (7,8)",
         {"...X.....", "....XXO.."},
         {},
         {{5, 9, 5}},
         {{7, 8, 'S'}},
         {{5, 9, 6, 4}},
         {{beside, 59, 0x22}}},
        {"as before, P half held",
         {"...X.....", "....XXO.."},
         {{5, 9, 0x04}},
         {{5, 9, 5}},
         {{7, 8, 'S'}},
         {{5, 9, 0, 3}},
         {}},
        {"open by a settled opponent stone at (8,8)",
         {"...X.....", "....XX.O."},
         {},
         {{5, 9, 5}},
         {{8, 8, 'S'}},
         {{5, 9, 6, 4}},
         {{beside, 59, 0x21}, {At(7, 8), 59, 0x02}, {At(7, 9), 59, 0x02}}},
        {"half-open", {"...X.....", "....XX..."}, {}, {{5, 9, 5}}, {}, {{5, 9, 9, 7}}, {}},
        {"closed by an open opponent stone at (8,8)",
         {"...X.....", "....XX.O."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}},
         {}},
        {"closed by an own stone at (7,7), own stone at (8,9)",
         {"...X...X.", "....XX...", "......X.."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 4, 4}},
         {}},
        // (6,9) empty, (6,8) own, an opponent stone at (7,9).
        {"open opponent stone beyond",
         {"...X..O..", "....XX..."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 6, 4}},
         {}},
        {"settled opponent stone beyond",
         {"...X..O..", "....XX..."},
         {},
         {{5, 9, 5}},
         {{7, 9, 'S'}},
         {{5, 9, 6, 4}},
         {{beside, 58, 0x02}}},
        {"open opponent stone beyond, field A above the point above",
         {"...X..O..", "....XX..."},
         {{5, 7, 0x01}},
         {{5, 9, 5}},
         {},
         {{5, 9, 6, 4}},
         {{beside, 58, 0x02}}},
        {"open opponent chain of two beyond",
         {"...X..OO.", "....XX..."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}},
         {}},
        // (6,9) empty, an opponent stone at (6,8), an own stone at (7,9).
        {"marked opponent diagonal",
         {"...X..X..", "....XO..."},
         {},
         {{5, 9, 5}},
         {{6, 8, 'M'}},
         {{5, 9, 6, 4}},
         {}},
        {"open opponent diagonal",
         {"...X..X..", "....XO..."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 0, 5}},
         {}},
        // (6,9) and (6,8) empty inside own stones.
        {"closed diagonal without influence",
         {"...X..X..", "....X.X..", ".....X..."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}, {6, 9, 0, 0}},
         {}},
        {"closed diagonal half held",
         {"...X..X..", "....X.X..", ".....X..."},
         {{6, 8, 0x04}},
         {{5, 9, 5}, {6, 8, 2}},
         {},
         {{5, 9, 0, 5}, {6, 9, 12, 8}},
         {}},
        {"closed diagonal leaning",
         {"...X..X..", "....X.X..", ".....X..."},
         {},
         {{5, 9, 5}, {6, 8, 2}},
         {},
         {{5, 9, 9, 7}, {6, 8, 9, 7}},
         {{beside, 59, 0x22}}},
        // The mouth (5,8) empty between own stones at (4,9) and (6,9).
        {"mouth closed beyond by (5,6), (5,7) without influence",
         {"...X.X...", "...X.X...", "...X.X...", "....X...."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 12, 8}},
         {}},
        {"mouth closed beyond by (5,6), (5,7) leaning",
         {"...X.X...", "...X.X...", "...X.X...", "....X...."},
         {},
         {{5, 9, 5}, {5, 7, 2}},
         {},
         {{5, 9, 6, 4}, {5, 7, 12, 8}},
         {{mouth, 58, 0x22}}},
        {"mouth open beyond", {"...X.X...", "...X.X..."}, {}, {{5, 9, 5}}, {}, {{5, 9, 12, 8}}, {}},
        {"mouth open beyond, the mouth exposed",
         {"...X.X...", "...X.X..."},
         {{5, 8, 0x01}},
         {{5, 9, 5}},
         {},
         {{5, 9, 6, 4}},
         {}},
        {"mouth open beyond, the mouth half held",
         {"...X.X...", "...X.X..."},
         {{5, 8, 0x04}},
         {{5, 9, 5}},
         {},
         {{5, 9, 9, 7}},
         {}},
        {"mouth open beyond, a short left flank and an opponent knight",
         {"..OX.X...", "..OX.X...", "...O....."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 6, 4}},
         {}},
        {"mouth under a settled opponent stone",
         {"...X.X...", "...X.X...", "....O...."},
         {},
         {{5, 9, 5}},
         {{5, 7, 'S'}},
         {{5, 9, 4, 4}},
         {{mouth, 69, 0x33}}},
        {"mouth under an open opponent stone",
         {"...X.X...", "...X.X...", "....O...."},
         {},
         {{5, 9, 5}},
         {},
         {{5, 9, 6, 4}},
         {}},
        {"one diagonal own, the other a marked opponent stone",
         {"...X.X...", "...X.O...", "....X...."},
         {},
         {{5, 9, 5}},
         {{6, 8, 'M'}},
         {{5, 9, 6, 4}},
         {}},
        {"one diagonal own, the other free inside own stones",
         {"...X.X...", "...X..X..", "....XX..."},
         {},
         {{5, 9, 5}, {6, 8, 2}},
         {},
         {{5, 9, 6, 4}, {6, 8, 12, 8}},
         {{mouth, 58, 0x22}}},
        // An opponent stone on the mouth between own stones, its other liberty beside it.
        {"capture, the other liberty (6,8) inside own stones",
         {"...X.X...", "...XO.X..", "....XX..."},
         {},
         {{5, 9, 5}},
         {{5, 8, 'M'}},
         {{5, 8, 12, 8}},
         {}},
        {"capture, the other liberty (9,8) against the edge",
         {"......X.X", "......XO.", ".......XX"},
         {},
         {{8, 9, 5}},
         {{8, 8, 'M'}},
         {{8, 8, 12, 8}},
         {}},
    };
    RunRowCases(cases);
}

// The third point (3,9) from the corner with the point above empty: rows Y1 and Y3.
TEST(EmptyPointsFirstLine, ThirdPointMouthRows) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    const std::vector<RowCase> cases = {
        {"the common shape",
         {".........", ".X.X.....", ".XX......"},
         {},
         {{3, 9, 5}},
         {},
         {{3, 8, 0, 8}, {1, 9, 0, 8}},
         {}},
        {"the common shape, (4,9) leaning towards P",
         {".........", ".X.X.....", ".XX......"},
         {},
         {{3, 9, 5}, {4, 9, 3}},
         {},
         {{3, 8, 0, 0}, {1, 9, 0, 0}},
         {}},
        {"the common shape, (1,7) leaning",
         {".........", ".X.X.....", ".XX......"},
         {},
         {{3, 9, 5}, {1, 7, 3}},
         {},
         {{3, 8, 0, 0}, {1, 9, 0, 0}},
         {}},
        {"an open opponent stone at (5,9)",
         {"....O....", ".X.X.....", ".XX......"},
         {},
         {{3, 9, 5}},
         {},
         {{3, 8, 12, 8}, {1, 9, 0, 8}},
         {}},
        {"a settled opponent stone at (5,9)",
         {"....O....", ".X.X.....", ".XX......"},
         {},
         {{3, 9, 5}},
         {{5, 9, 'S'}},
         {{3, 8, 0, 7}, {1, 9, 0, 7}},
         {{At(4, 9), 39, 0x02}, {At(3, 9), 39, 0x20}}},
    };
    RunRowCases(cases);
}

// P (5,8) on the second line under an own stone at (5,7), both sides open: the first
// line below gives way when P and its neighbours lean as the rows ask.
TEST(EmptyPointsSecondLine, OpenRows) {
    const std::vector<RowCase> cases = {
        {"leaning to the right",
         {".........", ".........", "....X...."},
         {},
         {{5, 8, 6}, {5, 9, 5}, {6, 8, 6}},
         {},
         {{5, 8, 0, 5}, {5, 9, 0, 5}},
         {}},
        {"leaning to the left, the mirror row",
         {".........", ".........", "....X...."},
         {},
         {{5, 8, 6}, {5, 9, 5}, {4, 8, 6}},
         {},
         {{5, 8, 0, 5}, {5, 9, 0, 5}},
         {}},
        {"the right side short of six",
         {".........", ".........", "....X...."},
         {},
         {{5, 8, 6}, {5, 9, 5}, {6, 8, 5}},
         {},
         {{5, 8, 0, 6}, {5, 9, 0, 5}},
         {}},
        {"the point two to the left leaning",
         {".........", ".........", "....X...."},
         {},
         {{5, 8, 6}, {5, 9, 5}, {6, 8, 6}, {3, 8, 1}},
         {},
         {{5, 8, 0, 6}, {5, 9, 0, 5}},
         {}},
    };
    RunRowCases(cases);
}

// ---- Second line ----

// The 2-2 point (2,8) under own stones at (2,7), (3,7) and (4,8).
TEST(EmptyPointsSecondLine, TwoTwoRows) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    struct Case {
        const char* topRow;
        const char* thirdRow;
        const char* fourthRow;
        bool settle;
        int inflP, inflBelow, inflCorner, eyeBelow;
        Records keys;
    };
    const int p = At(2, 8), below = At(2, 9);
    const Case cases[] = {
        // No opponent stone: a full eye at P and the point below.
        {".........", ".XX......", ".........", false, 8, 8, 0, 0, {}},
        // An opponent stone at (5,9): the sides are guarded and P keyed.
        {"....O....", ".XX......", ".........", false, 5, 0, 7, 0, {{p, 1, 0x22}}},
        {"....O....", ".XX......", ".........", true, 8, 8, 0, 0, {}},
        // An opponent stone at (1,6) above the corner.
        {".........",
         ".XXX.....",
         "O........",
         false,
         5,
         0,
         7,
         12,
         {{p, 1, 0x20}, {below, 1, 0x02}}},
        {".........", ".XXX.....", "O........", true, 8, 8, 0, 0, {}},
    };
    for (const Case& c : cases) {
        Position(Rows({c.topRow, "...X.....", c.thirdRow, c.fourthRow}));
        if (c.settle)
            SettleChain(c.topRow[4] == 'O' ? 5 : 1, c.topRow[4] == 'O' ? 9 : 6);
        SetGroup(2, 8, 1);
        SetInfluence(2, 8, 5);
        Evaluate();
        const auto label = ::testing::Message() << c.topRow << "/" << c.fourthRow << c.settle;
        EXPECT_EQ(Eye(2, 8), 12) << label;
        EXPECT_EQ(Influence(2, 8), c.inflP) << label;
        EXPECT_EQ(Influence(2, 9), c.inflBelow) << label;
        EXPECT_EQ(Influence(1, 9), c.inflCorner) << label;
        EXPECT_EQ(Influence(3, 8), c.inflCorner) << label;
        EXPECT_EQ(Eye(2, 9), c.eyeBelow) << label;
        EXPECT_EQ(Keys(), c.keys) << label;
    }
}

// P (5,8) between own stones with an own stone above and the first line below empty:
// half an eye keyed at (5,9), unless the diagonals above let the opponent in.
TEST(EmptyPointsSecondLine, BetweenOwnStonesOverAnEmptyFirstLine) {
    struct Case {
        const char* diagonalRow; // row y = 7: the diagonals (4,7) and (6,7)
        bool settleLeft, settleRight, markLeft;
        int inflRightDiagonal;
        int inflBelow;
        bool written;
    };
    const Case cases[] = {
        {"....X....", false, false, false, 0, 0, true},
        {"....X....", false, false, false, 0, 4, false}, // the point below leans too far
        {"...OX....", false, false, false, 0, 0, true},  // an open opponent chain
        {"...OX....", true, false, false, 2, 0, false},  // a settled one
        {"...OX....", true, false, false, 3, 0, true},
        {"...OXO...", false, false, true, 0, 0, true},  // both opponent, the left marked
        {"...OXO...", false, true, false, 0, 0, false}, // the left open, the right settled
        {"...OXO...", true, false, false, 0, 0, false}, // the left settled, the right open
    };
    for (const Case& c : cases) {
        Position(Rows({".........", "...X.X...", c.diagonalRow}));
        if (c.settleLeft)
            SettleChain(4, 7);
        if (c.markLeft)
            MarkChain(4, 7);
        if (c.settleRight)
            SettleChain(6, 7);
        SetGroup(5, 8, 5);
        SetInfluence(5, 8, 5);
        SetInfluence(6, 7, c.inflRightDiagonal);
        SetInfluence(5, 9, c.inflBelow);
        Evaluate();
        const auto label = ::testing::Message() << c.diagonalRow << c.settleLeft << c.settleRight
                                                << c.markLeft << c.inflRightDiagonal;
        EXPECT_EQ(Eye(5, 8), c.written ? 6 : 0) << label;
        EXPECT_EQ(Influence(5, 8), c.written ? 4 : 5) << label;
        EXPECT_EQ(Keys(), (c.written ? Records{{At(5, 9), 5, 0x22}} : Records{})) << label;
    }
}

// P (5,8) with own stones on the left and above and open points on the right: the
// influence at the lower left decides between a keyed half eye and a lean.
TEST(EmptyPointsSecondLine, OneOwnSideOverAnOpenRight) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    struct Case {
        int inflLowerLeft;
        bool stoneRight; // an opponent stone at (7,7)
        int eye, infl;
        Records keys;
    };
    const int beside = At(6, 8);
    const Case cases[] = {
        {5, false, 6, 4, {{beside, 6, 0x22}}},
        {6, false, 4, 4, {{beside, 6, 0x22}}},
        {5, true, 6, 4, {{beside, 6, 0x33}}},
        {1, false, 0, 5, {}},
    };
    for (const Case& c : cases) {
        Position(Rows({".........", "...X.....", c.stoneRight ? "....X.O.." : "....X...."}));
        SetGroup(5, 7, 6);
        SetInfluence(5, 8, 3);
        SetInfluence(4, 9, c.inflLowerLeft);
        Evaluate();
        const auto label = ::testing::Message() << c.inflLowerLeft << c.stoneRight;
        EXPECT_EQ(Eye(5, 8), c.eye) << label;
        EXPECT_EQ(Influence(5, 8), c.infl) << label;
        EXPECT_EQ(Keys(), c.keys) << label;
    }
}

// P (5,8) with own stones at (4,8) and (5,7), an opponent stone on the diagonal (4,7)
// and a settled one at (3,8): the point and the first line below give way, and the
// area values there are rewritten; an unsettled stone at (3,8) changes nothing.
TEST(EmptyPointsSecondLine, SideGivenUpToASettledStone) {
    for (const bool settled : {true, false}) {
        Position(Rows({".........", "..OX.....", "...OX...."}));
        if (settled)
            SettleChain(3, 8);
        SetInfluence(5, 8, 5);
        for (const int x : {4, 5, 6}) {
            SetInfluence(x, 9, 2);
            eng.workingArea[At(x, 9)] = 7;
        }
        eng.workingArea[At(5, 8)] = 7;
        Evaluate();
        const auto label = ::testing::Message() << settled;
        EXPECT_EQ(Influence(5, 8), settled ? 3 : 5) << label;
        EXPECT_EQ(Influence(6, 9), settled ? 3 : 2) << label;
        EXPECT_EQ(Influence(5, 9), settled ? 0 : 2) << label;
        EXPECT_EQ(Influence(4, 9), settled ? 0 : 2) << label;
        EXPECT_EQ(eng.workingArea[At(6, 9)], settled ? 3 : 7) << label;
        for (const int q : {At(5, 8), At(5, 9), At(4, 9)})
            EXPECT_EQ(eng.workingArea[q], settled ? 0 : 7) << label << " at " << q;
        EXPECT_EQ(Eye(5, 8), 0) << label;
        EXPECT_TRUE(Keys().empty()) << label;
    }
}

// P (5,8) with an own stone of three liberties at (4,8), an own stone above and an
// opponent chain on the diagonal (4,7): when P and the point below lean far enough and
// the stone's third liberty (3,8) is open, the first line gives way a little.
TEST(EmptyPointsSecondLine, SideReachingOverAThreeLibertyStone) {
    struct Case {
        int inflBelow, inflThirdLiberty;
        int inflP, inflAfterBelow, inflLowerLeft;
    };
    const Case cases[] = {
        {4, 0, 5, 5, 1},
        {3, 0, 7, 3, 3}, // the sum of P and the point below stays under 11
        {4, 3, 7, 4, 3}, // the third liberty leans to the stone's side
    };
    for (const Case& c : cases) {
        Position(Rows({".........", "...X.....", "...OX....", "...O....."}));
        SetInfluence(5, 8, 7);
        SetInfluence(5, 9, c.inflBelow);
        SetInfluence(4, 9, 3);
        SetInfluence(3, 8, c.inflThirdLiberty);
        Evaluate();
        const auto label = ::testing::Message() << c.inflBelow << " " << c.inflThirdLiberty;
        EXPECT_EQ(Influence(5, 8), c.inflP) << label;
        EXPECT_EQ(Influence(5, 9), c.inflAfterBelow) << label;
        EXPECT_EQ(Influence(4, 9), c.inflLowerLeft) << label;
        EXPECT_TRUE(Keys().empty()) << label;
    }
}

// The wide shape on 13x13: P (5,12) on the second line, four points from the side edge,
// between an own wall and opponent stones. What lies beyond (8,12) decides whether the
// first line below gives way.
TEST(EmptyPointsSecondLine, WideRowReadsBeyondTheWall) {
    for (const bool opponentBeyond : {false, true}) {
        const std::vector<std::string> rows = {
            ".............", opponentBeyond ? ".X...X...O..." : ".X...X.......",
            ".OXX.X.O.....", ".OOOO........",
            "......O......", ".............",
            ".............", ".............",
            ".............", ".............",
            ".............", ".............",
            ".............",
        };
        Position(rows);
        SetInfluence(5, 12, 5);
        SetInfluence(5, 13, 2);
        SetInfluence(3, 13, 2);
        Evaluate();
        const auto label = ::testing::Message() << opponentBeyond;
        EXPECT_EQ(Influence(5, 13), opponentBeyond ? 2 : 8) << label;
        EXPECT_EQ(Influence(3, 13), opponentBeyond ? 2 : 8) << label;
        EXPECT_EQ(Influence(5, 12), 5) << label;
        EXPECT_EQ(Eye(5, 12), 0) << label;
        EXPECT_TRUE(Keys().empty()) << label;
    }
}

// No second-line row decides P (5,8) with the own stone (5,9) below it on the first
// line: the inner evaluator then reads the point as an open mouth.
TEST(EmptyPointsSecondLine, UndecidedPointsGoToTheInnerEvaluator) {
    Position(Rows({"....X....", "...X.X..."}));
    SetGroup(5, 9, 8);
    SetInfluence(5, 8, 5);
    Evaluate();
    EXPECT_EQ(Eye(5, 8), 6);
    EXPECT_EQ(Influence(5, 8), 4);
    EXPECT_EQ(Keys(), (Records{{At(5, 7), 8, 0x22}}));
}

// ---- Inner mouth rows with both upper diagonals own ----

// P (5,5) with own stones below and beside it and on both upper diagonals; the mouth
// (5,4) is empty. Rows from y = 6 (below P) to y = 2, the rest empty.
std::vector<std::string> Mouth(const char* below, const char* sides, const char* diagonals,
                               const char* knights, const char* beyond = ".........") {
    return {kEmptyRow, kEmptyRow, kEmptyRow, below, sides, diagonals, knights, beyond, kEmptyRow};
}

// The mouth closed by an own stone at (5,3), field B of P set, the mouth's fields clear.
TEST(EmptyPointsInner, WeakSideRowsKeyTheMouthsSides) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    struct Case {
        const char* below;
        const char* sides;
        const char* diagonals;
        const char* knights;
        int eyeMouth, inflMouth;
        Records keys;
    };
    const int p = At(5, 5);
    const Case cases[] = {
        // Long flanks on both sides: the mouth is settled whole.
        {"....X....", "...X.X...", "...X.X...", "....X....", 12, 8, {}},
        // The right flank down to four with its lower corner free: a key at (6,3).
        {"....X....", "...X.XO..", "...X.XO..", "....X....", 6, 4, {{At(6, 3), 9, 0x02}}},
        // The right flank short: the left key block, the knight stone's atari liberty.
        {"....XO...",
         "...X.XO..",
         "...X.XO..",
         "....XOX..",
         6,
         4,
         {{At(4, 6), 9, 0x02}, {At(6, 2), 9, 0x02}, {p, 9, 0x20}}},
    };
    for (const Case& c : cases) {
        Position(Mouth(c.below, c.sides, c.diagonals, c.knights));
        SetGroup(5, 5, 9);
        SetInfluence(5, 5, 5);
        SetMarks(5, 5, 0x04);
        Evaluate();
        const auto label = ::testing::Message() << c.below << "/" << c.sides << "/" << c.knights;
        EXPECT_EQ(Eye(5, 4), c.eyeMouth) << label;
        EXPECT_EQ(Influence(5, 4), c.inflMouth) << label;
        EXPECT_EQ(Eye(5, 5), 0) << label;
        EXPECT_EQ(Keys(), c.keys) << label;
        EXPECT_TRUE(Marked(5, 4)) << label;
    }
}

// As above with field B of the mouth set too.
TEST(EmptyPointsInner, LibertyRowsWhenTheMouthIsHalfHeldToo) {
    struct Case {
        const char* below;
        const char* sides;
        const char* diagonals;
        const char* knights;
        int inflP;
        int eyeP, inflAfter, inflMouth;
    };
    const Case cases[] = {
        // Long flanks: P is settled halved.
        {"....X....", "...X.X...", "...X.X...", "....X....", 5, 6, 4, 0},
        // P already leans 3: nothing.
        {"....X....", "...X.X...", "...X.X...", "....X....", 3, 0, 3, 0},
        // The right flank short: P and the mouth lean 3.
        {"....XO...", "...X.XO..", "...X.XO..", "....XOX..", 5, 0, 3, 3},
    };
    for (const Case& c : cases) {
        Position(Mouth(c.below, c.sides, c.diagonals, c.knights));
        SetInfluence(5, 5, c.inflP);
        SetMarks(5, 5, 0x04);
        SetMarks(5, 4, 0x08);
        Evaluate();
        const auto label = ::testing::Message() << c.sides << " " << c.inflP;
        EXPECT_EQ(Eye(5, 5), c.eyeP) << label;
        EXPECT_EQ(Influence(5, 5), c.inflAfter) << label;
        EXPECT_EQ(Influence(5, 4), c.inflMouth) << label;
        EXPECT_TRUE(Keys().empty()) << label;
    }
}

// The point (5,3) above the mouth empty, an opponent stone on the knight point (4,3)
// and the other knight point (6,3) empty.
TEST(EmptyPointsInner, MouthWithOneOpponentKnight) {
    struct Case {
        const char* knights; // y = 3
        const char* beyond;  // y = 2
        int eye, infl;
        bool key;
    };
    const Case cases[] = {
        // Both probes find room: half an eye keyed at the mouth.
        {"...O.....", ".........", 6, 4, true},
        // The knight stone down to two liberties and the left flank long: settled.
        {"..XO.....", ".........", 12, 8, false},
        // The opponent cannot play at (6,3) beside an own stone at (5,3): settled.
        {"...O..X..", ".....X...", 12, 8, false},
    };
    for (const Case& c : cases) {
        Position(Mouth("....X....", "...X.X...", "...X.X...", c.knights, c.beyond));
        SetGroup(4, 5, 7);
        SetInfluence(5, 5, 5);
        Evaluate();
        const auto label = ::testing::Message() << c.knights << "/" << c.beyond;
        EXPECT_EQ(Eye(5, 5), c.eye) << label;
        EXPECT_EQ(Influence(5, 5), c.infl) << label;
        EXPECT_EQ(Keys(), (c.key ? Records{{At(5, 4), 7, 0x22}} : Records{})) << label;
        EXPECT_TRUE(Marked(5, 4)) << label;
    }
}

} // namespace

namespace {

// One position per inner row the tests above leave out: P (5,5) with own stones
// below and beside it, the mouth (5,4); the captures of a marked opponent stone on
// the mouth, and the mouth rows by its diagonals (4,4) and (6,4).
TEST(EmptyPointsInner, CaptureAndMouthRows) {
    Position(Rows({})); // the cases' points are taken on the fixture's board size
    const int p = At(5, 5), mouth = At(5, 4);
    const char* below = "....X....";
    const char* sides = "...X.X...";
    const std::vector<RowCase> cases = {
        // A marked opponent stone on the mouth with the liberties P and one more.
        {"capture, the far point (5,9) against the edge",
         {"...X.X...", "...XOX...", "...X.X...", "....X...."},
         {},
         {{5, 7, 5}},
         {{5, 8, 'M'}},
         {{5, 8, 12, 8}},
         {}},
        {"as before, P exposed",
         {"...X.X...", "...XOX...", "...X.X...", "....X...."},
         {{5, 7, 0x01}},
         {{5, 7, 5}},
         {{5, 8, 'M'}},
         {{5, 8, 6, 4}},
         {{At(5, 7), 58, 0x22}}},
        {"capture, the other liberty (6,4) inside own stones",
         Mouth(below, sides, "...XO.X..", "....XX..."),
         {},
         {{5, 5, 5}},
         {{5, 4, 'M'}},
         {{5, 4, 12, 8}},
         {}},
        {"as before, the other liberty exposed",
         Mouth(below, sides, "...XO.X..", "....XX..."),
         {{6, 4, 0x01}},
         {{5, 5, 5}},
         {{5, 4, 'M'}},
         {{5, 4, 6, 4}},
         {{At(6, 4), 45, 0x22}, {p, 45, 0x22}}},
        {"the mirror, the other liberty (4,4) exposed",
         Mouth(below, sides, "..X.OX...", "...XX...."),
         {{4, 4, 0x01}},
         {{5, 5, 5}},
         {{5, 4, 'M'}},
         {{5, 4, 6, 4}},
         {{At(4, 4), 65, 0x22}, {p, 65, 0x22}}},
        {"capture, the other liberty (9,4) against the edge",
         Mouth(".......X.", "......X.X", "......XO.", ".......XX"),
         {},
         {{8, 5, 5}},
         {{8, 4, 'M'}},
         {{8, 4, 12, 8}},
         {}},
        // Both diagonals own, the point (5,3) beyond the mouth free inside own stones.
        {"closed in beyond, no influence",
         Mouth(below, sides, "...X.X...", "...X.X...", "....X...."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 12, 8}},
         {}},
        {"closed in beyond, half held",
         Mouth(below, sides, "...X.X...", "...X.X...", "....X...."),
         {{5, 3, 0x04}},
         {{5, 5, 5}, {5, 3, 2}},
         {},
         {{5, 5, 0, 5}, {5, 4, 12, 8}},
         {}},
        {"closed in beyond, leaning",
         Mouth(below, sides, "...X.X...", "...X.X...", "....X...."),
         {},
         {{5, 5, 5}, {5, 3, 2}},
         {},
         {{5, 5, 0, 5}, {5, 4, 0, 0}},
         {}},
        // Both diagonals own, an opponent stone beyond the mouth.
        {"open opponent stone beyond",
         Mouth(below, sides, "...X.X...", "....O...."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 6, 4}},
         {}},
        {"settled opponent stone beyond",
         Mouth(below, sides, "...X.X...", "....O...."),
         {},
         {{5, 5, 5}},
         {{5, 3, 'S'}},
         {{5, 5, 6, 4}},
         {{mouth, 45, 0x22}}},
        {"open opponent chain of two beyond",
         Mouth(below, sides, "...X.X...", "....O....", "....O...."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 12, 8}},
         {}},
        // Both diagonals own, (5,3) empty, by the knight points (4,3) and (6,3).
        {"one knight own, the other empty",
         Mouth(below, sides, "...X.X...", "...X....."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 12, 8}},
         {}},
        {"both knights empty",
         Mouth(below, sides, "...X.X...", "........."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 9, 7}},
         {}},
        {"both knights empty, (5,3) leaning six",
         Mouth(below, sides, "...X.X...", "........."),
         {},
         {{5, 5, 5}, {5, 3, 6}},
         {},
         {{5, 5, 0, 5}},
         {}},
        {"both knights opponent stones",
         Mouth(below, sides, "...X.X...", "...O.O..."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 0, 5}},
         {}},
        {"an opponent knight, the other own, a long left flank",
         Mouth(below, sides, "...X.X...", "...O.X..."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 12, 8}},
         {}},
        // One diagonal own, the other an opponent stone.
        {"opponent diagonal under an own stone beyond",
         Mouth(below, sides, "...X.O...", "....X...."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 6, 4}},
         {}},
        {"settled opponent diagonal under an own stone beyond",
         Mouth(below, sides, "...X.O...", "....X...."),
         {},
         {{5, 5, 5}},
         {{6, 4, 'S'}},
         {{5, 5, 6, 4}},
         {{mouth, 45, 0x22}}},
        {"the mirror, keyed for the right-hand stone",
         Mouth(below, sides, "...O.X...", "....X...."),
         {},
         {{5, 5, 5}},
         {{4, 4, 'S'}},
         {{5, 5, 6, 4}},
         {{mouth, 65, 0x22}}},
        {"opponent diagonal, the point beyond empty",
         Mouth(below, sides, "...X.O...", "........."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 6, 4}},
         {{mouth, 56, 0x22}}},
        // One diagonal own, the other empty.
        {"free diagonal inside own stones, no influence",
         Mouth(below, sides, "...X..X..", "....XX..."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 12, 8}},
         {}},
        {"free diagonal inside own stones, half held",
         Mouth(below, sides, "...X..X..", "....XX..."),
         {{6, 4, 0x04}},
         {{5, 5, 5}, {6, 4, 2}},
         {},
         {{5, 5, 0, 5}, {5, 4, 12, 8}},
         {}},
        {"free diagonal under an own stone beyond",
         Mouth(below, sides, "...X.....", "....X...."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 12, 8}},
         {}},
        {"free diagonal, nothing beyond",
         Mouth(below, sides, "...X.....", "........."),
         {},
         {{5, 5, 5}},
         {},
         {{5, 5, 0, 5}},
         {}},
    };
    RunRowCases(cases);
}

// A full key list takes no more records; the families still write their values.
TEST(EmptyPointsKeys, FullListDropsRecordsButKeepsTheValues) {
    // An open mouth at (5,5): own stones beside and below, the mouth (5,4) free.
    Position(Mouth("....X....", "...X.X...", ".........", "........."));
    SetGroup(5, 6, 2);
    SetInfluence(5, 5, 5);
    for (const int end : {4 * (kKeyPointCapacity - 1), 4 * kKeyPointCapacity}) {
        const int p = At(5, 5);
        eng.eyeValueMap[p] = 0;
        eng.influence[p] = 5;
        CallSlot(124, p);
        eng.viewOrientation = 4;
        eng.viewColourSwap = 0;
        eng.doneFlag = 0;
        eng.keyPointEnd = static_cast<uint16_t>(end);
        eyes::EvaluateInner(eyes::View(p));
        EXPECT_EQ(eng.eyeValueMap[p], 6) << end;
        EXPECT_EQ(eng.influence[p], 4) << end;
        EXPECT_EQ(eng.keyPointEnd, 4 * kKeyPointCapacity) << "one record fits in the last slot";
    }
    eng.keyPointEnd = 4 * (kKeyPointCapacity - 1);
    EXPECT_FALSE(eyes::KeyPair(At(1, 1), 0x02, At(2, 2), 0x20, 1)) << "a pair needs two slots";
    EXPECT_EQ(eng.keyPointEnd, 4 * (kKeyPointCapacity - 1));
}

} // namespace

namespace {

// On the territory road the area evaluation runs the evaluator through the group pass.
TEST(EmptyPointsOnTheRoad, AreaEvaluationValuesTheEyesOfAGroup) {
    ASSERT_TRUE(engine_test::SetUpPosition(Rows({".X.X.O...", "XXXXXO...", "OOOOOO..."})));
    CallSlot(202);
    eng.lastPlayResult = 0;
    CallSlot(227);
    EXPECT_EQ(Eye(1, 9), 12);
    EXPECT_EQ(Eye(3, 9), 12);
    EXPECT_GT(Influence(1, 9), 0);
    EXPECT_GT(Influence(3, 9), 0);
}

} // namespace
