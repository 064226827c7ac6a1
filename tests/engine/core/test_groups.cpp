// Groups of chains: numbering from the board, one-liberty chains, clean-up,
// merging and the link list.
#include "groups/EngineGroups.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

const std::vector<std::string> kEmpty9(9, ".........");

// Sets both adjacency bits, as the connection module's slot 260 does.
EngineResult TestTouch(EngineArgs in) {
    const int g = in.a, h = in.b;
    // Numbers outside 1 to kGroupLimit - 1 would index past the table or mark "no group", and a
    // group must not touch itself; such calls are accepted without effect.
    if (g == h || g <= 0 || h <= 0 || g >= kGroupLimit || h >= kGroupLimit)
        return Accepted();
    // For groups 3 and 5 this sets bit 5 in row 3, and the next line sets bit 3 in row 5.
    eng.groups.adjacency[g][h / 8] |= static_cast<uint8_t>(1 << (h % 8));
    eng.groups.adjacency[h][g / 8] |= static_cast<uint8_t>(1 << (g % 8));
    return Accepted();
}

// Tests call Position first, then set influence, area or status for single points, then Build, and
// read the result from the group tables.
class GroupsTest : public ::testing::Test {
protected:
    // The position with quiet maps; the connection analysis is left out so that
    // only this module's rules shape the groups.
    void Position(const std::vector<std::string>& rows, int level = 7, uint8_t status = 0x80) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.header.level = static_cast<uint8_t>(level);
        // With the three maps at zero, a point gets an owner only where the test gives it
        // influence.
        eng.influence.cells.fill(0);
        eng.workingArea.cells.fill(0);
        eng.areaMark.cells.fill(0);
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = status;
        // Slot 259 is replaced by a placeholder and slot 260 by TestTouch, so adjacency is still
        // recorded and Touch has something to read.
        engineDispatchTable[259] = PendingRoutine;
        engineDispatchTable[260] = TestTouch;
    }
    // True when at least one group is left; owned points without a stone are not enough.
    static bool Build() { return CallSlot(240).value != 0; }
    // Coordinates count from 1 at the lower left, while the rows of a position are written from
    // the top: (x, y) is character x - 1 of row 9 - y on a 9x9 board.
    static int GroupAt(int x, int y) { return eng.groupNumber[At(x, y)]; }
    // Positive values favour colour 1 (X), negative ones colour 2 (O).
    static void Influence(int x, int y, int value) {
        eng.influence[At(x, y)] = static_cast<int8_t>(value);
    }
    // The status belongs to the chain, so this changes every stone joined to the one at (x, y). It
    // must follow Position, which resets the status of all chains.
    static void Status(int x, int y, uint8_t status) {
        eng.chains.status[eng.board[At(x, y)]] = status;
    }
    // Reads one direction only; tests that need a symmetric link ask for both orders.
    static bool Touch(int g, int h) { return (eng.groups.adjacency[g][h / 8] >> (h % 8)) & 1; }
};

TEST_F(GroupsTest, EmptyBoardHasNoGroupAndAShapedMap) {
    Position(kEmpty9);
    // Ko point and view orientation get recognisable values, because the build must hand both back
    // unchanged.
    eng.header.koPoint = At(3, 3);
    eng.viewOrientation = 2;
    EXPECT_FALSE(Build());
    EXPECT_EQ(GroupCount(), 0);
    EXPECT_EQ(eng.header.koPoint, At(3, 3));
    EXPECT_EQ(eng.viewOrientation, 2);
    // The border is copied into the number map, so a walk over group numbers can see the board's
    // edge without looking at the board.
    for (int p = 1; p <= kLastPoint; ++p)
        EXPECT_EQ(eng.groupNumber[p], eng.board[p] == kBorder ? kBorder : 0) << p;
}

// Ownership alone founds no lasting group, whether of two points for X or one point for O.
TEST_F(GroupsTest, OwnedPointsWithoutStonesAreDropped) {
    Position(kEmpty9);
    Influence(7, 7, 5);
    Influence(7, 8, 5);
    Influence(2, 2, -6);
    EXPECT_FALSE(Build());
    EXPECT_EQ(GroupAt(7, 7), 0);
    EXPECT_EQ(GroupAt(2, 2), 0);
}

// Runs at level 7, the default of Position. Joining does not follow the size of the influence: 1
// and 4 join, 2 and 3 stay out.
TEST_F(GroupsTest, LoneStoneTakesNeighboursByInfluence) {
    // Colour 1 alone; its neighbours favour it by 1, 4, 2 and 3.
    Position({".........", ".........", ".........", ".........", "....X....", ".........",
              ".........", ".........", "........."});
    Influence(4, 5, 1);
    Influence(5, 6, 4);
    Influence(6, 5, 2);
    Influence(5, 4, 3);
    ASSERT_TRUE(Build());
    const int g = GroupAt(5, 5);
    // Colour 1 uses the odd numbers and colour 2 the even ones, so the first X group is 1.
    EXPECT_EQ(g, 1);
    EXPECT_EQ(GroupAt(4, 5), g);
    EXPECT_EQ(GroupAt(5, 6), g);
    EXPECT_EQ(GroupAt(6, 5), 0);
    EXPECT_EQ(GroupAt(5, 4), 0) << "magnitude 3 never joins at level 7";
    // Owned points are numbered into the group but are not counted as stones.
    EXPECT_EQ(GroupStones(g), 1);
    EXPECT_EQ(GroupEyeWeight(g), 2) << "weight 4 adds 2, weight 1 adds nothing";
    EXPECT_EQ(GroupCount(), 1);
}

// The added weight does not grow steadily: an empty point gives 2 for weight 4, 1 for 5, 4 for 8
// and 1 again for 9. A dead stone follows other values and adds 1 even where X's influence is -2.
TEST_F(GroupsTest, OwnedPointsAddTheirEyeWeightByTheTable) {
    // A lone X stone and one owned point beside it: an empty point favouring X by
    // the weight, or a dead O stone, whose weight is X's influence there.
    struct Case {
        int weight;
        bool deadStone;
        int added;
    } const cases[] = {
        {1, false, 0},  {4, false, 2}, {5, false, 1}, {8, false, 4}, {9, false, 1},
        {12, false, 1}, {2, true, 0},  {6, true, 2},  {-2, true, 1}, {0, true, 0},
    };
    for (const Case& c : cases) {
        Position({".........", ".........", ".........", ".........",
                  c.deadStone ? "....XO..." : "....X....", ".........", ".........", ".........",
                  "........."});
        // Has to come after Position, which gives all chains the same live status.
        if (c.deadStone)
            Status(6, 5, 0x08);
        Influence(6, 5, c.weight);
        ASSERT_TRUE(Build());
        const int g = GroupAt(5, 5);
        // The point must have joined first; otherwise an added weight of 0 would prove nothing.
        ASSERT_EQ(GroupAt(6, 5), g) << c.weight;
        EXPECT_EQ(GroupEyeWeight(g), c.added)
            << "weight " << c.weight << (c.deadStone ? " dead" : "");
    }
}

// The counterpart of the level 7 rule: at level 4 a point with influence 3 joins, provided that a
// stone is next to it, so (5, 4) joins and (5, 2) does not.
TEST_F(GroupsTest, MagnitudeThreeJoinsNextToAStoneBelowLevelFive) {
    Position({".........", ".........", ".........", ".........", "....X....", ".........",
              ".........", ".........", "........."},
             4);
    Influence(5, 4, 3);
    Influence(5, 2, 3); // no stone beside it
    ASSERT_TRUE(Build());
    EXPECT_EQ(GroupAt(5, 4), GroupAt(5, 5));
    EXPECT_EQ(GroupAt(5, 2), 0);
}

// The three O stones meet only diagonally. The dead X stone in the middle counts as O's point and
// connects them, so all four points share one even number.
TEST_F(GroupsTest, DeadStonesBelongToTheSurroundingColour) {
    Position({".........", ".........", ".........", "....O....", "...OXO...", ".........",
              ".........", ".........", "........."});
    Status(5, 5, 0x08);
    ASSERT_TRUE(Build());
    const int g = GroupAt(5, 5);
    ASSERT_TRUE(IsGroupOfColour(g, 2));
    for (auto [x, y] : {std::pair{4, 5}, {6, 5}, {5, 6}})
        EXPECT_EQ(GroupAt(x, y), g) << x << "," << y;
    EXPECT_EQ(GroupStones(g), 3) << "the dead stone is no live stone of the group";
}

// Two conditions are needed together: influence 3 on the point between the stones, and a
// neighbouring point leaning at least 3 the same way. With 2 or -3 beside it the stones stay
// apart.
TEST_F(GroupsTest, OnePointJumpJoinsAtLevelSevenWithAnOpenSide) {
    // Stones two apart along a row or a column, the point between them leaning 3
    // towards them; a second such point beside it opens the link.
    struct Case {
        const char* name;
        std::pair<int, int> first, between, side;
        int sideInfluence;
        bool joined;
    };
    const std::vector<Case> cases = {
        {"row, open side", {3, 5}, {4, 5}, {4, 4}, 3, true},
        {"row, side leaning 2", {3, 5}, {4, 5}, {4, 4}, 2, false},
        {"column, open side", {5, 3}, {5, 4}, {4, 4}, 4, true},
        {"column, side of the other colour", {5, 3}, {5, 4}, {4, 4}, -3, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows(9, ".........");
        // Turns (x, y) into a row and a column of the drawing: (3, 5) becomes row 4, character 2.
        rows[9 - c.first.second][c.first.first - 1] = 'X';
        rows[4][4] = 'X'; // (5, 5)
        Position(rows);
        Influence(c.between.first, c.between.second, 3);
        Influence(c.side.first, c.side.second, c.sideInfluence);
        ASSERT_TRUE(Build()) << c.name;
        EXPECT_EQ(GroupAt(c.first.first, c.first.second) == GroupAt(5, 5), c.joined) << c.name;
        // The link joins the two stones without numbering the point between them, whether or not
        // they were joined.
        EXPECT_EQ(GroupAt(c.between.first, c.between.second), 0) << c.name;
    }
}

// The X stone at (2, 2) has (2, 1) as its last liberty. It must neither vanish into the O groups
// around it nor pull them together.
TEST_F(GroupsTest, OneLibertyChainGetsItsOwnGroupLinkedToItsNeighbours) {
    Position({".........", ".........", ".........", ".........", ".........", ".........",
              ".O.......", "OXO......", "........."});
    // Status 0 takes the chain out of the ordinary live state that Position gave it, so the build
    // handles it by the one-liberty rule.
    Status(2, 2, 0);
    ASSERT_TRUE(Build());
    const int x = GroupAt(2, 2);
    const int around[3] = {GroupAt(1, 2), GroupAt(3, 2), GroupAt(2, 3)};
    ASSERT_TRUE(IsGroupOfColour(x, 1));
    EXPECT_EQ(GroupStones(x), 1);
    for (int o : around) {
        ASSERT_TRUE(IsGroupOfColour(o, 2));
        // Both directions are checked, since each group's row is read on its own.
        EXPECT_TRUE(Touch(x, o) && Touch(o, x)) << o;
    }
    // The O stones touch at their corners only, so they keep separate numbers.
    EXPECT_NE(around[0], around[1]);
    EXPECT_NE(around[1], around[2]);
}

// The stone and its owned liberty could each start a group of colour 1; the result must be a
// single group under the lower number.
TEST_F(GroupsTest, OwnedPointsJoinATouchingGroupWithStones) {
    // Colour 1's corner stone has its one liberty above it, which colour 1 owns.
    Position({".........", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "XO......."});
    Status(1, 1, 0);
    Influence(1, 2, 4);
    ASSERT_TRUE(Build());
    EXPECT_EQ(GroupAt(1, 2), 1);
    EXPECT_EQ(GroupAt(1, 1), 1);
    // 3 is the next number of colour 1 and must hold no stones once the two parts are one.
    EXPECT_EQ(GroupStones(3), 0);
    // The liberty brings its eye weight along: influence 4 adds 2.
    EXPECT_EQ(GroupEyeWeight(1), 2);
}

// The expected sizes are written as sums. The plain group gives 4, area 6 at the stone or 2 on
// both sides gives 5, and the eye mark takes one off for 3.
TEST_F(GroupsTest, SizeValueFromStonesAreaAndStake) {
    // A lone stone owning its two side points, at level 1 where nothing else weighs in.
    struct Case {
        const char* name;
        int stoneArea, sideArea;
        uint8_t stoneMark;
        int size;
    };
    const std::vector<Case> cases = {
        {"plain", 0, 0, 0, 1 + 1 + 2},
        {"whole area unit at the stone", 6, 0, 0, 1 + 2 + 2},
        {"stone on a marked eye point", 0, 0, 0x01, 1 + 1 + 1},
        {"stake above 3 counts one more", 0, 2, 0, 1 + 2 + 2},
    };
    for (const Case& c : cases) {
        Position({".........", ".........", ".........", ".........", "....X....", ".........",
                  ".........", ".........", "........."},
                 1);
        // Influence 4 and 5 make both side points join and add eye weights 2 and 1, the sum
        // checked at the end of the loop.
        Influence(4, 5, 4);
        Influence(6, 5, 5);
        eng.workingArea[At(5, 5)] = static_cast<int8_t>(c.stoneArea);
        eng.workingArea[At(4, 5)] = static_cast<int8_t>(c.sideArea);
        eng.workingArea[At(6, 5)] = static_cast<int8_t>(c.sideArea);
        eng.areaMark[At(5, 5)] = c.stoneMark;
        ASSERT_TRUE(Build()) << c.name;
        const int g = GroupAt(5, 5);
        EXPECT_EQ(GroupAt(4, 5), g) << c.name;
        EXPECT_EQ(GroupAt(6, 5), g) << c.name;
        EXPECT_EQ(GroupSize(g), c.size) << c.name;
        EXPECT_EQ(GroupStones(g), 1) << c.name;
        EXPECT_EQ(GroupEyeWeight(g), 2 + 1) << c.name;
    }
}

// Merging 3 into 1 has to add up the values, empty the absorbed entry and pass its neighbours on,
// with points renumbered only up to a given limit.
TEST_F(GroupsTest, MergeMovesDataAndAdjacency) {
    Position(kEmpty9);
    eng.groupNumber[At(1, 1)] = 3;
    eng.groupNumber[At(9, 9)] = 3;
    // The numbers in use go up to 5, so the adjacency of group 5 is included when the rows are
    // rewritten.
    GroupCount() = 5;
    GroupSize(1) = 200;
    GroupSize(3) = 100;
    GroupEyeWeight(1) = 250;
    GroupEyeWeight(3) = 10;
    GroupStake(1) = 4;
    GroupStake(3) = 5;
    GroupArea(1) = 7;
    GroupArea(3) = 2;
    GroupStones(3) = 1;
    TestTouch({3, 5});
    // This touch between the merging groups would turn into 1 touching itself, which the check
    // further down rules out.
    TestTouch({1, 3});
    // Arguments are the surviving group, the absorbed one and the limit of the renumbering: (1, 1)
    // lies below (5, 5) in point order, (9, 9) above it.
    CallSlot(243, 1, 3, At(5, 5));
    EXPECT_EQ(eng.groupNumber[At(1, 1)], 1);
    EXPECT_EQ(eng.groupNumber[At(9, 9)], 3) << "only points below the limit";
    // The cells are bytes, so sums stop at 255 instead of wrapping: 200 + 100 would wrap to 44,
    // and 250 + 10 to 4.
    EXPECT_EQ(GroupSize(1), 255);
    EXPECT_EQ(GroupEyeWeight(1), 255);
    // The stakes 4 and 5 make 9, which is one whole unit of 6 and a rest of 3. The rest stays in
    // the stake.
    EXPECT_EQ(GroupStake(1), 3);
    // The whole unit from the stakes is carried over here: 7 + 2 + 1 = 10.
    EXPECT_EQ(GroupArea(1), 7 + 2 + 1);
    for (uint8_t* cell :
         {&GroupSize(3), &GroupEyeWeight(3), &GroupStake(3), &GroupArea(3), &GroupStones(3)})
        EXPECT_EQ(*cell, 0);
    // Group 5 touched 3 before, so it must now touch 1, in both rows.
    EXPECT_TRUE(Touch(1, 5) && Touch(5, 1));
    EXPECT_FALSE(Touch(5, 3) || Touch(3, 5) || Touch(1, 1));
    CallSlot(243, 1, 1, kWholeBoard);
    // A merge empties the absorbed entry, so merging 1 into itself would wipe out its own data;
    // 255 shows that it was left alone.
    EXPECT_EQ(GroupSize(1), 255) << "a group is never merged into itself";
}

class GroupLinksTest : public GroupsTest {
protected:
    // Two colour-1 stones with a point between them; a third above that point.
    void TwoStones(bool third) {
        // The stones stand at (4, 4) and (6, 4) with (5, 4) between them; the third, if wanted, is
        // at (5, 5).
        Position({".........", ".........", ".........", ".........",
                  third ? "....X...." : ".........", "...X.X...", ".........", ".........",
                  "........."});
        ASSERT_TRUE(Build());
        // The numbers are kept because a later merge renumbers the points, and the tests still
        // need the old values to name the survivor.
        left_ = GroupAt(4, 4);
        right_ = GroupAt(6, 4);
        // The tests rest on two separate groups, so a build that already joined them ends the
        // setup here.
        ASSERT_NE(left_, right_);
    }
    int left_ = 0, right_ = 0;
};

TEST_F(GroupLinksTest, CuttablePointIsLinkedOnceAndASecondPointMerges) {
    TwoStones(false);
    // Drops links the build may have recorded, so the counts below come from the calls of this
    // test.
    eng.groupLinkCount = 0;
    // Marks every point as open for a link; a 0 would let the groups touch without recording
    // anything.
    eng.emptyPoint.cells.fill(0xFF);
    CallSlot(245, left_, right_, At(5, 4));
    // The same pair in reverse order at the same point is no new link. The entry stores the lower
    // number first, so both orders compare equal.
    CallSlot(245, right_, left_, At(5, 4));
    ASSERT_EQ(eng.groupLinkCount, 1);
    EXPECT_EQ(eng.groupLinks[0].low, std::min(left_, right_));
    EXPECT_EQ(eng.groupLinks[0].point, At(5, 4));
    EXPECT_TRUE(Touch(left_, right_));
    EXPECT_NE(GroupAt(4, 4), GroupAt(6, 4));

    // With a second connecting point the opponent can't cut both, so the pair merges under the
    // lower number and its entry leaves the list.
    CallSlot(245, left_, right_, At(5, 3));
    EXPECT_EQ(GroupAt(4, 4), std::min(left_, right_));
    EXPECT_EQ(GroupAt(6, 4), std::min(left_, right_));
    EXPECT_EQ(eng.groupLinkCount, 0);
}

TEST_F(GroupLinksTest, ClosedPointOnlyTouches) {
    TwoStones(false);
    eng.groupLinkCount = 0;
    // A zero closes the point: the groups become neighbours, but no link is stored that a second
    // point could complete.
    eng.emptyPoint[At(5, 4)] = 0;
    CallSlot(245, left_, right_, At(5, 4));
    EXPECT_EQ(eng.groupLinkCount, 0);
    EXPECT_TRUE(Touch(left_, right_));
}

TEST_F(GroupLinksTest, RelatingMergesWhereTheOpponentCannotCut) {
    TwoStones(true);
    const int top = GroupAt(5, 5);
    eng.groupLinkCount = 0;
    // Slot 244 looks at all groups around one point. An O stone at (5, 4) would have X on three
    // sides and (5, 3) as its last liberty.
    CallSlot(244, At(5, 4));
    // The opponent at (5, 4) would have one liberty: all three join.
    EXPECT_EQ(GroupAt(4, 4), std::min({left_, right_, top}));
    EXPECT_EQ(GroupAt(6, 4), GroupAt(4, 4));
    EXPECT_EQ(GroupAt(5, 5), GroupAt(4, 4));
}

TEST_F(GroupLinksTest, LinkListRenumbersAfterAMerge) {
    // Links a-b at p and c-b at q; merging a and c leaves one pair at two points,
    // which joins b as well.
    TwoStones(true);
    const int a = left_, b = right_, c = GroupAt(5, 5);
    eng.groupLinkCount = 0;
    eng.emptyPoint.cells.fill(0xFF);
    CallSlot(245, a, b, At(5, 4));
    // The second link uses another point and another pair, so before the merge neither pair has
    // the two points that would join it.
    CallSlot(245, c, b, At(6, 5));
    ASSERT_EQ(eng.groupLinkCount, 2);
    // Once a and c share a number, both entries name the same pair, at (5, 4) and (6, 5). That is
    // the two-point case, so b must follow within the same call.
    CallSlot(246, a, c);
    const int survivor = std::min({a, b, c});
    EXPECT_EQ(GroupAt(4, 4), survivor);
    EXPECT_EQ(GroupAt(6, 4), survivor);
    EXPECT_EQ(GroupAt(5, 5), survivor);
    EXPECT_EQ(eng.groupLinkCount, 0);
}

// One entry more than fits is recorded, with points counted up from 100, so the first point in the
// list tells which entry was dropped.
TEST_F(GroupLinksTest, FullLinkListDropsItsOldestEntry) {
    TwoStones(false);
    eng.groupLinkCount = 0;
    eng.emptyPoint.cells.fill(0xFF);
    // Pairs of placeholder groups of colour 1 at distinct points.
    for (int i = 0; i < kGroupLinkCapacity + 1; ++i)
        RecordGroupLink(1 + 2 * (i % 39), 3 + 2 * (i % 39), 100 + i);
    EXPECT_EQ(eng.groupLinkCount, kGroupLinkCapacity);
    // Point 100 was the oldest; the others have moved down by one and order is kept.
    EXPECT_EQ(eng.groupLinks[0].point, 101);
}

// The same one-point gap leaves the stones apart at level 7 in the link tests. At level 4 it joins
// them unless O stands on both sides of the gap, above one stone and below the other.
TEST_F(GroupsTest, SolidConnectionBelowLevelFive) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool joined;
    };
    const std::vector<Case> cases = {
        {"open",
         {".........", ".........", ".........", ".........", "...X.X...", ".........", ".........",
          ".........", "........."},
         true},
        {"one side",
         {".........", ".........", ".........", "...O.....", "...X.X...", ".........", ".........",
          ".........", "........."},
         true},
        {"both sides",
         {".........", ".........", ".........", "...O.....", "...X.X...", ".....O...", ".........",
          ".........", "........."},
         false},
    };
    for (const Case& c : cases) {
        Position(c.rows, 4);
        ASSERT_TRUE(Build()) << c.name;
        EXPECT_EQ(GroupAt(4, 5) == GroupAt(6, 5), c.joined) << c.name;
    }
}

// Random positions: the build must leave the board and the preserved state as it
// found them and give numbers within their range and of the right colour.
TEST_F(GroupsTest, RandomPositionsKeepBoardAndNumbering) {
    // A fixed seed gives the same positions on each run, so a failing round can be repeated.
    std::mt19937 random(20261217);
    for (int round = 0; round < 60; ++round) {
        // Board sizes go round by threes and levels by twos, so six rounds cover each size at both
        // levels.
        const int size = round % 3 == 0 ? 9 : round % 3 == 1 ? 13 : 19;
        Position(std::vector<std::string>(static_cast<std::size_t>(size),
                                          std::string(static_cast<std::size_t>(size), '.')),
                 round % 2 ? 7 : 3);
        for (int n = 0; n < size * size / 2; ++n) {
            const int p =
                engine_test::RandomPoint([&] { return 1 + static_cast<int>(random() % size); });
            // The result is not checked: the test needs some mixed position, not a particular
            // number of stones.
            CallSlot(40, p, 1 + static_cast<int>(random() % 2));
        }
        for (int p = 1; p <= kLastPoint; ++p) {
            // Border cells keep their zero influence and area.
            if (eng.board[p] == kBorder)
                continue;
            eng.influence[p] = static_cast<int8_t>(static_cast<int>(random() % 15) - 7);
            eng.workingArea[p] = static_cast<int8_t>(static_cast<int>(random() % 13) - 6);
        }
        // Random status bytes include dead chains and one-liberty chains, in combinations that no
        // analysis has to have produced.
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = static_cast<uint8_t>(random());
        const ByteMap board = eng.board;
        eng.header.koPoint = 77;
        const bool built = Build();
        EXPECT_EQ(eng.header.koPoint, 77);
        EXPECT_EQ(eng.board.cells, board.cells);
        // The board and ko checks above apply to failed builds too; the numbering is worth
        // checking only if a group exists.
        if (!built)
            continue;
        for (int p = 1; p <= kLastPoint; ++p) {
            const int g = eng.groupNumber[p];
            if (eng.board[p] == kBorder) {
                EXPECT_EQ(g, kBorder);
                continue;
            }
            if (g == 0)
                continue;
            ASSERT_TRUE(IsGroup(g)) << p;
            EXPECT_LE(g, GroupCount());
            EXPECT_NE(GroupStones(g), 0) << "a numbered point belongs to a group in use";
            const uint8_t chain = StoneChain(p);
            // Dead stones, bit 0x08, are left out because they belong to the group of the
            // surrounding colour.
            if (chain != 0 && (eng.chains.status[chain] & 0x08) == 0) {
                EXPECT_EQ(GroupColour(g), ChainColour(chain)) << p;
            }
        }
    }
}

} // namespace
