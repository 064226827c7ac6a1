// The candidate shape driver: its value arithmetic, the base values it gives an
// empty board and surrounded points, trial stones, and every empty point of random
// positions evaluated without a trace left on the position.
#include "shape/ShapeSlots.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>


namespace {

using namespace engine;
using engine_test::At;

// The pairs pin the rounding as well as the size: 2 and 2 (2.83) give 3, while 6 and 2 (6.32) give
// 6 and 20 and 20 (28.28) give 28.
TEST(ShapeArithmetic, CombineMagnitudesApproximatesTheHypotenuse) {
    engine_test::SetUpEmptyBoard(4);
    struct Case {
        int a, b, expected;
    };
    for (const Case& c : {Case{3, 4, 5}, Case{5, 0, 5}, Case{2, 2, 3}, Case{20, 20, 28},
                          Case{6, 2, 6}, Case{0, 0, 0}}) {
        EXPECT_EQ(shape::CombineMagnitudes(c.a, c.b), c.expected) << c.a << ", " << c.b;
        // The slot has to agree with the direct call for the same pair, so both ways in share one
        // arithmetic.
        EXPECT_EQ(CallSlot(154, c.a, c.b).value, c.expected);
    }
}

// The penalty rows fit taking off half the penalty, rounded down: 4 takes 2 from -5, and 9 takes 4
// from 3 to leave -1.
TEST(ShapeArithmetic, PenaltiesAndDangerCorrection) {
    EXPECT_EQ(shape::ApplyValuePenalty(-5, 4), -7);
    EXPECT_EQ(shape::ApplyValuePenalty(3, 9), -1);
    EXPECT_EQ(shape::ApplyValuePenalty(-5, 0), -5);
    struct Case {
        int value, danger, expected;
    };
    // The correction depends on the value as well as the danger: danger 3 takes 3 from -1 but 1
    // from -5 and from 10, and danger 1 lowers 4 to 3 yet leaves -5 alone.
    for (const Case& c : {Case{-1, 3, -4}, Case{-5, 3, -6}, Case{10, 3, 9}, Case{10, 2, 10},
                          Case{4, 1, 3}, Case{-5, 1, -5}}) {
        EXPECT_EQ(shape::DangerCorrected(c.value, c.danger), c.expected)
            << c.value << " with danger " << c.danger;
    }
}

TEST(ShapeArithmetic, FlankCombinationAndEscapeLevels) {
    EXPECT_EQ(shape::CombineFlankValues(5, -3, 3, false, 0), 5);
    EXPECT_EQ(shape::CombineFlankValues(1, -3, 3, false, 0), 2);
    EXPECT_EQ(shape::CombineFlankValues(0, -1, 3, false, 0), -2);
    EXPECT_EQ(shape::CombineFlankValues(9, 8, 2, false, 0), 6);
    EXPECT_EQ(shape::CombineFlankValues(4, 2, 3, true, 1), 8);  // a weak north stone adds 2
    EXPECT_EQ(shape::CombineFlankValues(4, 2, 3, true, 3), 4);  // a firm one gives hi alone
    EXPECT_EQ(shape::PairedEscapeLevel(5, 2), 1);
    EXPECT_EQ(shape::PairedEscapeLevel(7, 9), 4);
    EXPECT_EQ(shape::SingleEscapeLevel(9), 6);
    EXPECT_EQ(shape::SingleEscapeLevel(3), 3);
}

TEST(ShapeValues, SaturateInsteadOfWrapping) {
    // Both values start at the limits of a signed byte. 127 + 14 and -128 - 3 would wrap to -115
    // and 125; they have to stay at the limits instead.
    shape::SetValues(127, -128);
    shape::AddToValues(14, -3);
    EXPECT_EQ(eng.candidateValueA, 127);
    EXPECT_EQ(eng.candidateValueB, -128);
}

// Base value of a class by the refresh on an empty 19x19 board.
TEST(ShapeDriver, EmptyBoardValuesFollowThePointClass) {
    engine_test::SetUpEmptyBoard(9);
    CallSlot(65);
    // Indexed by point class, so a class above 4 would read past the table.
    constexpr int8_t kByClass[] = {-4, -3, 0, 0, -3};
    for (int y = 1; y <= 19; ++y)
        for (int x = 1; x <= 19; ++x) {
            const int p = At(x, y);
            const int8_t expected = kByClass[eng.pointClass[p]];
            // The cast makes the comparison signed, as the expected values go below zero. With no
            // stones neither side is favoured, so both maps hold the same number.
            EXPECT_EQ(static_cast<int8_t>(eng.baseValueMap1[p]), expected) << x << "," << y;
            EXPECT_EQ(static_cast<int8_t>(eng.baseValueMap2[p]), expected) << x << "," << y;
        }
}

TEST(ShapeDriver, PointAmongFourOwnStonesIsWorthLittleToEitherSide) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        "....X....",
        "...X.X...",
        "....X....",
        ".........",
        ".........",
        ".........",
    }));
    // Four stones of one colour give the same pair whichever colour is evaluated, so the expected
    // values do not depend on the loop.
    for (uint8_t colour : {1, 2}) {
        eng.evaluatedColour = colour;
        const EngineResult values = CallSlot(79, At(5, 5));
        EXPECT_EQ(values.value, -6);
        EXPECT_EQ(values.value2, -6);
    }
}

TEST(ShapeDriver, CrossCutIsWorthTenAndCornersNeverChange) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        "....X....",
        "...O.O...",
        "....X....",
        ".........",
        ".........",
        ".........",
    }));
    eng.evaluatedColour = 1;
    const EngineResult cut = CallSlot(79, At(5, 5));
    EXPECT_EQ(cut.value, 10);
    EXPECT_EQ(cut.value2, 10);
    // Corner values are read with stones on the board, one corner through the first value and the
    // opposite one through the second.
    EXPECT_EQ(CallSlot(79, At(1, 1)).value, -4);
    EXPECT_EQ(CallSlot(79, At(9, 9)).value2, -4);
}

// Turning the loaded code and counting the orientation keeps cell reads and point
// reads of the same relative code in step.
TEST(ShapeView, TurnedCodeAndRelativePointsAgree) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        "..O......",
        "...X.....",
        ".X...O...",
        "....XX...",
        "..O......",
        "...X.O...",
        ".........",
        ".........",
    }));
    const int p = At(4, 5);
    // The code of p has to be loaded before the view is read, since Cell works from the loaded
    // code while Point works from the board.
    CallSlot(124, p);
    // Orientation 4 is the unturned view. Each TurnView counts it down by one, so four turns end
    // at 0.
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    const shape::View v(p);
    for (int turn = 0; turn < 4; ++turn) {
        for (int k = 0; k < kCodeCells; ++k) {
            const uint8_t value = eng.board[v.Point(k)];
            // A cell holds 0 for empty, 1 or 2 for a colour and 3 for the border, so the board's
            // chain number is reduced to that form before comparing.
            const uint8_t expected = value == 0 ? 0 : value == kBorder ? 3 : ChainColour(value);
            EXPECT_EQ(v.Cell(k), expected) << "turn " << turn << " code " << k;
        }
        shape::TurnView();
    }
    EXPECT_EQ(eng.viewOrientation, 0);
}

TEST(ShapeTrialStones, NumbersFollowTheViewAndLeaveNoTrace) {
    engine_test::SetUpEmptyBoard(4);
    const CodeTable codes = eng.codes;
    const int p = At(5, 5);
    eng.viewColourSwap = 1;
    ASSERT_FALSE(CallSlot(189, p, 9).refused);
    // 0x77 + 8 is 0x7F, and the exchanged view flips the lowest bit to give 0x7E. That bit carries
    // the colour, so the trial stone belongs to colour 2.
    EXPECT_EQ(eng.board[p], (0x77 + 8) ^ 1);  // four liberties, colour 2 seen as own
    EXPECT_EQ(ChainColour(eng.board[p]), 2);
    EXPECT_EQ(eng.chains.liberties[eng.board[p]], 4);
    EXPECT_TRUE(CallSlot(188, p, 2).refused) << "an occupied point takes no trial stone";
    CallSlot(190, p);
    EXPECT_EQ(eng.board[p], 0);
    // The codes were copied before the stone went down, so this shows that removal undoes the
    // changes to every point's code and not just the board entry.
    EXPECT_TRUE(eng.codes == codes);
    // The swap is shared engine state, so it is put back before another test runs.
    eng.viewColourSwap = 0;
}

TEST(ShapeEscape, PointWithoutASqueezedOwnStoneHasNoEscapeValue) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        "...O.....",
        ".........",
        "....X....",
        ".........",
        ".........",
        ".........",
        ".........",
    }));
    CallSlot(124, At(5, 5));
    // The code of (5,5) in a turned orientation is a state foreign to the evaluated point (4,6).
    // The evaluation has to hand back the orientation and all three parts of that code.
    eng.viewOrientation = 3;
    CallSlot(125);
    const CodeWorkingForm loaded = eng.loadedCode;
    EXPECT_EQ(shape::EvaluateEscapePoint(At(4, 6)), 0);
    EXPECT_EQ(eng.viewOrientation, 3);
    EXPECT_EQ(eng.loadedCode.inner, loaded.inner);
    EXPECT_EQ(eng.loadedCode.outer, loaded.outer);
    EXPECT_EQ(eng.loadedCode.distance3, loaded.distance3);
}

// An own stone between two other stones, its north point the escape: one liberty
// of the chain below it is all the reading sees.
TEST(ShapeEscape, SqueezedStoneWithAShortChainBelowHasNoWayOut) {
    // The own stone on (5,4) has opponents on (4,4), (6,4) and (5,3), so its one liberty is (5,5),
    // the point evaluated.
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........",
        ".........",
        ".........",
        ".........",
        "...O.O...",
        "...OXO...",
        "....O....",
        ".........",
        ".........",
    }));
    // The point above the squeezed stone looks down at it: r3 own, r0 and r2 other.
    EXPECT_EQ(shape::EvaluateEscapePoint(At(5, 5)), -4);
}

// Multiplying by 31 makes the sum depend on the order of the chains. As 31 is odd, a change to one
// single status always changes the final byte.
uint8_t ChainStatusSum() {
    unsigned sum = 0;
    for (uint8_t status : eng.chains.status)
        sum = sum * 31 + status;
    return static_cast<uint8_t>(sum);
}

TEST(ShapeDriver, EveryEmptyPointOfRandomPositionsLeavesThePosition) {
    int evaluated = 0;
    engine_test::ForJudgedRandomPositions(20261218, [&](int game) {
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        const uint8_t statuses = ChainStatusSum();
        for (int p = 1; p <= kLastPoint; ++p) {
            if (eng.board[p] != 0)
                continue;
            // The start orientation runs through 1 to 4 with the point, so the driver is checked
            // for restoring whatever it was given, not one fixed number.
            eng.viewOrientation = static_cast<uint8_t>(1 + p % 4);
            const uint8_t orientation = eng.viewOrientation;
            eng.evaluatedColour = 1;
            const EngineResult first = CallSlot(79, p);
            EXPECT_EQ(eng.viewOrientation, orientation);
            eng.evaluatedColour = 2;
            const EngineResult second = CallSlot(79, p);
            // The first value belongs to the evaluated colour and the second to the other one, so
            // evaluating for colour 2 has to return the same pair exchanged.
            EXPECT_EQ(first.value, second.value2) << "game " << game << " point " << p;
            EXPECT_EQ(first.value2, second.value) << "game " << game << " point " << p;
            ++evaluated;
        }
        EXPECT_TRUE(engine_test::PositionBytes::Take() == before) << "game " << game;
        EXPECT_EQ(ChainStatusSum(), statuses) << "game " << game;
    });
    // Guards against a loop that passes because it skipped nearly everything: the average must
    // exceed 100 evaluated points a position.
    EXPECT_GT(evaluated, 100 * engine_test::JudgedRandomPositions());
}

} // namespace
