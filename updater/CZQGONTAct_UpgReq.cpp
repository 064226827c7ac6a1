/*
 * Sends the number in parmeters[0] as the integer body of message 100. An empty list, or text that
 * to_Decimal turns down, sends nothing and gives the caller no sign of it.
 */
#include "updater/CZQGONTAct_UpgReq.h"

#include "protocol/CZQGONETUtils.h"
#include "updater/CZQGoUpdtFormInterface.h"

int TZQGONTAct_UpgReq::do_ReceiveTrs(TZQGoUpdtFormInterface&, const TZQGONETSERMessage&) {
    return 0;
}

void TZQGONTAct_UpgReq::do_SendTrs(TZQGoUpdtFormInterface& form, const QStringList& parmeters) {
    if (parmeters.isEmpty())
        return;
    const auto version = TZQGONETUtils::to_Decimal(parmeters[0]);
    if (!version)
        return;
    form.net_SendMsg(
        TZQGONETUtils::crt_Frame(0, 100, std::make_shared<TZQGONETSERIntegerObject>(*version)));
}
