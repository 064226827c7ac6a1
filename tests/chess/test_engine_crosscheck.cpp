// Our two boards against real engines: perft counts and, along random games,
// the legal-move set and the check and no-move verdicts at every node.

#include "tests/chess/ChessEngine.h"
#include "tests/chess/ChessPerft.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <random>

using namespace chesstest;

namespace {

// Checks the international and the Chinese board against outside engines, which serve as the
// reference. The perft tests set a fixed position on a fresh board and in the engine, then compare
// node totals. The random walks share one template that takes the board's functions as arguments,
// replays the game so far in the engine at each ply, compares, and then plays one of the agreed
// moves.
struct PerftCase {
    const char* fen;
    int depth;
};

// Castling both ways, en passant, promotions and checks.
const PerftCase IcCases[] = {
    {IcStartFen, 3},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2},
    {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", 3},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", 3},
    {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 3},
};

// Facing generals, cannon screens, pinned pieces, checks.
const PerftCase CcCases[] = {
    {CcStartFen, 3},
    {"r1bakab1r/9/1cn4cn/p1p1p1p1p/9/9/P1P1P1P1P/1CN4CN/9/R1BAKAB1R w - - 0 1", 2},
    {"4k4/9/9/9/9/9/9/9/4A4/3AK4 w - - 0 1", 3},
    {"3k5/4a4/4c4/9/2P6/9/9/4R4/4A4/3AK4 b - - 0 1", 3},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 1 1", 2},
    {"2bak4/4a4/4b4/4C4/9/9/9/9/4p4/4K4 w - - 0 1", 3},
};

// Built on sets, so order and repeats are lost: ours a b against theirs b c gives a and c, but a
// move listed twice on one side leaves both brackets empty.
QString divide_Diff(const QStringList& ours, const QStringList& theirs) {
    const QSet<QString> a(ours.begin(), ours.end());
    const QSet<QString> b(theirs.begin(), theirs.end());
    QStringList extra = (a - b).values();
    QStringList missing = (b - a).values();
    extra.sort();
    missing.sort();
    return QStringLiteral("only ours: [%1] only engine's: [%2]")
        .arg(extra.join(u' '), missing.join(u' '));
}

} // namespace

TEST(ChessCrossCheck, InternationalPerftMatchesStockfish) {
    ChessEngine engine(QStringLiteral("stockfish"));
    for (const PerftCase& c : IcCases) {
        TZQICBoard board;
        const Position pos = setup_IC(board, QString::fromLatin1(c.fen));
        engine.set_Position(QString::fromLatin1(c.fen));
        const auto theirs = engine.perft(c.depth);
        const QStringList ours = ic_LegalMoves(board, pos.side);
        // The totals are counted at full depth while the message lists root moves only, so two
        // empty brackets beside a failure point to a difference deeper in the tree or to a
        // repeated move.
        EXPECT_EQ(perft_IC(board, pos.side, c.depth), theirs.nodes)
            << c.fen << " depth " << c.depth << "\n"
            << divide_Diff(ours, theirs.moves).toStdString();
    }
}

TEST(ChessCrossCheck, ChinesePerftMatchesFairyStockfish) {
    ChessEngine engine(QStringLiteral("fairy-stockfish"), QStringLiteral("xiangqi"));
    for (const PerftCase& c : CcCases) {
        TZQCCBoard board;
        const Position pos = setup_CC(board, QString::fromLatin1(c.fen));
        engine.set_Position(QString::fromLatin1(c.fen));
        const auto theirs = engine.perft(c.depth);
        const QStringList ours = cc_LegalMoves(board, pos.side);
        EXPECT_EQ(perft_CC(board, pos.side, c.depth), theirs.nodes)
            << c.fen << " depth " << c.depth << "\n"
            << divide_Diff(ours, theirs.moves).toStdString();
    }
}

namespace {

// Walks random games; at every node the legal moves, the check verdict and
// whether the side is out of moves must agree with the engine.
template <class Board, class Setup, class Legal, class Play, class Verdicts>
void random_Walks(ChessEngine& engine, const char* startFen, int walks, int plies, Setup setup,
                  Legal legal, Play play, Verdicts verdicts) {
    // Seeded once per call and not per walk, so the walks of one call differ while a rerun with
    // the same library repeats them.
    std::mt19937 rng(20240611);
    for (int w = 0; w < walks; ++w) {
        Board board;
        Position pos = setup(board, QString::fromLatin1(startFen));
        QStringList played;
        for (int ply = 0; ply < plies; ++ply) {
            // The engine gets the start position plus the moves so far, so it stays in step only
            // if each move put on the board is also added to this list.
            engine.set_Position(QString::fromLatin1(startFen), played);
            const auto theirs = engine.perft(1);
            const bool engineCheck = engine.in_Check();
            QStringList ours = legal(board, pos.side);
            QStringList sortedTheirs = theirs.moves;
            // Sorting also fixes what an index means in the pick below, so the walk does not
            // depend on the order in which the board generates its moves.
            ours.sort();
            sortedTheirs.sort();
            ASSERT_EQ(ours, sortedTheirs) << "after " << played.join(u' ').toStdString() << "\n"
                                          << divide_Diff(ours, theirs.moves).toStdString();
            const auto [check, noMove] = verdicts(board, pos.side);
            ASSERT_EQ(check, engineCheck) << "after " << played.join(u' ').toStdString();
            ASSERT_EQ(noMove, ours.isEmpty()) << "after " << played.join(u' ').toStdString();
            // Must come before the pick: with no moves the range would run from 0 to -1, which the
            // distribution does not allow.
            if (ours.isEmpty())
                break;
            const QString mv =
                ours[std::uniform_int_distribution<qsizetype>(0, ours.size() - 1)(rng)];
            ASSERT_TRUE(play(board, mv)) << mv.toStdString();
            played << mv;
            // Sides are 1 and 2, so 3 - 1 gives 2 and 3 - 2 gives 1.
            pos.side = 3 - pos.side;
        }
    }
}

} // namespace

TEST(ChessCrossCheck, InternationalRandomWalksAgreeWithStockfish) {
    ChessEngine engine(QStringLiteral("stockfish"));
    // Cases are picked by index, so inserting an entry near the top of the table changes where
    // these walks start.
    for (const char* fen : {IcStartFen, IcCases[1].fen, IcCases[3].fen})
        random_Walks<TZQICBoard>(engine, fen, 3, 80, setup_IC, ic_LegalMoves, ic_PlayText,
                                 [](TZQICBoard& b, int side) {
                                     // Check comes first and no move second, as random_Walks
                                     // unpacks them. The second must be true in mate as well as in
                                     // stalemate, since it is held against an empty move list.
                                     return std::pair{b.is_WillLose(side), b.is_BiHe(side)};
                                 });
}

TEST(ChessCrossCheck, ChineseRandomWalksAgreeWithFairyStockfish) {
    ChessEngine engine(QStringLiteral("fairy-stockfish"), QStringLiteral("xiangqi"));
    for (const char* fen : {CcStartFen, CcCases[3].fen})
        random_Walks<TZQCCBoard>(engine, fen, 3, 80, setup_CC, cc_LegalMoves, cc_PlayText,
                                 [](TZQCCBoard& b, int side) {
                                     return std::pair{b.is_WillLose(side), b.has_NoLegalMove(side)};
                                 });
}
