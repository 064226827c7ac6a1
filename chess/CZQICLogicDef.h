/*
 * Defines the shared vocabulary of international chess: numeric codes for pieces, colours, marks
 * and move results, text codes for finished games, and the records that carry moves and game data.
 * Stones and marks are the common chess templates fixed to the international kind. Promotions
 * travel as move results, and two small switches translate between those results and piece types.
 * The castling record is a plain value that can be copied and compared whole.
 */
#pragma once

#include "chess/CZQChessDef.h"

// International chess: pieces, colours, move results, result codes and records.

inline constexpr int ZQIC_BOARD_W = 8;
inline constexpr int ZQIC_BOARD_H = 8;

// Piece types.
inline constexpr int ZQIC_ST_NONE = 0;
// The painter computes picture positions from these numbers, so king to pawn must stay contiguous
// from 1 to 6 and in the order of the picture sets.
inline constexpr int ZQIC_ST_KING = 1;
inline constexpr int ZQIC_ST_QUEEN = 2;
inline constexpr int ZQIC_ST_BISHOP = 3;
inline constexpr int ZQIC_ST_KNIGHT = 4;
inline constexpr int ZQIC_ST_ROOK = 5;
inline constexpr int ZQIC_ST_PAWN = 6;

// Colours.
inline constexpr int ZQIC_COL_NONE = 0;
inline constexpr int ZQIC_COL_WHITE = 1;
inline constexpr int ZQIC_COL_BLACK = 2;

// Mark kinds of the painter.
inline constexpr int ZQIC_MK_LASTSRC = 1;
inline constexpr int ZQIC_MK_LASTDST = 2;
inline constexpr int ZQIC_MK_MOUSE = 3;

// Move results.
inline constexpr int ZQIC_MV_ILLEGAL = -1;
// Move, capture and check have the same numbers, 1 to 3, as the sound codes that play_Sound takes.
inline constexpr int ZQIC_MV_MOVE = 1;
inline constexpr int ZQIC_MV_EAT = 2;
inline constexpr int ZQIC_MV_CHECK = 3;
inline constexpr int ZQIC_MV_KINGTAKEN = 4;
inline constexpr int ZQIC_MV_PERPETUAL = 5; // defined, never produced
inline constexpr int ZQIC_MV_STALEMATE = 6;
inline constexpr int ZQIC_MV_MATE = 7;
inline constexpr int ZQIC_MV_CASTLING = 8;
inline constexpr int ZQIC_MV_PROMOTING = 9;
// These four do not follow the order of the piece types: queen is 10 against type 2, but rook is
// 11 against type 5. No fixed offset converts one to the other, hence the two switches below.
inline constexpr int ZQIC_MV_TOQUEEN = 10;
inline constexpr int ZQIC_MV_TOROOK = 11;
inline constexpr int ZQIC_MV_TOKNIGHT = 12;
inline constexpr int ZQIC_MV_TOBISHOP = 13;

// Result codes of finished games, compared upper-cased.
inline const QString ZQIC_RST_NOUSE = QStringLiteral("NOUSE");
inline const QString ZQIC_RST_REVOKE = QStringLiteral("REVOKE");
inline const QString ZQIC_RST_ST = QStringLiteral("ST");
inline const QString ZQIC_RST_SJT = QStringLiteral("SJT");
inline const QString ZQIC_RST_WHW = QStringLiteral("WH+");
inline const QString ZQIC_RST_WHF = QStringLiteral("WH-");
inline const QString ZQIC_RST_WLW = QStringLiteral("WL+");
inline const QString ZQIC_RST_WMW = QStringLiteral("WM+");
inline const QString ZQIC_RST_WTW = QStringLiteral("WT+");
inline const QString ZQIC_RST_WRW = QStringLiteral("WR+");
inline const QString ZQIC_RST_WJW = QStringLiteral("WJ+");
inline const QString ZQIC_RST_WLF = QStringLiteral("WL-");
inline const QString ZQIC_RST_WMF = QStringLiteral("WM-");
inline const QString ZQIC_RST_WTF = QStringLiteral("WT-");
inline const QString ZQIC_RST_WRF = QStringLiteral("WR-");
inline const QString ZQIC_RST_WJF = QStringLiteral("WJ-");

using ZQIC_Stone = ZQChess_Stone<TZQChessKind::International>;
using ZQIC_MARK = ZQChess_MARK<TZQChessKind::International>;

// Equality compares every field, so two records with the same squares still differ when a flag or
// the note differs. The painter fills this record by position, so reordering the fields would
// silently shift the values.
struct ZQIC_MOVPOS {
    TPoint src_pos;
    TPoint dst_pos;
    bool is_chk = false;
    bool is_kcmv = false;
    qint32 pwn_chg = 0;
    QString stp_note;
    friend bool operator==(const ZQIC_MOVPOS&, const ZQIC_MOVPOS&) = default;
};

// The promotion result of a piece type, or 0 for a type no pawn becomes.
inline int ZQIC_PromotionResult(int sttype) {
    switch (sttype) {
    case ZQIC_ST_QUEEN:
        return ZQIC_MV_TOQUEEN;
    case ZQIC_ST_ROOK:
        return ZQIC_MV_TOROOK;
    case ZQIC_ST_KNIGHT:
        return ZQIC_MV_TOKNIGHT;
    case ZQIC_ST_BISHOP:
        return ZQIC_MV_TOBISHOP;
    default:
        return 0;
    }
}
// The piece type a promotion result names, or 0.
inline int ZQIC_PromotionType(int pawnchg) {
    switch (pawnchg) {
    case ZQIC_MV_TOQUEEN:
        return ZQIC_ST_QUEEN;
    case ZQIC_MV_TOROOK:
        return ZQIC_ST_ROOK;
    case ZQIC_MV_TOKNIGHT:
        return ZQIC_ST_KNIGHT;
    case ZQIC_MV_TOBISHOP:
        return ZQIC_ST_BISHOP;
    default:
        return 0;
    }
}

struct ZQIChsQPList_Info {
    QString ichsqp_id;
    QString ichsqp_dt;
    QString ichsqp_wtuserid;
    QString ichsqp_wtnick;
    qint32 ichsqp_wtlevel = 0;
    QString ichsqp_bkuserid;
    QString ichsqp_bknick;
    qint32 ichsqp_bklevel = 0;
    qint32 ichsqp_gmtype = 0;
    QString ichsqp_result;
};

// Levels are text here but numbers in ZQIChsQPList_Info, so the two records cannot be copied into
// each other field by field.
struct ZQICVRGmQPList_Info {
    QString ichsqp_id;
    QString ichsqp_dt;
    QString ichsqp_gmname;
    QString ichsqp_wtname;
    QString ichsqp_wtlevel;
    QString ichsqp_bkname;
    QString ichsqp_bklevel;
    QString ichsqp_result;
    qint32 ichsqp_dgmcount = 0;
};

struct ZQIC_GAMEINFO : ZQChess_GameTerms {
    QString wt_id;
    QString wt_name;
    QString wt_faceid;
    QString wt_level;
    QString bk_id;
    QString bk_name;
    QString bk_faceid;
    QString bk_level;
};

// Castling trackers: 0 white queen-side rook, 1 white king, 2 white king-side
// rook, 3 black queen-side rook, 4 black king, 5 black king-side rook.
struct ZQIC_CastState {
    std::array<TPoint, 6> Lst_Pst;
    // Uses the same index as Lst_Pst; black's trackers are white's plus 3. The braces zero the
    // counts, which would otherwise start indeterminate.
    std::array<qint32, 6> Lst_MvCt{};
    friend bool operator==(const ZQIC_CastState&, const ZQIC_CastState&) = default;
};

// The square as seen from the other side: (x, y) -> (7 - x, 7 - y); (0, 0) off the board.
inline TPoint flip_ICPos(const TPoint& pos) {
    // Flipping twice gives the square back: (4, 0) becomes (3, 7), then (4, 0) again. As (7, 7)
    // also becomes (0, 0), the result alone cannot reveal an off-board input, so check the range
    // first.
    return flip_ChessPos(pos, ZQIC_BOARD_W, ZQIC_BOARD_H);
}
inline void flip_ICPos(int x, int y, TPoint& out) {
    out = flip_ICPos(TPoint(x, y));
}
