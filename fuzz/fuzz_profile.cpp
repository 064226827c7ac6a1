// Profile (ini) files: parsing, reading as text, integer and Boolean, and writing back.
#include "platform/profile/ProfileFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::ProfileFile ini = platform::ProfileFile::fromBytes(bytes);
    const QString section = QStringLiteral("S");
    ini.readString(section, QStringLiteral("k"));
    ini.readInteger(section, QStringLiteral("n"), 7);
    ini.readBool(QStringLiteral("T"), QStringLiteral("x"), true);
    // At most the first 64 input bytes become the value. Latin-1 maps each byte to one character,
    // so line breaks and brackets reach the writer too.
    const QString value = QString::fromLatin1(bytes.left(64));
    ini.writeString(section, QStringLiteral("k"), value);
    // Parses what toBytes produced, so the writer's output goes through the reader as well.
    platform::ProfileFile::fromBytes(ini.toBytes()).readString(section, QStringLiteral("k"));
    platform::ProfileFile::parseInteger(value);
    return 0;
}
