/*
 * Holds the date source and the profile path in function-local statics, which are built on first
 * use, so that even another static's initialiser can call these functions.
 */
#include "engine/record/RecordEnvironment.h"

#include <ctime>

namespace vantor {

namespace {
LocalDate SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::function<LocalDate()>& TodaySource() {
    static std::function<LocalDate()> source = SystemToday;
    return source;
}

std::string& ProfilePathSetting() {
    static std::string path;
    return path;
}
} // namespace

LocalDate Today() { return TodaySource()(); }

void SetTodaySource(std::function<LocalDate()> source) {
    TodaySource() = source ? std::move(source) : SystemToday;
}

const std::string& ProfilePath() { return ProfilePathSetting(); }

void SetProfilePath(std::string path) { ProfilePathSetting() = std::move(path); }

} // namespace vantor
