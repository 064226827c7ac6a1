// The glue entries between the facade and the engine core.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "commands/EngineHooks.h"
#include "engine/EngineGlue.h"
#include "engine/EngineJournal.h"
#include "tests/engine/CorpusGames.h"
#include "tests/engine/WholeEngineState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <tuple>
#include <vector>

namespace {

using engine::eng;

class Glue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        vantor::EngineStart();
        vantor::EngineNewGame();
    }
};

TEST_F(Glue, PlayReportsRefusalsAndPasses) {
    const uint16_t point = engine::PointIndex(4, 4);
    EXPECT_EQ(vantor::EnginePlay(1, point), 1);
    EXPECT_NE(eng.board[point], 0);
    EXPECT_EQ(eng.sideToMove, 2);
    EXPECT_EQ(eng.moveListLength, 2);
    EXPECT_EQ(vantor::EnginePlay(2, point), 0) << "occupied";
    EXPECT_EQ(eng.moveListLength, 2);
    EXPECT_EQ(vantor::EnginePlay(2, 0), 0) << "a pass";
    EXPECT_EQ(eng.passPendingCount, 1);
}

// Handicap stones beyond nine are played by the user, each one entry flagged as a
// handicap stone; with the move list full the stone is played, its entry dropped,
// and the entry before it keeps its bits.
TEST_F(Glue, ExtraHandicapStonesAreFlaggedAndAFullListKeepsItsLastEntry) {
    eng.header.handicapCount = 11;
    vantor::EngineNewGame();
    ASSERT_EQ(eng.extraHandicapCount, 2);
    const int nine = eng.moveListLength / 2;
    const uint16_t first = engine::PointIndex(3, 3), second = engine::PointIndex(17, 17);
    vantor::EnginePlay(2, first);
    ASSERT_EQ(eng.moveListLength / 2, nine + 1);
    EXPECT_EQ(eng.moveList[nine], 0x2000 | engine::kEntryHandicap | first);

    const uint16_t kept = 0x1000 | engine::PointIndex(7, 7);
    eng.moveList[engine::kMoveListEntries - 1] = kept;
    eng.moveListLength = engine::kMoveListCapacityBytes;
    vantor::EnginePlay(2, second);
    EXPECT_NE(eng.board[second], 0);
    EXPECT_EQ(eng.moveListLength, engine::kMoveListCapacityBytes);
    EXPECT_EQ(eng.moveList[engine::kMoveListEntries - 1], kept);
    EXPECT_EQ(eng.extraHandicapCount, 0);
    EXPECT_EQ(eng.sideToMove, 1);
}

// Two passes in a row end the game only when the engine plays no side.
TEST_F(Glue, SecondPassEndsTheGameWithoutAnEngineSide) {
    for (const uint8_t side : {uint8_t{0}, uint8_t{1}}) {
        SetUp();
        eng.header.side = side;
        vantor::EnginePlay(1, 0);
        EXPECT_EQ(eng.gameOverFlag, 0) << int(side);
        vantor::EnginePlay(1, 0);
        EXPECT_EQ(eng.gameOverFlag, side == 0 ? 1 : 0) << int(side);
    }
}

TEST_F(Glue, ScoreDoublesTheDifferenceAndAddsTheKomi) {
    struct Case {
        uint8_t mode, handicap;
        int8_t komi;
        int16_t score;
        uint16_t count1, count2;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 16, 5, 40, 10, 26},  // mode 0 counts the score word
        {0, 4, -13, -7, 0, 0, -27}, // a signed komi; the handicap only in modes above 1
        {1, 4, 16, 5, 40, 10, 76},  // other modes count the territory
        {2, 3, 16, 5, 40, 10, 82},  // and add twice the handicap from two stones on
        {2, 1, 16, 5, 40, 10, 76},
    };
    for (const Case& c : cases) {
        eng.header.mode = c.mode;
        eng.header.handicapCount = c.handicap;
        eng.gameRecordHeader[5] = static_cast<uint8_t>(c.komi);
        eng.score = c.score;
        eng.territoryCount1 = c.count1;
        eng.territoryCount2 = c.count2;
        EXPECT_EQ(static_cast<int16_t>(vantor::EngineScore()), c.expected) << int(c.mode);
        EXPECT_EQ(static_cast<int16_t>(eng.engineScoreWord), c.expected);
    }
}

TEST_F(Glue, RestartGameTakesTheHeaderBackFromTheGameRecord) {
    EXPECT_EQ(vantor::EnginePlay(1, engine::PointIndex(4, 4)), 1);
    const uint8_t level = eng.header.level;
    eng.header.level = 2;
    eng.header.side = 0;
    vantor::EngineRestartGame();
    EXPECT_EQ(eng.header.level, level);
    EXPECT_EQ(eng.header.side, eng.gameRecordHeader[1]);
    EXPECT_EQ(eng.moveListLength, 0);
    EXPECT_EQ(eng.board[engine::PointIndex(4, 4)], 0);
    EXPECT_EQ(eng.playOriginFlag, 2);

    EXPECT_EQ(vantor::EnginePlay(1, engine::PointIndex(4, 4)), 1);
    eng.replayPosition = 9;
    vantor::EngineResetBoard();
    EXPECT_EQ(eng.board[engine::PointIndex(4, 4)], 0);
    EXPECT_EQ(eng.replayPosition, 0);
    EXPECT_EQ(eng.playOriginFlag, 2);
}

// A judgement reads captures on the live board; none of them may reach the game's
// move list, which a take back and a rebuild replay.
TEST_F(Glue, AJudgementLeavesTheMoveListOfThePlays) {
    const auto record = engine_test::SgfMoves(engine_test::CorpusGame("game19-1.sgf"));
    for (const auto& [side, point] : record)
        vantor::EnginePlay(side, static_cast<uint16_t>(point));
    const int16_t length = eng.moveListLength;
    ASSERT_GT(length, 200);
    const std::vector<uint16_t> before(std::begin(eng.moveList), std::end(eng.moveList));
    vantor::JudgeTerritory();
    EXPECT_EQ(eng.moveListLength, length);
    EXPECT_EQ(before, std::vector<uint16_t>(std::begin(eng.moveList), std::end(eng.moveList)));
}

// The tables a later call reads, as an abandoned operation must leave them.
struct EngineTables {
    engine::EngineHeader header;
    engine::ChainTables chains;
    engine::ByteMap board;
    engine::CodeTable codes;
    engine::ValueMap owner;
    engine::SignedMap areaCode;
    engine::SignedMap influence;
    int16_t moveListLength;

    static EngineTables Take() {
        return {eng.header, eng.chains, eng.board, eng.codes, eng.owner, eng.areaCode,
                eng.influence, eng.moveListLength};
    }
    void ExpectSame(const char* entry) const {
        const EngineTables now = Take();
        EXPECT_EQ(std::memcmp(&header, &now.header, sizeof header), 0) << entry;
        EXPECT_EQ(std::memcmp(&chains, &now.chains, sizeof chains), 0) << entry;
        EXPECT_EQ(board.cells, now.board.cells) << entry;
        EXPECT_EQ(codes, now.codes) << entry;
        EXPECT_EQ(owner.cells, now.owner.cells) << entry;
        EXPECT_EQ(areaCode.cells, now.areaCode.cells) << entry;
        EXPECT_EQ(influence.cells, now.influence.cells) << entry;
        EXPECT_EQ(moveListLength, now.moveListLength) << entry;
    }
};

// A host that tells the engine to stop: every entry that asks returns with the
// engine as it was before the entry, whatever the operation had changed.
TEST_F(Glue, AnAbandonedOperationLeavesTheEngineAsTheEntryFoundIt) {
    for (const auto& [x, y, side] : {std::tuple{5, 5, 1}, {7, 7, 2}, {5, 7, 1}, {7, 5, 2}})
        ASSERT_EQ(vantor::EnginePlay(static_cast<uint8_t>(side), engine::PointIndex(x, y)), 1);
    vantor::JudgeTerritory();
    const EngineTables before = EngineTables::Take();
    // The host says stop at the entry's n-th question: the territory asks once,
    // after the life and death of every chain is read.
    static int asked, stopAt;
    engine::engineHooks.shouldContinue = [] { return ++asked >= stopAt ? 0 : 1; };
    struct Entry {
        const char* name;
        int stopAt;
        std::function<void()> run;
    };
    const Entry entries[] = {
        {"territory", 1, [] { vantor::JudgeTerritory(); }},
        {"think", 4, [] { EXPECT_EQ(vantor::EngineThink(2), 0) << "nothing was chosen"; }},
        {"suggestion", 4, [] { vantor::EngineSuggest(2); }},
    };
    for (const Entry& entry : entries) {
        asked = 0;
        stopAt = entry.stopAt;
        entry.run();
        EXPECT_EQ(asked, entry.stopAt) << entry.name << " goes on after the stop";
        before.ExpectSame(entry.name);
    }
    vantor::EngineStart();
}

// The engine gives up at the n-th call of one slot, after whatever the operation
// had changed by then.
class AbandonAt {
public:
    AbandonAt(int slot, int nth) : slot(slot), kept(engine::engineDispatchTable[slot]) {
        original = kept;
        calls = 0;
        abandonAt = nth;
        engine::engineDispatchTable[slot] = [](engine::EngineArgs in) {
            if (++calls == abandonAt)
                return engine::CallSlot(4);
            return original(in);
        };
    }
    ~AbandonAt() { engine::engineDispatchTable[slot] = kept; }
    AbandonAt(const AbandonAt&) = delete;
    AbandonAt& operator=(const AbandonAt&) = delete;
    static bool Reached() { return calls >= abandonAt; }

private:
    static inline engine::EngineRoutine original = nullptr;
    static inline int calls = 0, abandonAt = 0;
    int slot;
    engine::EngineRoutine kept;
};

// Stones of both sides, each side one chain growing column by column away from
// the empty middle column, its liberties: more plays than a run holds, none of
// them capturing or captured.
uint16_t SpreadPoint(int k) {
    const int nth = k / 2, column = nth / 19, row = 1 + nth % 19;
    return engine::PointIndex(k % 2 == 0 ? 9 - column : 11 + column, row);
}

void PlaySpread(int first, int count) {
    for (int k = first; k < first + count; ++k)
        ASSERT_EQ(vantor::EnginePlay(static_cast<uint8_t>(1 + k % 2), SpreadPoint(k)), 1) << k;
}

// Plays keep no copy of the state while their run lasts; whichever operation is
// abandoned, at whichever point, the state afterwards is the state before it, and
// the plays that come after it take the course they take without the abandon.
TEST_F(Glue, AnAbandonedOperationPutsBackTheWholeState) {
    constexpr int kRun = static_cast<int>(vantor::EngineJournal::kRunLength);
    struct Case {
        const char* name;
        int playsBefore;
        void (*between)(); // what comes between the plays and the abandoned operation
        int slot, nth;     // where the engine gives up
        std::function<void()> abandoned;
        void (*start)() = nullptr; // what the plays follow, after the set-up
    };
    const auto takeBack = [] { vantor::EngineTakeBack(); };
    const auto writeOutside = [] {
        eng.header.level = 3;
        vantor::Journal().CellsWrittenOutside();
    };
    // A run a new event starts holds no copy of the state: going back makes it again.
    const auto newEvent = [] { vantor::EngineNewEvent(5, 9); };
    const auto play = [](int k) {
        return [k] { EXPECT_EQ(vantor::EnginePlay(static_cast<uint8_t>(1 + k % 2), SpreadPoint(k)), 0); };
    };
    const Case cases[] = {
        {"the first play of a run, before its stone", 0, nullptr, 67, 1, play(0)},
        {"the first play, after its stone", 0, nullptr, 56, 1, play(0)},
        {"a play within a run", 5, nullptr, 56, 1, play(5)},
        {"the last play a run holds", kRun - 1, nullptr, 56, 1, play(kRun - 1)},
        {"the play that starts the next run", kRun, nullptr, 56, 1, play(kRun)},
        {"a play a few into the next run", kRun + 3, nullptr, 56, 1, play(kRun + 3)},
        {"a play after a take back", 6, takeBack, 56, 1, play(5)},
        {"a pass within a run", 4, nullptr, 12, 1,
         [] { EXPECT_EQ(vantor::EnginePlay(1, 0), 0); }},
        {"a take back within a run", 4, nullptr, 74, 1, [] { vantor::EngineTakeBack(); }},
        {"a new game after plays", 4, nullptr, 47, 1, [] { vantor::EngineNewGame(); }},
        {"a territory within a run", 4, nullptr, 227, 1, [] { vantor::JudgeTerritory(); }},
        {"a territory after a run's worth of plays", kRun + 2, nullptr, 227, 1,
         [] { vantor::JudgeTerritory(); }},
        {"a territory after a take back", 6, takeBack, 227, 1, [] { vantor::JudgeTerritory(); }},
        {"a territory after a cell written outside", 4, writeOutside, 227, 1,
         [] { vantor::JudgeTerritory(); }},
        {"the first play after a new event", 0, nullptr, 67, 1, play(0), newEvent},
        {"a play within a run a new event started", 5, nullptr, 56, 1, play(5), newEvent},
        {"a territory after a new event's plays", 4, nullptr, 227, 1,
         [] { vantor::JudgeTerritory(); }, newEvent},
    };
    for (const Case& c : cases) {
        const auto begin = [this, &c] {
            SetUp();
            if (c.start)
                c.start();
        };
        begin();
        PlaySpread(0, c.playsBefore);
        if (c.between)
            c.between();
        const auto before = engine_test::WholeEngineState::Take();
        {
            const AbandonAt abandon(c.slot, c.nth);
            c.abandoned();
            EXPECT_TRUE(AbandonAt::Reached()) << c.name;
        }
        EXPECT_TRUE(before.IsNow()) << c.name;
        // The same plays again as if nothing had been abandoned.
        PlaySpread(c.playsBefore + 1, 3);
        const auto after = engine_test::WholeEngineState::Take();
        begin();
        PlaySpread(0, c.playsBefore);
        if (c.between)
            c.between();
        PlaySpread(c.playsBefore + 1, 3);
        EXPECT_TRUE(after.IsNow()) << c.name << ": the plays after it";
    }
}

} // namespace
