// The connection analysis of one empty point on small fixture positions. Rows run
// from the top of the board down (row 1 is the top edge), so N is up in the text.
// The group slots are replaced by recorders so the merges, links and joins the
// analysis asks for are seen as they are asked; touches land in the real matrix.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "groups/EngineConnections.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace engine;

struct Effect {
    char kind; // 'M' merge, 'L' link, 'J' join, 'R' relate all, 'T' touch
    int g, h;
    bool operator==(const Effect&) const = default;
    bool operator<(const Effect& o) const {
        return std::tie(kind, g, h) < std::tie(o.kind, o.g, o.h);
    }
};
using Effects = std::vector<Effect>;

std::ostream& operator<<(std::ostream& out, const Effect& e) {
    return out << e.kind << "(" << e.g << "," << e.h << ")";
}

Effects recorded;

void Rename(int from, int to) {
    for (int p = 0; p <= kLastPoint; ++p)
        if (eng.groupNumber[p] == from)
            eng.groupNumber[p] = static_cast<uint8_t>(to);
}

EngineResult RecordMerge(EngineArgs in) {
    recorded.push_back({'M', in.a, in.b});
    Rename(in.b, in.a);
    return Accepted();
}
EngineResult RecordRelateAll(EngineArgs in) {
    recorded.push_back({'R', in.a, 0});
    return Accepted();
}
EngineResult RecordLink(EngineArgs in) {
    recorded.push_back({'L', std::min(in.a, in.b), std::max(in.a, in.b)});
    return Accepted();
}
EngineResult RecordJoin(EngineArgs in) {
    const int low = std::min(in.a, in.b), high = std::max(in.a, in.b);
    recorded.push_back({'J', low, high});
    Rename(high, low);
    return Accepted();
}

int Pt(int col, int row) {
    return engine_test::At(col, row);
}

// Sets up the rows (top row first) with every chain safe and each stone's group
// numbered like its chain; empty points belong to no group.
void Position(std::vector<std::string> rows) {
    std::reverse(rows.begin(), rows.end());
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    for (int chain = 1; chain < kChainCount; ++chain)
        eng.chains.status[chain] = eng.chains.stones[chain] != 0 ? 0x80 : 0;
    for (int p = 0; p < kFramePoints; ++p)
        eng.groupNumber[p] = eng.board[p] == kBorder ? 0xFF : eng.board[p] & 0x7F;
    eng.emptyPoint.cells.fill(0xFF);
    static constexpr SlotEntry kRecorders[] = {
        {243, RecordMerge}, {244, RecordRelateAll}, {245, RecordLink}, {246, RecordJoin}};
    RegisterSlots(kRecorders);
    recorded.clear();
}

uint8_t Chain(int col, int row) {
    return eng.board[Pt(col, row)];
}
uint8_t GroupOf(int col, int row) {
    return eng.groupNumber[Pt(col, row)];
}
void SetStatus(int col, int row, uint8_t status) {
    eng.chains.status[Chain(col, row)] = status;
}
void Unsettle(int col, int row) {
    SetStatus(col, row, 0);
}
void MarkDead(int col, int row) {
    SetStatus(col, row, 0x08);
}
void SetLiberties(int col, int row, uint8_t liberties) {
    eng.chains.liberties[Chain(col, row)] = liberties;
}

void Influence(int col, int row, int value) {
    eng.influence[Pt(col, row)] = static_cast<int8_t>(value);
}

bool Touching(int g, int h) {
    return (eng.groups.adjacency[g][h / 8] >> (h % 8)) & 1;
}

// What the analysis of one point did: the recorded effects followed by every
// touching pair of the matrix, sorted.
Effects Analyse(int col, int row) {
    CallSlot(259, Pt(col, row));
    Effects all = recorded;
    for (int g = 1; g < kGroupLimit; ++g)
        for (int h = g + 1; h < kGroupLimit; ++h)
            if (Touching(g, h))
                all.push_back({'T', g, h});
    std::sort(all.begin(), all.end());
    return all;
}

Effect L(int g, int h) {
    return {'L', std::min(g, h), std::max(g, h)};
}
Effect J(int g, int h) {
    return {'J', std::min(g, h), std::max(g, h)};
}
Effect M(int g, int h) {
    return {'M', std::min(g, h), std::max(g, h)};
}
Effect T(int g, int h) {
    return {'T', std::min(g, h), std::max(g, h)};
}

Effects Sorted(Effects e) {
    std::sort(e.begin(), e.end());
    return e;
}

TEST(ConnectionAdjacency, TouchSetsBothBitsOnceAndIgnoresBadGroups) {
    ResetEngineState();
    EngineInitialize();
    CallSlot(260, 3, 12);
    EXPECT_TRUE(Touching(3, 12));
    EXPECT_TRUE(Touching(12, 3));
    eng.groups.adjacency[3][1] = 0; // bit 12 of row 3 cleared: row 12 already has bit 3
    CallSlot(260, 3, 12);
    EXPECT_FALSE(Touching(3, 12));
    for (auto [g, h] : {std::pair{0, 5}, {5, 5}, {5, 80}, {127, 3}, {-1, 3}}) {
        ResetEngineState();
        EngineInitialize();
        CallSlot(260, g, h);
        for (const auto& row : eng.groups.adjacency)
            for (uint8_t byte : row)
                EXPECT_EQ(byte, 0) << g << "," << h;
    }
}

TEST(ConnectionAdjacency, BitAddressesAreRowTimesTenPlusByte) {
    EngineInitialize();
    const EngineResult bit = CallSlot(261, 7, 19);
    EXPECT_EQ(bit.value, 72);
    EXPECT_EQ(bit.value2, 1 << 3);
    const EngineResult inRow = CallSlot(262, 70, 19);
    EXPECT_EQ(inRow.value, 72);
    EXPECT_EQ(inRow.value2, 1 << 3);
}

TEST(ConnectionEntry, CornerPointRelatesAllOnly) {
    Position({".X.......", "X........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........."});
    EXPECT_EQ(Analyse(1, 1), (Effects{{'R', Pt(1, 1), 0}}));
}

TEST(ConnectionGeneral, FourOwnNeighboursLinkSixPairsUnlessInfluenceDecides) {
    // W and N one group, E and S their own groups.
    const std::vector<std::string> rows = {".........", ".........", "...XX....",
                                           "..X.X....", "...X.....", ".........",
                                           ".........", ".........", "........."};
    for (auto [influence, links] : {std::pair{2, true}, {1, false}, {5, false}, {3, true}}) {
        Position(rows);
        eng.groupNumber[Pt(4, 3)] = GroupOf(3, 4); // N joins W's group
        eng.groupNumber[Pt(5, 3)] = GroupOf(3, 4);
        eng.influence[Pt(4, 4)] = static_cast<int8_t>(influence);
        const int w = GroupOf(3, 4), e = GroupOf(5, 4), s = GroupOf(4, 5);
        const Effects expected =
            links ? Sorted({L(w, e), L(w, s), L(w, s), L(e, s), L(w, e)}) : Effects{};
        EXPECT_EQ(Analyse(4, 4), expected) << "influence " << influence;
    }
}

TEST(ConnectionGeneral, OnePointJump) {
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           "..X.X....", ".........", ".........",
                                           ".........", ".........", "........."};
    Position(rows);
    const int w = GroupOf(3, 4), e = GroupOf(5, 4);
    EXPECT_EQ(Analyse(4, 4), (Effects{J(w, e)}));

    Position(rows);
    eng.groupNumber[Pt(5, 4)] = static_cast<uint8_t>(w);
    EXPECT_EQ(Analyse(4, 4), Effects{});

    Position(rows);
    Unsettle(5, 4);
    EXPECT_EQ(Analyse(4, 4), (Effects{L(w, e)}));

    Position(rows);
    MarkDead(3, 4);
    EXPECT_EQ(Analyse(4, 4), Effects{});

    // Strong other stones on both sides: linked, not joined.
    Position({".........", ".........", "..O......", "..X.X....", "....O....", ".........",
              ".........", ".........", "........."});
    const Effects expected{L(GroupOf(3, 4), GroupOf(5, 4))};
    EXPECT_EQ(Analyse(4, 4), expected);

    // The same turned a quarter and in the other colour.
    Position({".........", ".........", "...O.....", ".........", "...O.....", ".........",
              ".........", ".........", "........."});
    const Effects joined{J(GroupOf(4, 3), GroupOf(4, 5))};
    EXPECT_EQ(Analyse(4, 4), joined);
}

TEST(ConnectionGeneral, DiagonalCrossLinksBothPairs) {
    Position({".........", ".........", "..X.O....", ".........", "..O.X....", ".........",
              ".........", ".........", "........."});
    const int nw = GroupOf(3, 3), ne = GroupOf(5, 3), sw = GroupOf(3, 5), se = GroupOf(5, 5);
    EXPECT_EQ(Analyse(4, 4), Sorted({L(nw, se), L(ne, sw)}));
}

TEST(ConnectionGeneral, DiagonalPairWithOpenSidesLinksOnce) {
    Position({".........", ".........", "..X......", ".........", "....X....", ".........",
              ".........", ".........", "........."});
    const int nw = GroupOf(3, 3), se = GroupOf(5, 5);
    const Effects effects = Analyse(4, 4);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), L(nw, se)), 1)
        << ::testing::PrintToString(effects);
}

TEST(ConnectionOpenPoint, TwoPointJumpLinksUnlessWalled) {
    const std::vector<std::string> open = {".........", ".........", "....X....",
                                           ".........", ".........", ".........",
                                           "....X....", ".........", "........."};
    Position(open);
    const Effects expected{L(GroupOf(5, 3), GroupOf(5, 7))};
    EXPECT_EQ(Analyse(5, 5), expected);

    Position({".........", ".........", "...OXO...", ".........", ".........", ".........",
              "....X....", ".........", "........."});
    const Effects walled = Analyse(5, 5);
    EXPECT_EQ(std::count(walled.begin(), walled.end(), L(GroupOf(5, 3), GroupOf(5, 7))), 0);
}

TEST(ConnectionOpenPoint, KnightCrossLinksFourPairsPerColour) {
    Position({".........", ".........", "...X.X...", "..O...O..", ".........", "..O...O..",
              "...X.X...", ".........", "........."});
    const int a = GroupOf(4, 3), b = GroupOf(6, 3), c = GroupOf(4, 7), d = GroupOf(6, 7);
    const int p = GroupOf(3, 4), q = GroupOf(3, 6), r = GroupOf(7, 4), s = GroupOf(7, 6);
    EXPECT_EQ(Analyse(5, 5),
              Sorted({L(a, c), L(a, d), L(b, c), L(b, d), L(p, r), L(p, s), L(q, r), L(q, s)}));
}

TEST(ConnectionOpenPoint, DiagonalAndTwoAwayStoneLinkAndCloseTheCorner) {
    // SW own and E2 own, the rest of the lower-right quarter empty.
    Position({".........", ".........", ".........", ".........", ".........", "......X..",
              "...X.....", ".........", "........."});
    const int sw = GroupOf(4, 7), e2 = GroupOf(7, 6);
    EXPECT_EQ(Analyse(5, 6), (Effects{L(sw, e2)}));
    EXPECT_EQ(eng.emptyPoint[Pt(6, 7)], 0);
}

TEST(ConnectionFirstLine, OwnStonesAlongTheEdge) {
    // X . X on the top edge.
    const std::vector<std::string> rows = {"..X.X....", ".........", ".........",
                                           ".........", ".........", ".........",
                                           ".........", ".........", "........."};
    Position(rows);
    const int w = GroupOf(3, 1), e = GroupOf(5, 1);
    EXPECT_EQ(Analyse(4, 1), (Effects{M(w, e)}));
    Position(rows);
    Unsettle(5, 1);
    EXPECT_EQ(Analyse(4, 1), (Effects{T(w, e)}));
    Position(rows);
    MarkDead(3, 1);
    EXPECT_EQ(Analyse(4, 1), Effects{});
}

TEST(ConnectionFirstLine, OtherStoneBetweenOwnStones) {
    // X O X with O above the point: safe O with 3 liberties only touches; weaker, merges.
    const std::vector<std::string> rows = {"..X.X....", "...O.....", ".........",
                                           ".........", ".........", ".........",
                                           ".........", ".........", "........."};
    Position(rows);
    const int w = GroupOf(3, 1), e = GroupOf(5, 1);
    EXPECT_EQ(eng.chains.liberties[Chain(4, 2)], 4);
    EXPECT_EQ(Analyse(4, 1), (Effects{T(w, e)}));
    Position(rows);
    Unsettle(4, 2);
    EXPECT_EQ(Analyse(4, 1), (Effects{M(w, e)}));
}

TEST(ConnectionFirstLine, StoneAboveAndDiagonalStoneAlongTheEdge) {
    struct Case {
        std::vector<std::string> rows;
        int ax, ay, bx, by; // the pair that meets at (4,1)
        void (*prepare)();
        char expected; // 'M' merged, 'T' touching, '-' nothing
    };
    const std::vector<std::string> beside = {"....X....", "...X.....", ".........",
                                             ".........", ".........", ".........",
                                             ".........", ".........", "........."};
    const std::vector<std::string> diagonal = {".X.......", "....X....", ".........",
                                               ".........", ".........", ".........",
                                               ".........", ".........", "........."};
    const Case cases[] = {
        {beside, 5, 1, 4, 2, [] {}, 'M'},
        {beside, 5, 1, 4, 2, [] { Unsettle(4, 2); }, 'T'},
        {beside, 5, 1, 4, 2, [] { MarkDead(5, 1); }, '-'},
        {diagonal, 2, 1, 5, 2, [] {}, 'M'},
        {diagonal, 2, 1, 5, 2, [] { SetLiberties(2, 1, 2); }, 'T'},
        {diagonal, 2, 1, 5, 2, [] { Unsettle(5, 2); }, 'T'},
        {diagonal, 2, 1, 5, 2, [] { Unsettle(5, 2), Unsettle(2, 1); }, '-'},
    };
    for (const Case& c : cases) {
        Position(c.rows);
        c.prepare();
        const int a = GroupOf(c.ax, c.ay), b = GroupOf(c.bx, c.by);
        const Effects expected = c.expected == 'M'   ? Effects{M(a, b)}
                                 : c.expected == 'T' ? Effects{T(a, b)}
                                                     : Effects{};
        EXPECT_EQ(Analyse(4, 1), expected) << c.ax << "," << c.ay << " " << c.expected;
    }
}

TEST(ConnectionFirstLine, PointNextToTheCorner) {
    // The corner point is on the board beside the point; the cells beyond it are not.
    Position({"X.X......", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........."});
    const Effects expected{M(GroupOf(1, 1), GroupOf(3, 1))};
    EXPECT_EQ(Analyse(2, 1), expected);

    // A diagonal stone and a stone two along the edge, the far cell off the board.
    const std::vector<std::string> rows = {"...X.....", "X........", ".........",
                                           ".........", ".........", ".........",
                                           ".........", ".........", "........."};
    Position(rows);
    const int d = GroupOf(1, 2), t = GroupOf(4, 1);
    EXPECT_EQ(Analyse(2, 1), (Effects{M(d, t)}));
    Position(rows);
    SetLiberties(1, 2, 2);
    EXPECT_EQ(Analyse(2, 1), (Effects{T(d, t)}));
}

TEST(ConnectionFirstLine, NoOwnStoneInEitherColourDoesNothing) {
    Position({"...O.....", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........."});
    EXPECT_EQ(Analyse(3, 1), Effects{});
}

TEST(ConnectionAdjacentStone, CornerShapeJoinsSafeStones) {
    // W and S own around the point, N and E empty, nothing on the diagonals.
    Position({".........", ".........", ".........", "...X.....", "....X....", ".........",
              ".........", ".........", "........."});
    const int w = GroupOf(4, 4), s = GroupOf(5, 5);
    EXPECT_EQ(Analyse(5, 4), (Effects{J(w, s)}));
}

TEST(ConnectionAdjacentStone, DeadStoneJoinsItsNeighbours) {
    Position({".........", ".........", ".........", "...X.X...", "....X....", ".........",
              ".........", ".........", "........."});
    MarkDead(5, 5);
    const int w = GroupOf(4, 4), e = GroupOf(6, 4), s = GroupOf(5, 5);
    EXPECT_EQ(Analyse(5, 4), Sorted({J(s, w), J(std::min(s, w), e)}));
}

TEST(ConnectionAdjacentStone, OtherStonesBesideTouchTheOwnStone) {
    // S own, W and E other, nothing on the diagonals: W and E are joined (both cut
    // tests answer on their own) or linked, and both touch S.
    Position({".........", ".........", ".........", "...O.O...", "....X....", ".........",
              ".........", ".........", "........."});
    const int w = GroupOf(4, 4), e = GroupOf(6, 4), s = GroupOf(5, 5);
    const Effects effects = Analyse(5, 4);
    EXPECT_NE(std::find(effects.begin(), effects.end(), T(s, w)), effects.end());
    EXPECT_NE(std::find(effects.begin(), effects.end(), T(s, e)), effects.end());
}

bool Has(const Effects& effects, const Effect& e) {
    return std::find(effects.begin(), effects.end(), e) != effects.end();
}

// The corner shape with NE empty: the rules that do nothing leave the point
// without an effect, and so do the turns and the pass after them.
TEST(ConnectionAdjacentStone, CornerShapeThatDoesNothing) {
    const struct {
        const char* name;
        const char* southRow;
        bool unsettleSouth, deadSouthWest;
    } cases[] = {
        {"S not safe, SW empty", "....X....", true, false},
        {"SW other and dead-marked", "...OX....", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Position({".........", ".........", ".........", "...X.....", c.southRow, ".........",
                  ".........", ".........", "........."});
        if (c.unsettleSouth)
            Unsettle(5, 5);
        if (c.deadSouthWest)
            MarkDead(4, 5);
        EXPECT_EQ(Analyse(5, 4), Effects{});
    }
}

TEST(ConnectionAdjacentStone, OtherStoneAboveOnlyTouches) {
    Position({".........", ".........", ".........", "....O....", ".........", "....X....",
              ".........", ".........", "........."});
    const Effects expected{T(GroupOf(5, 6), GroupOf(5, 4))};
    EXPECT_EQ(Analyse(5, 5), expected);
}

TEST(ConnectionAdjacentStone, StoneTwoAboveJoinsOrLinksTheStoneBelow) {
    // Only S own among the eight neighbours, nothing at N2: no effect.
    Position({".........", ".........", ".........", ".........", ".........", "....X....",
              ".........", ".........", "........."});
    EXPECT_EQ(Analyse(5, 5), Effects{});

    // N2 safe with a friend beside it: joined.
    Position({".........", ".........", "...XX....", ".........", ".........", "....X....",
              ".........", ".........", "........."});
    const Effects expected{J(GroupOf(5, 3), GroupOf(5, 6))};
    EXPECT_EQ(Analyse(5, 5), expected);

    // An other stone beside N2: linked, and N is closed.
    Position({".........", ".........", "...OX....", ".........", ".........", "....X....",
              ".........", ".........", "........."});
    const Effects effects = Analyse(5, 5);
    EXPECT_TRUE(Has(effects, L(GroupOf(5, 3), GroupOf(5, 6)))) << ::testing::PrintToString(effects);
    EXPECT_FALSE(Has(effects, J(GroupOf(5, 3), GroupOf(5, 6))));
    EXPECT_EQ(eng.emptyPoint[Pt(5, 4)], 0);
}

// The examined point (5,8) sits on the second line above the bottom edge.
TEST(ConnectionSecondLine, KnightAndDiagonalStonesTouch) {
    // W own and an own stone at (2,-1) with E, NE and E2 empty.
    Position({".........", ".........", ".........", ".........", ".........", ".........",
              "......X..", "...X.....", "........."});
    const Effects knight = Analyse(5, 8);
    EXPECT_TRUE(Has(knight, T(GroupOf(4, 8), GroupOf(7, 7)))) << ::testing::PrintToString(knight);

    // Own stones at NW and SE around an other stone at E: touched unless SE is dead.
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           ".........", ".........", ".........",
                                           "...X.....", ".....O...", ".....X..."};
    Position(rows);
    const Effects diagonal = Analyse(5, 8);
    EXPECT_TRUE(Has(diagonal, T(GroupOf(4, 7), GroupOf(6, 9))))
        << ::testing::PrintToString(diagonal);
    Position(rows);
    MarkDead(6, 9);
    const Effect effect = T(GroupOf(4, 7), GroupOf(6, 9));
    EXPECT_FALSE(Has(Analyse(5, 8), effect));
}

TEST(ConnectionSecondLine, FarSideDecidesOverStrongOtherStone) {
    // W and W2 own at three liberties, NW other and strong, NE own; the far side
    // (2,-1) and (3,0) decides.
    struct Case {
        const char* thirdRow;  // row 7
        const char* secondRow; // row 8
        bool nwUnsettled;      // with W at two liberties
        bool joined;
    };
    const Case cases[] = {
        {"...O.XX..", "..XX.....", false, true},
        {"...O.X...", "..XX...O.", false, false},
        {"...O.X...", "..XX.....", false, true},
        {"...O.X...", "..XX.....", true, false},
    };
    for (const Case& c : cases) {
        Position({".........", ".........", ".........", ".........", ".........", "...O.....",
                  c.thirdRow, c.secondRow, "........."});
        SetLiberties(4, 8, c.nwUnsettled ? 2 : 3);
        SetLiberties(4, 7, 4);
        if (c.nwUnsettled)
            Unsettle(4, 7);
        const int w = GroupOf(4, 8), ne = GroupOf(6, 7); // before the join renames them
        const Effects effects = Analyse(5, 8);
        EXPECT_EQ(Has(effects, J(w, ne)), c.joined)
            << c.thirdRow << " " << c.secondRow << " " << ::testing::PrintToString(effects);
    }
}

// The second-line rules alone, without the general rules that run before them.
Effects AnalyseSecondLine(int col, int row) {
    connect::SecondLineRules(Pt(col, row));
    return Sorted(recorded);
}

TEST(ConnectionSecondLine, StoneOnTheThirdLineAboveThePoint) {
    struct Case {
        const char* thirdRow;  // row 7
        const char* secondRow; // row 8
        void (*prepare)();
        char expected; // 'J' joined, 'L' linked, '-' nothing
        int ax, ay, bx, by;
    };
    const Case cases[] = {
        // W and N own, NW other, NE own.
        {"...OXX...", "...X.....", [] {}, 'J', 4, 8, 5, 7},
        {"...OXX...", "...X.....", [] { Unsettle(5, 7); }, 'L', 4, 8, 5, 7},
        {"...OXX...", "...X.....", [] { MarkDead(4, 8); }, '-', 4, 8, 5, 7},
        // NE empty, N at two liberties and W at three: the point beyond E decides.
        {"...OX....", "...X.....",
         [] { SetLiberties(5, 7, 2), SetLiberties(4, 8, 3), Influence(7, 8, -6); }, 'L', 4, 8, 5,
         7},
        {"...OX....", "...X.....",
         [] { SetLiberties(5, 7, 2), SetLiberties(4, 8, 3), Influence(7, 8, -5); }, 'J', 4, 8, 5,
         7},
        // An other stone above in the mirrored shape: the colours are exchanged first.
        {"...OOX...", ".....O...", [] {}, 'J', 6, 8, 5, 7},
    };
    for (const Case& c : cases) {
        Position({".........", ".........", ".........", ".........", ".........", ".........",
                  c.thirdRow, c.secondRow, "........."});
        c.prepare();
        const int a = GroupOf(c.ax, c.ay), b = GroupOf(c.bx, c.by);
        const Effects expected = c.expected == 'J'   ? Effects{J(a, b)}
                                 : c.expected == 'L' ? Effects{L(a, b)}
                                                     : Effects{};
        EXPECT_EQ(AnalyseSecondLine(5, 8), expected)
            << c.thirdRow << " " << c.secondRow << " " << c.expected;
    }
}

TEST(ConnectionEntry, SecondLinePointRunsTheGeneralRulesFirst) {
    // The corner rules link W and N while they are apart; the second-line rules then
    // join them. In the other order the link would find one group.
    Position({".........", ".........", ".........", ".........", ".........", ".........",
              "...OXX...", "...X.....", "........."});
    const int w = GroupOf(4, 8), n = GroupOf(5, 7);
    EXPECT_EQ(Analyse(5, 8), Sorted({L(w, n), J(w, n)}));
}

TEST(ConnectionSecondLine, OpenPointBesideTheCornerIsLeftAlone) {
    // All eight neighbours empty and (3,0) off the board; the same stones one
    // point further in are joined.
    Position({".........", ".........", ".........", ".........", ".........", ".....X...",
              "........X", ".........", "........."});
    EXPECT_EQ(AnalyseSecondLine(7, 8), Effects{});
    Position({".........", ".........", ".........", ".........", ".........", "....X....",
              ".......X.", ".........", "........."});
    const Effects expected{J(GroupOf(5, 6), GroupOf(8, 7))};
    EXPECT_EQ(AnalyseSecondLine(6, 8), expected);
}

TEST(ConnectionSecondLine, PointOwnedByAGroupIsLeftAlone) {
    Position({".........", ".........", ".........", ".........", ".........", ".........",
              "...OXX...", "...X.....", "........."});
    eng.groupNumber[Pt(5, 8)] = GroupOf(4, 8);
    const Effects effects = Analyse(5, 8);
    EXPECT_FALSE(Has(effects, J(GroupOf(4, 8), GroupOf(5, 7))));
}

TEST(ConnectionSecondLine, OpenRowOfOneGroupEndsWithoutEffect) {
    // (-1,-2) and (2,-1) own stones of one group, everything else of O1 empty.
    Position({".........", ".........", ".........", ".........", ".........", "....X....",
              ".......X.", ".........", "........."});
    eng.groupNumber[Pt(8, 7)] = GroupOf(5, 6);
    EXPECT_EQ(Analyse(6, 8), Effects{});
    // Two groups in the same shape are joined.
    Position({".........", ".........", ".........", ".........", ".........", "....X....",
              ".......X.", ".........", "........."});
    const Effect effect = J(GroupOf(5, 6), GroupOf(8, 7));
    EXPECT_TRUE(Has(Analyse(6, 8), effect));
}

// One position per open row of the second line: the point (5, 8) with its eight
// neighbours empty, the stones of the row around it and nothing that an earlier
// row would take.
TEST(ConnectionSecondLine, OpenRowsOneByOne) {
    struct Stone {
        int col, row;
        char colour;
    };
    struct Case {
        const char* name;
        std::vector<Stone> stones;
        int influenceAtPoint;
        char expected; // 'J' joined, 'T' touched, '-' nothing
        int ax, ay, bx, by;
    };
    const Case cases[] = {
        {"O1 knight and far knight", {{4, 6, 'X'}, {7, 7, 'X'}}, 0, 'J', 7, 7, 4, 6},
        {"O2", {{6, 6, 'X'}, {3, 7, 'X'}}, 0, 'J', 3, 7, 6, 6},
        {"O3 other stone on the first line", {{4, 6, 'X'}, {7, 7, 'X'}, {3, 9, 'O'}}, 0, 'T', 7,
         7, 4, 6},
        {"O5 other stone beside the knight", {{4, 6, 'X'}, {7, 7, 'X'}, {6, 6, 'O'}}, 0, 'T', 7,
         7, 4, 6},
        {"O7 other stone above, own stone beyond", {{4, 6, 'X'}, {7, 7, 'X'}, {5, 6, 'O'},
                                                    {3, 7, 'X'}},
         0, 'T', 7, 7, 4, 6},
        {"O7 other stone above, weak point beyond", {{4, 6, 'X'}, {7, 7, 'X'}, {5, 6, 'O'}}, 0,
         '-', 0, 0, 0, 0},
        {"O9 claimed point", {{3, 8, 'X'}, {7, 7, 'X'}}, 1, 'J', 7, 7, 3, 8},
        {"O9 open point", {{3, 8, 'X'}, {7, 7, 'X'}}, 0, 'T', 7, 7, 3, 8},
        {"O10", {{7, 8, 'X'}, {3, 7, 'X'}}, 1, 'J', 3, 7, 7, 8},
        {"O11", {{3, 8, 'X'}, {7, 8, 'X'}}, 0, 'T', 7, 8, 3, 8},
        {"O12", {{3, 7, 'X'}, {7, 7, 'X'}}, 0, 'T', 7, 7, 3, 7},
        {"O13", {{3, 6, 'X'}, {7, 7, 'X'}}, 0, 'T', 7, 7, 3, 6},
        {"O14", {{7, 6, 'X'}, {3, 7, 'X'}}, 0, 'T', 3, 7, 7, 6},
        {"O15 held far corner", {{3, 6, 'X'}, {7, 7, 'X'}, {5, 6, 'O'}, {2, 7, 'X'}}, 0, 'T', 7,
         7, 3, 6},
        {"O15 cut above the far knight", {{3, 6, 'X'}, {7, 7, 'X'}, {5, 6, 'O'}, {2, 7, 'X'},
                                          {6, 5, 'O'}},
         0, '-', 0, 0, 0, 0},
        {"O17 held far corner", {{3, 6, 'X'}, {7, 7, 'X'}, {6, 6, 'O'}, {2, 7, 'X'}}, 0, 'T', 7,
         7, 3, 6},
        {"O17 open far corner", {{3, 6, 'X'}, {7, 7, 'X'}, {6, 6, 'O'}}, 0, '-', 0, 0, 0, 0},
        {"O19", {{3, 6, 'X'}, {7, 6, 'X'}}, 0, 'T', 7, 6, 3, 6},
        {"O20", {{3, 7, 'X'}, {8, 7, 'X'}}, 0, 'T', 8, 7, 3, 7},
        {"O21", {{7, 7, 'X'}, {2, 7, 'X'}}, 0, 'T', 2, 7, 7, 7},
        {"O22", {{3, 7, 'X'}, {8, 7, 'X'}, {4, 6, 'O'}}, 0, 'T', 8, 7, 3, 7},
        {"O24", {{3, 7, 'X'}, {8, 7, 'X'}, {5, 6, 'O'}}, 0, 'T', 8, 7, 3, 7},
        {"O26", {{3, 6, 'X'}, {8, 7, 'X'}}, 0, 'T', 8, 7, 3, 6},
        {"O28", {{2, 7, 'X'}, {8, 7, 'X'}}, 0, 'T', 8, 7, 2, 7},
        {"O29", {{8, 7, 'X'}, {2, 6, 'X'}}, 0, 'T', 8, 7, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(9, ".........");
        for (const Stone& s : c.stones)
            rows[static_cast<std::size_t>(s.row - 1)][static_cast<std::size_t>(s.col - 1)] =
                s.colour;
        Position(rows);
        Influence(5, 8, c.influenceAtPoint);
        const int a = GroupOf(c.ax, c.ay), b = GroupOf(c.bx, c.by);
        const Effects expected = c.expected == 'J'   ? Effects{J(a, b)}
                                 : c.expected == 'T' ? Effects{T(a, b)}
                                                     : Effects{};
        Effects effects = AnalyseSecondLine(5, 8);
        for (int g = 1; g < kGroupLimit; ++g)
            for (int h = g + 1; h < kGroupLimit; ++h)
                if (Touching(g, h))
                    effects.push_back(T(g, h));
        EXPECT_EQ(effects, expected);
    }
}

TEST(ConnectionAdjacentStone, CornerWithOwnStoneBeyondTheDiagonal) {
    // W and S own, N and E empty, NE own; SW empty or own.
    const std::vector<std::string> open = {".........", ".........", ".........",
                                           ".....X...", "...X.....", "....X....",
                                           ".........", ".........", "........."};
    Position(open);
    const int w = GroupOf(4, 5), s = GroupOf(5, 6), ne = GroupOf(6, 4);
    EXPECT_EQ(Analyse(5, 5), Sorted({J(w, s), J(std::min(w, s), ne)}));

    Position(open);
    Unsettle(6, 4);
    EXPECT_EQ(Analyse(5, 5), Sorted({J(w, s), L(std::min(w, s), ne)}));
    EXPECT_EQ(eng.emptyPoint[Pt(6, 5)], 0);
    EXPECT_EQ(eng.emptyPoint[Pt(5, 4)], 0);

    // SW own: W and S are one chain already; only the NE step acts.
    Position({".........", ".........", ".........", ".....X...", "...X.....", "...XX....",
              ".........", ".........", "........."});
    const Effects expected{J(GroupOf(5, 6), GroupOf(6, 4))};
    EXPECT_EQ(Analyse(5, 5), expected);
}

TEST(ConnectionAdjacentStone, CornerBesideAStrongOtherStone) {
    // W and S own, N and E empty, SW other and safe; NE, NW and SE as the rows say.
    struct Case {
        const char* upperRow; // row 4: NW at (4,4), NE at (6,4)
        const char* lowerRow; // row 6: SW, S, SE at (6,6)
        void (*prepare)();
        // 'J' join or 'L' link of (W, S); 'C' corner link, 'K' corner join, 'B' link and touches
        char expected;
    };
    const Case cases[] = {
        // NE empty: joined where the open side leans towards the stones.
        {".........", "...OX....", [] {}, 'L'},
        {".........", "...OX....", [] { Influence(5, 4, 4); }, 'J'},
        {".........", "...OX....", [] { Influence(5, 4, 4), SetLiberties(5, 6, 2); }, 'L'},
        {".........", "...OX....", [] { Influence(5, 4, 4), Influence(6, 4, -1); }, 'L'},
        {".........", "...OX....", [] { Influence(6, 5, 3); }, 'L'},
        {"...X.....", "...OX....", [] { Influence(6, 5, 3); }, 'J'},
        {"...X.....", "...OX....", [] { Influence(6, 5, 2); }, 'L'},
        {"...O.....", "...OXO...",
         [] { SetLiberties(4, 5, 3), SetLiberties(5, 6, 3), MarkDead(4, 4), MarkDead(6, 6); }, 'J'},
        {"...O.....", "...OXO...",
         [] { SetLiberties(4, 5, 3), SetLiberties(5, 6, 3), MarkDead(4, 4); }, 'L'},
        // NE own: a corner link, or by the liberty sum where a side leans.
        {".....X...", "...OX....", [] {}, 'C'},
        {".....X...", "...OX....", [] { Influence(5, 4, 4); }, 'K'},
        {".....X...", "...OX....",
         [] { Influence(5, 4, 4), SetLiberties(4, 5, 2), SetLiberties(5, 6, 2); }, 'C'},
        // NE other and safe.
        {".....O...", "...OX....", [] {}, 'B'},
    };
    for (const Case& c : cases) {
        Position({".........", ".........", ".........", c.upperRow, "...X.....", c.lowerRow,
                  ".........", ".........", "........."});
        c.prepare();
        const int w = GroupOf(4, 5), s = GroupOf(5, 6), ne = GroupOf(6, 4);
        Effects expected;
        switch (c.expected) {
        case 'J':
            expected = {J(w, s)};
            break;
        case 'L':
            expected = {L(w, s)};
            break;
        case 'C':
            expected = Sorted({L(w, s), L(ne, s), L(ne, w)});
            break;
        case 'K':
            expected = Sorted({J(w, s), J(std::min(w, s), ne)});
            break;
        case 'B':
            expected = Sorted({L(w, s), T(ne, s), T(ne, w)});
            break;
        }
        EXPECT_EQ(Analyse(5, 5), expected) << c.upperRow << " " << c.lowerRow << " " << c.expected;
    }
}

TEST(ConnectionAdjacentStone, OtherStonesBesideWithOwnDiagonalsAndAWeakStoneBelow) {
    // W and E other, NW and NE own, S own and in atari.
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           "...X.X...", "...O.O...", "....X....",
                                           ".........", ".........", "........."};
    struct Case {
        uint8_t libsW, libsE;
        char expected;
    };
    for (const Case c : {Case{1, 3, 'L'}, Case{2, 2, 'J'}, Case{3, 1, 'L'}}) {
        Position(rows);
        SetLiberties(5, 6, 1);
        SetLiberties(4, 5, c.libsW);
        SetLiberties(6, 5, c.libsE);
        const int w = GroupOf(4, 5), e = GroupOf(6, 5), s = GroupOf(5, 6);
        const Effect across = c.expected == 'J' ? J(w, e) : L(w, e);
        EXPECT_EQ(Analyse(5, 5), Sorted({across, T(s, w), T(s, e)}))
            << int(c.libsW) << "," << int(c.libsE);
    }
}

// One position per row of the single-stone tables around an own stone at S of the
// point (5,5), with the effects each row gives in the order it gives them. Joins
// rename the later group into the earlier as the recorder does; touches name the
// groups as they are when made.
TEST(ConnectionAdjacentStone, SingleStoneTableRows) {
    struct Stone {
        int col, row;
        char colour;
    };
    struct Want {
        char kind; // 'J', 'L' or 'T'
        int ax, ay, bx, by;
    };
    struct Case {
        const char* name;
        std::vector<Stone> stones;
        void (*prepare)();
        std::vector<Want> effects;
        int px = 5, py = 5; // the point
    };
    const auto none = [] {};
    const Case cases[] = {
        // D1: N other; S at (5,6), N at (5,4), NE (6,4), SE (6,6).
        {"D1 NE own, SE other, both strong",
         {{5, 6, 'X'}, {5, 4, 'O'}, {6, 4, 'X'}, {6, 6, 'O'}},
         none,
         {{'T', 5, 6, 5, 4}, {'T', 6, 4, 6, 6}}},
        {"D1 NE own, SE other at two liberties",
         {{5, 6, 'X'}, {5, 4, 'O'}, {6, 4, 'X'}, {6, 6, 'O'}},
         [] { SetLiberties(6, 6, 2); },
         {{'T', 5, 6, 5, 4}, {'L', 6, 4, 5, 6}, {'T', 6, 4, 6, 6}}},
        {"D1 NE own, SE other, NE unsettled",
         {{5, 6, 'X'}, {5, 4, 'O'}, {6, 4, 'X'}, {6, 6, 'O'}},
         [] { Unsettle(6, 4); },
         {{'T', 5, 6, 5, 4}, {'L', 6, 6, 5, 4}, {'T', 6, 4, 6, 6}}},
        {"D1 SE other alone, S safe",
         {{5, 6, 'X'}, {5, 4, 'O'}, {6, 6, 'O'}},
         none,
         {{'T', 5, 6, 5, 4}, {'L', 6, 6, 5, 4}}},
        {"D1 SE other alone, S unsettled in atari",
         {{5, 6, 'X'}, {5, 4, 'O'}, {6, 6, 'O'}},
         [] { Unsettle(5, 6), SetLiberties(5, 6, 1); },
         {{'T', 5, 6, 5, 4}, {'J', 6, 6, 5, 4}}},
        {"D1 NE own alone, N safe",
         {{5, 6, 'X'}, {5, 4, 'O'}, {6, 4, 'X'}},
         none,
         {{'T', 5, 6, 5, 4}, {'L', 6, 4, 5, 6}}},
        // D2: W (4,5) and E (6,5) other.
        {"D2 NW and NE other",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}, {4, 4, 'O'}, {6, 4, 'O'}},
         none,
         {{'T', 5, 6, 4, 5}, {'T', 5, 6, 6, 5}, {'J', 4, 5, 6, 5}}},
        {"D2 neither diagonal, S in atari",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}},
         [] { SetLiberties(5, 6, 1); },
         {{'T', 5, 6, 4, 5}, {'T', 5, 6, 6, 5}, {'J', 4, 5, 6, 5}}},
        {"D2 neither diagonal, no cut threat in the open",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}},
         none,
         {{'T', 5, 6, 4, 5}, {'T', 5, 6, 6, 5}, {'L', 4, 5, 6, 5}}},
        {"D2 neither diagonal, an own stone at either would be short of liberties",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}, {3, 4, 'O'}, {7, 4, 'O'}},
         none,
         {{'T', 5, 6, 4, 5}, {'T', 5, 6, 6, 5}, {'J', 4, 5, 6, 5}}},
        // The cut threats beside a point on the third line, (4,3): NW and NE on the
        // second line, where the trials there give 3 and the points beyond decide.
        {"D2 neither diagonal, the gaps beyond W and E open",
         {{4, 4, 'X'}, {3, 3, 'O'}, {5, 3, 'O'}},
         none,
         {{'T', 4, 4, 3, 3}, {'T', 4, 4, 5, 3}, {'J', 3, 3, 5, 3}},
         4,
         3},
        {"D2 neither diagonal, W at three liberties with an own stone beyond",
         {{4, 4, 'X'}, {3, 3, 'O'}, {5, 3, 'O'}, {2, 3, 'X'}},
         none,
         {{'T', 4, 4, 3, 3}, {'T', 4, 4, 5, 3}, {'L', 3, 3, 5, 3}},
         4,
         3},
        {"D2 NE own, NW other: rule R without its link",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}, {4, 4, 'O'}, {6, 4, 'X'}},
         none,
         {{'T', 5, 6, 4, 5}, {'T', 5, 6, 6, 5}, {'L', 4, 5, 6, 5}}},
        {"D2 NE own, NW other: rule R, E at two liberties",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}, {4, 4, 'O'}, {6, 4, 'X'}},
         [] { SetLiberties(6, 5, 2); },
         {{'T', 5, 6, 4, 5}, {'T', 5, 6, 6, 5}, {'L', 6, 4, 5, 6}, {'L', 4, 5, 6, 5}}},
        {"D2 NW and NE own, N short of liberties for the other side",
         {{5, 6, 'X'}, {4, 5, 'O'}, {6, 5, 'O'}, {4, 4, 'X'}, {6, 4, 'X'}},
         none,
         {{'T', 5, 6, 4, 5},
          {'T', 5, 6, 6, 5},
          {'L', 6, 4, 5, 6},
          {'L', 4, 4, 5, 6},
          {'L', 4, 5, 6, 5}}},
        // D3: NW (4,4) and NE (6,4) own.
        {"D3a W other in atari",
         {{5, 6, 'X'}, {4, 4, 'X'}, {6, 4, 'X'}, {4, 5, 'O'}},
         [] { SetLiberties(4, 5, 1); },
         {{'T', 4, 5, 5, 6}, {'J', 6, 4, 5, 6}}},
        {"D3a W other, no cut threat at SE", {{5, 6, 'X'}, {4, 4, 'X'}, {6, 4, 'X'}, {4, 5, 'O'}},
         none, {{'T', 4, 5, 5, 6}, {'L', 4, 4, 5, 6}, {'L', 6, 4, 5, 6}}},
        {"D3a W other, an other stone at SE would be short of liberties",
         {{5, 6, 'X'}, {4, 4, 'X'}, {6, 4, 'X'}, {4, 5, 'O'}, {7, 6, 'X'}},
         none,
         {{'T', 4, 5, 5, 6}, {'J', 6, 4, 5, 6}}},
        {"D3c SW and SE other",
         {{5, 6, 'X'}, {4, 4, 'X'}, {6, 4, 'X'}, {4, 6, 'O'}, {6, 6, 'O'}},
         none,
         {{'L', 4, 4, 5, 6}, {'L', 6, 4, 5, 6}, {'T', 4, 4, 4, 6}, {'T', 6, 4, 6, 6}}},
        {"D3c SW dead, SE in atari",
         {{5, 6, 'X'}, {4, 4, 'X'}, {6, 4, 'X'}, {4, 6, 'O'}, {6, 6, 'O'}},
         [] { MarkDead(4, 6), SetLiberties(6, 6, 1); },
         {{'J', 4, 4, 5, 6}, {'J', 6, 4, 5, 6}}},
        {"D3h open below",
         {{5, 6, 'X'}, {4, 4, 'X'}, {6, 4, 'X'}},
         none,
         {{'J', 6, 4, 5, 6}, {'J', 4, 4, 5, 6}}},
        // D4: NE own, NW not own.
        {"F1 own stone at (1,2)",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 7, 'X'}},
         none,
         {{'J', 6, 4, 5, 6}}},
        {"F1 with S at two liberties",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 7, 'X'}},
         [] { SetLiberties(5, 6, 2); },
         {{'L', 6, 4, 5, 6}}},
        {"F3 no cut threat at N", {{5, 6, 'X'}, {6, 4, 'X'}}, none, {{'L', 6, 4, 5, 6}}},
        {"F3 other stones at N and SE would be short of liberties",
         {{5, 6, 'X'}, {6, 4, 'X'}, {5, 3, 'X'}, {7, 6, 'X'}},
         none,
         {{'J', 6, 4, 5, 6}}},
        {"F5 SE other and safe",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 6, 'O'}},
         none,
         {{'L', 6, 4, 5, 6}}},
        {"F5 SE other and dead",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 6, 'O'}},
         [] { MarkDead(6, 6); },
         {{'J', 6, 4, 5, 6}}},
        {"F6 NW and SE other, S safe",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 6, 'O'}, {4, 4, 'O'}},
         none,
         {{'T', 5, 6, 4, 4}, {'J', 6, 4, 5, 6}}},
        {"F6 NW and SE other, S unsettled",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 6, 'O'}, {4, 4, 'O'}},
         [] { Unsettle(5, 6); },
         {{'T', 5, 6, 4, 4}, {'L', 6, 6, 4, 4}, {'L', 6, 4, 5, 6}}},
        // D5: NW own, NE not own; G4 with E other and SW other.
        {"G4",
         {{5, 6, 'X'}, {4, 4, 'X'}, {6, 5, 'O'}, {4, 6, 'O'}},
         none,
         {{'T', 6, 5, 5, 6}, {'T', 6, 5, 4, 4}, {'J', 4, 4, 5, 6}}},
        // D6: W, N, E empty, no own diagonal above.
        {"D6 SW and SE other, S in atari",
         {{5, 6, 'X'}, {4, 6, 'O'}, {6, 6, 'O'}},
         [] { SetLiberties(5, 6, 1); },
         {{'L', 4, 6, 6, 6}}},
        {"D6 SW and SE other, own influence at the point",
         {{5, 6, 'X'}, {4, 6, 'O'}, {6, 6, 'O'}},
         [] { SetLiberties(5, 6, 1), Influence(5, 5, 1); },
         {}},
        {"H4",
         {{5, 6, 'X'}, {4, 6, 'O'}, {7, 5, 'O'}},
         [] { Influence(4, 5, -3); },
         {{'L', 4, 6, 7, 5}}},
        {"H4 with W leaning to neither side", {{5, 6, 'X'}, {4, 6, 'O'}, {7, 5, 'O'}}, none, {}},
        // D7: one side other, no own diagonal above. The pass finishes; with the
        // colours exchanged the stone at E is the stone below with an other stone
        // west of it, which it touches before the west form finds nothing.
        {"D7 east form",
         {{5, 6, 'X'}, {6, 5, 'O'}, {5, 3, 'X'}},
         none,
         {{'L', 5, 3, 5, 6}, {'T', 5, 6, 6, 5}}},
        {"D7 east form, other stone beside N2",
         {{5, 6, 'X'}, {6, 5, 'O'}, {5, 3, 'X'}, {4, 3, 'O'}},
         none,
         {{'T', 5, 6, 6, 5}}},
        // D8: E other, NE own, NW not own.
        {"E3 NE step, E at two liberties",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 5, 'O'}},
         [] { SetLiberties(6, 5, 2); },
         {{'T', 6, 5, 5, 6}, {'L', 6, 4, 5, 6}}},
        {"E2 NE unsettled",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 5, 'O'}, {4, 4, 'O'}},
         [] { Unsettle(6, 4); },
         {{'T', 6, 5, 5, 6}, {'L', 6, 5, 4, 4}}},
        {"E1 NE unsettled",
         {{5, 6, 'X'}, {6, 4, 'X'}, {6, 5, 'O'}, {4, 4, 'O'}, {3, 5, 'O'}},
         [] { Unsettle(6, 4); },
         {{'T', 6, 5, 5, 6}, {'J', 6, 5, 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(9, ".........");
        for (const Stone& s : c.stones)
            rows[static_cast<std::size_t>(s.row - 1)][static_cast<std::size_t>(s.col - 1)] =
                s.colour;
        Position(rows);
        c.prepare();
        std::vector<int> current(kGroupLimit);
        for (int g = 0; g < kGroupLimit; ++g)
            current[static_cast<std::size_t>(g)] = g;
        const auto now = [&](int col, int row) { return current[GroupOf(col, row)]; };
        Effects expected;
        for (const Want& w : c.effects) {
            const int a = now(w.ax, w.ay), b = now(w.bx, w.by);
            expected.push_back({w.kind, std::min(a, b), std::max(a, b)});
            if (w.kind == 'J')
                for (int& g : current)
                    if (g == std::max(a, b))
                        g = std::min(a, b);
        }
        EXPECT_EQ(Analyse(c.px, c.py), Sorted(expected));
    }
}

// Every empty point of random positions analysed with the real group slots: group
// numbers stay in range and the adjacency matrix stays symmetric with a clear
// diagonal.
TEST(ConnectionRandom, AnalysisKeepsTheGroupTablesConsistent) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> rows(9, std::string(9, '.'));
        for (auto& row : rows)
            for (char& c : row) {
                const unsigned r = random() % 10;
                c = r < 2 ? 'X' : r < 4 ? 'O' : '.';
            }
        engine_test::SetUpEmptyBoard(4);
        for (int y = 1; y <= 9; ++y)
            for (int x = 1; x <= 9; ++x) {
                const char c =
                    rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
                if (c != '.')
                    CallSlot(40, Pt(x, y), c == 'X' ? 1 : 2);
            }
        static constexpr uint8_t kStatuses[] = {0, 0x80, 0x08, 0x88};
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = kStatuses[random() % 4];
        for (int p = 0; p < kFramePoints; ++p) {
            const uint8_t b = eng.board[p];
            eng.groupNumber[p] = b == kBorder ? 0xFF : b != 0 && b < kGroupLimit ? b : 0;
            eng.influence[p] = static_cast<int8_t>(static_cast<int>(random() % 19) - 9);
        }
        eng.emptyPoint.cells.fill(0xFF);
        eng.groups.size[0] = kGroupLimit - 1; // every number may be in use
        for (int p = kLastPoint; p >= 1; --p)
            if (eng.board[p] == 0)
                CallSlot(259, p);
        for (int p = 0; p <= kLastPoint; ++p) {
            const uint8_t g = eng.groupNumber[p];
            EXPECT_TRUE(g < kGroupLimit || g == 0xFF) << p;
        }
        for (int g = 0; g < kGroupLimit; ++g) {
            EXPECT_FALSE(Touching(g, g));
            for (int h = 0; h < kGroupLimit; ++h)
                ASSERT_EQ(Touching(g, h), Touching(h, g)) << g << "," << h;
        }
        EXPECT_LE(eng.groupLinkCount, kGroupLinkCapacity);
    }
}

} // namespace
