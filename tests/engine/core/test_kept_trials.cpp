// Trial plays answered from kept outcomes inside a span: the same state as the
// play itself, and nothing kept across a change of the board or the ko word.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "reading/EngineChainSearch.h"
#include "tactics/EngineTrialCache.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace engine;

class KeptTrials : public ::testing::Test {
protected:
    void SetUp() override { engine_test::SetUpEmptyBoard(9); }
    static void Put(int colour, std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points)
            ASSERT_FALSE(CallSlot(40, PointIndex(x, y), colour).refused) << x << "," << y;
    }
    static bool SameScratch(const PlayScratch& a, const PlayScratch& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(KeptTrials, AnsweredTrialLeavesThePlayScratchOfItsOwnPlay) {
    Put(1, {{10, 10}, {11, 11}});
    Put(2, {{10, 11}});
    const int joining = PointIndex(11, 10), other = PointIndex(3, 3);
    const EngineResult direct = CallSlot(39, joining, 1);
    const PlayScratch directScratch = eng.play;
    const uint8_t directLiberties = eng.playResultLiberties;

    const KeptTrialSpan span;
    KeptTrialPlay(joining, 1);
    KeptTrialPlay(other, 2); // leaves a scratch of its own
    const EngineResult kept = KeptTrialPlay(joining, 1);
    EXPECT_EQ(kept.refused, direct.refused);
    EXPECT_EQ(kept.value, direct.value);
    EXPECT_EQ(kept.value2, direct.value2);
    EXPECT_EQ(eng.playResultLiberties, directLiberties);
    EXPECT_TRUE(SameScratch(eng.play, directScratch));
}

TEST_F(KeptTrials, ChangedBoardOrKoIsPlayedAgain) {
    Put(1, {{10, 10}});
    const int point = PointIndex(11, 10);
    const KeptTrialSpan span;
    EXPECT_EQ(KeptTrialPlay(point, 1).value2, 6);

    Put(2, {{12, 10}}); // one liberty of the joined chain taken
    TrialInputsChanged();
    EXPECT_EQ(KeptTrialPlay(point, 1).value2, 5);

    eng.header.koPoint = static_cast<uint16_t>(point);
    eng.header.koColour = 1;
    EXPECT_TRUE(KeptTrialPlay(point, 1).refused) << "the ko now forbids the point";
}

TEST_F(KeptTrials, BackOnTheSavedPositionOnlyItsOwnOutcomesAreAnswered) {
    Put(1, {{10, 10}});
    const int right = PointIndex(11, 10), below = PointIndex(10, 11);
    const KeptTrialSpan span;
    EXPECT_EQ(KeptTrialPlay(right, 1).value2, 6);

    ReadingSnapshot saved;
    TakeReadingSnapshot(saved);
    const KeptTrialPosition before = CurrentTrialPosition();
    Put(2, {{12, 10}});
    TrialInputsChanged();
    EXPECT_EQ(KeptTrialPlay(below, 1).value2, 6);
    RestoreReadingSnapshot(saved);
    ReturnToTrialPosition(before);
    EXPECT_EQ(KeptTrialPlay(right, 1).value2, 6);

    Put(1, {{10, 9}, {9, 10}}); // a third position: nothing of the second is kept for it
    TrialInputsChanged();
    EXPECT_EQ(KeptTrialPlay(below, 1).value2, 8);
}

TEST_F(KeptTrials, PausedTrialsArePlayedAndLeaveTheSpansOutcomeKept) {
    Put(1, {{10, 10}});
    const int point = PointIndex(11, 10);
    const KeptTrialSpan span;
    EXPECT_EQ(KeptTrialPlay(point, 1).value2, 6);

    ReadingSnapshot saved;
    TakeReadingSnapshot(saved);
    {
        const KeptTrialPause pause;
        Put(2, {{12, 10}}); // no one says so: the pause plays every trial
        EXPECT_EQ(KeptTrialPlay(point, 1).value2, 5);
    }
    RestoreReadingSnapshot(saved);
    EXPECT_EQ(KeptTrialPlay(point, 1).value2, 6);
}

TEST_F(KeptTrials, OutsideASpanEveryTrialIsPlayed) {
    Put(1, {{10, 10}});
    const int point = PointIndex(11, 10);
    {
        const KeptTrialSpan span;
        EXPECT_EQ(KeptTrialPlay(point, 1).value2, 6);
    }
    Put(2, {{12, 10}}); // no one says so: the span has ended
    EXPECT_EQ(KeptTrialPlay(point, 1).value2, 5);
}

} // namespace
