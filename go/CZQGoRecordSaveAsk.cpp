/*
 * Lets the user pick a file for a Go record and writes it there, refusing a record that has
 * nothing to save. A failed write ends in a notice.
 */
#include "go/CZQGoRecordSaveAsk.h"

#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "go/CZQGoSGFInfo.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

void TZQGoRecordSaveAsk::save(TMainForm& main, const TZQGoSGFInfo& record, QWidget* parent,
                              const QString& boxTitle) {
    const TZQGOLangDic& d = *main.LANG_DIC;
    if (!record.can_SaveByNoDate()) {
        platform::MessageBox::show({d.ERR_NOSGFINFOTOSAVE, boxTitle});
        return;
    }
    platform::FileDialog::Request request;
    request.kind = platform::FileDialog::Kind::Save;
    request.caption = d.CAP_SGFSAVE;
    request.folder = main.get_QiPuRtPath_Go();
    request.proposedName = record.get_NoDateProposedName();
    request.filter = d.CAP_SGFCAP + QStringLiteral(" (*.sgf)");
    request.defaultSuffix = QStringLiteral("sgf");
    request.parent = parent;
    // The write below uses this copy, while d is still read through main's dictionary, which must
    // therefore outlive the dialog.
    const TZQGoSGFInfo copy = record;
    const QString path = platform::FileDialog::ask(request);
    // An empty path ends the call without a write and without a box.
    if (!path.isEmpty() && !copy.saveToPath(path))
        platform::MessageBox::show(
            {TZQPlatformNotices::record_NotSaved(d, TZQPlatformNotices::CannotWriteRecord),
             boxTitle});
}
