/*
 * Sends message 300 with a sequence of two items: parmeters[0] as text, then parmeters[1] as an
 * integer. Fewer than two parameters, or a second one that to_Decimal turns down, sends nothing;
 * the first goes out as given, without a check here.
 */
#include "updater/CZQGONTAct_UpgReqFile.h"

#include "protocol/CZQGONETSERStringObject.h"
#include "protocol/CZQGONETUtils.h"
#include "updater/CZQGoUpdtFormInterface.h"

int TZQGONTAct_UpgReqFile::do_ReceiveTrs(TZQGoUpdtFormInterface&, const TZQGONETSERMessage&) {
    return 0;
}

void TZQGONTAct_UpgReqFile::do_SendTrs(TZQGoUpdtFormInterface& form, const QStringList& parmeters) {
    if (parmeters.size() < 2)
        return;
    const auto version = TZQGONETUtils::to_Decimal(parmeters[1]);
    if (!version)
        return;
    form.net_SendMsg(TZQGONETUtils::crt_Frame(
        0, 300,
        std::make_shared<TZQGONETSERSequenceObject>(
            QList<TZQGONETSERObjectPtr>{std::make_shared<TZQGONETSERStringObject>(parmeters[0]),
                                        std::make_shared<TZQGONETSERIntegerObject>(*version)})));
}
