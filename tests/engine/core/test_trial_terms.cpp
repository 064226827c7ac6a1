// Terms of the move trial read from the saved position: the saved groups'
// urgency around the trial point and the rescue's marks over the saved board.
#include "tactics/EngineTactics.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

TEST(TrialTerms, SavedGroupUrgencyAroundThePoint) {
    engine_test::SetUpEmptyBoard(4);  // 9 x 9
    const int edge = At(5, 2), inner = At(5, 4);
    ASSERT_EQ(eng.pointClass[edge], 2);
    ASSERT_GT(eng.pointClass[inner], 2);
    // A group in the balance (life value 126), space value 18, eye value 2: the
    // eye term alone keeps its urgency at 11 of weight 0x20 instead of 32.
    GroupTables& t = eng.savedGroups.groups;
    t.status[3] = 126;
    t.spaceValue[3] = 18;
    t.eyeValue[3] = 2;
    struct Case {
        const char* name;
        int p;
        int groupAt;  // offset from p of the point holding group 3
        int8_t influence;
        int w;
        int expected;
    };
    const Case cases[] = {
        {"second line without saved influence", edge, 1, 0, 0x20, 32 - 5},
        {"second line with saved influence", edge, 1, 2, 0x20, 11 - 5},
        {"an inner point", inner, 0, 0, 0x20, 11 - 5},
        {"weight 0x18", edge, -1, 0, 0x18, 24 - 5},
        {"weight 0x30 on the point itself", inner, 0, 0, 0x30, 16 - 5},
        {"no group near", edge, 40, 0, 0x20, 0},
    };
    for (const Case& c : cases) {
        eng.savedGroups.groupNumber.cells.fill(0);
        eng.saved.influence.cells.fill(0);
        eng.savedGroups.groupNumber[c.p + c.groupAt] = 3;
        eng.saved.influence[c.p] = c.influence;
        EXPECT_EQ(SavedUrgencyAround(c.p, c.w), c.expected) << c.name;
    }
    t.status[3] = 0xFD;
    EXPECT_EQ(SavedUrgencyAround(edge, 0x20), 0) << "a settled group is not urgent";
}

class RescueMarks : public ::testing::Test {
protected:
    // X (colour 1) at (5,5); O at (4,6) and (6,6); the rescue plays X at (5,6),
    // joining (5,5).
    void SetUp() override {
        ASSERT_TRUE(engine_test::SetUpPosition({
            ".........", ".........", ".........", "...O.O...", "....X....",
            ".........", ".........", ".........", "........."}));
        CallSlot(62);
        ASSERT_FALSE(CallSlot(40, At(5, 6), 1).refused);
        trial = eng.board[At(5, 6)];
        ASSERT_EQ(eng.board[At(5, 5)], trial);
        west = eng.board[At(4, 6)];
        east = eng.board[At(6, 6)];
        for (const uint8_t chain : {trial, west, east})
            eng.chains.status[chain] = 0x21;
    }
    uint8_t trial = 0, west = 0, east = 0;
};

TEST_F(RescueMarks, OpposingChainsBesideTheSavedStonesAreMarked) {
    struct Case {
        uint8_t startStatus;
        uint8_t trialStatus;
    };
    for (const Case c : {Case{0x11, 0xF1}, Case{0xF1, 0x21}, Case{0x08, 0x21}}) {
        SetUp();
        eng.chains.status[east] = 0x08;
        eng.trial.startStatus = c.startStatus;
        eng.trial.resultStatus = 0;
        MarkChainsAroundRescue(trial);
        EXPECT_EQ(eng.chains.status[west], 0x81) << int(c.startStatus);
        EXPECT_EQ(eng.chains.status[east], 0x08) << "a dead-marked chain keeps its mark";
        EXPECT_EQ(eng.chains.status[trial], c.trialStatus) << int(c.startStatus);
        EXPECT_EQ(eng.trial.resultStatus, c.trialStatus == 0xF1 ? 0xF1 : 0) << int(c.startStatus);
    }
}

} // namespace
