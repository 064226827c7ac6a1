/*
 * Keeps settings as [section] headings with key=value lines. FromBytes parses the bytes into an
 * ordered list of sections, lookups and writes work on that list, and ToBytes builds the file
 * again from it, so only sections and entries are carried over into a saved file. Names match
 * without regard to case, and the first match wins both when reading and when writing. The free
 * functions at the end load the file anew on each call, and writes replace it as a whole through a
 * temporary file.
 */
#include "engine/record/ProfileStore.h"

#include "engine/record/RecordEnvironment.h"
#include "engine/record/RecordText.h"

#include <cstdio>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view StripOneQuotePair(std::string_view text) {
    // The size test keeps a single quote character from counting as both ends. Only an equal pair
    // is removed, and only once, so inner quotes stay.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// Cut to the reader's buffer without leaving half a UTF-8 sequence behind.
std::string CutToMaxLength(std::string_view text) {
    if (text.size() <= ProfileStore::kMaxValueLength)
        return std::string(text);
    std::size_t length = ProfileStore::kMaxValueLength;
    // text[length] is the first byte cut off. While it is a continuation byte (10xxxxxx) the cut
    // lies inside a character, so it moves back to before the lead byte.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return std::string(text.substr(0, length));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<int> ParseHex(std::string_view digits) {
    // Eight digits just fill 32 bits, so value cannot overflow; 0xFFFFFFFF comes out as -1.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<int>(value);
}

std::optional<int> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops before value can overflow however long the text is. 2147483648 is let through here
        // because its negative is a valid int; the range check below refuses it as a positive
        // number.
        if (value > (1LL << 31))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}
} // namespace

ProfileStore ProfileStore::Load(const std::string& path) {
    // A file that is missing, unreadable or too large gives an empty profile, so the reads return
    // their defaults.
    return FromBytes(ReadWholeFile(path, kMaxFileSize).value_or(std::string()));
}

ProfileStore ProfileStore::FromBytes(std::string_view bytes) {
    ProfileStore profile;
    if (bytes.size() > kMaxFileSize)
        return profile;
    if (bytes.starts_with(kByteOrderMark)) {
        // Remembered so that ToBytes writes the mark back. It must be removed before parsing, or
        // the first line would not start with its bracket.
        profile.byteOrderMark_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    profile.Parse(bytes);
    return profile;
}

void ProfileStore::Parse(std::string_view text) {
    // Points into sections_, where push_back may move the elements, so it is set again after each
    // new section.
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break has end at npos; end + 1 would wrap to 0 and the loop
        // would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        line = TrimBlanks(line);
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name, so "[ab" and "[ab]" both
            // give "ab".
            const std::string_view name = line.substr(1, (close == std::string_view::npos ? line.size() : close) - 1);
            sections_.push_back(Section{std::string(TrimBlanks(name)), {}});
            current = &sections_.back();
            continue;
        }
        // The first equals sign splits the line, so a value may contain more of them.
        const std::size_t equals = line.find('=');
        // Lines before the first section and lines without an equals sign are skipped.
        if (!current || equals == std::string_view::npos)
            continue;
        current->entries.push_back(Entry{std::string(TrimBlanks(line.substr(0, equals))),
                                         std::string(StripOneQuotePair(TrimBlanks(line.substr(equals + 1))))});
    }
}

const ProfileStore::Entry* ProfileStore::FindEntry(std::string_view section, std::string_view key) const {
    // The file keeps names trimmed, so a name asked for is trimmed the same way.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    for (const Section& s : sections_) {
        if (!SameNameIgnoringCase(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (SameNameIgnoringCase(e.key, key))
                return &e;
        // The search ends with the first section of that name, even if a later one with the same
        // name has the key.
        return nullptr;
    }
    return nullptr;
}

std::string ProfileStore::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    const Entry* entry = FindEntry(section, key);
    // The limit holds for the default as well as for a stored value.
    return CutToMaxLength(entry ? std::string_view(entry->value) : defaultValue);
}

int ProfileStore::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const Entry* entry = FindEntry(section, key);
    if (!entry)
        return defaultValue;
    // The whole value must be a number: "12px" gives the default, not 12.
    return ParseInteger(CutToMaxLength(entry->value)).value_or(defaultValue);
}

std::optional<int> ProfileStore::ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    // A sign is accepted only for decimal numbers; "-0x10" goes to ParseDecimal, which fails at
    // the x.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseHex(text.substr(2));
    return ParseDecimal(text);
}

ProfileStore::Section& ProfileStore::SectionFor(std::string_view section) {
    // Searches in the same order as FindEntry, so a value written is the one read back. The
    // reference returned is valid only until another section is added.
    for (Section& s : sections_)
        if (SameNameIgnoringCase(s.name, section))
            return s;
    sections_.push_back(Section{std::string(section), {}});
    return sections_.back();
}

void ProfileStore::WriteString(std::string_view section, std::string_view key, std::string_view text) {
    // A line break would start a new key in the file.
    std::string value(text);
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    key = TrimBlanks(key);
    Section& s = SectionFor(TrimBlanks(section));
    for (Entry& e : s.entries) {
        if (SameNameIgnoringCase(e.key, key)) {
            // Replaced in place, so the entry keeps its position and the spelling its key already
            // had.
            e.value = std::move(value);
            return;
        }
    }
    s.entries.push_back(Entry{std::string(key), std::move(value)});
}

void ProfileStore::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

std::string ProfileStore::ToBytes() const {
    std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    bool first = true;
    for (const Section& s : sections_) {
        // Sections are set apart by one empty line and lines end in CR LF, whatever the loaded
        // file used.
        if (!first)
            text += "\r\n";
        first = false;
        text += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            text += e.key + "=" + e.value + "\r\n";
    }
    return text;
}

bool ProfileStore::Save(const std::string& path) const { return ReplaceFile(path, ToBytes()); }

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxSize) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    std::size_t got = 0;
    // Reading stops once the size passes maxSize, at most one buffer beyond it, so a huge file is
    // not loaded whole before it is refused.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= maxSize)
        bytes.append(buffer, got);
    // The error flag has to be read before fclose, after which file is no longer valid.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || bytes.size() > maxSize)
        return std::nullopt;
    return bytes;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    // Placed beside the target because rename cannot move a file to another file system. mkstemp
    // fills in the Xs in this string, which the later calls then use as the name.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The new file keeps the old one's permissions.
    struct stat old {};
    // mkstemp makes the file accessible to its owner only, and it stays so when there is no old
    // file to copy from.
    if (stat(path.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed to disk before the rename, so that the final name does not come to stand
    // for content still unwritten.
    const bool complete = written == bytes.size() && fsync(fd) == 0;
    // Closed on the failure path too, and an error reported by close also counts as a failed
    // write.
    const bool closed = close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The old file has not been touched at this point; only the temporary one is removed.
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) {
    return ProfileStore::Load(ProfilePath()).ReadString(section, key, defaultValue);
}

int ReadProfileInteger(std::string_view section, std::string_view key, int defaultValue) {
    return ProfileStore::Load(ProfilePath()).ReadInteger(section, key, defaultValue);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string& path = ProfilePath();
    if (path.empty())
        return false;
    // A file that is there but cannot be read is not replaced by a new one.
    const std::optional<std::string> bytes = ReadWholeFile(path, ProfileStore::kMaxFileSize);
    struct stat existing {};
    // ReadWholeFile also gives nothing for a file over kMaxFileSize. stat tells these cases from a
    // missing file, which starts from an empty profile and is created by Save.
    if (!bytes && stat(path.c_str(), &existing) == 0)
        return false;
    ProfileStore profile = ProfileStore::FromBytes(bytes.value_or(std::string()));
    profile.WriteString(section, key, value);
    return profile.Save(path);
}

bool WriteProfileInteger(std::string_view section, std::string_view key, int value) {
    return WriteProfileString(section, key, std::to_string(value));
}

} // namespace vantor
