/*
 * Passes the text of reply 500 to the form. It does not use read_PresentBody, so a missing body is
 * not skipped beforehand; whatever to_String gives is passed on, and an exception becomes
 * ResultUnreadable.
 */
#include "updater/CZQGONTAct_SrvNotWork.h"

#include "protocol/CZQGONETBodyReader.h"
#include "updater/CZQGoUpdtFormInterface.h"

int TZQGONTAct_SrvNotWork::do_ReceiveTrs(TZQGoUpdtFormInterface& form,
                                         const TZQGONETSERMessage& recmsg) {
    try {
        const TZQGONETBodyReader body(recmsg.MSG_Body);
        form.to_RecServNotWork(body.to_String());
        return 0;
    } catch (const std::exception&) {
        return ResultUnreadable;
    }
}

void TZQGONTAct_SrvNotWork::do_SendTrs(TZQGoUpdtFormInterface&, const QStringList&) {}
