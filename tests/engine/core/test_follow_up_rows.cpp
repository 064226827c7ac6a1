// The follow-up evaluator's shape rows: which row answers where, and the values
// the rows fix without a balance (the first-line rows' fixed steps).
#include "board/EngineBoard.h"
#include "movegen/EngineMoveValue.h"
#include "tactics/EngineTactics.h"
#include "tests/engine/core/EnginePosition.h"
#include "tests/engine/core/EngineSavedPosition.h"
#include "tests/support/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::PositionIsTheSaved;

struct Stone {
    int x, y;  // frame coordinates, y growing southward
    char who;  // 'o' the trial side, 'x' the other
};

int atariCalls = 0;
EngineResult CountAtariCall(EngineArgs) {
    ++atariCalls;
    return Refused();
}

// A 19x19 position of the stones, evaluated and saved, for the trial side `own`.
void SetUpStones(const std::vector<Stone>& stones, uint8_t own) {
    std::vector<std::string> rows(19, std::string(19, '.'));
    const char mine = own == 1 ? 'X' : 'O', theirs = own == 1 ? 'O' : 'X';
    for (const Stone& s : stones)
        rows[static_cast<std::size_t>(19 - s.y)][static_cast<std::size_t>(s.x - 1)] =
            s.who == 'o' ? mine : theirs;
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    eng.sideToMove = own;
    engine_test::EvaluateAndSave();
}

void SetStatusAt(int x, int y, uint8_t status) {
    const uint8_t chain = eng.board[PointIndex(x, y)] & 0x7F;
    eng.chains.status[chain] = status;
    eng.saved.chains.status[chain] = status;
}

// Plays the trial stone and runs the follow-up patterns with the atari
// follow-up counted; true when that one was reached.
bool FollowUpAt(int x, int y, uint8_t own, int value) {
    const int p = PointIndex(x, y);
    TrialReading& t = eng.trial;
    t.side = eng.currentSide = own;
    t.otherSide = OtherColour(own);
    t.point = static_cast<uint16_t>(p);
    t.firstReply = t.secondReply = 0;
    t.resolved = 0;
    t.startStatus = 0;
    t.pendingPair[0] = 0;
    t.balanceWord = 0;
    TacticalEntry(p, own) = static_cast<uint8_t>(BaseValue(p, own));
    EXPECT_FALSE(CallSlot(40, p, own).refused);
    t.chain = eng.board[p] & 0x7F;
    t.secondCaptureCount = 0;
    t.value = static_cast<uint8_t>(value);
    atariCalls = 0;
    engineDispatchTable[120] = CountAtariCall;
    CallSlot(119);
    EngineInitialize();
    EXPECT_EQ(t.point, p);
    CallSlot(96);
    EXPECT_TRUE(PositionIsTheSaved());
    return atariCalls != 0;
}

// The first line lies at y = 19; each fixture runs for both colours.
struct FirstLineCase {
    const char* name;
    std::vector<Stone> stones;
    std::vector<Stone> settled;  // chains set settled (0x80) in the fixture
    int expected;                // from a trial value of 0x30
};

TEST(FollowUpFirstLine, FixedStepsOfTheRows) {
    const FirstLineCase cases[] = {
        // A3: the cut beside under a settled opposing diagonal stone costs 6.
        {"A3", {{10, 18, 'o'}, {9, 18, 'x'}, {10, 17, 'x'}, {11, 17, 'o'}}, {{9, 18, 'x'}}, 0x2A},
        // A4, its mirror.
        {"A4", {{10, 18, 'o'}, {11, 18, 'x'}, {10, 17, 'x'}, {9, 17, 'o'}}, {{11, 18, 'x'}}, 0x2A},
        // A1: joining an own stone in atari beside gains 3 when no chain beside
        // it is left with two liberties.
        {"A1",
         {{9, 19, 'o'}, {10, 18, 'o'}, {8, 19, 'x'}, {7, 19, 'x'}, {9, 18, 'x'}, {9, 17, 'x'}},
         {},
         0x33},
    };
    for (const FirstLineCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
            SCOPED_TRACE(std::string(c.name) + " colour " + std::to_string(own));
            SetUpStones(c.stones, own);
            for (const Stone& s : c.settled)
                SetStatusAt(s.x, s.y, 0x80);
            EXPECT_FALSE(FollowUpAt(10, 19, own, 0x30)) << "settled by the row";
            EXPECT_EQ(eng.trial.resolved, 2);
            EXPECT_EQ(eng.trial.value, c.expected);
        }
}

// A1's shape with the own stone beside not in atari before the trial move ends
// the rows: A2 on the east, whose own stone was in atari, is not reached, and the
// trial goes on to the atari follow-up.
TEST(FollowUpFirstLine, AFailedSavedLibertyTestOfA1EndsTheRows) {
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        SetUpStones({{9, 19, 'o'}, {10, 18, 'o'}, {9, 18, 'x'}, {11, 19, 'o'}, {11, 18, 'x'}, {12, 19, 'x'}},
                    own);
        EXPECT_TRUE(FollowUpAt(10, 19, own, 0x30));
        EXPECT_EQ(eng.trial.resolved, 0);
        EXPECT_EQ(eng.trial.value, 0x30);
    }
}

// The second replies include taking an opposing chain that the trial stone's chain
// holds in atari, even where its liberty is far from the trial point.
std::vector<int> secondsTried;
EngineRoutine realReplay = nullptr;
EngineResult SpyReplay(EngineArgs in) {
    secondsTried.push_back(eng.trial.secondReply);
    return realReplay(in);
}

TEST(FollowUpSecondReplies, TheLibertyOfAChainInAtariBesideTheTrialChainIsTried) {
    const int far = PointIndex(15, 10);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        std::vector<Stone> stones;
        for (int x = 11; x <= 14; ++x) {
            stones.push_back({x, 10, 'x'});
            stones.push_back({x, 9, 'o'});
            stones.push_back({x, 11, 'o'});
        }
        SetUpStones(stones, own);
        const int p = PointIndex(10, 10);
        TrialReading& t = eng.trial;
        t.side = eng.currentSide = own;
        t.otherSide = OtherColour(own);
        t.point = static_cast<uint16_t>(p);
        t.firstReply = t.secondReply = 0;
        t.value = 0x30;
        ASSERT_FALSE(CallSlot(40, p, own).refused);
        t.chain = eng.board[p] & 0x7F;
        ASSERT_EQ(eng.chains.liberties[eng.board[PointIndex(11, 10)] & 0x7F], 1);
        secondsTried.clear();
        realReplay = engineDispatchTable[122];
        engineDispatchTable[122] = SpyReplay;
        CallSlot(123);
        EngineInitialize();
        CallSlot(96);
        EXPECT_NE(std::find(secondsTried.begin(), secondsTried.end(), far), secondsTried.end());
    }
}

// The atari follow-up values the capture with the usual balance side (the other
// side), and the position after the other side's escape with the current side as
// balance side.
std::vector<uint8_t> balanceSides;
EngineResult SpyBalanceSide(EngineArgs) {
    balanceSides.push_back(eng.trial.otherSide);
    return Accepted(0x40);
}

TEST(FollowUpAtari, TheEscapeIsValuedWithTheCurrentSideAsBalanceSide) {
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        // The trial stone at (10,10) leaves the opposing stone at (11,10) with its
        // one liberty at (12,10).
        SetUpStones({{11, 10, 'x'}, {11, 9, 'o'}, {11, 11, 'o'}}, own);
        const int p = PointIndex(10, 10);
        TrialReading& t = eng.trial;
        t.side = eng.currentSide = own;
        t.otherSide = OtherColour(own);
        t.point = static_cast<uint16_t>(p);
        t.firstReply = t.secondReply = 0;
        t.pendingPair[0] = 0;
        t.value = 0x30;
        ASSERT_FALSE(CallSlot(40, p, own).refused);
        t.chain = eng.board[p] & 0x7F;
        t.savedLists = eng.play;
        t.savedCaptureCount = eng.header.captureCount;
        eng.readingRecords[1].point = static_cast<uint16_t>(PointIndex(12, 10));
        engineDispatchTable[203] = [](EngineArgs) { return Accepted(); };
        engineDispatchTable[207] = [](EngineArgs) { return Accepted(1); };
        engineDispatchTable[204] = [](EngineArgs) { return Accepted(); };
        engineDispatchTable[209] = [](EngineArgs) { return Accepted(0); };
        engineDispatchTable[228] = [](EngineArgs) { return Accepted(0x40); };
        engineDispatchTable[101] = SpyBalanceSide;
        engineDispatchTable[123] = [](EngineArgs) { return Accepted(0x30); };
        balanceSides.clear();
        const EngineResult atari = CallSlot(120);
        EngineInitialize();
        CallSlot(96);
        EXPECT_FALSE(atari.refused);
        ASSERT_EQ(balanceSides.size(), 2u);
        EXPECT_EQ(balanceSides[0], OtherColour(own));
        EXPECT_EQ(balanceSides[1], own);
        EXPECT_EQ(t.otherSide, OtherColour(own)) << "the balance side comes back";
    }
}

// Where the atari follow-up finds nothing, the other side's strong shape points
// beside the trial point are tried as answers, each valued with the current side
// as balance side.
TEST(FollowUpSecondCandidates, EachIsValuedWithTheCurrentSideAsBalanceSide) {
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        SetUpStones({{10, 8, 'x'}}, own);
        eng.header.level = 5;
        engineDispatchTable[79] = [](EngineArgs) { return Accepted(10, 10); };
        engineDispatchTable[101] = SpyBalanceSide;
        engineDispatchTable[123] = [](EngineArgs) { return Accepted(0x30); };
        balanceSides.clear();
        EXPECT_TRUE(FollowUpAt(10, 10, own, 0x30));
        ASSERT_FALSE(balanceSides.empty());
        for (const uint8_t side : balanceSides)
            EXPECT_EQ(side, own);
        EXPECT_EQ(eng.trial.resolved, 2);
    }
}

TEST(FollowUpFirstLine, ASettledCutNeverGoesBelowOne) {
    SetUpStones({{10, 18, 'o'}, {9, 18, 'x'}, {10, 17, 'x'}, {11, 17, 'o'}}, 1);
    SetStatusAt(9, 18, 0x80);
    EXPECT_FALSE(FollowUpAt(10, 19, 1, 4));
    EXPECT_EQ(eng.trial.value, 1);
}

TEST(FollowUpFirstLine, AMarkedDiagonalChainLeavesTheTrialToTheAtariFollowUp) {
    SetUpStones({{10, 18, 'o'}, {9, 18, 'x'}, {10, 17, 'x'}, {11, 17, 'o'}}, 2);
    SetStatusAt(9, 18, 0x88);
    EXPECT_TRUE(FollowUpAt(10, 19, 2, 0x30));
    EXPECT_EQ(eng.trial.resolved, 0);
    EXPECT_EQ(eng.trial.value, 0x30);
}

// Centre rows: where the other side's answer is tried.
struct CentreCase {
    const char* name;
    std::vector<Stone> stones;
    Stone settled;
    Stone answer;
};

TEST(FollowUpCentre, DiagonalRowsAnswerWhereTheirTableSays) {
    const CentreCase cases[] = {
        // Row 1: opposing stones on the lower-left diagonal and two west, an own
        // settled stone between them: the other side answers west.
        {"row 1", {{9, 11, 'x'}, {8, 10, 'x'}, {8, 11, 'o'}}, {8, 11, 'o'}, {9, 10, 'x'}},
        // Row 7: the same above, answered north.
        {"row 7", {{9, 9, 'x'}, {10, 8, 'x'}, {9, 8, 'o'}}, {9, 8, 'o'}, {10, 9, 'x'}},
        // A far diagonal row: an own stone two down-left, opposing knight's stones.
        {"far", {{8, 12, 'o'}, {8, 11, 'x'}, {9, 12, 'x'}}, {8, 12, 'o'}, {9, 11, 'x'}},
    };
    for (const CentreCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
            SCOPED_TRACE(std::string(c.name) + " colour " + std::to_string(own));
            SetUpStones(c.stones, own);
            SetStatusAt(c.settled.x, c.settled.y, 0x80);
            EXPECT_FALSE(FollowUpAt(10, 10, own, 0x40));
            EXPECT_EQ(eng.trial.resolved, 2);
            EXPECT_EQ(eng.trial.firstReply, PointIndex(c.answer.x, c.answer.y));
            EXPECT_LE(eng.trial.value, 0x40);
        }
}

// The capture that answers on the lower diagonal is measured by the balance word
// the area update leaves (signed, like the trial's own, which is 0 here): a gain
// beyond the trial's is valued through the group value of that word; none keeps
// the trial value.
int answerGain = 0;
TEST(FollowUpCentre, TheCaptureAnswerIsValuedByTheBalanceItLeaves) {
    struct {
        int gain;
        int expected;  // -1: the group value of the gain
    } const cases[] = {{200, -1}, {40, -1}, {0, 0xF0}, {-90, 0xF0}};
    for (const auto& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
            SCOPED_TRACE("gain " + std::to_string(c.gain) + " colour " + std::to_string(own));
            SetUpStones({{10, 9, 'o'}, {9, 10, 'x'}, {11, 10, 'x'}, {10, 11, 'x'}, {11, 11, 'o'},
                         {8, 11, 'x'}, {9, 12, 'x'}},
                        own);
            // The stones west and south in groups of their own.
            const uint8_t west = eng.groupNumber[PointIndex(9, 10)];
            ASSERT_NE(west, 0);
            eng.groupNumber[PointIndex(10, 11)] = static_cast<uint8_t>(west + 2);
            // The area update leaves the gain for the trial side and a gain word
            // on the value scale that must not be taken for it.
            answerGain = own == 1 ? c.gain : -c.gain;
            engineDispatchTable[228] = [](EngineArgs) {
                eng.header.groupTotalWords[0] =
                    static_cast<uint16_t>(eng.savedGroups.groupTotalWords[0] + answerGain);
                return Accepted(0xFF);
            };
            engineDispatchTable[101] = [](EngineArgs in) { return Accepted(in.a); };
            EXPECT_FALSE(FollowUpAt(10, 10, own, 0xF0));
            EXPECT_EQ(eng.trial.resolved, 2);
            const int expected = c.expected >= 0 ? c.expected : CallSlot(258, c.gain).value;
            EXPECT_EQ(eng.trial.value, expected);
        }
}

TEST(FollowUpCentre, AnOpenSouthChainInAtariEndsTheFamily) {
    // The opposing stone below is left with one liberty and is not settled.
    SetUpStones({{10, 11, 'x'}, {9, 11, 'o'}, {11, 11, 'o'}}, 1);
    SetStatusAt(10, 11, 0);
    EXPECT_TRUE(FollowUpAt(10, 10, 1, 0x40));
    EXPECT_EQ(eng.trial.resolved, 0);
    EXPECT_EQ(eng.trial.firstReply, 0);
}

// Every family on crowded random positions: the trial point stays, the value
// stays a byte, and undoing the trial gives back the saved position.
TEST(FollowUpRows, RandomPositionsComeBackAfterTheTrial) {
    std::mt19937 random(36);
    int resolved = 0;
    const int games = sweep::size(12, 2);
    for (int game = 0; game < games; ++game) {
        engine_test::PlayRandomPosition(random, 19, 25 + 4 * game);
        engine_test::EvaluateAndSave();
        for (int tries = 0; tries < 40; ++tries) {
            const int x = 1 + static_cast<int>(random() % 19), y = 1 + static_cast<int>(random() % 19);
            const auto own = static_cast<uint8_t>(1 + random() % 2);
            if (eng.board[PointIndex(x, y)] != 0 ||
                TrialPlayKeepingKo(PointIndex(x, y), own).liberties < 1)
                continue;
            SCOPED_TRACE(testing::Message() << game << " (" << x << "," << y << ")");
            FollowUpAt(x, y, own, 0x20 + static_cast<int>(random() % 0x40));
            resolved += eng.trial.resolved == 2;
        }
    }
    EXPECT_GT(resolved, 0) << "some rows answered";
}

} // namespace
