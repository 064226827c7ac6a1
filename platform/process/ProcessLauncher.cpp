/*
 * Starts detached programs and opens web addresses, turning down relative paths and addresses that
 * are not http or https with a host.
 */
#include "platform/process/ProcessLauncher.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace platform {

bool ProcessLauncher::startProgram(const QString& absolutePath, const QStringList& arguments) {
    // A bare name would be searched for in PATH, so the environment would decide which program
    // runs.
    if (!QDir::isAbsolutePath(absolutePath))
        return false;
    return QProcess::startDetached(absolutePath, arguments);
}

bool ProcessLauncher::isWebUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool ProcessLauncher::openUrl(const QUrl& url) {
    return isWebUrl(url) && QDesktopServices::openUrl(url);
}

} // namespace platform
