// The chain readers' support routines on small positions.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace engine;

class ChainReading : public ::testing::Test {
protected:
    void SetUp() override { engine_test::SetUpEmptyBoard(9); }
    static void Put(int colour, std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points)
            ASSERT_FALSE(CallSlot(40, PointIndex(x, y), colour).refused) << x << "," << y;
    }
    static uint8_t At(int x, int y) { return eng.board[PointIndex(x, y)]; }
};

TEST_F(ChainReading, LoneChainHasNoWeakNeighbours) {
    Put(1, {{10, 10}});
    const EngineResult list = CallSlot(100, At(10, 10), 2);
    EXPECT_EQ(list.value, 0);
    EXPECT_EQ(list.value2, 0);
    EXPECT_EQ(eng.adjacentChainList[0], 0);
    EXPECT_TRUE(CallSlot(100, 0x7A, 1).refused);
}

TEST_F(ChainReading, ChainsInAtariComeFirstByContact) {
    Put(1, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}});
    Put(2, {{4, 3}});                 // one stone touching, met first
    Put(2, {{6, 3}, {6, 4}, {6, 5}}); // three stones touching
    Put(1, {{3, 3}, {4, 2}, {7, 3}, {7, 4}, {7, 5}, {6, 2}});
    Put(2, {{8, 8}});
    const EngineResult list = CallSlot(100, At(5, 3), 1);
    ASSERT_EQ(list.value, 2);
    EXPECT_EQ(list.value2, 2);
    EXPECT_EQ(eng.adjacentChainList[0], At(6, 3));
    EXPECT_EQ(eng.adjacentContactCounts[0], 3);
    EXPECT_EQ(eng.adjacentChainList[1], At(4, 3));
    EXPECT_EQ(eng.adjacentChainList[2], 0);
}

TEST_F(ChainReading, SharedLibertyCountsOnlyInALine) {
    Put(1, {{10, 10}});
    Put(2, {{12, 10}});
    Put(1, {{13, 10}, {12, 9}});
    EXPECT_EQ(CallSlot(100, At(10, 10), 2).value, 1);
    EXPECT_EQ(eng.adjacentChainList[0], At(12, 10));
    EXPECT_EQ(CallSlot(100, At(10, 10), 1).value, 0) << "limit 1 looks at contact only";

    SetUp();
    Put(1, {{10, 10}});
    Put(2, {{11, 11}});
    Put(1, {{12, 11}, {11, 12}});
    EXPECT_EQ(CallSlot(100, At(10, 10), 2).value, 0) << "diagonal only";
}

// The list as a plain scan of the board finds it: every point beside the chain in
// board order, a chain's stone met there or, for limit 2, one across a liberty.
struct PlainList {
    std::vector<uint8_t> chains;
    std::vector<uint8_t> contacts; // of the chains in atari
    int inAtari = 0;
};

uint8_t Across(int p, int step, uint8_t chain) {
    const uint8_t a = eng.board[p - step], b = eng.board[p + step];
    const auto other = [&](uint8_t v) { return v != 0 && v < 0x80 && ((v ^ chain) & 1) != 0; };
    if (a == chain && other(b))
        return b;
    if (b == chain && other(a))
        return a;
    return 0;
}

PlainList PlainWeakNeighbours(uint8_t chain, int limit) {
    PlainList out;
    std::vector<uint8_t>& list = out.chains;
    std::vector<uint8_t> counts;
    for (int p = 1; p <= kLastPoint; ++p) {
        bool beside = false;
        for (int offset : kNeighbourOffset)
            beside = beside || eng.board[p + offset] == chain;
        const uint8_t value = eng.board[p];
        uint8_t candidate = 0;
        const bool direct = value != 0 && value < 0x80 && value != chain;
        if (!beside)
            continue;
        if (direct)
            candidate = value;
        else if (value == 0 && limit == 2)
            candidate = Across(p, 1, chain);
        if (candidate == 0 && value == 0 && limit == 2)
            candidate = Across(p, kFrameWidth, chain);
        if (candidate == 0 || eng.chains.liberties[candidate] > limit)
            continue;
        const auto found = std::find(list.begin(), list.end(), candidate);
        if (found != list.end()) {
            if (direct && eng.chains.liberties[candidate] == 1)
                ++counts[static_cast<std::size_t>(found - list.begin())];
        } else if (eng.chains.liberties[candidate] == 1) {
            list.insert(list.begin() + out.inAtari, candidate);
            counts.insert(counts.begin() + out.inAtari, direct ? 1 : 0);
            ++out.inAtari;
        } else {
            list.push_back(candidate);
            counts.push_back(0);
        }
    }
    for (int i = out.inAtari - 1; i >= 1; --i)
        for (int j = i - 1; j >= 0; --j)
            if (counts[j] < counts[i]) {
                std::swap(counts[j], counts[i]);
                std::swap(list[j], list[i]);
            }
    out.contacts.assign(counts.begin(), counts.begin() + out.inAtari);
    return out;
}

// Slot 100's result, list and contact counts against the plain scan's.
void ExpectPlainList(uint8_t chain, int limit) {
    SCOPED_TRACE(testing::Message() << "chain " << int(chain) << " limit " << limit);
    const PlainList expected = PlainWeakNeighbours(chain, limit);
    std::vector<uint8_t> ended = expected.chains;
    ended.push_back(0);
    const EngineResult list = CallSlot(100, chain, limit);
    ASSERT_EQ(list.value, static_cast<int>(expected.chains.size()));
    EXPECT_EQ(list.value2, expected.inAtari);
    EXPECT_EQ(std::vector<uint8_t>(eng.adjacentChainList, eng.adjacentChainList + list.value + 1),
              ended);
    EXPECT_EQ(std::vector<uint8_t>(eng.adjacentContactCounts,
                                   eng.adjacentContactCounts + expected.inAtari),
              expected.contacts);
}

// The stone count table as the plays keep it: every stone of a number counted.
void CountStones() {
    std::fill(std::begin(eng.chains.stones) + 1, std::end(eng.chains.stones), uint8_t{0});
    for (int p = 0; p < kFramePoints; ++p)
        if (eng.board[p] != 0 && eng.board[p] < 0x80)
            ++eng.chains.stones[eng.board[p]];
}

TEST_F(ChainReading, WeakNeighbourListsAreThoseOfAPlainScan) {
    static const uint8_t values[] = {0, 0, 0, 2, 3, 4, 5, 6, 0x79, 0x7C, 0x81, 0xFE, 0xFF};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        for (int p = 0; p < kFramePoints; ++p)
            eng.board[p] = values[random() % std::size(values)];
        CountStones();
        for (uint8_t& liberties : eng.chains.liberties)
            liberties = static_cast<uint8_t>(random() % 4);
        for (const uint8_t chain : {uint8_t{0}, uint8_t{3}, uint8_t{4}, uint8_t{0x79}})
            for (int limit = 1; limit <= 3; ++limit)
                ExpectPlainList(chain, limit);
    }
}

// The points found beside a chain stand for it only while its stones stay: the
// number moved elsewhere with the same stone count and back, then grown.
TEST_F(ChainReading, WeakNeighbourListsFollowTheChainsStones) {
    const auto place = [](uint8_t value, std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points)
            eng.board[PointIndex(x, y)] = value;
        CountStones();
    };
    eng.chains.liberties[4] = 1;
    eng.chains.liberties[6] = 1;
    place(4, {{6, 5}});
    place(6, {{10, 10}});
    place(3, {{5, 5}, {5, 6}});
    ExpectPlainList(3, 1);
    EXPECT_EQ(eng.adjacentChainList[0], 4);

    place(0, {{5, 5}, {5, 6}});
    place(3, {{10, 11}, {10, 12}});
    ExpectPlainList(3, 1);
    EXPECT_EQ(eng.adjacentChainList[0], 6);
    EXPECT_EQ(eng.adjacentChainList[1], 0);

    place(0, {{10, 11}, {10, 12}});
    place(3, {{5, 5}, {5, 6}});
    ExpectPlainList(3, 1);
    EXPECT_EQ(eng.adjacentChainList[0], 4);

    place(0, {{5, 5}, {5, 6}});
    place(3, {{10, 11}, {10, 12}, {7, 5}});
    ExpectPlainList(3, 1);
    EXPECT_EQ(eng.adjacentChainList[0], 4);
    EXPECT_EQ(eng.adjacentChainList[1], 6);
}

TEST_F(ChainReading, SafeExtensionTriesOnlyTheFirstEmptyNeighbour) {
    Put(2, {{8, 10}, {9, 9}, {9, 11}});
    EXPECT_EQ(CallSlot(103, PointIndex(10, 10), 1, 0).value, 0);
    Put(1, {{1, 2}, {2, 1}});
    Put(2, {{1, 3}, {2, 2}, {3, 1}});
    EXPECT_EQ(CallSlot(103, PointIndex(1, 1), 1, 0).value, 0) << "no empty neighbour";
    const EngineResult open = CallSlot(103, PointIndex(15, 15), 1, 0);
    EXPECT_EQ(open.value, PointIndex(14, 15));
}

TEST_F(ChainReading, RescueTakesTheLibertyOfAChainInAtari) {
    Put(1, {{10, 10}, {10, 11}});
    Put(2, {{11, 10}});
    Put(1, {{12, 10}, {11, 9}});
    const uint16_t ko = eng.header.koPoint;
    ASSERT_FALSE(CallSlot(39, PointIndex(9, 10), 1).refused);
    EXPECT_EQ(CallSlot(104, PointIndex(9, 10), 1).value, PointIndex(11, 11));
    EXPECT_EQ(eng.header.koPoint, ko);
}

// The stone at (10,10) extends to (10,11), which joins the stone at (10,12) with two
// liberties only; the walk goes on from that stone and finds (10,13) with four.
TEST_F(ChainReading, RescueWalksOnThroughAFurtherOwnChain) {
    Put(1, {{10, 10}, {10, 12}});
    Put(2, {{10, 9}, {11, 10}, {11, 11}, {11, 12}, {9, 11}, {9, 12}});
    ASSERT_FALSE(CallSlot(39, PointIndex(9, 10), 1).refused);
    ASSERT_EQ(eng.play.joinedCount, 1);
    EXPECT_EQ(CallSlot(104, PointIndex(9, 10), 1).value, PointIndex(10, 13));

    // With (10,13) taken too the second chain has one liberty left: no rescue.
    Put(2, {{10, 14}, {9, 13}, {11, 13}});
    ASSERT_FALSE(CallSlot(39, PointIndex(9, 10), 1).refused);
    EXPECT_EQ(CallSlot(104, PointIndex(9, 10), 1).value, 0);
}

TEST_F(ChainReading, TrialStatusGivesEmptyNumbersNoStatus) {
    Put(1, {{10, 10}});
    Put(2, {{3, 3}});
    for (int c = 0; c < kChainCount; ++c)
        eng.trialStatus[c] = 0x42;
    CallSlot(98);
    EXPECT_EQ(eng.chains.status[At(10, 10)], 0x42);
    EXPECT_EQ(eng.chains.status[At(3, 3)], 0x42);
    EXPECT_EQ(eng.chains.status[2], kStatusFree) << "no stones";
}

TEST_F(ChainReading, LibertiesComeInBoardOrder) {
    Put(1, {{10, 10}});
    EXPECT_EQ(CallSlot(206, At(10, 10), 1).value, PointIndex(10, 9));
    EXPECT_EQ(CallSlot(206, At(10, 10), 4).value, PointIndex(10, 11));
    EXPECT_EQ(eng.libertyWords[1], PointIndex(9, 10));
    eng.libertyWords[3] = 0;
    EXPECT_EQ(CallSlot(206, At(10, 10), 2).value, PointIndex(9, 10));
    EXPECT_EQ(eng.libertyWords[3], 0) << "the scan stops once the wanted count is found";
    Put(2, {{10, 9}});
    EXPECT_TRUE(CallSlot(206, At(10, 10), 4).refused);
}

TEST_F(ChainReading, LibertiesOfANumberHeldApartCountEveryStoneOfIt) {
    Put(1, {{5, 5}, {6, 5}});
    const uint8_t chain = At(5, 5);
    EXPECT_EQ(CallSlot(206, chain, 1).value, PointIndex(5, 4));
    // A stone of the number away from the others, counted in the tables: the
    // walk from the pair meets two of three stones, so the frame is scanned.
    eng.board[PointIndex(2, 1)] = chain;
    ++eng.chains.stones[chain];
    eng.chains.liberties[chain] = 9;
    const int expected[] = {PointIndex(1, 1), PointIndex(3, 1), PointIndex(2, 2),
                            PointIndex(5, 4)};
    for (int wanted = 1; wanted <= 4; ++wanted)
        EXPECT_EQ(CallSlot(206, chain, wanted).value, expected[wanted - 1]) << wanted;
}

TEST_F(ChainReading, LibertiesOfAHighNumberCountTheTrialStonesHoldingIt) {
    for (int n = 4; n < 0x76; n += 2)
        eng.chains.liberties[n] = 1; // the lower numbers of the colour in use
    Put(2, {{10, 10}});
    const uint8_t chain = At(10, 10);
    ASSERT_EQ(chain, 0x76);
    EXPECT_EQ(CallSlot(206, chain, 1).value, PointIndex(10, 9));
    // A shape reader's trial stone without liberties holds the number too, uncounted.
    eng.board[PointIndex(2, 1)] = chain;
    Put(1, {{10, 9}});
    const int expected[] = {PointIndex(1, 1), PointIndex(3, 1), PointIndex(2, 2),
                            PointIndex(9, 10)};
    for (int wanted = 1; wanted <= 4; ++wanted)
        EXPECT_EQ(CallSlot(206, chain, wanted).value, expected[wanted - 1]) << wanted;
}

TEST_F(ChainReading, LibertiesFollowTheBoardWhenTheirCountStaysTheSame) {
    Put(1, {{10, 10}, {11, 10}});
    Put(2, {{13, 10}});
    EXPECT_EQ(CallSlot(206, At(10, 10), 4).value, PointIndex(12, 10));
    Put(2, {{10, 9}});  // one liberty taken ...
    Put(1, {{12, 10}}); // ... and two gained where one is filled: six again, not the same six
    ASSERT_EQ(eng.chains.liberties[At(10, 10)], 6);
    const int expected[] = {PointIndex(11, 9), PointIndex(12, 9), PointIndex(9, 10),
                            PointIndex(10, 11)};
    for (int wanted = 1; wanted <= 4; ++wanted)
        EXPECT_EQ(CallSlot(206, At(10, 10), wanted).value, expected[wanted - 1]) << wanted;
}

// The search puts back boards it has read before; their liberties are found
// again, and a list of an earlier board is not taken where a point of it is gone.
TEST_F(ChainReading, LibertiesOfBoardsPutBackAreThoseBoardsAgain) {
    Put(1, {{10, 10}});
    const ByteMap board = eng.board;
    const ChainTables chains = eng.chains;
    const uint8_t chain = At(10, 10);
    struct Case {
        std::pair<int, int> blocker;
        std::pair<int, int> liberties[3]; // in board order
    };
    const Case cases[] = {
        {{10, 9}, {{9, 10}, {11, 10}, {10, 11}}},
        {{11, 10}, {{10, 9}, {9, 10}, {10, 11}}},
        {{10, 9}, {{9, 10}, {11, 10}, {10, 11}}},
        {{9, 10}, {{10, 9}, {11, 10}, {10, 11}}},
    };
    for (const Case& c : cases) {
        eng.board = board;
        eng.chains = chains;
        Put(2, {c.blocker});
        for (int wanted = 1; wanted <= 3; ++wanted) {
            const auto [x, y] = c.liberties[wanted - 1];
            EXPECT_EQ(CallSlot(206, chain, wanted).value, PointIndex(x, y))
                << c.blocker.first << "," << c.blocker.second << " " << wanted;
        }
        EXPECT_TRUE(CallSlot(206, chain, 4).refused);
    }
}

} // namespace
