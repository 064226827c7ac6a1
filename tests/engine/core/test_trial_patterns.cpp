// The trial patterns of stones with two or more liberties, through the move trial
// for both colours, and the value rules their rows share.
#include "engine/core/tactics/EngineTactics.h"
#include "engine/core/tactics/EngineTrialSteps.h"
#include "tests/engine/core/EnginePosition.h"
#include "tests/engine/core/EngineSavedPosition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::PositionIsTheSaved;

struct Stone {
    int x, y;  // frame coordinates, y growing southward: y = 19 is the edge below
    char who;  // 'o' the trial side, 'x' the other
};

void SetUpStones(const std::vector<Stone>& stones, uint8_t own) {
    std::vector<std::string> rows(19, std::string(19, '.'));
    for (const Stone& s : stones)
        rows[static_cast<std::size_t>(19 - s.y)][static_cast<std::size_t>(s.x - 1)] =
            (s.who == 'o') == (own == 1) ? 'X' : 'O';
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    eng.sideToMove = own;
    engine_test::EvaluateAndSave();
}

// A reading in the trial side's terms, stored as the engine keeps it.
int8_t ForSide(uint8_t own, int forOwn) { return static_cast<int8_t>(own == 1 ? forOwn : -forOwn); }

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
    const int p = PointIndex(x, y);
    eng.influence[p] = eng.saved.influence[p] = ForSide(own, forOwn);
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
    };
    for (const PatternCase& c : cases)
        for (const uint8_t own : {uint8_t{1}, uint8_t{2}})
            RunCase(c, own);
}

} // namespace
