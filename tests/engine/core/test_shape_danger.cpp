// The danger scan of one orientation: one small position per row of its north
// stone, single diagonal, north-two-other and north-two-empty legs, with the level
// each row gives; and the escape value of a point, which its readings take. Stones stand at
// relative codes of the unturned view around a candidate in the middle of an empty 19x19 board; X
// (colour 1) is the side in view.
#include "shape/ShapeSlots.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

struct Stone {
    int code;
    char colour; // X own, O other
};

struct Status {
    int code;
    uint8_t status;
};

constexpr uint8_t kOpen = 0x11, kSound = 0xF1, kMarked = 0x19;

int Candidate() {
    return At(10, 10);
}

int PointOf(int code) {
    return Candidate() + kRelativeOffset[static_cast<std::size_t>(code)];
}

// The stones around the candidate, every chain open unless a status says otherwise.
void SetUpAround(const std::vector<Stone>& stones, const std::vector<Status>& statuses) {
    engine_test::SetUpEmptyBoard(9);
    for (const Stone& s : stones)
        ASSERT_FALSE(CallSlot(40, PointOf(s.code), s.colour == 'X' ? 1 : 2).refused) << s.code;
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        if (eng.chains.liberties[chain] != 0)
            eng.chains.status[chain] = kOpen;
    for (const Status& s : statuses)
        eng.chains.status[eng.board[PointOf(s.code)] & 0x7F] = s.status;
}

// The level the scan of the unturned orientation raises from 0, as the driver runs it.
int DangerInOrientation() {
    CallSlot(124, Candidate());
    eng.viewColourSwap = 0;
    eng.viewOrientation = 4;
    shape::scratch.dangerLevel = 0;
    shape::ScanDangerInOrientation(shape::View(Candidate()));
    EXPECT_EQ(eng.viewOrientation, 4);
    return shape::scratch.dangerLevel;
}

struct Case {
    const char* row;
    std::vector<Stone> stones;
    std::vector<Status> statuses;
    int level;
};

void ExpectLevels(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUpAround(c.stones, c.statuses);
        const engine_test::PositionBytes before = engine_test::PositionBytes::Take();
        EXPECT_EQ(DangerInOrientation(), c.level);
        EXPECT_TRUE(engine_test::PositionBytes::Take() == before) << "trial stones left behind";
    }
}

TEST(DangerScan, NorthStoneRowsAndTheirLegs) {
    ExpectLevels({
        // N9's north-east leg: an other stone on r15, r16 and r10 empty.
        {"N3 holds: nothing", {{0, 'O'}, {1, 'X'}, {11, 'X'}, {15, 'O'}}, {}, 0},
        {"N3 broken by an own r18: N9",
         {{0, 'O'}, {1, 'X'}, {11, 'X'}, {15, 'O'}, {18, 'X'}},
         {},
         6},
        {"own r3 with two liberties: nothing",
         {{0, 'O'}, {1, 'X'}, {3, 'X'}, {15, 'O'}, {18, 'X'}},
         {},
         0},
        {"marked north chain: nothing",
         {{0, 'O'}, {1, 'X'}, {11, 'X'}, {15, 'O'}, {18, 'X'}},
         {{1, kMarked}},
         0},
        {"N1, open r5", {{0, 'X'}, {1, 'X'}, {5, 'O'}, {15, 'O'}}, {}, 6},
        {"N1, sound r5: nothing", {{0, 'X'}, {1, 'X'}, {5, 'O'}, {15, 'O'}}, {{5, kSound}}, 0},
        {"N8: the north-west leg", {{1, 'X'}, {2, 'X'}, {14, 'O'}}, {}, 6},
        {"N9 gives nothing, N10 is tried after it", {{1, 'X'}, {14, 'O'}}, {}, 6},
        // The north-east leg by its steps, the west side kept quiet.
        {"r15 other, marked", {{1, 'X'}, {15, 'O'}}, {{15, kMarked}}, 0},
        {"r15 other in atari", {{1, 'X'}, {9, 'X'}, {15, 'O'}, {27, 'X'}, {34, 'X'}}, {}, 0},
        {"r15 other, r16 own", {{1, 'X'}, {15, 'O'}, {16, 'X'}}, {}, 6},
        {"r15 other, r16 empty, r10 other", {{1, 'X'}, {10, 'O'}, {15, 'O'}}, {}, 4},
        {"r15 and r16 other, r10 other", {{1, 'X'}, {10, 'O'}, {15, 'O'}, {16, 'O'}}, {}, 0},
        {"r15 and r16 other, open own r34", {{1, 'X'}, {15, 'O'}, {16, 'O'}, {34, 'X'}}, {}, 5},
        {"r15 and r16 other, sound own r34",
         {{1, 'X'}, {15, 'O'}, {16, 'O'}, {34, 'X'}},
         {{34, kSound}},
         6},
        {"r15 and r16 other, marked own r34",
         {{1, 'X'}, {15, 'O'}, {16, 'O'}, {34, 'X'}},
         {{34, kMarked}},
         0},
        {"r34 empty, an own stone there has 2 liberties", {{1, 'X'}, {15, 'O'}, {16, 'O'}}, {}, 3},
        {"r34 empty, an own stone there has 1 liberty",
         {{1, 'X'}, {15, 'O'}, {16, 'O'}, {52, 'O'}},
         {},
         0},
        {"r34 empty, r15 at 2 liberties",
         {{1, 'X'}, {9, 'X'}, {15, 'O'}, {16, 'O'}, {27, 'X'}},
         {},
         6},
        {"r15 empty, r9 other, r16 empty", {{1, 'X'}, {9, 'O'}, {14, 'X'}}, {}, 5},
        {"r15 empty, r9 other marked", {{1, 'X'}, {9, 'O'}, {14, 'X'}}, {{9, kMarked}}, 0},
        {"r9 other, r16 own", {{1, 'X'}, {9, 'O'}, {14, 'X'}, {16, 'X'}}, {}, 2},
        {"r9 other, r16 and r10 own", {{1, 'X'}, {9, 'O'}, {10, 'X'}, {14, 'X'}, {16, 'X'}}, {}, 0},
        {"r9 other, r16 and r27 other",
         {{1, 'X'}, {9, 'O'}, {14, 'X'}, {16, 'O'}, {27, 'O'}},
         {},
         3},
        {"r34 other alone: the far step", {{1, 'X'}, {14, 'X'}, {34, 'O'}}, {}, 4},
    });
}

TEST(DangerScan, SingleDiagonalRows) {
    ExpectLevels({
        {"U5: r15 not other sets 6", {{5, 'X'}, {14, 'O'}}, {}, 6},
        {"U6, the mirror", {{6, 'X'}, {15, 'O'}}, {}, 6},
        // The escape point r9 between r14 and r15 with an own r21 above it is worth 14.
        {"U5 read: escape 14 gives 8", {{5, 'X'}, {14, 'O'}, {15, 'O'}, {21, 'X'}}, {}, 8},
        {"U5, r14 in atari", {{5, 'X'}, {14, 'O'}, {26, 'X'}, {33, 'X'}}, {}, 0},
        {"U5, own diagonal marked", {{5, 'X'}, {14, 'O'}}, {{5, kMarked}}, 0},
        {"U5, r9 not empty", {{5, 'X'}, {9, 'O'}, {14, 'O'}}, {}, 0},
        {"U3: an open own r7", {{5, 'X'}, {7, 'X'}, {14, 'O'}}, {}, 2},
        {"U3: a marked own r7 reads U5", {{5, 'X'}, {7, 'X'}, {14, 'O'}}, {{7, kMarked}}, 6},
        {"U1: an open own r3", {{0, 'O'}, {3, 'X'}, {5, 'X'}, {14, 'O'}}, {}, 0},
        {"U1: a marked own r3 reads U5",
         {{0, 'O'}, {3, 'X'}, {5, 'X'}, {14, 'O'}},
         {{3, kMarked}},
         6},
        {"both diagonals own: nothing", {{5, 'X'}, {6, 'X'}, {14, 'O'}}, {}, 0},
        {"U3, then the north-two-empty leg",
         {{5, 'X'}, {7, 'X'}, {10, 'X'}, {14, 'O'}, {51, 'O'}},
         {},
         3},
    });
}

TEST(DangerScan, NorthTwoOtherRows) {
    ExpectLevels({
        {"W3", {{9, 'O'}, {12, 'X'}, {25, 'O'}}, {}, 2},
        {"W3 with an own r21", {{9, 'O'}, {12, 'X'}, {21, 'X'}, {25, 'O'}}, {}, 4},
        {"W3's east copy, an own r14 for the mirrored r15",
         {{9, 'O'}, {14, 'X'}, {17, 'X'}, {28, 'O'}},
         {},
         4},
    });
}

TEST(DangerScan, NorthTwoEmptyRows) {
    ExpectLevels({
        {"E1, (2, 2)", {{33, 'O'}}, {}, 2},
        {"E1, (3, 2)", {{21, 'X'}, {33, 'O'}}, {}, 3},
        {"E1, (3, 1)", {{21, 'X'}, {25, 'O'}, {33, 'O'}}, {}, 2},
        {"E1, (2, 1)", {{6, 'O'}, {33, 'O'}}, {}, 1},
        {"E1, (3, 3)", {{20, 'X'}, {21, 'X'}, {33, 'O'}}, {}, 3},
        {"E1 mirrored ends the scan before the row of r33 and r14",
         {{14, 'X'}, {33, 'O'}, {34, 'O'}},
         {},
         0},
        {"r33 other, own r9", {{9, 'X'}, {33, 'O'}}, {}, 4},
        {"r33 other, own r14", {{14, 'X'}, {33, 'O'}}, {}, 4},
        {"r33 other, own r14, own r4 and r6", {{4, 'X'}, {6, 'X'}, {14, 'X'}, {33, 'O'}}, {}, 0},
        {"mirrored: r34 other, own r15", {{15, 'X'}, {34, 'O'}}, {}, 4},
        {"r26 other, own r13", {{13, 'X'}, {26, 'O'}}, {}, 4},
        {"r26 other, own r15", {{15, 'X'}, {26, 'O'}}, {}, 4},
        {"r26 other alone", {{26, 'O'}}, {}, 0},
        {"r50 other, own r9", {{9, 'X'}, {50, 'O'}}, {}, 3},
        {"r50 other, own r13", {{13, 'X'}, {50, 'O'}}, {}, 3},
        {"r50 other, own r15", {{15, 'X'}, {50, 'O'}}, {}, 3},
        {"r50 other alone", {{50, 'O'}}, {}, 2},
        {"r50 other, own r9 and r13", {{9, 'X'}, {13, 'X'}, {50, 'O'}}, {}, 0},
        {"the east side after the west one", {{16, 'X'}, {50, 'O'}, {51, 'O'}}, {}, 3},
    });
}

// The escape value of the empty candidate itself, by the stones around it: other
// stones west and east of it and an own stone south (r3) pick the row by the north.
TEST(EscapePoint, RowsOfTheSqueezedOwnStone) {
    struct EscapeCase {
        const char* row;
        std::vector<Stone> stones;
        std::vector<Status> statuses;
        int value;
    };
    const std::vector<Stone> squeezed = {{0, 'O'}, {2, 'O'}, {3, 'X'}};
    const auto with = [&](std::initializer_list<Stone> more) {
        std::vector<Stone> stones = squeezed;
        stones.insert(stones.end(), more);
        return stones;
    };
    const EscapeCase cases[] = {
        {"own north: out", with({{1, 'X'}}), {}, 14},
        {"other north, the own stone marked", with({{1, 'O'}}), {{3, kMarked}}, 0},
        // Both diagonals read by the west read: 6 each, raised by one for a single
        // north stone.
        {"other north, open diagonals", with({{1, 'O'}}), {}, 7},
        {"other north, open own stone on r5", with({{1, 'O'}, {5, 'X'}}), {}, 8},
        {"other north, settled own stone on r5", with({{1, 'O'}, {5, 'X'}}), {{5, kSound}}, 14},
        {"other north, other stone on r5", with({{1, 'O'}, {5, 'O'}}), {}, -2},
        // Empty north: the south chain's flanks.
        {"empty north, open sides", squeezed, {}, 6},
        {"empty north, the own stone marked", squeezed, {{3, kMarked}}, 11},
        {"empty north, the east stone marked", squeezed, {{2, kMarked}}, 4},
        {"empty north, the east stone in atari", with({{10, 'X'}, {6, 'X'}, {7, 'X'}}), {}, 4},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.row);
        SetUpAround(c.stones, c.statuses);
        eng.viewColourSwap = 0;
        EXPECT_EQ(static_cast<int8_t>(CallSlot(174, Candidate()).value), c.value);
    }
}

} // namespace
