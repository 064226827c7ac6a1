// The liberty lists kept per chain when the search moves among many boards:
// more boards than lists are kept, boards of the same count and of other
// counts mixed, revisited in orders that reach deep into the kept lists.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace engine;

TEST(KeptLiberties, BoardsRevisitedInAnyOrderGetTheirOwnLiberties) {
    engine_test::SetUpEmptyBoard(9);
    for (int p : {PointIndex(10, 10), PointIndex(11, 10)})
        ASSERT_FALSE(CallSlot(40, p, 1).refused);
    const uint8_t chain = eng.board[PointIndex(10, 10)];
    const ByteMap board = eng.board;
    const ChainTables chains = eng.chains;
    // The pair's six liberties in board order.
    const int liberties[] = {PointIndex(10, 9),  PointIndex(11, 9),  PointIndex(9, 10),
                             PointIndex(12, 10), PointIndex(10, 11), PointIndex(11, 11)};
    // Every board with two or three of them taken: 35 boards, 15 of four liberties.
    std::vector<unsigned> blocked;
    for (unsigned mask = 0; mask < 64; ++mask)
        if (const int taken = std::popcount(mask); taken == 2 || taken == 3)
            blocked.push_back(mask);
    const int boards = static_cast<int>(blocked.size());
    const auto visit = [&](int b) {
        eng.board = board;
        eng.chains = chains;
        std::vector<int> open;
        for (int i = 0; i < 6; ++i) {
            if ((blocked[b] >> i & 1) != 0)
                ASSERT_FALSE(CallSlot(40, liberties[i], 2).refused);
            else
                open.push_back(liberties[i]);
        }
        for (int wanted = 1; wanted <= static_cast<int>(open.size()); ++wanted)
            EXPECT_EQ(CallSlot(206, chain, wanted).value, open[wanted - 1])
                << "board " << b << " liberty " << wanted;
        EXPECT_TRUE(CallSlot(206, chain, static_cast<int>(open.size()) + 1).refused)
            << "board " << b;
    };
    for (int b = 0; b < boards; ++b)
        visit(b);
    for (int stride : {11, 3, 34})
        for (int k = 0; k < boards; ++k)
            visit(k * stride % boards);
}

} // namespace
