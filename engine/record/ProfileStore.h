// A profile (ini) file with the Windows rules, as the client's reader has them:
// sections in brackets, names trimmed of blanks and compared without case, the first of equal names
// wins, values trimmed of blanks and one pair of quotes and cut to 2047
// characters, integers in decimal or "0x" hexadecimal. Texts are UTF-8; a
// UTF-8 byte-order mark is kept. Saving replaces the file through a temporary
// file renamed over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class ProfileStore {
public:
    static constexpr std::size_t kMaxValueLength = 2047;
    // Larger files are not read at all.
    static constexpr std::size_t kMaxFileSize = 8 * 1024 * 1024;

    // A missing or unreadable file reads as empty.
    static ProfileStore Load(const std::string& path);
    static ProfileStore FromBytes(std::string_view bytes);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);

    std::string ToBytes() const;
    bool Save(const std::string& path) const;

    static std::optional<int> ParseInteger(std::string_view text);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void Parse(std::string_view text);
    const Entry* FindEntry(std::string_view section, std::string_view key) const;
    Section& SectionFor(std::string_view section);

    std::vector<Section> sections_;
    bool byteOrderMark_ = false;
};

// Reads the whole of a file of at most maxSize bytes; none when it cannot.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxSize);
// Writes a temporary file beside the path and renames it over the path.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// The profile functions over the library's profile path (RecordEnvironment).
std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue = {});
int ReadProfileInteger(std::string_view section, std::string_view key, int defaultValue);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
bool WriteProfileInteger(std::string_view section, std::string_view key, int value);

} // namespace vantor
