// Point sets against the plain scans of the frame they stand in for, on boards
// of random values: the same points, in the same order, across word edges.
#include "board/EnginePointSet.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace engine;

// A frame of values drawn from a few, so that every value occurs often.
ByteMap RandomFrame(unsigned seed) {
    // Three of the eleven entries are 0, so about 3 points in 11 are empty. 0x81 falls in the
    // range from 0x80 to kBorder - 1 that the range scans look for, which keeps that set from
    // being empty.
    static const uint8_t values[] = {0, 0, 0, 2, 3, 4, 5, 0x7C, 0x81, 0xFE, kBorder};
    // The seed alone fixes the frame, so a seed printed by a failing test is enough to build the
    // same board again.
    std::mt19937 random(seed);
    ByteMap board;
    for (int p = 0; p < kFramePoints; ++p)
        board[p] = values[random() % std::size(values)];
    return board;
}

std::vector<int> Up(const PointSet& set) {
    std::vector<int> points;
    // The upward walk asks its callback whether to go on; returning true keeps it going to the end
    // of the set. The downward walk takes a callback without a result.
    set.ForEachUp([&](int p) {
        points.push_back(p);
        return true;
    });
    return points;
}

std::vector<int> Down(const PointSet& set) {
    std::vector<int> points;
    set.ForEachDown([&](int p) { points.push_back(p); });
    return points;
}

TEST(PointSet, FindsWhatTheScansFindInTheirOrder) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const ByteMap board = RandomFrame(seed);
        for (const uint8_t value : {uint8_t{0}, uint8_t{3}, uint8_t{0x7C}}) {
            std::vector<int> holding, touching, inRange;
            // The sets of held and touching points are compared with a scan of 1 to kLastPoint, so
            // a matching value at point 0 or above kLastPoint must not show up in them. The range
            // scan below runs over the whole frame instead.
            for (int p = 1; p <= kLastPoint; ++p) {
                if (board[p] == value)
                    holding.push_back(p);
                for (int offset : kNeighbourOffset)
                    if (board[p + offset] == value) {
                        // The break after this enters a point once however many of its neighbours
                        // match, as a set would hold it.
                        touching.push_back(p);
                        break;
                    }
            }
            for (int p = 0; p < kFramePoints; ++p)
                if (board[p] >= 0x80 && board[p] < kBorder)
                    inRange.push_back(p);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " value " << int(value));
            const PointSet held = PointsHolding(board, value);
            EXPECT_EQ(Up(held), holding);
            EXPECT_EQ(Down(held), std::vector<int>(holding.rbegin(), holding.rend()));
            EXPECT_EQ(held.Count(), static_cast<int>(holding.size()));
            // Highest gives 0 for an empty set. That cannot be mistaken for a member here, because
            // the held points start at 1.
            EXPECT_EQ(held.Highest(), holding.empty() ? 0 : holding.back());
            EXPECT_EQ(Up(PointsTouching(board, value)), touching);
            EXPECT_EQ(Up(PointsWithValues(board, 0x80, kBorder - 1)), inRange);
        }
    }
}

TEST(PointSet, OnePassSetsFindWhatTheirSeparateScansFind) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const ByteMap board = RandomFrame(seed);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        for (const uint8_t value : {uint8_t{0}, uint8_t{3}, uint8_t{0x7C}}) {
            PointSet liberties = PointsTouching(board, value);
            // The one-pass set must equal this intersection. For value 0 that means empty points
            // with at least one empty neighbour.
            liberties &= PointsWithValue(board, 0);
            EXPECT_EQ(Up(EmptyPointsTouching(board, value)), Up(liberties)) << int(value);
        }
        ValueList none, chains;
        chains.Add(3);
        chains.Add(5);
        chains.Add(0x7C);
        PointSet expected = PointsWithValues(board, 0x80, kBorder - 1);
        // An empty list adds nothing, so the result is the plain range. This is checked before
        // expected grows by the listed values below.
        EXPECT_EQ(Up(PointsWithValuesOrListed(board, 0x80, kBorder - 1, none)), Up(expected));
        for (const uint8_t value : {uint8_t{3}, uint8_t{5}, uint8_t{0x7C}})
            expected |= PointsWithValue(board, value);
        EXPECT_EQ(Up(PointsWithValuesOrListed(board, 0x80, kBorder - 1, chains)), Up(expected));
    }
}

#if ENGINE_WIDE_SCANS
// The suites above run the scans the processor chooses; the other kind must
// find the same points.
TEST(PointSet, WideAndNarrowScansFindTheSamePoints) {
    // The wide functions need 32-byte compares, so they must not be called at all where the
    // processor lacks them.
    if (!WideScans())
        GTEST_SKIP() << "no 32-byte compares on this processor";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const ByteMap board = RandomFrame(seed);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        for (const uint8_t value : {uint8_t{0}, uint8_t{3}, uint8_t{0x7C}, kBorder}) {
            EXPECT_EQ(Up(wide::PointsWithValue(board, value)),
                      Up(narrow::PointsWithValue(board, value)));
            // The narrow side is put together from two steps, the points with the value and then
            // the board points next to them, and must match the single wide scan.
            EXPECT_EQ(Up(wide::PointsTouching(board, value)),
                      Up(BoardPointsTouching(narrow::PointsWithValue(board, value))));
            EXPECT_EQ(Up(wide::EmptyPointsTouching(board, value)),
                      Up(narrow::EmptyPointsTouching(board, value)));
        }
        ValueList chains;
        chains.Add(3);
        chains.Add(0x7C);
        EXPECT_EQ(Up(wide::PointsWithValuesOrListed(board, 0x80, kBorder - 1, chains)),
                  Up(narrow::PointsWithValuesOrListed(board, 0x80, kBorder - 1, chains)));
        EXPECT_EQ(Up(wide::PointsWithValues(board, 2, 5)),
                  Up(narrow::PointsWithValues(board, 2, 5)));
        // Adding 100 gives seeds 101 to 120, which never meet the seeds 1 to 20 of the boards, so
        // the two frames come from different seeds.
        const ByteMap other = RandomFrame(seed + 100);
        EXPECT_EQ(Up(wide::PointsDiffering(board, other)),
                  Up(narrow::PointsDiffering(board, other)));
        ByteMap played = board;
        // These are the first and last frame points, both sides of the edge between the first two
        // 64-bit words, and the point just after 379. Point 399 lies in the last 16 bytes, which
        // fill only half of a 32-byte compare. Adding 1 changes a byte even when it wraps from 255
        // to 0.
        for (int p : {0, 63, 64, 380, 399})
            played[p] = static_cast<uint8_t>(played[p] + 1);
        EXPECT_EQ(Up(wide::PointsDiffering(played, board)),
                  (std::vector<int>{0, 63, 64, 380, 399}));
        EXPECT_EQ(Up(narrow::PointsDiffering(played, board)),
                  (std::vector<int>{0, 63, 64, 380, 399}));
    }
}
#endif

TEST(PointSet, RangesAndNeighboursAtTheFrameEdges) {
    // The range 101 to 279 starts and ends inside words with whole words between, 384 to 399 is
    // the short last word, and 200 to 199 must give an empty set.
    const std::vector<std::pair<int, int>> ranges = {{0, 0},     {1, 379},   {63, 64},
                                                     {101, 279}, {384, 399}, {200, 199}};
    for (const auto& [first, last] : ranges) {
        std::vector<int> expected;
        for (int p = first; p <= last; ++p)
            expected.push_back(p);
        EXPECT_EQ(Up(PointsBetween(first, last)), expected) << first << ".." << last;
    }
    PointSet corners;
    for (int p : {0, 63, 64, 399})
        corners.Add(p);
    // Neighbours lie 1 and 20 away, and those outside 0 to 399 are dropped: point 0 keeps 1 and
    // 20, and 399 keeps 379 and 398. 63 and 64 are in the result only because each is a neighbour
    // of the other.
    EXPECT_EQ(Up(NeighboursOf(corners)),
              (std::vector<int>{1, 20, 43, 44, 62, 63, 64, 65, 83, 84, 379, 398}));
}

} // namespace
