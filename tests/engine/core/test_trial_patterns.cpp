// The trial patterns of stones with two or more liberties, through the move trial
// for both colours, and the value rules their rows share.
#include "tactics/EngineTactics.h"
#include "tactics/EngineTrialSteps.h"
#include "tests/engine/core/EngineTrialFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::PositionIsTheSaved;
using engine_test::SetUpStones;
using engine_test::Stone;

constexpr int kAnyValue = -1;

// A row through the move trial: settled with its flag, its tactical value and its
// move pairs, the trial value in the side's map, and the position back as saved.
struct PatternCase {
    const char* row;
    std::vector<Stone> stones;
    Stone trial;
    std::function<void(uint8_t own)> prepare;  // statuses and readings the row tests
    int resolved;
    int value;  // kAnyValue: whatever the valuation gives
    int tactical;
    std::vector<Stone> pairs;  // answers recorded with the trial point, in order
};

void RunCase(const PatternCase& c, uint8_t own) {
    SCOPED_TRACE(std::string(c.row) + " colour " + std::to_string(own));
    const int p = PointIndex(c.trial.x, c.trial.y);
    SetUpStones(c.stones, own);
    if (c.prepare)
        c.prepare(own);
    eng.pointFlags[p] |= 0x10;
    eng.movePairBytes = 0;
    const EngineResult tried = CallSlot(93, p, own, 0);
    ASSERT_FALSE(tried.refused);
    EXPECT_EQ(eng.trial.resolved, c.resolved);
    if (c.value != kAnyValue) {
        EXPECT_EQ(tried.value, c.value);
    }
    EXPECT_EQ(TrialValueEntry(p, own), tried.value);
    EXPECT_EQ(static_cast<int8_t>(TacticalEntry(p, own)), c.tactical);
    ASSERT_EQ(eng.movePairBytes, 4 * static_cast<int>(c.pairs.size()));
    for (std::size_t i = 0; i < c.pairs.size(); ++i) {
        EXPECT_EQ(eng.movePairs[i].point, p);
        EXPECT_EQ(eng.movePairs[i].answer & 0x1FF, PointIndex(c.pairs[i].x, c.pairs[i].y));
    }
    EXPECT_TRUE(PositionIsTheSaved());
}

void SavedInfluenceAt(int x, int y, uint8_t own, int forOwn) {
    engine_test::SetSavedInfluence(PointIndex(x, y), own, forOwn);
}

// The chain at (x, y) settled in the position and in its saved copy.
void SettleChainAt(int x, int y) {
    const uint8_t chain = eng.board[PointIndex(x, y)] & 0x7F;
    eng.chains.status[chain] = eng.saved.chains.status[chain] = 0xF1;
}

TEST(TrialPatterns, RowsSettleAlikeForEitherColour) {
    const PatternCase cases[] = {
        // K1: the corner stone under an own stone, the opposing stones two lines away.
        {"K1",
         {{19, 18, 'o'}, {17, 19, 'o'}, {17, 18, 'o'}, {18, 17, 'o'}, {16, 19, 'x'}, {16, 18, 'x'}, {17, 16, 'x'}},
         {19, 19, 'o'}, nullptr, 1, kAnyValue, 7, {{17, 17, 'o'}}},
        // H0: a first-line own eye filled.
        {"H0", {{10, 18, 'o'}, {9, 19, 'o'}, {11, 19, 'o'}}, {10, 19, 'o'},
         [](uint8_t own) { SavedInfluenceAt(10, 19, own, 8); }, 1, 0, 0, {}},
        // S2: the second-line stone under an own pair, between three opposing
        // stones; the own side wants (-2,-1).
        {"S2",
         {{3, 17, 'o'}, {2, 17, 'o'}, {2, 18, 'x'}, {4, 18, 'x'}, {1, 18, 'x'}},
         {3, 18, 'o'}, nullptr, 1, kAnyValue, 10, {{1, 17, 'o'}}},
        // C0: an own eye in the open filled.
        {"C0", {{9, 10, 'o'}, {11, 10, 'o'}, {10, 9, 'o'}, {10, 11, 'o'}}, {10, 10, 'o'},
         [](uint8_t own) { SavedInfluenceAt(10, 10, own, 8); }, 1, 0, 0, {}},
        // C11: the push between opposing stones whose trial chain can be taken.
        {"C11",
         {{10, 4, 'o'}, {9, 3, 'x'}, {11, 3, 'x'}, {11, 2, 'x'}, {11, 1, 'x'}, {12, 1, 'o'}, {12, 2, 'o'},
          {12, 3, 'o'}, {9, 4, 'x'}, {10, 5, 'x'}},
         {10, 3, 'o'}, [](uint8_t) { SettleChainAt(10, 4); }, 1, 0, 0, {}},
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// Stones given by their offset from the trial point (x, y), as the rows name them.
struct Offset {
    int dx, dy;
    char who;
};
std::vector<Stone> Around(int x, int y, const std::vector<Offset>& offsets) {
    std::vector<Stone> stones;
    for (const Offset& o : offsets)
        stones.push_back({x + o.dx, y + o.dy, o.who});
    return stones;
}

// The second-line rows with the point above opposing and both sides empty, or
// the point above empty: one position per row, the trial stone at (10,18) unless
// the row wants the edge beside it, with the row's settling, tactical value and
// move pairs.
TEST(TrialPatterns, SecondLineOpenSideRows) {
    const auto open = [](int x, const char* row, const std::vector<Offset>& stones, int resolved,
                         int tactical, const std::vector<Offset>& pairs,
                         std::function<void(uint8_t)> prepare = nullptr) {
        return PatternCase{row, Around(x, 18, stones), {x, 18, 'o'}, std::move(prepare), resolved,
                           kAnyValue, tactical, Around(x, 18, pairs)};
    };
    const PatternCase cases[] = {
        open(10, "S24", {{-1, -1, 'o'}, {0, -1, 'x'}, {1, -1, 'x'}}, 2, 4, {}),
        open(10, "S31", {{-1, -1, 'o'}, {-2, -1, 'o'}, {3, -1, 'o'}, {0, -1, 'x'}}, 1, 8, {}),
        open(10, "S32", {{-1, -1, 'o'}, {-2, -1, 'o'}, {2, -1, 'o'}, {0, -1, 'x'}}, 1, 10, {{1, 0, 'o'}}),
        open(2, "S34",
             {{0, -2, 'o'}, {2, -1, 'o'}, {1, -2, 'o'}, {2, -2, 'o'}, {0, -1, 'x'}, {1, -1, 'x'}, {2, 0, 'x'}},
             1, 8, {{-1, -1, 'o'}, {-1, -2, 'o'}}, [](uint8_t) { SettleChainAt(4, 18); }),
        open(10, "S35", {{2, -2, 'o'}, {2, -1, 'o'}, {0, -1, 'x'}, {1, -2, 'x'}}, 1, 1, {{1, 0, 'o'}}),
        open(2, "S38", {{2, -1, 'o'}, {0, -1, 'x'}, {1, -3, 'x'}}, 1, 4, {{1, 0, 'o'}}),
        open(2, "S39", {{2, -1, 'o'}, {3, -2, 'o'}, {0, -1, 'x'}, {1, -3, 'x'}}, 1, 4, {{1, 0, 'o'}}),
        open(10, "S40", {{1, 0, 'o'}, {-1, -1, 'o'}, {2, 0, 'x'}, {1, -2, 'x'}}, 1, 3, {}),
        open(4, "S41",
             {{-1, -1, 'o'}, {-2, 0, 'o'}, {-2, 1, 'o'}, {-1, -2, 'o'}, {-1, 0, 'x'}, {-1, 1, 'x'}, {1, -1, 'x'},
              {-2, -1, 'x'}, {-3, 0, 'x'}},
             1, 10, {{0, -1, 'o'}}),
        open(10, "S44", {{-1, -1, 'o'}, {-2, -1, 'o'}, {-1, 0, 'x'}, {1, -1, 'x'}, {-2, 0, 'x'}, {-4, -1, 'x'}},
             1, 10, {{-3, -1, 'o'}}),
        open(10, "S47",
             {{-1, -1, 'o'}, {-2, -1, 'o'}, {-3, 0, 'o'}, {-1, 0, 'x'}, {-2, 0, 'x'}, {-3, -1, 'x'}, {-4, -1, 'x'}},
             1, 8, {{0, -1, 'o'}, {-2, -2, 'o'}}),
        open(10, "S48", {{2, 0, 'o'}, {1, -2, 'o'}, {0, -2, 'o'}, {1, 0, 'x'}, {-1, -1, 'x'}, {2, -1, 'x'}}, 1, 8,
             {{0, -1, 'o'}, {1, -1, 'o'}}),
        open(10, "S51", {{1, -1, 'o'}, {1, 1, 'x'}, {-2, 0, 'x'}}, 1, 10, {{3, 1, 'o'}, {2, 0, 'o'}}),
        open(10, "S52",
             {{-1, -1, 'o'}, {-2, 0, 'o'}, {0, -2, 'o'}, {-3, 0, 'o'}, {-2, -1, 'x'}, {-1, -2, 'x'}, {-2, -2, 'x'},
              {-4, 0, 'x'}, {-4, -1, 'x'}},
             1, 0, {}),
        open(10, "S54", {{2, -1, 'o'}, {-1, -1, 'x'}, {1, -2, 'x'}}, 1, 3, {{1, -1, 'o'}},
             [](uint8_t own) { SavedInfluenceAt(12, 17, own, 0); }),
        // Without influence of its own the stone two points up is too weak to lean on.
        open(10, "S54, weak", {{2, -1, 'o'}, {-1, -1, 'x'}, {1, -2, 'x'}}, 0, 0, {},
             [](uint8_t own) { SavedInfluenceAt(12, 17, own, -2); }),
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// First-line rows, the trial stone on the edge row at (10,19) unless the row wants
// the board's side near it.
TEST(TrialPatterns, FirstLineRows) {
    const auto edge = [](int x, const char* name, const std::vector<Offset>& stones, int tactical,
                         const std::vector<Offset>& pairs) {
        return PatternCase{name, Around(x, 19, stones), {x, 19, 'o'}, nullptr, 1,
                           kAnyValue, tactical, Around(x, 19, pairs)};
    };
    const PatternCase cases[] = {
        edge(10, "J1", {{-1, -1, 'o'}, {-2, -2, 'o'}, {-1, 0, 'x'}, {1, -1, 'x'}, {-2, 0, 'x'}}, 10,
             {{-4, 0, 'o'}, {-3, -1, 'o'}}),
        edge(10, "J3", {{-2, -1, 'o'}, {-1, -2, 'o'}, {-3, 0, 'o'}, {-1, 0, 'x'}, {-2, 0, 'x'}, {-3, -1, 'x'}}, 12,
             {{0, -1, 'o'}, {1, 0, 'o'}}),
        edge(17, "Q3", {{0, -1, 'o'}, {1, -2, 'o'}, {-2, -2, 'o'}, {-1, -1, 'x'}, {1, -1, 'x'}, {0, -3, 'x'}}, 0,
             {}),
        edge(10, "U2",
             {{-1, -1, 'o'}, {1, -1, 'o'}, {0, -2, 'o'}, {-1, -2, 'o'}, {-2, -2, 'x'}, {2, -2, 'x'}, {1, -2, 'x'},
              {-1, -3, 'x'}, {0, -3, 'x'}},
             6, {}),
        edge(10, "Z1", {{-1, -2, 'o'}, {0, -2, 'x'}}, 0, {}),
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// Open-board rows with an own stone below the trial stone, at (10,10) unless the
// row wants the board's side near it.
TEST(TrialPatterns, OpenBoardRowsOverAnOwnStone) {
    const auto open = [](int x, int y, const char* name, const std::vector<Offset>& stones, int tactical,
                         const std::vector<Offset>& pairs) {
        PatternCase c{name, {}, {x, y, 'o'}, nullptr, 1, kAnyValue, tactical, {}};
        for (const Offset& o : stones)
            c.stones.push_back({x + o.dx, y + o.dy, o.who});
        for (const Offset& o : pairs)
            c.pairs.push_back({x + o.dx, y + o.dy, o.who});
        return c;
    };
    const PatternCase cases[] = {
        open(10, 10, "C7", {{0, 1, 'o'}, {1, -1, 'o'}, {0, -1, 'x'}, {1, 0, 'x'}, {-2, 0, 'x'}}, 10, {{1, 1, 'o'}}),
        open(16, 10, "C15", {{0, 1, 'o'}, {-1, 0, 'x'}, {1, 0, 'x'}, {1, 2, 'x'}}, 10, {{0, -1, 'o'}, {1, 1, 'o'}}),
        open(10, 10, "C19", {{0, 1, 'o'}, {-1, 2, 'o'}, {-1, 1, 'x'}, {0, 2, 'x'}, {-1, 3, 'x'}}, 0, {}),
        open(10, 16, "C20", {{0, 1, 'o'}, {-1, 1, 'x'}, {0, 2, 'x'}, {2, 1, 'x'}}, 0, {}),
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// Open-board rows with an opposing stone or an empty point below the trial stone.
TEST(TrialPatterns, OpenBoardRowsOverAnOpposingStoneOrAGap) {
    const auto open = [](int x, const char* name, const std::vector<Offset>& stones, int resolved, int tactical,
                         const std::vector<Offset>& pairs, std::function<void(uint8_t)> prepare = nullptr) {
        PatternCase c{name, {}, {x, 10, 'o'}, std::move(prepare), resolved, kAnyValue, tactical, {}};
        for (const Offset& o : stones)
            c.stones.push_back({x + o.dx, 10 + o.dy, o.who});
        for (const Offset& o : pairs)
            c.pairs.push_back({x + o.dx, 10 + o.dy, o.who});
        return c;
    };
    const PatternCase cases[] = {
        open(10, "C45", {{-1, 1, 'o'}, {-2, 0, 'o'}, {-2, -1, 'o'}, {0, 1, 'x'}, {-2, 2, 'x'}, {-2, 1, 'x'}}, 1, 0,
             {{1, 0, 'o'}}, [](uint8_t) { SettleChainAt(8, 11); }),
        open(10, "C49", {{0, 1, 'x'}, {-1, -1, 'x'}, {-2, 0, 'x'}}, 2, 0, {}),
        open(10, "C51", {{0, -2, 'o'}, {-1, -2, 'o'}, {1, -3, 'o'}, {0, 1, 'x'}, {1, -2, 'x'}, {0, -3, 'x'}}, 1, 10,
             {{1, -1, 'o'}}),
        open(16, "C58", {{1, -2, 'o'}, {2, -1, 'o'}, {-1, 1, 'x'}, {1, 1, 'x'}, {2, 0, 'x'}}, 1, 4, {}),
        open(4, "C62", {{0, 2, 'o'}, {0, -2, 'x'}, {-1, 2, 'x'}, {-1, 3, 'x'}}, 1, 5, {}),
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// Self-atari rows of the open board over an own chain short of liberties: the
// opponent takes at (0,-1) and the trial side answers.
TEST(TrialPatterns, SelfAtariRowsOverAnOwnChainInAtari) {
    const std::vector<Offset> around = {{0, 1, 'o'}, {-1, -1, 'o'}, {1, -1, 'o'}, {-1, 0, 'x'},
                                        {1, 0, 'x'}, {-1, 1, 'x'}, {1, 1, 'x'}, {0, 2, 'x'}};
    const auto row = [&around](const char* name, Offset extra) {
        std::vector<Offset> stones = around;
        stones.push_back(extra);
        return PatternCase{name, Around(10, 10, stones), {10, 10, 'o'}, nullptr, 1, kAnyValue, 1, {}};
    };
    const PatternCase cases[] = {row("F1", {0, -2, 'o'}), row("F2", {0, -2, 'x'})};
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// The second-line rows with an own stone above, or an opposing stone above and
// a stone beside.
TEST(TrialPatterns, SecondLineRowsBesideTheStoneAbove) {
    const auto row = [](int x, const char* name, const std::vector<Offset>& stones, int resolved,
                        int tactical, const std::vector<Offset>& pairs) {
        return PatternCase{name, Around(x, 18, stones), {x, 18, 'o'}, nullptr, resolved,
                           kAnyValue, tactical, Around(x, 18, pairs)};
    };
    const PatternCase cases[] = {
        row(3, "S3", {{0, -1, 'o'}, {-1, 0, 'x'}, {1, 0, 'x'}, {-2, 0, 'x'}}, 1, 10, {}),
        row(10, "S4", {{0, -1, 'o'}, {-1, -1, 'o'}, {-2, -1, 'o'}, {-1, 0, 'x'}, {1, 0, 'x'}, {-2, 0, 'x'}}, 1, 8,
            {{-3, 0, 'o'}}),
        row(10, "S11", {{0, -1, 'o'}, {-2, 0, 'o'}, {-1, 0, 'x'}, {-2, -1, 'x'}}, 2, 0, {}),
        row(10, "S12", {{0, -1, 'o'}, {-1, -1, 'o'}, {-2, 0, 'o'}, {-4, -1, 'o'}, {-1, 0, 'x'}, {1, -1, 'x'},
                        {-2, -1, 'x'}},
            1, 14, {}),
        row(10, "S13", {{0, -1, 'o'}, {1, -1, 'o'}, {1, 1, 'x'}, {-2, 0, 'x'}}, 1, 10, {{3, 1, 'o'}, {2, 0, 'o'}}),
        row(10, "S18", {{-1, -1, 'o'}, {-1, 0, 'x'}, {0, -1, 'x'}, {2, 0, 'x'}, {-3, -1, 'x'}}, 1, 10, {}),
        row(10, "S21", {{-1, -1, 'o'}, {0, -2, 'o'}, {-2, -1, 'o'}, {-1, 0, 'x'}, {0, -1, 'x'}, {-2, 0, 'x'},
                        {-4, -1, 'x'}},
            1, 8, {{1, -1, 'o'}, {-3, -1, 'o'}}),
        row(10, "S22", {{-1, -1, 'o'}, {-2, 0, 'o'}, {-1, 0, 'x'}, {0, -1, 'x'}, {1, -1, 'x'}}, 2, 1, {}),
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

// C16 sets the saved-position copy aside while it reads the two captures and
// puts it back byte for byte, whether both captures work or the first is refused
// (a second opposing stone beside gives the chain below too many liberties).
TEST(TrialPatterns, DoubleTwoWayCaptureLeavesTheSavedCopyAsItFoundIt) {
    const std::vector<Stone> bothWays = {{10, 11, 'o'}, {9, 10, 'x'}, {11, 10, 'x'}};
    std::vector<Stone> refused = bothWays;
    refused.push_back({12, 10, 'x'});
    for (const auto& [stones, settles] : {std::pair{bothWays, true}, std::pair{refused, false}})
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
            SCOPED_TRACE(std::to_string(own) + (settles ? " both ways" : " refused"));
            const int p = PointIndex(10, 10);
            SetUpStones(stones, own);
            for (const Stone& s : stones)
                SettleChainAt(s.x, s.y);
            eng.pointFlags[p] |= 0x10;
            std::vector<uint8_t> before(sizeof(SavedPosition));
            std::memcpy(before.data(), &eng.saved, before.size());
            CallSlot(93, p, own, 0);
            EXPECT_EQ(eng.trial.resolved != 0, settles);
            EXPECT_EQ(std::memcmp(before.data(), &eng.saved, before.size()), 0);
            EXPECT_TRUE(PositionIsTheSaved());
        }
}

TEST(TrialPatterns, ValueRules) {
    using namespace engine::trial_rows;
    struct Case {
        int (*rule)(int);
        int in, out;
    };
    const Case cases[] = {
        // The ladder bonus of C48: half the part above 0x20, at most 18, only from 0x20 to 0x9F.
        {LadderBonus, 0x40, 0x50}, {LadderBonus, 0x90, 0xA2}, {LadderBonus, 0x1F, 0x1F}, {LadderBonus, 0xA0, 0xA0},
        // Two cuts that work: the smaller one's gain above 0x20 is halved.
        {HalvedCutValue, 0x30, 0x28}, {HalvedCutValue, 0x31, 0x29}, {HalvedCutValue, 0x20, 0x20},
        // Less 6 never gives less than 1.
        {LessSix, 7, 1}, {LessSix, 6, 1}, {LessSix, 0, 1}, {LessSix, 0x40, 0x3A},
        // The +6 of a winning continuation holds at 255 instead of wrapping to worthless.
        {PlusSix, 250, 255}, {PlusSix, 249, 255}, {PlusSix, 0x20, 0x26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule(c.in), c.out) << c.in;
}

// The push between two opposing stones that no row takes up goes to the cut
// evaluation; with every continuation worth 0x30, cutting on both sides halves
// the gain above 0x20, cutting on one side keeps it.
TEST(TrialPatterns, CutEvaluationWeighsTheSidesLeftOpen) {
    struct Case {
        const char* sides;
        std::vector<Stone> extra;
        int value;
    };
    const Case cases[] = {
        {"both open", {}, 0x28},
        {"own stone on the lower left", {{9, 11, 'o'}}, 0x30},
    };
    const int p = PointIndex(10, 10);
    for (const Case& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
            SCOPED_TRACE(std::string(c.sides) + " colour " + std::to_string(own));
            std::vector<Stone> stones = {{10, 9, 'x'}, {10, 11, 'x'}};
            stones.insert(stones.end(), c.extra.begin(), c.extra.end());
            SetUpStones(stones, own);
            eng.pointFlags[p] |= 0x10;
            engineDispatchTable[101] = [](EngineArgs) { return Accepted(0x30); };
            const EngineResult tried = CallSlot(93, p, own, 0);
            EngineInitialize();
            ASSERT_FALSE(tried.refused);
            EXPECT_EQ(eng.trial.resolved, 2);
            EXPECT_EQ(tried.value, c.value);
            EXPECT_EQ(TrialValueEntry(p, own), c.value);
            EXPECT_TRUE(PositionIsTheSaved());
        }
}

// Counts the plays the pattern rows ask about while a trial runs.
int playQuestions = 0;
EngineRoutine askedPlay = nullptr;
EngineResult CountPlayQuestion(EngineArgs in) {
    ++playQuestions;
    return askedPlay(in);
}

// A first-line stone with the two-way capture's shape inward, (0,-1) of the edge
// view opposing: the edge family asks nothing, and the inner families and the
// two-way capture never see the point.
// C30's shape by the edge with its test failed (the chain below has five
// liberties, not two), and C31's mirror in the half-turned view likewise: no row
// acted, so the cut is weighed (it reads the trial chain first, which nothing
// else of this family does).
int cutReadings = 0;
EngineRoutine realChainReading = nullptr;
EngineResult CountCutReading(EngineArgs in) {
    ++cutReadings;
    return realChainReading(in);
}

TEST(TrialPatterns, APushRowWhoseTestFailsLeavesTheCutEvaluation) {
    const int p = PointIndex(17, 10);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        SetUpStones({{17, 9, 'x'}, {17, 11, 'x'}, {18, 11, 'x'}, {19, 11, 'x'}, {16, 11, 'o'}}, own);
        eng.pointFlags[p] |= 0x10;
        engineDispatchTable[101] = [](EngineArgs) { return Accepted(0x30); };
        realChainReading = engineDispatchTable[221];
        engineDispatchTable[221] = CountCutReading;
        cutReadings = 0;
        const EngineResult tried = CallSlot(93, p, own, 0);
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        EXPECT_GE(cutReadings, 1);
        EXPECT_EQ(eng.trial.resolved, 2);
        EXPECT_EQ(tried.value, 0x30);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

TEST(TrialPatterns, FirstLinePointsStayWithTheEdgeFamilies) {
    const int p = PointIndex(10, 19);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        SetUpStones({{10, 18, 'x'}, {9, 19, 'x'}, {9, 18, 'o'}, {8, 18, 'o'}, {9, 17, 'x'}, {11, 19, 'o'}}, own);
        for (const Stone s : {Stone{9, 18, 'o'}, Stone{9, 19, 'x'}, Stone{9, 17, 'x'}})
            SettleChainAt(s.x, s.y);
        ASSERT_FALSE(CallSlot(40, p, own).refused);
        ASSERT_GE(eng.playResultLiberties, 2);
        eng.trial.point = static_cast<uint16_t>(p);
        eng.trial.resolved = 0;
        eng.currentSide = own;
        askedPlay = engineDispatchTable[147];
        engineDispatchTable[147] = CountPlayQuestion;
        playQuestions = 0;
        CallSlot(112, p);
        engineDispatchTable[147] = askedPlay;
        EXPECT_EQ(playQuestions, 0);
        EXPECT_EQ(eng.trial.resolved, 0);
        EXPECT_EQ(TacticalEntry(p, OtherColour(own)), 0);
    }
}

// Next to the corner group N comes first: N1 settles although the ordinary switch
// would have stopped at Q1, whose shape matches but whose further test fails.
TEST(TrialPatterns, NextToACornerGroupNComesFirst) {
    const int p = PointIndex(18, 19);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        SetUpStones({{18, 18, 'o'}, {18, 16, 'o'}, {16, 18, 'o'}, {17, 18, 'x'}, {17, 17, 'x'}, {16, 19, 'x'}}, own);
        eng.pointFlags[p] |= 0x10;
        eng.movePairBytes = 0;
        CallSlot(93, p, own, 0);
        EXPECT_EQ(eng.trial.resolved, 1);
        EXPECT_EQ(eng.movePairBytes, 0);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

} // namespace
