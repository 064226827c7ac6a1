#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <array>

// Shared vocabulary of the two chess games. Every item exists once and is
// parameterised by the game kind, so the Chinese-chess and international-chess
// twins cannot drift apart.

using TPoint = QPoint;

// Game kinds as the rooms number them.
enum class TZQChessKind { Chinese = 2, International = 3 };

// The cause letter of a finished game's result code, as the game server
// writes it between the side letter (R red, W white) and the sign ("+" that
// side won, "-" it lost); the dictionary texts of the codes read them so.
namespace TZQChessResultCause {
// The general or king taken, mated, or left without a legal move.
inline constexpr char Mate = 'M';
// Resigned, also by leaving a running game.
inline constexpr char Resign = 'R';
// A clock ran out, or a disconnected player did not come back in time.
inline constexpr char Time = 'T';
// A rule broken, such as a perpetual check.
inline constexpr char Rule = 'L';
// A referee's verdict.
inline constexpr char Judge = 'J';
} // namespace TZQChessResultCause

// The result code of a decided game: side letter, cause and sign.
inline QString chess_ResultCode(TZQChessKind kind, char cause, bool firstSideWon) {
    return QString(QChar(kind == TZQChessKind::Chinese ? 'R' : 'W')) + QChar(cause) +
           QChar(firstSideWon ? '+' : '-');
}

// A relayed game's name, rule and clock terms and result, the same in both
// games; each game's record adds its two players.
struct ZQChess_GameTerms {
    QString gm_name;
    qint32 gm_type = 0;
    qint32 gm_lmttm = 0;
    qint32 gm_stplmtm = 0;
    qint32 gm_lmtsec = 0;
    qint32 gm_lmtsecct = 0;
    qint32 gm_hdcap = 0;
    bool gm_canRegret = false;
    QString gm_otherinfo;
    QString gm_result;
};

// One piece on a point; also one cell of a board, whose point is its index.
template <TZQChessKind Kind> struct ZQChess_Stone {
    qint32 c_type = 0;
    TPoint c_pos;
    qint32 c_col = 0;

    bool is_Occupied() const { return c_type > 0 && c_col > 0; }
    friend bool operator==(const ZQChess_Stone&, const ZQChess_Stone&) = default;
};

// A text mark on a point.
template <TZQChessKind Kind> struct ZQChess_MARK {
    TPoint mk_pos;
    QString mk_val;
    friend bool operator==(const ZQChess_MARK&, const ZQChess_MARK&) = default;
};

// The rule and clock terms of one game.
template <TZQChessKind Kind> class TZQChessGameRuleInfo {
public:
    qint32 time_base = 0;
    qint32 time_step = 0;
    qint32 time_sec = 0;
    qint32 stone_col = 0;
    qint32 game_type = 0;
    qint32 regt_count = 0;

    void set_Rule(const TZQChessGameRuleInfo* ruleinfo) {
        if (ruleinfo)
            *this = *ruleinfo;
    }
};

// No extra state kept per history entry.
struct ZQChess_NoState {
    friend bool operator==(const ZQChess_NoState&, const ZQChess_NoState&) = default;
};

// The move history of one board: per move the move, what it captured and
// whatever the board must restore exactly on undo. The lists grow and shrink
// together.
template <class Move, class Stone, class State = ZQChess_NoState> class TZQChessHistory {
public:
    QList<Move> stone_movs;
    QList<Stone> dead_rec;
    QList<State> state_rec;

    void clear_allcont() {
        stone_movs.clear();
        dead_rec.clear();
        state_rec.clear();
    }
    qsizetype count() const { return stone_movs.size(); }
    bool is_Consistent() const {
        return stone_movs.size() == dead_rec.size() && stone_movs.size() == state_rec.size();
    }
    void add_Step(const Move& mv, const Stone& dead, const State& state = {}) {
        stone_movs.append(mv);
        dead_rec.append(dead);
        state_rec.append(state);
    }
    void del_LastStep() {
        stone_movs.removeLast();
        dead_rec.removeLast();
        state_rec.removeLast();
    }
};

// The point as seen from the other side; (0, 0) for a point off a
// width x height board.
inline TPoint flip_ChessPos(const TPoint& pos, int width, int height) {
    if (pos.x() < 0 || pos.x() >= width || pos.y() < 0 || pos.y() >= height)
        return TPoint(0, 0);
    return TPoint(width - 1 - pos.x(), height - 1 - pos.y());
}
