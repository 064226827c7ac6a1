// The self-atari trial patterns through the move trial, for both colours.
#include "tactics/EngineTactics.h"
#include "tests/engine/core/EngineTrialFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::PositionIsTheSaved;
using engine_test::SetSavedInfluence;
using engine_test::SetUpStones;
using engine_test::Stone;

// B1: the own stone thrown in beside the opposing stone on the first line, an
// own stone beyond it: the opponent must take at (+2,0).
const std::vector<Stone> kThrowIn = {
    {9, 18, 'o'}, {10, 18, 'x'}, {11, 18, 'x'}, {9, 19, 'x'}, {11, 19, 'o'}};


// Rows that settle with a recorded move pair: the trial through the move trial
// settles, the tactical values and the pair are the row's, and the position comes
// back; each runs with the colours exchanged.
struct SettleCase {
    const char* row;
    std::vector<Stone> stones;
    Stone trial;
    int savedInfluenceHere;   // 0: left as evaluated
    Stone snapshotAt;         // who 's' sets its snapshot to -6
    int ownTactical, otherTactical;
    Stone answer;
};

TEST(SelfAtariRows, SettleWithTheirMovePairForEitherColour) {
    const SettleCase cases[] = {
        // B1: thrown in beside the opposing stone on the first line; taken at (+2,0).
        {"B1", kThrowIn, {10, 19, 'o'}, -1, {}, 4, 0, {12, 19, 'x'}},
        // S2: under three opposing stones on the second line, the pair beside in
        // atari; the own side gets (+1,-1).
        {"S2",
         {{10, 16, 'o'}, {11, 16, 'o'}, {9, 17, 'o'}, {10, 17, 'x'}, {12, 17, 'x'},
          {8, 18, 'o'}, {9, 18, 'x'}, {11, 18, 'x'}, {8, 19, 'o'}, {9, 19, 'x'}},
         {10, 18, 'o'}, 0, {13, 18, 's'}, 6, 4, {11, 17, 'o'}},
        // D0: the own stone below thrown in among opposing stones; taken at (0,+2).
        {"D0",
         {{9, 9, 'o'}, {10, 9, 'x'}, {11, 9, 'o'}, {9, 10, 'x'}, {11, 10, 'x'},
          {9, 11, 'x'}, {10, 11, 'o'}, {11, 11, 'x'}},
         {10, 10, 'o'}, -1, {}, 4, 0, {10, 12, 'x'}},
    };
    for (const SettleCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
            SCOPED_TRACE(std::string(c.row) + " colour " + std::to_string(own));
            const int p = PointIndex(c.trial.x, c.trial.y);
            SetUpStones(c.stones, own);
            if (c.savedInfluenceHere != 0)
                SetSavedInfluence(p, own, c.savedInfluenceHere);
            if (c.snapshotAt.who == 's')
                eng.influenceSnapshot[PointIndex(c.snapshotAt.x, c.snapshotAt.y)] =
                    static_cast<int8_t>(own == 1 ? -6 : 6);
            eng.pointFlags[p] |= 0x10;
            eng.movePairBytes = 0;
            const EngineResult tried = CallSlot(93, p, own, 0);
            ASSERT_FALSE(tried.refused);
            EXPECT_EQ(eng.trial.resolved, 1);
            EXPECT_EQ(static_cast<int8_t>(TacticalEntry(p, own)), c.ownTactical);
            EXPECT_EQ(static_cast<int8_t>(TacticalEntry(p, OtherColour(own))), c.otherTactical);
            EXPECT_EQ(TrialValueEntry(p, own), tried.value);
            ASSERT_GE(eng.movePairBytes, 4);
            EXPECT_EQ(eng.movePairs[0].point, p);
            EXPECT_EQ(eng.movePairs[0].answer & 0x1FF, PointIndex(c.answer.x, c.answer.y));
            if (c.answer.who == 'x') {  // the opponent must take there
                EXPECT_EQ((eng.movePairs[0].answer >> 8) & 0xFE, 0xFE);
            }
            EXPECT_TRUE(PositionIsTheSaved());
        }
}

TEST(SelfAtariFirstLine, AFailedFurtherTestLeavesTheTrialUnsettled) {
    const int p = PointIndex(10, 19);
    SetUpStones(kThrowIn, 1);
    SetSavedInfluence(p, 1, -2);  // the further test fails
    eng.pointFlags[p] |= 0x10;
    CallSlot(93, p, 1, 0);
    EXPECT_EQ(eng.trial.resolved, 0);
    EXPECT_TRUE(PositionIsTheSaved());
}

// A1: the two stones beside are taken and the own stone played back there is
// lost; an own settled stone on the upper diagonal beyond.
TEST(SelfAtariFirstLine, RetakeBesideValuesThePositionAfterBothReplies) {
    const int p = PointIndex(10, 19), beside = PointIndex(9, 19), right = PointIndex(11, 19);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        SetUpStones({{8, 18, 'o'}, {9, 18, 'x'}, {10, 18, 'x'}, {11, 18, 'x'}, {8, 19, 'x'},
                     {9, 19, 'o'}, {12, 19, 'x'}},
                    own);
        const uint8_t diagonal = eng.board[PointIndex(8, 18)] & 0x7F;
        eng.chains.status[diagonal] = eng.saved.chains.status[diagonal] = 0x80;
        eng.influenceSnapshot[right] = static_cast<int8_t>(own == 1 ? -4 : 4);
        eng.pointFlags[p] |= 0x10;
        engineDispatchTable[101] = [](EngineArgs) { return Accepted(0x28); };  // the value
        const EngineResult tried = CallSlot(93, p, own, 0);
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        EXPECT_EQ(eng.trial.resolved, 1);
        EXPECT_EQ(static_cast<int8_t>(TacticalEntry(p, own)), 4);
        EXPECT_EQ(eng.trial.firstReply, right);
        EXPECT_EQ(eng.trial.secondReply, beside);
        EXPECT_EQ(eng.trial.value, 0x28);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}



} // namespace
