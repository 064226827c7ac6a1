/*
 * Turns the bytes of a PE file into a flat list of resources and rebuilds standalone files from
 * them. Loading resets the object, then parseHeaders() collects the sections and finds the
 * resource directory, and readDirectory() walks its tree and appends an entry for each leaf.
 * Entries hold offsets into the kept bytes, from which data() copies a range; the string, bitmap
 * and cursor readers work on such copies. A parse fault goes through fail(), which clears the
 * object, while a fault in one resource only makes its reader return an empty result.
 */
#include "platform/peres/PeResourceFile.h"

#include <QtCore/QFile>

namespace platform {
namespace {

constexpr int kResourceDirectoryIndex = 2;
// In an entry's name field this bit marks the offset of a text instead of a number; in its target
// field, a subdirectory instead of data.
constexpr quint32 kHighBit = 0x80000000u;

// Little-endian reads that report a range outside the buffer instead of reading it.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    // Subtracts instead of adding, so that a huge size cannot wrap around. With 100 bytes, offset
    // 98 and size 4 compare as 4 <= 2 and fail.
    bool has(quint64 offset, quint64 size) const {
        return offset <= quint64(bytes_.size()) && size <= quint64(bytes_.size()) - offset;
    }
    std::optional<quint16> u16(quint64 offset) const {
        if (!has(offset, 2))
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(bytes_.constData()) + offset;
        return quint16(p[0] | (p[1] << 8));
    }
    std::optional<quint32> u32(quint64 offset) const {
        if (!has(offset, 4))
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(bytes_.constData()) + offset;
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }

private:
    // Only a reference: the buffer must outlive the reader.
    const QByteArray& bytes_;
};

// UTF-16 little-endian text at any offset, read without unaligned access.
QString utf16At(const QByteArray& bytes, quint64 offset, qsizetype length) {
    // Checks no range: the caller must know that 2 * length bytes follow the offset.
    QString text(length, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + offset;
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return text;
}

void putU16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void putU32(QByteArray& out, quint32 v) {
    putU16(out, quint16(v & 0xffff));
    putU16(out, quint16(v >> 16));
}

} // namespace

// A text never equals a number, and texts compare without regard to case, their ids ignored.
bool PeResourceFile::Name::operator==(const Name& other) const {
    if (text.isEmpty() != other.text.isEmpty())
        return false;
    return text.isEmpty() ? id == other.id : text.compare(other.text, Qt::CaseInsensitive) == 0;
}

bool PeResourceFile::load(const QString& path) {
    unload();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open ") + path);
    if (file.size() > kMaxFileSize)
        return fail(QStringLiteral("file too large: ") + path);
    // Reading up to the limit would allocate the whole limit first for every file.
    return loadBytes(file.read(file.size()));
}

bool PeResourceFile::loadBytes(const QByteArray& bytes) {
    unload();
    bytes_ = bytes;
    if (bytes_.size() > kMaxFileSize)
        return fail(QStringLiteral("file too large"));
    if (!parseHeaders())
        return false;
    if (resourceSize_ > 0 && !readDirectory(resourceOffset_, 0, Entry{}))
        return false;
    loaded_ = true;
    return true;
}

void PeResourceFile::unload() {
    bytes_.clear();
    sections_.clear();
    entries_.clear();
    resourceOffset_ = resourceSize_ = 0;
    directoryVisits_ = 0;
    loaded_ = false;
}

// Drops what was read so far, so a failed load leaves no partial entry list. Returns false so that
// callers can return the call itself.
bool PeResourceFile::fail(const QString& reason) {
    unload();
    error_ = reason;
    return false;
}

bool PeResourceFile::parseHeaders() {
    const Reader r(bytes_);
    if (!bytes_.startsWith("MZ"))
        return fail(QStringLiteral("not a PE file"));
    const auto peOffset = r.u32(0x3c);
    // 24 bytes are the 4 of the signature and the 20 of the COFF header after it.
    if (!peOffset || !r.has(*peOffset, 24) || bytes_.mid(*peOffset, 4) != QByteArray("PE\0\0", 4))
        return fail(QStringLiteral("no PE header"));
    const quint64 coff = quint64(*peOffset) + 4;
    const quint16 sectionCount = r.u16(coff + 2).value_or(0);
    const quint16 optionalSize = r.u16(coff + 16).value_or(0);
    const quint64 optional = coff + 20;
    const auto magic = r.u16(optional);
    if (!magic || (*magic != 0x10b && *magic != 0x20b))
        return fail(QStringLiteral("unknown optional header"));
    // The directory count lies 92 bytes into a PE32 optional header (0x10b) and 108 bytes into a
    // PE32+ one (0x20b), which has wider fields before it.
    const quint64 countField = optional + (*magic == 0x10b ? 92 : 108);
    const quint64 directories = countField + 4;
    const auto directoryCount = r.u32(countField);
    if (!directoryCount ||
        directories + 8 * quint64(kResourceDirectoryIndex + 1) > optional + optionalSize)
        return fail(QStringLiteral("no resource directory"));
    // A file with too few directories for a resource entry is still valid: it loads with an empty
    // list.
    if (*directoryCount <= kResourceDirectoryIndex)
        return true;
    const quint32 resourceRva = *r.u32(directories + 8 * kResourceDirectoryIndex);
    const quint32 resourceSize = *r.u32(directories + 8 * kResourceDirectoryIndex + 4);

    const quint64 table = optional + optionalSize;
    if (!r.has(table, quint64(sectionCount) * 40))
        return fail(QStringLiteral("section table outside the file"));
    for (quint16 i = 0; i < sectionCount; ++i) {
        const quint64 s = table + quint64(i) * 40;
        // Virtual address, raw size and raw offset, as rvaToOffset() needs them. The list must be
        // complete before the resource address is translated below.
        SectionMap map{*r.u32(s + 12), *r.u32(s + 16), *r.u32(s + 20)};
        if (!r.has(map.rawOffset, map.rawSize))
            return fail(QStringLiteral("section outside the file"));
        sections_.append(map);
    }
    if (resourceSize == 0)
        return true;
    const auto offset = rvaToOffset(resourceRva, resourceSize);
    if (!offset)
        return fail(QStringLiteral("resource section outside the file"));
    resourceOffset_ = *offset;
    resourceSize_ = resourceSize;
    return true;
}

// Maps a load address to a file offset. With a section at address 0x1000 whose 0x200 raw bytes
// start at file offset 0x400, rva 0x1010 gives 0x410. The whole range must lie in the raw bytes of
// one section, since anything past them has no bytes in the file.
std::optional<quint32> PeResourceFile::rvaToOffset(quint32 rva, quint32 size) const {
    for (const SectionMap& s : sections_) {
        if (rva < s.virtualAddress)
            continue;
        const quint64 start = quint64(rva) - s.virtualAddress;
        if (start < s.rawSize && quint64(size) <= s.rawSize - start)
            return quint32(s.rawOffset + start);
    }
    return std::nullopt;
}

// The offset counts from the start of the resource directory, and a 16-bit character count
// precedes the text. A count of 5 at offset 0x20 takes 2 + 10 bytes, so the resources must reach
// at least to 0x2c.
std::optional<QString> PeResourceFile::readName(quint32 nameOffset) const {
    const Reader r(bytes_);
    if (nameOffset >= resourceSize_)
        return std::nullopt;
    const quint64 at = quint64(resourceOffset_) + nameOffset;
    const auto length = r.u16(at);
    if (!length || quint64(nameOffset) + 2 + 2 * quint64(*length) > resourceSize_)
        return std::nullopt;
    return utf16At(bytes_, at + 2, *length);
}

// Three levels: type, name, language; the leaves point at data entries.
bool PeResourceFile::readDirectory(quint32 dirOffset, int level, Entry entry) {
    const Reader r(bytes_);
    const quint64 dirEnd = quint64(resourceOffset_) + resourceSize_;
    const quint64 dir = dirOffset;
    if (dir + 16 > dirEnd || !r.has(dir, 16))
        return fail(QStringLiteral("resource directory outside the section"));
    // Entries with text names are counted at 12, numbered ones at 14; both kinds follow the
    // 16-byte header in one run of 8 bytes each.
    const quint32 count = quint32(*r.u16(dir + 12)) + *r.u16(dir + 14);
    // dirEnd lies inside the file, because rvaToOffset() found room for the full size. Once this
    // check passes, the entry reads below need none of their own.
    if (dir + 16 + quint64(count) * 8 > dirEnd)
        return fail(QStringLiteral("resource directory entries outside the section"));
    for (quint32 i = 0; i < count; ++i) {
        const quint64 e = dir + 16 + quint64(i) * 8;
        const quint32 nameField = *r.u32(e);
        const quint32 target = *r.u32(e + 4);
        Name name;
        if (nameField & kHighBit) {
            const auto text = readName(nameField & ~kHighBit);
            if (!text || text->isEmpty())
                return fail(QStringLiteral("bad resource name"));
            name.text = *text;
        } else {
            name.id = quint16(nameField);
        }
        // entry is this call's own copy: each sibling overwrites the field of this level, while
        // the fields set by the levels above stay. A language given as text is stored as 0.
        if (level == 0)
            entry.type = name;
        else if (level == 1)
            entry.name = name;
        else
            entry.language = name.id;

        const bool isDirectory = target & kHighBit;
        const quint32 targetOffset = target & ~kHighBit;
        if (targetOffset >= resourceSize_)
            return fail(QStringLiteral("resource entry outside the section"));
        // Targets count from the start of the resources, but the recursion takes file offsets. The
        // sum cannot overflow, since both parts stay within the limited file size.
        const quint32 childOffset = resourceOffset_ + targetOffset;
        // Only language entries may point at data; deeper nesting is malformed.
        if (isDirectory != (level < 2))
            return fail(QStringLiteral("bad resource directory nesting"));
        if (isDirectory) {
            // Directories may be shared; the budget bounds the walk.
            if (++directoryVisits_ > kMaxEntries)
                return fail(QStringLiteral("too many resource directories"));
            if (!readDirectory(childOffset, level + 1, entry))
                return false;
            continue;
        }
        if (quint64(childOffset) + 16 > dirEnd)
            return fail(QStringLiteral("resource data entry outside the section"));
        // Unlike the offsets in the tree, this is a load address, so the data may even lie in
        // another section.
        const quint32 dataRva = *r.u32(childOffset);
        const quint32 dataSize = *r.u32(childOffset + 4);
        const auto dataOffset = rvaToOffset(dataRva, dataSize);
        if (!dataOffset)
            return fail(QStringLiteral("resource data outside the file"));
        // The directory budget does not limit leaves, as one directory can hold many, so they have
        // a limit of their own.
        if (entries_.size() >= kMaxEntries)
            return fail(QStringLiteral("too many resources"));
        entry.fileOffset = *dataOffset;
        entry.size = dataSize;
        entries_.append(entry);
    }
    return true;
}

std::optional<QByteArray> PeResourceFile::data(const Name& type, const Name& name) const {
    for (const Entry& e : entries_) {
        if (e.type == type && e.name == name)
            return bytes_.mid(e.fileOffset, e.size);
    }
    return std::nullopt;
}

QString PeResourceFile::string(quint16 id, int bufferChars) const {
    // Strings are stored in blocks of 16, numbered from 1. Id 37 is in block (37 >> 4) + 1 = 3, at
    // index 37 & 15 = 5.
    const auto block = data({StringTable, {}}, {quint16((id >> 4) + 1), {}});
    if (!block || bufferChars < 1)
        return {};
    const Reader r(*block);
    quint64 at = 0;
    // A block has no index, so the strings before the wanted one are skipped by their lengths. An
    // unused slot has length 0 and still takes its two bytes.
    for (int index = 0; index < (id & 15); ++index) {
        const auto length = r.u16(at);
        if (!length)
            return {};
        at += 2 + 2 * quint64(*length);
    }
    const auto length = r.u16(at);
    if (!length || !r.has(at + 2, 2 * quint64(*length)))
        return {};
    // One place of the buffer is not for text: a buffer of 5 keeps 4 characters, a buffer of 1
    // none.
    const qsizetype kept = qMin<qsizetype>(*length, bufferChars - 1);
    return utf16At(*block, at + 2, kept);
}

// A bitmap resource is a .bmp file without its first 14 bytes. The one value to work out for them
// is where the pixels start, which depends on the header kind and the palette.
std::optional<QByteArray> PeResourceFile::bitmapFile(quint16 id) const {
    const auto dib = data({Bitmap, {}}, {id, {}});
    if (!dib)
        return std::nullopt;
    const Reader r(*dib);
    const auto headerSize = r.u32(0);
    if (!headerSize || *headerSize < 12 || *headerSize > quint32(dib->size()))
        return std::nullopt;
    quint64 paletteBytes = 0;
    if (*headerSize == 12) {
        const quint16 bitCount = r.u16(10).value_or(0);
        // After a 12-byte header the palette is always full size, with 3 bytes a colour: 4 bits
        // give 3 << 4 = 48 bytes. Above 8 bits there is none.
        paletteBytes = bitCount <= 8 ? 3ull << bitCount : 0;
    } else {
        if (*headerSize < 40)
            return std::nullopt;
        // The header is at least 40 bytes and fits in the data, so these reads cannot fail.
        const quint16 bitCount = *r.u16(14);
        const quint32 compression = *r.u32(16);
        const quint32 colorsUsed = *r.u32(32);
        const quint64 colors = colorsUsed ? colorsUsed : (bitCount <= 8 ? 1ull << bitCount : 0);
        constexpr quint32 kBitFields = 3;
        // No stated colour count means a full palette: 8 bits give 256 colours of 4 bytes, 1024 in
        // all. After a 40-byte header with bit fields, three 4-byte masks come first; longer
        // headers contain the masks.
        paletteBytes = 4 * colors + (*headerSize == 40 && compression == kBitFields ? 12 : 0);
    }
    // With a 40-byte header and 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    const quint64 pixelOffset = 14 + quint64(*headerSize) + paletteBytes;
    const quint64 fileSize = 14 + quint64(dib->size());
    if (pixelOffset > fileSize)
        return std::nullopt;
    QByteArray file("BM");
    putU32(file, quint32(fileSize));
    putU32(file, 0);
    putU32(file, quint32(pixelOffset));
    file.append(*dib);
    return file;
}

std::optional<QByteArray> PeResourceFile::cursorFile(quint16 groupId) const {
    constexpr quint16 kCursorKind = 2;
    const auto group = data({GroupCursor, {}}, {groupId, {}});
    if (!group)
        return std::nullopt;
    const Reader g(*group);
    const auto kind = g.u16(2);
    const auto count = g.u16(4);
    // The group has a 6-byte header and 14 bytes for each image. Checking the full length here
    // lets the loop read the image ids unchecked.
    if (!kind || *kind != kCursorKind || !count || *count == 0 || !g.has(6, 14 * quint64(*count)))
        return std::nullopt;

    QList<QByteArray> images;
    QByteArray directory;
    // A file entry takes 16 bytes, not 14, as a 4-byte file offset replaces the 2-byte image id.
    // With two images the first starts at 6 + 32 = 38.
    quint64 imageOffset = 6 + 16 * quint64(*count);
    for (quint16 i = 0; i < *count; ++i) {
        const quint64 e = 6 + 14 * quint64(i);
        const auto image = data({Cursor, {}}, {*g.u16(e + 12), {}});
        // Four bytes of hot spot, then a bitmap header of at least 40.
        if (!image || image->size() < 4 + 40)
            return std::nullopt;
        const Reader c(*image);
        const qint32 width = qint32(*c.u32(4 + 4));
        // The stored height covers the picture and its mask stacked on each other: 64 means a
        // cursor 32 pixels high.
        const qint32 height = qint32(*c.u32(4 + 8)) / 2;
        if (width <= 0 || width > 256 || height <= 0 || height > 256)
            return std::nullopt;
        // A size of 256 does not fit in a byte and becomes 0, which the format reads as 256.
        directory.append(char(width & 0xff));
        directory.append(char(height & 0xff));
        directory.append('\0');
        directory.append('\0');
        // The hot spot moves from the image into its directory entry, so sizes, offsets and the
        // copied bytes all leave out those four bytes.
        putU16(directory, *c.u16(0));
        putU16(directory, *c.u16(2));
        putU32(directory, quint32(image->size() - 4));
        putU32(directory, quint32(imageOffset));
        imageOffset += quint64(image->size() - 4);
        images.append(image->sliced(4));
    }
    QByteArray file;
    putU16(file, 0);
    putU16(file, kCursorKind);
    putU16(file, *count);
    file.append(directory);
    for (const QByteArray& image : images)
        file.append(image);
    return file;
}

} // namespace platform
