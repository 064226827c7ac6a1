// The library's hidden think and suggestion entries on corpus positions: a
// suggestion, for either colour, is a legal point or none, and leaves the
// position exactly as it was; a thought move is recorded on both boards.
#include "CorpusGames.h"

#include "board/EngineState.h"
#include "commands/EngineHooks.h"
#include "engine/CThinkInterface.h"
#include "engine/LibraryEntries.h"
#include "engine/XY.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

namespace lib = vantor::library;
using engine::eng;
using vantor::XY;

struct Game {
    const char* file;
    int size;
    int prefix;
};

void PlayPrefix(const Game& game) {
    engine::engineHooks.clock = [] { return engine::ClockReading{}; };
    ASSERT_EQ(lib::NewEvent(game.size), 1);
    ASSERT_EQ(lib::SetLevel(4), 1);
    int count = 0;
    std::array<uint16_t, 361> captured{};
    const auto moves = engine_test::SgfMoves(engine_test::CorpusGame(game.file));
    for (int i = 0; i < game.prefix && i < static_cast<int>(moves.size()); ++i) {
        const auto [colour, p] = moves[static_cast<std::size_t>(i)];
        const XY point = p == 0 ? XY() : XY::At(engine::PointX(p), engine::PointY(p));
        ASSERT_EQ(lib::SetMove(point.value, 3 - colour, &count, captured.data()), 1);
    }
}

std::vector<int> Codes(int size) {
    std::vector<int> codes(static_cast<std::size_t>(size * size));
    lib::CalcTerritory(codes.data());
    return codes;
}

class Generation : public ::testing::TestWithParam<Game> {
protected:
    void TearDown() override { engine::engineHooks.clock = engine::LocalClockReading; }
};

TEST_P(Generation, SuggestionsAreLegalAndLeaveThePosition) {
    const Game game = GetParam();
    PlayPrefix(game);
    if (HasFatalFailure())
        return;
    const std::vector<int> codes = Codes(game.size);
    const engine::ByteMap board = eng.board;
    const int16_t entries = eng.moveListLength;
    const vantor::CJudgeBoard judging = lib::JudgingBoard();
    for (const int colour : {1, 2}) {
        uint16_t point = 0;
        ASSERT_EQ(lib::GetSuggestion(colour, &point), 1);
        const XY p(point);
        if (!p.IsPass() && !p.IsNone()) {
            EXPECT_EQ(lib::CanGo(point, colour), 1) << "colour " << colour;
        }
        EXPECT_EQ(board.cells, eng.board.cells) << "colour " << colour;
        EXPECT_EQ(entries, eng.moveListLength) << "colour " << colour;
        EXPECT_EQ(judging.cells, lib::JudgingBoard().cells) << "colour " << colour;
        EXPECT_EQ(codes, Codes(game.size)) << "colour " << colour;
    }
}

TEST_P(Generation, AThoughtMoveStandsOnBothBoardsAndTakesBack) {
    const Game game = GetParam();
    PlayPrefix(game);
    if (HasFatalFailure())
        return;
    const engine::ByteMap board = eng.board;
    const int colour = game.prefix % 2 == 0 ? 1 : 2;
    uint16_t point = 0;
    int count = 0;
    std::array<uint16_t, 361> captured{};
    ASSERT_EQ(lib::ThinkMove(colour, &point, &count, captured.data()), 1);
    const XY p(point);
    if (!p.IsPass()) {
        ASSERT_TRUE(p.IsOnBoard());
        EXPECT_EQ(lib::JudgingBoard().At(p), colour);
        EXPECT_NE(eng.board[vantor::CThinkInterface::ToEngineIndex(p)], 0);
    }
    ASSERT_EQ(lib::UnMove(&count, captured.data()), 1);
    EXPECT_EQ(board.cells, eng.board.cells);
}

// The engine chooses a point that the judging board still holds (the engine's
// stone was deleted): the move is a pass on both boards, and taking it back takes
// back that pass and nothing before it. Each point the engine chooses is put on the
// judging board and deleted from the engine's before it thinks again, until it
// chooses one of them; on an otherwise empty board its pass is that refusal.
TEST(GenerationRefused, APassInsteadIsTakenBackAlone) {
    engine::engineHooks.clock = [] { return engine::ClockReading{}; };
    ASSERT_EQ(lib::NewEvent(9), 1);
    ASSERT_EQ(lib::SetLevel(4), 1);
    int count = 0;
    std::array<uint16_t, 361> captured{};
    std::vector<uint16_t> held;
    engine::ByteMap board = eng.board;
    int16_t entries = eng.moveListLength;
    uint16_t point = 0xFFFF;
    for (int tries = 0; tries < 8 && point != 0; ++tries) {
        board = eng.board;
        entries = eng.moveListLength;
        ASSERT_EQ(lib::ThinkMove(2, &point, &count, captured.data()), 1);
        if (point == 0)
            break;
        ASSERT_EQ(lib::UnMove(&count, captured.data()), 1);
        ASSERT_EQ(lib::SetMove(point, 1, &count, captured.data()), 1);
        ASSERT_EQ(lib::DeleteStone(point), 1);
        held.push_back(point);
    }
    engine::engineHooks.clock = engine::LocalClockReading;
    ASSERT_EQ(point, 0) << "the engine never chose a point the judging board holds";
    ASSERT_FALSE(held.empty());
    for (uint16_t p : held)
        EXPECT_EQ(lib::JudgingBoard().At(XY(p)), 1);
    ASSERT_EQ(lib::UnMove(&count, captured.data()), 1);
    EXPECT_EQ(eng.moveListLength, entries);
    EXPECT_EQ(board.cells, eng.board.cells);
}

INSTANTIATE_TEST_SUITE_P(Corpus, Generation,
                         ::testing::Values(Game{"game9-1.sgf", 9, 20}, Game{"game13-2.sgf", 13, 31}),
                         [](const auto& info) { return std::to_string(info.param.size) + "x" +
                                                       std::to_string(info.param.size); });

} // namespace
