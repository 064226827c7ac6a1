// The move generator (slot 38), its alternative point (slot 91) and the time
// control of the generate command (slot 5).
#include "EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::CallSlot;
using engine::eng;
using engine_test::At;

std::vector<std::string> Swapped(std::vector<std::string> rows) {
    for (std::string& row : rows)
        for (char& c : row)
            c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
    return rows;
}

// Two own stones pressed by the opponent below the vital point, three lines from
// two edges; the own chains have more than two liberties, so the point two
// lines higher is named.
const std::vector<std::string> kPressedCorner = {
    ".........", ".........", ".........", ".........", ".........",
    ".....OXXO", ".....X..X", ".....X.X.", ".....O...",
};

TEST(AlternativePoint, NamesTheVitalPointForEitherColour) {
    for (const uint8_t side : {uint8_t{1}, uint8_t{2}}) {
        ASSERT_TRUE(engine_test::SetUpPosition(side == 1 ? kPressedCorner : Swapped(kPressedCorner)));
        eng.sideToMove = side;
        eng.generatorChosenPoint = static_cast<uint16_t>(At(7, 3));
        eng.candidateValueB = 0;
        CallSlot(91, At(7, 3));
        EXPECT_EQ(eng.generatorChosenPoint, At(7, 1)) << "side " << int(side);
        EXPECT_EQ(eng.candidateValueB, 4) << "side " << int(side);
    }
}

TEST(AlternativePoint, LeavesOtherPointsAlone) {
    ASSERT_TRUE(engine_test::SetUpPosition(kPressedCorner));
    eng.sideToMove = 1;
    for (const int p : {At(1, 1), At(5, 5), At(8, 3)}) {
        eng.generatorChosenPoint = static_cast<uint16_t>(p);
        CallSlot(91, p);
        EXPECT_EQ(eng.generatorChosenPoint, p);
    }
    // The same shape for the other side to move is not its shape.
    eng.sideToMove = 2;
    eng.generatorChosenPoint = static_cast<uint16_t>(At(7, 3));
    CallSlot(91, At(7, 3));
    EXPECT_EQ(eng.generatorChosenPoint, At(7, 3));
}

TEST(AlternativePoint, OpenAreaBetweenOwnStonesStepsAwayFromTheEdge) {
    // The chosen point on the third line from the east edge, own stones two below
    // and three above in the stored view.
    std::vector<std::string> rows(19, "...................");
    auto put = [&rows](int x, int y, char stone) { rows[static_cast<std::size_t>(19 - y)][x - 1] = stone; };
    put(17, 12, 'X');
    put(17, 7, 'X');
    struct Case {
        const char* name;
        int x, y;
        char stone;
        int alternativeX;
    };
    const Case cases[] = {
        {"the open area", 0, 0, '.', 16},
        {"a stone on a diagonal", 16, 11, 'O', 17},
        {"a stone two steps to the side", 15, 10, 'X', 17},
    };
    for (const Case& c : cases) {
        std::vector<std::string> board = rows;
        if (c.x != 0)
            board[static_cast<std::size_t>(19 - c.y)][c.x - 1] = c.stone;
        ASSERT_TRUE(engine_test::SetUpPosition(board)) << c.name;
        ASSERT_EQ(eng.pointClass[At(17, 10)], 3);
        eng.sideToMove = 1;
        eng.generatorChosenPoint = static_cast<uint16_t>(At(17, 10));
        eng.candidateValueB = 0;
        CallSlot(91, At(17, 10));
        EXPECT_EQ(eng.generatorChosenPoint, At(c.alternativeX, 10)) << c.name;
        EXPECT_EQ(eng.candidateValueB, c.alternativeX == 17 ? 0 : 1) << c.name;
    }
}

// One position per shape, each with the alternative it names or none.
TEST(AlternativePoint, EachShapeNamesItsPointAndValue) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int chosenX, chosenY;
        int alternativeX, alternativeY, value;
    } const cases[] = {
        {"pressed stones short of liberties: the point above",
         {".........", ".........", ".........", ".........", "......OO.",
          ".....OXXO", "....OX..X", "....OX.X.", ".....O..."},
         7, 3, 7, 2, 4},
        {"short of liberties but the pressing stone is too: two above",
         {".........", ".........", ".........", ".........", "......OO.",
          ".....OXXO", "....OX..X", "....OX.X.", "....XO..."},
         7, 3, 7, 1, 4},
        {"second line under two opponent stones: the point above connects",
         {".........", ".........", ".........", ".........", ".........",
          "....OOX..", ".....X...", ".........", "........."},
         5, 2, 5, 3, 9},
        {"second line, an opponent stone at the far corner of the shape: none",
         {".........", ".........", ".........", ".........", ".........",
          "....OOXO.", ".....X...", ".........", "........."},
         5, 2, 5, 2, 0},
        {"two opponent stones driven into the wall: push from the side",
         {".........", ".........", ".........", ".........", ".........",
          "....OX...", "....O....", ".....X...", "........."},
         5, 5, 6, 5, 10},
        {"the same from the left",
         {".........", ".........", ".........", ".........", ".........",
          "...XO....", "....O....", "...X.....", "........."},
         5, 5, 4, 5, 10},
        {"driven in with a stone three steps to the side: none",
         {".........", ".........", ".........", ".........", ".X.......",
          "....OX...", "....O....", ".....X...", "........."},
         5, 5, 5, 5, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine_test::SetUpPosition(c.rows)) << c.name;
        eng.sideToMove = 1;
        eng.generatorChosenPoint = static_cast<uint16_t>(At(c.chosenX, c.chosenY));
        eng.candidateValueB = 0;
        CallSlot(91, At(c.chosenX, c.chosenY));
        EXPECT_EQ(eng.generatorChosenPoint, At(c.alternativeX, c.alternativeY)) << c.name;
        EXPECT_EQ(eng.candidateValueB, c.value) << c.name;
    }
}

// The generator leaves board, chains and codes as it found them and names an
// empty point other than the ko point, or passes.
TEST(MoveGenerator, ChoosesAnEmptyPointAndLeavesTheBoard) {
    std::mt19937 random(55);
    for (int game = 0; game < 4; ++game) {
        engine_test::PlayRandomPosition(random, 9, 20 + 15 * game);
        eng.header.level = static_cast<uint8_t>(game % 2 == 0 ? 5 : 7);
        CallSlot(62);
        CallSlot(65);
        const engine::ByteMap board = eng.board;
        const engine::CodeTable codes = eng.codes;
        const engine::ChainTables chains = eng.chains;
        const int16_t entries = eng.moveListLength;
        CallSlot(38);
        EXPECT_EQ(board.cells, eng.board.cells) << "game " << game;
        EXPECT_EQ(codes, eng.codes) << "game " << game;
        EXPECT_EQ(0, std::memcmp(&chains, &eng.chains, sizeof chains)) << "game " << game;
        EXPECT_EQ(entries, eng.moveListLength) << "game " << game;
        const int chosen = eng.generatorChosenPoint;
        if (chosen != 0) {
            EXPECT_EQ(eng.board[chosen], 0) << "game " << game;
            EXPECT_NE(chosen, eng.header.koPoint) << "game " << game;
        }
    }
}

// The own mouth beside the corner point: the probe matches it in one of the
// views, and whatever it plays it takes back.
const std::vector<std::string> kCornerMouth = {
    ".........", ".........", ".........", ".........", ".........",
    ".X.......", "..X......", "X.X......", ".........",
};

// Runs a probe slot in the eight views of p, as the generator's scan does.
void ProbeInViews(int slot, int p) {
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    eng.doneFlag = 0;
    for (int view = 0; view < 8 && eng.doneFlag == 0; ++view) {
        if (view == 4)
            CallSlot(126);
        CallSlot(slot, p);
        CallSlot(125);
        eng.viewOrientation = static_cast<uint8_t>((eng.viewOrientation + 3) % 4);
    }
}

// The position judged and snapshot as the generator has it before its scan.
bool PrepareProbe(const std::vector<std::string>& rows) {
    if (!engine_test::SetUpPosition(rows))
        return false;
    eng.sideToMove = 1;
    CallSlot(62);
    CallSlot(65);
    CallSlot(61);
    return true;
}

// The own 2-2 point under the corner's stones: matched, and nothing is written.
TEST(EdgeProbe, TheTwoTwoShapeOnlySetsTheDoneFlag) {
    ASSERT_TRUE(PrepareProbe({
        ".........", ".........", ".........", ".........", ".........",
        ".........", ".XX......", "...X.....", ".........",
    }));
    const engine::ByteMap board = eng.board, flags = eng.pointFlags;
    const engine::ValueMap map1 = eng.moveMap1, map2 = eng.moveMap2;
    ProbeInViews(89, At(2, 2));
    EXPECT_EQ(eng.doneFlag, 1);
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(flags.cells, eng.pointFlags.cells);
    EXPECT_EQ(map1.cells, eng.moveMap1.cells);
    EXPECT_EQ(map2.cells, eng.moveMap2.cells);
}

TEST(EdgeProbe, MatchesTheCornerMouthAndLeavesTheBoard) {
    ASSERT_TRUE(PrepareProbe(kCornerMouth));
    const engine::ByteMap board = eng.board;
    ProbeInViews(88, At(2, 1));
    EXPECT_EQ(eng.doneFlag, 1);
    EXPECT_EQ(board.cells, eng.board.cells);
    // Corner points are never probed.
    eng.doneFlag = 0;
    CallSlot(88, At(1, 1));
    EXPECT_EQ(eng.doneFlag, 0);
}

// The third point under an own wall reaching the corner: the shape's points are
// finished whatever the side's exposure, and every trial play is taken back.
TEST(EdgeProbe, TheThirdPointShapeIsFinished) {
    ASSERT_TRUE(PrepareProbe({
        ".........", ".........", ".........", ".........", ".........",
        "XX.......", ".X.......", ".XXX.....", ".........",
    }));
    const engine::ByteMap board = eng.board;
    ProbeInViews(88, At(3, 1));
    EXPECT_EQ(eng.doneFlag, 1);
    EXPECT_EQ(board.cells, eng.board.cells);
    for (const int p : {At(3, 1), At(2, 1), At(1, 1), At(1, 3)})
        EXPECT_EQ(eng.pointFlags[p], 0x80) << p;
}

// Dispatch slots swapped for the length of a test and put back after it.
class SwappedSlots {
public:
    SwappedSlots(std::initializer_list<std::pair<int, engine::EngineRoutine>> swaps) {
        for (const auto& [slot, routine] : swaps) {
            kept_.push_back({slot, engine::engineDispatchTable[slot]});
            engine::engineDispatchTable[slot] = routine;
        }
    }
    ~SwappedSlots() {
        for (const auto& [slot, routine] : kept_)
            engine::engineDispatchTable[slot] = routine;
    }

private:
    std::vector<std::pair<int, engine::EngineRoutine>> kept_;
};

int rescueProbePoint = 0, rescuePoint = 0;

// The rescue probe's answer for a point beside an own group: 0x100 and the point.
engine::EngineResult RescueAnswer(engine::EngineArgs in) {
    return in.a == rescueProbePoint ? engine::Accepted(0x100, rescuePoint) : engine::Refused();
}

// With no move worth anything, the first filler plays the point the rescue probe
// names for an own group, and the probed point becomes a candidate again.
TEST(MoveGenerator, FirstFillerPlaysTheRescueProbesPoint) {
    ASSERT_TRUE(engine_test::SetUpPosition({
        ".........", ".........", ".........", "...X.....", "...XX....",
        ".........", ".........", ".........", ".........",
    }));
    eng.sideToMove = 1;
    rescueProbePoint = At(7, 2);
    rescuePoint = At(6, 5);
    // Nothing but the rescue probe values a point: every move map 0 outside the
    // group's point, whose own value alone is no move.
    const SwappedSlots swaps{{85, [](engine::EngineArgs) { return engine::Refused(); }},
                             {88, engine::ReturnAtOnce}, {89, engine::ReturnAtOnce},
                             {90, engine::ReturnAtOnce}, {92, engine::ReturnAtOnce},
                             {94, RescueAnswer}};
    for (int p = 1; p <= engine::kLastPoint; ++p) {
        eng.moveMap1[p] = eng.moveMap2[p] = 0;
        eng.workingArea[p] = 0;
        eng.groupNumber[p] = 0;
    }
    eng.moveMap1[rescuePoint] = 0x10;
    eng.groupNumber[rescuePoint] = 1;
    eng.groups.status[1] = 0x40;
    CallSlot(38);
    EXPECT_EQ(eng.generatorChosenPoint, rescuePoint);
    EXPECT_EQ(eng.moveMap1[rescuePoint], 0);
    EXPECT_EQ(eng.pointFlags[rescueProbePoint], 0x10);
}

struct LevelCase {
    const char* what;
    uint16_t stones;
    uint8_t phase;
    uint8_t level;
    uint8_t expected;
};

// With no time used the level only rises, back to the record's level; once the
// total of moves is reached there is no budget and it stays.
TEST(TimeControl, RaisesTheLevelBackAndStaysPastTheLastMove) {
    const LevelCase cases[] = {
        {"lowered in phase 0", 10, 0, 5, 6},
        {"at the record's level", 10, 0, 7, 7},
        {"lowered in phase 1", 200, 1, 4, 5},
        {"past the total, phase 0", 400, 0, 5, 5},
        {"past the total, phase 1", 400, 1, 5, 5},
    };
    for (const LevelCase& c : cases) {
        engine_test::SetUpEmptyBoard(4);
        eng.gameRecordHeader[4] = 7;
        eng.header.level = c.level;
        eng.time.phase = c.phase;
        eng.time.timeUsed = 0;
        if (c.phase == 1)
            eng.time.perMoveTime = 20;
        eng.stoneCounter = c.stones;
        CallSlot(5);
        EXPECT_EQ(eng.header.level, c.expected) << c.what;
    }
}

} // namespace
