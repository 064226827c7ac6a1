#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace platform {

// The version text of a file: the "FileVersion" string of a PE file's version
// resource (in the language and code page of its first translation), or, for the
// project's own ELF files, the four numbers of their version note as "a.b.c.d".
// Anything else, and any malformed file, gives an empty text.
class FileVersion {
public:
    // Owner name and type of the ELF note the build writes into every deliverable.
    static constexpr const char* NoteOwner = "ZQGo";
    static constexpr quint32 NoteType = 1;

    static QString read(const QString& path);
    static QString fromBytes(QByteArrayView bytes);

private:
    static QString fromPe(QByteArrayView bytes);
    static QString fromElf(QByteArrayView bytes);
};

} // namespace platform
