/*
 * Reads an INI-style file into an ordered list of sections and entries, answers lookups from it
 * and writes it back. parse() picks the encoding from the byte order mark and hands the text to
 * parseText(); toBytes() uses the same encoding again. Lookups ignore case and take the first
 * match, and writes change that same match or append. Changes stay in memory until save().
 */
#include "platform/profile/ProfileFile.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <limits>

namespace platform {
namespace {

constexpr char kSystemCodePage[] = "GB18030";

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Removes a single pair, and only when both ends match. A lone quote is too short and stays.
QStringView stripOneQuotePair(QStringView text) {
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        return text.sliced(1, text.size() - 2);
    return text;
}

// Cut to the reader's buffer without leaving half a surrogate pair behind.
QString cutToMaxLength(QStringView text) {
    if (text.size() <= ProfileFile::kMaxValueLength)
        return text.toString();
    qsizetype length = ProfileFile::kMaxValueLength;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.first(length).toString();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<int> parseHex(QStringView digits) {
    // Eight digits fill 32 bits exactly. The cast at the end keeps the bit pattern, so ffffffff
    // gives -1.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (QChar qc : digits) {
        const char16_t c = qc.unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return int(value);
}

std::optional<int> parseDecimal(QStringView text) {
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checked at each digit, so a long run of digits cannot overflow. 2147483648 itself must
        // pass here, since with a minus sign it is the smallest int; without one the range check
        // below refuses it.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(value);
}

} // namespace

// A file that cannot be opened or is too large leaves the profile without sections, so reads give
// their defaults.
ProfileFile::ProfileFile(const QString& path) : path_(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return;
    // Reading up to the limit would allocate the whole limit first.
    parse(file.read(file.size()));
}

ProfileFile ProfileFile::fromBytes(const QByteArray& bytes, const QString& path) {
    ProfileFile profile;
    profile.path_ = path;
    if (bytes.size() <= kMaxFileSize)
        profile.parse(bytes);
    return profile;
}

void ProfileFile::parse(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8Bom;
        parseText(QString::fromUtf8(bytes.sliced(3)));
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::Utf16LeBom;
        QStringDecoder decoder(QStringConverter::Utf16LE);
        parseText(QString(decoder.decode(bytes.sliced(2))));
    } else {
        encoding_ = Encoding::SystemCodePage;
        QStringDecoder decoder(kSystemCodePage);
        parseText(QString(decoder.decode(bytes)));
    }
}

void ProfileFile::parseText(QStringView text) {
    Section* current = nullptr;
    for (QStringView rawLine : text.tokenize(u'\n')) {
        const QStringView line = trimBlanks(rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine);
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Without a closing bracket the name runs to the end of the line: "[Main" has 5
            // characters and "[Main]" its bracket at 5, so both take 4 characters. Text after the
            // bracket is ignored.
            const QStringView name = line.sliced(1, (close < 0 ? line.size() : close) - 1);
            sections_.append(Section{trimBlanks(name).toString(), {}});
            // append() may move the sections in memory, so the pointer is taken anew after each
            // one.
            current = &sections_.last();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first section or without an equals sign are not kept, so they are
        // absent from what toBytes() writes.
        if (!current || equals < 0)
            continue;
        const QStringView key = trimBlanks(line.first(equals));
        // Trimming comes before the quotes are removed, so blanks inside the quotes survive.
        const QStringView value = stripOneQuotePair(trimBlanks(line.sliced(equals + 1)));
        current->entries.append(Entry{key.toString(), value.toString()});
    }
}

const ProfileFile::Entry* ProfileFile::findEntry(const QString& section, const QString& key) const {
    for (const Section& s : sections_) {
        if (!sameName(s.name, section))
            continue;
        for (const Entry& e : s.entries) {
            if (sameName(e.key, key))
                return &e;
        }
        // The search ends with the first section of that name, even when a later one with the same
        // name has the key.
        return nullptr;
    }
    return nullptr;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const Entry* entry = findEntry(section, key);
    return cutToMaxLength(entry ? QStringView(entry->value) : QStringView(defaultValue));
}

int ProfileFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const Entry* entry = findEntry(section, key);
    if (!entry)
        return defaultValue;
    // Text that is no number gives the default, just like a missing key.
    return parseInteger(cutToMaxLength(entry->value)).value_or(defaultValue);
}

bool ProfileFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any number but 0 counts as true. A word such as "yes" is no number and gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::optional<int> ProfileFile::parseInteger(QStringView text) {
    text = trimBlanks(text);
    // "0x" alone is too short for this branch and then fails as a decimal at the x. A sign before
    // the prefix fails the same way.
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return parseHex(text.sliced(2));
    return parseDecimal(text);
}

// Finds the same section as findEntry(), so a written value is the one read back. The reference
// holds only until sections_ grows again.
ProfileFile::Section& ProfileFile::sectionFor(const QString& section) {
    for (Section& s : sections_) {
        if (sameName(s.name, section))
            return s;
    }
    sections_.append(Section{section, {}});
    return sections_.last();
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& text) {
    // A line break would start a new key in the file.
    QString value = text;
    // Each character is replaced on its own, so a CR LF pair becomes two blanks.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    Section& s = sectionFor(section);
    for (Entry& e : s.entries) {
        if (sameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s.entries.append(Entry{key, value});
}

void ProfileFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray ProfileFile::toBytes() const {
    QString text;
    for (const Section& s : sections_) {
        // A blank line goes between sections, not before the first.
        if (!text.isEmpty())
            text += QLatin1String("\r\n");
        text += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const Entry& e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1String("\r\n");
    }
    switch (encoding_) {
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Utf16LeBom: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        // The encoder adds no byte order mark by default, so it is put in front here; parse()
        // needs it to recognise the encoding.
        return "\xFF\xFE" + QByteArray(encoder.encode(text));
    }
    case Encoding::SystemCodePage:
        break;
    }
    QStringEncoder encoder(kSystemCodePage);
    return encoder.encode(text);
}

bool ProfileFile::save() {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the old file as it was.
    QSaveFile file(path_);
    const QByteArray bytes = toBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error_ = QStringLiteral("Unable to write to %1").arg(path_);
        return false;
    }
    error_.clear();
    return true;
}

} // namespace platform
