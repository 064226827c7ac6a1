// A window's placement and status values, and the option values, kept in the
// profile file.
#pragma once

#include <array>
#include <string>

namespace vantor {

class WindowSetting {
public:
    // Flags, show command, minimised x and y, maximised x and y, and the
    // normal rectangle's left, top, right and bottom.
    enum Value { kFlags, kShowCommand, kMinX, kMinY, kMaxX, kMaxY, kLeft, kTop, kRight, kBottom, kValueCount };

    explicit WindowSetting(std::string keyName) : key(std::move(keyName)) {}

    // Keeps the values unless the stored text holds all ten of them.
    void Load();
    bool Save() const;
    int ReadStatus(const std::string& item, int defaultValue) const;
    int ReadStatus(int defaultValue) const { return ReadStatus({}, defaultValue); }
    bool WriteStatus(const std::string& item, int value) const;
    bool WriteStatus(int value) const { return WriteStatus({}, value); }

    std::array<int, kValueCount> values{};
    std::string key;

private:
    std::string StatusKey(const std::string& item) const { return key + " " + item; }
};

int ReadOption(const std::string& name, int defaultValue);
bool WriteOption(const std::string& name, int value);

} // namespace vantor
