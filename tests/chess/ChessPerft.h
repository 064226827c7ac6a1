/*
 * Sets up both chess boards from FEN texts and lists, plays and counts their moves in the engines'
 * notation, so the results can be held against an engine's. A set-up function fills the board and
 * returns the side to move, which the caller passes to the move lists or perft. Board rows count
 * down from the top while ranks count up from the bottom, so each conversion subtracts one from
 * the board height. Perft plays on the board it is given and takes each move back before trying
 * the next.
 */
#pragma once

// Test and bench support: positions from FEN texts, move texts and perft over
// our two boards. Positions carry their history state (castling rights, the
// en-passant double step), set through the boards' public trackers.

#include "chess/CZQCCBoard.h"
#include "chess/CZQICBoard.h"

#include <QtCore/QStringList>

#include <cstdint>

namespace chesstest {

inline const char* IcStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline const char* CcStartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

struct Position {
    int side = 1; // the colour to move: red or white 1, black 2
};

// Both colours share a letter, so case is dropped here and read by placement instead; a letter
// without a piece gives 0.
inline int ic_TypeOf(QChar c) {
    switch (c.toLower().toLatin1()) {
    case 'k':
        return ZQIC_ST_KING;
    case 'q':
        return ZQIC_ST_QUEEN;
    case 'b':
        return ZQIC_ST_BISHOP;
    case 'n':
        return ZQIC_ST_KNIGHT;
    case 'r':
        return ZQIC_ST_ROOK;
    case 'p':
        return ZQIC_ST_PAWN;
    default:
        return 0;
    }
}

inline int cc_TypeOf(QChar c) {
    switch (c.toLower().toLatin1()) {
    case 'k':
        return ZQCC_ST_JIANG;
    case 'a':
        return ZQCC_ST_SHI;
    case 'b':
        return ZQCC_ST_XIANG;
    case 'n':
        return ZQCC_ST_MA;
    case 'r':
        return ZQCC_ST_CHE;
    case 'c':
        return ZQCC_ST_PAO;
    case 'p':
        return ZQCC_ST_BING;
    default:
        return 0;
    }
}

// The piece placement field as stones; row 0 of the text is our y 0.
template <class Stone, class TypeOf> QList<Stone> placement(const QString& field, TypeOf typeOf) {
    QList<Stone> out;
    const QStringList rows = field.split(u'/');
    for (int y = 0; y < rows.size(); ++y) {
        // The row 1c5c1 skips to x 1, puts a stone there, skips from 2 to 7 and puts the second
        // one there.
        int x = 0;
        const QString& row = rows[y];
        for (int i = 0; i < row.size(); ++i) {
            if (row[i].isDigit()) {
                int n = row[i].digitValue();
                // Two digits in a row are one number, so 10 skips ten points and not one and then
                // none.
                if (i + 1 < row.size() && row[i + 1].isDigit())
                    n = n * 10 + row[++i].digitValue();
                x += n;
                continue;
            }
            out.append(Stone{typeOf(row[i]), TPoint(x, y), row[i].isUpper() ? 1 : 2});
            ++x;
        }
    }
    return out;
}

inline Position setup_IC(TZQICBoard& board, const QString& fen) {
    // Fields after the first may be missing: value() then gives an empty text, which means white
    // to move, no castling rights and no double step.
    const QStringList f = fen.split(u' ');
    const QList<ZQIC_Stone> stones = placement<ZQIC_Stone>(f[0], ic_TypeOf);
    board.ini_BoardByAddStones(&stones);
    Position pos;
    pos.side = f.value(1) == QLatin1String("b") ? ZQIC_COL_BLACK : ZQIC_COL_WHITE;
    const QString rights = f.value(2);
    auto& st = board.cast_state;
    // Slots 0 to 2 hold white's left rook, king and right rook, and slots 3 to 5 black's in the
    // same order. A right that the FEN does not name leaves its slots as the board set-up left
    // them.
    auto grant = [&](int king, int rook, TPoint kingHome, TPoint corner) {
        st.Lst_Pst[king] = kingHome;
        st.Lst_Pst[rook] = corner;
    };
    if (rights.contains(u'K'))
        grant(1, 2, TPoint(4, 7), TPoint(7, 7));
    if (rights.contains(u'Q'))
        grant(1, 0, TPoint(4, 7), TPoint(0, 7));
    if (rights.contains(u'k'))
        grant(4, 5, TPoint(4, 0), TPoint(7, 0));
    if (rights.contains(u'q'))
        grant(4, 3, TPoint(4, 0), TPoint(0, 0));
    const QString ep = f.value(3);
    if (ep.size() == 2 && ep != QLatin1String("-")) {
        // The double step that made the square: rank 6 after black's, rank 3 after white's.
        const int x = ep[0].toLatin1() - 'a';
        // For e3 this gives x 4 and y 5, so white's pawn went from (4, 6) to (4, 4); for e6 it
        // gives y 2 and black's step from (4, 1) to (4, 3).
        const int y = 8 - ep[1].digitValue();
        const bool blackMoved = y == 2;
        const TPoint from(x, blackMoved ? 1 : 6);
        const TPoint to(x, blackMoved ? 3 : 4);
        // Just the history gets the step: the placement field already shows the pawn on the square
        // it reached.
        board.play_history.add_Step(ZQIC_MOVPOS{from, to, false, false, 0, {}}, ZQIC_Stone{},
                                    board.cast_state);
    }
    return pos;
}

inline Position setup_CC(TZQCCBoard& board, const QString& fen) {
    const QStringList f = fen.split(u' ');
    const QList<ZQCC_Stone> stones = placement<ZQCC_Stone>(f[0], cc_TypeOf);
    board.ini_BoardByAddStones(&stones);
    Position pos;
    // Any text but b, a missing field included, makes red the side to move.
    pos.side = f.value(1) == QLatin1String("b") ? ZQCC_COL_BLACK : ZQCC_COL_RED;
    return pos;
}

// Move texts as the engines write them: file letter and rank number.
inline QString square_Text(const TPoint& p, int height) {
    // With height 8 the point (4, 6) reads e2; with height 10 the point (0, 0) reads a10.
    return QChar(u'a' + p.x()) + QString::number(height - p.y());
}

inline QString ic_MoveText(const TPoint& s, const TPoint& d, int promoteTo = 0) {
    // Indexed by piece type, so the letters must stay in the order of the ZQIC_ST numbers; the
    // first two entries belong to no promotion.
    static const char promo[] = {0, 0, 'q', 'b', 'n', 'r'};
    QString t = square_Text(s, 8) + square_Text(d, 8);
    if (promoteTo > 0)
        t += QChar(promo[promoteTo]);
    return t;
}

inline QString cc_MoveText(const TPoint& s, const TPoint& d) {
    return square_Text(s, 10) + square_Text(d, 10);
}

inline bool is_PromotionMove(TZQICBoard& b, const TPoint& s, const TPoint& d) {
    // Looks at the stone on the starting square, so it must be asked before the move is played.
    // Both end rows will do for either colour, as a pawn cannot move backwards.
    return b.cell(s).c_type == ZQIC_ST_PAWN && (d.y() == 0 || d.y() == 7);
}

inline constexpr int PromotionTypes[] = {ZQIC_ST_QUEEN, ZQIC_ST_ROOK, ZQIC_ST_KNIGHT,
                                         ZQIC_ST_BISHOP};

// Every legal move of the side as engine texts.
inline QStringList ic_LegalMoves(TZQICBoard& b, int side) {
    QStringList out;
    for (const TPoint& s : b.get_OneColAllStone(side))
        for (const TPoint& d : b.CanMove_Stone(s)) {
            if (is_PromotionMove(b, s, d))
                for (int t : PromotionTypes)
                    out << ic_MoveText(s, d, t);
            else
                out << ic_MoveText(s, d);
        }
    return out;
}

inline QStringList cc_LegalMoves(TZQCCBoard& b, int side) {
    QStringList out;
    for (const TPoint& s : b.get_OneColAllStone(side))
        for (const TPoint& d : b.get_StoneTargets(s))
            out << cc_MoveText(s, d);
    return out;
}

// Plays an engine move text; false when our board refuses it.
inline bool ic_PlayText(TZQICBoard& b, const QString& mv) {
    const TPoint s(mv[0].toLatin1() - 'a', 8 - mv[1].digitValue());
    const TPoint d(mv[2].toLatin1() - 'a', 8 - mv[3].digitValue());
    ZQIC_Stone eat;
    // Read before the move, while the pawn is still on its starting square; the promoted piece is
    // built with this colour.
    const int col = b.cell(s).c_col;
    const int r = b.go_Stone(s, d, eat);
    if (r == ZQIC_MV_ILLEGAL)
        return false;
    if (r == ZQIC_MV_PROMOTING) {
        // go_Stone leaves the new piece open, and do_PawnChange puts it in. A text of four
        // characters, without a promotion letter, becomes a queen.
        const int t = ic_TypeOf(mv.size() > 4 ? mv[4] : QChar(u'q'));
        b.do_PawnChange(d, ZQIC_Stone{t, d, col});
    }
    return true;
}

inline TPoint cc_Square(QStringView sq) {
    return TPoint(sq[0].toLatin1() - 'a', 10 - sq.mid(1).toInt());
}

inline bool cc_PlayText(TZQCCBoard& b, const QString& mv) {
    // The rank may have two digits: split at the second letter.
    int second = 1;
    // For a10b10 the search stops at 3, which splits the text into a10 and b10.
    while (second < mv.size() && !mv[second].isLetter())
        ++second;
    return b.go_Stone(cc_Square(QStringView(mv).left(second)),
                      cc_Square(QStringView(mv).mid(second))) != ZQCC_MV_ILLEGAL;
}

// The depth must be 1 or more, since the recursion ends at exactly 1.
inline std::uint64_t perft_IC(TZQICBoard& b, int side, int depth) {
    std::uint64_t nodes = 0;
    for (const TPoint& s : b.get_OneColAllStone(side)) {
        for (const TPoint& d : b.CanMove_Stone(s)) {
            const bool promotes = is_PromotionMove(b, s, d);
            if (depth == 1) {
                // The last level is counted without playing the moves, which saves most of the
                // work; a promotion counts as four moves, one for each piece it may become.
                nodes += promotes ? 4 : 1;
                continue;
            }
            ZQIC_Stone eat;
            if (b.go_Stone(s, d, eat) == ZQIC_MV_ILLEGAL)
                continue; // cannot happen for a listed target
            if (promotes) {
                for (int t : PromotionTypes) {
                    // The pawn's move is played once and the new piece is swapped on its square
                    // for each type. Each deeper call restores the board, so the next swap finds
                    // the same position and one take-back below undoes the whole move.
                    b.do_PawnChange(d, ZQIC_Stone{t, d, side});
                    nodes += perft_IC(b, 3 - side, depth - 1);
                }
            } else {
                nodes += perft_IC(b, 3 - side, depth - 1);
            }
            TPoint a, c;
            ZQIC_Stone x1, x2, x3, x4;
            ZQIC_MOVPOS last;
            // The take-back reports what it undid through these arguments; the count has no use
            // for them.
            b.go_OneBackSt(a, c, x1, x2, last, x3, x4);
        }
    }
    return nodes;
}

inline std::uint64_t perft_CC(TZQCCBoard& b, int side, int depth) {
    std::uint64_t nodes = 0;
    for (const TPoint& s : b.get_OneColAllStone(side)) {
        for (const TPoint& d : b.get_StoneTargets(s)) {
            if (depth == 1) {
                ++nodes;
                continue;
            }
            // A refused move must skip the take-back below, which would otherwise undo an earlier
            // move.
            if (b.go_Stone(s, d) == ZQCC_MV_ILLEGAL)
                continue;
            // The colours are 1 and 2, so 3 - side is the opponent.
            nodes += perft_CC(b, 3 - side, depth - 1);
            TPoint a, c;
            ZQCC_Stone x1, x2;
            ZQCC_MOVPOS last;
            b.go_OneBackSt(a, c, x1, x2, last);
        }
    }
    return nodes;
}

} // namespace chesstest
