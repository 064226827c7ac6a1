// The region search: the other side's stones in an eye space listed, joined and
// classified, its stops, its result list and the board left as it was found.
#include "regions/EngineRegionSearch.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine::regionsearch::search;
using engine_test::At;

constexpr int kRegionSearch = 266;
constexpr int kGroup = 1;

// Rows of a 9x9 position: 'X' the group's stones, 'O' region stones listed in
// the region point list, 'o' other-colour stones left out of it, '+' an empty
// point of the list, ',' an empty point of the eye space left out of it,
// anything else empty. The eye space (O, o, + and ,) leans to the group at 6.
bool SetUpRegion(const std::vector<std::string>& rows) {
    std::vector<std::string> stones = rows;
    for (std::string& row : stones)
        for (char& c : row)
            c = c == 'X' ? 'X' : (c == 'O' || c == 'o') ? 'O' : '.';
    if (!engine_test::SetUpPosition(stones))
        return false;
    eng.influence.cells.fill(0);
    eng.region = RegionPassData{};
    for (int r = 0; r < 9; ++r)
        for (int x = 1; x <= 9; ++x) {
            const char c = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x - 1)];
            const int p = At(x, 9 - r);
            if (c == 'X')
                eng.influence[p] = 12;
            else if (c == 'O' || c == 'o' || c == '+' || c == ',')
                eng.influence[p] = 6;
            if ((c == 'O' || c == '+') && eng.region.pointCount < kRegionPointCapacity)
                eng.region.points[eng.region.pointCount++] = static_cast<uint16_t>(p);
        }
    eng.region.outsideValue = 3;
    return true;
}

std::array<uint8_t, kFramePoints> BoardCopy() {
    std::array<uint8_t, kFramePoints> copy{};
    for (int p = 0; p < kFramePoints; ++p)
        copy[static_cast<std::size_t>(p)] = eng.board[p];
    return copy;
}

// Runs the search for the group and checks that the board comes back as it was.
void RunSearch(int point = 0, int code = 0) {
    const auto before = BoardCopy();
    CallSlot(kRegionSearch, kGroup, point, code);
    EXPECT_EQ(BoardCopy(), before);
}

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    uint8_t shape;
    int keyX, keyY; // 0: no first key point
    uint8_t stop;
};

// Without the group's stones around them the shapes are classified and the
// search stops for want of a surrounding block.
TEST(RegionSearchShapes, ClassifiesTheRegionStones) {
    const ShapeCase cases[] = {
        {"single eye stone",
         {".........", ".........", ".........", "...O.....", ".........", ".........", ".........",
          ".........", "........."},
         0x11,
         0,
         0,
         2},
        {"two stones",
         {".........", ".........", ".........", "...OO....", ".........", ".........", ".........",
          ".........", "........."},
         0x21,
         0,
         0,
         2},
        {"straight three across",
         {".........", ".........", ".........", "...OOO...", ".........", ".........", ".........",
          ".........", "........."},
         0x31,
         0,
         0,
         2},
        {"straight three down",
         {".........", ".........", "....O....", "....O....", "....O....", ".........", ".........",
          ".........", "........."},
         0x31,
         0,
         0,
         2},
        {"bent three, open square point",
         {".........", ".........", ".........", "...OO....", "...O+....", ".........", ".........",
          ".........", "........."},
         0x33,
         5,
         5,
         2},
        {"bent three, filled square point",
         {".........", ".........", ".........", "...OO....", "...OX....", ".........", ".........",
          ".........", "........."},
         0x32,
         0,
         0,
         9},
        {"square four",
         {".........", ".........", ".........", "...OO....", "...OO....", ".........", ".........",
          ".........", "........."},
         0x44,
         0,
         0,
         2},
        {"straight four",
         {".........", ".........", ".........", "..OOOO...", ".........", ".........", ".........",
          ".........", "........."},
         0x40,
         0,
         0,
         1},
        {"pyramid four",
         {".........", ".........", ".........", "...OOO...", "....O....", ".........", ".........",
          ".........", "........."},
         0x43,
         6,
         5,
         2},
        {"cross five",
         {".........", ".........", "....O....", "...OOO...", "....O....", ".........", ".........",
          ".........", "........."},
         0x53,
         0,
         0,
         2},
        {"rectangle six",
         {".........", ".........", ".........", "...OOO...", "...OOO...", ".........", ".........",
          ".........", "........."},
         0x61,
         0,
         0,
         1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpRegion(c.rows));
        eng.groups.eyeWeight[kGroup] = 20;
        RunSearch();
        EXPECT_EQ(search.state.shape, c.shape);
        EXPECT_EQ(search.state.keyPoints[0], c.keyX == 0 ? 0 : At(c.keyX, c.keyY));
        EXPECT_EQ(search.stopReason, c.stop);
        EXPECT_EQ(eng.groups.eyeWeight[kGroup], 20);
    }
}

struct EdgeShapeCase {
    const char* name;
    std::vector<std::string> rows; // the rows from the top; the others are empty
    uint8_t shape;
    int keyX, keyY; // 0: no first key point
};

// The rows of the shape table that depend on corner points, on diagonal stones
// beside the centre or on five and six stones; the stop reason depends on what
// surrounds the stones and is not the point here.
TEST(RegionSearchShapes, CornerDiagonalAndLargerShapes) {
    const EdgeShapeCase cases[] = {
        {"straight three with a corner stone", {"OOO......"}, 0x34, 0, 0},
        {"bent three centred on the corner", {"OO.......", "O........"}, 0x35, 0, 0},
        {"line of three and a diagonal, open beside",
         {".........", ".........", "....OO...", "....O....", "....O...."},
         0x41,
         6,
         6},
        {"line across and a diagonal, open above",
         {".........", ".........", ".....O...", "...OOO..."},
         0x41,
         5,
         7},
        {"line of three and a diagonal, owner beside",
         {".........", ".........", "....OO...", "....OX...", "....O...."},
         0x40,
         0,
         0},
        {"line on the edge and a diagonal, corner beside",
         {"OO.......", "O........", "O........"},
         0x42,
         2,
         8},
        {"bent four: right angle and a diagonal",
         {".........", ".........", ".........", "....OO...", "...OO...."},
         0x41,
         6,
         5},
        {"five: three neighbours, open beside the diagonal",
         {".........", ".........", "....O....", "....OO...", "...OO...."},
         0x51,
         4,
         6},
        {"five: three neighbours, stones beside the diagonal",
         {".........", ".........", ".........", "...OOO...", "...OO...."},
         0x52,
         0,
         0},
        {"five in a line", {".........", ".........", ".........", "..OOOOO.."}, 0x50, 0, 0},
        {"six without a diagonal stone",
         {".........", ".........", "....O....", "...OOO...", "....O....", "....O...."},
         0x60,
         0,
         0},
    };
    for (const EdgeShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = c.rows;
        rows.resize(9, ".........");
        ASSERT_TRUE(SetUpRegion(rows));
        eng.groups.eyeWeight[kGroup] = 20;
        RunSearch();
        EXPECT_EQ(search.state.shape, c.shape);
        EXPECT_EQ(search.state.keyPoints[0], c.keyX == 0 ? 0 : At(c.keyX, c.keyY));
    }
}

TEST(RegionSearchShapes, CentreIsTheRoundedCentroid) {
    // Halves round upward: the straight four's centre is its third stone from
    // the west; the square's is the stone of its higher row and column.
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "..OOOO...", ".........",
                             ".........", ".........", ".........", "........."}));
    RunSearch();
    EXPECT_EQ(search.state.centre, At(5, 6));
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "...OO....", "...OO....",
                             ".........", ".........", ".........", "........."}));
    RunSearch();
    EXPECT_EQ(search.state.centre, At(5, 6));
}

TEST(RegionSearchStops, SevenStonesStopWithTheLifeValueKept) {
    // Six stones from the list and a seventh of the same chain pulled in
    // through its influence.
    ASSERT_TRUE(SetUpRegion({".........", ".........", "...OOO...", "...OOO...", "....o....",
                             ".........", ".........", ".........", "........."}));
    eng.influence[At(5, 6)] = 5;
    eng.influence[At(5, 5)] = 9;
    eng.groups.eyeWeight[kGroup] = 21;
    RunSearch();
    EXPECT_EQ(search.stopReason, regionsearch::kStopRegionShape);
    EXPECT_EQ(eng.groups.eyeWeight[kGroup], 21);
}

TEST(RegionSearchStops, PulledInStoneCompletesTheShape) {
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "...OOO...", "....o....",
                             ".........", ".........", ".........", "........."}));
    eng.influence[At(5, 6)] = 5;
    eng.influence[At(5, 5)] = 9;
    RunSearch();
    EXPECT_EQ(search.state.stoneCount, 4);
    EXPECT_EQ(search.state.shape, 0x43);
}

TEST(RegionSearchJoins, StonesAKnightsMoveApartCannotBeJoined) {
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "...O.....", ".....O...",
                             ".........", ".........", ".........", "........."}));
    RunSearch();
    EXPECT_EQ(search.state.shape, regionsearch::kNotJoinable);
    EXPECT_EQ(search.stopReason, regionsearch::kStopRegionShape);
}

TEST(RegionSearchJoins, DiagonalStonesFindBothJoiningPointsAndLeaveTheBoard) {
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "...O.....", "....O....",
                             ".........", ".........", ".........", "........."}));
    // The list is walked from its end, so the south-east stone comes first.
    RunSearch();
    EXPECT_EQ(search.joinKind, regionsearch::kJoinTwoPoints);
    EXPECT_EQ(search.joinPoints[0], static_cast<uint32_t>(At(5, 6)));
    EXPECT_EQ(search.joinPoints[1], static_cast<uint32_t>(At(4, 5)));
    EXPECT_EQ(search.state.stoneCount, 3);
    EXPECT_EQ(search.state.shape, 0x33);
}

TEST(RegionSearchJoins, OneOpenPointBetweenTwoChains) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int joinX, joinY;
    } cases[] = {
        {"diagonal, one touching point taken",
         {".........", ".........", ".........", "...OX....", "....O....", ".........", ".........",
          ".........", "........."},
         4,
         5},
        {"two steps apart",
         {".........", ".........", ".........", "...O.O...", ".........", ".........", ".........",
          ".........", "........."},
         5,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpRegion(c.rows));
        RunSearch();
        EXPECT_EQ(search.joinKind, regionsearch::kJoinOnePoint);
        EXPECT_EQ(search.joinPoints[0], static_cast<uint32_t>(At(c.joinX, c.joinY)));
    }
}

TEST(RegionSearchJoins, StartPointJoinsEveryChainItTouches) {
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           "...O+O...", ".........", "....O....",
                                           ".........", ".........", "........."};
    ASSERT_TRUE(SetUpRegion(rows));
    RunSearch(At(5, 6), regionsearch::kStartPointCode);
    EXPECT_EQ(search.stopReason, regionsearch::kStopRegionShape); // (5,4) is out of reach
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "...O+O...", ".........",
                             ".........", ".........", ".........", "........."}));
    RunSearch(At(5, 6), regionsearch::kStartPointCode);
    EXPECT_EQ(search.joinKind, regionsearch::kJoinAtStart);
    EXPECT_EQ(search.state.shape, 0x31);
}

TEST(RegionSearchStops, BentThreeWhoseKeyPointIsTheStartPoint) {
    const std::vector<std::string> rows = {".........", ".XXXXX...", ".XOO,X...",
                                           ".XO,,X...", ".XXXXX...", ".........",
                                           ".........", ".........", "........."};
    ASSERT_TRUE(SetUpRegion(rows));
    eng.groups.eyeWeight[kGroup] = 20;
    RunSearch(At(4, 6), regionsearch::kStartPointCode);
    EXPECT_EQ(search.stopReason, regionsearch::kStopRegionShape);
    EXPECT_EQ(eng.regionSearch.count, 0);
    ASSERT_TRUE(SetUpRegion(rows));
    RunSearch(At(4, 6), 0x30);
    EXPECT_EQ(search.stopReason, 0);
    EXPECT_EQ(search.state.shape, 0x33);
}

TEST(RegionSearchResults, APointIsListedOnceWithItsHighestGrade) {
    eng.regionSearch = RegionSearchResults{};
    regionsearch::AddResult(100, 2);
    regionsearch::AddResult(101, 3);
    regionsearch::AddResult(100, 3);
    regionsearch::AddResult(101, 1);
    ASSERT_EQ(eng.regionSearch.count, 2);
    EXPECT_EQ(eng.regionSearch.words[0], 100 | 0x600);
    EXPECT_EQ(eng.regionSearch.words[1], 101 | 0x600);
    for (int p = 110; p < 140; ++p)
        regionsearch::AddResult(p, 2);
    EXPECT_EQ(eng.regionSearch.count, kRegionResultCapacity);
}

TEST(RegionSearchPosition, OverlayAndNestedSaves) {
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", "...OO....", "...O+....",
                             ".........", ".........", ".........", "........."}));
    RunSearch();
    using regionsearch::PointState;
    const int key = At(5, 5);
    EXPECT_EQ(regionsearch::StateAt(key), PointState::Empty);
    regionsearch::PushMove(key, search.regionStoneValue);
    EXPECT_EQ(regionsearch::StateAt(key), PointState::Region);
    regionsearch::PushMove(key, 0x81);
    EXPECT_EQ(regionsearch::StateAt(key), PointState::Owner);
    EXPECT_EQ(eng.board[key], 0);

    search.stateDepth = 0;
    const uint8_t shape = search.state.shape;
    for (int i = 0; i < regionsearch::kStateStackCapacity; ++i)
        regionsearch::SaveState();
    search.state.shape = 0;
    EXPECT_THROW(regionsearch::SaveState(), regionsearch::SearchStop);
    for (int i = 0; i < regionsearch::kStateStackCapacity; ++i)
        regionsearch::RestoreState();
    EXPECT_EQ(search.state.shape, shape);
}

} // namespace

namespace {

TEST(RegionSearchPosition, LibertiesOfTheRegionStones) {
    // A bent three in a six-point eye space: two direct liberties, the third
    // empty point reached beyond them.
    ASSERT_TRUE(SetUpRegion({".........", ".XXXXX...", ".XOO,X...", ".XO,,X...", ".XXXXX...",
                             ".........", ".........", ".........", "........."}));
    RunSearch();
    EXPECT_EQ(search.stopReason, 0);
    EXPECT_EQ(search.state.libertyCount, 2);
    EXPECT_EQ(search.state.areaCount, 6);
    EXPECT_EQ(search.state.blockCount, 1);
    EXPECT_EQ(search.state.ownerStoneValue, 0x81); // region stones are colour 2

    // Six teeth of one chain have 18 liberties, more than the list holds.
    ASSERT_TRUE(SetUpRegion({".........", ".........", ".........", ".o..o..o.", "ooooooooo",
                             ".O..O..O.", ".........", ".........", "........."}));
    for (int x : {2, 5, 8})
        eng.region.points[eng.region.pointCount++] = static_cast<uint16_t>(At(x, 6));
    RunSearch();
    EXPECT_EQ(search.state.stoneCount, 6);
    EXPECT_EQ(search.stopReason, regionsearch::kStopListFull);
}

} // namespace

namespace {

struct Graded {
    int x, y, grade;
};

std::vector<Graded> Results() {
    std::vector<Graded> out;
    const int margin = 9 - eng.header.sizeCode;
    for (int i = 0; i < eng.regionSearch.count; ++i) {
        const int p = eng.regionSearch.words[i] & kEntryPointMask;
        out.push_back({PointX(p) - margin, PointY(p) - margin, eng.regionSearch.words[i] >> 9});
    }
    return out;
}

bool operator==(const Graded& a, const Graded& b) {
    return a.x == b.x && a.y == b.y && a.grade == b.grade;
}

// Region stones inside eye spaces walled in by the group: the outcome, the
// life value from 20 with an outside value of 3, and the graded key points.
TEST(RegionSearchOutcomes, EyeSpacesWithStonesInside) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        uint8_t shape;
        int status;
        int life;
        std::vector<Graded> results;
    };
    const std::vector<Case> cases = {
        // One surrounding block: its records are of class 12 when the candidates
        // are made, the full generation adds nothing, and the owner wins with the
        // region side to move too (24, the adjustment taken back).
        {"single stone in a nine-point eye: the group lives",
         {".........", ".XXXXX...", ".X,,,X...", ".X,O,X...", ".X,,,X...", ".XXXXX...", ".........",
          ".........", "........."},
         0x11,
         2,
         24,
         {}},
        {"single stone in a two-point eye: no second eye",
         {".........", ".XXXX....", ".X,OX....", ".XXXX....", ".........", ".........", ".........",
          ".........", "........."},
         0x11,
         0,
         20,
         {}},
        {"straight three in a straight five",
         {".........", ".XXXXXXX.", ".X,OOO,X.", ".XXXXXXX.", ".........", ".........", ".........",
          ".........", "........."},
         0x31,
         0,
         20,
         {}},
        {"bent three filling a square four",
         {".........", ".XXXX....", ".XOOX....", ".XO,X....", ".XXXX....", ".........", ".........",
          ".........", "........."},
         0x33,
         0,
         20,
         {}},
        {"bent three in six points: its key point decides",
         {".........", ".XXXXX...", ".XOO,X...", ".XO,,X...", ".XXXXX...", ".........", ".........",
          ".........", "........."},
         0x33,
         1,
         20,
         {{4, 6, 3}}},
        {"square four in six points",
         {".........", ".XXXXX...", ".XOO,X...", ".XOO,X...", ".XXXXX...", ".........", ".........",
          ".........", "........."},
         0x44,
         0,
         20,
         {}},
        {"pyramid four in eight points",
         {".........", ".XXXXXX..", ".X,OOOX..", ".X,,O,X..", ".XXXXXX..", ".........", ".........",
          ".........", "........."},
         0x43,
         2,
         27,
         {{4, 6, 2}}},
        {"two diagonal stones in nine points: both joining points",
         {".........", ".XXXXX...", ".XO,,X...", ".X,O,X...", ".X,,,X...", ".XXXXX...", ".........",
          ".........", "........."},
         0x32,
         2,
         27,
         {{3, 6, 2}, {4, 7, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpRegion(c.rows));
        eng.groups.eyeWeight[kGroup] = 20;
        RunSearch();
        EXPECT_EQ(search.stopReason, 0);
        EXPECT_EQ(search.state.shape, c.shape);
        EXPECT_EQ(search.state.status, c.status);
        EXPECT_EQ(eng.groups.eyeWeight[kGroup], c.life);
        EXPECT_EQ(Results(), c.results);
    }
}

// Points the search takes into the region leave the candidate list and are
// refunded from the value the life value is built on; the owner winning with the
// region side to move too, the life value takes the adjustment back.
TEST(RegionSearchOutcomes, TakenCandidatesAreRefunded) {
    const std::vector<std::string> rows = {".........", ".XXXXX...", ".X,,,X...",
                                           ".X,O,X...", ".X,,,X...", ".XXXXX...",
                                           ".........", ".........", "........."};
    ASSERT_TRUE(SetUpRegion(rows));
    const int stone = At(4, 6), outside = At(8, 2);
    eng.region.candidates[0] = static_cast<uint16_t>(stone);
    eng.region.candidates[1] = static_cast<uint16_t>(outside);
    eng.region.candidateCount = 2;
    const int refund = CallSlot(265, stone, kGroup, 6).value;
    eng.groups.eyeWeight[kGroup] = 20;
    RunSearch();
    EXPECT_EQ(eng.region.candidates[0], stone);
    EXPECT_EQ(eng.region.candidates[1], outside);
    EXPECT_EQ(search.valueAdjustment, 3 - refund);
    EXPECT_EQ(search.state.secondStatus, 255) << "no candidate: counts as 2 or more";
    EXPECT_EQ(eng.groups.eyeWeight[kGroup], 24);
}

// Arbitrary stones, influence and region point lists: every stop and every
// normal end leave the board, the chains and the codes as they were, and the
// result list within its size.
TEST(RegionSearchStops, ArbitraryRegionsKeepTheBoard) {
    std::mt19937 random(20261217);
    bool stoppedWhileJoined = false, searched = false;
    for (int round = 0; round < 600; ++round) {
        std::vector<std::string> rows(9, std::string(9, '.'));
        for (std::string& row : rows)
            for (char& c : row) {
                const unsigned pick = random() % 6;
                c = pick == 0 ? 'X' : pick <= 2 ? 'O' : '.';
            }
        engine_test::SetUpPosition(rows);
        for (int p = 1; p <= kLastPoint; ++p) {
            if (eng.board[p] == kBorder)
                continue;
            static constexpr int kValues[] = {0, 1, 2, 3, 4, 5, 6, 6, 9, 12};
            const int v = kValues[random() % std::size(kValues)];
            eng.influence[p] = static_cast<int8_t>(random() % 3 != 0 ? v : -v);
        }
        eng.region = RegionPassData{};
        eng.region.outsideValue = static_cast<uint8_t>(random() % 12);
        const int count = 1 + static_cast<int>(random() % kRegionPointCapacity);
        for (int i = 0; i < count; ++i)
            eng.region.points[eng.region.pointCount++] =
                static_cast<uint16_t>(engine_test::RandomPoint([&] { return 1 + static_cast<int>(random() % 9); }));
        for (int i = 0; i < 6; ++i)
            eng.region.candidates[eng.region.candidateCount++] =
                static_cast<uint16_t>(engine_test::RandomPoint([&] { return 1 + static_cast<int>(random() % 9); }));
        const auto chains = eng.chains;
        const auto codes = eng.codes;
        const auto influence = eng.influence.cells;
        const auto marks = eng.areaMark.cells;
        const int point = engine_test::RandomPoint([&] { return 1 + static_cast<int>(random() % 9); });
        eng.groups.eyeWeight[kGroup] = 18;
        RunSearch(point, random() % 2 != 0 ? regionsearch::kStartPointCode : 0x30);
        const bool joined = search.joinKind >= regionsearch::kJoinAtStart &&
                            search.joinKind <= regionsearch::kJoinTwoPoints;
        stoppedWhileJoined = stoppedWhileJoined || (joined && search.stopReason != 0);
        searched = searched || (search.stopReason == 0 && search.state.blockCount > 0);
        EXPECT_EQ(0, std::memcmp(&chains, &eng.chains, sizeof chains));
        EXPECT_EQ(codes, eng.codes);
        EXPECT_EQ(influence, eng.influence.cells);
        EXPECT_EQ(marks, eng.areaMark.cells);
        EXPECT_LE(eng.regionSearch.count, kRegionResultCapacity);
        for (int i = 0; i < eng.region.candidateCount; ++i)
            EXPECT_EQ(eng.region.candidates[i] & 0x8000, 0);
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(stoppedWhileJoined) << "some stops came while a join changed the board";
    EXPECT_TRUE(searched) << "some searches ran to their end";
}

} // namespace

namespace {

// A settled shape of region stones counts four eyes at once: the owner wins
// without a trial, and the life value is 24.
TEST(RegionSearchOutcomes, SettledShapeNeedsNoTrial) {
    ASSERT_TRUE(SetUpRegion({".........", "XXXXXXXX.", "X,OOOO,X.", "XXXXXXXX.", ".........",
                             ".........", ".........", ".........", "........."}));
    eng.groups.eyeWeight[kGroup] = 20;
    RunSearch();
    EXPECT_EQ(search.state.shape, 0x40);
    EXPECT_EQ(search.state.status, 2);
    EXPECT_EQ(search.state.secondStatus, 2);
    EXPECT_EQ(eng.groups.eyeWeight[kGroup], 24);
    EXPECT_EQ(search.moveCount, 0) << "no trial was played";
}

TEST(RegionSearchPosition, OwnerMovesOnKeyPointsSettleTheShape) {
    ASSERT_TRUE(SetUpRegion({".........", ".XXXXX...", ".XOO,X...", ".XO,,X...", ".XXXXX...",
                             ".........", ".........", ".........", "........."}));
    RunSearch();
    ASSERT_EQ(search.state.shape, 0x33);
    const int key = At(4, 6);
    ASSERT_EQ(search.state.keyPoints[0], key);
    search.moveCount = 0;
    regionsearch::OwnerMove(key);
    EXPECT_EQ(search.state.shape, 0x32);
    EXPECT_EQ(search.state.keyPoints[0], 0);
    EXPECT_EQ(regionsearch::StateAt(key), regionsearch::PointState::Owner);
    EXPECT_EQ(eng.board[key], 0) << "the move lives on the overlay";

    search.state.shape = 0x51;
    search.state.keyPoints[0] = static_cast<uint16_t>(At(5, 7));
    regionsearch::OwnerMove(At(5, 7));
    EXPECT_EQ(search.state.shape, 0x50);
}

} // namespace

namespace {

using regionsearch::Block;
using regionsearch::Record;

// Blocks by liberty count (each liberty a reference to a record of its own, live
// and placed after the records under test), and two-block records over them.
struct RecordCase {
    const char* name;
    std::vector<int> blockLiberties;
    std::vector<std::pair<int, int>> records;  // blocks a and b, from 1; b 0 for none
    std::vector<uint8_t> classBefore;
    bool contactIsEye;  // the first record's contact point is in the eye point list
    bool usedEye;
    std::vector<uint8_t> classAfter;
    uint16_t firstSecondAfter;  // the first record's second point afterwards
};

void SetUpRecords(const RecordCase& c) {
    regionsearch::SearchStateBlock& s = search.state;
    s = regionsearch::SearchStateBlock{};
    const int tested = static_cast<int>(c.records.size());
    for (int i = 0; i < tested; ++i) {
        Record& r = s.records[i];
        r.head = static_cast<uint16_t>(c.records[i].first | (c.records[i].second << 8));
        r.contact = static_cast<uint16_t>(At(2 + i, 2));
        r.second = 7;
        r.recordClass = c.classBefore[i];
    }
    s.recordCount = static_cast<uint8_t>(tested);
    for (std::size_t b = 0; b < c.blockLiberties.size(); ++b) {
        Block& block = s.blocks[b];
        block.value = static_cast<uint8_t>(0x81 + 2 * b);
        for (int k = 0; k < c.blockLiberties[b]; ++k) {
            // A single-block record keeps its class and stands for one liberty.
            Record& liberty = s.records[s.recordCount];
            liberty.head = regionsearch::kSingleRecord;
            liberty.contact = static_cast<uint16_t>(At(2 + s.recordCount, 6));
            liberty.recordClass = 9;
            block.references[block.libertyCount++] =
                regionsearch::RecordReference(s.recordCount++);
        }
    }
    s.blockCount = static_cast<uint8_t>(c.blockLiberties.size());
    if (c.contactIsEye) {
        s.eyes[0].point = s.records[0].contact;
        s.eyeCount = 1;
    }
    s.usedEye = c.usedEye ? 1 : 0;
}

TEST(RegionSearchPosition, RecordClasses) {
    const RecordCase cases[] = {
        {"one root block", {0}, {{1, 0}}, {6}, false, false, {12}, 7},
        {"the contact point is an eye point", {0, 0}, {{1, 2}}, {6}, true, false, {12}, 7},
        {"two blocks at one liberty or none", {1, 0}, {{1, 2}}, {12}, false, false, {6},
         regionsearch::kAbsentPoint},
        // A later record joining the same blocks ends the pass: the third record
        // keeps its class, and the used eye point has been taken into account.
        {"a pair of records", {0, 0, 0}, {{1, 2}, {3, 1}, {2, 1}, {1, 3}}, {6, 6, 6, 9}, false,
         true, {12, 6, 12, 9}, 7},
        {"a walk from a block of two liberties", {2, 0}, {{1, 0}}, {6}, false, false, {12}, 7},
        {"a walk that meets no record", {1, 3}, {{1, 0}}, {12}, false, false, {6}, 7},
        {"a walk from the second block, which gives its point", {3, 1}, {{1, 2}}, {12}, false,
         false, {6}, static_cast<uint16_t>(At(6, 6))},
        // After an owner move used up an eye point, the first record of class 12
        // that would fall to 6 keeps 12, once.
        {"a used eye point", {0, 0, 0, 0}, {{1, 2}, {3, 4}}, {12, 12}, false, true, {12, 6},
         regionsearch::kAbsentPoint},
    };
    for (const RecordCase& c : cases) {
        SetUpRecords(c);
        regionsearch::ClassifyRecords();
        const regionsearch::SearchStateBlock& s = search.state;
        for (std::size_t i = 0; i < c.classAfter.size(); ++i)
            EXPECT_EQ(s.records[i].recordClass, c.classAfter[i]) << c.name << ", record " << i;
        EXPECT_EQ(s.records[0].second, c.firstSecondAfter) << c.name;
        EXPECT_EQ(s.usedEye, 0) << c.name;
    }
}

} // namespace

namespace {

// Nodes of the game tree on the picture of a single region stone in a nine-point
// eye space, the search of the region done: what a node answers before it tries
// any candidate of its own.
TEST(RegionSearchTree, NodesThatAnswerBeforeTheirCandidates) {
    const std::vector<std::string> rows = {".........", ".XXXXX...", ".X,,,X...",
                                           ".X,O,X...", ".X,,,X...", ".XXXXX...",
                                           ".........", ".........", "........."};
    constexpr int kUntouched = 99;
    struct Case {
        const char* name;
        bool keyNibble;        // the shape code keeps its key nibble
        bool forcedRecord;     // a single-block record without a first point
        bool regionMove;
        int x, y;
        int value;             // -1: the search stops
        uint8_t stopReason;
    };
    const Case cases[] = {
        {"eye count 4 and nothing forced: the owner wins", false, false, true, 3, 5, 2, 0},
        {"a forced move with the region side to move: the region side wins", true, true, false,
         3, 5, 0, 0},
        {"a candidate on an occupied point", true, false, false, 4, 6, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpRegion(rows));
        RunSearch();
        ASSERT_EQ(search.stopReason, 0);
        regionsearch::SearchStateBlock& s = search.state;
        if (!c.keyNibble)
            s.shape &= 0xF0;
        for (int i = 0; i < s.recordCount; ++i)
            if (regionsearch::IsSingleRecord(s.records[i]) && s.records[i].first == 0)
                s.records[i].head = regionsearch::kDeadRecord;
        if (c.forcedRecord) {
            regionsearch::Record& r = s.records[s.recordCount++];
            r = regionsearch::Record{};
            r.head = regionsearch::kSingleRecord;
            r.contact = static_cast<uint16_t>(At(5, 5));
            s.libertyCount = 3;
        }
        regionsearch::ClearTree();
        search.depthValues[1] = kUntouched;
        const uint16_t move = static_cast<uint16_t>(At(c.x, c.y) | (c.regionMove ? 0x8000 : 0));
        if (c.value < 0) {
            try {
                regionsearch::NodeSearch(move);
                ADD_FAILURE() << "no stop";
            } catch (const regionsearch::SearchStop& stop) {
                EXPECT_EQ(stop.reason, c.stopReason);
            }
            continue;
        }
        EXPECT_EQ(regionsearch::NodeSearch(move), c.value);
        EXPECT_EQ(search.depthValues[1], kUntouched) << "no candidate was tried";
        EXPECT_EQ(search.candidateCount, 0);
        EXPECT_EQ(search.depth, 0);
    }
}

} // namespace

namespace {

using regionsearch::SearchStateBlock;

const std::vector<std::string> kNinePointEye = {".........", ".XXXXX...", ".X,,,X...",
                                                ".X,O,X...", ".X,,,X...", ".XXXXX...",
                                                ".........", ".........", "........."};

// The picture of a single stone in a nine-point eye, with no single-block record
// and the ring's liberty references cut down to the record at (3,7); the eye
// point list, when asked, holds (4,7). Returns the record's number.
int RingAtOneLiberty(bool eyePointBeside) {
    EXPECT_TRUE(SetUpRegion(kNinePointEye));
    RunSearch();
    EXPECT_EQ(search.stopReason, 0);
    SearchStateBlock& s = search.state;
    int record = -1;
    for (int i = 0; i < s.recordCount; ++i) {
        if (regionsearch::IsSingleRecord(s.records[i]))
            s.records[i].head = regionsearch::kDeadRecord;
        else if (s.records[i].contact == At(3, 7))
            record = i;
    }
    EXPECT_GE(record, 0);
    EXPECT_EQ(s.blockCount, 1);
    s.blocks[0].libertyCount = 1;
    s.blocks[0].references[0] = regionsearch::RecordReference(record);
    s.eyeCount = 0;
    if (eyePointBeside)
        s.eyes[s.eyeCount++] = regionsearch::EyePoint{static_cast<uint16_t>(At(4, 7)), 0};
    search.moveCount = 0;
    regionsearch::ClearTree();
    return record;
}

bool OwnerPlayed(int x, int y) {
    for (int i = 0; i < search.moveCount; ++i)
        if (search.moves[i].point == At(x, y) && regionsearch::StateAt(At(x, y)) ==
                                                     regionsearch::PointState::Owner)
            return true;
    return false;
}

// The block loop at the root looks at every block in every round. The owner's
// fill at the ring's one liberty leaves it none: the next round ends the loop
// with answer 0. With an eye point beside the fill, the ring takes it as its
// liberty and the next round fills it too.
TEST(RegionSearchTree, BlockLoopLooksAtEveryBlockInEveryRound) {
    RingAtOneLiberty(false);
    regionsearch::WideSearch();
    EXPECT_TRUE(OwnerPlayed(3, 7));
    EXPECT_EQ(regionsearch::BlockLiberties(1), 0);
    EXPECT_EQ(search.state.status, 0);
    EXPECT_EQ(search.state.secondStatus, 0);

    RingAtOneLiberty(true);
    regionsearch::WideSearch();
    ASSERT_EQ(search.moveCount, 2);
    EXPECT_EQ(search.moves[0].point, At(3, 7));
    EXPECT_EQ(search.moves[1].point, At(4, 7)) << "the eye point the fill gave the ring";
    EXPECT_EQ(regionsearch::BlockLiberties(1), 0) << "the filled eye point is used up";
    EXPECT_EQ(search.state.status, 0);
}

} // namespace

namespace {

// A candidate is listed as its rule names it, occupied or not: the forced move
// at a point the overlay holds stops the search when it is tried.
TEST(RegionSearchTree, AnOccupiedCandidateStopsTheSearch) {
    ASSERT_TRUE(SetUpRegion(kNinePointEye));
    RunSearch();
    ASSERT_EQ(search.stopReason, 0);
    regionsearch::SearchStateBlock& s = search.state;
    for (int i = 0; i < s.recordCount; ++i)
        if (regionsearch::IsSingleRecord(s.records[i]))
            s.records[i].head = regionsearch::kDeadRecord;
    regionsearch::Record& forced = s.records[s.recordCount++];
    forced = regionsearch::Record{};
    forced.head = regionsearch::kSingleRecord;
    forced.contact = static_cast<uint16_t>(At(5, 5));
    s.libertyCount = 3;
    search.moveCount = 0;
    regionsearch::PushMove(At(5, 5), s.ownerStoneValue);
    regionsearch::ClearTree();
    try {
        regionsearch::WideSearch();
        ADD_FAILURE() << "no stop";
    } catch (const regionsearch::SearchStop& stop) {
        EXPECT_EQ(stop.reason, regionsearch::kStopOccupied);
    }
    EXPECT_EQ(search.candidates[0].point, At(5, 5));
}

} // namespace

namespace {

// An owner stone that joins two blocks merges them under one name: the records
// and overlay stones that named the merged block name the block it joined (a
// record between the two then names one block twice and keeps its class), and
// the joined liberty references stand in place order, eye points first.
TEST(RegionSearchPosition, MergedBlocksGoByOneName) {
    ASSERT_TRUE(SetUpRegion(kNinePointEye));
    RunSearch();
    ASSERT_EQ(search.stopReason, 0);
    SearchStateBlock& s = search.state;
    s = SearchStateBlock{};
    s.eyes[0] = regionsearch::EyePoint{static_cast<uint16_t>(At(8, 1)), 0};
    s.eyeCount = 1;
    s.records[0] = Record{1 | 2 << 8, 0, static_cast<uint16_t>(At(3, 3)), 0, 9, 0};
    s.records[1] = Record{1, 0, static_cast<uint16_t>(At(1, 2)), 0, 6, 0};
    s.recordCount = 2;
    s.blocks[0] = Block{0x81, 0, 1, {regionsearch::EyeReference(0)}};
    s.blocks[1] = Block{0x83, 0, 1, {regionsearch::RecordReference(1)}};
    s.blockCount = 2;
    s.ownerStoneValue = 0x85;
    search.moveCount = 0;
    regionsearch::PushMove(At(2, 2), 0x81);
    regionsearch::PushMove(At(4, 2), 0x83);

    regionsearch::OwnerMove(At(3, 2));
    const int root = s.blocks[0].link == 0 ? 1 : 2, merged = 3 - root;
    const Block& joined = s.blocks[root - 1];
    EXPECT_EQ(s.blocks[merged - 1].link, root);
    EXPECT_EQ(s.records[0].head, root | root << 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(search.moves[i].value, joined.value) << i;
    ASSERT_EQ(joined.libertyCount, 2);
    EXPECT_EQ(joined.references[0], regionsearch::EyeReference(0));
    EXPECT_EQ(joined.references[1], regionsearch::RecordReference(1));
    EXPECT_EQ(regionsearch::BlockLiberties(root), 2);
    EXPECT_EQ(regionsearch::FirstReferencePoint(merged), At(8, 1));
    regionsearch::ClassifyRecords();
    EXPECT_EQ(s.records[0].recordClass, 9);
}

} // namespace
