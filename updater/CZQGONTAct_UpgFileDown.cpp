#include "updater/CZQGONTAct_UpgFileDown.h"

#include "protocol/CZQGONETBodyReader.h"
#include "updater/CZQGoUpdtFormInterface.h"

int TZQGONTAct_UpgFileDown::do_ReceiveTrs(TZQGoUpdtFormInterface& form,
                                          const TZQGONETSERMessage& recmsg) {
    const TZQGONETBodyReader body(recmsg.MSG_Body);
    if (!body.is_Present() || body.is_Null())
        return 0;
    try {
        // The content is taken as it travelled, without text decoding.
        form.set_ReplaceFile(body.string_At(0), body.bytes_At(1));
        return 0;
    } catch (const std::exception&) {
        return ResultUnreadable;
    }
}

void TZQGONTAct_UpgFileDown::do_SendTrs(TZQGoUpdtFormInterface&, const QStringList&) {}
