// Candidate marks, score and the evaluation refresh.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class Refresh : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        EngineInitialize();
        eng.header.sizeCode = 9;
        CallSlot(47);
    }
    static void Put(int colour, std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points)
            ASSERT_FALSE(CallSlot(40, PointIndex(x, y), colour).refused) << x << "," << y;
    }
    static bool Candidate(int x, int y) { return (eng.pointFlags[PointIndex(x, y)] & 0x10) != 0; }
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
    for (int p = 1; p <= kLastPoint; ++p)
        eng.pointFlags[p] &= static_cast<uint8_t>(~0x10);
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, PointIndex(10, 11)).value);
    ASSERT_FALSE(CallSlot(67, 2).refused);
    EXPECT_EQ(eng.board[PointIndex(10, 10)], 0);
    for (auto [x, y] : {std::pair{10, 10}, {8, 10}, {9, 9}, {10, 8}, {11, 9}, {12, 10}, {10, 12}})
        EXPECT_TRUE(Candidate(x, y)) << x << "," << y;
    EXPECT_FALSE(Candidate(3, 4)) << "next to an unchanged chain";
    EXPECT_FALSE(Candidate(15, 15));
}

TEST_F(Refresh, ScoreCountsPrisonersAndDeadStones) {
    CallSlot(51);
    EXPECT_EQ(eng.score, 0);
    Put(1, {{4, 4}});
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

} // namespace
