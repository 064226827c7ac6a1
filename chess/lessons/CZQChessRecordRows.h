#pragma once

#include "chess/CZQChessQiPu.h"
#include "client/CZQPagedRecordList.h"
#include "controls/CZQReportListView.h"
#include "protocol/actions/CZQChessTrsBeanInterface.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TZQGOLangDic;

// How the chess record lists of one game show a record: the columns, the
// cells of a row (the first player, white or red, before black) and the row's
// result for the user the list is about.
template <TZQChessKind Kind> class TZQChessRecordRows {
public:
    using QPRow = typename TZQChessWireTypes<Kind>::QPRow;
    using VRRow = typename TZQChessWireTypes<Kind>::VRRow;

    // A platform record; listedUser is the user whose records these are,
    // empty when the list is about nobody in particular (black's view).
    static TZQPagedRecordList::Row game_Row(const QPRow& info, const QString& listedUser,
                                            const TZQChessRecordTexts& texts);
    static QList<TZQPagedRecordList::Row> game_Rows(const QList<QPRow>& infos,
                                                    const QString& listedUser,
                                                    const TZQChessRecordTexts& texts);
    // A relayed-game or broadcast record, shown as received.
    static QList<TZQPagedRecordList::Row> relay_Rows(const QList<VRRow>& infos);
    // Black's result turned to the listed user's side.
    static TZQPagedRecordList::Result get_ListedResult(const QString& result,
                                                       const QString& bkuserid,
                                                       const QString& listedUser);

    static QList<TZQReportListView::Column> game_Columns(const TZQGOLangDic& d);
    static QList<TZQReportListView::Column> relay_Columns(const TZQGOLangDic& d);
    // The dictionary and level texts the record operations of this game read.
    static TZQChessRecordTexts record_Texts(const TZQGOLangDic& d);
};

using TZQICRecordRows = TZQChessRecordRows<TZQChessKind::International>;
using TZQCCRecordRows = TZQChessRecordRows<TZQChessKind::Chinese>;

extern template class TZQChessRecordRows<TZQChessKind::Chinese>;
extern template class TZQChessRecordRows<TZQChessKind::International>;
