/*
 * Builds the paths of named per-user files. fileFor() checks the name and asks path() for the
 * folder, which is the environment's runtime directory or else one under /tmp, and either must
 * pass isPrivateFolder(). An empty string passes a failure up.
 */
#include "platform/mutex/RuntimeFolder.h"

#include <QtCore/QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString withSlash(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString privateTmpFolder() {
    const QString folder = QStringLiteral("/tmp/zqgo-%1").arg(::getuid());
    const QByteArray native = QFile::encodeName(folder);
    // An existing folder is no failure here, but another user may have made it, so the check below
    // decides.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return RuntimeFolder::isPrivateFolder(folder) ? withSlash(folder) : QString();
}

} // namespace

bool RuntimeFolder::isPrivateFolder(const QString& folder) {
    struct stat st {};
    // lstat() sees a link itself, so a link to a folder fails S_ISDIR. Mode 0700 passes; 0750
    // leaves 050 under the mask and fails.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString RuntimeFolder::path() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(u'/') && isPrivateFolder(runtime))
        return withSlash(runtime);
    return privateTmpFolder();
}

QString RuntimeFolder::fileFor(const QString& name, const QString& suffix) {
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.') || name.contains(QChar(0)))
        return {};
    const QString folder = path();
    if (folder.isEmpty())
        return {};
    return folder + name + suffix;
}

} // namespace platform
