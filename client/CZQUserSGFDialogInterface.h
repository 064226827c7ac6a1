#pragma once

#include "go/ZQGoRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What the main window asks of the dialog that lists one user's Go records
// (USSGF_DLG): the program's main hands over its maker.
class TZQUserSGFDialogInterface {
public:
    virtual ~TZQUserSGFDialogInterface() = default;
    virtual void set_UserID(const QString& usid) = 0;
    // An empty nickname keeps the previous one.
    virtual void set_UserNick(const QString& usnick) = 0;
    // Page 0 starts the paging again.
    virtual void set_PageIndex(int pgidx) = 0;
    virtual void clr_allList() = 0;
    virtual void add_SgfListInfo(const QList<ZQGoSGF_Info>& sgflist) = 0;
    virtual void set_ListEnable(bool iseb) = 0;
};
