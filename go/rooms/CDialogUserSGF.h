#pragma once

#include "client/CZQUserSGFDialogInterface.h"

#include <QtWidgets/QDialog>

class TMainForm;
class TZQPagedRecordList;
class TZQReportListView;

// One user's Go records on the server, page by page; a double click opens a
// record on a look-on board. The main window holds the one instance and does
// the talking to the server.
class TDialogUserSGF : public QDialog, public TZQUserSGFDialogInterface {
public:
    explicit TDialogUserSGF(TMainForm& main);

    void set_UserID(const QString& usid) override { user_id = usid; }
    void set_UserNick(const QString& usnick) override;
    void set_PageIndex(int pgidx) override;
    void ini_SearchInfo();
    void clr_allList() override;
    void add_SgfListInfo(const QList<ZQGoSGF_Info>& sgflist) override;
    void set_ListEnable(bool iseb) override;
    void dotrs_ReqMoreSGF(int pgidx);

    const QString& get_UserID() const { return user_id; }
    TZQPagedRecordList& get_Pages() const { return *Paged_List; }

    QWidget* Panel_Base = nullptr;
    TZQReportListView* LstVw_UserSGF = nullptr;

private:
    void LstVw_UserSGFDblClick();

    TMainForm& m_main;
    TZQPagedRecordList* Paged_List = nullptr;
    QString user_id, user_nick;
};
