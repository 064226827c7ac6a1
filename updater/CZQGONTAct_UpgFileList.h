#pragma once

#include "updater/CZQGONETUpGradeActionBean.h"

// The action that reads reply 200, the file list.
class TZQGONTAct_UpgFileList : public TZQGONETUpGradeActionBean {
public:
    int do_ReceiveTrs(TZQGoUpdtFormInterface& form, const TZQGONETSERMessage& recmsg) override;
    void do_SendTrs(TZQGoUpdtFormInterface& form, const QStringList& parmeters) override;
};
