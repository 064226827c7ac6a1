#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QUrl;

namespace platform {

// Starting programs and opening web addresses.
class ProcessLauncher {
public:
    // Starts the program at an absolute path with the given arguments as a
    // process of its own, never through a shell. False when the path is not
    // absolute or the program could not be started.
    static bool startProgram(const QString& absolutePath, const QStringList& arguments = {});
    // Opens an http or https address in the desktop's browser; other schemes
    // are refused.
    static bool openUrl(const QUrl& url);
    static bool isWebUrl(const QUrl& url);
};

} // namespace platform
