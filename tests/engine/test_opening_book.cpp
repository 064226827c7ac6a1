// The opening book: its built data, the corners following it as stones are played
// through the library's play glue, and the opening move choice.
#include "board/EngineClock.h"
#include "book/EngineBook.h"
#include "commands/EngineHooks.h"
#include "engine/EngineGlue.h"
#include "tests/engine/CorpusGames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// ---- The built data --------------------------------------------------------

struct BookShape {
    std::set<int> listStarts;
    std::map<int, int> listEnds;  // start -> offset of its 0 byte
};

// Walks every list reachable from the root; fails the test on a list that runs
// off the data, a child that is not a list start, or a list below itself.
BookShape WalkBook() {
    BookShape shape;
    std::vector<int> path;
    auto walk = [&](auto& self, int list) -> void {
        for (int on : path)
            ASSERT_NE(on, list) << "list " << list << " continues into itself";
        if (shape.listStarts.count(list))
            return;
        shape.listStarts.insert(list);
        int at = list;
        while (at < kBookSize && kBookData[at] != 0)
            at += kBookRecordBytes;
        ASSERT_LT(at, kBookSize) << "list " << list << " has no end";
        shape.listEnds[list] = at;
        path.push_back(list);
        for (int r = list; r < at; r += kBookRecordBytes) {
            const BookRecord record = ReadBookRecord(r);
            const int weight = record.flags & kBookWeightMask;
            EXPECT_TRUE(weight >= 1 && weight <= 4) << "record " << r;
            EXPECT_TRUE(record.value != 0 && record.value != -128) << "record " << r;
            ASSERT_TRUE(record.child >= 0 && record.child < kBookSize) << "record " << r;
            self(self, record.child);
        }
        path.pop_back();
    };
    walk(walk, kRootBookList);
    return shape;
}

TEST(OpeningBookData, EveryListEndsAndEveryChildStartsAList) {
    const BookShape shape = WalkBook();
    // A child offset inside another list (not at its start) would read half records.
    for (const auto& [start, end] : shape.listEnds)
        for (int other : shape.listStarts)
            EXPECT_FALSE(other > start && other <= end)
                << other << " starts inside the list at " << start;
    EXPECT_GT(shape.listStarts.size(), 20u) << "a few dozen corner sequences";
}

TEST(OpeningBookData, TheRootListHoldsEachFirstMoveForBothColours) {
    struct Root {
        uint8_t coordinate;
        int weight;
    } const expected[] = {{0x33, 2}, {0x34, 3}, {0x43, 3}, {0x44, 4}, {0x35, 1}, {0x53, 1}};
    int at = kRootBookList;
    for (const Root& root : expected) {
        const BookRecord first = ReadBookRecord(at);
        const BookRecord second = ReadBookRecord(at + kBookRecordBytes);
        for (const BookRecord& r : {first, second}) {
            EXPECT_EQ(r.coordinate, root.coordinate) << at;
            EXPECT_EQ(r.flags & kBookWeightMask, root.weight) << at;
        }
        EXPECT_EQ(first.value, -second.value) << at;
        EXPECT_NE(first.flags & kBookColourSwap, second.flags & kBookColourSwap) << at;
        if (root.coordinate == 0x33) {
            EXPECT_EQ(std::abs(first.value), 26);
        }
        at += 2 * kBookRecordBytes;
    }
    // The root's own lists are the top-level records.
    const BookShape shape = WalkBook();
    for (int r = kRootBookList; !BookListEnded(r); r += kBookRecordBytes)
        EXPECT_LT(shape.listEnds.at(ReadBookRecord(r).child), kTopLevelBookBytes);
}

// ---- Games through the library glue ----------------------------------------

ClockReading FixedClock() { return {0, 50}; }  // t = 0 seconds + 5 hundredths
int clockHundredths = 0;

class OpeningBook : public ::testing::Test {
protected:
    void SetUp() override { NewGame(9); }
    void TearDown() override { engineHooks.clock = LocalClockReading; }

    static void NewGame(uint8_t sizeCode) {
        ResetEngineState();
        vantor::EngineStart();
        engineHooks.clock = FixedClock;
        eng.header.sizeCode = sizeCode;
        vantor::EngineNewGame();
    }
    static int Frame(int x, int y) { return PointIndex(x, y); }
    static void Play(uint8_t colour, int p) { ASSERT_EQ(vantor::EnginePlay(colour, p), 1) << p; }
};

TEST_F(OpeningBook, FirstMoveIsTheFixedListThenMirrorAnswersFollow) {
    ASSERT_EQ(eng.sideToMove, 2);
    const EngineResult first = CallSlot(85);
    ASSERT_FALSE(first.refused);
    EXPECT_EQ(first.value, Frame(16, 4)) << "entry 5 of (17,3) (17,4)x3 (16,4)x2 (16,5) (17,5)";
    EXPECT_EQ(first.value2, 0x7F);
    EXPECT_EQ(std::vector<uint16_t>(eng.opening.preparedAnswers, eng.opening.preparedAnswers + 5),
              (std::vector<uint16_t>{44, 84, 70, 184, 190}));

    Play(2, Frame(16, 4));
    Play(1, Frame(4, 16));  // 76 + 304 = 380: turned through the centre
    const EngineResult second = CallSlot(85);
    EXPECT_EQ(second.value, 44);
    EXPECT_EQ(second.value2, 0x7F);

    Play(2, 44);
    Play(1, Frame(16, 16));  // no mirror
    const EngineResult third = CallSlot(85);
    EXPECT_EQ(eng.opening.mirrorAnswer, 0);
    EXPECT_NE(third.value2, 0x7F);
    Play(2, Frame(3, 16));
    Play(1, 380 - Frame(3, 16));
    EXPECT_NE(CallSlot(85).value2, 0x7F) << "the flag stays cleared for the game";
}

TEST_F(OpeningBook, MirrorAnswersStopWhenTheTableIsUsedUp) {
    CallSlot(85);
    ASSERT_EQ(eng.opening.mirrorAnswer, 1);
    // Six mirrored pairs: the seventh engine move would read past the five answers.
    const int engineMoves[] = {Frame(3, 3), Frame(5, 3), Frame(3, 7), Frame(7, 3), Frame(5, 8),
                               Frame(8, 6)};
    for (int p : engineMoves) {
        Play(2, p);
        Play(1, 380 - p);
    }
    ASSERT_EQ(eng.stoneCounter, 12);
    const EngineResult answer = CallSlot(85);
    EXPECT_EQ(eng.opening.mirrorAnswer, 0);
    EXPECT_NE(answer.value2, 0x7F);
}

TEST_F(OpeningBook, FirstMovesFollowTheirWeightsOnEverySize) {
    struct Size {
        uint8_t code;
        int m;
    } const sizes[] = {{9, 0}, {6, 3}, {4, 5}};
    for (const Size& size : sizes) {
        std::map<int, int> drawn;
        for (int t = 0; t < 8; ++t) {
            NewGame(size.code);
            clockHundredths = t;
            engineHooks.clock = [] { return ClockReading{0, clockHundredths * 10}; };
            const EngineResult r = CallSlot(85);
            ASSERT_FALSE(r.refused);
            ++drawn[r.value];
        }
        const int m = size.m;
        const std::map<int, int> weights = {{Frame(17 - m, 3 + m), 1}, {Frame(17 - m, 4 + m), 3},
                                            {Frame(16 - m, 4 + m), 2}, {Frame(16 - m, 5 + m), 1},
                                            {Frame(17 - m, 5 + m), 1}};
        EXPECT_EQ(drawn, weights) << "size code " << int(size.code);
    }
}

TEST_F(OpeningBook, ColourOneNeverUsesTheFixedList) {
    eng.sideToMove = 1;
    const EngineResult r = CallSlot(85);
    ASSERT_FALSE(r.refused);
    EXPECT_EQ(r.value2, 26) << "a top-level book record";
    EXPECT_EQ(eng.opening.mirrorAnswer, 0);
}

TEST_F(OpeningBook, CornersFollowTheBook) {
    Play(2, Frame(4, 4));
    EXPECT_NE(eng.bookPointers[0], kOutOfBook);
    EXPECT_NE(eng.bookPointers[0], kRootBookList);
    for (int corner : {1, 2, 3})
        EXPECT_EQ(eng.bookPointers[corner], kRootBookList) << corner;

    // The centre point is in no corner's list: (9,9) loses the mark, the corner stays.
    Play(1, Frame(10, 10));
    EXPECT_FALSE(eng.pointFlags[Frame(9, 9)] & kBookRegionFlag);
    EXPECT_TRUE(eng.pointFlags[Frame(8, 8)] & kBookRegionFlag);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_NE(eng.bookPointers[corner], kOutOfBook) << corner;

    // A move beside the corner's stone that no line has cuts every line there.
    Play(2, Frame(16, 3));
    Play(1, Frame(5, 4));
    Play(2, Frame(5, 5));
    Play(1, Frame(3, 4));
    Play(2, Frame(4, 3));
    Play(1, Frame(3, 5));
    EXPECT_EQ(eng.bookPointers[0], kOutOfBook);
    EXPECT_FALSE(eng.pointFlags[Frame(1, 1)] & kBookRegionFlag);
    EXPECT_FALSE(eng.pointFlags[Frame(9, 9)] & kBookRegionFlag);
}

// A line that kept the corner in the book on one list says nothing of another list.
TEST_F(OpeningBook, ALineKeptOnOneListDoesNotHoldTheCornerOnAnother) {
    Play(2, Frame(11, 11));  // beside the centre, on no list: the root list's lines are checked
    ASSERT_EQ(eng.bookPointers[0], kRootBookList);
    const uint8_t flags = CornerFlags(0);
    // The points and colours of the root's first playable line, and another root
    // record with a continuation.
    std::vector<std::pair<int, uint8_t>> rootLine;
    int rootFirst = -1;
    ASSERT_TRUE(ForEachBookRecord(kRootBookList, [&](const BookRecord& r) {
        BookLine below;
        if (!BookPointPlayable(BookRecordPoint(r, 0, flags), BookRecordColour(r, flags)) ||
            !CheckBookLine(r.child, 0, static_cast<uint8_t>(flags ^ r.flags), &below))
            return false;
        rootFirst = r.offset;
        rootLine = {{BookRecordPoint(r, 0, flags), BookRecordColour(r, flags)}};
        for (int i = 0; i < below.count; ++i) {
            const BookRecord step = ReadBookRecord(below.steps[i].at);
            rootLine.push_back({BookRecordPoint(step, 0, below.steps[i].flags),
                                BookRecordColour(step, below.steps[i].flags)});
        }
        return true;
    }));
    std::set<int> linePoints;
    for (const auto& [point, colour] : rootLine)
        linePoints.insert(point);
    auto awayFromLine = [&](const BookRecord& r) {
        return !ForEachBookRecord(r.child, [&](const BookRecord& below) {
            return linePoints.count(
                       BookRecordPoint(below, 0, static_cast<uint8_t>(flags ^ r.flags))) != 0;
        });
    };
    BookRecord other;
    ASSERT_TRUE(ForEachBookRecord(kRootBookList, [&](const BookRecord& r) {
        other = r;
        return r.offset != rootFirst && !BookListEnded(r.child) && awayFromLine(r);
    }));
    // Put the corner on that continuation with every first record's point out of the region.
    eng.bookPointers[0] = other.child;
    eng.bookWords[0] = static_cast<uint8_t>(flags ^ other.flags);
    ForEachBookRecord(other.child, [](const BookRecord& r) {
        const int p = BookRecordPoint(r, 0, CornerFlags(0));
        eng.pointFlags[p] &= static_cast<uint8_t>(~kBookRegionFlag);
        return false;
    });
    for (const auto& [point, colour] : rootLine)
        ASSERT_TRUE(BookPointPlayable(point, colour)) << point;

    Play(1, Frame(10, 10));  // on no list
    EXPECT_EQ(eng.bookPointers[0], kOutOfBook);
}

TEST_F(OpeningBook, ALineFollowedToItsEndLeavesTheBook) {
    // three-three, shoulder hit, push, block, hane, extend, and the finishing move.
    const int line[][2] = {{3, 3}, {4, 4}, {4, 3}, {5, 3}, {5, 2}, {6, 2}, {3, 6}};
    uint8_t colour = 2;
    for (const auto& move : line) {
        EXPECT_NE(eng.bookPointers[0], kOutOfBook);
        Play(colour, Frame(move[0], move[1]));
        colour = OtherColour(colour);
    }
    EXPECT_EQ(eng.bookPointers[0], kOutOfBook);
}

TEST_F(OpeningBook, TheColourFlagLetsEitherColourStartACorner) {
    // The corner opened by colour 1: its book answers are colour 2's now.
    Play(1, Frame(3, 3));
    ASSERT_TRUE(CornerFlags(0) & kBookColourSwap);
    for (int corner : {1, 2, 3})
        eng.bookPointers[corner] = kOutOfBook;
    eng.stoneCounter = 3;  // past the first-move table
    ASSERT_EQ(eng.sideToMove, 2);
    const EngineResult r = CallSlot(85);
    ASSERT_FALSE(r.refused);
    EXPECT_EQ(r.value, Frame(4, 4)) << "the shoulder hit, the best of the corner's list";
    EXPECT_EQ(r.value2, 20);
    eng.sideToMove = 1;
    EXPECT_TRUE(CallSlot(85).refused) << "nothing in the list is colour 1's";
}

// Below the top-level lists the candidates are compared by a look-ahead, which must
// leave the position, the book state and the point flag map as it found them.
TEST_F(OpeningBook, TheLookAheadLeavesEverythingAsItWas) {
    Play(2, Frame(3, 4));
    Play(1, Frame(5, 3));  // the small approach: a deep list of four answers
    for (int corner : {1, 2, 3})
        eng.bookPointers[corner] = kOutOfBook;
    eng.header.level = 9;  // entries within 2 of the best are compared
    CallSlot(61);
    const EngineState before = eng;
    const EngineResult first = CallSlot(85);
    ASSERT_FALSE(first.refused);
    EXPECT_EQ(first.value2, 0) << "a deep record sets no candidate value";
    ASSERT_GE(eng.opening.lookAheadCount, 2);
    EXPECT_EQ(eng.board.cells, before.board.cells);
    EXPECT_EQ(0, std::memcmp(&eng.chains, &before.chains, sizeof eng.chains));
    EXPECT_EQ(0, std::memcmp(&eng.header, &before.header, sizeof eng.header));
    EXPECT_EQ(eng.codes, before.codes);
    EXPECT_EQ(0, std::memcmp(&eng.saved, &before.saved, sizeof eng.saved));
    EXPECT_EQ(eng.influence.cells, before.influence.cells);
    EXPECT_EQ(0, std::memcmp(eng.bookPointers, before.bookPointers, sizeof eng.bookPointers));
    EXPECT_EQ(0, std::memcmp(eng.bookWords, before.bookWords, sizeof eng.bookWords));
    // The gathering marks the lines' points; a second choice marks the same ones.
    const ByteMap flags = eng.pointFlags;
    const EngineResult second = CallSlot(85);
    EXPECT_EQ(second.value, first.value);
    EXPECT_EQ(eng.pointFlags.cells, flags.cells);
    bool valued = false;
    for (int i = 0; i < eng.opening.lookAheadCount; ++i)
        valued |= eng.opening.lookAhead[i].point == first.value;
    EXPECT_TRUE(valued);
}

TEST_F(OpeningBook, SmallBoardsLeaveTheBookAfterOneOrTwoMoves) {
    NewGame(4);
    Play(2, Frame(8, 9));  // corner 0's (3,4) on 9x9
    EXPECT_EQ(eng.bookPointers[0], kOutOfBook);
    NewGame(6);
    Play(2, Frame(6, 7));  // corner 0's (3,4) on 13x13
    EXPECT_NE(eng.bookPointers[0], kOutOfBook);
    EXPECT_NE(eng.bookPointers[0], kRootBookList);
    Play(1, Frame(8, 6));  // its small approach (5,3)
    EXPECT_EQ(eng.bookPointers[0], kOutOfBook);
}

TEST(EngineClock, GetTimeReadsTheHookAndOtherRequestsChangeNothing) {
    engineHooks.clock = [] { return ClockReading{37, 999}; };
    ClockAnswer answer{1, 2};
    EngineGetTime(0x2B, answer);
    EXPECT_EQ(answer.seconds, 1);
    EXPECT_EQ(answer.hundredths, 2);
    EngineGetTime(kGetTimeRequest, answer);
    EXPECT_EQ(answer.seconds, 37);
    EXPECT_EQ(answer.hundredths, 99);
    engineHooks.clock = LocalClockReading;
    EngineGetTime(kGetTimeRequest, answer);
    EXPECT_LT(answer.seconds, 61);
    EXPECT_LT(answer.hundredths, 100);
}

// ---- The corpus --------------------------------------------------------------

TEST_F(OpeningBook, CorpusOpeningsKeepTheCursorsOnListsAndOnlyClearTheRegion) {
    const BookShape shape = WalkBook();
    for (const char* game : {"game19-1.sgf", "game19-2.sgf"}) {
        NewGame(9);
        const auto moves = engine_test::SgfMoves(engine_test::CorpusGame(game));
        ASSERT_GE(moves.size(), 40u) << game;
        for (int i = 0; i < 40; ++i) {
            const ByteMap before = eng.pointFlags;
            vantor::EnginePlay(moves[i].first, static_cast<uint16_t>(moves[i].second));
            for (int corner = 0; corner < 4; ++corner) {
                const int32_t cursor = eng.bookPointers[corner];
                EXPECT_TRUE(cursor == kOutOfBook || shape.listStarts.count(cursor))
                    << game << " move " << i << " corner " << corner;
            }
            for (int p = 1; p <= kLastPoint; ++p)
                EXPECT_FALSE(!(before[p] & kBookRegionFlag) && (eng.pointFlags[p] & kBookRegionFlag))
                    << game << " move " << i << " point " << p;
        }
    }
}

} // namespace
