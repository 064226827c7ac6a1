#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "client/CZQChessUserRecordsInterface.h"

#include <QtWidgets/QDialog>

class TMainForm;
class TZQPagedRecordList;
class TZQReportListView;

// One user's chess records on the server, page by page, for both games. A
// double click asks for a record, which opens in the game's study dialog in
// place of this list; closing the study dialog brings the list back. The main
// window holds the one instance of each game; the bean fills and shows it.
template <TZQChessKind Kind> class TDlgChessUsQPList : public QDialog,
                                                       public TZQChessUsQPDialogReceiver<Kind>,
                                                       public TZQChessUserRecordsInterface {
public:
    using QPRow = typename TZQChessUsQPDialogReceiver<Kind>::QPRow;

    explicit TDlgChessUsQPList(TMainForm& main);

    void set_UserID(const QString& usid) override { user_id = usid; }
    void set_UserNick(const QString& usnick) override;
    void set_PageIndex(int pgidx) override;
    void clr_allList() override;
    void add_SgfListInToLv(const QList<QPRow>& sgflist) override;
    void set_ListEnable(bool iseb) override;
    void ini_SearchInfo();
    void ask_UserRecords(const QString& usid, const QString& usnick) override;

    const QString& get_UserID() const { return user_id; }
    TZQPagedRecordList& get_Pages() const { return *Paged_List; }

    QWidget* Panel_Base = nullptr;
    TZQReportListView* LstVw_UserSGF = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dotrs_ReqMoreSGF(int pgidx);
    void LstVw_UserSGFDblClick();

    TMainForm& m_main;
    TZQPagedRecordList* Paged_List = nullptr;
    QString user_id, user_nick;
};

using TDlgIChsUsQPList = TDlgChessUsQPList<TZQChessKind::International>;
using TDlgCChsUsQPList = TDlgChessUsQPList<TZQChessKind::Chinese>;

extern template class TDlgChessUsQPList<TZQChessKind::Chinese>;
extern template class TDlgChessUsQPList<TZQChessKind::International>;
