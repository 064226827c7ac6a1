// The centre and open-point shape evaluators: family amounts from values of 0, the
// group-strength arithmetic, and every inner point of random positions evaluated
// with the orientation loop ending where it must.
#include "shape/ShapeCentre.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

constexpr int kCentreSlot = 195;

struct Values {
    int a, b;
    bool operator==(const Values&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "(A " << v.a << ", B " << v.b << ")";
}

bool SameCode(const CodeWorkingForm& x, const CodeWorkingForm& y) {
    return x.inner == y.inner && x.outer == y.outer && x.distance3 == y.distance3;
}

// Slot 195 from A = B = 0 in colour 1's view (or colour 2's); the loop must end at
// 0 with the code as it was loaded.
Values EvaluateCentre(int p, bool otherView = false) {
    CallSlot(124, p);
    eng.viewColourSwap = 0;
    if (otherView)
        CallSlot(126);
    const CodeWorkingForm loaded = eng.loadedCode;
    const uint8_t swap = eng.viewColourSwap;
    shape::SetValues(0, 0);
    CallSlot(kCentreSlot, p);
    EXPECT_EQ(eng.viewOrientation, 0);
    EXPECT_EQ(eng.viewColourSwap, swap) << "every colour toggle undone";
    EXPECT_TRUE(SameCode(eng.loadedCode, loaded)) << "the code ends in its stored orientation";
    return {eng.candidateValueA, eng.candidateValueB};
}

void SetStatuses(uint8_t own, uint8_t other) {
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        if (eng.chains.liberties[chain] != 0)
            eng.chains.status[chain] = ChainColour(static_cast<uint8_t>(chain)) == 1 ? own : other;
}

// Relative code 3, "below", is the row above on the page (y + 1).
TEST(CentreShape, OwnStoneBelowOtherStonesAboveAndOnTheLowerDiagonals) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "...OXO...", ".........",
        "....O....", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{10, 10}));
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "..XOXOX..", ".........",
        "....O....", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{20, 10})) << "both diagonal chains at 2";
}

TEST(CentreShape, BothFlanksOwn) {
    // The stone below in atari on the second line, both flank chains at 2 liberties.
    ASSERT_TRUE(engine_test::SetUpPosition({
        "....O....", "...OXO...", "..OX.XO..", ".........", ".........",
        ".........", ".........", ".........", "........."}));
    SetStatuses(0xF1, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 7)), (Values{6, 6}));
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "....X....", "...X.X...",
        ".........", ".........", ".........", "........."}));
    SetStatuses(0xF1, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{-2, -4})) << "nothing around: the penalty";
}

// The one-flank family in the stored orientation, as the view body enters it.
Values OneFlankAt(int p) {
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    shape::SetValues(0, 0);
    shape::scratch.flankLibertiesS = static_cast<int8_t>(eng.chains.liberties[eng.board[p + 20]]);
    shape::OneFlank(shape::View(p));
    return {eng.candidateValueA, eng.candidateValueB};
}

// A board of `size` with stones placed by relative code around the candidate
// (x, y) in the stored orientation: 'X' own, 'O' other.
struct Stone {
    int code;
    char kind;
};

bool SetUpAround(int size, int x, int y, const std::vector<Stone>& stones) {
    std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(size, '.'));
    for (const Stone& s : stones) {
        const int sx = x + kRelativeDx[s.code], sy = y + kRelativeDy[s.code];
        rows[static_cast<std::size_t>(size - sy)][static_cast<std::size_t>(sx - 1)] = s.kind;
    }
    return engine_test::SetUpPosition(rows);
}

// One family of the own stone below in the stored orientation, as the view body
// enters it.
template <typename Family> Values FamilyAt(int p, Family family) {
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    shape::SetValues(0, 0);
    shape::scratch.flankLibertiesS = static_cast<int8_t>(eng.chains.liberties[eng.board[p + 20]]);
    const CodeWorkingForm loaded = eng.loadedCode;
    const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
    family(shape::View(p));
    EXPECT_TRUE(SameCode(eng.loadedCode, loaded));
    EXPECT_TRUE(engine_test::PositionBytes::Take() == before) << "no trial stone left behind";
    return {eng.candidateValueA, eng.candidateValueB};
}

// A table of shapes, each set up around its candidate and evaluated.
struct ShapeCase {
    const char* name;
    int size, x, y;
    std::vector<Stone> stones;
    Values expected;
};

template <typename Evaluate>
void ExpectShapes(std::span<const ShapeCase> cases, Evaluate evaluate) {
    for (const ShapeCase& c : cases) {
        ASSERT_TRUE(SetUpAround(c.size, c.x, c.y, c.stones)) << c.name;
        EXPECT_EQ(evaluate(At(c.x, c.y)), c.expected) << c.name;
    }
}

Values OtherFlanksAt(int p) { return FamilyAt(p, shape::OtherFlanks); }
Values OpenSidesAt(int p) { return FamilyAt(p, shape::OpenSidesFreeAbove); }
Values CentreAt(int p) { return EvaluateCentre(p); }

TEST(CentreShape, OtherStonesOnBothFlanks) {
    const ShapeCase cases[] = {
        {"far-side ladder to the east", 9, 6, 4,
         {{3, 'X'}, {18, 'X'}, {0, 'O'}, {2, 'O'}}, {12, 12}},
        {"its mirror", 9, 4, 4, {{3, 'X'}, {19, 'X'}, {0, 'O'}, {2, 'O'}}, {12, 12}},
    };
    ExpectShapes(cases, OtherFlanksAt);
}

TEST(CentreShape, EscapeReadWithTheStoneAboveLifted) {
    // Other stones beside, above and on the far lower diagonal: the stone above goes
    // back with its chain number, so the position is as it was.
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{3, 'X'}, {0, 'O'}, {1, 'O'}, {7, 'O'}, {10, 'X'}}));
    const int above = At(10, 9);
    const uint8_t chain = eng.board[above];
    const Values values = FamilyAt(At(10, 10), shape::OtherFlanks);
    EXPECT_EQ(eng.board[above], chain);
    EXPECT_GE(values.b, 4 - 2) << "at least 4, less 2 for the own stone two beyond";
    EXPECT_EQ(values.a + 2, values.b);
}

TEST(CentreShape, OneOtherFlankWithoutOtherLowerDiagonals) {
    const ShapeCase cases[] = {
        // The flank chain at two liberties costs A 4 more.
        {"corner pair", 13, 7, 7,
         {{3, 'X'}, {7, 'X'}, {0, 'O'}, {5, 'O'}, {8, 'X'}, {13, 'X'}, {4, 'X'}, {14, 'X'}},
         {-8, -4}},
        {"an own stone beside the flank and one far above, by the edge", 19, 10, 16,
         {{3, 'X'}, {0, 'O'}, {12, 'X'}, {15, 'X'}}, {6, 6}},
        {"open valuation: the point two above on the first line", 19, 10, 3,
         {{3, 'X'}, {0, 'O'}}, {2, 2}},
    };
    ExpectShapes(cases, OtherFlanksAt);
}

TEST(CentreShape, OpenSidesOtherStoneOnOneLowerDiagonal) {
    const ShapeCase cases[] = {
        {"own upper diagonal beside it, other knight stone below", 19, 10, 10,
         {{3, 'X'}, {5, 'X'}, {4, 'O'}, {19, 'O'}}, {5, 4}},
        {"own stones two beside and behind: the flank's three liberties", 19, 10, 10,
         {{3, 'X'}, {4, 'O'}, {8, 'X'}, {13, 'X'}}, {4, 14}},
    };
    ExpectShapes(cases, OpenSidesAt);
}

TEST(CentreShape, ExtensionWithOtherStonesNearTheStoneBelow) {
    const ShapeCase cases[] = {
        {"in the open", 19, 10, 10, {{3, 'X'}, {12, 'O'}}, {-1, -4}},
        {"the open edge two lines beyond the stone below", 19, 10, 15, {{3, 'X'}, {12, 'O'}},
         {-3, -4}},
        {"with an own stone far above", 19, 10, 10, {{3, 'X'}, {12, 'O'}, {26, 'X'}}, {3, -4}},
        // No group anywhere: A and B fall by 2, in place of B's usual 4.
        {"an other stone two beside, alone by the edge", 19, 10, 3, {{3, 'X'}, {8, 'O'}},
         {-2, -2}},
    };
    ExpectShapes(cases, OpenSidesAt);
}

TEST(CentreShape, OneFlankBendAndCornerCut) {
    // A bend with the other side above, on the far lower diagonal and two to the east.
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "....XO...", "...X..O..",
        "....O....", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(OneFlankAt(At(5, 5)), (Values{3, 4}));
    // The corner between the two own stones held by a marked other chain, with an
    // other stone above.
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "...OX....", "...X.....",
        "....O....", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    eng.chains.status[eng.board[At(4, 6)]] = 0x19;
    EXPECT_EQ(OneFlankAt(At(5, 5)), (Values{6, 0}));
}

TEST(CentreShape, OtherFlanks) {
    // Other stones on three sides, the own stone below in atari: the own stone on the
    // candidate would have no liberty.
    ASSERT_TRUE(engine_test::SetUpPosition({
        "....O....", "...OXO...", "...O.O...", "....O....", ".........",
        ".........", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 7)), (Values{0, -4}));
    // One other flank, an other chain of two liberties on the far lower diagonal and
    // an own stone beyond it.
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "....XOX..", "...O.....",
        ".........", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{18, 2}));
}

TEST(CentreShape, GapWithFourOwnDiagonalsScoresOncePerCandidate) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "...X.X...", "...O.O...",
        "...X.X...", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{14, 14}));
}

TEST(CentreShape, OwnStoneBelowOtherStoneAboveAlone) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "....X....", ".........",
        "....O....", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{0, -4}));
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", "....O....", "....X....", ".........",
        "....O....", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{0, 2})) << "an other stone two below";
}

TEST(CentreShape, ExtensionUpFromAnOwnStone) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "....X....", ".........",
        ".........", ".........", ".........", "........."}));
    SetStatuses(0xF1, 0xF1);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{-4, -4})) << "nothing near: the far shapes";
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "....X....", ".........",
        "...X.X...", ".........", ".........", "........."}));
    SetStatuses(0xF1, 0xF1);
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{-4, -4})) << "own stones on both upper diagonals";
}

TEST(OpenPointShape, OwnStoneTwoBelowBetweenTwoOtherKnightStones) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", "...OXO...", ".........", ".........",
        ".........", ".........", ".........", "........."}));
    SetStatuses(0x11, 0x11);
    // The stone two below has two liberties (B -4), the pincer costs A 6, and the
    // two other chains' three liberties each B 4 more.
    EXPECT_EQ(EvaluateCentre(At(5, 5)), (Values{-6, -8}));
}

TEST(OpenPointShape, OwnDiagonalStoneFacingAnOtherOne) {
    const ShapeCase cases[] = {
        // Each side's group has strength 3 in the open, halved to 2, with no tally.
        {"two-sided appraisal in the open", 19, 10, 10, {{4, 'X'}, {7, 'O'}}, {2, 2}},
        // The other knight stone above tallies 4 for the other side, scaled to 3 by
        // the own group's strength 2; it also makes the other group's scan find no
        // group, which leaves that side's strength as it is.
        {"an other knight stone above the own one", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {13, 'O'}}, {2, 5}},
        {"an other stone above the own one", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {5, 'O'}}, {3, 8}},
    };
    ExpectShapes(cases, CentreAt);
}

TEST(OpenPointShape, CrossedDiagonalsAreJudgedOnce) {
    // A 1 and the weak near groups' 5; the half-turned view that sees the crossing
    // again is skipped.
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{4, 'X'}, {6, 'X'}}));
    EXPECT_EQ(EvaluateCentre(At(10, 10)), (Values{6, 0}));
    EXPECT_EQ(EvaluateCentre(At(10, 10), true), (Values{0, 0})) << "the other side's view";
}

// Slot 196 in the stored orientation, as the view body enters it.
Values OpenPointAt(int p) {
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    shape::SetValues(0, 0);
    const CodeWorkingForm loaded = eng.loadedCode;
    CallSlot(196, p);
    EXPECT_EQ(eng.viewOrientation, 4);
    EXPECT_EQ(eng.viewColourSwap, 0);
    EXPECT_TRUE(SameCode(eng.loadedCode, loaded));
    return {eng.candidateValueA, eng.candidateValueB};
}

TEST(OpenPointShape, OwnStoneTwoBelowWithAnOtherKnightStoneByTheEdge) {
    // The candidate on the third line from the west edge: the other stone at the
    // knight point beside the own stone two below.
    const ShapeCase cases[] = {
        {"the knight stone in atari", 19, 3, 10,
         {{11, 'X'}, {19, 'O'}, {32, 'X'}, {31, 'X'}}, {-6, 0}},
        {"the knight chain with five liberties", 19, 3, 10,
         {{11, 'X'}, {19, 'O'}, {31, 'O'}}, {4, 4}},
    };
    ExpectShapes(cases, OpenPointAt);
    // Three liberties: the second-line reading beside the point below-left, which
    // puts the orientation and the colours back.
    ASSERT_TRUE(SetUpAround(19, 3, 10, {{11, 'X'}, {19, 'O'}}));
    const Values read = OpenPointAt(At(3, 10));
    EXPECT_TRUE(read == (Values{0, 0}) || read == (Values{4, 4}) || read == (Values{-6, 0}))
        << read;
}

TEST(OpenPointShape, DistantOwnStones) {
    const ShapeCase cases[] = {
        // Code 10 on the first line; no other stone at code 12.
        {"own knight stone below", 19, 17, 10, {{19, 'X'}}, {1, 3}},
        {"its mirror", 19, 3, 10, {{18, 'X'}}, {1, 3}},
        {"own stone three below in the open", 19, 10, 10, {{23, 'X'}}, {2, 2}},
    };
    ExpectShapes(cases, CentreAt);
}

TEST(CentreShape, ExtensionAppraisalWithoutGroupsInTheOpen) {
    std::vector<std::string> rows(19, "...................");
    rows[19 - 11][9] = 'X';  // (10, 11), below the candidate (10, 10)
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    CallSlot(124, At(10, 10));
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    shape::SetValues(0, 0);
    shape::AppraiseExtensionGroups(shape::View(At(10, 10)), false);
    EXPECT_EQ(eng.candidateValueA, 3);
    EXPECT_EQ(eng.candidateValueB, 0);
}

TEST(GroupStrength, CompressedValuesOpennessAndScaling) {
    engine_test::SetUpEmptyBoard(9);
    struct Case {
        int value, expected;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{8, 3},
                          Case{9, 4}, Case{16, 4}, Case{17, 5}, Case{255, 5}}) {
        EXPECT_EQ(shape::CompressGroupValue(c.value), c.expected) << c.value;
        EXPECT_EQ(CallSlot(198, c.value).value, c.expected);
    }
    ASSERT_EQ(eng.pointClass[At(10, 4)], 3);
    eng.viewOrientation = 4;
    EXPECT_EQ(CallSlot(199, At(10, 3), 3).value, 0) << "a point of class 3";
    EXPECT_EQ(CallSlot(199, At(10, 8), 3).value, 3) << "an open point of class 4";

    shape::scratch.groupStrength = 2;  // halved to 1
    shape::SetValues(0, 0);
    shape::ScaleByGroupStrength(6, 6);
    EXPECT_EQ(eng.candidateValueA, 5);
    EXPECT_EQ(eng.candidateValueB, 5);
}

// Each appraisal's ring masks count the stones of its kind on the cells it names
// around the rated point: one on an inner cell rates 1, on an outer cell 2, on any
// other ring cell nothing (3), on a neighbour 0.
TEST(GroupStrength, RingMasksCountTheCellsTheyName) {
    struct Row {
        const char* appraisal;
        uint32_t inner, outer;
        uint8_t colour;  // the stones the masks select
        std::vector<int> innerCells, outerCells;
    };
    const Row rows[] = {
        {"extension, west", 0x140540, 0x10140540, 1, {9, 10, 14, 15, 16},
         {21, 22, 26, 27, 28, 34}},
        {"extension east, two-sided second side", 0x50150, 0x4050150, 1, {8, 9, 13, 14, 15},
         {20, 21, 25, 26, 27, 33}},
        {"two-sided first side", 0x280A80, 0x20280A80, 2, {9, 10, 14, 15, 16},
         {21, 22, 26, 27, 28, 34}},
        {"single diagonal", 0x282A80, 0x20282A80, 2, {9, 10, 14, 15, 16, 17},
         {21, 22, 26, 27, 28, 29, 34}},
        {"distant, code 5", 0xA0AA0, 0x280A0AA0, 2, {8, 9, 13, 14, 15, 16},
         {20, 21, 25, 26, 27, 28, 33, 34}},
        {"distant, code 6", 0x280AA0, 0x28280AA0, 2, {9, 10, 13, 14, 15, 16},
         {21, 22, 25, 26, 27, 28, 33, 34}},
        {"distant, code 9", 0x2A2AA8, 0x282A2AA8, 2, {8, 9, 10, 12, 13, 14, 15, 16, 17},
         {20, 21, 22, 24, 25, 26, 27, 28, 29, 33, 34}},
    };
    const auto listed = [](const std::vector<int>& cells, int k) {
        return std::find(cells.begin(), cells.end(), k) != cells.end();
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 36; ++k) {
            engine_test::SetUpEmptyBoard(9);
            eng.viewOrientation = 4;
            eng.viewColourSwap = 0;
            const int rated = At(10, 10);
            ASSERT_FALSE(CallSlot(40, rated + kRelativeOffset[k], row.colour).refused);
            shape::scratch.innerRingMask = row.inner;
            shape::scratch.outerRingMask = row.outer;
            const int expected = k < 8                        ? 0
                                 : listed(row.innerCells, k) ? 1
                                 : listed(row.outerCells, k) ? 2
                                                             : 3;
            // The rated point is code 2 of the point west of it.
            EXPECT_EQ(CallSlot(199, rated - 1, 2).value, expected) << row.appraisal << ", cell " << k;
        }
    }
}

TEST(GroupStrength, TallyRaiseKeepsTheLargerCompressedValue) {
    struct Case {
        int8_t tally;
        shape::GroupLookup group;
        int8_t expected;
    };
    const Case cases[] = {
        {0, {true, 20}, 5}, {4, {true, 3}, 4}, {2, {true, 9}, 4}, {-3, {true, 0}, 0},
        {1, {false, 200}, 1},  // no group leaves it
    };
    for (const Case& c : cases) {
        shape::scratch.tally1 = c.tally;
        shape::RaiseTally(c.group);
        EXPECT_EQ(shape::scratch.tally1, c.expected) << int(c.tally) << " " << c.group.value;
    }
}

TEST(CentreShape, EveryInnerPointOfRandomPositionsEndsTheLoopInPlace) {
    int evaluated = 0;
    engine_test::ForJudgedRandomPositions(20261220, [&](int game) {
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        for (int p = 1; p <= kLastPoint; ++p) {
            if (eng.board[p] != 0 || eng.pointClass[p] < 3 || eng.pointClass[p] > 4)
                continue;
            EvaluateCentre(p);
            EvaluateCentre(p, true);
            ++evaluated;
        }
        eng.header.captureCount = before.captureCount;
        EXPECT_TRUE(engine_test::PositionBytes::Take() == before) << "game " << game;
    });
    EXPECT_GT(evaluated, 40 * engine_test::JudgedRandomPositions());
}

TEST(OpenPointShape, LoneDiagonalStoneWithKnightAndStraightThreeStones) {
    const ShapeCase cases[] = {
        // An other stone above the own diagonal one, an own stone beside it.
        {"other knight stone with four liberties", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}, {14, 'X'}}, {4, 3}},
        {"its twin across the diagonal", 19, 10, 10, {{4, 'X'}, {18, 'O'}, {17, 'X'}}, {4, 3}},
        {"the knight stone at two liberties", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}, {14, 'X'}, {25, 'X'}, {33, 'X'}}, {-2, 0}},
        // A settled other chain at the (2,2) point behind the diagonal stone.
        {"own stones at both straight-3 points", 19, 10, 10,
         {{4, 'X'}, {32, 'O'}, {20, 'X'}, {23, 'X'}}, {0, 6}},
        {"one with the (3,1) point on the diagonal's side", 19, 10, 10,
         {{4, 'X'}, {32, 'O'}, {20, 'X'}, {24, 'X'}}, {0, 5}},
        {"one with the far (3,1) point", 19, 10, 10,
         {{4, 'X'}, {32, 'O'}, {20, 'X'}, {25, 'X'}}, {0, 4}},
        {"one alone", 19, 10, 10, {{4, 'X'}, {32, 'O'}, {20, 'X'}}, {0, 2}},
        {"the other one alone", 19, 10, 10, {{4, 'X'}, {32, 'O'}, {23, 'X'}}, {0, 2}},
        {"no other chain at the (2,2) point", 19, 10, 10, {{4, 'X'}, {20, 'X'}, {23, 'X'}}, {0, 0}},
    };
    ExpectShapes(cases, [](int p) {
        SetStatuses(0xF1, 0xF1);
        return OpenPointAt(p);
    });
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{4, 'X'}, {32, 'O'}, {20, 'X'}, {23, 'X'}}));
    SetStatuses(0xF1, 0x11);
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{0, 0})) << "an unsettled chain at (2,2)";
}

TEST(OpenPointShape, DistantAppraisalLowersBInDanger) {
    // The own knight stone below away from the edge: with a group the appraisal runs
    // in danger and B falls by 2; without one it runs calmly.
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{19, 'X'}}));
    shape::scratch.dangerLevel = 5;  // another point's scan: not read
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{0, 0}));
    const int stone = At(10 + kRelativeDx[19], 10 + kRelativeDy[19]);
    eng.groupNumber[stone] = 1;
    eng.groups.status[1] = 0x40;
    eng.groups.third[1] = 12;
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{0, -2}));
}

// The appraisal of distant stones raises the driver's bonus bytes when it runs
// calmly, B's the more (its side is the more open), and leaves them in danger.
TEST(OpenPointShape, DistantAppraisalRaisesTheBonusBytesWhenCalm) {
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{19, 'X'}}));
    shape::scratch.bonusA = shape::scratch.bonusB = 0;
    OpenPointAt(At(10, 10));
    EXPECT_GT(shape::scratch.bonusA, 0);
    EXPECT_GE(shape::scratch.bonusB, shape::scratch.bonusA);
    const int stone = At(10 + kRelativeDx[19], 10 + kRelativeDy[19]);
    eng.groupNumber[stone] = 1;
    eng.groups.status[1] = 0x40;
    eng.groups.third[1] = 12;
    shape::scratch.bonusA = shape::scratch.bonusB = 0;
    OpenPointAt(At(10, 10));
    EXPECT_EQ(shape::scratch.bonusA, 0);
    EXPECT_EQ(shape::scratch.bonusB, 0);
}

// Own stones on both lower diagonals, by the upper diagonals: the amounts are the
// family's own (see the evaluator).
TEST(OpenPointShape, TwoLowerDiagonals) {
    const ShapeCase cases[] = {
        {"upper diagonals empty, both stones free", 19, 10, 10, {{4, 'X'}, {7, 'X'}}, {1, -2}},
        {"one stone short of liberties", 19, 10, 10, {{4, 'X'}, {7, 'X'}, {17, 'O'}, {18, 'O'}}, {4, 4}},
        {"both upper diagonals other", 19, 10, 10, {{4, 'X'}, {7, 'X'}, {5, 'O'}, {6, 'O'}}, {0, 2}},
        {"one upper diagonal other", 19, 10, 10, {{4, 'X'}, {7, 'X'}, {5, 'O'}}, {3, 5}},
        {"an own upper diagonal, the other side free to run", 19, 10, 10,
         {{4, 'X'}, {7, 'X'}, {6, 'X'}}, {2, 2}},
        {"its mirror", 19, 10, 10, {{4, 'X'}, {7, 'X'}, {5, 'X'}}, {2, 2}},
        {"the same with an own chain two beside and an other knight stone", 19, 10, 10,
         {{4, 'X'}, {7, 'X'}, {6, 'X'}, {8, 'X'}, {13, 'O'}}, {6, 4}},
    };
    ExpectShapes(cases, OpenPointAt);
}

// The two-space extension's stable finish: an other stone three away on an open
// side, with the stone below of more than 3 liberties, is worth A 3 and B 2.
TEST(OpenPointShape, TwoSpaceStableFinishBySideStone) {
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{11, 'X'}}));
    const Values open = OpenPointAt(At(10, 10));
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{11, 'X'}, {20, 'O'}}));
    const Values side = OpenPointAt(At(10, 10));
    EXPECT_EQ(side.a - open.a, 3) << open << " " << side;
    EXPECT_EQ(side.b - open.b, 2) << open << " " << side;
}

// The lone diagonal stone's further rows, each worth its amounts and then the
// single-diagonal appraisal, which adds nothing without an other stone pair.
TEST(OpenPointShape, LoneDiagonalFurtherRows) {
    const ShapeCase cases[] = {
        {"an other stone at the diagonal stone's foot", 19, 10, 10, {{4, 'X'}, {19, 'O'}}, {3, 2}},
        {"its twin beside the diagonal stone", 19, 10, 10, {{4, 'X'}, {12, 'O'}}, {3, 2}},
        {"an other knight stone above without the own one beside", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}}, {2, 2}},
        {"an own stone two above", 19, 10, 10, {{4, 'X'}, {9, 'X'}}, {2, 1}},
        {"an other stone two beside on the far side", 19, 10, 10, {{4, 'X'}, {10, 'O'}}, {1, 2}},
        {"an own stone on the (2,2) point above", 19, 10, 10, {{4, 'X'}, {33, 'X'}}, {1, 1}},
    };
    ExpectShapes(cases, OpenPointAt);
}

// Other stone pairs of the single-diagonal appraisal, reached through the row of an
// other knight stone above the own one (A 4, B 3). Code 6 rates 3 in the open, so
// the strength is 3 and scales a row's amounts by (3 + 1) / 2 = 2: 3 becomes
// 3 * 5 / 6 rounded (3) plus 2, 2 becomes 2 plus 2, 1 becomes 1 plus 2.
TEST(OpenPointShape, SingleDiagonalStonePairs) {
    const ShapeCase cases[] = {
        {"knight stones on both sides", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}, {14, 'X'}, {18, 'O'}}, {4 + 5, 3 + 5}},
        {"one of them at two liberties", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}, {14, 'X'}, {18, 'O'}, {35, 'X'}, {30, 'X'}}, {4 - 2, 3 + 2}},
        {"the other one on the knight point nearer the diagonal stone", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}, {14, 'X'}, {17, 'O'}}, {4 + 5, 3 + 4}},
        {"a (3,1) stone for the other knight stone", 19, 10, 10,
         {{4, 'X'}, {13, 'O'}, {14, 'X'}, {30, 'O'}}, {4 + 3, 3 + 4}},
    };
    ExpectShapes(cases, OpenPointAt);
    // A strong group behind the pair (compressed 5) raises the strength by 2 to 5,
    // halved to 3: the amounts rise by 3 unscaled.
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{4, 'X'}, {13, 'O'}, {14, 'X'}, {18, 'O'}}));
    const int stone = At(10 + kRelativeDx[18], 10 + kRelativeDy[18]);
    eng.groupNumber[stone] = 1;
    eng.groups.status[1] = 0x40;
    eng.groups.third[1] = 20;
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{4 + 6, 3 + 6}));
}

// The own-and-other shape's side points: a stone two below with one of the other
// colour beside it costs the side 2 while both points read no influence (the
// two-sided appraisal in the open gives 2 and 2), 1 with an influence of 2 at the
// beside stone, nothing with influence beside the candidate.
TEST(OpenPointShape, OwnAndOtherSideInfluence) {
    const ShapeCase cases[] = {
        {"own stone below, other one beside", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {11, 'X'}, {19, 'O'}}, {2, 0}},
        {"its twin on the other stone's side", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {11, 'O'}, {18, 'X'}}, {0, 2}},
    };
    ExpectShapes(cases, OpenPointAt);
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{4, 'X'}, {7, 'O'}, {11, 'X'}, {19, 'O'}}));
    const int beside = At(10 + kRelativeDx[19], 10 + kRelativeDy[19]);
    eng.influence[beside] = 2;
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{2, 1})) << "influence 2 at the beside stone";
    eng.influence[beside] = 5;
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{2, 2})) << "influence 5: no tier";
    eng.influence[beside] = 0;
    eng.influence[At(10 + kRelativeDx[0], 10 + kRelativeDy[0])] = 1;
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{2, 2})) << "influence beside the candidate";
}

// Further knight tallies of the two-sided appraisal, 3 for the own side each.
// An other stone two above the candidate stands by every rated point: both sides
// start from strength -1, which scales the tally to 3 * 2 / 6 = 1, and the
// combination gives A and B -1 each where it would give -2 without the tally
// (max(0, -1) plus a quarter of -1, against -1 plus a quarter of -1). An other
// stone on the (2,2) point above the own one leaves the own side's strength at 3 of
// the open board, halved to 2, which scales the tally to 3: B rises by 5 where the
// open board gives 2.
TEST(OpenPointShape, TwoSidedFurtherKnightTallies) {
    const ShapeCase cases[] = {
        {"an other stone two above", 19, 10, 10, {{4, 'X'}, {7, 'O'}, {9, 'O'}}, {-1, -1}},
        {"an other stone on the (2,2) point above", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {33, 'O'}}, {2, 5}},
        // Both sides tally 3 here (the other side for the own stone two above it),
        // scaled to 1 by strength -1: 0 each, and the press under the facing stone
        // gives A 2 in the centre (-1 and -1 without the tallies).
        {"an other knight stone over an own stone two above", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {14, 'O'}, {9, 'X'}}, {2, 0}},
        {"the same with the press point's foot taken", 19, 10, 10,
         {{4, 'X'}, {7, 'O'}, {14, 'O'}, {9, 'X'}, {30, 'O'}}, {0, 0}},
    };
    ExpectShapes(cases, OpenPointAt);
}

// The stable finish's far-edge rows: an other stone on a straight-3 point of the
// open sides, added to what the stone two below alone gives. The stone under the
// stone below takes a liberty of it, which leaves it 3: the weaker amounts.
TEST(OpenPointShape, TwoSpaceFarEdgeRows) {
    struct FarCase {
        const char* name;
        int code;
        Values added;
    };
    const FarCase cases[] = {
        {"beside the candidate", 20, {3, 2}},
        {"beside it on the other side", 22, {3, 2}},
        {"three above", 21, {2, 2}},
        {"under the stone below", 23, {0, 4}},
    };
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{11, 'X'}}));
    const Values alone = OpenPointAt(At(10, 10));
    for (const FarCase& c : cases) {
        ASSERT_TRUE(SetUpAround(19, 10, 10, {{11, 'X'}, {c.code, 'O'}}));
        const Values with = OpenPointAt(At(10, 10));
        EXPECT_EQ((Values{with.a - alone.a, with.b - alone.b}), c.added) << c.name;
    }
}

// The pincer rows: the own stone two below joined to one under it and one under a
// pincer stone, which that leaves at two liberties. The pincer costs A 6, the
// liberties 2 and 3 give B 2 - 3 + 1 = 0, the pincer short of 3 liberties gives A 2,
// and each own stone under it and under the stone below A 1 more.
TEST(OpenPointShape, TwoSpacePincerRows) {
    ASSERT_TRUE(SetUpAround(19, 10, 10, {{11, 'X'}, {23, 'X'}, {31, 'X'}, {18, 'O'}, {19, 'O'}}));
    EXPECT_EQ(OpenPointAt(At(10, 10)), (Values{-6 + 2 + 1 + 1, 0}));
}

// The two-space extension's further edge rows: the candidate on the third line,
// the own stone two below, one other stone near the edge. Each adds its amounts to
// what the stable finish gives the stone below alone.
TEST(OpenPointShape, TwoSpaceFurtherEdgeRows) {
    struct EdgeCase {
        const char* name;
        int x, code;
        Values added;
    };
    // Codes for the west edge; at x = 17 the east edge sees the mirrored codes.
    const EdgeCase cases[] = {
        {"first line beside the stone below", 3, 12, {2, 1}},
        {"first line above", 3, 13, {1, 2}},
        {"second line above", 3, 14, {2, 2}},
        {"sliding under the stone below", 3, 31, {-2, 3}},
        {"second line three above", 3, 26, {1, 1}},
        {"the first row's mirror by the east edge", 17, 17, {2, 1}},
        {"the fourth row's mirror", 17, 30, {-2, 3}},
    };
    for (const EdgeCase& c : cases) {
        ASSERT_TRUE(SetUpAround(19, c.x, 10, {{11, 'X'}}));
        const Values alone = OpenPointAt(At(c.x, 10));
        ASSERT_TRUE(SetUpAround(19, c.x, 10, {{11, 'X'}, {c.code, 'O'}}));
        const Values with = OpenPointAt(At(c.x, 10));
        EXPECT_EQ((Values{with.a - alone.a, with.b - alone.b}), c.added) << c.name;
    }
}

TEST(OpenPointShape, OwnStonesDownTheStraightLine) {
    // Own stones at distance 3 and 4 below and both (4,1) points; a stone that keeps
    // the step of the stone three below from matching lets them count: 4 in an open
    // area, 2 with a distance-3 point taken, 1 with a point nearer taken.
    const std::vector<Stone> line = {{23, 'X'}, {39, 'X'}, {46, 'X'}, {47, 'X'}};
    auto with = [&line](std::vector<Stone> more) {
        more.insert(more.end(), line.begin(), line.end());
        return more;
    };
    const ShapeCase cases[] = {
        {"a (2,2) stone", 19, 10, 10, with({{32, 'X'}}), {4, 4}},
        {"and a distance-3 stone", 19, 10, 10, with({{32, 'X'}, {20, 'X'}}), {2, 2}},
        {"a stone two beside", 19, 10, 10, with({{8, 'X'}}), {1, 1}},
        {"an other stone by the line", 19, 10, 10, with({{32, 'X'}, {17, 'O'}}), {0, 0}},
    };
    ExpectShapes(cases, OpenPointAt);
}

TEST(CentreShape, OwnUpperDiagonalWithAnOtherStoneBelowItsSide) {
    // An own stone below and one on the upper diagonal, an other unsettled stone on
    // the knight point below that side: the cut costs A 4 and B 4 unless an own stone
    // stands two beside; then only the plain extension's falls remain.
    struct Case {
        const char* name;
        char besideTwo;  // code 10: '.', 'O' other or 'X' own
        Values expected;
    } const cases[] = {
        {"nothing two beside", '.', {-4, -4}},
        {"an other stone two beside", 'O', {-4, -4}},
        {"an own stone two beside", 'X', {-2, -4}},
    };
    for (const Case& c : cases) {
        std::vector<Stone> stones = {{3, 'X'}, {6, 'X'}, {17, 'O'}};
        if (c.besideTwo != '.')
            stones.push_back({10, c.besideTwo});
        ASSERT_TRUE(SetUpAround(19, 10, 10, stones)) << c.name;
        SetStatuses(0x11, 0x11);
        ASSERT_LT(shape::View(At(10, 10)).Influence(0), 6) << c.name;
        EXPECT_EQ(OpenSidesAt(At(10, 10)), c.expected) << c.name;
    }
}

TEST(CentreShape, KnightStonesOnBothSidesBelowAreJudgedRowByRowWithTheirTwins) {
    // Other knight stones beside the stone below on both sides. The east twin of the
    // far own stone row comes before the west side's later rows.
    const int x = 10, y = 10;
    ASSERT_TRUE(SetUpAround(19, x, y, {{3, 'X'}, {27, 'X'}, {12, 'O'}, {17, 'O'}, {34, 'O'}}));
    const int below = shape::CompressedGroupAt(shape::View(At(x, y)), 3);
    EXPECT_EQ(OpenSidesAt(At(x, y)), (Values{3 - below, -4}));
}

TEST(CentreShape, OpenEmptyEdgeBelowCostsTheSideBesideTheOtherStone) {
    // An own stone below, an other stone at code 8; the edge runs two lines below the
    // stone below. The far side open costs A 2 more than with a stone there.
    const int x = 10, y = 15;
    ASSERT_TRUE(SetUpAround(19, x, y, {{3, 'X'}, {8, 'O'}}));
    ASSERT_EQ(eng.pointClass[At(x + kRelativeDx[23], y + kRelativeDy[23])], 2);
    const Values open = OpenSidesAt(At(x, y));
    ASSERT_TRUE(SetUpAround(19, x, y, {{3, 'X'}, {8, 'O'}, {53, 'X'}}));
    const Values closed = OpenSidesAt(At(x, y));
    EXPECT_EQ(open.a, closed.a - 2) << open << " " << closed;
    EXPECT_EQ(open.b, closed.b);
    ASSERT_TRUE(SetUpAround(19, x, y - 1, {{3, 'X'}, {8, 'O'}}));
    EXPECT_EQ(OpenSidesAt(At(x, y - 1)), closed) << "the edge one line further away";
}

// The code that reads the cell of `code` mirrored left to right.
int MirrorCode(int code) {
    for (int k = 0; k < kRelativeCodes; ++k)
        if (kRelativeDx[k] == -kRelativeDx[code] && kRelativeDy[k] == kRelativeDy[code])
            return k;
    return code;
}

// Every rule of the families and its mirror judge mirror images alike; each case
// reaches a rule whose mirror form reads a side of its own (a reader, ring masks,
// a row order or a flank chain).
TEST(CentreShape, MirrorImagesAreJudgedAlike) {
    struct Case {
        const char* name;
        std::vector<Stone> stones;
        uint8_t ownStatus;
        bool otherFlanks;  // the family of other flanks, else of open sides
    } const cases[] = {
        {"own and other upper diagonal: the other side's flank reading",
         {{3, 'X'}, {6, 'X'}, {5, 'O'}}, 0x11, false},
        {"a settled own upper diagonal alone: the same reading",
         {{3, 'X'}, {6, 'X'}}, 0x80, false},
        {"an other stone two beside, the appraisal's rings",
         {{3, 'X'}, {8, 'O'}, {33, 'X'}, {24, 'X'}, {21, 'O'}}, 0x11, false},
        {"far knight rows, a lower row on one side and a higher on the other",
         {{3, 'X'}, {15, 'X'}, {13, 'O'}, {16, 'O'}}, 0x11, false},
        {"an other lower diagonal, the sides below open",
         {{3, 'X'}, {4, 'O'}, {17, 'X'}}, 0x11, false},
        {"one other flank at two liberties beside an own stone in atari",
         {{3, 'X'}, {7, 'X'}, {4, 'X'}, {0, 'O'}, {8, 'X'}, {20, 'O'}, {13, 'O'}}, 0x11, true},
    };
    const int x = 10, y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Stone> mirrored;
        for (const Stone& s : c.stones)
            mirrored.push_back({MirrorCode(s.code), s.kind});
        Values values[2];
        for (int side = 0; side < 2; ++side) {
            ASSERT_TRUE(SetUpAround(19, x, y, side == 0 ? c.stones : mirrored));
            SetStatuses(c.ownStatus, 0x11);
            values[side] = c.otherFlanks ? OtherFlanksAt(At(x, y)) : OpenSidesAt(At(x, y));
        }
        EXPECT_EQ(values[0], values[1]);
        EXPECT_NE(values[0], (Values{0, 0})) << "the case reaches a rule that scores";
    }
}

// The other side's flank readers above are asked with the liberties their rule
// assumes for the stone below: 3 beside an own and an other upper diagonal, 4
// with own stones on both beside an other lower diagonal.
std::vector<std::pair<int, int>> flankReadings;
EngineRoutine realNorthEast = nullptr, realNorthWest = nullptr;
EngineResult SpyNorthEast(EngineArgs in) {
    flankReadings.emplace_back(181, shape::scratch.flankLibertiesS);
    return realNorthEast(in);
}
EngineResult SpyNorthWest(EngineArgs in) {
    flankReadings.emplace_back(182, shape::scratch.flankLibertiesS);
    return realNorthWest(in);
}

TEST(CentreShape, UpperFlankReadersAssumeTheirLibertiesAndReadTheirSide) {
    struct Case {
        const char* name;
        std::vector<Stone> stones;
        std::pair<int, int> reading;
    } const cases[] = {
        {"own upper diagonal east", {{3, 'X'}, {6, 'X'}, {5, 'O'}, {11, 'O'}}, {181, 3}},
        {"own upper diagonal west", {{3, 'X'}, {5, 'X'}, {6, 'O'}, {11, 'O'}}, {182, 3}},
        {"other lower diagonal west", {{3, 'X'}, {5, 'X'}, {6, 'X'}, {4, 'O'}, {9, 'X'}}, {181, 4}},
        {"other lower diagonal east", {{3, 'X'}, {5, 'X'}, {6, 'X'}, {7, 'O'}, {9, 'X'}}, {182, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpAround(19, 10, 10, c.stones));
        SetStatuses(0x11, 0x11);
        realNorthEast = engineDispatchTable[181];
        realNorthWest = engineDispatchTable[182];
        engineDispatchTable[181] = SpyNorthEast;
        engineDispatchTable[182] = SpyNorthWest;
        flankReadings.clear();
        OpenSidesAt(At(10, 10));
        engineDispatchTable[181] = realNorthEast;
        engineDispatchTable[182] = realNorthWest;
        ASSERT_EQ(flankReadings.size(), 1u);
        EXPECT_EQ(flankReadings[0], c.reading);
        EXPECT_EQ(shape::scratch.flankLibertiesS, 3) << "the chain's own count comes back";
    }
}

} // namespace

namespace {

void LoadCandidate(int p, int otherStatus) {
    SetStatuses(0x11, static_cast<uint8_t>(otherStatus));
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
}

int ShapeSlotAt(int slot, int p, int otherStatus) {
    LoadCandidate(p, otherStatus);
    return static_cast<int8_t>(CallSlot(slot, p).value);
}

} // namespace

// The reading of the chain below at two liberties: atari'd other chains beside it
// first, then the own stones beyond it. Codes: 3 below, 4 and 7 the lower
// diagonals, 11 two below, 17 and 18 the far knight points, 10 two east, 35 (2,2).
TEST(ShapePredicates, ChainBelowAtTwoLiberties) {
    const std::vector<Stone> besideAndUnder = {{3, 'X'}, {4, 'O'}, {11, 'O'}};
    auto with = [](std::vector<Stone> stones, std::vector<Stone> more) {
        stones.insert(stones.end(), more.begin(), more.end());
        return stones;
    };
    struct Case {
        const char* name;
        int y;
        std::vector<Stone> stones;
        int otherStatus;
        int expected;
    } const cases[] = {
        {"three liberties below: nothing read", 5, {{3, 'X'}, {7, 'O'}, {18, 'X'}, {17, 'X'}}, 0x11, 0},
        {"an other chain beside it in atari", 5,
         {{3, 'X'}, {4, 'O'}, {7, 'O'}, {18, 'X'}, {17, 'X'}}, 0x11, -2},
        {"only marked chains in atari", 5, {{3, 'X'}, {4, 'O'}, {7, 'O'}, {18, 'X'}, {17, 'X'}}, 0x19, 3},
        {"the board edge two below", 8, {{3, 'X'}, {4, 'O'}}, 0x11, 5},
        {"own far knight points", 5, with(besideAndUnder, {{18, 'X'}, {17, 'X'}}), 0x11, 3},
        {"own far knight points, an other stone at (2,2)", 5,
         with(besideAndUnder, {{18, 'X'}, {17, 'X'}, {35, 'O'}}), 0x11, 2},
        {"own knight point below, other one beside", 5, with(besideAndUnder, {{18, 'X'}, {17, 'O'}}),
         0x11, 0},
        {"only the near knight point, backed two east", 5, with(besideAndUnder, {{17, 'X'}, {10, 'X'}}),
         0x11, 3},
        {"only the near knight point", 5, with(besideAndUnder, {{17, 'X'}}), 0x11, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetUpAround(9, 5, c.y, c.stones)) << c.name;
        EXPECT_EQ(ShapeSlotAt(158, At(5, c.y), c.otherStatus), c.expected) << c.name;
    }
}

// The low hane under an own stone below and an other stone on the lower west
// diagonal: codes 9 two above, 13 (-2,-1), 14 (-1,-2), 21 three above, 8 two west.
TEST(ShapePredicates, LowHaneWest) {
    const std::vector<Stone> hane = {{3, 'X'}, {4, 'O'}};
    auto with = [&hane](std::vector<Stone> more) {
        more.insert(more.end(), hane.begin(), hane.end());
        return more;
    };
    struct Case {
        const char* name;
        int y;
        std::vector<Stone> stones;
        int flankSouth;
        Values expected;
    } const cases[] = {
        {"two above on the first line", 3, with({}), 4, {1, 2}},
        {"first line, an own stone at (-2,-1)", 3, with({{13, 'X'}}), 4, {-1, 7}},
        {"first line, an own stone at (-2,-1), two flank liberties", 3, with({{13, 'X'}}), 2, {6, 7}},
        {"short flank, a strong own stone two above", 5, with({{9, 'X'}}), 2, {5, 3}},
        {"short flank, own stone two above at two liberties", 5,
         with({{9, 'X'}, {14, 'O'}, {21, 'O'}}), 2, {0, -2}},
        {"long flank, a stone two above", 5, with({{9, 'X'}}), 4, {0, 0}},
        {"an own stone at (-1,-2)", 5, with({{14, 'X'}}), 4, {4, 3}},
        {"an own stone three above", 5, with({{21, 'X'}}), 4, {0, 3}},
        {"an other stone at (-1,-2), own at (-2,-1)", 5, with({{14, 'O'}, {13, 'X'}}), 4, {-2, 5}},
        {"an own stone on the gate's east side: nothing", 5, with({{10, 'X'}, {14, 'X'}}), 4, {0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetUpAround(9, 5, c.y, c.stones)) << c.name;
        LoadCandidate(At(5, c.y), 0x11);
        shape::SetValues(0, 0);
        shape::scratch.flankLibertiesS = static_cast<int8_t>(c.flankSouth);
        CallSlot(163, At(5, c.y));
        EXPECT_EQ((Values{eng.candidateValueA, eng.candidateValueB}), c.expected) << c.name;
    }
}

// The jump pairs: codes 10 two east and 17 (2,1) own, the other side's stone on the
// candidate at two liberties; a stone short of that adds nothing, not even A.
TEST(ShapePredicates, JumpPairs) {
    const std::vector<Stone> jump = {{0, 'X'}, {3, 'X'}, {10, 'X'}, {17, 'X'},
                                     {16, 'O'}, {22, 'O'}, {29, 'O'}, {35, 'O'}};
    auto with = [&jump](std::vector<Stone> more) {
        more.insert(more.end(), jump.begin(), jump.end());
        return more;
    };
    struct Case {
        const char* name;
        std::vector<Stone> stones;
        Values expected;
    } const cases[] = {
        {"the jumping chain at two liberties", with({}), {6, 4}},
        {"the other side's stone would have one liberty", with({{1, 'O'}, {5, 'X'}, {6, 'X'}, {9, 'X'}}),
         {0, 0}},
        {"the jumping chain with room", {{0, 'X'}, {3, 'X'}, {10, 'X'}, {17, 'X'}}, {0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetUpAround(9, 5, 5, c.stones)) << c.name;
        LoadCandidate(At(5, 5), 0x11);
        shape::SetValues(0, 0);
        CallSlot(155, At(5, 5));
        EXPECT_EQ((Values{eng.candidateValueA, eng.candidateValueB}), c.expected) << c.name;
    }
}
