// Group life: the life value of a group, the row walks, the move value of a score,
// marking a group dead, and whole judgements of small positions.
#include "groups/EngineGroupLife.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

// Every test starts from an empty 9x9 board; the tests then write group tables and chain states
// directly, so that one rule at a time decides the outcome.
class GroupLifeTest : public ::testing::Test {
protected:
    void SetUp() override { engine_test::SetUpPosition(std::vector<std::string>(9, ".........")); }
};

// Each row gives an outside sum and an eye sum, then the danger and stake expected back. The rows
// with danger 0 also expect stake 0.
TEST_F(GroupLifeTest, LifeValueFollowsTheOutsideAndEyeSums) {
    const int g = 3;
    // The stake depends on the size: with danger 254 all 10 are at stake, while a blended row such
    // as 5/12 puts 7 of them at risk.
    GroupSize(g) = 10;
    struct {
        int outside, eyes, danger, stake;
    } const cases[] = {
        {0, 24, 0, 0},                    // eyes enough
        {32, 0, 0, 0},                    // outside enough
        {0, 0, 254, 10},                  // hopeless: the whole size is at stake
        {5, 12, 171, 7}, {10, 16, 63, 5}, // blended stake
        {20, 4, 60, 7},                   // danger from the far outside formula
        {28, 0, 24, 3},                   // stake from the danger steps alone
    };
    for (const auto& c : cases) {
        // Slot 248 answers with two numbers, the danger in value and the stake in value2.
        const EngineResult r = CallSlot(248, g, c.outside, c.eyes);
        EXPECT_EQ(r.value, c.danger) << c.outside << "/" << c.eyes;
        EXPECT_EQ(r.value2, c.stake) << c.outside << "/" << c.eyes;
    }
}

// A score of 0 maps to 32 and not to 0, which leaves room below for losses: -144 still gives 14,
// while -10000 is held at 0 and 10000 at 255.
TEST_F(GroupLifeTest, ScoreToValueSaturatesBothWaysAndShrinksUnderKo) {
    struct {
        int sixths;
        uint16_t ko;
        int value;
    } const cases[] = {
        {0, 0, 32},      {-144, 0, 14}, {544, 0, 168}, {-10000, 0, 0},
        {10000, 0, 255}, {6, 0, 35},    {6, 21, 34}, // under ko 6 counts as 4
    };
    for (const auto& c : cases) {
        // Written for each row, zero included, so a ko point from one row can't reach the next.
        // The score 6 gives 35 without a ko and 34 with one.
        eng.header.koPoint = c.ko;
        EXPECT_EQ(CallSlot(258, c.sixths).value, c.value) << c.sixths << " ko " << c.ko;
    }
}

// Record is a plain function without captures, so it reports through this list, which has to be
// cleared before each walk.
std::vector<int> walked;
bool Record(int h, int, life::WalkAccumulators&) {
    walked.push_back(h);
    return h != 5; // the walk ends after group 5
}

// The row holds odd and even groups spread over three bytes, so both the byte order and the choice
// of colour show in the order of the recorded numbers.
TEST_F(GroupLifeTest, RowWalksGoFromTheLastByteDownAndPickOneColour) {
    // A static local is initialised once per process, so repeating the test does not register the
    // callback again.
    static const int callback = life::AddRowCallback(Record);
    ASSERT_GE(callback, 0);
    const int g = 1;
    // A row holds one bit per group, in byte h / 8 at bit h % 8: 17 is byte 2 bit 1, 12 is byte 1
    // bit 4, and 3, 5 and 7 share byte 0.
    for (int h : {3, 5, 7, 12, 17})
        eng.groups.adjacency[g][h / 8] |= static_cast<uint8_t>(1 << (h % 8));
    const int rowEnd = CallSlot(256, g).value;
    EXPECT_EQ(rowEnd, 19);
    // Friendly (odd) groups: 17 in the last byte, then 3 and 5, where the callback stops.
    walked.clear();
    const EngineResult r = CallSlot(250, g, rowEnd, callback, 0x0201);
    // Bytes are taken from the end of the row down, but bits within a byte from the lowest up,
    // hence 3 before 5. Group 12 is skipped as the other colour, and 7 is not reached because
    // Record returned false at 5.
    EXPECT_EQ(walked, (std::vector<int>{17, 3, 5}));
    // The returned index is 10 below the row end, here 19 - 10 = 9, even though the callback broke
    // the walk off early.
    EXPECT_EQ(r.value, rowEnd - 10);
    EXPECT_EQ(r.value2, 0x0201) << "the accumulators come back as the callback left them";
    walked.clear();
    // Slot 251 walks the same row for the opposite colour; for the odd group 1 that leaves 12, the
    // one even number set.
    CallSlot(251, g, rowEnd, callback, 0);
    EXPECT_EQ(walked, std::vector<int>{12});
}

// The five chains start with the same status, so each difference afterwards comes from where the
// chain lies relative to group g.
TEST_F(GroupLifeTest, MarkingAGroupDeadFreesItsNeighboursAndPrisoners) {
    // An X chain inside group g, an O prisoner inside g, an O chain beside it, an O
    // chain across one empty point and one two points away.
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        ".........",
        ".XXO.....",
        ".O.......",
        "..O......",
        "......O..",
        ".........",
    }));
    eng.lastPlayResult = 0;
    const int g = 5;
    const uint8_t x = eng.board[At(2, 5)], prisoner = eng.board[At(2, 4)];
    const uint8_t beside = eng.board[At(4, 5)], across = eng.board[At(3, 3)];
    const uint8_t far = eng.board[At(7, 2)];
    // The prisoner gets the number of g although it is an O stone: a group's points may include
    // captured stones of the other colour.
    for (int p : {At(2, 5), At(3, 5), At(2, 4)})
        eng.groupNumber[p] = g;
    // One common start value makes the changed bits readable, and a chain that is left alone must
    // still show 0x11.
    for (uint8_t c : {x, prisoner, beside, across, far})
        eng.chains.status[c] = 0x11;
    CallSlot(257, g);
    // The group's own chain gains bit 0x04: 0x11 | 0x04 = 0x15.
    EXPECT_EQ(eng.chains.status[x], 0x15);
    // For the opposing chains bit 0x10 goes, bit 0x80 comes and the low bit stays, which turns
    // 0x11 into 0x81.
    EXPECT_EQ(eng.chains.status[prisoner], 0x81);
    EXPECT_EQ(eng.chains.status[beside], 0x81);
    EXPECT_EQ(eng.chains.status[across], 0x81);
    // Two points away is out of reach, so nothing changes here.
    EXPECT_EQ(eng.chains.status[far], 0x11);
}

// The gain is 16 of 31 at entry 0, shrinks to 7 at entry 2 and to nothing at 5; negative entries
// raise it up to the full 31 at -28, yet -128 gives nothing.
TEST_F(GroupLifeTest, RaceTrialAtLevelOneCreditsTheOpposingGroupsByTheRaceEntry) {
    eng.header.level = 1;
    const int g = 3, o = 4;
    struct {
        int raceEntry;
        int gain; // e = round(200 x 40 / 256) = 31, scaled by the entry
    } const cases[] = {
        {0, 16}, {1, 11}, {2, 7}, {-4, 24}, {-5, 25}, {-28, 31}, {5, 0}, {-128, 0},
    };
    for (const auto& c : cases) {
        // The inputs are written afresh for each row, so no row depends on what the previous trial
        // left in the tables.
        GroupSize(g) = 6;
        GroupDanger(g) = 254;
        // The entry is signed but stored in an unsigned byte, so -4 is kept as 252.
        eng.groups.status2[g] = static_cast<uint8_t>(c.raceEntry);
        GroupSize(o) = 40;
        GroupDanger(o) = 200;
        GroupStake(o) = 5;
        // The gain is read from this cell after the trial, so it has to start at 0.
        eng.groups.status1[o] = 0;
        // The opposing group reaches the trial through the work list, here with a single entry.
        eng.groupWork[0] = o;
        eng.groupWorkCount = 1;
        life::RunRaceTrial(g);
        EXPECT_EQ(eng.groups.status1[o], c.gain) << "entry " << c.raceEntry;
        // Number 0 means "no group", so its cells must still be 0 when the trial ends.
        EXPECT_EQ(GroupDanger(0), 0);
        EXPECT_EQ(GroupStones(0), 0);
    }
}

// The rows differ by one eye point, which places them on both sides of the limit: 18 clears the
// danger completely, 17 only halves it from 100 to 50.
TEST_F(GroupLifeTest, FriendlySupportLowersDangerAndSavesAGroupWithEnoughEyes) {
    const int g = 3, f = 1;
    struct {
        int eyes;
        int danger, stake;
    } const cases[] = {
        {18, 0, 0},  // the combined value is 0 and the friend is safe
        {17, 50, 1}, // half the danger gap and a part of the stake go
    };
    for (const auto& c : cases) {
        // The fixture runs SetUp once per test, not per row, so the loop calls it again to begin
        // each row on a fresh position.
        SetUp();
        eng.lastPlayResult = 0;
        CallSlot(253);
        GroupCount() = 3;
        for (int n : {g, f})
            GroupSize(n) = 6;
        // The link is entered in both rows, since each group looks up its neighbours in its own.
        // Shifting by the plain number works because 1 and 3 are both below 8.
        eng.groups.adjacency[g][f / 8] |= static_cast<uint8_t>(1 << f);
        eng.groups.adjacency[f][g / 8] |= static_cast<uint8_t>(1 << g);
        GroupDanger(g) = 100;
        GroupStake(g) = 3;
        GroupEyeWeight(g) = static_cast<uint8_t>(c.eyes);
        GroupOutsideWeight(g) = 10;
        GroupEyeWeight(f) = 10;
        GroupOutsideWeight(f) = 20;
        CallSlot(249);
        EXPECT_EQ(GroupDanger(g), c.danger) << c.eyes;
        EXPECT_EQ(GroupStake(g), c.stake) << c.eyes;
    }
}

// The whole road on small positions: chain life, area and the group judgement.
class GroupJudgementTest : public ::testing::Test {
protected:
    // Slot 202 has to run before slot 227, which judges the groups on the chain states it finds.
    // The helper returns void because ASSERT_TRUE requires that.
    static void Judge(const std::vector<std::string>& rows) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        CallSlot(202);
        eng.lastPlayResult = 0;
        CallSlot(227);
    }
};

TEST_F(GroupJudgementTest, WithoutGroupsTheSnapshotsAreStillTaken) {
    engine_test::SetUpPosition(std::vector<std::string>(9, "........."));
    eng.lastPlayResult = 0;
    CallSlot(233);
    CallSlot(235);
    // A value the snapshot would not produce on an empty board: if slot 247 returned early without
    // copying, the 9s would remain and the comparison would fail.
    eng.areaCode.cells.fill(9);
    EXPECT_EQ(CallSlot(247).value, 0);
    for (int p = 1; p <= kLastPoint; ++p)
        ASSERT_EQ(eng.areaCode[p], eng.workingArea[p]) << p;
}

// Two walls split the board, with one lone O stone on X's side and one lone X stone on O's side,
// so the verdict is checked for both colours.
TEST_F(GroupJudgementTest, ALoneStoneInALargeAreaIsJudgedDead) {
    Judge({
        "...XO....",
        "...XO....",
        "...XO....",
        "...XO....",
        ".O.XO..X.",
        "...XO....",
        "...XO....",
        "...XO....",
        "...XO....",
    });
    for (int p : {At(2, 5), At(8, 5)}) {
        const int g = eng.groupNumber[p];
        ASSERT_TRUE(IsGroup(g)) << p;
        EXPECT_EQ(GroupDanger(g), life::kDeadDanger) << p;
        // For a group judged dead, the stone count and the size must agree.
        EXPECT_EQ(GroupStones(g), GroupSize(g)) << p;
        // The verdict is read from the judged copy of the chain status; bit 0x04 is the one that
        // marking a group dead sets.
        EXPECT_NE(eng.judgedChainStatus[eng.board[p]] & 0x04, 0) << p;
    }
    // The walls stay alive.
    const int wall = eng.groupNumber[At(4, 5)];
    EXPECT_NE(GroupDanger(wall), life::kDeadDanger);
}

TEST_F(GroupJudgementTest, JudgementLeavesBoardAndChainsAsItFoundThem) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        "..OOX....",
        "O.OXX....",
        ".OOOXX...",
        "OOXXXX...",
        "XXXOX....",
        "XOOOOX...",
        "XO.OOX...",
        "OO.OX.X..",
        "..OXXX...",
    }));
    // Slot 202 runs before the copies are taken, so the comparison covers what slot 227 does and
    // not the chain analysis itself.
    CallSlot(202);
    const auto board = eng.board;
    uint8_t liberties[kChainCount], stones[kChainCount], status[kChainCount];
    std::copy(std::begin(eng.chains.liberties), std::end(eng.chains.liberties), liberties);
    std::copy(std::begin(eng.chains.stones), std::end(eng.chains.stones), stones);
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), status);
    eng.lastPlayResult = 0;
    CallSlot(227);
    EXPECT_EQ(eng.board.cells, board.cells);
    // The chain tables are compared over their whole length, including entries without a chain in
    // this position.
    EXPECT_TRUE(std::equal(std::begin(liberties), std::end(liberties), eng.chains.liberties));
    EXPECT_TRUE(std::equal(std::begin(stones), std::end(stones), eng.chains.stones));
    EXPECT_TRUE(std::equal(std::begin(status), std::end(status), eng.chains.status));
}

} // namespace
