#pragma once

#include <QtCore/QString>

namespace platform {

// The per-user folder for lock files and local sockets: $XDG_RUNTIME_DIR when it
// is a private folder of this user, otherwise a private 0700 folder under /tmp.
class RuntimeFolder {
public:
    // The folder with a trailing "/", or empty when no private folder is available.
    static QString path();
    // The file for a named object with the given suffix ("TMEW.lock"); empty when
    // the name is not a plain file name or no folder is available.
    static QString fileFor(const QString& name, const QString& suffix);
    // True when the folder exists, is no link, belongs to this user and only
    // this user can enter it.
    static bool isPrivateFolder(const QString& folder);
};

} // namespace platform
