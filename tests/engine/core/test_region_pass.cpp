// The region pass: eye spaces of one group valued by the sweep and the eye
// clusters, the bounds of its lists, the hand-over to the region search and the
// split of a group.
#include "regions/EngineRegionPass.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

constexpr int kRegionPass = 263, kRegionRegroup = 264, kRegionPointValue = 265;
constexpr int kGroup = 1;

// Rows of a 9x9 position around group 1 (colour 1): 'X' a stone of the group,
// a digit an empty point of the group with that influence, a letter 'a'..'o' a
// colour-2 stone inside the group with influence 1..15, 'O' a colour-2 stone and
// '.' an empty point outside every group.
bool SetUpGroup(const std::vector<std::string>& rows) {
    std::vector<std::string> stones = rows;
    for (std::string& row : stones)
        for (char& c : row)
            c = c == 'X' ? 'X' : (c == 'O' || (c >= 'a' && c <= 'o')) ? 'O' : '.';
    if (!engine_test::SetUpPosition(stones))
        return false;
    eng.influence.cells.fill(0);
    eng.areaMark.cells.fill(0);
    for (int p = 0; p < kFramePoints; ++p)
        eng.groupNumber[p] = eng.board[p] == kBorder ? kBorder : 0;
    const int size = static_cast<int>(rows.size());
    for (int r = 0; r < size; ++r)
        for (int x = 1; x <= size; ++x) {
            const char c = rows[r][x - 1];
            const int p = At(x, size - r);
            if (c == 'X' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'o'))
                eng.groupNumber[p] = kGroup;
            if (c >= '0' && c <= '9')
                eng.influence[p] = static_cast<int8_t>(c - '0');
            if (c >= 'a' && c <= 'o')
                eng.influence[p] = static_cast<int8_t>(c - 'a' + 1);
        }
    eng.groups.size[0] = kGroup;
    eng.groups.size[kGroup] = 1;
    return true;
}

// Everything a pass must leave as it found it, apart from its results.
struct Unchanged {
    ByteMap board = eng.board;
    ChainTables chains = eng.chains;
    ValueMap groupNumber = eng.groupNumber;
    CodeTable codes = eng.codes;
    EngineHeader header = eng.header;

    void Check() const {
        EXPECT_EQ(board.cells, eng.board.cells);
        EXPECT_EQ(0, std::memcmp(&chains, &eng.chains, sizeof chains));
        EXPECT_EQ(groupNumber.cells, eng.groupNumber.cells);
        EXPECT_EQ(codes, eng.codes);
        EXPECT_EQ(header.koPoint, eng.header.koPoint);
    }
};

// Records the calls of the region search and leaves a result list behind.
struct SearchStub {
    static inline int calls = 0;
    static inline EngineArgs last;
    static inline std::vector<uint16_t> results;
    static EngineResult Search(EngineArgs in) {
        ++calls;
        last = in;
        eng.regionSearch.count = 0;
        for (uint16_t word : results)
            eng.regionSearch.words[eng.regionSearch.count++] = word;
        return Accepted();
    }
    static void Install(std::vector<uint16_t> words = {}) {
        calls = 0;
        results = std::move(words);
        engineDispatchTable[266] = Search;
    }
};

EngineResult Pass(bool withList) { return CallSlot(kRegionPass, kGroup, withList ? 1 : 0); }
int Life() { return eng.groups.eyeWeight[kGroup]; }

TEST(RegionPass, SingleEmptyEyeIsValuedByItsNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int life;
        int escape;
    };
    const std::vector<Case> cases = {
        {"walled in by the group's stones",
         {".........", ".........", ".........", "...XXX...", "...X6X...", "...XXX...", ".........",
          ".........", "........."},
         9, 0},
        {"four weak neighbours",
         {".........", ".........", ".........", "...X2X...", "..X262X..", "...X2X...", ".........",
          ".........", "........."},
         7, 3},
        {"four neighbours at five",
         {".........", ".........", ".........", "...X5X...", "..X565X..", "...X5X...", ".........",
          ".........", "........."},
         12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpGroup(c.rows));
        SearchStub::Install();
        const Unchanged before;
        Pass(false);
        EXPECT_EQ(Life(), c.life);
        EXPECT_EQ(eng.region.escapeValue, c.escape);
        EXPECT_EQ(eng.region.pointCount, 1);
        EXPECT_EQ(eng.eyeValueMap[At(5, 5)], c.life);
        EXPECT_EQ(eng.region.eyeCount, 0) << "an empty one-point eye is not listed";
        EXPECT_EQ(SearchStub::calls, 0);
        before.Check();
    }
}

TEST(RegionPass, EyeSpaceShapes) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int life;
        uint8_t firstCode;
    };
    const std::vector<Case> cases = {
        {"straight three",
         {".........", ".........", ".........", "..XXXXX..", "..X666X..", "..XXXXX..", ".........",
          ".........", "........."},
         18, 0x28},
        {"bent three",
         {".........", ".........", ".........", "..XXXX...", "..X66X...", "..XX6X...", "...XXX...",
          ".........", "........."},
         18, 0x28},
        {"square four",
         {".........", ".........", "..XXXX...", "..X66X...", "..X66X...", "..XXXX...", ".........",
          ".........", "........."},
         12, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool withList : {false, true}) {
            ASSERT_TRUE(SetUpGroup(c.rows));
            SearchStub::Install();
            const Unchanged before;
            Pass(withList);
            EXPECT_EQ(Life(), c.life);
            ASSERT_GT(eng.region.eyeCount, 0);
            EXPECT_EQ((eng.region.eyes[0].word >> 8) & 0xFE, c.firstCode);
            EXPECT_EQ(SearchStub::calls, 0) << "the outside value is settled";
            before.Check();
        }
    }
}

TEST(RegionPass, OverfullEyeSpacesAreNotAnalysed) {
    // Nine open points of value 6: the ninth does not fit into the region point list.
    ASSERT_TRUE(SetUpGroup({".........", ".........", "..XXXXX..", "..X666X..", "..X666X..", "..X666X..",
                            "..XXXXX..", ".........", "........."}));
    Pass(true);
    EXPECT_EQ(Life(), 30);
    EXPECT_EQ(eng.region.pointCount, kRegionPointCapacity);
    EXPECT_EQ(eng.region.eyeCount, 0);

    // Four points of value 8 weigh 16 without a candidate list. With one, the
    // point values decide: of equal neighbours only the western or northern
    // one is valued, and the others are not candidates.
    const std::vector<std::string> square = {".........", ".........", ".........", "..XXXX...", "..X88X...",
                                             "..X88X...", "..XXXX...", ".........", "........."};
    ASSERT_TRUE(SetUpGroup(square));
    Pass(false);
    EXPECT_EQ(Life(), 30);
    ASSERT_TRUE(SetUpGroup(square));
    Pass(true);
    EXPECT_EQ(Life(), 12);
    EXPECT_EQ(eng.region.candidateCount, 0);
}

TEST(RegionPass, NeighbourChainListKeepsEightAndCountsTheRest) {
    // Ten separate colour-2 stones of value 3 in the group.
    ASSERT_TRUE(SetUpGroup({".........", "c.c.c.c.c", ".........", "c.c.c.c.c", ".........", ".........",
                            ".........", ".........", "........."}));
    Pass(true);
    EXPECT_EQ(eng.region.neighbourChainCount, kNeighbourChainCapacity);
    EXPECT_EQ(eng.region.newChainCount, 10);
    EXPECT_EQ(eng.region.openCount, 20);
}

TEST(RegionPass, PointValues) {
    constexpr int kOwn = 99;
    struct Case {
        int v;
        int around[4];  // W, N, E, S: influence, or kOwn for a stone of the group
        bool refused;
        int value;
        int reported;  // the last value looked at, on a refusal
        int escape;
        int weak;
    };
    const Case cases[] = {
        {7, {0, 0, 0, 0}, false, 9, 0, 0, 0},
        {8, {0, 0, 0, 0}, false, 12, 0, 0, 0},
        {4, {0, 0, 0, 0}, false, 6, 0, 2, 0},
        {7, {7, 0, 0, 0}, true, 0, 7, 0, 0},     // an equal western neighbour wins
        {7, {0, 0, 7, 0}, false, 9, 0, 0, 0},    // an equal eastern one does not
        {7, {0, 0, 8, 0}, true, 0, 8, 0, 0},
        {5, {kOwn, kOwn, kOwn, kOwn}, false, 3, 0, 3, 0},
        {5, {2, 2, 2, 2}, false, 1, 0, 1, 0},    // the tally ran out
        {5, {9, kOwn, kOwn, kOwn}, false, 1, 0, 1, 2},
        {3, {6, kOwn, kOwn, kOwn}, true, 0, 6, 0, 1},
        {3, {7, kOwn, kOwn, kOwn}, true, 0, 7, 0, 0},
        {3, {-1, kOwn, kOwn, kOwn}, true, 0, -1, 0, 0},
    };
    const std::vector<std::string> empty(9, ".........");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " around " << c.around[0] << " " << c.around[1]
                                        << " " << c.around[2] << " " << c.around[3]);
        ASSERT_TRUE(SetUpGroup(empty));
        const int p = At(5, 5);
        for (int k = 0; k < 4; ++k) {
            const int n = p + region::kAround[k];
            if (c.around[k] == kOwn) {
                ASSERT_FALSE(CallSlot(40, n, 1).refused);
            } else {
                eng.influence[n] = static_cast<int8_t>(c.around[k]);
            }
        }
        eng.influence[p] = static_cast<int8_t>(c.v);
        const EngineResult result = CallSlot(kRegionPointValue, p, kGroup, c.v);
        EXPECT_EQ(result.refused, c.refused);
        EXPECT_EQ(result.value, c.value);
        if (c.refused) {
            EXPECT_EQ(result.value2, c.reported);
        }
        EXPECT_EQ(eng.region.escapeValue, c.escape);
        EXPECT_EQ(eng.region.weakNeighbourTally, c.weak);
    }
    ASSERT_TRUE(SetUpGroup(empty));
    eng.eyeValueMap[At(5, 5)] = 9;
    EXPECT_EQ(CallSlot(kRegionPointValue, At(5, 5), kGroup, 4).value, 9) << "a four keeps its eye value";
}

// A colour-2 stone of value 6 with two liberties: an unsettled one-point eye.
const std::vector<std::string> kStoneEye = {".........", ".........", ".........", "..XXXXX..", "..X2f2X..",
                                            "..XXXXX..", ".........", ".........", "........."};

TEST(RegionPass, UnsettledEyeGoesToTheRegionSearch) {
    ASSERT_TRUE(SetUpGroup(kStoneEye));
    eng.pointFlags.cells.fill(0);
    eng.lastPlayResult = 0;  // the territory road
    const int a = At(2, 2), b = At(3, 2), c = At(4, 2);
    SearchStub::Install({static_cast<uint16_t>(a | 2 << 9), static_cast<uint16_t>(b | 3 << 9),
                         static_cast<uint16_t>(c | 4 << 9)});
    const Unchanged before;
    Pass(true);
    EXPECT_EQ(Life(), 12);
    ASSERT_EQ(eng.region.eyeCount, 1);
    EXPECT_EQ(eng.region.eyes[0].word, 0x0C << 8 | At(5, 5));
    ASSERT_EQ(SearchStub::calls, 1);
    EXPECT_EQ(SearchStub::last.a, kGroup);
    EXPECT_EQ(SearchStub::last.b, At(5, 5));
    EXPECT_EQ(SearchStub::last.c, 0x0C);
    // The open count is not 0, so every grade drops by one.
    EXPECT_EQ(eng.pointSearchMarks[a], 0);
    EXPECT_EQ(eng.pointSearchMarks[b], 0xC0);
    EXPECT_EQ(eng.pointSearchMarks[c], 0x30);
    EXPECT_EQ(eng.pointFlags[a], 0);
    EXPECT_EQ(eng.pointFlags[b], 0x10);
    EXPECT_EQ(eng.pointFlags[c], 0x10);
    before.Check();

    // With groups on the work list the results are left to the caller.
    ASSERT_TRUE(SetUpGroup(kStoneEye));
    SearchStub::Install({static_cast<uint16_t>(c | 4 << 9)});
    eng.groupWork[0] = 3;
    eng.groupWorkCount = 1;
    Pass(true);
    EXPECT_EQ(SearchStub::calls, 1);
    EXPECT_EQ(eng.pointSearchMarks[c], 0);
}

// A one-point eye on a colour-2 stone: 12 at point value 6 or for a lone stone
// without weak-eye bits, else 6; a weakening neighbour takes 6 off, a second one
// leaves the eye without a value, and a stone with one liberty is not weakened.
TEST(RegionPass, StoneEyeTallies) {
    struct Case {
        const char* name;
        const char* row;  // row 5, the stone at (5,5)
        uint8_t weakEyeBits, westMark, eastMark;
        int tally;  // 0: not listed
    };
    const Case cases[] = {
        {"point value 6", "..X2f2X..", 0, 0, 0, 12},
        {"a lone stone at 5", "..X2e2X..", 0, 0, 0, 12},
        {"a lone stone at 5 with a weak-eye bit", "..X2e2X..", 0x04, 0, 0, 6},
        {"one contested neighbour", "..X2f2X..", 0, 0x01, 0, 6},
        {"two contested neighbours", "..X2f2X..", 0, 0x01, 0x02, 0},
        {"one liberty: the neighbours are not looked at", "..X2fXX..", 0, 0x01, 0, 12},
        {"weak and weakened: nothing", "..X2e2X..", 0x08, 0x02, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpGroup({".........", ".........", ".........", "..XXXXX..", c.row, "..XXXXX..",
                                ".........", ".........", "........."}));
        SearchStub::Install();
        const int p = At(5, 5);
        eng.areaMark[p] = c.weakEyeBits;
        eng.areaMark[At(4, 5)] = c.westMark;
        eng.areaMark[At(6, 5)] = c.eastMark;
        Pass(true);
        if (c.tally == 0) {
            EXPECT_EQ(eng.region.eyeCount, 0);
            EXPECT_EQ(eng.eyeValueMap[p], 0);
            continue;
        }
        ASSERT_EQ(eng.region.eyeCount, 1);
        EXPECT_EQ(eng.region.eyes[0].word, 0x0C << 8 | p);
        EXPECT_EQ(eng.region.eyes[0].value, c.tally);
        EXPECT_EQ(eng.eyeValueMap[p], c.tally);
    }
}

// The eye shape of a colour-2 stone between two eye points of the group: its
// code by its links and eye neighbours, its value byte the tally of its eye
// neighbours (and 0x10 more at point value 6) over its eye value.
TEST(RegionPass, StoneBetweenEyePointsIsClassifiedByItsLinks) {
    struct Case {
        const char* name;
        const char* row;  // row 5, the stone at (5,5)
        uint8_t code, value;
    };
    const Case cases[] = {
        {"two links and two eye neighbours", "..X6f6X..", 0x44, 0x3C},
        {"the same at point value 5", "..X6e6X..", 0x44, 0x2C},
        {"one link at point value 6", "..X6f5X..", 0x1C, 0x2C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpGroup({".........", ".........", ".........", "..XXXXX..", c.row, "..XXXXX..",
                                ".........", ".........", "........."}));
        SearchStub::Install();
        Pass(true);
        const EyeListEntry* found = nullptr;
        for (int i = 0; i < eng.region.eyeCount; ++i)
            if ((eng.region.eyes[i].word & 0x1FF) == At(5, 5))
                found = &eng.region.eyes[i];
        ASSERT_NE(found, nullptr);
        EXPECT_EQ((found->word >> 8) & 0xFE, c.code);
        EXPECT_EQ(found->value, c.value);
    }
}

TEST(RegionPass, WithoutAListTheWorkListGroupsCountForThePassOnly) {
    // Two walled single eyes, the right one in group 3.
    ASSERT_TRUE(SetUpGroup({".........", ".........", ".........", ".XXX.XXX.", ".X6X.X6X.", ".XXX.XXX.",
                            ".........", ".........", "........."}));
    for (int x = 6; x <= 8; ++x)
        for (int y = 4; y <= 6; ++y)
            eng.groupNumber[At(x, y)] = 3;
    eng.groups.size[3] = 1;
    eng.groupWork[0] = 3;
    eng.groupWorkCount = 1;
    const Unchanged before;
    Pass(false);
    EXPECT_EQ(Life(), 18);
    before.Check();
    Pass(true);
    EXPECT_EQ(Life(), 9);
}

struct RegroupStubs {
    static inline int areaCalls = 0;
    static EngineResult Area(EngineArgs) {
        ++areaCalls;
        return Accepted();
    }
    static EngineResult GroupLife(EngineArgs in) { return Accepted(70 + in.c, 3); }
    static void Install() {
        areaCalls = 0;
        for (int slot : {233, 236, 254})
            engineDispatchTable[slot] = Area;
        engineDispatchTable[248] = GroupLife;
    }
};

TEST(RegionPass, RegroupSplitsTheEyeChainsOff) {
    // Colour-2 stones west and east of the first eye entry's point.
    ASSERT_TRUE(SetUpGroup({".........", ".........", ".........", ".XXXXXXX.", ".X5e6e5X.", ".X01237X.",
                            ".XXXXXXX.", ".........", "........."}));
    RegroupStubs::Install();
    const int p = At(5, 5), west = At(4, 5), east = At(6, 5);
    const int influences[][2] = {{At(3, 4), 0}, {At(4, 4), -1}, {At(5, 4), 2}, {At(6, 4), -5}, {At(7, 4), 1}};
    for (auto [q, value] : influences)
        eng.influence[q] = static_cast<int8_t>(value);
    eng.region.eyeCount = 1;
    eng.region.eyes[0] = {static_cast<uint16_t>(0x24 << 8 | p), 0x05, 0x3C};
    eng.region.openCount = 4;
    const EngineResult split = CallSlot(kRegionRegroup, kGroup, 20);
    ASSERT_FALSE(split.refused);
    EXPECT_EQ(split.value, 3) << "the lowest free number of the colour";
    EXPECT_EQ(RegroupStubs::areaCalls, 3);
    for (int q : {west, east})
        EXPECT_EQ(eng.chains.status[eng.board[q]] & 0x84, 0x80);
    EXPECT_EQ(eng.groups.size[0], 3);
    EXPECT_EQ(eng.groups.eyeWeight[3], 20);
    EXPECT_EQ(eng.groups.status[3], 90);
    EXPECT_EQ(eng.groups.second[3], 3);
    EXPECT_EQ(eng.groups.status3[3], 3);
    EXPECT_EQ(eng.region.openCount, 0);
    EXPECT_EQ(eng.region.splitGroup, 3u);
    // Stones of the chains and the points the new group's side claims join it;
    // neutral points leave every group; the rest stays.
    const std::pair<int, int> expected[] = {{west, 3},     {east, 3},     {p, 3},        {At(3, 5), 3},
                                            {At(7, 5), 3}, {At(3, 4), 0}, {At(4, 4), 1}, {At(5, 4), 0},
                                            {At(6, 4), 1}, {At(7, 4), 3}, {At(2, 5), 1}};
    for (auto [q, group] : expected)
        EXPECT_EQ(eng.groupNumber[q], group) << "point " << q;
    // 2 for each stone or claimed point, 1 for each neutral one.
    EXPECT_EQ(eng.groups.size[3], 2 * 6 + 2);

    // A group on the work list gives its number; the points stay where they are.
    ASSERT_TRUE(SetUpGroup({".........", ".........", ".........", ".XXXXXXX.", ".X5e6e5X.", ".X01237X.",
                            ".XXXXXXX.", ".........", "........."}));
    RegroupStubs::Install();
    eng.region.eyeCount = 1;
    eng.region.eyes[0] = {static_cast<uint16_t>(0x24 << 8 | p), 0x05, 0x3C};
    eng.groupWork[0] = 4;
    eng.groupWork[1] = 7;
    eng.groupWorkCount = 2;
    EXPECT_EQ(CallSlot(kRegionRegroup, kGroup, 20).value, 7);
    EXPECT_EQ(eng.groupNumber[west], kGroup);
    EXPECT_EQ(eng.groups.status3[7], 0);
}

} // namespace

namespace {

// Arbitrary positions, influence, eye flags and group maps: the pass keeps its
// lists within their sizes and leaves board, chains and codes as they were.
TEST(RegionPass, ArbitraryEyeSpacesKeepTheBoard) {
    static constexpr int kValues[] = {0, 1, 2, 3, 4, 5, 6, 6, 6, 9, 10, 12, 15};
    static constexpr int kSizes[] = {9, 13, 19};
    std::mt19937 random(20261217);
    for (int round = 0; round < 1000; ++round) {
        const int size = kSizes[round % 3];
        std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
        for (std::string& row : rows)
            for (char& c : row) {
                const unsigned pick = random() % 8;
                c = pick == 0 ? 'X' : pick == 1 ? 'O' : '.';
            }
        engine_test::SetUpPosition(rows);  // a refused play leaves the rest empty
        const int g = 1 + static_cast<int>(random() % 6);
        eng.header.level = static_cast<uint8_t>(1 + random() % 7);
        // A small box of the group's points with eye-like values, weak values elsewhere.
        const int centre = 1 + static_cast<int>(random() % kLastPoint), reach = 1 + static_cast<int>(random() % 2);
        for (int p = 1; p <= kLastPoint; ++p) {
            if (eng.board[p] == kBorder) {
                eng.groupNumber[p] = kBorder;
                continue;
            }
            const bool inBox = std::abs(PointX(p) - PointX(centre)) <= reach &&
                               std::abs(PointY(p) - PointY(centre)) <= reach;
            const int value = inBox ? kValues[random() % std::size(kValues)] : static_cast<int>(random() % 4);
            eng.influence[p] = static_cast<int8_t>(random() % 4 != 0 ? value : -value);
            eng.areaMark[p] = static_cast<uint8_t>(random() % 4 == 0 ? random() % 16 : 0);
            const unsigned pick = random() % 4;
            eng.groupNumber[p] = static_cast<uint8_t>(inBox ? g : pick == 0 ? 1 + random() % 8 : 0);
        }
        for (int h = 1; h <= 8; ++h) {
            eng.groups.size[h] = 1;
            eng.groups.outsideWeight[h] = static_cast<uint8_t>(random() % 20);
        }
        eng.groups.size[0] = 8;
        eng.groupWorkCount = static_cast<uint8_t>(random() % 3);
        for (int i = 0; i < eng.groupWorkCount; ++i)
            eng.groupWork[i] = static_cast<uint8_t>(1 + random() % 8);
        const bool withList = random() % 2 != 0;
        const Unchanged before;
        CallSlot(kRegionPass, g, withList ? 1 : 0);
        EXPECT_EQ(before.board.cells, eng.board.cells);
        EXPECT_EQ(0, std::memcmp(&before.chains, &eng.chains, sizeof before.chains));
        EXPECT_EQ(before.codes, eng.codes);
        if (!withList) {
            EXPECT_EQ(before.groupNumber.cells, eng.groupNumber.cells);
        }
        const RegionPassData& pass = eng.region;
        EXPECT_LE(pass.pointCount, kRegionPointCapacity);
        EXPECT_LE(pass.eyeCount, kEyeListCapacity);
        EXPECT_LE(pass.neighbourChainCount, kNeighbourChainCapacity);
        EXPECT_LE(pass.candidateCount, kRegionCandidateCapacity);
        for (int i = 0; i < pass.eyeCount; ++i) {
            const int p = pass.eyes[i].word & kEntryPointMask;
            EXPECT_TRUE(p >= 1 && p <= kLastPoint && eng.board[p] != kBorder);
        }
        CallSlot(kRegionRegroup, g, 20);
        EXPECT_EQ(before.board.cells, eng.board.cells);
        for (int p = 1; p <= kLastPoint; ++p)
            EXPECT_TRUE(eng.groupNumber[p] < kGroupLimit || eng.groupNumber[p] == kBorder);
        if (HasFailure())
            break;
    }
}

} // namespace
