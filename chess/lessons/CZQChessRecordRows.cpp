/*
 * Turns the record lists received for the two chess games into rows and columns for the list
 * views. Overloads on the wire type bring the differently named fields into one common order, and
 * the templates build cells, headings and results from that order. Cells and columns are matched
 * by position alone, so a row builder and its column function have to change together. Results
 * arrive from black's side and are turned to the user the list is about.
 */
#include "chess/lessons/CZQChessRecordRows.h"

#include "chess/CZQCCQiPu.h"
#include "chess/CZQICQiPu.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

namespace {

// Codes of get_GMBKResultInteger as used here: 1 is a win for black and 3 a draw. Whatever else
// comes back is treated as black not having won.
constexpr int ChessRowsBlackWon = 1;
constexpr int ChessRowsDraw = 3;

// The one place where the two games' record fields differ by name.
struct ChessRowFields {
    QString id, date, firstUser, firstNick, firstLevel, blackUser, blackNick, blackLevel, result;
    int gameType = 0;
};

// The braces fill ChessRowFields by position: id, date, the first player's three fields, black's
// three, the result, the game type. Nearly all are strings, so two swapped entries would still
// compile and show in the wrong columns.
ChessRowFields chessRow_Fields(const ZQIChsQPList_Info& r) {
    return {r.ichsqp_id,     r.ichsqp_dt,
            r.ichsqp_wtuserid, r.ichsqp_wtnick,
            TZQGoUserInfo::getUserICHSLevelString(r.ichsqp_wtlevel), r.ichsqp_bkuserid,
            r.ichsqp_bknick, TZQGoUserInfo::getUserICHSLevelString(r.ichsqp_bklevel),
            r.ichsqp_result, r.ichsqp_gmtype};
}

ChessRowFields chessRow_Fields(const ZQCChsQPList_Info& r) {
    return {r.cchsqp_id,     r.cchsqp_dt,
            r.cchsqp_rduserid, r.cchsqp_rdnick,
            TZQGoUserInfo::getUserCCHSLevelString(r.cchsqp_rdlevel), r.cchsqp_bkuserid,
            r.cchsqp_bknick, TZQGoUserInfo::getUserCCHSLevelString(r.cchsqp_bklevel),
            r.cchsqp_result, r.cchsqp_gmtype};
}

// Eight cells in the order of relay_Columns. The levels are passed on as received, with no level
// text looked up for them.
QStringList chessRow_RelayCells(const ZQICVRGmQPList_Info& r) {
    return {r.ichsqp_id,     r.ichsqp_dt,      r.ichsqp_gmname,  r.ichsqp_wtname,
            r.ichsqp_wtlevel, r.ichsqp_bkname, r.ichsqp_bklevel, r.ichsqp_result};
}

QStringList chessRow_RelayCells(const ZQCCVRGmQPList_Info& r) {
    return {r.cchsqp_id,     r.cchsqp_dt,      r.cchsqp_gmname,  r.cchsqp_rdname,
            r.cchsqp_rdlevel, r.cchsqp_bkname, r.cchsqp_bklevel, r.cchsqp_result};
}

template <TZQChessKind Kind>
using ChessRowQiPu =
    std::conditional_t<Kind == TZQChessKind::International, TZQICQiPu, TZQCCQiPu>;

} // namespace

// Black's code 1 stays a win when the listed user is black or the list is about nobody. For
// another listed user 1 becomes 2, shown as ResultOther, and 2 becomes 1, shown as ResultWon. A
// draw is never turned. A listed user who is not black is taken to be the first player without
// comparing ids.
template <TZQChessKind Kind>
TZQPagedRecordList::Result
TZQChessRecordRows<Kind>::get_ListedResult(const QString& result, const QString& bkuserid,
                                           const QString& listedUser) {
    int code = ChessRowQiPu<Kind>::get_GMBKResultInteger(result);
    if (code != ChessRowsDraw && !listedUser.isEmpty() && listedUser != bkuserid)
        code = code == ChessRowsBlackWon ? 2 : ChessRowsBlackWon;
    if (code == ChessRowsBlackWon)
        return TZQPagedRecordList::ResultWon;
    return code == ChessRowsDraw ? TZQPagedRecordList::ResultDraw
                                 : TZQPagedRecordList::ResultOther;
}

// The id goes in twice, as the row's own key and as the first visible cell. The eight cells follow
// the order of game_Columns.
template <TZQChessKind Kind>
TZQPagedRecordList::Row TZQChessRecordRows<Kind>::game_Row(const QPRow& info,
                                                           const QString& listedUser,
                                                           const TZQChessRecordTexts& texts) {
    using QiPu = ChessRowQiPu<Kind>;
    const ChessRowFields f = chessRow_Fields(info);
    return {f.id,
            {f.id, f.date, f.firstNick, f.firstLevel, f.blackNick, f.blackLevel,
             QiPu::get_GMTypeString(f.gameType, texts), QiPu::get_GameOverString(f.result, texts)},
            get_ListedResult(f.result, f.blackUser, listedUser)};
}

template <TZQChessKind Kind>
QList<TZQPagedRecordList::Row>
TZQChessRecordRows<Kind>::game_Rows(const QList<QPRow>& infos, const QString& listedUser,
                                    const TZQChessRecordTexts& texts) {
    QList<TZQPagedRecordList::Row> rows;
    for (const QPRow& info : infos)
        rows.append(game_Row(info, listedUser, texts));
    return rows;
}

template <TZQChessKind Kind>
QList<TZQPagedRecordList::Row> TZQChessRecordRows<Kind>::relay_Rows(const QList<VRRow>& infos) {
    QList<TZQPagedRecordList::Row> rows;
    for (const VRRow& info : infos) {
        const QStringList cells = chessRow_RelayCells(info);
        // These rows are about no particular user, so they carry the neutral result.
        rows.append({cells.first(), cells, TZQPagedRecordList::ResultOther});
    }
    return rows;
}

// Headings and widths for the cells of game_Row, position by position; only the first player's
// heading depends on the game.
template <TZQChessKind Kind>
QList<TZQReportListView::Column> TZQChessRecordRows<Kind>::game_Columns(const TZQGOLangDic& d) {
    const QString& first = Kind == TZQChessKind::International ? d.GAME_WHITE : d.GAME_RED;
    return {{d.CAP_SGFID, 90},  {d.CAP_SGFDATE, 110}, {first, 90},        {d.USER_LEVEL, 45},
            {d.GAME_BLACK, 90}, {d.USER_LEVEL, 45},   {d.CAP_SGFTYPE, 70}, {d.CAP_SGFRESULT, 128}};
}

template <TZQChessKind Kind>
QList<TZQReportListView::Column> TZQChessRecordRows<Kind>::relay_Columns(const TZQGOLangDic& d) {
    const QString& first = Kind == TZQChessKind::International ? d.GAME_WHITE : d.GAME_RED;
    return {{d.CAP_SGFID, 50}, {d.CAP_SGFDATE, 90}, {d.VRGM_NAME, 140},  {first, 90},
            {d.USER_LEVEL, 60}, {d.GAME_BLACK, 90}, {d.USER_LEVEL, 60}, {d.CAP_SGFRESULT, 95}};
}

// The text function keeps a pointer to the dictionary, not a copy, so the dictionary must outlive
// the returned texts.
template <TZQChessKind Kind>
TZQChessRecordTexts TZQChessRecordRows<Kind>::record_Texts(const TZQGOLangDic& d) {
    const TZQGOLangDic* dic = &d;
    return {[dic](const QString& key) { return dic->get_TextByKey(key); },
            [](int level) {
                return Kind == TZQChessKind::International
                           ? TZQGoUserInfo::getUserICHSLevelString(level)
                           : TZQGoUserInfo::getUserCCHSLevelString(level);
            }};
}

template class TZQChessRecordRows<TZQChessKind::Chinese>;
template class TZQChessRecordRows<TZQChessKind::International>;
