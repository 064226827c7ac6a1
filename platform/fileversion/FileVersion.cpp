/*
 * Finds the version text of a program file without running it. read maps the file and fromBytes
 * picks a reader by the leading signature: fromPe walks the tree of blocks in the version
 * resource, fromElf searches the note sections for the program's own note. Both read numbers
 * through Bytes, which refuses reads past the end, and an empty string stands for a missing or
 * malformed version.
 */
#include "platform/fileversion/FileVersion.h"

#include "platform/peres/PeResourceFile.h"

#include <QtCore/QFile>

#include <cstring>
#include <optional>

namespace platform {

namespace {

// Bounds-checked reads of little- or big-endian numbers; every read that does not
// fit the bytes gives nothing.
class Bytes {
public:
    // Holds a view, not a copy, so the underlying bytes have to outlive this object.
    Bytes(QByteArrayView bytes, bool littleEndian) : bytes_(bytes), little_(littleEndian) {}

    quint64 size() const { return quint64(bytes_.size()); }
    bool fits(quint64 offset, quint64 length) const {
        // Written without offset + length, which could wrap for values taken from a damaged file.
        return offset <= size() && length <= size() - offset;
    }
    std::optional<quint64> number(quint64 offset, int width) const {
        if (!fits(offset, quint64(width)))
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < width; ++i) {
            // The most significant byte is taken first, so little-endian numbers are read from the
            // back: the bytes 34 12 (hex) give 0x1234.
            const quint64 byte = quint8(bytes_[qsizetype(offset) + (little_ ? width - 1 - i : i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
    std::optional<quint64> u16(quint64 offset) const { return number(offset, 2); }
    std::optional<quint64> u32(quint64 offset) const { return number(offset, 4); }
    std::optional<quint64> u64(quint64 offset) const { return number(offset, 8); }
    // An empty view stands for a range that does not fit.
    QByteArrayView view(quint64 offset, quint64 length) const {
        return fits(offset, length) ? bytes_.sliced(qsizetype(offset), qsizetype(length))
                                    : QByteArrayView();
    }

private:
    QByteArrayView bytes_;
    bool little_;
};

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
quint64 align4(quint64 value) {
    return (value + 3) & ~quint64(3);
}

// --- PE version resource ---

constexpr quint16 ResourceTypeVersion = 16;

// One block of the version resource: length, value length, type, key, value, children.
struct VersionBlock {
    QString key;
    // Like `children` and `end`, an offset from the start of the whole resource, not of this
    // block.
    quint64 value = 0;
    // Already cut to what lies inside the block, so readers of the value need no further check
    // against its end.
    quint64 valueBytes = 0;
    bool text = false;
    quint64 children = 0;
    quint64 end = 0;
};

// Reads the block at `offset`, which must end by `limit`, the end of its parent. Since the root's
// limit is the size of the resource, each accepted block lies within the bytes, and that makes the
// unchecked dereferences here and in blockText valid.
std::optional<VersionBlock> readBlock(const Bytes& bytes, quint64 offset, quint64 limit) {
    const auto length = bytes.u16(offset);
    const auto valueLength = bytes.u16(offset + 2);
    const auto type = bytes.u16(offset + 4);
    // The least length of 6 covers the three header numbers and also guarantees that forChildren
    // moves forward.
    if (!length || !valueLength || !type || *length < 6 || offset + *length > limit)
        return std::nullopt;
    VersionBlock block;
    block.end = offset + *length;
    quint64 at = offset + 6;
    for (;; at += 2) {
        // A key without its terminating zero makes the block invalid.
        if (at + 2 > block.end)
            return std::nullopt;
        const quint64 c = *bytes.u16(at);
        if (c == 0)
            break;
        block.key += QChar(char16_t(c));
    }
    // Past the terminator, then aligned: in a block at offset 0 the key FileVersion fills bytes 6
    // to 27, its zero is at 28, and the value starts at 32.
    block.value = align4(at + 2);
    block.text = *type == 1;
    // Text values give their length in 16-bit units, binary ones in bytes.
    block.valueBytes = block.text ? *valueLength * 2 : *valueLength;
    // A value that claims too much is shortened, not rejected. If even its start is past the end
    // it counts as empty, and the children offset then lies past the end too, so no children are
    // visited.
    if (block.value > block.end || block.valueBytes > block.end - block.value)
        block.valueBytes = block.value > block.end ? 0 : block.end - block.value;
    block.children = align4(block.value + block.valueBytes);
    return block;
}

// Calls `visit` for each direct child in order and stops at the first malformed one, keeping what
// was visited before it.
template <class Visit>
void forChildren(const Bytes& bytes, const VersionBlock& parent, Visit visit) {
    quint64 at = parent.children;
    while (at + 6 <= parent.end) {
        const auto child = readBlock(bytes, at, parent.end);
        if (!child)
            return;
        visit(*child);
        // The padding between children is not part of their length: after a child ending at 50 the
        // next starts at 52.
        at = align4(child->end);
    }
}

QString blockText(const Bytes& bytes, const VersionBlock& block) {
    QString text;
    for (quint64 at = block.value; at + 2 <= block.value + block.valueBytes; at += 2) {
        const quint64 c = *bytes.u16(at);
        // The text ends at its first zero or at the end of the value, whichever comes first.
        if (c == 0)
            break;
        text += QChar(char16_t(c));
    }
    return text;
}

// Takes the file version from the string table that matches the first translation listed. The
// tables are gathered first and chosen afterwards, because the translation may come later in the
// resource than the tables.
QString versionFromResource(QByteArrayView resource) {
    const Bytes bytes(resource, true);
    const auto root = readBlock(bytes, 0, bytes.size());
    if (!root)
        return {};
    std::optional<QString> translation;
    QList<VersionBlock> tables;
    forChildren(bytes, *root, [&](const VersionBlock& child) {
        if (child.key.compare(QStringLiteral("StringFileInfo"), Qt::CaseInsensitive) == 0) {
            forChildren(bytes, child, [&](const VersionBlock& table) { tables.append(table); });
        } else if (child.key.compare(QStringLiteral("VarFileInfo"), Qt::CaseInsensitive) == 0) {
            forChildren(bytes, child, [&](const VersionBlock& var) {
                // compare is nonzero for a different key, so this skips other entries, values too
                // short for the two numbers, and everything after the first translation found.
                if (translation ||
                    var.key.compare(QStringLiteral("Translation"), Qt::CaseInsensitive) ||
                    var.valueBytes < 4)
                    return;
                const quint64 language = *bytes.u16(var.value);
                const quint64 codePage = *bytes.u16(var.value + 2);
                // Builds the key that string tables are named by: language 0x0409 and code page
                // 0x04B0 give 040904B0.
                translation = QStringLiteral("%1%2")
                                  .arg(language, 4, 16, QChar(u'0'))
                                  .arg(codePage, 4, 16, QChar(u'0'))
                                  .toUpper();
            });
        }
    });
    if (!translation)
        return {};
    for (const VersionBlock& table : std::as_const(tables)) {
        if (table.key.compare(*translation, Qt::CaseInsensitive) != 0)
            continue;
        QString version;
        forChildren(bytes, table, [&](const VersionBlock& entry) {
            if (version.isEmpty() &&
                entry.key.compare(QStringLiteral("FileVersion"), Qt::CaseInsensitive) == 0)
                version = blockText(bytes, entry);
        });
        // The first matching table decides, even if it has no version.
        return version;
    }
    return {};
}

// --- ELF version note ---

constexpr quint64 SectionTypeNote = 7;

// Walks the notes of one section. The caller has checked that offset + size lies within the bytes,
// so the sum cannot wrap.
QString versionFromNotes(const Bytes& bytes, quint64 offset, quint64 size) {
    const quint64 end = offset + size;
    quint64 at = offset;
    // The name size in a note counts the terminating zero, so the owner compared with it includes
    // one.
    const QByteArrayView owner(FileVersion::NoteOwner,
                               qsizetype(std::strlen(FileVersion::NoteOwner)) + 1);
    while (at + 12 <= end) {
        const auto nameSize = bytes.u32(at);
        const auto descSize = bytes.u32(at + 4);
        const auto type = bytes.u32(at + 8);
        if (!nameSize || !descSize || !type)
            return {};
        const quint64 name = at + 12;
        // Name and description are each padded to 4 bytes: for a note at 0 with a 5-byte name and
        // 16 bytes of description, the name is at 12, the description at 20 and the next note at
        // 36.
        const quint64 desc = name + align4(*nameSize);
        const quint64 next = desc + align4(*descSize);
        if (next > end)
            return {};
        if (*type == FileVersion::NoteType && *descSize == 16 &&
            bytes.view(name, *nameSize) == owner) {
            QStringList numbers;
            // The 16 bytes are four 32-bit numbers in the file's byte order; 1, 2, 3 and 4 give
            // 1.2.3.4.
            for (int i = 0; i < 4; ++i)
                numbers.append(QString::number(*bytes.u32(desc + 4 * quint64(i))));
            return numbers.join(u'.');
        }
        at = next;
    }
    return {};
}

} // namespace

QString FileVersion::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return {};
    const uchar* mapped = file.map(0, file.size());
    if (!mapped)
        return {};
    // The view points into the mapping, so the text has to be complete before the file is
    // unmapped.
    const QString version = fromBytes(QByteArrayView(mapped, file.size()));
    file.unmap(const_cast<uchar*>(mapped));
    return version;
}

QString FileVersion::fromBytes(QByteArrayView bytes) {
    if (bytes.startsWith("MZ"))
        return fromPe(bytes);
    // The literal is in two parts because E is a hex digit and would otherwise be read as part of
    // the escape.
    if (bytes.startsWith("\x7f"
                         "ELF"))
        return fromElf(bytes);
    return {};
}

QString FileVersion::fromPe(QByteArrayView bytes) {
    PeResourceFile image;
    if (!image.loadBytes(bytes.toByteArray()))
        return {};
    // The first version resource, in its first language.
    for (const PeResourceFile::Entry& entry : image.entries()) {
        // A type with a text is a named one, whose number does not count here.
        if (entry.type.text.isEmpty() && entry.type.id == ResourceTypeVersion) {
            const auto resource = image.data(entry.type, entry.name);
            return resource ? versionFromResource(*resource) : QString();
        }
    }
    return {};
}

QString FileVersion::fromElf(QByteArrayView bytes) {
    // 0x40 bytes is the size of the 64-bit header, so the fixed header fields read below are
    // present in either class.
    if (bytes.size() < 0x40)
        return {};
    const char fileClass = bytes[4];
    const char encoding = bytes[5];
    if ((fileClass != 1 && fileClass != 2) || (encoding != 1 && encoding != 2))
        return {};
    // Encoding 1 is little-endian and 2 big-endian; class 1 is 32-bit and 2 is 64-bit, which moves
    // the fields and widens the offsets.
    const Bytes elf(bytes, encoding == 1);
    const bool wide = fileClass == 2;
    const auto tableOffset = wide ? elf.u64(0x28) : elf.u32(0x20);
    const auto entrySize = elf.u16(wide ? 0x3A : 0x2E);
    const auto count = elf.u16(wide ? 0x3C : 0x30);
    // An entry must be at least as large as a section header of its class. With the table offset
    // limited to the file size, the entry offsets computed below cannot wrap.
    if (!tableOffset || !entrySize || !count || *entrySize < (wide ? 0x40u : 0x28u) ||
        *tableOffset > elf.size())
        return {};
    for (quint64 i = 0; i < *count; ++i) {
        const quint64 entry = *tableOffset + i * *entrySize;
        const auto type = elf.u32(entry + 4);
        const auto offset = wide ? elf.u64(entry + 0x18) : elf.u32(entry + 0x10);
        const auto size = wide ? elf.u64(entry + 0x20) : elf.u32(entry + 0x14);
        // A section table that runs past the end of the file ends the search.
        if (!type || !offset || !size)
            return {};
        // A note section with a bad range is skipped, so a later one can still supply the version.
        if (*type != SectionTypeNote || !elf.fits(*offset, *size))
            continue;
        const QString version = versionFromNotes(elf, *offset, *size);
        if (!version.isEmpty())
            return version;
    }
    return {};
}

} // namespace platform
