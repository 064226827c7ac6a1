/*
 * Holds one dlopen() handle and looks up symbols in it, keeping the loader's message when a load
 * fails.
 */
#include "platform/library/SharedLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <dlfcn.h>

namespace platform {

bool SharedLibrary::load(const QString& absolutePath) {
    // The previous library goes even if the new load fails, and pointers taken from it by symbol()
    // become invalid.
    unload();
    if (!QDir::isAbsolutePath(absolutePath)) {
        error_ = QStringLiteral("not an absolute path: ") + absolutePath;
        return false;
    }
    handle_ = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // Read at once, as a later dl call can replace the message.
        const char* reason = dlerror();
        error_ = QString::fromLocal8Bit(reason ? reason : "dlopen failed");
        return false;
    }
    error_.clear();
    return true;
}

void SharedLibrary::unload() {
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) const {
    if (!handle_)
        return nullptr;
    return dlsym(handle_, name);
}

} // namespace platform
