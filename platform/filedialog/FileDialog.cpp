#include "platform/filedialog/FileDialog.h"

#include <QtCore/QDir>
#include <QtWidgets/QFileDialog>

namespace platform {
namespace {

FileDialog::Handler& installedHandler() {
    static FileDialog::Handler handler;
    return handler;
}

QString show_Dialog(const FileDialog::Request& request) {
    const bool saving = request.kind == FileDialog::Kind::Save;
    QFileDialog dialog(request.parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(QDir(request.folder).filePath(request.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString FileDialog::ask(const Request& request) {
    const Handler& handler = installedHandler();
    return handler ? handler(request) : show_Dialog(request);
}

FileDialog::Handler FileDialog::setHandler(Handler handler) {
    Handler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

} // namespace platform
