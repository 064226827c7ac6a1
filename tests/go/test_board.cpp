#include "GoTestBoard.h"

#include <gtest/gtest.h>

namespace {
const QPoint NoKo{-1, -1};

// Black playing (2, 1) takes the white stone at (1, 1) in a ko.
//   . X O .
//   X O . O
//   . X O .
void put_KoShape(TZQGoBoard& board) {
    put_Diagram(board, {".XO.", "XO.O", ".XO."});
}
} // namespace

TEST(GoBoardRules, RefusedMovesChangeNothing) {
    TZQGoBoard board(9);
    put_KoShape(board);
    ASSERT_FALSE(is_Refused(board.set_Stone(2, 1, GoColorBlack)));
    ASSERT_EQ(board.rob_point, QPoint(1, 1));
    const auto history = board.play_history.stone_id;
    const int prisoners = board.dead_white;

    struct Case {
        int x, y, colour;
    } const cases[] = {
        {0, 0 + 1, GoColorWhite}, // occupied
        {-1, 0, GoColorWhite},    // off the board
        {9, 3, GoColorWhite},     // off the board
        {1, 1, GoColorWhite},     // the ko point
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(is_Refused(board.set_Stone(c.x, c.y, c.colour))) << c.x << "," << c.y;
        EXPECT_EQ(board.play_history.stone_id, history);
        EXPECT_EQ(board.play_history.dead_groups.size(), history.size());
        EXPECT_EQ(board.dead_white, prisoners);
        EXPECT_EQ(board.rob_point, QPoint(1, 1));
    }
}

TEST(GoBoardRules, SuicideIsRefusedUnlessItCaptures) {
    TZQGoBoard board(9);
    // White at (0, 0) has no liberty there; with the white stone at (2, 0) the
    // black stone at (1, 0) is in atari, so white's stone at (0, 0) captures it.
    put_Diagram(board, {".X", "X"});
    EXPECT_TRUE(is_Refused(board.set_Stone(0, 0, GoColorWhite)));
    EXPECT_EQ(board.get_StoneColor(0, 0), GoColorEmpty);
    EXPECT_TRUE(board.play_history.stone_id.isEmpty());

    put_Diagram(board, {"..O", ".O", "O"}); // (1, 0) and (0, 1) both in atari now
    const QList<QPoint> result = board.set_Stone(0, 0, GoColorWhite);
    ASSERT_FALSE(is_Refused(result));
    EXPECT_EQ(result, (QList<QPoint>{{1, 1}, {1, 0}, {0, 1}}));
    EXPECT_EQ(board.dead_black, 2);
    EXPECT_EQ(board.rob_point, NoKo);
}

TEST(GoBoardRules, KoClosesThePointForOneMove) {
    for (const bool byPass : {false, true}) {
        TZQGoBoard board(9);
        put_KoShape(board);
        const QList<QPoint> take = board.set_Stone(2, 1, GoColorBlack);
        EXPECT_EQ(take, (QList<QPoint>{{1, 1}, {1, 1}}));
        EXPECT_EQ(board.rob_point, QPoint(1, 1));
        EXPECT_TRUE(is_Refused(board.set_Stone(1, 1, GoColorWhite)));
        // Any other move or a pass reopens it, and the retake is a ko of its own.
        if (byPass) {
            board.pass_One(GoColorWhite);
            board.pass_One(GoColorBlack);
        } else {
            board.set_Stone(8, 8, GoColorWhite);
            board.set_Stone(8, 7, GoColorBlack);
        }
        EXPECT_EQ(board.rob_point, NoKo);
        EXPECT_EQ(board.set_Stone(1, 1, GoColorWhite), (QList<QPoint>{{1, 1}, {2, 1}}));
        EXPECT_EQ(board.rob_point, QPoint(2, 1));
    }
}

TEST(GoBoardRules, SingleCapturesThatAreNoKo) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> diagram;
        QPoint move;
    };
    const Case cases[] = {
        // The capturing stone joins a chain: retaking would take two stones.
        {"chain", {".XXO", "XO.O", ".XO."}, {2, 1}},
        // The capturing stone keeps another liberty.
        {"liberty", {".XO.", "XO..", ".XO."}, {2, 1}},
        // Two stones are captured.
        {"two stones", {".XXO", "XOO.", ".XXO"}, {3, 1}},
    };
    for (const Case& c : cases) {
        TZQGoBoard board(9);
        put_Diagram(board, c.diagram);
        EXPECT_FALSE(is_Refused(board.set_Stone(c.move.x(), c.move.y(), GoColorBlack))) << c.name;
        EXPECT_GE(board.dead_white, 1) << c.name;
        EXPECT_EQ(board.rob_point, NoKo) << c.name;
    }
}

TEST(GoBoardRules, ChainTouchedTwiceIsCapturedOnce) {
    TZQGoBoard board(9);
    // The white chain (1, 0), (1, 1), (2, 1) touches (2, 0) from two sides.
    put_Diagram(board, {"XO.X", "XOOX", ".XX."});
    const QList<QPoint> result = board.set_Stone(2, 0, GoColorBlack);
    EXPECT_EQ(result.size(), 4);
    EXPECT_EQ(board.play_history.dead_groups.last().size(), 3);
    EXPECT_EQ(board.dead_white, 3);
    EXPECT_EQ(board.get_StoneColor(1, 1), GoColorEmpty);
}

TEST(GoBoardRules, TakebackRestoresStonesPrisonersAndNumbers) {
    TZQGoBoard board(9);
    EXPECT_TRUE(board.play_Reback().isEmpty());

    board.set_Stone(1, 0, GoColorBlack);
    board.set_Stone(0, 0, GoColorWhite);
    board.set_Stone(0, 1, GoColorBlack); // captures (0, 0)
    EXPECT_EQ(board.dead_white, 1);
    EXPECT_EQ(board.the_board[board.get_Index(0, 1)].st_num, 3);

    EXPECT_EQ(board.play_Reback(), (QList<QPoint>{{0, 1}, {0, 0}}));
    EXPECT_EQ(board.dead_white, 0);
    EXPECT_EQ(board.get_StoneColor(0, 0), GoColorWhite);
    EXPECT_EQ(board.the_board[board.get_Index(0, 0)].st_num, 2);
    EXPECT_EQ(board.get_StoneColor(0, 1), GoColorEmpty);
    EXPECT_EQ(board.play_history.dead_groups.size(), board.play_history.stone_id.size());

    board.pass_One(GoColorBlack);
    EXPECT_EQ(board.play_Reback(), (QList<QPoint>{{-1, -1}}));
    EXPECT_EQ(board.play_history.stone_id.size(), 2);
}

TEST(GoBoardRules, TakebackRebuildsTheKoOfTheMoveBefore) {
    // With six entries or more the ko of the capture before comes back; with
    // five or fewer the ko point stays as it was.
    for (const int earlierMoves : {1, 4}) {
        TZQGoBoard board(9);
        put_KoShape(board);
        for (int i = 0; i < earlierMoves; ++i)
            board.set_Stone(8, i, i % 2 ? GoColorBlack : GoColorWhite);
        board.set_Stone(2, 1, GoColorBlack); // the ko capture
        board.set_Stone(6, 6, GoColorWhite);
        EXPECT_EQ(board.rob_point, NoKo);
        board.play_Reback();
        const bool rebuilt = board.play_history.stone_id.size() + 1 >= 6;
        EXPECT_EQ(board.rob_point, rebuilt ? QPoint(1, 1) : NoKo) << earlierMoves;
        EXPECT_EQ(board.get_StoneColor(1, 1), GoColorEmpty);
        EXPECT_EQ(board.dead_white, 1);
    }
}

TEST(GoBoardRules, NowBoardStonesInIndexOrder) {
    TZQGoBoard board(9);
    EXPECT_TRUE(board.get_NowBoardStones().isEmpty());
    board.set_Stone(3, 1, GoColorBlack);
    board.set_Stone(0, 5, GoColorWhite);
    board.add_Stone(3, 0, GoColorWhite);
    board.add_Stone(20, 0, GoColorWhite); // off the board: ignored
    const QList<TZQGoStone> stones = board.get_NowBoardStones();
    ASSERT_EQ(stones.size(), 3);
    EXPECT_EQ(stones[0], TZQGoStone(0, 5, GoColorWhite));
    EXPECT_EQ(stones[1], TZQGoStone(3, 0, GoColorWhite));
    EXPECT_EQ(stones[2], TZQGoStone(3, 1, GoColorBlack));
}

// Counting.

TEST(GoBoardCounting, EmptyBoardIsAllNeutral) {
    TZQGoBoard board(9);
    board.calc_Start();
    EXPECT_EQ(board.alive_double, 81);
    EXPECT_EQ(board.area_black + board.area_white + board.black_count + board.white_count, 0);
}

TEST(GoBoardCounting, RegionsAndDeadStones) {
    TZQGoBoard board(9);
    // Black wall on column 3, white wall on column 5; two white stones inside
    // black's side (separate chains) and a black stone on white's side.
    put_Diagram(board, {"...X.O...", ".O.X.O...", "...X.O.X.", "O..X.O...", "...X.O...",
                        "...X.O...", "...X.O...", "...X.O...", "...X.O..."});
    board.calc_Start();
    // Column 4 touches both walls; the rest is split by the walls, but the white
    // stones inside and the black one on the right make both sides neutral.
    EXPECT_EQ(board.area_black, 0);
    EXPECT_EQ(board.area_white, 0);

    board.clear_CalcDead(1, 1); // marks both white stones on black's side
    EXPECT_EQ(board.dead_clwhite, 2);
    EXPECT_EQ(board.area_black, 27 - 2);
    EXPECT_EQ(board.area_calc[board.get_Index(0, 3)], 1);

    board.clear_CalcDead(7, 2);
    EXPECT_EQ(board.dead_clblack, 1);
    EXPECT_EQ(board.area_white, 27 - 1);
    EXPECT_EQ(board.alive_double, 9); // column 4
    EXPECT_EQ(board.black_count, 9);
    EXPECT_EQ(board.white_count, 9);

    board.clear_CalcDead(0, 3); // clicking one brings both back
    EXPECT_EQ(board.dead_clwhite, 0);
    EXPECT_EQ(board.area_black, 0);
}

TEST(GoBoardCounting, DeadStoneRegionMeetingBothColoursIsNeutral) {
    TZQGoBoard board(5);
    // A white stone in the corner touches black and, through (0, 1), white.
    put_Diagram(board, {"OX...", ".X...", "OX...", "XX..."});
    board.calc_Start();
    board.board_calc[board.get_Index(0, 0)] = GoColorWhite; // only this stone dead
    board.ini_Calc();
    board.calc_Result();
    EXPECT_EQ(board.area_calc[board.get_Index(0, 1)], -1);
    EXPECT_EQ(board.dead_clwhite, 1);
    EXPECT_EQ(board.area_black, 17); // the open side, bordered by black alone

    board.board_calc[board.get_Index(0, 2)] = GoColorWhite;
    board.ini_Calc();
    board.calc_Result();
    EXPECT_EQ(board.area_calc[board.get_Index(0, 1)], 1);
    EXPECT_EQ(board.area_calc[board.get_Index(0, 0)], 1);
    EXPECT_EQ(board.area_black, 18);
}

TEST(GoBoardCounting, SharedMarks) {
    TZQGoBoard board(5);
    put_Diagram(board, {".X.O.", ".X.O.", ".X.O.", ".X.O.", ".X.O."});
    board.calc_Start();
    ASSERT_EQ(board.area_black, 5);
    ASSERT_EQ(board.alive_double, 5);

    EXPECT_EQ(board.mark_DBAlive(0, 0), 7);
    EXPECT_EQ(board.area_black, 4);
    EXPECT_EQ(board.alive_double, 6);
    EXPECT_EQ(board.mark_DBAlive(0, 0), 1);
    EXPECT_EQ(board.area_black, 5);
    EXPECT_EQ(board.alive_double, 5);

    EXPECT_EQ(board.mark_DBAlive(2, 0), -1); // neutral point
    EXPECT_EQ(board.mark_DBAlive(1, 0), 7);  // a black stone counts for white
    EXPECT_EQ(board.area_white, 6);
    EXPECT_EQ(board.mark_DBAlive(1, 0), 10);
    EXPECT_EQ(board.area_white, 5);

    board.mark_DBAlive(4, 4);
    board.clear_CalcDead(3, 0);              // a dead mark recounts and drops the shared marks
    EXPECT_EQ(board.mark_DBAlive(3, 0), -1); // dead stone
    board.clear_CalcDead(3, 0);
    EXPECT_EQ(board.area_white, 5);
    EXPECT_EQ(board.area_calc[board.get_Index(4, 4)], 2);
}
