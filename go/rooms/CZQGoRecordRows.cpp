/*
 * Turns record structures from the server into list rows, and supplies the matching column
 * headings. Cells and columns are tied together by position alone, so a change to a row function
 * needs the same change in its column function. Game rows also carry a result seen from the listed
 * user's side, while relay rows are about no player and always get ResultOther.
 */
#include "go/rooms/CZQGoRecordRows.h"

#include "go/CZQGoSGFInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

namespace {

constexpr int BlackWon = 1;
constexpr int BlackDrew = 3;

} // namespace

TZQPagedRecordList::Result TZQGoRecordRows::get_ListedResult(const QString& result,
                                                             const QString& bkuserid,
                                                             const QString& listedUser) {
    int code = TZQGoSGFInfo::get_GMBKResultInteger(result);
    // The code is black's result, so it is turned round when the listed user did not hold black. A
    // black win (1) becomes 2 for the white player and ends as ResultOther, while 2 becomes 1 and
    // ends as ResultWon. A draw (3) reads the same from both sides, and an empty listedUser keeps
    // black's view.
    if (code != BlackDrew && !listedUser.isEmpty() && listedUser != bkuserid)
        code = code == BlackWon ? 2 : BlackWon;
    if (code == BlackWon)
        return TZQPagedRecordList::ResultWon;
    return code == BlackDrew ? TZQPagedRecordList::ResultDraw : TZQPagedRecordList::ResultOther;
}

TZQPagedRecordList::Row TZQGoRecordRows::game_Row(const ZQGoSGF_Info& info,
                                                  const QString& listedUser) {
    // The id is given twice, once as the row's own id and once as its first cell. The ten cells
    // follow the order of game_Columns.
    return {info.sgf_id,
            {info.sgf_id, info.sgf_dt, info.sgf_wtnick,
             TZQGoUserInfo::getUserLevelString(info.sgf_wtlevel), info.sgf_bknick,
             TZQGoUserInfo::getUserLevelString(info.sgf_bklevel),
             TZQGoSGFInfo::get_GMTypeString(info.sgf_gmtype),
             TZQGoSGFInfo::get_GMModeString(info.sgf_gmmode),
             TZQGoSGFInfo::get_GMResultString(info.sgf_result, info.sgf_gmrule),
             QString::number(info.sgf_count)},
            get_ListedResult(info.sgf_result, info.sgf_bkuserid, listedUser)};
}

TZQPagedRecordList::Row TZQGoRecordRows::relay_Row(const ZQGoVRGmQPList_Info& info) {
    // Levels and result are shown as they arrive, with no lookup as in game_Row. The nine cells
    // follow the order of relay_Columns.
    return {info.sgf_id,
            {info.sgf_id, info.sgf_dt, info.sgf_gmname, info.sgf_wtname, info.sgf_wtlevel,
             info.sgf_bkname, info.sgf_bklevel, info.sgf_result, QString::number(info.sgf_count)},
            TZQPagedRecordList::ResultOther};
}

QList<TZQPagedRecordList::Row> TZQGoRecordRows::game_Rows(const QList<ZQGoSGF_Info>& infos,
                                                          const QString& listedUser) {
    QList<TZQPagedRecordList::Row> rows;
    for (const ZQGoSGF_Info& info : infos)
        rows.append(game_Row(info, listedUser));
    return rows;
}

QList<TZQPagedRecordList::Row>
TZQGoRecordRows::relay_Rows(const QList<ZQGoVRGmQPList_Info>& infos) {
    QList<TZQPagedRecordList::Row> rows;
    for (const ZQGoVRGmQPList_Info& info : infos)
        rows.append(relay_Row(info));
    return rows;
}

QList<TZQReportListView::Column>
TZQGoRecordRows::game_Columns(const TZQGOLangDic& d, const QString& whiteCaption,
                              const QString& blackCaption, int idWidth, int levelWidth) {
    // Both level columns share one caption, so only their place after the white or the black name
    // tells whose level is shown.
    return {{d.CAP_SGFID, idWidth},     {d.CAP_SGFDATE, 100},  {whiteCaption, 90},
            {d.USER_LEVEL, levelWidth}, {blackCaption, 90},    {d.USER_LEVEL, levelWidth},
            {d.CAP_SGFTYPE, 70},        {d.CAP_SGFMODE, 70},   {d.CAP_SGFRESULT, 90},
            {d.CAP_SGFCOUNT, 50}};
}

QList<TZQReportListView::Column> TZQGoRecordRows::relay_Columns(const TZQGOLangDic& d) {
    // Unlike the game columns these have a game name in third place and no type or mode, giving
    // nine columns.
    return {{d.CAP_SGFID, 60},     {d.CAP_SGFDATE, 100}, {d.VRGM_NAME, 160},
            {d.CAP_WHITE, 90},     {d.USER_LEVEL, 56},   {d.CAP_BLACK, 90},
            {d.USER_LEVEL, 56},    {d.CAP_SGFRESULT, 90}, {d.CAP_SGFCOUNT, 50}};
}
