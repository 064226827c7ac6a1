#pragma once

#include "client/CZQPagedRecordList.h"
#include "controls/CZQReportListView.h"
#include "go/ZQGoRecords.h"

class TZQGOLangDic;

// How the Go record lists show a record: the columns, the cells of a row and
// the row's result for the user the list is about.
class TZQGoRecordRows {
public:
    // A game record; listedUser is the user whose records these are, empty
    // when the list is about nobody in particular.
    static TZQPagedRecordList::Row game_Row(const ZQGoSGF_Info& info, const QString& listedUser);
    // A relayed-game or broadcast record.
    static TZQPagedRecordList::Row relay_Row(const ZQGoVRGmQPList_Info& info);
    static QList<TZQPagedRecordList::Row> game_Rows(const QList<ZQGoSGF_Info>& infos,
                                                    const QString& listedUser);
    static QList<TZQPagedRecordList::Row> relay_Rows(const QList<ZQGoVRGmQPList_Info>& infos);
    // Black's result turned to the listed user's side (1 won, 3 draw, other).
    static TZQPagedRecordList::Result get_ListedResult(const QString& result,
                                                       const QString& bkuserid,
                                                       const QString& listedUser);

    // The game-record columns: the white and black captions and the id and
    // level widths differ between the lists.
    static QList<TZQReportListView::Column> game_Columns(const TZQGOLangDic& d,
                                                         const QString& whiteCaption,
                                                         const QString& blackCaption, int idWidth,
                                                         int levelWidth);
    static QList<TZQReportListView::Column> relay_Columns(const TZQGOLangDic& d);
};
