#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace platform {

// The resources of a Windows PE file (a resource-only library), read as data and
// never run. Every offset is checked against the file: a malformed file fails
// to load, and a malformed resource reads as missing.
class PeResourceFile {
public:
    enum Type : quint16 {
        Cursor = 1,
        Bitmap = 2,
        Icon = 3,
        StringTable = 6,
        RcData = 10,
        GroupCursor = 12,
        GroupIcon = 14,
    };

    // A resource type or name: a number, or a text when `text` is not empty.
    struct Name {
        quint16 id = 0;
        QString text;
        bool operator==(const Name& other) const;
    };

    struct Entry {
        Name type;
        Name name;
        quint16 language = 0;
        quint32 fileOffset = 0;
        quint32 size = 0;
    };

    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    static constexpr int kMaxEntries = 65536;

    bool load(const QString& path);
    bool loadBytes(const QByteArray& bytes);
    void unload();
    bool isLoaded() const { return loaded_; }
    QString errorText() const { return error_; }

    // Every resource, in directory order.
    const QList<Entry>& entries() const { return entries_; }

    // The bytes of a resource, first language found.
    std::optional<QByteArray> data(const Name& type, const Name& name) const;
    std::optional<QByteArray> rawData(quint16 id) const { return data({RcData, {}}, {id, {}}); }
    std::optional<QByteArray> customData(const QString& type, quint16 id) const {
        return data({0, type}, {id, {}});
    }

    // A string-table entry as a buffer of `bufferChars` characters holds it:
    // at most bufferChars - 1 characters; empty when missing.
    QString string(quint16 id, int bufferChars) const;

    // A bitmap resource completed with the file header, as a ".bmp" file.
    std::optional<QByteArray> bitmapFile(quint16 id) const;

    // A group cursor with all its images, as a ".cur" file.
    std::optional<QByteArray> cursorFile(quint16 groupId) const;

private:
    bool fail(const QString& reason);
    bool parseHeaders();
    bool readDirectory(quint32 dirOffset, int level, Entry entry);
    std::optional<quint32> rvaToOffset(quint32 rva, quint32 size) const;
    std::optional<QString> readName(quint32 nameOffset) const;

    struct SectionMap {
        quint32 virtualAddress;
        quint32 rawSize;
        quint32 rawOffset;
    };

    QByteArray bytes_;
    QList<SectionMap> sections_;
    QList<Entry> entries_;
    quint32 resourceOffset_ = 0;
    quint32 resourceSize_ = 0;
    int directoryVisits_ = 0;
    bool loaded_ = false;
    QString error_;
};

} // namespace platform
