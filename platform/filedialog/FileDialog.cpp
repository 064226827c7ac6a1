/*
 * Answers requests for file paths, either through an installed handler or with a modal Qt dialog.
 * ask and askFiles look for a handler first and fall back to show_Dialog. The two handlers are
 * function-local statics shared by the whole program and read without a lock.
 */
#include "platform/filedialog/FileDialog.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtWidgets/QFileDialog>

namespace platform {
namespace {

FileDialog::Handler& installedHandler() {
    static FileDialog::Handler handler;
    return handler;
}

FileDialog::FilesHandler& installedFilesHandler() {
    static FileDialog::FilesHandler handler;
    return handler;
}

// Gives the accepted paths, or an empty list when the user cancels or the dialog is deleted while
// it runs.
QStringList show_Dialog(const FileDialog::Request& request) {
    const bool saving = request.kind == FileDialog::Kind::Save;
    // On the heap: the parent may be deleted while the dialog runs, and it
    // deletes the dialog with it.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(request.parent, request.caption, request.folder, request.filter);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const QFileDialog::FileMode mode = saving ? QFileDialog::AnyFile
                                       : request.kind == FileDialog::Kind::OpenMany
                                           ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile;
    dialog->setFileMode(mode);
    dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog->selectFile(QDir(request.folder).filePath(request.proposedName));
    const int result = dialog->exec();
    // exec runs its own event loop, in which the parent may have been deleted. The QPointer is
    // then null, and there is nothing left to read or delete.
    if (!dialog)
        return {};
    // The paths are copied before the dialog is deleted, and only on acceptance, since a cancelled
    // dialog can still have a selection.
    const QStringList chosen = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return chosen;
}

} // namespace

QString FileDialog::ask(const Request& request) {
    const Handler& handler = installedHandler();
    // value(0) gives an empty string for an empty list, so a cancelled dialog needs no case of its
    // own.
    return handler ? handler(request) : show_Dialog(request).value(0);
}

QStringList FileDialog::askFiles(const Request& request) {
    // The files handler wins over the single one; ask, in turn, never consults the files handler.
    if (const FilesHandler& many = installedFilesHandler())
        return many(request);
    if (installedHandler()) {
        const QString one = installedHandler()(request);
        // An empty answer means cancelled, so it becomes an empty list and not a list with one
        // empty path.
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    return show_Dialog(request);
}

FileDialog::FilesHandler FileDialog::setFilesHandler(FilesHandler handler) {
    FilesHandler previous = std::move(installedFilesHandler());
    installedFilesHandler() = std::move(handler);
    return previous;
}

// Returning the old handler lets a caller put it back when done.
FileDialog::Handler FileDialog::setHandler(Handler handler) {
    Handler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

} // namespace platform
