/*
 * Turns a window's ten placement numbers into one colon-separated profile text and back, and
 * passes status and option integers on to the profile functions. The window's key names its
 * placement entry and starts the name of each of its status entries. Nothing is cached between
 * calls except the placement values, which change in memory until Save writes them.
 */
#include "engine/record/WindowSetting.h"

#include "engine/record/ProfileStore.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

namespace vantor {

namespace {
constexpr char kPositionSection[] = "Window Position";
constexpr char kStatusSection[] = "Window Status";
constexpr char kOptionSection[] = "Option";
constexpr std::size_t kPositionTextLength = 59;

// One integer as the "%i" conversion reads it (decimal, 0x hexadecimal or 0
// octal), clamped to the int range; at is moved past it.
std::optional<int> ReadScannedInteger(const std::string& text, std::size_t& at) {
    const char* begin = text.c_str() + at;
    char* end = nullptr;
    errno = 0;
    // Base 0 picks the radix from the prefix: "0x10" gives 16, "010" gives 8 and "10" gives 10.
    // Leading white space is skipped too.
    const long value = std::strtol(begin, &end, 0);
    // No digits were found, as at the end of the text, where begin points at the terminating zero.
    if (end == begin)
        return std::nullopt;
    at += static_cast<std::size_t>(end - begin);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool OutsideOrUnknown(int value, int low, int high) { return value < low || value > high; }

// All ten values of a stored placement text, or none.
std::optional<std::array<int, WindowSetting::kValueCount>> ParsePlacement(const std::string& text) {
    std::array<int, WindowSetting::kValueCount> read{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Each value but the first needs a colon right before it; text after the tenth value is
        // ignored.
        if (i > 0 && (at >= text.size() || text[at++] != ':'))
            return std::nullopt;
        const std::optional<int> value = ReadScannedInteger(text, at);
        if (!value)
            return std::nullopt;
        read[i] = *value;
    }
    return read;
}
} // namespace

void WindowSetting::Load() {
    std::string text = ReadProfileString(kPositionSection, key);
    // Cut before parsing, so characters past the 59th never count.
    text.resize(std::min(text.size(), kPositionTextLength));
    if (const auto read = ParsePlacement(text))
        values = *read;
    // These checks also run when parsing failed and the old values stayed. Both bounds are
    // allowed: 1024 is kept, 1025 becomes -1.
    if (OutsideOrUnknown(values[kMaxX], -10, 1024))
        values[kMaxX] = -1;
    if (OutsideOrUnknown(values[kMaxY], -10, 768))
        values[kMaxY] = -1;
}

bool WindowSetting::Save() const {
    std::string text;
    for (int value : values)
        text += (text.empty() ? "" : ":") + std::to_string(value);
    return WriteProfileString(kPositionSection, key, text);
}

int WindowSetting::ReadStatus(const std::string& item, int defaultValue) const {
    return ReadProfileInteger(kStatusSection, StatusKey(item), defaultValue);
}

bool WindowSetting::WriteStatus(const std::string& item, int value) const {
    return WriteProfileInteger(kStatusSection, StatusKey(item), value);
}

int ReadOption(const std::string& name, int defaultValue) {
    return ReadProfileInteger(kOptionSection, name, defaultValue);
}

bool WriteOption(const std::string& name, int value) { return WriteProfileInteger(kOptionSection, name, value); }

} // namespace vantor
