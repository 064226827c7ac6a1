/*
 * Hands the form one file from a reply, item 0 as text and item 1 as raw bytes. The form is called
 * inside read_PresentBody's try block, so its exceptions become ResultUnreadable too.
 */
#include "updater/CZQGONTAct_UpgFileDown.h"

#include "protocol/CZQGONETBodyReader.h"
#include "updater/CZQGoUpdtFormInterface.h"

int TZQGONTAct_UpgFileDown::do_ReceiveTrs(TZQGoUpdtFormInterface& form,
                                          const TZQGONETSERMessage& recmsg) {
    return read_PresentBody(recmsg, [&](const TZQGONETBodyReader& body) {
        // The content is taken as it travelled, without text decoding.
        form.set_ReplaceFile(body.string_At(0), body.bytes_At(1));
        return 0;
    });
}

void TZQGONTAct_UpgFileDown::do_SendTrs(TZQGoUpdtFormInterface&, const QStringList&) {}
