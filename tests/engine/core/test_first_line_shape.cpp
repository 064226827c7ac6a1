// The first-line shape test proposes the edge points beside an inward opposing
// stone as further candidates.
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

// Drives dispatch slot 219 on small 9x9 positions and checks the words it appends to the answer
// list. Each run sets up a position in the global engine state, chooses the side to move and the
// starting answer count, loads the point's code through slot 124, and only then calls the shape
// slot for the same point. Proposals are compared as whole words, in order. Besides the table of
// shapes, the tests cover the colour swap, points the shape must leave alone, the four edges, and
// a nearly full list.
constexpr int kFirstLineShape = 219;

struct Proposal {
    int x, y;
    // Occupies only the bits above the low nine, so it can be ORed onto a point: 0xFE00 and 0x7E00
    // differ in the top bit alone.
    uint16_t mark;
};

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;  // 9x9; the tested point is (5, 9) on the top edge
    int side;
    int dangerAt;                   // x of a stone on row 8 whose group is in danger, or 0
    std::vector<Proposal> expected;
};

std::vector<uint16_t> RunShape(const ShapeCase& c) {
    // A failed set-up returns a word no case expects, so even a case that expects no proposals
    // fails instead of passing by accident.
    if (!engine_test::SetUpPosition(c.rows))
        return {0xFFFF};
    eng.sideToMove = static_cast<uint8_t>(c.side);
    if (c.dangerAt != 0) {
        // Must follow the set-up. Only this one cell is renumbered, which is enough to tie the
        // stone to group 1 and its status 5.
        eng.groupNumber[At(c.dangerAt, 8)] = 1;
        eng.groups.status[1] = 5;
    }
    eng.answerCount = 0;
    CallSlot(124, At(5, 9));
    CallSlot(kFirstLineShape, At(5, 9));
    // Pointers do not convert to uint16_t, so the braces pick the iterator-range constructor and
    // copy the answers out before the next run reuses the list.
    return {eng.answerList, eng.answerList + eng.answerCount};
}

// The first string is y = 9, so the arguments fill the board from the top edge down and the
// padding supplies the empty rows below.
std::vector<std::string> Rows(std::string top, std::string second, std::string third = ".........") {
    std::vector<std::string> rows{top, second, third};
    rows.resize(9, ".........");
    return rows;
}

// Colours exchanged, for the same shape seen by the other side.
std::vector<std::string> Swapped(std::vector<std::string> rows) {
    for (std::string& row : rows)
        for (char& c : row)
            c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
    return rows;
}

TEST(FirstLineShape, ProposalsFollowTheShape) {
    // The inward O at (5, 8) has its liberties at (5, 9) and (5, 7), so an X on (5, 7) in the
    // third row puts it in atari.
    const auto bothSides = Rows(".........", "...XOXO..");
    const auto rightShape = Rows(".......O.", "....OXO..", ".....X...");
    const std::vector<ShapeCase> cases = {
        {"NE with two liberties and NW firm: both sides", bothSides, 1, 0,
         {{4, 9, 0xFE00}, {6, 9, 0xFE00}}},
        {"the same shape seen by colour 2", Swapped(bothSides), 2, 0,
         {{4, 9, 0xFE00}, {6, 9, 0xFE00}}},
        {"inward stone in atari", Rows(".........", "...XOXO..", "....X...."), 1, 0, {}},
        {"inward stone of the own colour", Rows(".........", "...XXXO.."), 1, 0, {}},
        {"edge point beside taken", Rows("...O.....", "...XOXO.."), 1, 0, {}},
        {"knight and three along closed: shape mark", rightShape, 1, 0, {{6, 9, 0x7E00}}},
        {"knight closed, three along open", Rows(".........", "....OXO..", ".....X..."), 1, 0,
         {{6, 9, 0xFE00}}},
        {"open right side, group out of danger", Rows(".........", "....OX...", ".....X..."), 1, 0,
         {{6, 9, 0xFE00}}},
        {"open right side, group in danger", Rows(".........", "....OX...", ".....X..."), 1, 6, {}},
        {"strong colour-2 chain two along", Rows("......OO.", "....OX...", ".....X..."), 1, 0, {}},
        {"only NW with two liberties", Rows(".........", "..OXO...."), 1, 0,
         {{4, 9, 0xFE00}}},
        {"only NW, firm, left side open", Rows(".........", "...XO....", "...X....."), 1, 0,
         {{4, 9, 0xFE00}}},
        {"neither diagonal own", Rows(".........", "....O...."), 1, 0, {}},
    };
    for (const ShapeCase& c : cases) {
        std::vector<uint16_t> expected;
        if (engine_test::SetUpPosition(c.rows))
            for (const Proposal& p : c.expected)
                expected.push_back(static_cast<uint16_t>(At(p.x, p.y) | p.mark));
        EXPECT_EQ(RunShape(c), expected) << c.name;
    }
}

TEST(FirstLineShape, SideToMoveTwoLeavesTheColoursSwapped) {
    // The proposals are ignored here. Running side 2 before side 1 shows that the swap flag is set
    // and then cleared again, not merely left at its initial value.
    RunShape({"", Rows(".........", "....O...."), 2, 0, {}});
    EXPECT_EQ(eng.viewColourSwap, 1);
    RunShape({"", Rows(".........", "....O...."), 1, 0, {}});
    EXPECT_EQ(eng.viewColourSwap, 0);
}

TEST(FirstLineShape, CornerAndInnerPointsKeepTheLoadedCode) {
    ASSERT_TRUE(engine_test::SetUpPosition(Rows("X.......X", "...XOXO..", "..O.X....")));
    eng.sideToMove = 1;
    // An occupied corner, an empty corner, a second-line stone and an empty centre point.
    for (int p : {At(1, 9), At(9, 1), At(5, 8), At(5, 5)}) {
        eng.answerCount = 0;
        CallSlot(124, p);
        // Taken between the two calls, so a difference afterwards can only come from the shape
        // slot.
        const CodeWorkingForm before = eng.loadedCode;
        CallSlot(kFirstLineShape, p);
        EXPECT_EQ(eng.answerCount, 0) << p;
        EXPECT_EQ(eng.loadedCode.inner, before.inner) << p;
        EXPECT_EQ(eng.loadedCode.outer, before.outer) << p;
        EXPECT_EQ(eng.loadedCode.distance3, before.distance3) << p;
    }
}

// A quarter turn of the 9x9 board: (x, y) goes to (y, 10 - x).
Proposal Turned(Proposal p) { return {p.y, 10 - p.x, p.mark}; }

std::vector<std::string> Turned(const std::vector<std::string>& rows) {
    std::vector<std::string> turned(9, std::string(9, '.'));
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const Proposal to = Turned(Proposal{x, y, 0});
            // Row strings run from y = 9 downwards while columns start at x = 1, hence 9 - y and x
            // - 1.
            turned[static_cast<std::size_t>(9 - to.y)][static_cast<std::size_t>(to.x - 1)] =
                rows[static_cast<std::size_t>(9 - y)][static_cast<std::size_t>(x - 1)];
        }
    return turned;
}

TEST(FirstLineShape, EveryEdgeTurnsToTheSameShape) {
    std::vector<std::string> rows = Rows(".........", "...XOXO..");
    Proposal point{5, 9, 0};
    std::vector<Proposal> proposals{{4, 9, 0xFE00}, {6, 9, 0xFE00}};
    // The point goes (5, 9), (9, 5), (5, 1), (1, 5), one on each edge. The proposals turn with it
    // and keep their order, so (4, 9) and (6, 9) are next expected as (9, 6) and then (9, 4).
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.sideToMove = 1;
        eng.answerCount = 0;
        CallSlot(124, At(point.x, point.y));
        CallSlot(kFirstLineShape, At(point.x, point.y));
        std::vector<uint16_t> expected;
        for (const Proposal& p : proposals)
            expected.push_back(static_cast<uint16_t>(At(p.x, p.y) | p.mark));
        EXPECT_EQ(std::vector<uint16_t>(eng.answerList, eng.answerList + eng.answerCount), expected)
            << "turn " << turn;
        rows = Turned(rows);
        point = Turned(point);
        for (Proposal& p : proposals)
            p = Turned(p);
    }
}

TEST(FirstLineShape, AFullAnswerListTakesNoMore) {
    engine_test::SetUpPosition(Rows(".........", "...XOXO.."));
    eng.sideToMove = 1;
    // One entry is left for a shape that makes two proposals: (4, 9) takes it, and (6, 9) must be
    // dropped without moving the count past the capacity.
    eng.answerCount = kAnswerListCapacity - 1;
    CallSlot(124, At(5, 9));
    CallSlot(kFirstLineShape, At(5, 9));
    EXPECT_EQ(eng.answerCount, kAnswerListCapacity);
    EXPECT_EQ(eng.answerList[kAnswerListCapacity - 1], At(4, 9) | 0xFE00);
}

} // namespace
