#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace platform {

// A profile (ini) file with the Windows rules: sections in brackets, names
// compared without case, the first of equal names wins, values trimmed of
// blanks and one pair of quotes and cut to 2047 characters. Text without a
// byte-order mark is in the system code page, GB18030. Writes change the copy
// in memory; save() replaces the file through a temporary file.
class ProfileFile {
public:
    static constexpr int kMaxValueLength = 2047;
    // Larger files are not read at all.
    static constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

    // Reads the file when it exists; a missing file reads as empty.
    explicit ProfileFile(const QString& path);
    static ProfileFile fromBytes(const QByteArray& bytes, const QString& path = {});

    QString path() const { return path_; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Decimal or "0x" hexadecimal; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer; non-zero is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // False when the file cannot be written; errorText() then names it.
    bool save();
    QString errorText() const { return error_; }
    QByteArray toBytes() const;

    static std::optional<int> parseInteger(QStringView text);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    enum class Encoding { SystemCodePage, Utf8Bom, Utf16LeBom };

    ProfileFile() = default;
    void parse(const QByteArray& bytes);
    void parseText(QStringView text);
    const Entry* findEntry(const QString& section, const QString& key) const;
    Section& sectionFor(const QString& section);

    QString path_;
    QList<Section> sections_;
    Encoding encoding_ = Encoding::SystemCodePage;
    QString error_;
};

} // namespace platform
