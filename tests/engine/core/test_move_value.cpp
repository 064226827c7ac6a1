// Move value arithmetic: the scaling functions and the value of a point.
#include "board/EngineState.h"
#include "movegen/EngineMoveValue.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Pins the arithmetic that turns the values both sides have at a point into one move value. The
// tests start with scaling and mixing under given modifiers, go on to complete move values at one
// point of a small board, and end with how influence, lead, tactical values and flags produce the
// modifiers. Everything communicates through the global engine state, so a test has to set the
// fields it depends on before it calls a function. The board set-up must come before those
// settings and before any call through the dispatch table.
TEST(MoveValueArithmetic, ScalingAndMixingGiveTheirNumbers) {
    // Must come before the array, because its initialisers already call the functions. With the
    // flag set, the last row would give 100 instead of 59.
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
    // 0xFF is -1 as a signed byte and has to come out as -1 whatever the modifier, never as a
    // scaled number. The expression m & 1 is 0 or 1 for negative m too, so the bias alternates:
    // -128 runs with 0 and 127 with 1.
    for (int m = -128; m <= 127; ++m)
        EXPECT_EQ(ScaleValue(0xFF, m, m & 1), -1) << m;
}

TEST(MoveValueArithmetic, KoVariantKeepsNegativeModifiersAndThePairClearsIt) {
    // The slots are called through the dispatch table, which a set-up fills.
    engine_test::SetUpEmptyBoard(4);
    eng.koVariantFlag = 1;
    // The same arguments give 59 with the flag at 0. This call leaves the flag set, which is why
    // the pair below still returns its first value unscaled.
    EXPECT_EQ(ScaleValue(100, -2, 0), 100);
    int first = 0, second = 0;
    ScaleValuePair(100, -2, 100, -2, 0, first, second);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 59) << "the flag is cleared after the first value";
    EXPECT_EQ(eng.koVariantFlag, 0);
    // This slot takes each value packed with its modifier: the value in the low byte, the modifier
    // in the high byte as a signed byte. 0xFE is therefore -2, and the two results match
    // ScaleValue(100, -2, 0) and ScaleValue(32, 4, 0). Slot 81 below takes value and modifier as
    // separate arguments.
    const EngineResult slot = CallSlot(80, 100 | (0xFE << 8), 32 | (4 << 8), 0);
    EXPECT_EQ(slot.value, 59);
    EXPECT_EQ(slot.value2, 46);
    EXPECT_EQ(CallSlot(81, 100, -4, 0).value, 35);
}

class MoveValueAtPoint : public ::testing::Test {
protected:
    void SetUp() override {
        engine_test::SetUpEmptyBoard(4);
        // With side 1 to move, moveMap1 holds the own values and moveMap2 the other side's. The
        // tests below rely on this when they fill the maps.
        eng.sideToMove = 1;
        p = engine_test::At(5, 5);
        // A neutral trial value leaves the other side's value as it is. One step below neutral
        // already changes the result, as the low trial value test shows.
        eng.trialValueMap1[p] = kNeutralValue;
    }
    int p = 0;
};

TEST_F(MoveValueAtPoint, NoOwnValueIsNeverAMove) {
    eng.moveMap1[p] = 0;
    // The other side's value is set so that the -1 can only come from the missing own value: a
    // gain for the opponent alone does not make the point a move.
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
    // The only difference from the neutral case above, where the result is 0. The own side
    // contributes 0 and the other side now -1, so the sum is -1.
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
    // Writing to a map does not reset the cached flag, so MoveValue still answers 10. Code that
    // changes these maps and needs a fresh value has to clear the bits itself, as is done below.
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
    // The empty point between X and O on the bottom row, which is the last row of the drawing. Its
    // neighbours are the X stone and two O stones, so a stone of side 1 there gains no new
    // liberty.
    const int q = engine_test::At(2, 1);
    eng.sideToMove = 1;
    eng.selfAtariCount = 0;
    // The value drops from 8 above neutral to 3 above it.
    EXPECT_EQ(SelfAtariAdjust(q, 1, kNeutralValue + 8), kNeutralValue + 4 - 1);
    eng.selfAtariCount = 0xFF;
    EXPECT_EQ(SelfAtariAdjust(q, 1, kNeutralValue + 8), kNeutralValue + 8) << "no count, no change";
}


// One row of input and expected output for InfluenceModifiers: m1, m2 and bias are the results
// wanted for that side, influence and lead.
struct ModifierCase {
    const char* what;
    uint8_t side;
    int influence, lead;
    int m1, m2, bias;
};

void ExpectModifiers(const ValueModifierSet& got, const ModifierCase& c) {
    EXPECT_EQ(got.m1, c.m1) << c.what;
    EXPECT_EQ(got.m2, c.m2) << c.what;
    EXPECT_EQ(got.bias, c.bias) << c.what;
}

// Positive influence favours side 1 and negative side 2, so with no lead, 5 for side 1 and -5 for
// side 2 both give -2 and -3. Clamping shows in the last row: -9 for side 2 gives the same -3 and
// -5 as 6 for side 1.
TEST_F(MoveValueAtPoint, InfluenceAndLeadGiveTheScalingModifiers) {
    const ModifierCase cases[] = {
        {"weak influence", 1, 2, 0, 0, 0, 1},
        {"odd bit count keeps the raw influence", 1, 7, 0, 7, -4, 1},
        {"own strong influence", 1, 6, 0, -3, -5, 0},
        {"the other side's strong influence", 2, 6, 0, -4, -2, 0},
        {"influence 5 takes 1 off", 1, 5, 0, -2, -3, 0},
        {"a lead lowers the own side's modifier", 1, 6, 1, -2, -3, 0},
        {"a lead above 2 counts as 2", 1, 6, 3, -1, -1, 0},
        {"a lead that uses up the modifier skips the raise", 1, 5, 2, 0, 0, 0},
        {"a behind side on the other's influence", 1, 5, -1, -1, -2, 0},
        {"behind by 2 uses up the modifier", 1, 5, -2, 0, -1, 0},
        {"negative influence for colour 2", 2, -5, 0, -2, -3, 0},
        {"negative influence for colour 1", 1, -5, 0, -2, -1, 0},
        {"behind on negative influence", 2, -5, -1, -2, -2, 0},
        {"ahead on negative influence", 2, -5, 1, -3, -4, 0},
        {"influence beyond 6 is clamped", 2, -9, 0, -3, -5, 0},
    };
    for (const ModifierCase& c : cases) {
        eng.saved.influence[p] = static_cast<int8_t>(c.influence);
        eng.leadLevel = static_cast<int8_t>(c.lead);
        ExpectModifiers(InfluenceModifiers(p, c.side), c);
    }
}

// The first three rows differ only in the flags, so their m1 of 0, -4 and -2 shows the effect of
// each flag. In the fourth row the base value 2 is below the tactical value 3, and the strong
// influence and flag 0x20 no longer count.
TEST_F(MoveValueAtPoint, TacticalValuesFlagsAndLeadShapeTheModifiers) {
    struct Case {
        const char* what;
        int tactical, base, influence, leadForSide;
        uint8_t flags;
        int m1, m2, bias;
    } const cases[] = {
        {"tactical 2 halves the influence modifier once", 2, 2, 6, 0, 0, 0, -4, 0},
        {"flag 0x20 quarters and lowers by 4", 2, 2, 6, 0, 0x20, -4, -5, 0},
        {"flag 0x40 alone lowers by 2", 2, 2, 6, 0, 0x40, -2, -6, 0},
        {"a dropped value skips influence and flags", 3, 2, 6, 0, 0x20, 3, 1, 0},
        {"odd strong saved influence", 0, 0, 7, 0, 0, 3, -6, 1},
        {"the side's lead", 0, 0, 0, 1, 0, -1, 1, 1},
        {"off the board", 0, 0, 7, 1, 0x80, 2, 4, 0},
    };
    for (const Case& c : cases) {
        eng.tacticalValueMap1[p] = static_cast<uint8_t>(c.tactical);
        eng.tacticalValueMap2[p] = 0;
        eng.baseValueMap1[p] = static_cast<uint8_t>(c.base);
        eng.saved.influence[p] = static_cast<int8_t>(c.influence);
        // Held at 0 so that a lead can enter only through leadLevelForSide, which the rows vary.
        eng.leadLevel = 0;
        eng.leadLevelForSide = static_cast<int8_t>(c.leadForSide);
        // Replaces the whole byte, so no flag from the previous row carries over into this one.
        eng.pointFlags[p] = c.flags;
        const ValueModifierSet got = ValueModifiers(p, 1);
        EXPECT_EQ(got.m1, c.m1) << c.what;
        EXPECT_EQ(got.m2, c.m2) << c.what;
        EXPECT_EQ(got.bias, c.bias) << c.what;
    }
}

} // namespace
