// Area values of stones and of empty points on small positions.
#include "area/EngineArea.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

constexpr int kValueLoneStone = 237;

const std::vector<std::string> kEmpty9(9, ".........");

void Position(const std::vector<std::string>& rows) {
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    eng.influence.cells.fill(0);
    eng.emptyPoint.cells.fill(0);
    eng.territoryCount1 = eng.territoryCount2 = 0;
    eng.saved.board = eng.board;
    eng.saved.chains = eng.chains;
}

uint8_t Chain(int x, int y) {
    return eng.board[At(x, y)];
}
void SetStatus(int x, int y, uint8_t status) {
    eng.chains.status[Chain(x, y)] = status;
    eng.saved.chains.status[Chain(x, y)] = status;
}

TEST(StoneValues, ValueFollowsTheChainStatus) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x, y;
        uint8_t status;
        uint8_t mark;
        int value;
    };
    const std::vector<std::string> pair = {".........", ".........", ".........",
                                           ".........", "....XX...", ".........",
                                           ".........", ".........", "........."};
    const std::vector<std::string> pairO = {".........", ".........", ".........",
                                            ".........", "....OO...", ".........",
                                            ".........", ".........", "........."};
    const std::vector<std::string> atari = {".........", ".........", ".........",
                                            "....X....", "....OX...", "....X....",
                                            ".........", ".........", "........."};
    const std::vector<Case> cases = {
        {"two stones, attack nibble 5", pair, 5, 5, 0x51, 2, -3},
        {"two stones of colour 2", pairO, 5, 5, 0x51, 2, 3},
        {"two stones, weak", pair, 5, 5, 0x11, 3, -4},
        {"taken as safe", pair, 5, 5, 0x81, 0, 0},
        {"dead mark from the status", pair, 5, 5, 0x1F, kDeadStoneMark, -6},
        {"another dead mark", pairO, 5, 5, 0xDD, kDeadStoneMark, 6},
        {"strong chain", pair, 5, 5, 0xF1, 0, 0},
        {"lone stone in atari", atari, 5, 5, 0x11, 3, 5},
        {"lone stone in atari, ko", atari, 5, 5, 0x21, 3, 3},
        {"lone stone in atari, safe", atari, 5, 5, kStatusOpen, 0, 0},
        {"lone stone in atari, dead", atari, 5, 5, 0x1F, kDeadStoneMark, 6},
    };
    for (const Case& c : cases) {
        Position(c.rows);
        SetStatus(c.x, c.y, c.status);
        ValueStone(At(c.x, c.y));
        EXPECT_EQ(eng.emptyPoint[At(c.x, c.y)], c.mark) << c.name;
        EXPECT_EQ(eng.influence[At(c.x, c.y)], c.value) << c.name;
    }
}

TEST(StoneValues, LoneStoneInAtariMarksItsLiberty) {
    Position({".........", ".........", ".........", "....X....", "....OX...", "....X....",
              ".........", ".........", "........."});
    SetStatus(5, 5, 0x11);
    ValueStone(At(5, 5));
    EXPECT_EQ(eng.emptyPoint[At(4, 5)], kPendingPoint) << "the liberty to its W";
}

TEST(StoneValues, DeadChainCountsForItsColour) {
    Position({".........", ".........", ".........", ".........", "...XXX...", ".........",
              ".........", ".........", "........."});
    SetStatus(4, 5, 0x1F);
    for (int x : {4, 5, 6})
        ValueStone(At(x, 5));
    for (int x : {4, 5, 6}) {
        EXPECT_EQ(eng.emptyPoint[At(x, 5)], kDeadStoneMark);
        EXPECT_EQ(eng.influence[At(x, 5)], -6);
    }
    EXPECT_EQ(eng.territoryCount1, 18);
    EXPECT_EQ(eng.territoryCount2, 0);
}

TEST(StoneValues, StrongLoneStones) {
    // A firm X stone on the fourth line touching nothing waits for step B.
    Position({".........", ".........", ".........", ".........", ".........", "...X.....",
              ".........", ".........", "........."});
    SetStatus(4, 4, kStatusOpen);
    ValueStone(At(4, 4));
    EXPECT_EQ(eng.emptyPoint[At(4, 4)], 1);
    EXPECT_EQ(eng.influence[At(4, 4)], 0);

    // In the centre, in contact with one firm O stone: the contact value 3.
    Position({".........", ".........", ".........", ".........", "...OX....", ".........",
              ".........", ".........", "........."});
    SetStatus(5, 5, kStatusOpen);
    SetStatus(4, 5, kStatusOpen);
    ValueStone(At(5, 5));
    EXPECT_EQ(eng.emptyPoint[At(5, 5)], 2);
    EXPECT_EQ(eng.influence[At(5, 5)], -3);

    // A solid own chain two to the E, the point between empty: linked, settled.
    for (bool weak : {false, true}) {
        Position({".........", ".........", ".........", weak ? "......O.." : ".........",
                  weak ? "...OX.XO." : "...OX.X..", ".........", ".........", ".........",
                  "........."});
        SetStatus(5, 5, kStatusOpen);
        SetStatus(4, 5, kStatusOpen);
        SetStatus(7, 5, kStatusOpen);
        ValueStone(At(5, 5));
        EXPECT_EQ(eng.emptyPoint[At(5, 5)], weak ? 2 : 0) << weak;
        EXPECT_EQ(eng.influence[At(5, 5)], weak ? -1 : 0) << "a weak link takes 2 off";
    }

    Position({".........", ".........", ".........", ".........", "...OX....", ".........",
              ".........", ".........", "........."});
    SetStatus(5, 5, kStatusOpen);
    // The same O stone not firm gives no contact value.
    SetStatus(4, 5, 0x11);
    ValueStone(At(5, 5));
    EXPECT_EQ(eng.emptyPoint[At(5, 5)], 1);
    EXPECT_EQ(eng.influence[At(5, 5)], 0);
}

TEST(StoneValues, DiagonalSupportOfALoneStone) {
    // X at (5, 5) between firm O stones to its W and E (contact value 5), with a
    // solid X chain on its diagonal (6, 6): support 3 when both points between
    // are taken, 2 (two off the value) when one is and the gap is not closed by an
    // own stone, none when it is.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool belowInAtari; // the O stone at (5, 6) counts as in atari
        uint8_t mark;
        int value;
    };
    const std::vector<Case> cases = {
        {"one point between taken, the gap open: support 2",
         {"", "", "", ".....XX..", "...OXO..."},
         false,
         2,
         -3},
        {"an own stone beyond the gap: no support",
         {"", "", "", "...X.XX..", "...OXO..."},
         false,
         0,
         0},
        {"a strong opponent beyond the gap: support 2",
         {"", "", "", "...O.XX..", "...OXO..."},
         false,
         2,
         -3},
        // O to the E and below instead: contact value 3, since the diagonal between
        // them holds a firm own chain.
        {"both points between taken: support 3",
         {"", "", "", "....OXX..", "....XO..."},
         false,
         2,
         -3},
        {"a stone in atari between counts as empty",
         {"", "", "", "....OXX..", "....XO..."},
         true,
         2,
         -1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = kEmpty9;
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            if (!c.rows[r].empty())
                rows[r] = c.rows[r];
        Position(rows);
        for (int chain = 1; chain < kFirstVirtualChain; ++chain)
            if (eng.chains.liberties[chain] != 0)
                eng.chains.status[chain] = kStatusOpen;
        eng.saved.chains = eng.chains;
        if (c.belowInAtari)
            eng.chains.liberties[Chain(5, 6)] = 1;
        ValueStone(At(5, 5));
        EXPECT_EQ(eng.emptyPoint[At(5, 5)], c.mark) << c.name;
        EXPECT_EQ(eng.influence[At(5, 5)], c.value) << c.name;
    }
}

TEST(StoneValues, LoneStoneValueFromOwnStonesAround) {
    // Alone in the centre the starting value stays: 2 for points of class 3 and 4.
    Position({".........", ".........", ".........", ".........", "....X....", ".........",
              ".........", ".........", "........."});
    EXPECT_EQ(CallSlot(kValueLoneStone, At(5, 5)).value, 2);
    EXPECT_EQ(eng.influence[At(5, 5)], -2);

    // A strong own stone on a diagonal (empty-point mark below 2): value 0.
    Position({".........", ".........", ".........", ".....X...", "....X....", ".........",
              ".........", ".........", "........."});
    eng.influence[At(5, 5)] = -2;
    EXPECT_EQ(CallSlot(kValueLoneStone, At(5, 5)).value, 0);
    EXPECT_EQ(eng.influence[At(5, 5)], 0);

    // A weak own stone there passes its own value on.
    Position({".........", ".........", ".........", ".....X...", "....X....", ".........",
              ".........", ".........", "........."});
    eng.emptyPoint[At(6, 6)] = 3;
    eng.influence[At(6, 6)] = -1;
    EXPECT_EQ(CallSlot(kValueLoneStone, At(5, 5)).value, 1);

    // Chains of more than one stone are worth 0; empty points are refused.
    Position({".........", ".........", ".........", ".........", "....XX...", ".........",
              ".........", ".........", "........."});
    eng.influence[At(5, 5)] = -4;
    EXPECT_EQ(CallSlot(kValueLoneStone, At(5, 5)).value, 0);
    EXPECT_EQ(eng.influence[At(5, 5)], 0);
    EXPECT_TRUE(CallSlot(kValueLoneStone, At(5, 6)).refused);
}

TEST(StoneValues, SecondLineStoneExtendsAlongTheEdge) {
    // O at (5, 2) with the open point (6, 2) beside it, an X stone above that, and
    // the O chain two along: reaching (8, 2) along the line settles the stone.
    for (bool reaches : {true, false}) {
        Position({".........", ".........", ".........", ".........", ".........", ".........",
                  ".....X...", reaches ? "....O.OO." : "....O.O..", "........."});
        SetStatus(7, 2, kStatusOpen);
        // The X stone shadows the O stones behind it, so only the extension counts:
        // without the far stone it declines both ways, lowering 3 to 2.
        EXPECT_EQ(CallSlot(kValueLoneStone, At(5, 2)).value, reaches ? 0 : 2) << reaches;
    }
}

// Area values of empty points.
struct EmptyCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    std::vector<std::tuple<int, int, uint8_t, int>> stones; // x, y, status, area value
    int expected;
};

TEST(EmptyPointValue, NearStonesDecideThePoint) {
    const std::vector<std::string> west = {".........", ".........", ".........",
                                           ".........", "...X.....", ".........",
                                           ".........", ".........", "........."};
    const std::vector<std::string> westO = {".........", ".........", ".........",
                                            ".........", "...O.....", ".........",
                                            ".........", ".........", "........."};
    const std::vector<std::string> both = {".........", ".........", ".........",
                                           ".....X...", "...X.O...", ".........",
                                           ".........", ".........", "........."};
    const std::vector<std::string> both2 = {".........", ".........", ".........",
                                            ".........", "...X.O...", ".........",
                                            ".........", ".........", "........."};
    // (5, 2) on the second line: X two to the W with value -3, one more X two to
    // the E, an O stone three lines up.
    const std::vector<std::string> second = {".........", ".........", ".........",
                                             ".........", ".........", ".........",
                                             ".........", "..X......", "........."};
    const std::vector<std::string> secondMore = {".........", ".........", ".........",
                                                 ".........", "....O....", ".........",
                                                 ".........", "..X...X..", "........."};
    const std::vector<EmptyCase> cases = {
        {"nothing within four lines", kEmpty9, 5, 5, {}, 0},
        {"firm colour-1 stone to the W", west, 5, 5, {{4, 5, kStatusOpen, 0}}, 6},
        {"firm colour-2 stone to the W", westO, 5, 5, {{4, 5, kStatusOpen, 0}}, -6},
        {"dead colour-2 stone counts for colour 1", westO, 5, 5, {{4, 5, 0x1F, 6}}, 6},
        {"weak colour-1 stone", west, 5, 5, {{4, 5, 0x11, -5}}, 2},
        {"both colours touch and a diagonal stone",
         both,
         5,
         5,
         {{4, 5, kStatusOpen, 0}, {6, 5, kStatusOpen, 0}, {6, 6, kStatusOpen, 0}},
         0},
        {"both colours touch", both2, 5, 5, {{4, 5, kStatusOpen, 0}, {6, 5, kStatusOpen, 0}}, 0},
        {"second line: the edge lifts a score of 1", second, 5, 2, {{3, 2, 0x41, -3}}, 2},
        {"second line: a counted colour-2 stone keeps the edge out",
         secondMore,
         5,
         2,
         {{3, 2, 0x41, -3}, {7, 2, 0x41, -3}, {5, 5, kStatusOpen, 0}},
         0},
    };
    for (const EmptyCase& c : cases) {
        Position(c.rows);
        for (auto [x, y, status, value] : c.stones) {
            SetStatus(x, y, status);
            eng.influence[At(x, y)] = static_cast<int8_t>(value);
        }
        eng.emptyPoint[At(c.x, c.y)] = kPendingPoint;
        eng.influence[At(c.x, c.y)] = 99;
        ValueEmptyPoint(At(c.x, c.y));
        EXPECT_EQ(eng.influence[At(c.x, c.y)], c.expected) << c.name;
    }
}

TEST(EmptyPointValue, EveryEmptyPointOfAnEmptyBoardIsNeutral) {
    for (int size : {9, 13, 19}) {
        Position(std::vector<std::string>(static_cast<std::size_t>(size), std::string(size, '.')));
        for (int x = 1; x <= size; ++x)
            for (int y = 1; y <= size; ++y) {
                eng.influence[At(x, y)] = 7;
                ValueEmptyPoint(At(x, y));
                ASSERT_EQ(eng.influence[At(x, y)], 0) << size << ": " << x << "," << y;
            }
    }
}

TEST(AreaModule, ShadowTableMarksTheCellsBehind) {
    Position(kEmpty9); // the slots exist only once the engine is set up
    std::fill(std::begin(eng.reachTable), std::end(eng.reachTable), 0);
    CallSlot(239, 0); // (-1, 0)
    std::vector<int> shadowed;
    for (int k = 0; k < kRelativeCodes; ++k)
        if (eng.reachTable[k] == 0x40)
            shadowed.push_back(k);
    // (-2,0) (-2,±1) (-3,0) (-3,±1) (-2,±2) (-4,0) (-4,±1) (-3,±2)
    EXPECT_EQ(shadowed, (std::vector<int>{8, 12, 13, 20, 24, 25, 32, 33, 36, 40, 41, 48, 49}));
    std::fill(std::begin(eng.reachTable), std::end(eng.reachTable), 0);
    CallSlot(239, 35); // (2, 2): (3, 2) and (2, 3)
    shadowed.clear();
    for (int k = 0; k < kRelativeCodes; ++k)
        if (eng.reachTable[k] == 0x40)
            shadowed.push_back(k);
    EXPECT_EQ(shadowed, (std::vector<int>{53, 54}));
    CallSlot(239, 36); // beyond the table: nothing
    CallSlot(239, -1);
}

} // namespace
