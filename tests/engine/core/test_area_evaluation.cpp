// The area pass over whole positions: empty boards, dead chains, evaluated points,
// area codes, and a 19x19 position against its recorded area map.
#include "area/EngineArea.h"
#include "tests/engine/WholeEngineState.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

constexpr int kResetEmptyPoints = 233, kComputeArea = 235;

std::vector<std::string> EmptyRows(int size) {
    return std::vector<std::string>(static_cast<std::size_t>(size),
                                    std::string(static_cast<std::size_t>(size), '.'));
}

void SetStatus(int x, int y, uint8_t status) {
    eng.chains.status[eng.board[At(x, y)]] = status;
    eng.saved.chains.status[eng.board[At(x, y)]] = status;
}

void Evaluate() {
    CallSlot(kResetEmptyPoints);
    CallSlot(kComputeArea);
}

// The cases of the pass over whole positions. Every chain is firm (0xF1) unless
// the case sets its status; prepared points get their mark and value after the
// reset, as another module or an earlier pass would have left them.
struct Status {
    int x, y;
    uint8_t status;
};
struct Prepared {
    int x, y;
    uint8_t mark;
    int value;
};
struct Expected {
    int x, y;
    int value;
    std::optional<int> area = std::nullopt;
    std::optional<uint8_t> mark = std::nullopt;
};
struct PassCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Status> statuses;
    std::vector<Prepared> prepared;
    std::vector<Expected> expected;
    int count1 = 0, count2 = 0;
    bool allNeutral = false; // every board point 0 in both maps
};

std::vector<std::string> WithStones(int size, std::vector<std::tuple<int, int, char>> stones) {
    std::vector<std::string> rows = EmptyRows(size);
    for (auto [x, y, c] : stones)
        rows[static_cast<std::size_t>(size - y)][static_cast<std::size_t>(x - 1)] = c;
    return rows;
}

void RunPassCase(const PassCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine_test::SetUpPosition(c.rows));
    const int size = static_cast<int>(c.rows.size());
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        if (eng.chains.liberties[chain] != 0)
            eng.chains.status[chain] = kStatusOpen;
    for (const Status& s : c.statuses)
        eng.chains.status[eng.board[At(s.x, s.y)]] = s.status;
    eng.saved.chains = eng.chains;
    eng.saved.board = eng.board;
    eng.influence.cells.fill(7); // left over from an earlier position
    eng.territoryCount1 = eng.territoryCount2 = 99;
    CallSlot(kResetEmptyPoints);
    for (const Prepared& q : c.prepared) {
        eng.emptyPoint[At(q.x, q.y)] = q.mark;
        eng.influence[At(q.x, q.y)] = static_cast<int8_t>(q.value);
    }
    CallSlot(kComputeArea);
    EXPECT_EQ(eng.territoryCount1, c.count1);
    EXPECT_EQ(eng.territoryCount2, c.count2);
    for (const Expected& e : c.expected) {
        const int q = At(e.x, e.y);
        EXPECT_EQ(eng.influence[q], e.value) << e.x << "," << e.y;
        if (e.area) {
            EXPECT_EQ(eng.workingArea[q], *e.area) << e.x << "," << e.y;
        }
        if (e.mark) {
            EXPECT_EQ(eng.emptyPoint[q], *e.mark) << e.x << "," << e.y;
        }
    }
    if (!c.allNeutral)
        return;
    for (int x = 1; x <= size; ++x)
        for (int y = 1; y <= size; ++y) {
            ASSERT_EQ(eng.influence[At(x, y)], 0) << x << "," << y;
            ASSERT_EQ(eng.workingArea[At(x, y)], 0) << x << "," << y;
            ASSERT_EQ(eng.emptyPoint[At(x, y)], kValuedPoint) << x << "," << y;
        }
    // The 2-2 points of the 19x19 frame lie outside the smaller boards, so the
    // corner rule leaves them alone there.
    if (size < 19) {
        for (int corner : {22, 38, 342, 358})
            EXPECT_EQ(eng.influence[corner], 7) << corner;
    }
}

TEST(AreaEvaluation, CasesOfThePass) {
    // X wall around an O stone in atari whose one liberty is (5, 6); with `two`
    // the eye is two points long, (5, 6) and (5, 7).
    auto walled = [](bool two) {
        std::vector<std::string> rows = EmptyRows(9);
        rows[1] = two ? "...XXX..." : ".........";
        rows[2] = two ? "...X.X..." : "...XXX...";
        rows[3] = "...X.X...";
        rows[4] = "...XOX...";
        rows[5] = "...XXX...";
        return rows;
    };
    // Prepared values around (5, 5): 5 in the middle, 2 on `weak` of its
    // neighbours, 6 on the others.
    auto five = [](int weak) {
        std::vector<Prepared> prepared = {{5, 5, kValuedPoint, 5}};
        const std::pair<int, int> around[] = {{4, 5}, {6, 5}, {5, 4}, {5, 6}};
        for (int i = 0; i < 4; ++i)
            prepared.push_back({around[i].first, around[i].second, kValuedPoint, i < weak ? 2 : 6});
        return prepared;
    };
    // A dead X stone on the edge at (6, 1) beside the contested point (5, 1).
    const std::vector<std::string> contested = {"O.O......", ".O.......", "....O....",
                                                ".......O.", ".X.......", "..O.X....",
                                                "O..XX.O..", "O...O....", ".....X..."};
    // A dead X stone at (5, 1) that passed the eye test as a weak eye of O.
    const std::vector<std::string> weakEye = {".........", ".O.O...O.", ".........",
                                              "...O....X", ".....O...", ".X.......",
                                              ".........", ".X..O....", ".X..X...."};
    const std::vector<PassCase> cases = {
        {"empty 9x9 board", EmptyRows(9), {}, {}, {}, 0, 0, true},
        {"empty 13x13 board", EmptyRows(13), {}, {}, {}, 0, 0, true},
        {"empty 19x19 board", EmptyRows(19), {}, {}, {}, 0, 0, true},
        // Its neighbours lean to colour 1 with 3: the sixes of the empty-point
        // values are capped by the twos around them.
        {"lone firm stone in the centre: 2 against colour 1",
         WithStones(19, {{10, 10, 'X'}}),
         {},
         {},
         {{10, 10, -2, std::nullopt, 0},
          {9, 10, 3},
          {11, 10, 3},
          {10, 9, 3},
          {10, 11, 3},
          {8, 10, 2}}},
        {"lone firm stone on the fourth line, valued by its single-stone value",
         WithStones(19, {{4, 10, 'X'}}),
         {},
         {},
         {{4, 10, -2, std::nullopt, 0}}},
        {"dead chain of three colour-2 stones",
         WithStones(9, {{4, 5, 'O'}, {5, 5, 'O'}, {6, 5, 'O'}}),
         {{4, 5, 0x1F}},
         {},
         {{4, 5, 6, std::nullopt, kDeadStoneMark},
          {5, 5, 6, std::nullopt, kDeadStoneMark},
          {6, 5, 6, std::nullopt, kDeadStoneMark},
          {5, 6, 10}},
         0,
         18},
        {"dead chain of three colour-1 stones",
         WithStones(9, {{4, 5, 'X'}, {5, 5, 'X'}, {6, 5, 'X'}}),
         {{4, 5, 0xDD}},
         {},
         {{4, 5, -6, std::nullopt, kDeadStoneMark}, {6, 5, -6, std::nullopt, kDeadStoneMark}},
         18,
         0},
        {"an evaluated 4 becomes 6, is capped to 3 by its open neighbours, area 0",
         EmptyRows(9),
         {},
         {{5, 5, kValuedPoint, 4}},
         {{5, 5, 3, 0}}},
        {"the same on the edge: area 2",
         EmptyRows(9),
         {},
         {{5, 1, kValuedPoint, 4}},
         {{5, 1, 3, 2}}},
        {"a pending 4 is valued afresh",
         EmptyRows(9),
         {},
         {{5, 5, kPendingPoint, 4}},
         {{5, 5, 0, 0}}},
        {"a five with two weak neighbours softens to 3", EmptyRows(9), {}, five(2), {{5, 5, 3}}},
        {"a five with one weak neighbour stays, and open all round becomes 10",
         EmptyRows(9),
         {},
         five(1),
         {{5, 5, 10}}},
        {"a six beside a dead stone grows to 9, and closed by own stones to 15",
         walled(false),
         {{5, 5, 0x1F}},
         {},
         {{5, 6, 15, 6}, {5, 5, 6, std::nullopt, kDeadStoneMark}},
         0,
         6},
        {"the same beside another six: 10",
         walled(true),
         {{5, 5, 0x1F}},
         {},
         {{5, 6, 10}, {5, 7, 6}},
         0,
         6},
        {"a dead single stone beside a contested point drops to 5",
         contested,
         {{6, 1, 0x1F}},
         {},
         {{6, 1, -5, std::nullopt, kDeadStoneMark}, {5, 1, -1}},
         6,
         0},
        {"the same with a weak eye flag on the stone: its five drops to 1",
         weakEye,
         {{5, 1, 0x1F}},
         {},
         {{5, 1, -1, std::nullopt, kDeadStoneMark}},
         6,
         0},
    };
    for (const PassCase& c : cases)
        RunPassCase(c);
}

TEST(AreaEvaluation, ThePassLeavesTheBoardAndTheKo) {
    ASSERT_TRUE(
        engine_test::SetUpPosition({".........", "..XO.....", ".X.XO....", "..XO.....", ".........",
                                    "....OX...", "...O.OX..", "....OX...", "........."}));
    CallSlot(202);
    const ByteMap board = eng.board;
    const ChainTables chains = eng.chains;
    eng.header.koPoint = static_cast<uint16_t>(At(9, 9));
    eng.viewOrientation = 2;
    eng.viewColourSwap = 1;
    Evaluate();
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(0, std::memcmp(&chains, &eng.chains, sizeof chains));
    EXPECT_EQ(eng.header.koPoint, At(9, 9));
    EXPECT_EQ(eng.viewOrientation, 2);
    EXPECT_EQ(eng.viewColourSwap, 1);
}

// A neutral first-line point under an X stone, between two O stones on the edge,
// leans to X with 3 when the O stones are weak in the right way; the 3 then fails
// the eye test and ends as a weak claim of 1 (area code 2).
TEST(AreaEvaluation, FirstLinePointUnderAStone) {
    struct Case {
        const char* name;
        uint8_t east, west; // statuses of the O stones at (6, 1) and (4, 1)
        int value, area;
    };
    const std::vector<Case> cases = {
        {"both weak and unmarked: nothing", 0x11, 0x11, 0, 0},
        {"one weak, the other marked", 0x11, 0x18, 1, 2},
        {"marked first, the other weak and unmarked", 0x18, 0x11, 1, 2},
        {"a safe O stone first: nothing", 0x91, 0x11, 0, 0},
        {"both marked: nothing", 0x18, 0x18, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            engine_test::SetUpPosition(WithStones(9, {{5, 2, 'X'}, {4, 1, 'O'}, {6, 1, 'O'}})));
        eng.chains.status[eng.board[At(5, 2)]] = kStatusOpen;
        eng.chains.status[eng.board[At(6, 1)]] = c.east;
        eng.chains.status[eng.board[At(4, 1)]] = c.west;
        eng.saved.chains = eng.chains;
        eng.saved.board = eng.board;
        Evaluate();
        EXPECT_EQ(eng.influence[At(5, 1)], c.value) << c.name;
        EXPECT_EQ(eng.workingArea[At(5, 1)], c.area) << c.name;
    }
}

// The corner rule claims the corner behind a 2-2 point of the full board; a
// 13x13 board, where the same corner lies outside the rule's reach, shows the
// values without it.
TEST(AreaEvaluation, CornerRuleOnlyOnTheFullBoard) {
    struct Point {
        int x, y;
        int full, smaller; // the value on 19x19 and on 13x13
    };
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, char>> stones;
        bool deadBelow;               // the stone at (4, 2) is dead-marked
        std::vector<Point> differing; // every other point of the corner agrees
    };
    const std::vector<Case> cases = {
        {"an X stone on the 4-4 point",
         {{4, 4, 'X'}},
         false,
         {{1, 1, 6, 0}, {2, 1, 6, 0}, {1, 2, 6, 0}, {2, 2, 10, 3}, {3, 1, 5, 2}, {1, 3, 5, 2}}},
        {"the same for O",
         {{4, 4, 'O'}},
         false,
         {{1, 1, -6, 0},
          {2, 1, -6, 0},
          {1, 2, -6, 0},
          {2, 2, -10, -3},
          {3, 1, -5, -2},
          {1, 3, -5, -2}}},
        {"a firm O stone near the 2-2 point ends the rule", {{4, 4, 'X'}, {4, 2, 'O'}}, false, {}},
        {"a dead O stone there is passed over",
         {{4, 4, 'X'}, {4, 2, 'O'}},
         true,
         {{1, 1, 6, 3}, {1, 2, 6, 0}, {2, 2, 10, 3}, {1, 3, 5, 2}}},
    };
    for (const Case& c : cases) {
        int values[2][6][6] = {};
        for (int board = 0; board < 2; ++board) {
            const int size = board == 0 ? 19 : 13;
            ASSERT_TRUE(engine_test::SetUpPosition(WithStones(size, c.stones)));
            for (int chain = 1; chain < kFirstVirtualChain; ++chain)
                if (eng.chains.liberties[chain] != 0)
                    eng.chains.status[chain] = kStatusOpen;
            if (c.deadBelow)
                eng.chains.status[eng.board[At(4, 2)]] = 0x1F;
            eng.saved.chains = eng.chains;
            eng.saved.board = eng.board;
            Evaluate();
            for (int x = 1; x <= 6; ++x)
                for (int y = 1; y <= 6; ++y)
                    values[board][x - 1][y - 1] = eng.influence[At(x, y)];
        }
        for (int x = 1; x <= 6; ++x)
            for (int y = 1; y <= 6; ++y) {
                const auto listed =
                    std::find_if(c.differing.begin(), c.differing.end(),
                                 [&](const Point& q) { return q.x == x && q.y == y; });
                const int full = values[0][x - 1][y - 1], smaller = values[1][x - 1][y - 1];
                if (listed == c.differing.end()) {
                    EXPECT_EQ(full, smaller) << c.name << ": " << x << "," << y;
                } else {
                    EXPECT_EQ(full, listed->full) << c.name << ": " << x << "," << y;
                    EXPECT_EQ(smaller, listed->smaller) << c.name << ": " << x << "," << y;
                }
            }
    }
}

// The refresh around a point makes the empty points within four lines pending
// again, clears the valued marks of the stones there and marks the rim.
TEST(AreaEvaluation, RefreshMarksTheDiscAroundAPoint) {
    struct Mark {
        int x, y;
        uint8_t mark;
    };
    struct Case {
        const char* name;
        int x, y; // the point refreshed, a stone
        bool deadGroups, ko;
        std::vector<Mark> expected;
    };
    const std::vector<Case> cases = {
        {"nothing while no group is dead and no move is generated",
         10,
         10,
         false,
         false,
         {{10, 10, 3}, {11, 10, 0}, {12, 10, kValuedPoint}, {14, 10, 0}}},
        {"the disc, its rim and the stones in it",
         10,
         10,
         true,
         false,
         {{10, 10, 3},
          {11, 10, kPendingPoint},
          {14, 10, kPendingPoint},
          {12, 12, kPendingPoint},
          {12, 10, 0},
          {7, 10, 3},
          {15, 10, kValuedPoint},
          {14, 12, kValuedPoint},
          {13, 13, kValuedPoint},
          {15, 12, 0},
          {10, 16, 0},
          {16, 10, kValuedPoint}}},
        {"with a ko in the snapshot the point itself is cleared too",
         10,
         10,
         true,
         true,
         {{10, 10, 0}, {11, 10, kPendingPoint}}},
        {"in the corner nothing beyond the edge is touched",
         1,
         1,
         true,
         false,
         {{1, 1, 3}, {2, 1, kPendingPoint}, {5, 1, kPendingPoint}, {6, 1, kValuedPoint}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = EmptyRows(19);
        // Stones at (x, y), two to its E, three to its W and six to its E.
        for (int dx : {0, 2, -3, 6})
            if (c.x + dx >= 1 && c.x + dx <= 19)
                rows[static_cast<std::size_t>(19 - c.y)][static_cast<std::size_t>(c.x + dx - 1)] =
                    'X';
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        for (int p = 0; p < kFramePoints; ++p)
            eng.emptyPoint[p] = eng.board[p] == kBorder ? 0 : eng.board[p] == 0 ? 0 : kValuedPoint;
        eng.emptyPoint[At(c.x, c.y)] = 3;
        if (c.x > 3)
            eng.emptyPoint[At(c.x - 3, c.y)] = 3;
        eng.deadGroupCount = c.deadGroups ? 1 : 0;
        eng.lastPlayResult = 0;
        eng.saved.header.koPoint = c.ko ? static_cast<uint16_t>(At(1, 19)) : 0;
        CallSlot(234, At(c.x, c.y));
        for (const Mark& m : c.expected)
            EXPECT_EQ(eng.emptyPoint[At(m.x, m.y)], m.mark) << c.name << ": " << m.x << "," << m.y;
        for (int p = -kFrameWidth; p < kFramePoints; ++p) {
            if (eng.board[p] == kBorder) {
                ASSERT_EQ(eng.emptyPoint[p], 0) << c.name << ": " << p;
            }
        }
    }
}

// The recomputation keeps fours of an earlier pass on empty points and on stones
// of chains that the base set of the group judgement holds marked.
TEST(AreaEvaluation, RecomputeKeepsTheFoursOfTheBaseSet) {
    std::vector<std::string> rows = EmptyRows(9);
    rows[6] = "..XX.....";
    rows[1] = "......O..";
    rows[2] = "......O..";
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    const uint8_t x = eng.board[At(3, 3)], o = eng.board[At(7, 7)];
    eng.chains.status[x] = kStatusOpen;
    eng.chains.status[o] = 0xF1;
    eng.saved.chains = eng.chains;
    eng.saved.board = eng.board;
    Evaluate();
    // The judgement marked X in its base set and has since taken the mark back;
    // O is dead-marked now but was not in the base set.
    eng.groupLife.baseStatus[x] = 0x88;
    eng.groupLife.baseStatus[o] = 0xF1;
    eng.chains.status[o] = 0x1F;
    struct Case {
        const char* name;
        int x, y;
        int before;   // the value of the earlier pass
        int after;    // the value after the recomputation
        bool pending; // valued afresh
    };
    const std::vector<Case> cases = {
        {"a four on an empty point stays", 5, 5, 4, 4, false},
        {"a six is recomputed", 2, 8, 6, 3, false},
        {"a four of the other sign than the new value goes", 5, 3, -4, 5, true},
        {"a stone of a chain marked in the base set keeps its four", 3, 3, -4, -4, false},
        {"a stone marked only now takes its new value", 7, 7, 4, 6, false},
    };
    for (const Case& c : cases) {
        eng.influence[At(c.x, c.y)] = static_cast<int8_t>(c.before);
        if (c.pending)
            eng.emptyPoint[At(c.x, c.y)] = kPendingPoint;
    }
    CallSlot(236);
    for (const Case& c : cases)
        EXPECT_EQ(eng.influence[At(c.x, c.y)], c.after) << c.name;
}

// The passes of one evaluation put back the values of points valued before from the
// same board, chains and stone values. Each case changes one thing a valuing reads
// between two passes that value every empty point, in a way that changes some
// value: the second pass must leave what it leaves when no value was kept.
TEST(AreaEvaluation, KeptValuesFollowWhatTheValuingReads) {
    const std::vector<std::string> rows = {
        ".........", ".........", "..XX..O..", ".........", "...X.....",
        ".........", ".........", ".........", "........."};
    std::vector<std::string> longer = rows;
    longer[2] = "..XXX.O..";
    const auto firm = [] {
        for (int chain = 1; chain < kFirstVirtualChain; ++chain)
            eng.chains.status[chain] = 0xF1;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a chain marked dead", [] { eng.chains.status[eng.board[At(7, 7)]] = 0x1F; }},
        {"a stone's value", [] { eng.chains.status[eng.board[At(3, 7)]] = 0x41; }},
        {"a stone played",
         [&] {
             ASSERT_TRUE(engine_test::SetUpPosition(longer));
             firm();
         }},
        // Only the board tells: the firm chain's stones are all worth 0, and its
        // counts are left as they were.
        {"a stone on the board alone", [] { eng.board[At(5, 7)] = eng.board[At(4, 7)]; }},
    };
    const auto secondPass = [&](const std::function<void()>& change, bool keep) {
        EXPECT_TRUE(engine_test::SetUpPosition(rows));
        firm();
        Evaluate();
        change();
        if (!keep)
            ForgetKeptValues();
        for (int p = 1; p <= kLastPoint; ++p)
            if (eng.board[p] == 0)
                eng.emptyPoint[p] = kPendingPoint;
        CallSlot(kComputeArea);
        std::vector<int8_t> values(eng.influence.cells.begin(), eng.influence.cells.end());
        return std::pair{engine_test::WholeEngineState::Take(), values};
    };
    const auto unchanged = secondPass([] {}, false).second;
    ASSERT_EQ(secondPass([] {}, true).second, unchanged) << "nothing changed";
    for (const Case& c : cases) {
        const auto [afresh, values] = secondPass(c.change, false);
        EXPECT_NE(values, unchanged) << c.name << " changes no value";
        secondPass(c.change, true);
        EXPECT_TRUE(afresh.IsNow()) << c.name;
    }
}

// Entry 0 of the chain tables belongs to no chain (the take-back routine counts in
// its liberty entry): empty and off-board points must read as no chain, so the
// maps may not depend on what entry 0 holds. Random crowded positions on every
// board size, random statuses, every pass run twice.
TEST(AreaEvaluation, ChainEntryZeroNeverDecides) {
    constexpr uint8_t kStatuses[] = {0x81, 0xF1, 0xF0, 0xE1, 0x11, 0x21, 0x41,
                                     0x51, 0x71, 0x1F, 0xDD, 0x8C, 0x88, 0x05};
    std::mt19937 random(20261217);
    for (int round = 0; round < 60; ++round) {
        const int size = round % 3 == 0 ? 9 : round % 3 == 1 ? 13 : 19;
        ASSERT_TRUE(engine_test::SetUpPosition(EmptyRows(size)));
        const int stones = size * size * (20 + static_cast<int>(random() % 40)) / 100;
        for (int i = 0; i < stones; ++i) {
            const int x = 1 + static_cast<int>(random() % static_cast<unsigned>(size));
            const int y = 1 + static_cast<int>(random() % static_cast<unsigned>(size));
            CallSlot(40, At(x, y), 1 + static_cast<int>(random() % 2));
        }
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = kStatuses[random() % std::size(kStatuses)];
        eng.saved.chains = eng.chains;
        eng.saved.board = eng.board;
        struct Maps {
            SignedMap influence, workingArea;
            ValueMap emptyPoint, eyeFlags;
            uint16_t count1, count2;
        };
        // Entry 0 as between operations, then two kinds of leftovers.
        constexpr std::pair<uint8_t, uint8_t> kEntryZero[] = {{0, 0}, {1, 0x8D}, {4, 0x04}};
        Maps runs[std::size(kEntryZero)];
        for (std::size_t run = 0; run < std::size(kEntryZero); ++run) {
            eng.chains.liberties[0] = eng.saved.chains.liberties[0] = kEntryZero[run].first;
            eng.chains.status[0] = eng.saved.chains.status[0] = kEntryZero[run].second;
            eng.influence.cells.fill(0);
            Evaluate();
            runs[run] = {eng.influence, eng.workingArea,     eng.emptyPoint,
                         eng.areaMark,  eng.territoryCount1, eng.territoryCount2};
        }
        for (std::size_t run = 1; run < std::size(kEntryZero); ++run) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", leftover " << run);
            EXPECT_EQ(runs[0].influence.cells, runs[run].influence.cells);
            EXPECT_EQ(runs[0].workingArea.cells, runs[run].workingArea.cells);
            EXPECT_EQ(runs[0].emptyPoint.cells, runs[run].emptyPoint.cells);
            EXPECT_EQ(runs[0].eyeFlags.cells, runs[run].eyeFlags.cells);
            EXPECT_EQ(runs[0].count1, runs[run].count1);
            EXPECT_EQ(runs[0].count2, runs[run].count2);
        }
    }
}

// A 19x19 middle game: its influence and working area maps after the area pass,
// row by row from the top.
const std::vector<std::string> kMiddleGame = {
    "...................", "...................", "...OX.......XO.....", "..O.OX....X..XO....",
    "...OX......XXO.....", "....X.........O....", "...................", "..X............O...",
    "...................", "...................", "...................", "..O.........X......",
    "...................", "...XX.......OO.....", "..XOOX.....O..O....", "..XO.OX....OXXO....",
    "...XOX......OO.....", "....X..............", "..................."};

std::string AreaMaps() {
    std::ostringstream out;
    for (const SignedMap* map : {&eng.influence, &eng.workingArea}) {
        for (int y = 19; y >= 1; --y) {
            for (int x = 1; x <= 19; ++x) {
                const int value = (*map)[At(x, y)];
                out << (x > 1 ? " " : "") << (value < 0 ? "" : " ") << value;
            }
            out << '\n';
        }
        out << '\n';
    }
    return out.str();
}

TEST(AreaEvaluation, MiddleGameMatchesItsRecordedMap) {
    ASSERT_TRUE(engine_test::SetUpPosition(kMiddleGame));
    // Statuses as the judging pass would leave them, set here so that the map
    // shows the area pass alone: the stones inside the other side's walls are
    // dead, one chain is unsettled, every other chain is safe.
    for (int c = 1; c < kFirstVirtualChain; ++c)
        if (eng.chains.liberties[c] != 0)
            eng.chains.status[c] = kStatusOpen;
    for (auto [x, y] : {std::pair{4, 5}, {6, 4}, {5, 3}, {13, 4}})
        SetStatus(x, y, 0x1F);
    SetStatus(14, 17, 0x11);
    eng.saved.chains = eng.chains;
    eng.saved.board = eng.board;
    Evaluate();
    const std::string maps = AreaMaps();
    const char* source = std::getenv("ZQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string path = std::string(source) + "/tests/fixtures/engine/area_map_19.txt";
    if (std::getenv("ZQ_WRITE_GOLDEN") != nullptr) {
        std::ofstream(path) << maps;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(maps, expected.str());
}

} // namespace
