// The final territory classification on hand-made engine states.
#include "engine/EngineGlue.h"
#include "engine/EngineTerritory.h"
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

#include <gtest/gtest.h>

namespace {

using engine::eng;

class Territory : public ::testing::Test {
protected:
    static constexpr int kPoint = 10 + 20 * 9; // (10,10) of the frame
    static constexpr int kOther = 12 + 20 * 9;
    void SetUp() override {
        engine::ResetEngineState();
        vantor::EngineStart();
        eng.header.sizeCode = 9;
        engine::CallSlot(47);
    }
};

TEST_F(Territory, EmptyPointsFollowTheirAreaCode) {
    struct {
        int8_t area, code;
        uint8_t owner;
    } const cases[] = {{-1, -6, 2}, {-5, -6, 2}, {-4, -6, 2}, {1, 6, 1}, {4, 6, 1},
                       {-3, 0, 0},  {-2, 0, 0},  {0, 0, 0},   {2, 0, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        eng.areaCode[kPoint] = c.area;
        vantor::ClassifyTerritoryPoints();
        EXPECT_EQ(eng.owner[kPoint], c.owner) << int(c.area);
        EXPECT_EQ(eng.areaCode[kPoint], c.code) << int(c.area);
        EXPECT_EQ(eng.territoryCount1 + eng.territoryCount2, c.owner ? 1 : 0) << int(c.area);
    }
}

TEST_F(Territory, StonesAreTakenKeptOrMarked) {
    enum { Taken, Kept, Marked };
    struct {
        uint8_t group, groupStatus, third, judged;
        int outcome;
    } const cases[] = {
        {0, 0, 0, 0x04, Taken},  {0, 0, 0, 0x80, Kept},     {5, 0xFF, 0, 0, Kept},
        {6, 0xFF, 0, 0, Taken},  {5, 1, 0, 0x80, Taken},    {6, 1, 2, 0x80, Marked},
        {6, 1, 0, 0x00, Marked}, {6, 1, 0, 0x80, Kept},
    };
    const uint8_t chain = 4; // a side-2 chain
    for (const auto& c : cases) {
        SetUp();
        eng.board[kPoint] = chain;
        eng.areaCode[kPoint] = 3;
        eng.groupNumber[kPoint] = c.group;
        eng.groups.status[c.group] = c.groupStatus;
        eng.groups.third[c.group] = c.third;
        eng.judgedChainStatus[chain] = c.judged;
        vantor::ClassifyTerritoryPoints();
        const std::string row = "group " + std::to_string(c.group) + " status " +
                                std::to_string(c.groupStatus) + " third " +
                                std::to_string(c.third) + " judged " + std::to_string(c.judged);
        switch (c.outcome) {
        case Taken:
            EXPECT_EQ(eng.owner[kPoint], 1) << row;
            EXPECT_EQ(eng.areaCode[kPoint], 6) << row;
            EXPECT_EQ(eng.territoryCount1, 1) << row;
            break;
        case Kept:
            EXPECT_EQ(eng.owner[kPoint], 0) << row;
            EXPECT_EQ(eng.areaCode[kPoint], 3) << row;
            EXPECT_EQ(eng.territoryCount2, 1) << row;
            break;
        case Marked:
            EXPECT_EQ(eng.owner[kPoint], 0x81) << row;
            EXPECT_EQ(eng.areaCode[kPoint], 3) << row;
            EXPECT_EQ(eng.territoryCount2, 1) << row;
            break;
        }
    }
}

TEST_F(Territory, ReservedNumbersRunASecondPassAndTheBoardComesBack) {
    eng.board[kPoint] = 0x7A;
    eng.workingArea[kOther] = 5; // what the re-evaluation leaves for the second pass
    // The area pass would value the hand-made board afresh; keep the prepared areas.
    engine::engineDispatchTable[233] = engine::ReturnAtOnce;
    engine::engineDispatchTable[235] = engine::ReturnAtOnce;
    eng.chains.status[9] = 0x33;
    const engine::ByteMap board = eng.board;
    vantor::FinishTerritory();
    EXPECT_EQ(eng.highChainFlag, 0xFF);
    EXPECT_EQ(eng.owner[kOther], 1) << "the second pass saw the new areas";
    EXPECT_EQ(eng.owner[kPoint], 0) << "kept";
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(eng.chains.status[9], 0x33);
    EXPECT_EQ(eng.chains.status[0x78], engine::kStatusFree);
    EXPECT_EQ(eng.judgedChainStatus[0x78], 0x1F);
}

TEST_F(Territory, WithoutReservedNumbersOnePassCountsTheScore) {
    eng.workingArea[kOther] = 5;
    eng.board[kPoint] = 4;
    eng.judgedChainStatus[4] = 0x04; // dead: two points for the other side
    eng.capturedColour2 = 3;
    vantor::FinishTerritory();
    EXPECT_EQ(eng.highChainFlag, 0);
    EXPECT_EQ(eng.owner[kOther], 0);
    EXPECT_EQ(eng.owner[kPoint], 1);
    EXPECT_EQ(eng.score, 3 + 2) << "prisoners and the dead stone";
}

} // namespace

namespace {

TEST_F(Territory, ToggledEmptyPointComesRoundUnchanged) {
    eng.areaCode[kPoint] = 6;
    eng.score = 4;
    const int16_t score = eng.score;
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_EQ(eng.owner[kPoint], 2);
    EXPECT_EQ(eng.areaCode[kPoint], -6);
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_EQ(eng.owner[kPoint], 0);
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_EQ(eng.owner[kPoint], 1);
    EXPECT_GT(eng.areaCode[kPoint], 0);
    EXPECT_EQ(eng.score, score);
}

TEST_F(Territory, ToggledLiveChainDiesAndItsPointChangesSides) {
    ASSERT_FALSE(engine::CallSlot(40, kPoint, 1).refused);
    const uint8_t chain = eng.board[kPoint];
    eng.judgedChainStatus[chain] = 0x80;
    vantor::FinishTerritory();
    EXPECT_EQ(eng.owner[kPoint], 0) << "kept";
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_NE(eng.judgedChainStatus[chain] & 0x04, 0);
    EXPECT_EQ(eng.owner[kPoint], 2) << "taken by the other side";
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_EQ(eng.judgedChainStatus[chain] & 0x04, 0);
    EXPECT_EQ(eng.owner[kPoint], 0);
}

} // namespace
