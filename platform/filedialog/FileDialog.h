#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

namespace platform {

// The one way the program asks the user for a file to open or to save. Tests
// install a handler that answers at once instead of showing a dialog.
class FileDialog {
public:
    enum class Kind { Open, Save, OpenMany };

    struct Request {
        Kind kind = Kind::Open;
        QString caption;
        QString folder;       // where the dialog starts
        QString proposedName; // a file name in that folder (save)
        QString filter;       // "Caption (*.ext)"
        QString defaultSuffix; // added to a chosen name without one (save)
        QWidget* parent = nullptr;
    };

    using Handler = std::function<QString(const Request&)>;
    using FilesHandler = std::function<QStringList(const Request&)>;

    // The chosen path, or an empty text when the user cancelled.
    static QString ask(const Request& request);
    // Several existing files at once (OpenMany), in the dialog's order; empty
    // when cancelled. Without a files handler an installed single handler answers.
    static QStringList askFiles(const Request& request);

    // Installs a handler and returns the previous one; an empty handler
    // restores the default, a modal dialog of the desktop.
    static Handler setHandler(Handler handler);
    static FilesHandler setFilesHandler(FilesHandler handler);
};

} // namespace platform
