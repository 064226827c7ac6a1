// Handicap stones placed by the new-game entry, on every board size and in both modes.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace engine;

// Each test starts a fresh game through NewGame, which resets the engine, fills in the header and
// runs the handicap slot, and then reads the outcome from the global `eng`. Two views of that
// outcome are compared: the stones on the board, in board order, and the move list, in the order
// of placement. Because `eng` is shared, a test must read what it needs before it calls NewGame
// again.
constexpr int kSetUpHandicap = 33;

void NewGame(uint8_t sizeCode, uint8_t handicap, uint8_t mode = 0, uint8_t side = 1) {
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = sizeCode;
    eng.header.handicapCount = handicap;
    eng.header.mode = mode;
    eng.header.side = side;
    // The header has to be filled in after the reset and before the slots run. The list length is
    // cleared after slot 47 so that the entries read later come from the handicap slot alone.
    CallSlot(47);
    eng.moveListLength = 0;
    CallSlot(kSetUpHandicap);
}

// The scan runs upwards, so the result is in ascending point order and expected points must go
// through Sorted before comparison. Empty points and values from 0x80 up are dropped before
// ChainColour is asked.
std::vector<int> StonesOfColour(int colour) {
    std::vector<int> points;
    for (int p = 1; p <= kLastPoint; ++p) {
        const uint8_t value = eng.board[p];
        if (value != 0 && value < 0x80 && ChainColour(value) == colour)
            points.push_back(p);
    }
    return points;
}

std::vector<int> Sorted(std::vector<int> points) {
    std::sort(points.begin(), points.end());
    return points;
}

std::vector<uint16_t> MoveEntries() {
    // The length counts bytes and an entry takes two, so a length of 4 yields two entries.
    return std::vector<uint16_t>(eng.moveList, eng.moveList + eng.moveListLength / 2);
}

TEST(Handicap, NoneOrOneStonePlacesNothing) {
    for (uint8_t count : {0, 1}) {
        NewGame(9, count);
        EXPECT_TRUE(StonesOfColour(2).empty());
        EXPECT_EQ(eng.moveListLength, 0);
        EXPECT_EQ(eng.currentMove, 0xFA07) << "the load-time current move stays";
    }
}

TEST(Handicap, TwoStonesOnNineteen) {
    NewGame(9, 2);
    const int first = PointIndex(4, 16), second = PointIndex(16, 4);
    EXPECT_EQ(StonesOfColour(2), Sorted({first, second}));
    EXPECT_TRUE(StonesOfColour(1).empty());
    EXPECT_EQ(eng.stoneCounter, 0);
    EXPECT_EQ(eng.sideToMove, 1);
    EXPECT_EQ(MoveEntries(),
              (std::vector<uint16_t>{static_cast<uint16_t>(0x2000 | kEntryHandicap | first),
                                     static_cast<uint16_t>(0x2000 | kEntryHandicap | second)}));
    // Fewer than four stones: the offsets (7,6).
    EXPECT_EQ(eng.currentMove, 0x0607);
    EXPECT_EQ(eng.lastMoveCoordinates, 0x0607);
}

TEST(Handicap, OddCountsAndMoreThanNineStartWithTheCentre) {
    NewGame(9, 9);
    const std::vector<int> nine =
        Sorted({PointIndex(10, 10), PointIndex(4, 16), PointIndex(16, 4), PointIndex(4, 4),
                PointIndex(16, 16), PointIndex(4, 10), PointIndex(16, 10), PointIndex(10, 16),
                PointIndex(10, 4)});
    EXPECT_EQ(StonesOfColour(2), nine);
    // The sorted comparison cannot show which stone came first, so the first entry is checked with
    // its flag bits masked off.
    EXPECT_EQ(eng.moveList[0] & kEntryPointMask, PointIndex(10, 10));
    EXPECT_EQ(eng.currentMove, 0x0407);

    NewGame(9, 6);
    EXPECT_EQ(StonesOfColour(2).size(), 6u);
    EXPECT_EQ(eng.board[PointIndex(10, 10)], 0) << "an even count has no centre stone";

    // Beyond nine the rest is left to the play glue; the stone counter waits for them.
    NewGame(9, 12);
    EXPECT_EQ(StonesOfColour(2), nine);
    EXPECT_EQ(eng.extraHandicapCount, 3);
    // Twelve leaves 12 - 9 = 3 stones over, and the unsigned 16-bit counter holds -3 as 65533;
    // three increments wrap it to 0.
    EXPECT_EQ(eng.stoneCounter, static_cast<uint16_t>(-3));
    EXPECT_EQ(eng.sideToMove, 1);
}

TEST(Handicap, SmallerBoardsMoveTheOffsetsInward) {
    struct Case {
        uint8_t sizeCode;
        int low, high;
    };
    for (const Case& c : {Case{6, 7, 13}, Case{4, 8, 12}}) {
        NewGame(c.sizeCode, 4);
        EXPECT_EQ(StonesOfColour(2), Sorted({PointIndex(c.low, c.high), PointIndex(c.high, c.low),
                                             PointIndex(c.low, c.low), PointIndex(c.high, c.high)}))
            << int(c.sizeCode);
        EXPECT_EQ(eng.currentMove, 0) << "the centre";
    }
}

TEST(Handicap, VariantModeLeavesTheStonesToTheUserOrPlacesThemWithPasses) {
    NewGame(9, 3, 1, 1);
    EXPECT_TRUE(StonesOfColour(2).empty());
    EXPECT_EQ(eng.passPendingCount, 3);
    EXPECT_EQ(eng.currentMove, 0xFA07);
    EXPECT_EQ(eng.lastMoveCoordinates, 0xFA07);

    // Side 2 gets the stones placed at once. Three stones give five entries, with 0x1000 between
    // stones but not after the last, and the stone entries lack kEntryHandicap.
    NewGame(9, 3, 1, 2);
    const int a = PointIndex(4, 16), b = PointIndex(16, 4), c = PointIndex(4, 4);
    EXPECT_EQ(StonesOfColour(2), Sorted({a, b, c})) << "no centre stone in the variant mode";
    EXPECT_EQ(MoveEntries(), (std::vector<uint16_t>{static_cast<uint16_t>(0x2000 | a), 0x1000,
                                                    static_cast<uint16_t>(0x2000 | b), 0x1000,
                                                    static_cast<uint16_t>(0x2000 | c)}));
    // Each byte is a signed distance from the centre: 4 - 10 = -6, stored as 0xFA.
    EXPECT_EQ(eng.lastMoveCoordinates, 0xFAFA) << "the last stone's coordinates, (4,4)";
}

} // namespace
