// Candidate marks, score and the evaluation refresh.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineBoard.h"
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Each test starts from SetUp, changes the shared eng state by hand or through CallSlot, and reads
// the result back from eng. Nothing is kept in the fixture itself.
class Refresh : public ::testing::Test {
protected:
    void SetUp() override { engine_test::SetUpEmptyBoard(9); }
    // Plays the stones through slot 40. A refused point leaves only this helper, so the remaining
    // points are skipped while the calling test runs on.
    static void Put(int colour, std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points)
            ASSERT_FALSE(CallSlot(40, PointIndex(x, y), colour).refused) << x << "," << y;
    }
    static bool Candidate(int x, int y) { return (eng.pointFlags[PointIndex(x, y)] & 0x10) != 0; }
    // The index range also covers border entries, so these are skipped before bit 0x10 is counted.
    static int Candidates() {
        int count = 0;
        for (int p = 1; p <= kLastPoint; ++p)
            count += eng.board[p] != kBorder && (eng.pointFlags[p] & 0x10) ? 1 : 0;
        return count;
    }
};

TEST_F(Refresh, CandidateRadiusFollowsTheLevel) {
    eng.header.level = 7;
    CallSlot(59, PointIndex(10, 10));
    EXPECT_EQ(Candidates(), 48 + 1);
    // Starts afresh, because the 49 marks of the first half would otherwise be counted again at
    // level 0.
    SetUp();
    eng.header.level = 0;
    CallSlot(59, PointIndex(10, 10));
    EXPECT_EQ(Candidates(), 1);
    EXPECT_TRUE(Candidate(10, 10));
}

TEST_F(Refresh, CaptureMarksThePointsAroundChangedChains) {
    eng.header.level = 0;
    Put(1, {{10, 10}, {3, 3}});
    Put(2, {{9, 10}, {10, 9}, {11, 10}});
    // Wipes bit 0x10 everywhere once the stones stand, so the marks checked below can only come
    // from the capturing move.
    for (int p = 1; p <= kLastPoint; ++p)
        eng.pointFlags[p] &= static_cast<uint8_t>(~0x10);
    // Slot 67 is given only the colour, so the move must be in currentMove first. (10, 11) is the
    // last liberty of the colour 1 stone on (10, 10).
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(10, 11)).value);
    ASSERT_FALSE(CallSlot(67, 2).refused);
    EXPECT_EQ(eng.board[PointIndex(10, 10)], 0);
    // At level 0 the radius covers the played point alone, so these marks must come from the
    // captured stone and the chains that took it.
    for (auto [x, y] : {std::pair{10, 10}, {8, 10}, {9, 9}, {10, 8}, {11, 9}, {12, 10}, {10, 12}})
        EXPECT_TRUE(Candidate(x, y)) << x << "," << y;
    EXPECT_FALSE(Candidate(3, 4)) << "next to an unchanged chain";
    EXPECT_FALSE(Candidate(15, 15));
}

TEST_F(Refresh, ScoreCountsPrisonersAndDeadStones) {
    CallSlot(51);
    EXPECT_EQ(eng.score, 0);
    Put(1, {{4, 4}});
    // The status table is indexed by chain number, which the board holds for a stone. One dead
    // colour 1 stone takes the score from 0 to -2, and the five prisoners then lift it to 3.
    eng.judgedChainStatus[eng.board[PointIndex(4, 4)]] = 0x04;
    CallSlot(51);
    EXPECT_EQ(eng.score, -2);
    eng.capturedColour2 = 5;
    eng.gameRecordHeader[5] = 13;
    CallSlot(51);
    EXPECT_EQ(eng.score, 3);
    EXPECT_EQ(CallSlot(52).value, 3 + 6) << "half the komi byte";
}

TEST_F(Refresh, RefreshKeepsTheKoAndMarksStones) {
    Put(1, {{4, 4}});
    Put(2, {{5, 5}});
    eng.header.koPoint = PointIndex(7, 7);
    eng.header.koColour = 2;
    eng.header.captureCount = 1;
    CallSlot(65);
    EXPECT_EQ(eng.header.koPoint, PointIndex(7, 7));
    EXPECT_EQ(eng.header.koColour, 2);
    EXPECT_EQ(eng.header.captureCount, 1);
    EXPECT_EQ(eng.saved.header.koPoint, PointIndex(7, 7));
    EXPECT_EQ(eng.baseValueMap1[PointIndex(4, 4)], 0x81);
    EXPECT_EQ(eng.baseValueMap2[PointIndex(5, 5)], 0x80);
    EXPECT_EQ(eng.evaluatedColour, 1);
}

TEST_F(Refresh, GroupsStillJudgedCountHalfTheirStones) {
    eng.groups.size[0] = 3;
    eng.groups.status[1] = 5;
    // Of the three groups only this one counts: 7 halves down to 3, giving -3. Statuses 0xFF and 0
    // leave the two groups of 10 out.
    eng.groups.third[1] = 7; // odd groups count for colour 2, halved down
    eng.groups.status[2] = 0xFF;
    eng.groups.third[2] = 10;
    eng.groups.status[3] = 0;
    eng.groups.third[3] = 10;
    CallSlot(51);
    EXPECT_EQ(eng.score, -3);
    eng.header.mode = 1;
    eng.header.handicapCount = 2;
    EXPECT_EQ(CallSlot(52).value, -3 + 8 - 2) << "the variant mode gives back the handicap";
}

// The lead counts the doublings of the threshold that the score with komi reaches.
TEST_F(Refresh, LeadLevelCountsDoublingsOfTheThreshold) {
    // With threshold 15 the steps lie at 15, 30, 60 and 120: 14 gives 0, 45 gives 2, 100 gives 3
    // and 120 gives 4. The lead takes the sign of the score, and forSide turns it when colour 2 is
    // to move.
    struct Case {
        int16_t score;
        uint8_t sideToMove;
        int lead, forSide;
    };
    // Threshold 10 + (9 + 1) / 2 = 15, komi 0.
    const Case cases[] = {
        {14, 1, 0, 0}, {15, 1, 1, 1}, {45, 2, 2, -2}, {-100, 1, -3, -3}, {-120, 2, -4, 4},
    };
    for (const Case& c : cases) {
        eng.typicalMoveValue = 10;
        eng.gameRecordHeader[5] = 0;
        eng.score = c.score;
        eng.sideToMove = c.sideToMove;
        ComputeLeadLevel();
        EXPECT_EQ(eng.leadLevel, c.lead) << c.score;
        EXPECT_EQ(eng.leadLevelForSide, c.forSide) << c.score;
    }
}

TEST_F(Refresh, SearchLimitsByLevel) {
    struct Case {
        uint8_t level;
        uint16_t budget;
        uint8_t depth;
    };
    for (const Case& c : {Case{9, 0x2000, 8}, Case{5, 0x2000, 8}, Case{4, 0x1800, 5},
                          Case{3, 0x1800, 5}, Case{2, 0x1000, 3}, Case{0, 0x1000, 3}}) {
        eng.header.level = c.level;
        // Cleared on each pass, since neighbouring cases share a depth and a value left from the
        // last one would pass unnoticed.
        eng.currentDepth = 0;
        CallSlot(50);
        EXPECT_EQ(eng.readingBudget, c.budget) << int(c.level);
        EXPECT_EQ(eng.readingDepth, c.depth) << int(c.level);
        EXPECT_EQ(eng.currentDepth, c.depth) << int(c.level);
    }
}

} // namespace
