// Group danger rating: the escape check, the liberty measure, the shares of the
// candidate groups, the vital point marks and the capture trial's clean undo.
#include "groups/EngineGroups.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

EngineResult TestTouch(EngineArgs in) {
    const int g = in.a, h = in.b;
    if (g == h || g <= 0 || h <= 0 || g >= kGroupLimit || h >= kGroupLimit)
        return Accepted();
    eng.groups.adjacency[g][h / 8] |= static_cast<uint8_t>(1 << (h % 8));
    eng.groups.adjacency[h][g / 8] |= static_cast<uint8_t>(1 << (g % 8));
    return Accepted();
}

// A region pass that leaves the eye weight alone and reports a set escape value
// and eye list; it notes the groups it was asked about.
struct RegionStub {
    static inline std::vector<int> calls;
    static inline uint8_t escape = 0;
    static inline std::vector<EyeListEntry> eyes;
    static EngineResult Pass(EngineArgs in) {
        calls.push_back(in.a);
        eng.region.escapeValue = escape;
        eng.region.eyeCount = static_cast<uint8_t>(eyes.size());
        std::copy(eyes.begin(), eyes.end(), eng.region.eyes);
        eng.region.candidateCount = 0;
        return Accepted(eng.groups.eyeWeight[in.a], escape);
    }
};

class GroupDangerTest : public ::testing::Test {
protected:
    void Position(const std::vector<std::string>& rows) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.lastPlayResult = 0;  // the pass flag of the territory road
        eng.header.level = 7;
        eng.influence.cells.fill(0);
        eng.workingArea.cells.fill(0);
        eng.areaMark.cells.fill(0);
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = 0x80;
        engineDispatchTable[259] = PendingRoutine;
        engineDispatchTable[260] = TestTouch;
        RegionStub::calls.clear();
        RegionStub::escape = 0;
        RegionStub::eyes.clear();
        engineDispatchTable[263] = RegionStub::Pass;
    }
    static void Build() { ASSERT_NE(CallSlot(240).value, 0); }
    static void Rate() { CallSlot(241); }
    static int GroupAt(int x, int y) { return eng.groupNumber[At(x, y)]; }
    // The two X groups g and h and the O group o, all safe until a test says otherwise.
    void BuildThree() {
        Build();
        g = GroupAt(2, 8);
        h = GroupAt(7, 2);
        o = GroupAt(5, 5);
        ASSERT_TRUE(g != h && IsGroupOfColour(g, 1) && IsGroupOfColour(h, 1) && IsGroupOfColour(o, 2));
        for (int n : {g, h, o})
            Weights(n, 30, 0);
    }
    int g = 0, h = 0, o = 0;
    static void Weights(int g, int eye, int outside) {
        GroupEyeWeight(g) = static_cast<uint8_t>(eye);
        GroupOutsideWeight(g) = static_cast<uint8_t>(outside);
    }
};

// Two X groups and an O group, none touching.
const std::vector<std::string> kTwoGroups = {
    ".........", ".XX......", ".........", ".........", "....O....",
    ".........", ".........", "......XX.", ".........",
};

TEST_F(GroupDangerTest, StrongEyesSkipTheRegionPassAndGrowByHalf) {
    Position(kTwoGroups);
    BuildThree();
    ASSERT_NE(g, h);
    Weights(g, 20, 0);
    Weights(h, 4, 0);
    eng.groups.escape[g] = 9;
    RegionStub::escape = 3;
    Rate();
    EXPECT_EQ(RegionStub::calls, std::vector<int>{h});
    EXPECT_EQ(eng.groups.escape[g], 0);
    EXPECT_EQ(GroupEyeWeight(g), 30);
    EXPECT_EQ(GroupDanger(g), 0);
    EXPECT_EQ(eng.groups.escape[h], 3);
    EXPECT_EQ(GroupEyeWeight(h), 4);
    EXPECT_GT(GroupDanger(h), 0);
}

TEST_F(GroupDangerTest, OutsideWeightAloneLetsAGroupEscapeUnlessItsColourHasTwoCandidates) {
    // g: (2 x 10)^2 + 13^2 = 569 stays below 33^2. h, no candidate with eye weight
    // 16: 32^2 + 23^2 = 1553 does not.
    Position(kTwoGroups);
    BuildThree();
    Weights(g, 10, 20);
    Weights(h, 16, 30);
    Rate();
    EXPECT_EQ(RegionStub::calls, std::vector<int>{g});
    EXPECT_EQ(GroupEyeWeight(h), 24);

    // As two candidates of one colour both need the region pass.
    Position(kTwoGroups);
    BuildThree();
    Weights(g, 10, 20);
    Weights(h, 14, 30);
    Rate();
    std::sort(RegionStub::calls.begin(), RegionStub::calls.end());
    EXPECT_EQ(RegionStub::calls, (std::vector<int>{std::min(g, h), std::max(g, h)}));
}

TEST_F(GroupDangerTest, TwoCandidatesShareTheirColoursWeight) {
    Position(kTwoGroups);
    BuildThree();
    Weights(g, 8, 10);
    Weights(h, 8, 14);
    GroupSize(g) = GroupSize(h) = 20;
    Rate();
    // a = 16 each, sum = 16 x 4 + 16 x 8 = 192: shares 85 and 171.
    EXPECT_EQ(eng.groupShare[g], 85);
    EXPECT_EQ(eng.groupShare[h], 171);
    EXPECT_EQ(GroupOutsideWeight(g), 9);
    EXPECT_EQ(GroupOutsideWeight(h), 13);
}

TEST_F(GroupDangerTest, ALoneCandidateGetsNoShareAndKeepsItsOutsideWeight) {
    Position(kTwoGroups);
    BuildThree();
    Weights(g, 8, 10);
    GroupSize(g) = 20;
    Rate();
    EXPECT_EQ(eng.groupShare[g], 255);
    EXPECT_EQ(GroupOutsideWeight(g), 10);
}

TEST_F(GroupDangerTest, SmallCandidateFacingLittleGetsNoShare) {
    // The opposing total is the group's size plus a little of its neighbour: at 10
    // or less there is no share, from 11 to 19 a scaled one.
    Position(kTwoGroups);
    BuildThree();
    Weights(g, 8, 10);
    Weights(h, 8, 14);
    GroupSize(g) = 10;
    GroupSize(h) = 15;
    Rate();
    EXPECT_EQ(eng.groupShare[g], 255);
    // h alone of its colour keeps no share either.
    EXPECT_EQ(eng.groupShare[h], 255);
    EXPECT_EQ(GroupOutsideWeight(h), 14);
}

TEST_F(GroupDangerTest, DeadChainInsideAGroupRaisesItsLibertyMeasure) {
    // The X chain has 9 liberties; the dead O pair inside the X group 3.
    const std::vector<std::string> rows = {
        ".........", ".........", ".........", "..XXXX...", "..XOO....",
        ".........", ".........", ".........", ".........",
    };
    Position(rows);
    eng.chains.status[eng.board[At(4, 5)]] = 0x08;
    Build();
    const int g = GroupAt(3, 6);
    ASSERT_EQ(GroupAt(4, 5), g);
    ASSERT_EQ(eng.chains.liberties[eng.board[At(4, 5)]], 3);
    Weights(g, 30, 0);
    const auto board = eng.board;
    Rate();
    // 9 from the own chain, 2 x 2 - 3 + T(1) = 2 from the dead pair, then status 1
    // (9) and the outside weight (0).
    EXPECT_EQ(eng.groups.status3[g], 20);
    EXPECT_EQ(eng.groups.status1[g], 0);
    EXPECT_EQ(eng.chainGroup[eng.board[At(4, 5)]], g);
    EXPECT_EQ(eng.chains.liberties[eng.board[At(4, 5)]], 3);
    EXPECT_EQ(eng.board.cells, board.cells);
}

TEST_F(GroupDangerTest, CaptureTrialGivesTheSurroundingGroupTheEyeGainOfTheCapture) {
    // A weak X chain in the mouth of one O group: capturing it would give O the
    // eye space the chain's stones leave, a share of it by the chain's status.
    const std::vector<std::string> pair = {
        ".........", ".........", ".........", ".........", "...OXXO..",
        "...OOOO..", ".........", ".........", ".........",
    };
    const std::vector<std::string> three = {
        ".........", ".........", ".........", ".........", "..OXXXO..",
        "..OOOOO..", ".........", ".........", ".........",
    };
    struct Case {
        const char* name;
        const std::vector<std::string>& rows;
        uint8_t status;
        uint8_t eastMark; // eye flags at the eastern stone
        uint8_t westMark; // eye flags at the western stone
        int gain;
        bool regionPass; // the eye space was valued by the region pass
    } const cases[] = {
        {"two stones leave two points: valued, half for an open chain", pair, 0x00, 0, 0, 6, true},
        {"a third for a chain of status 0x20 or more", pair, 0x21, 0, 0, 4, true},
        {"a contested stone beside the other leaves nothing", pair, 0x00, 0, 0x01, 0, false},
        {"three stones make the whole gain without valuing", three, 0x00, 0, 0, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position(c.rows);
        const int east = At(6, 5), west = At(5, 5);
        const uint8_t chain = eng.board[east];
        eng.chains.status[chain] = c.status;
        eng.areaMark[east] = c.eastMark;
        eng.areaMark[west] = c.westMark;
        Build();
        const int x = GroupAt(6, 5), o = GroupAt(7, 5);
        ASSERT_TRUE(IsGroupOfColour(x, 1) && IsGroupOfColour(o, 2)) << x << " " << o;
        Weights(x, 0, 0);  // in danger: the capture trial runs
        Weights(o, 10, 0);
        Rate();
        EXPECT_EQ(GroupEyeWeight(o), 10 + c.gain);
        const bool valued = std::any_of(RegionStub::calls.begin(), RegionStub::calls.end(),
                                        [&](int g) { return g != x && g != o; });
        EXPECT_EQ(valued, c.regionPass);
        EXPECT_EQ(eng.board[east], chain);
        EXPECT_EQ(GroupAt(6, 5), x);
    }
}

TEST_F(GroupDangerTest, EdgeShapeAtALibertyEndsTheCaptureTrialAndValuesTheGroupBeside) {
    // The first edge shape at a first-line liberty p of a weak X stone, built cell
    // by cell in the view the test takes (X is the other colour there). After the
    // match the code is reloaded at cell 0x1C, where the second value rule holds
    // (its cell 7 empty, an own stone at its cell 2): 0x0F when that stone's chain
    // is settled, else 0x12.
    Position(std::vector<std::string>(9, "........."));
    const int p = At(8, 1); // beside the corner: cell 13 is off the board
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    CallSlot(126);
    for (int turn = 0; turn < 4 && (eng.loadedCode.inner & 0xFF) < 0xC0; ++turn) {
        CallSlot(125);
        --eng.viewOrientation;
    }
    auto cell = [&](int base, int c) { return CallSlot(129, base, c).value; };
    const int reload = cell(p, 0x1C);
    CallSlot(151, p, 0x1C);
    ASSERT_EQ(eng.loadedCode.inner & 0x8020, 0u) << "the second rule is the first to hold";
    const int settledCell = cell(reload, 2);
    const int besideCells[] = {cell(p, 0x0F), cell(p, 0x10)};
    const std::vector<int> xs = {cell(p, 1), cell(p, 34), cell(p, 0x15)};
    const std::vector<int> os = {cell(p, 6), cell(p, 9), cell(p, 0x2B)};
    ASSERT_EQ(eng.board[cell(p, 13)], kBorder);
    for (int empty : {0, 2, 5, 10, 14, 15, 16, 22, 26, 27, 28, 0x25, 0x2A, 0x33})
        ASSERT_EQ(eng.board[cell(p, empty)], 0) << "cell " << empty;
    const std::vector<std::string> rows = [&] {
        std::vector<std::string> rows(9, ".........");
        auto put = [&](int point, char stone) {
            for (int x = 1; x <= 9; ++x)
                for (int y = 1; y <= 9; ++y)
                    if (At(x, y) == point)
                        rows[9 - y][x - 1] = stone;
        };
        for (int q : xs)
            put(q, 'X');
        for (int q : os)
            put(q, 'O');
        put(settledCell, 'O');
        return rows;
    }();
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "a settled chain at the reloaded cell 2" : "an open one");
        const uint8_t v = settled ? 0x0F : 0x12;
        Position(rows);
        const uint8_t weak = eng.board[xs[0]];
        for (int q : xs)
            eng.chains.status[eng.board[q]] = eng.board[q] == weak ? 0x00 : 0x40;
        eng.chains.status[eng.board[settledCell]] = settled ? 0x80 : 0x40;
        Build();
        for (int g = 1; g < kGroupLimit; ++g)
            Weights(g, 0, 0);
        eng.keyPointEnd = 0;
        eng.pointSearchMarks.cells.fill(0);
        const int beside = eng.groupNumber[os[0]];
        ASSERT_TRUE(IsGroupOfColour(beside, 2));
        Rate();
        EXPECT_EQ(GroupEyeWeight(beside), v);
        EXPECT_EQ(eng.pointSearchMarks[p], settled ? 0x11 : 0x12);
        for (int q : besideCells)
            EXPECT_EQ(eng.pointSearchMarks[q], settled ? 0x10 : 0x20);
    }
}

TEST_F(GroupDangerTest, VitalPointsFromTheEyeListAndThePointTable) {
    Position(kTwoGroups);
    BuildThree();
    Weights(g, 8, 0);
    Weights(o, 8, 0);
    // c = 8 + 4 = 12 and d = 4 pass every bound.
    RegionStub::escape = 4;
    const int empty = At(5, 4), stone = At(2, 8);
    RegionStub::eyes = {
        {static_cast<uint16_t>(empty | 0x10 << 9), 0, 0x03},
        {static_cast<uint16_t>(stone | 0x10 << 9), 0, 0x03},
    };
    const int keyed = At(4, 4);
    eng.keyPointEnd = 0;
    const uint8_t records[] = {
        static_cast<uint8_t>(keyed & 0xFF), static_cast<uint8_t>(keyed >> 8), static_cast<uint8_t>(g), 0x31,
    };
    std::copy(std::begin(records), std::end(records), eng.keyPoints);
    eng.keyPointEnd = 4;
    eng.pointSearchMarks.cells.fill(0);
    eng.pointFlags[empty] = 0;
    eng.pointFlags[keyed] = 0;
    Rate();
    // Colour 1 g and colour 2 o both mark the empty entry: 0x04 | 0x80 | 0x40 and
    // 0x08 | 0x40 | 0x80.
    EXPECT_EQ(eng.pointSearchMarks[empty], 0x04 | 0x08 | 0x40 | 0x80);
    EXPECT_EQ(eng.pointFlags[empty] & 0x10, 0x10);
    EXPECT_EQ(eng.pointSearchMarks[stone], 0);
    // Low nibble 1 gives colour 1's first mark, high nibble 3 its 0x80.
    EXPECT_EQ(eng.pointSearchMarks[keyed], 0x01 | 0x80);
    EXPECT_EQ(eng.pointFlags[keyed] & 0x10, 0x10);
}

TEST_F(GroupDangerTest, RatingLeavesBoardChainsAndInfluenceAsTheyWere) {
    engine_test::SetUpPosition(std::vector<std::string>(9, "........."));
    std::mt19937 random(20261217);
    for (int round = 0; round < 40; ++round) {
        engine_test::SetUpPosition(std::vector<std::string>(9, "........."));
        for (int i = 0; i < 30; ++i) {
            const int p =
                engine_test::RandomPoint([&] { return 1 + static_cast<int>(random() % 9); });
            CallSlot(40, p, 1 + static_cast<int>(random() % 2));
        }
        for (int p = 1; p <= kLastPoint; ++p) {
            if (eng.board[p] == kBorder)
                continue;
            eng.influence[p] = static_cast<int8_t>(static_cast<int>(random() % 19) - 9);
            eng.areaMark[p] = static_cast<uint8_t>(random() % 16);
        }
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = static_cast<uint8_t>(random() % 4 == 0 ? 0x08 : random() % 0x40);
        if (CallSlot(240).value == 0)
            continue;
        for (int g = 1; g < kGroupLimit; ++g)
            eng.groups.outsideWeight[g] = static_cast<uint8_t>(random() % 12);
        const auto board = eng.board;
        const auto influence = eng.influence;
        const auto groups = eng.groupNumber;
        uint8_t status[kChainCount], liberties[kChainCount];
        std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), status);
        std::copy(std::begin(eng.chains.liberties), std::end(eng.chains.liberties), liberties);
        const uint16_t ko = eng.header.koPoint;
        Rate();
        ASSERT_EQ(eng.board.cells, board.cells) << "round " << round;
        ASSERT_EQ(eng.influence.cells, influence.cells) << "round " << round;
        ASSERT_EQ(eng.groupNumber.cells, groups.cells) << "round " << round;
        ASSERT_TRUE(std::equal(std::begin(status), std::end(status), eng.chains.status));
        ASSERT_TRUE(std::equal(std::begin(liberties), std::end(liberties), eng.chains.liberties));
        ASSERT_EQ(eng.header.koPoint, ko);
    }
}

TEST_F(GroupDangerTest, GeneratorPassNotesTheFocusGroupsFirstChain) {
    struct Case {
        uint8_t passFlag;
        bool focusOnG;
        bool sideTableCleared;
        bool noted;
    };
    for (const Case c : {Case{1, true, true, true}, Case{2, false, true, false},
                         Case{0, true, false, true}, Case{0xFF, true, false, true}}) {
        Position(kTwoGroups);
        BuildThree();
        eng.lastPlayResult = c.passFlag;
        eng.focusGroup = static_cast<uint8_t>(c.focusOnG ? g : 0);
        std::fill(std::begin(eng.groups.moveGeneration1), std::end(eng.groups.moveGeneration1), 9);
        std::fill(std::begin(eng.groups.moveGeneration2), std::end(eng.groups.moveGeneration2), 0);
        Rate();
        const std::string context = "pass flag " + std::to_string(c.passFlag);
        EXPECT_EQ(eng.groups.moveGeneration1[g], c.sideTableCleared ? 0 : 9) << context;
        EXPECT_EQ(eng.groups.moveGeneration2[g], c.noted ? eng.board[At(2, 8)] : 0) << context;
        EXPECT_EQ(eng.groups.moveGeneration2[h], 0) << context;
        EXPECT_EQ(eng.groups.moveGeneration2[o], 0) << context;
    }
}

} // namespace
