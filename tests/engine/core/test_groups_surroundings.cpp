// How the empty points around numbered groups weigh them: the tally of groups in
// reach of a point and the adjacency weight of the lower levels.
#include "groups/EngineGroups.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

// Offsets count from the examined point, with dy growing towards the top of the board.
struct Stone {
    int dx, dy; // from the examined point
    char colour;
    int group;
};

class SurroundingsTest : public ::testing::Test {
protected:
    // A 19x19 board with the stones around (x, y), each numbered into its group.
    void Around(int x, int y, const std::vector<Stone>& stones) {
        // The first row is the top line, y = 19, which is why the row index below is 19 - (y +
        // dy).
        std::vector<std::string> rows(19, std::string(19, '.'));
        for (const Stone& s : stones)
            rows[static_cast<std::size_t>(19 - (y + s.dy))]
                [static_cast<std::size_t>(x + s.dx - 1)] = s.colour;
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.influence.cells.fill(0);
        eng.workingArea.cells.fill(0);
        // All tables start from zero, so the values read after a call are what that call added,
        // apart from the two set below.
        eng.groups = GroupTables{};
        // A second pass over the stones, because numbering must wait until the position is set up.
        for (const Stone& s : stones) {
            eng.groupNumber[At(x + s.dx, y + s.dy)] = static_cast<uint8_t>(s.group);
            // Each group starts with stone count and size 1, also when several stones share it;
            // expected sizes in the adjacency cases include this 1.
            GroupStones(s.group) = 1;
            GroupSize(s.group) = 1;
        }
        p_ = At(x, y);
    }
    int p_ = 0;
};

// The second stone's values matter only for rows with two stones. Its stake is not compared.
struct TallyCase {
    const char* name;
    std::vector<Stone> stones;
    int influenceAtPoint;
    int areaCode;
    int outside1, area1, stake1; // expected for group 1
    int outside2, area2;         // and for group 2 or 3, the second stone's group
};

// Outside weight depends on the distance and falls as the point leans to one side: 3 for a
// knight's move, 2 at influence 1, 0 at 4. The area is 1 for a lone group. Two friends get a stake
// of 3 each instead, half of a unit of 6, while opposing groups at the same ring each get 1.
TEST_F(SurroundingsTest, TallyWeighsGroupsByRing) {
    const std::vector<TallyCase> cases = {
        {"knight", {{1, 2, 'X', 1}}, 0, 0, 3, 1, 0, 0, 0},
        {"two in line", {{0, 2, 'X', 1}}, 0, 0, 4, 1, 0, 0, 0},
        {"three in line", {{0, 3, 'X', 1}}, 0, 0, 1, 0, 0, 0, 0},
        {"four in line: closeness 1, no share", {{0, 4, 'X', 1}}, 0, 0, 0, 0, 0, 0, 0},
        {"point leaning by 1", {{1, 2, 'X', 1}}, 1, 0, 2, 1, 0, 0, 0},
        {"strongly owned point", {{1, 2, 'X', 1}}, 4, 0, 0, 1, 0, 0, 0},
        {"diagonal", {{1, 1, 'X', 1}}, 0, 0, 0, 1, 0, 0, 0},
        {"neighbour", {{1, 0, 'X', 1}}, 0, 0, 0, 1, 0, 0, 0},
        {"area of the other colour", {{1, 2, 'X', 1}}, 0, -6, 3, 0, 0, 0, 0},
        {"two friends share", {{1, 2, 'X', 1}, {-1, 2, 'X', 3}}, 0, 0, 3, 0, 3, 3, 0},
        {"opponent at the same ring", {{1, 2, 'X', 1}, {-1, 2, 'O', 2}}, 0, 0, 2, 1, 0, 2, 1},
        {"shadowed behind an opponent", {{0, 2, 'X', 1}, {0, 1, 'O', 2}}, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const TallyCase& c : cases) {
        Around(10, 10, c.stones);
        // The expected weights hold for a class 4 point, as in the middle of the board; lines near
        // the edge have other classes.
        ASSERT_EQ(eng.pointClass[p_], 4);
        // Must come after Around, which clears both maps.
        eng.influence[p_] = static_cast<int8_t>(c.influenceAtPoint);
        eng.workingArea[p_] = static_cast<int8_t>(c.areaCode);
        TallyAroundPoint(p_);
        EXPECT_EQ(GroupOutsideWeight(1), c.outside1) << c.name;
        EXPECT_EQ(GroupArea(1), c.area1) << c.name;
        EXPECT_EQ(GroupStake(1), c.stake1) << c.name;
        if (c.stones.size() > 1) {
            const int second = c.stones[1].group;
            EXPECT_EQ(GroupOutsideWeight(second), c.outside2) << c.name;
            EXPECT_EQ(GroupArea(second), c.area2) << c.name;
        }
    }
}

// The single stone stands at (3, 3), thirteen lines away in both directions.
TEST_F(SurroundingsTest, TallyFarFromEveryStoneChangesNothing) {
    Around(16, 16, {{-13, -13, 'X', 1}});
    const GroupTables before = eng.groups;
    const ByteMap flags = eng.pointFlags;
    TallyAroundPoint(p_);
    // Compares all group tables in one go, so a stray write to any group would show, not just one
    // to group 1.
    EXPECT_EQ(std::memcmp(&before, &eng.groups, sizeof before), 0);
    EXPECT_EQ(flags.cells, eng.pointFlags.cells);
}

// Four in line gives no share in the middle of the board, but here on the first line the same
// distance yields area 1, still without outside weight.
TEST_F(SurroundingsTest, FirstLineGetsNoOutsideWeightFromRingOne) {
    Around(10, 1, {{0, 4, 'X', 1}});
    ASSERT_EQ(eng.pointClass[p_], 1);
    TallyAroundPoint(p_);
    EXPECT_EQ(GroupOutsideWeight(1), 0);
    EXPECT_EQ(GroupArea(1), 1) << "a first-line point still shares its area";
}

// For rows with one stone the second entry of each pair is not read.
struct AdjacencyCase {
    const char* name;
    int x, y; // the examined point; its class follows from the line
    std::vector<Stone> stones;
    int stoneInfluence;
    int outside[2]; // group 1 and the second stone's group
    int size[2];
    bool flagged;
};

// A lone neighbour raises the size from 1 to 3 on every line, while its outside weight drops from
// 3 in the centre to 2 on the third line and 0 below. Two groups get one size point each, and the
// outside weight is 1 each for opponents but 0 for friends.
TEST_F(SurroundingsTest, AdjacencyWeightByNoteAndClass) {
    const std::vector<AdjacencyCase> cases = {
        {"centre", 10, 10, {{-1, 0, 'X', 1}}, 0, {3, 0}, {3, 0}, false},
        {"third line", 3, 10, {{1, 0, 'X', 1}}, 0, {2, 0}, {3, 0}, false},
        {"second line", 2, 10, {{1, 0, 'X', 1}}, 0, {0, 0}, {3, 0}, false},
        {"first line", 1, 10, {{1, 0, 'X', 1}}, 0, {0, 0}, {3, 0}, false},
        {"diagonal reached past an empty point",
         10,
         10,
         {{-1, 1, 'X', 1}},
         5,
         {3, 0},
         {3, 0},
         false},
        {"both colours", 10, 10, {{-1, 0, 'X', 1}, {1, 0, 'O', 2}}, 0, {1, 1}, {2, 2}, true},
        {"two groups of one colour",
         10,
         10,
         {{-1, 0, 'X', 1}, {1, 0, 'X', 3}},
         0,
         {0, 0},
         {2, 2},
         false},
    };
    for (const AdjacencyCase& c : cases) {
        Around(c.x, c.y, c.stones);
        // Influence is set at the stones, not at the examined point; the diagonal row uses 5
        // there.
        for (const Stone& s : c.stones)
            eng.influence[At(c.x + s.dx, c.y + s.dy)] = static_cast<int8_t>(c.stoneInfluence);
        eng.lastPlayResult = 0;
        WeighAdjacentGroups(p_);
        for (std::size_t i = 0; i < c.stones.size(); ++i) {
            const int g = c.stones[i].group;
            EXPECT_EQ(GroupOutsideWeight(g), c.outside[i]) << c.name << " group " << g;
            EXPECT_EQ(GroupSize(g), c.size[i]) << c.name << " group " << g;
        }
        // Bit 0x10 marks a point where both colours meet; two groups of one colour leave it unset.
        EXPECT_EQ((eng.pointFlags[p_] & 0x10) != 0, c.flagged) << c.name;
    }
}

// The same stone as in the centre row above, where the group reached weight 3 and size 3.
TEST_F(SurroundingsTest, AdjacencyWeightInsideAGroupGivesNoSizeBonus) {
    Around(10, 10, {{-1, 0, 'X', 1}});
    // The examined point itself now belongs to the group, so it is no longer an outside point and
    // adds nothing.
    eng.groupNumber[p_] = 1;
    WeighAdjacentGroups(p_);
    EXPECT_EQ(GroupOutsideWeight(1), 0);
    EXPECT_EQ(GroupSize(1), 1);
}

} // namespace
