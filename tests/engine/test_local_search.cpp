// The local tactical search behind the trial of a point without the candidate
// bit, and the follow-up evaluator's threat adjustment and atari follow-up.
#include "engine/EngineGlue.h"
#include "tactics/EngineTactics.h"
#include "tests/engine/CorpusGames.h"
#include "tests/engine/core/EnginePosition.h"
#include "tests/engine/core/EngineSavedPosition.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace engine;
using engine_test::PositionIsTheSaved;

// Counts calls to the stub below, which stands in for the pattern frame's slots and accepts
// without judging anything.
int patternCalls = 0;
EngineResult CountPatternCall(EngineArgs) {
    ++patternCalls;
    return Accepted();
}

// A 19x19 corpus game played through the library glue up to `moves`.
void PlayCorpusGame(const char* game, int moves) {
    // The state is cleared before the start and the new game, so nothing from an earlier test
    // reaches the position. A record shorter than the asked number of moves is played to its end.
    ResetEngineState();
    vantor::EngineStart();
    vantor::EngineNewGame();
    const auto record = engine_test::SgfMoves(engine_test::CorpusGame(game));
    for (int i = 0; i < moves && i < static_cast<int>(record.size()); ++i)
        vantor::EnginePlay(record[i].first, static_cast<uint16_t>(record[i].second));
}

// Needs the position on the board already, since it reads the engine's cells. The generator's raw
// numbers are used with a fixed seed, so the same points come up on each platform. A point can be
// drawn twice, and after 4000 tries the list may be shorter than asked.
std::vector<int> EmptyPoints(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> points;
    for (int tries = 0; tries < 4000 && static_cast<int>(points.size()) < count; ++tries) {
        const int p = 1 + static_cast<int>(random() % kLastPoint);
        if (eng.board[p] == 0)
            points.push_back(p);
    }
    return points;
}

// Tries each point without the candidate bit at the level; the search decides
// and the pattern frame is never asked.
void SearchPointsAtLevel(uint8_t level, const std::vector<int>& points) {
    // The level is set before the position is evaluated and saved, so the saved state already
    // includes it.
    eng.header.level = level;
    engine_test::EvaluateAndSave();
    patternCalls = 0;
    engineDispatchTable[112] = CountPatternCall;
    engineDispatchTable[113] = CountPatternCall;
    const uint8_t side = eng.sideToMove;
    for (int p : points) {
        SCOPED_TRACE(p);
        // Clearing this bit makes slot 93 treat the point as one without the candidate mark, which
        // is the path under test.
        eng.pointFlags[p] &= static_cast<uint8_t>(~0x10);
        const EngineResult tried = CallSlot(93, p, side, 0x24);
        ASSERT_FALSE(tried.refused);
        EXPECT_GE(tried.value, 1);
        EXPECT_LE(tried.value, 255);
        EXPECT_EQ(eng.trial.point, p);
        // The first two bytes of the node store hold its fill mark, low byte first: bytes 20 and 1
        // mean 20 + 256 = 276. It must stay inside the store.
        EXPECT_LT(eng.search.nodes[0] | eng.search.nodes[1] << 8, kSearchNodeBytes);
        // Checked after each point, because the next trial starts from whatever this one left
        // behind.
        EXPECT_TRUE(PositionIsTheSaved());
    }
    EngineInitialize();
    EXPECT_EQ(patternCalls, 0);
}

TEST(LocalSearch, CorpusPointsAtLevelSevenAreSearchedAndPutBack) {
    PlayCorpusGame("game19-1.sgf", 80);
    SearchPointsAtLevel(7, EmptyPoints(20, 80));
}

TEST(LocalSearch, LevelFiveAndBelowGiveTheEntryValueWithoutAChild) {
    PlayCorpusGame("game19-2.sgf", 40);
    const std::vector<int> points = EmptyPoints(4, 5);
    for (const uint8_t level : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(int(level));
        eng.header.level = level;
        // Evaluated and saved again for each level, as the header has just changed.
        engine_test::EvaluateAndSave();
        for (int p : points)
            for (const int entry : {0, 0x17, 0x30}) {
                eng.pointFlags[p] &= static_cast<uint8_t>(~0x10);
                const EngineResult tried = CallSlot(93, p, eng.sideToMove, entry);
                // The result is the entry value itself, raised to 1 when it is 0: 0x17 stays 0x17.
                EXPECT_EQ(tried.value, entry == 0 ? 1 : entry);
                // A fill mark of 20 is a node at offset 14 plus its 6 leading bytes, with no
                // candidate entries behind it.
                EXPECT_EQ(eng.search.nodes[0], 20) << "root and trial node only";
                EXPECT_EQ(eng.search.maxDepth, 1);
                EXPECT_TRUE(PositionIsTheSaved());
            }
    }
}

// Adds nine candidates out of order, checks that they are kept sorted, and then checks which of
// them survive the trim.
TEST(LocalSearch, TrimKeepsTheLeadersAndOrderOfEqualPriorities) {
    engine_test::SetUpEmptyBoard(9);
    eng.header.level = 7;  // h = 3, width 3
    eng.search.width = 3;
    constexpr int node = 14;
    eng.search.nodes.fill(0);
    // The node is built by hand: the fill mark points just behind its 6 leading bytes, where the
    // first entry will go. The byte at node + 4 counts the entries.
    eng.search.nodes[0] = node + 6;
    // Points 100 to 108 get these priorities in turn. Sorted from the highest they read 9, 8, 7,
    // 5, 4, 4, 3, 2, 1; the two 4s belong to 101 and 103 and keep the order in which they were
    // added.
    const int priorities[] = {9, 4, 8, 4, 7, 2, 5, 1, 3};
    for (int i = 0; i < 9; ++i)
        AddSearchCandidate(node, 100 + i, priorities[i]);
    // Entries take four bytes each and begin with the point, low byte first; entry 2 begins at 14
    // + 6 + 8 = 28.
    auto entry = [](int k, int byte) { return eng.search.nodes[static_cast<std::size_t>(node + 6 + 4 * k + byte)]; };
    ASSERT_EQ(eng.search.nodes[node + 4], 9);
    const int sorted[] = {100, 102, 104, 106, 101, 103, 108, 105, 107};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(entry(k, 0) | entry(k, 1) << 8, sorted[k]) << k;
    // Keeps more entries than the width of 3, because a priority close enough to the third one
    // stays. Both 4s lie exactly on the limit and survive.
    TrimSearchCandidates(node, 10);
    // The third priority is 7: below 7 - 3 = 4 goes, so 3, 2 and 1 are dropped.
    ASSERT_EQ(eng.search.nodes[node + 4], 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(entry(k, 0) | entry(k, 1) << 8, sorted[k]) << k;
    // The fill mark moves back to the end of the shortened list, 14 + 6 + 24 = 44, so the next
    // node can use the room of the dropped entries.
    EXPECT_EQ(eng.search.nodes[0], node + 6 + 4 * 6);
}

TEST(FollowUp, AdjustByThreatFollowsTheFloorOfTheSide) {
    engine_test::SetUpEmptyBoard(9);
    eng.trial.point = static_cast<uint16_t>(engine_test::At(5, 5));
    eng.currentSide = eng.sideToMove = 2;
    eng.threatFloors[0] = 9;  // colour 2's floor
    // With this floor the value 0x13 is left alone, 0x21 = 33 rises by 5 to 38, and 0x18 = 24 gets
    // half of 5, rounded down, to reach 26.
    EXPECT_EQ(CallSlot(121, 0x13).value, 0x13);
    EXPECT_EQ(CallSlot(121, 0x21).value, 0x21 + 5);
    EXPECT_EQ(CallSlot(121, 0x18).value, 0x18 + 2) << "half below an even balance";
    // The largest floor would push 0xF0 past a byte, so the result stops at 255.
    eng.threatFloors[0] = 255;
    EXPECT_EQ(CallSlot(121, 0xF0).value, 255);
    // The floor at index 0 is still 255, so the unchanged value shows that it is not read for
    // colour 1.
    eng.currentSide = 1;
    EXPECT_EQ(CallSlot(121, 0x21).value, 0x21) << "colour 1 reads the other floor";
}

int atariCalls = 0;
// Hands its first argument back as the result, so the caller gets an accepted value to go on with.
EngineResult CountAtariCall(EngineArgs in) {
    ++atariCalls;
    return Accepted(in.a);
}

TEST(FollowUp, ACornerTrialGoesStraightToTheAtariFollowUp) {
    engine_test::SetUpEmptyBoard(9);
    engine_test::EvaluateAndSave();
    eng.trial.point = static_cast<uint16_t>(engine_test::At(1, 1));
    // With this entry set, slot 120 itself refuses. It stays set for the call of slot 119, where
    // the counting stub has taken the place of slot 120.
    eng.trial.pendingPair[0] = 3;
    EXPECT_TRUE(CallSlot(120).refused) << "a record pair is pending";
    atariCalls = 0;
    engineDispatchTable[120] = CountAtariCall;
    // The result is not looked at; what matters is that slot 119 reaches slot 120 exactly once.
    CallSlot(119);
    EngineInitialize();
    EXPECT_EQ(atariCalls, 1);
}

} // namespace

namespace {

// The other colour's living groups around a lone stone at (5,5): an empty point
// beside it that such a group has taken in counts that group and nothing around it.
TEST(LocalSearch, ContestingGroupsCountTheGroupsOnAndAroundTheNeighbours) {
    struct Place {
        // The group is an index into the test's own numbering, 0 to 2 for the other colour and -1
        // for an own group; it is turned into an engine group number below.
        int x, y, group;
    };
    // The row with (6,4) places its group beside two empty neighbours of the stone, (5,4) and
    // (6,5), and still expects 1, so a group reached twice counts once.
    struct Case {
        const char* name;
        std::vector<Place> groups;
        int expected;
    } const cases[] = {
        {"nothing around", {}, 0},
        {"an other stone beside an empty neighbour", {{6, 4, 1}}, 1},
        {"an empty neighbour taken in by an other group", {{5, 4, 1}}, 1},
        {"a taken-in neighbour speaks for its group alone", {{5, 4, 1}, {5, 3, 2}}, 1},
        {"a taken-in neighbour of a group without life", {{5, 4, 0}, {5, 3, 2}}, 0},
        {"two groups on two sides", {{5, 4, 1}, {5, 6, 2}}, 2},
        {"an own group taken in looks around", {{5, 4, -1}, {5, 3, 2}}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine_test::SetUpPosition({
            ".........", ".........", ".........", ".........", "....X....",
            ".........", ".........", ".........", "........."}));
        const uint8_t chain = eng.board[engine_test::At(5, 5)];
        // Numbers and tables are cleared for each case, so groups of the previous case cannot be
        // counted again.
        eng.groupNumber = ValueMap{};
        eng.groups = GroupTables{};
        // Groups 0 to 2 are the other colour's, group 0 without life; -1 is an own
        // group.
        const int other = (chain & 1) ? 2 : 3;
        const int groupFor[] = {other, other + 2, other + 4};
        // This status value is what sets the living groups apart from group 0, whose status stays
        // zero.
        eng.groups.status[groupFor[1]] = 0x40;
        eng.groups.status[groupFor[2]] = 0x40;
        eng.groups.status[other - 1] = 0x40;
        for (const Place& place : c.groups) {
            const int g = place.group < 0 ? other - 1 : groupFor[place.group];
            eng.groupNumber[engine_test::At(place.x, place.y)] = static_cast<uint8_t>(g);
        }
        // A failure names its case and the loop continues, so the remaining cases are still
        // checked.
        EXPECT_EQ(CountContestingGroups(chain), c.expected) << c.name;
    }
}

} // namespace
