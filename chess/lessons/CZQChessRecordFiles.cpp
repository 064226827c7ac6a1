/*
 * Connects a chess record to the platform's file dialogs, for picking a file to open and for
 * writing a record to a chosen path. Both directions start in the record folder and use the
 * extension that the game kind selects. Opening only returns a path and leaves the reading to the
 * caller, while saving runs from the check of the record to the failure message.
 */
#include "chess/lessons/CZQChessRecordFiles.h"

#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

template <TZQChessKind Kind> QString TZQChessRecordFiles<Kind>::get_FileExt() {
    return QLatin1String(Kind == TZQChessKind::International ? "icf" : "ccf");
}

template <TZQChessKind Kind>
QString TZQChessRecordFiles<Kind>::get_RecordRoot(const TMainForm& main) {
    return Kind == TZQChessKind::International ? main.get_QiPuRtPath_IChs()
                                               : main.get_QiPuRtPath_CChs();
}

template <TZQChessKind Kind>
QString TZQChessRecordFiles<Kind>::ask_OpenPath(TMainForm& main, QWidget* parent,
                                                const QString& caption) {
    platform::FileDialog::Request ask;
    ask.caption = caption;
    ask.folder = get_RecordRoot(main);
    ask.filter = main.LANG_DIC->MSG_SGFFILE + QStringLiteral(" (*.") + get_FileExt() + u')';
    ask.parent = parent;
    return platform::FileDialog::ask(ask);
}

template <TZQChessKind Kind>
void TZQChessRecordFiles<Kind>::save_ByDialog(TMainForm& main, QWidget* parent,
                                              const QiPu& record, const QString& caption) {
    const TZQGOLangDic& d = *main.LANG_DIC;
    // Asked before the dialog opens, so that a record with nothing to save costs the user one
    // message and no path choice.
    if (!record.can_SaveByDialog()) {
        platform::MessageBox::show({d.ERR_NOSGFINFOTOSAVE, caption});
        return;
    }
    const QString ext = get_FileExt();
    platform::FileDialog::Request request;
    request.kind = platform::FileDialog::Kind::Save;
    request.caption = d.CAP_SGFSAVE;
    request.folder = get_RecordRoot(main);
    // Player names come from outside: the record's proposed name has no separators.
    request.proposedName =
        record.get_ProposedFileName(TZQChessRecordRows<Kind>::record_Texts(d)) + u'.' + ext;
    request.filter = d.CAP_SGFCAP + QStringLiteral(" (*.") + ext + u')';
    request.defaultSuffix = ext;
    request.parent = parent;
    // The dialog lets events run: what is saved is the record as it was asked for.
    const QiPu copy = record;
    const QString path = platform::FileDialog::ask(request);
    // An empty path means the dialog was cancelled: nothing is written and no box appears.
    if (path.isEmpty())
        return;
    // Only the record's own error type is turned into a message; another exception would pass on
    // to the caller.
    try {
        copy.saveToPath(path);
    } catch (const TZQChessRecordError& error) {
        platform::MessageBox::show(
            {TZQPlatformNotices::record_NotSaved(d, QString::fromUtf8(error.what())), caption});
    }
}

// The template bodies live in this source file, so a further game kind needs its instantiation
// here and its extern line in the header.
template class TZQChessRecordFiles<TZQChessKind::Chinese>;
template class TZQChessRecordFiles<TZQChessKind::International>;
