// Cross-checks of the board rules, the SGF records and counting against GNU Go.
#include "GtpEngine.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {
// Collects the stones of one colour now on the board as a set, so the order in which they were
// played has no part in a comparison with the engine's list.
QSet<QPoint> our_Stones(const TZQGoBoard& board, int colour) {
    QSet<QPoint> out;
    for (const TZQGoStone& s : board.get_NowBoardStones())
        if (s.st_color == colour)
            out.insert(QPoint(s.pos_x, s.pos_y));
    return out;
}

// Tries the move on a copy, so the game's own position, history and ko point stay as they are.
// set_Stone reports a refused move by a negative x in the first point it returns.
bool is_Legal(const TZQGoBoard& board, int x, int y, int colour) {
    TZQGoBoard trial = board;
    return trial.set_Stone(x, y, colour).first().x() >= 0;
}

// ASSERT_EQ returns from this helper only, so a mismatch in black skips the white check but does
// not stop the caller. Callers that must stop look at HasFatalFailure.
void expect_SameStones(GtpEngine& gtp, const TZQGoBoard& board, const std::string& where) {
    for (const int colour : {GoColorBlack, GoColorWhite})
        ASSERT_EQ(gtp.points(gtp.ask(
                      QStringLiteral("list_stones %1").arg(GtpEngine::colour_Name(colour)))),
                  our_Stones(board, colour))
            << where << " " << GtpEngine::colour_Name(colour);
}

// Plays a seeded random game in both, with takebacks and passes, comparing the
// legality of probed points (the ko point among them) and the stones after each step.
void play_RandomGame(int size, unsigned seed, TZQGoBoard& board, GtpEngine& gtp) {
    std::mt19937 rng(seed);
    // The standard fixes the output of mt19937 but not that of the distributions, so a seed
    // repeats a game only with the same standard library.
    std::uniform_int_distribution<int> coord(0, size - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    int colour = GoColorBlack;
    int passes = 0;
    // Ends after two passes in a row or at the cap, which is 162 steps on a 9 x 9 board and 722 on
    // 19 x 19. A takeback uses up a step too.
    for (int step = 0; step < size * size * 2 && passes < 2; ++step) {
        const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
        QList<QPoint> probes;
        // The braces make x the first draw and y the second. With parentheses the compiler could
        // choose the order, and one seed could give different games.
        for (int i = 0; i < 3; ++i)
            probes.append(QPoint{coord(rng), coord(rng)});
        // A negative x means that no ko point is set. Three random probes out of 361 points on a
        // large board would seldom hit it.
        if (board.rob_point.x() >= 0)
            probes.append(board.rob_point);
        for (const QPoint& p : probes) {
            const QString verdict =
                gtp.ask(QStringLiteral("is_legal %1 %2")
                            .arg(GtpEngine::colour_Name(colour), gtp.vertex(p.x(), p.y())));
            // Only the reply "1" counts as legal, so any other answer has to match a refusal by
            // the board.
            ASSERT_EQ(verdict == QLatin1String("1"), is_Legal(board, p.x(), p.y(), colour))
                << where << " at " << p.x() << "," << p.y();
        }

        // The draw of 0 to 99 is made only once the history holds six entries, and 0 to 5 lead to
        // a takeback.
        if (board.play_history.stone_id.size() > 5 && percent(rng) < 6) {
            // Read before play_Reback takes the entry away: the player whose move is undone is to
            // move again.
            const int undone = board.play_history.stone_id.last().st_color;
            board.play_Reback();
            gtp.ask(QStringLiteral("undo"));
            expect_SameStones(gtp, board, where + " undo");
            colour = undone;
            // The count restarts even if the history now ends with a pass, which merely lets the
            // game run a little longer.
            passes = 0;
            continue;
        }

        QPoint move(-1, -1);
        // The move stays (-1, -1), meaning a pass, in two of a hundred draws or when 30 random
        // points in a row are illegal, as can happen on a crowded board.
        if (percent(rng) >= 2)
            for (int tries = 0; tries < 30 && move.x() < 0; ++tries) {
                const QPoint p{coord(rng), coord(rng)};
                if (is_Legal(board, p.x(), p.y(), colour))
                    move = p;
            }
        if (move.x() < 0) {
            board.pass_One(colour);
            ++passes;
        } else {
            ASSERT_GE(board.set_Stone(move.x(), move.y(), colour).first().x(), 0);
            passes = 0;
        }
        // The same command serves moves and passes, so vertex has to turn the point (-1, -1) into
        // a pass.
        gtp.ask(QStringLiteral("play %1 %2")
                    .arg(GtpEngine::colour_Name(colour), gtp.vertex(move.x(), move.y())));
        expect_SameStones(gtp, board, where);
        colour = go_OtherColor(colour);
    }
}
} // namespace

TEST(GoGnuGoCrossCheck, RandomGamesGiveTheSameVerdictsAndStones) {
    for (const int size : {9, 13, 19})
        for (const unsigned seed : {1u, 2u}) {
            GtpEngine gtp(size);
            ASSERT_TRUE(gtp.is_Running());
            TZQGoBoard board(size);
            // Gives each pair of size and seed its own game: seed 2 on size 13 becomes 2013.
            play_RandomGame(size, seed * 1000 + size, board, gtp);
            // A failed assertion in play_RandomGame returns only from there, so the remaining
            // games are stopped here.
            if (HasFatalFailure())
                return;
        }
}

TEST(GoGnuGoCrossCheck, PositionsTravelBothWaysAsSgf) {
    QTemporaryDir dir;
    for (const int size : {9, 19}) {
        GtpEngine gtp(size);
        ASSERT_TRUE(gtp.is_Running());
        TZQGoBoard board(size);
        play_RandomGame(size, 7 + size, board, gtp);
        ASSERT_FALSE(HasFatalFailure());

        // GNU Go writes the position as setup stones.
        TZQGoSGFInfo record;
        ASSERT_EQ(record.loadFromString(gtp.ask(QStringLiteral("printsgf")), false), 1);
        EXPECT_EQ(record.game_road, size);
        QSet<QPoint> black, white;
        // The colour test has two outcomes only, so a stone of any colour other than black lands
        // in the white set.
        for (const TZQGoStone& s : record.add_stones)
            (s.st_color == GoColorBlack ? black : white).insert(QPoint(s.pos_x, s.pos_y));
        EXPECT_EQ(black, our_Stones(board, GoColorBlack));
        EXPECT_EQ(white, our_Stones(board, GoColorWhite));

        // Our record of the game, moves and passes, replayed by GNU Go.
        TZQGoSGFInfo ours;
        ours.initial_sgf();
        ours.game_road = size;
        // Takes the history rather than the stones on the board, so the engine must work out the
        // captures itself to reach the same position.
        ours.setStones(board.play_history.stone_id);
        const QString path = dir.filePath(QStringLiteral("game%1.sgf").arg(size));
        ASSERT_TRUE(ours.saveToPath(path));
        // A second engine, so its stones can come only from the saved file and not from the game
        // just played.
        GtpEngine replay(size);
        replay.ask(QStringLiteral("loadsgf %1").arg(path));
        expect_SameStones(replay, board, "loadsgf");
    }
}

TEST(GoGnuGoCrossCheck, CountingAgreesWithFinalScore) {
    int counted = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const int size = 9;
        // This engine plays both sides. The fixed seed and the low level keep its games repeatable
        // and quick.
        GtpEngine gtp(size, {"--level", "1", "--seed", QString::number(seed)});
        GtpEngine area(size, {"--chinese-rules"});
        ASSERT_TRUE(gtp.is_Running() && area.is_Running());
        TZQGoBoard board(size);
        int colour = GoColorBlack;
        int passes = 0;
        for (int moves = 0; passes < 2 && moves < 300; ++moves) {
            const QString vertex =
                gtp.ask(QStringLiteral("genmove %1").arg(GtpEngine::colour_Name(colour)));
            // A resignation would leave no finished position to count.
            ASSERT_NE(vertex.toLower(), QLatin1String("resign"));
            const QPoint p = gtp.point(vertex);
            if (p.x() < 0) {
                board.pass_One(colour);
                ++passes;
            } else {
                ASSERT_GE(board.set_Stone(p.x(), p.y(), colour).first().x(), 0)
                    << vertex.toStdString();
                passes = 0;
            }
            // genmove has already played the move in the first engine, so only the area engine is
            // told. It gets the vertex text unchanged, passes included.
            area.ask(QStringLiteral("play %1 %2").arg(GtpEngine::colour_Name(colour), vertex));
            colour = go_OtherColor(colour);
        }
        // Games with stones in seki are left out, so they do not add to counted either.
        if (!gtp.ask(QStringLiteral("final_status_list seki")).isEmpty())
            continue;

        board.calc_Start();
        const QSet<QPoint> dead = gtp.points(gtp.ask(QStringLiteral("final_status_list dead")));
        // Marking one stone can mark others with it, so points that no longer hold -1 are passed
        // over. The set has no fixed order, and the outcome must not depend on it.
        for (const QPoint& p : dead)
            if (board.board_calc[board.get_Index(p.x(), p.y())] == -1)
                board.clear_CalcDead(p.x(), p.y());
        QSet<QPoint> marked;
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                if (board.board_calc[board.get_Index(x, y)] != -1)
                    marked.insert(QPoint(x, y));
        // Equality works both ways: it finds a dead stone left unmarked as well as a living one
        // marked by mistake.
        ASSERT_EQ(marked, dead) << "seed " << seed;

        // Turns a score into Black's lead: "B+3" gives 3, "W+12" gives -12 and "0" gives 0.
        const auto margin = [](const QString& score) {
            if (score == QLatin1String("0"))
                return 0.0;
            const double value = score.mid(2).toDouble();
            return score.startsWith(QLatin1Char('B')) ? value : -value;
        };
        // A stone marked dead counts twice, as a prisoner and for the point under it, and
        // dead_black and dead_white count once. With areas 20 and 15, two dead white stones,
        // dead_black 3 and dead_white 1, the lead is (20 + 2 - 3) - (15 - 2 - 1) = 7. No komi is
        // added, so the engines must score without it.
        const int territory =
            (board.area_black + board.dead_clwhite - board.dead_clblack - board.dead_black) -
            (board.area_white + board.dead_clblack - board.dead_clwhite - board.dead_white);
        // Prisoners play no part here. The point of a dead stone goes to the other side once, so
        // black_count and white_count must not include dead stones.
        const int areas = (board.black_count + board.area_black + board.dead_clwhite) -
                          (board.white_count + board.area_white + board.dead_clblack);
        EXPECT_EQ(territory, margin(gtp.ask(QStringLiteral("final_score")))) << "seed " << seed;
        EXPECT_EQ(areas, margin(area.ask(QStringLiteral("final_score")))) << "seed " << seed;
        ++counted;
    }
    // Keeps the test from passing when nearly every game was skipped for seki: at least three of
    // the six must have been compared.
    EXPECT_GE(counted, 3);
}
