// The judging engine library as the client sees it: loaded with dlopen, driven
// through its eight exports.
#include "tests/engine/VantorLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

// The kinds of call a step can make: SetMove, UnMove or CanGo.
enum class Op { Move, Undo, Can };

// One call: a move (x, y, colour) expecting a result and its captures, a takeback
// expecting its captures, or a legality question.
struct Step {
    // Undo ignores the point and colour, and Can ignores the captures. The captures are compared
    // place by place, so their order in the table matters.
    Op op;
    int x = 0, y = 0, colour = 0;
    int expect = 1;
    Points captures = {};
};

// Expects the move to be accepted; a move that leaves its own chain without liberties is entered
// this way too, as SetMove places it all the same.
Step Move(int x, int y, int colour, Points captures = {}) {
    return {Op::Move, x, y, colour, 1, std::move(captures)};
}
// A pass is a move at (0,0), and the expected capture list is empty.
Step Pass(int colour) { return {Op::Move, 0, 0, colour, 1, {}}; }
Step Undo(Points captures = {}) { return {Op::Undo, 0, 0, 0, 1, std::move(captures)}; }
Step Can(int x, int y, int colour, int expect) { return {Op::Can, x, y, colour, expect, {}}; }

// Stones of both colours around a ko at (3,3)/(4,3): colour 2 at (3,3) can be
// taken by colour 1 at (4,3).
std::vector<Step> KoShape() {
    // The last two stones are both colour 2, so the table also relies on SetMove not insisting on
    // alternating colours.
    return {Move(3, 2, 1), Move(4, 2, 2), Move(2, 3, 1), Move(5, 3, 2),
            Move(3, 4, 1), Move(4, 4, 2), Move(3, 3, 2)};
}

// The first list is taken by value, so the shared shape is extended in a copy.
std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Each row is a short game on an empty 9-line board. In two_chains_in_row_order the move at (1,1)
// takes (2,1) from row 1 and then (1,2) from row 2, and the takeback must list them in the same
// order. In chain_suicide_placed_anyway CanGo refuses (1,2) to colour 1, yet SetMove puts the
// stone there; the point is then occupied for colour 2 until the takeback frees it.
const Case kCases[] = {
    {"single_capture",
     {Move(1, 1, 2), Move(2, 1, 1), Move(1, 2, 1, {{1, 1}}), Can(1, 1, 2, 0), Can(1, 1, 1, 1)}},
    {"two_chains_in_row_order",
     {Move(2, 1, 2), Move(1, 2, 2), Move(3, 1, 1), Move(2, 2, 1), Move(1, 3, 1),
      Move(1, 1, 1, {{2, 1}, {1, 2}}), Undo({{2, 1}, {1, 2}}), Can(2, 1, 1, 0), Can(1, 2, 1, 0),
      Can(1, 1, 1, 1), Can(1, 1, 2, 0)}},
    {"ko_forbids_immediate_retake",
     Join(KoShape(), {Move(4, 3, 1, {{3, 3}}), Can(3, 3, 2, 0), Can(3, 3, 1, 1)})},
    {"ko_lifted_by_any_move",
     Join(KoShape(), {Move(4, 3, 1, {{3, 3}}), Pass(2), Can(3, 3, 2, 1)})},
    {"takeback_restores_ko_point",
     Join(KoShape(), {Move(4, 3, 1, {{3, 3}}), Pass(2), Can(3, 3, 2, 1), Undo(), Can(3, 3, 2, 0),
                      Undo({{3, 3}}), Can(3, 3, 2, 0), Can(4, 3, 1, 1)})},
    {"recapture_after_threat_makes_new_ko",
     Join(KoShape(), {Move(4, 3, 1, {{3, 3}}), Move(9, 9, 2), Move(9, 8, 1),
                      Move(3, 3, 2, {{4, 3}}), Can(4, 3, 1, 0), Can(4, 3, 2, 1)})},
    {"single_stone_suicide",
     {Move(2, 1, 2), Move(1, 2, 2), Can(1, 1, 1, 0), Can(1, 1, 2, 1)}},
    {"chain_suicide_placed_anyway",
     {Move(1, 1, 1), Move(2, 1, 2), Move(2, 2, 2), Move(1, 3, 2), Can(1, 2, 1, 0),
      Move(1, 2, 1), Can(1, 2, 2, 0), Undo(), Can(1, 2, 2, 1)}},
    {"suicide_that_captures_is_legal",
     {Move(2, 1, 2), Move(1, 2, 2), Move(3, 1, 1), Move(2, 2, 1), Can(1, 1, 1, 1),
      Move(1, 3, 1), Can(1, 1, 1, 1), Can(1, 1, 2, 0)}},
    {"pass_is_legal", {Can(0, 0, 1, 1), Pass(1), Undo()}},
};

// GoogleTest finds this overload through the argument's type and prints the name instead of the
// raw bytes of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExportCases : public ::testing::TestWithParam<Case> {};

// Steps are numbered from 0, in the order of the case's list.
std::string Describe(const Step& step, std::size_t index) {
    return "step " + std::to_string(index) + " at (" + std::to_string(step.x) + "," +
           std::to_string(step.y) + ")";
}

TEST_P(ExportCases, GiveTheJudgingBoardAnswers) {
    VantorLibrary lib;
    ASSERT_EQ(lib.NewEvent(9), 1);
    const auto& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(Describe(step, i));
        // Starting at -1 exposes a successful call that forgot to set the count.
        int count = -1;
        std::array<VantorXY, 81> points{};
        switch (step.op) {
        case Op::Can:
            EXPECT_EQ(lib.CanGo(VantorLibrary::Point(step.x, step.y), step.colour), step.expect);
            // A legality question returns no captures, so the checks below the switch are skipped.
            continue;
        case Op::Move:
            // Stops the case on failure, since the later steps depend on this stone being on the
            // board.
            ASSERT_EQ(lib.SetMove(VantorLibrary::Point(step.x, step.y), step.colour, &count,
                                  points.data()),
                      step.expect);
            break;
        case Op::Undo:
            ASSERT_EQ(lib.UnMove(&count, points.data()), step.expect);
            break;
        }
        // The length must match before the points are compared one by one.
        ASSERT_EQ(count, static_cast<int>(step.captures.size()));
        for (std::size_t k = 0; k < step.captures.size(); ++k)
            EXPECT_EQ(points[k],
                      VantorLibrary::Point(step.captures[k].first, step.captures[k].second))
                << "capture " << k;
        // The buffer was filled with zeros: after two captures, entries 0 and 1 are set and entry
        // 2 must still be 0.
        EXPECT_EQ(points[step.captures.size()], 0) << "nothing written behind the captures";
    }
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ExportCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Relies on a new VantorLibrary starting without a game, whatever tests ran before it.
TEST(Exports, RefuseEverythingBeforeTheFirstGame) {
    VantorLibrary lib;
    // The 7 and the 9s are marks: a refused call must leave the caller's count and points as they
    // were.
    int count = 7;
    VantorXY points[4] = {9, 9, 9, 9};
    int codes[81] = {};
    EXPECT_EQ(lib.SetMove(VantorLibrary::Point(1, 1), 1, &count, points), 0);
    EXPECT_EQ(lib.UnMove(&count, points), 0);
    EXPECT_EQ(lib.DeleteStone(VantorLibrary::Point(1, 1)), 0);
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(1, 1), 1), 0);
    EXPECT_EQ(lib.SetLevel(2), 0);
    EXPECT_EQ(lib.EndEvent(), 0);
    EXPECT_EQ(lib.CalcTerritory(codes), 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(points[0], 9);
    // A bad size must not open a game either, which the refused EndEvent after it shows.
    EXPECT_EQ(lib.NewEvent(8), 0);
    EXPECT_EQ(lib.EndEvent(), 0);
}

TEST(Exports, RefusalsChangeNothing) {
    VantorLibrary lib;
    ASSERT_EQ(lib.NewEvent(9), 1);
    int count = 7;
    VantorXY points[4] = {9, 9, 9, 9};
    EXPECT_EQ(lib.UnMove(&count, points), 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(points[0], 9);
    // The one accepted move of this test; the attempts that follow must leave it as the sole entry
    // in the history.
    ASSERT_EQ(lib.SetMove(VantorLibrary::Point(5, 5), 1, &count, points), 1);
    EXPECT_EQ(lib.SetMove(VantorLibrary::Point(4, 4), 3, &count, points), 0);
    EXPECT_EQ(lib.SetMove(VantorLibrary::Point(4, 4), 0, &count, points), 0);
    EXPECT_EQ(lib.NewEvent(8), 0);
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(5, 5), 2), 0) << "the game survives a bad size";
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(4, 4), 2), 1);
    EXPECT_EQ(lib.SetLevel(5), 0);
    EXPECT_EQ(lib.SetLevel(4), 1);
    EXPECT_EQ(lib.SetLevel(0), 1);
    // EndEvent succeeds, but the game can still be taken back afterwards, as the next call shows.
    EXPECT_EQ(lib.EndEvent(), 1);
    ASSERT_EQ(lib.UnMove(&count, points), 1);
    EXPECT_EQ(lib.UnMove(&count, points), 0) << "the refused move left no history";
}

TEST(Exports, RefusePointsOffTheBoard) {
    VantorLibrary lib;
    ASSERT_EQ(lib.NewEvent(9), 1);
    int count = 0;
    VantorXY points[81] = {};
    // One step past each far edge, a zero or negative column with a valid row, and a raw value far
    // outside the board.
    for (int point : {VantorLibrary::Point(10, 1), VantorLibrary::Point(1, 10),
                      VantorLibrary::Point(0, 3), VantorLibrary::Point(-1, 2), 0x7F7F}) {
        SCOPED_TRACE(point);
        EXPECT_EQ(lib.SetMove(point, 1, &count, points), 0);
        EXPECT_EQ(lib.CanGo(point, 1), 0);
        EXPECT_EQ(lib.DeleteStone(point), 0);
    }
    EXPECT_EQ(lib.DeleteStone(0), 0) << "a pass is no stone";
    EXPECT_EQ(lib.UnMove(&count, points), 0);
    // The limits follow the current size: on 19 lines the corner (19,19) is valid and column 20 is
    // not.
    ASSERT_EQ(lib.NewEvent(19), 1);
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(19, 19), 1), 1);
    // No stone has been placed there, so DeleteStone accepts an empty point as long as it is on
    // the board.
    EXPECT_EQ(lib.DeleteStone(VantorLibrary::Point(19, 19)), 1);
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(20, 19), 1), 0);
}

// The first game is larger and has a stone in its far corner, so the new game must drop both the
// history and the old size.
TEST(Exports, NewEventStartsAFreshGame) {
    VantorLibrary lib;
    ASSERT_EQ(lib.NewEvent(13), 1);
    int count = 0;
    VantorXY points[169] = {};
    ASSERT_EQ(lib.SetMove(VantorLibrary::Point(13, 13), 1, &count, points), 1);
    ASSERT_EQ(lib.NewEvent(9), 1);
    EXPECT_EQ(lib.UnMove(&count, points), 0);
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(13, 13), 1), 0) << "now off the board";
    EXPECT_EQ(lib.CanGo(VantorLibrary::Point(9, 9), 1), 1);
}

TEST(Exports, TerritoryOfAnEmptyBoardIsNobodys) {
    VantorLibrary lib;
    ASSERT_EQ(lib.NewEvent(9), 1);
    // One element more than the 81 points. Everything starts at -5, so the zeros prove that each
    // code was written, and the last element proves that writing stopped at 81.
    std::array<int, 82> codes;
    codes.fill(-5);
    ASSERT_EQ(lib.CalcTerritory(codes.data()), 1);
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(codes[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(codes[81], -5);
}

// Find gives null for a name that is not bound; these three must stay out of reach through the
// library.
TEST(Exports, OnlyTheEightNamesAreBound) {
    VantorLibrary lib;
    for (const char* hidden : {"CalcTerritoryMaps", "GetSuggestion", "ThinkMove"})
        EXPECT_EQ(lib.Find(hidden), nullptr) << hidden;
}

} // namespace
