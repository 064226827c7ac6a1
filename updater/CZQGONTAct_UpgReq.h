#pragma once

#include "updater/CZQGONETUpGradeActionBean.h"

// The action that builds and sends request 100.
class TZQGONTAct_UpgReq : public TZQGONETUpGradeActionBean {
public:
    int do_ReceiveTrs(TZQGoUpdtFormInterface& form, const TZQGONETSERMessage& recmsg) override;
    void do_SendTrs(TZQGoUpdtFormInterface& form, const QStringList& parmeters) override;
};
