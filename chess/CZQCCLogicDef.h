#pragma once

#include "chess/CZQChessDef.h"

// Chinese chess: pieces, colours, move results, result codes and records.

inline constexpr int ZQCC_BOARD_W = 9;
inline constexpr int ZQCC_BOARD_H = 10;

// Piece types.
inline constexpr int ZQCC_ST_NONE = 0;
inline constexpr int ZQCC_ST_JIANG = 1; // general
inline constexpr int ZQCC_ST_SHI = 2;   // advisor
inline constexpr int ZQCC_ST_XIANG = 3; // elephant
inline constexpr int ZQCC_ST_MA = 4;    // horse
inline constexpr int ZQCC_ST_CHE = 5;   // chariot
inline constexpr int ZQCC_ST_PAO = 6;   // cannon
inline constexpr int ZQCC_ST_BING = 7;  // soldier

// Colours.
inline constexpr int ZQCC_COL_NONE = 0;
inline constexpr int ZQCC_COL_RED = 1;
inline constexpr int ZQCC_COL_BLACK = 2;

// Move results.
inline constexpr int ZQCC_MV_ILLEGAL = -1;
inline constexpr int ZQCC_MV_MOVE = 1;
inline constexpr int ZQCC_MV_EAT = 2;
inline constexpr int ZQCC_MV_CHECK = 3;
inline constexpr int ZQCC_MV_KINGTAKEN = 4;
inline constexpr int ZQCC_MV_PERPETUAL = 5;
inline constexpr int ZQCC_MV_NOREPLY = 6;

// Result codes of finished games, compared upper-cased.
inline const QString ZQCC_RST_NOUSE = QStringLiteral("NOUSE");
inline const QString ZQCC_RST_REVOKE = QStringLiteral("REVOKE");
inline const QString ZQCC_RST_ST = QStringLiteral("ST");
inline const QString ZQCC_RST_SJT = QStringLiteral("SJT");
inline const QString ZQCC_RST_RLW = QStringLiteral("RL+");
inline const QString ZQCC_RST_RMW = QStringLiteral("RM+");
inline const QString ZQCC_RST_RTW = QStringLiteral("RT+");
inline const QString ZQCC_RST_RRW = QStringLiteral("RR+");
inline const QString ZQCC_RST_RJW = QStringLiteral("RJ+");
inline const QString ZQCC_RST_RLF = QStringLiteral("RL-");
inline const QString ZQCC_RST_RMF = QStringLiteral("RM-");
inline const QString ZQCC_RST_RTF = QStringLiteral("RT-");
inline const QString ZQCC_RST_RRF = QStringLiteral("RR-");
inline const QString ZQCC_RST_RJF = QStringLiteral("RJ-");

using ZQCC_Stone = ZQChess_Stone<TZQChessKind::Chinese>;
using ZQCC_MARK = ZQChess_MARK<TZQChessKind::Chinese>;

struct ZQCC_MOVPOS {
    TPoint src_pos;
    TPoint dst_pos;
    bool is_chk = false;
    QString stp_note;
    friend bool operator==(const ZQCC_MOVPOS&, const ZQCC_MOVPOS&) = default;
};

// One entry of a server list of a user's game records.
struct ZQCChsQPList_Info {
    QString cchsqp_id;
    QString cchsqp_dt;
    QString cchsqp_rduserid;
    QString cchsqp_rdnick;
    qint32 cchsqp_rdlevel = 0;
    QString cchsqp_bkuserid;
    QString cchsqp_bknick;
    qint32 cchsqp_bklevel = 0;
    qint32 cchsqp_gmtype = 0;
    QString cchsqp_result;
};

// One entry of a list of relayed-game or broadcast records.
struct ZQCCVRGmQPList_Info {
    QString cchsqp_id;
    QString cchsqp_dt;
    QString cchsqp_gmname;
    QString cchsqp_rdname;
    QString cchsqp_rdlevel;
    QString cchsqp_bkname;
    QString cchsqp_bklevel;
    QString cchsqp_result;
    qint32 cchsqp_dgmcount = 0;
};

// A relayed game as broadcast rooms show it.
struct ZQCC_GAMEINFO : ZQChess_GameTerms {
    QString rd_id;
    QString rd_name;
    QString rd_faceid;
    QString rd_level;
    QString bk_id;
    QString bk_name;
    QString bk_faceid;
    QString bk_level;
};

// The point as seen from the other side: (x, y) -> (8 - x, 9 - y); (0, 0) off the board.
inline TPoint flip_CCPos(const TPoint& pos) {
    return flip_ChessPos(pos, ZQCC_BOARD_W, ZQCC_BOARD_H);
}
inline void flip_CCPos(int x, int y, TPoint& out) {
    out = flip_CCPos(TPoint(x, y));
}
