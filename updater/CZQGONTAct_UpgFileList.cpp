/*
 * Turns the reply's entries into two parallel lists, names and versions, where equal positions
 * belong together.
 */
#include "updater/CZQGONTAct_UpgFileList.h"

#include "protocol/CZQGONETBodyReader.h"
#include "updater/CZQGoUpGradeInstaller.h"
#include "updater/CZQGoUpdtFormInterface.h"

int TZQGONTAct_UpgFileList::do_ReceiveTrs(TZQGoUpdtFormInterface& form,
                                          const TZQGONETSERMessage& recmsg) {
    return read_PresentBody(recmsg, [&](const TZQGONETBodyReader& body) {
        // The count is tested before any entry is read; begin() of the installer applies the same
        // limit.
        if (!body.is_Sequence() || body.count() > TZQGoUpGradeInstaller::MaxFiles)
            return ResultUnreadable;
        QStringList names;
        QStringList versions;
        for (const TZQGONETBodyReader& entry : body.to_Items()) {
            names << entry.string_At(0);
            versions << entry.string_At(1);
        }
        // An entry that throws ends the read before this call, so the form gets no partial list.
        form.set_LastFileList(names, versions);
        return 0;
    });
}

void TZQGONTAct_UpgFileList::do_SendTrs(TZQGoUpdtFormInterface&, const QStringList&) {}
