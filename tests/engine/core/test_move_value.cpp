// Move value arithmetic: the scaling functions and the value of a point.
#include "board/EngineState.h"
#include "movegen/EngineMoveValue.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(MoveValueArithmetic, ScalingAndMixingGiveTheirNumbers) {
    eng.koVariantFlag = 0;
    struct Case {
        const char* what;
        int result, expected;
    } const cases[] = {
        {"ScaleDown(100, -2, 0)", ScaleDown(100, -2, 0), 59},
        {"ScaleDown(100, -4, 0): one halving of 100 x 181", ScaleDown(100, -4, 0), 35},
        {"ScaleDown(100, -3, 1): 100 x 215 halved towards 256", ScaleDown(100, -3, 1), 42},
        {"ScaleDown(255, -8, 1): a full byte with bias does not wrap", ScaleDown(255, -8, 1), 33},
        {"ScaleUp(32, 4)", ScaleUp(32, 4), 46},
        {"ScaleUp(32, 40): past the table", ScaleUp(32, 40), 32 + 2 * 32 * 147 / 144},
        {"MixValues(2, 6)", MixValues(2, 6), 4},
        {"MixValues(6, 2)", MixValues(6, 2), 5},
        {"MixValues(-6, -2)", MixValues(-6, -2), -4},
        {"MixValues(-2, -6)", MixValues(-2, -6), -3},
        {"ScaleValue(v, 0)", ScaleValue(77, 0, 1), 77},
        {"ScaleValue(0, m)", ScaleValue(0, 5, 0), 0},
        {"ScaleValue(v, m > 0) scales up", ScaleValue(32, 4, 0), 46},
        {"ScaleValue(v, m < 0) scales down", ScaleValue(100, -2, 0), 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    for (int m = -128; m <= 127; ++m)
        EXPECT_EQ(ScaleValue(0xFF, m, m & 1), -1) << m;
}

TEST(MoveValueArithmetic, KoVariantKeepsNegativeModifiersAndThePairClearsIt) {
    // The slots are called through the dispatch table, which a set-up fills.
    engine_test::SetUpEmptyBoard(4);
    eng.koVariantFlag = 1;
    EXPECT_EQ(ScaleValue(100, -2, 0), 100);
    int first = 0, second = 0;
    ScaleValuePair(100, -2, 100, -2, 0, first, second);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 59) << "the flag is cleared after the first value";
    EXPECT_EQ(eng.koVariantFlag, 0);
    const EngineResult slot = CallSlot(80, 100 | (0xFE << 8), 32 | (4 << 8), 0);
    EXPECT_EQ(slot.value, 59);
    EXPECT_EQ(slot.value2, 46);
    EXPECT_EQ(CallSlot(81, 100, -4, 0).value, 35);
}

class MoveValueAtPoint : public ::testing::Test {
protected:
    void SetUp() override {
        engine_test::SetUpEmptyBoard(4);
        eng.sideToMove = 1;
        p = engine_test::At(5, 5);
        eng.trialValueMap1[p] = kNeutralValue;
    }
    int p = 0;
};

TEST_F(MoveValueAtPoint, NoOwnValueIsNeverAMove) {
    eng.moveMap1[p] = 0;
    eng.moveMap2[p] = 0x60;
    EXPECT_EQ(MoveValue(p), -1);
    EXPECT_EQ(KoMoveValue(p, 0), -1);
}

TEST_F(MoveValueAtPoint, NeutralOnBothSidesIsWorthNothingButStaysAMove) {
    eng.moveMap1[p] = kNeutralValue;
    eng.moveMap2[p] = kNeutralValue;
    EXPECT_EQ(MoveValue(p), 0);
}

TEST_F(MoveValueAtPoint, ALowTrialValueLowersTheOtherSide) {
    eng.moveMap1[p] = kNeutralValue;
    eng.moveMap2[p] = kNeutralValue;
    eng.trialValueMap1[p] = kNeutralValue - 1;
    EXPECT_EQ(MoveValue(p), -1) << "other falls below neutral while own is only neutral";
}

TEST_F(MoveValueAtPoint, GainsOfBothSidesAddUp) {
    eng.moveMap1[p] = kNeutralValue + 10;
    eng.moveMap2[p] = kNeutralValue + 6;
    // The empty 9x9 board has no influence and no lead: the modifiers are all 0.
    EXPECT_EQ(MoveValue(p), 16);
}

TEST_F(MoveValueAtPoint, TheCacheAnswersUntilItsBitIsCleared) {
    eng.moveMap1[p] = kNeutralValue + 10;
    eng.moveMap2[p] = kNeutralValue;
    EXPECT_EQ(MoveValue(p), 10);
    EXPECT_TRUE(eng.pointFlags[p] & kMoveValueCached);
    eng.moveMap1[p] = kNeutralValue + 20;
    EXPECT_EQ(MoveValue(p), 10);
    EXPECT_EQ(DeepMoveValue(p), 20) << "the deep check has its own bit";
    eng.pointFlags[p] &= static_cast<uint8_t>(~(kMoveValueCached | kDeepMoveValueCached));
    EXPECT_EQ(MoveValue(p), 20);
}

TEST_F(MoveValueAtPoint, ASelfAtariLowersTheOwnValue) {
    // An own stone's only liberty: playing there fills it.
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        "OOO......",
        "X.O......",
    }));
    const int q = engine_test::At(2, 1);
    eng.sideToMove = 1;
    eng.selfAtariCount = 0;
    EXPECT_EQ(SelfAtariAdjust(q, 1, kNeutralValue + 8), kNeutralValue + 4 - 1);
    eng.selfAtariCount = 0xFF;
    EXPECT_EQ(SelfAtariAdjust(q, 1, kNeutralValue + 8), kNeutralValue + 8) << "no count, no change";
}

} // namespace
