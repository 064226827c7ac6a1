#pragma once

#include "updater/CZQGONETUpGradeActionBean.h"

// The action that reads reply 400, one file.
class TZQGONTAct_UpgFileDown : public TZQGONETUpGradeActionBean {
public:
    int do_ReceiveTrs(TZQGoUpdtFormInterface& form, const TZQGONETSERMessage& recmsg) override;
    void do_SendTrs(TZQGoUpdtFormInterface& form, const QStringList& parmeters) override;
};
