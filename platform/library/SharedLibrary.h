#pragma once

#include <QtCore/QString>

namespace platform {

// A shared library loaded by absolute path with every symbol bound at once;
// unloaded when the object goes.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { unload(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Refuses relative paths, so the search path of the loader never decides.
    bool load(const QString& absolutePath);
    void unload();
    bool isLoaded() const { return handle_ != nullptr; }
    // Null when the library lacks the export.
    void* symbol(const char* name) const;
    QString errorText() const { return error_; }

private:
    void* handle_ = nullptr;
    QString error_;
};

} // namespace platform
