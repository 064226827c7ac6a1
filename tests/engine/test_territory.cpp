// The final territory classification on hand-made engine states.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "engine/EngineGlue.h"
#include "engine/EngineTerritory.h"
#include "tests/engine/WholeEngineState.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Every row of the stone outcomes for a stone of either side, real or carrying a
// reserved number; a reserved number is rewritten by the outcome and classified once
// more, and the rewritten number must give the same outcome again.
TEST_F(Territory, StonesAreTakenKeptOrMarked) {
    enum { Taken, Kept, Marked };
    struct {
        bool grouped, sameParity;
        uint8_t groupStatus, third, judged;
        int outcome;
    } const cases[] = {
        {false, false, 0, 0, 0x04, Taken}, {false, false, 0, 0, 0x80, Kept},
        {true, false, 0xFF, 0, 0, Kept},   {true, true, 0xFF, 0, 0, Taken},
        {true, false, 1, 0, 0x80, Taken},  {true, true, 1, 2, 0x80, Marked},
        {true, true, 1, 0, 0x00, Marked},  {true, true, 1, 0, 0x80, Kept},
    };
    for (const uint8_t chain : {uint8_t{4}, uint8_t{5}, uint8_t{0x7A}, uint8_t{0x7B}}) {
        const uint8_t side = (chain & 1) != 0 ? 1 : 2;
        const uint8_t other = 3 - side;
        const bool reserved = chain >= engine::kFirstReservedChain;
        for (const auto& c : cases) {
            SetUp();
            // The second pass values the areas afresh; keep the prepared ones.
            engine::engineDispatchTable[233] = engine::ReturnAtOnce;
            engine::engineDispatchTable[235] = engine::ReturnAtOnce;
            const uint8_t group = !c.grouped                                    ? 0
                                  : ((chain ^ (c.sameParity ? 0 : 1)) & 1) != 0 ? 5
                                                                                : 6;
            eng.board[kPoint] = chain;
            eng.areaCode[kPoint] = 3;
            eng.workingArea[kPoint] = 3;
            eng.groupNumber[kPoint] = group;
            eng.groups.status[group] = c.groupStatus;
            eng.groups.third[group] = c.third;
            // The numbers a reserved stone may be rewritten to share its verdict.
            for (const uint8_t number : {chain, uint8_t(chain & 0x79), uint8_t(chain | 0x7E)})
                eng.judgedChainStatus[number] = c.judged;
            vantor::ClassifyTerritoryPoints();
            const std::string row = "chain " + std::to_string(chain) + " group " +
                                    std::to_string(group) + " status " +
                                    std::to_string(c.groupStatus) + " third " +
                                    std::to_string(c.third) + " judged " + std::to_string(c.judged);
            const int count1 = eng.territoryCount1, count2 = eng.territoryCount2;
            switch (c.outcome) {
            case Taken:
                EXPECT_EQ(eng.owner[kPoint], other) << row;
                EXPECT_EQ(eng.areaCode[kPoint], other == 1 ? 6 : -6) << row;
                EXPECT_EQ(other == 1 ? count1 : count2, 1) << row;
                EXPECT_EQ(eng.board[kPoint], reserved ? (chain & 0x79) : chain) << row;
                break;
            case Kept:
                EXPECT_EQ(eng.owner[kPoint], 0) << row;
                EXPECT_EQ(eng.areaCode[kPoint], 3) << row;
                EXPECT_EQ(side == 1 ? count1 : count2, 1) << row;
                EXPECT_EQ(eng.board[kPoint], reserved ? (chain | 0x7E) : chain) << row;
                break;
            case Marked:
                EXPECT_EQ(eng.owner[kPoint], 0x80 + other) << row;
                EXPECT_EQ(eng.areaCode[kPoint], 3) << row;
                EXPECT_EQ(side == 1 ? count1 : count2, 1) << row;
                EXPECT_EQ(eng.board[kPoint], reserved ? (chain & 0x79) + 2 : chain) << row;
                break;
            }
            EXPECT_EQ(count1 + count2, 1) << row;
            EXPECT_EQ(eng.highChainFlag, reserved ? 0xFF : 0) << row;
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

// The whole judgement on a played position: what the life and area passes leave on
// the board and in the chain status is there again after the classification.
TEST_F(Territory, PlayedPositionKeepsBoardAndStatusesThroughTheClassification) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".XO......",
        "XXO..O...",
        ".XO.OXO..",
        "XXOO.O...",
        ".X.O.....",
        "XX.O..X..",
        "..XO.....",
        ".XOO..OO.",
        ".XO......",
    }));
    engine::CallSlot(202);
    eng.lastPlayResult = 0;
    engine::CallSlot(227);
    const engine::ByteMap board = eng.board;
    uint8_t status[engine::kChainCount];
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), status);
    vantor::FinishTerritory();
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_TRUE(std::equal(std::begin(status), std::end(status), std::begin(eng.chains.status)));
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
            const uint8_t owner = eng.owner[engine_test::At(x, y)];
            EXPECT_TRUE(owner <= 2 || owner == 0x81 || owner == 0x82) << x << "," << y;
        }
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

// A group of the stone's side is handed to the group evaluation. When the engine
// abandons the toggle there, the entry puts the whole state back, as every entry
// does, instead of keeping what the toggle had changed.
TEST_F(Territory, ToggledGroupIsJudgedDeadAndAnAbandonedToggleChangesNothing) {
    eng.board[kPoint] = 4;
    eng.groupNumber[kPoint] = 6;
    eng.groups.status[6] = 1;
    const auto before = engine_test::WholeEngineState::Take();
    engine::engineDispatchTable[257] = [](engine::EngineArgs) { return engine::CallSlot(4); };
    EXPECT_NO_THROW(vantor::EngineToggleJudgement(kPoint));
    EXPECT_TRUE(before.IsNow());
    engine::engineDispatchTable[257] = engine::ReturnAtOnce;
    vantor::EngineToggleJudgement(kPoint);
    EXPECT_EQ(eng.groups.status[6], 0xFF);
}

// Reviving a dead group takes its stones out of it; the empty points it owned keep
// its number.
TEST_F(Territory, ARevivedGroupLosesItsStonesButKeepsItsEmptyPoints) {
    ASSERT_FALSE(engine::CallSlot(40, kPoint, 1).refused);
    const uint8_t chain = eng.board[kPoint];
    const int eye = kPoint + 1;
    const uint8_t group = chain % 2 == 0 ? 6 : 7;
    eng.groupNumber[kPoint] = group;
    eng.groupNumber[eye] = group;
    eng.groups.status[group] = 0xFF;
    eng.judgedChainStatus[chain] = 0x04;
    vantor::EngineToggleJudgement(kPoint);
    EXPECT_EQ(eng.groups.status[group], 0);
    EXPECT_EQ(eng.groupNumber[kPoint], 0);
    EXPECT_EQ(eng.groupNumber[eye], group);
    EXPECT_EQ(eng.chains.status[chain] & 0x84, 0x80) << "its own chain lives";
}

// A stone with a reserved number changes its number, not a chain status, each time.
TEST_F(Territory, ToggledReservedStoneChangesItsNumber) {
    engine::engineDispatchTable[233] = engine::ReturnAtOnce;
    engine::engineDispatchTable[235] = engine::ReturnAtOnce;
    eng.board[kPoint] = 0x7A;
    eng.judgedChainStatus[0x7A] = 0x80;
    eng.judgedChainStatus[0x78] = 0x1F;
    eng.judgedChainStatus[0x7E] = 0x80;
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_EQ(eng.board[kPoint], 0x78);
    EXPECT_EQ(eng.owner[kPoint], 1) << "taken by the other side";
    vantor::ToggleJudgementAtPoint(kPoint);
    EXPECT_EQ(eng.board[kPoint], 0x7E);
    EXPECT_EQ(eng.owner[kPoint], 0) << "kept";
    EXPECT_EQ(eng.chains.status[0x78], 0x1F);
    EXPECT_EQ(eng.judgedChainStatus[0x78], 0x1F);
}

} // namespace
