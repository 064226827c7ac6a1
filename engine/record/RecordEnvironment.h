// What the record classes take from their surroundings: today's local date and
// the path of the profile file. Both can be replaced, so that tests depend on
// neither the day nor the machine.
#pragma once

#include <functional>
#include <string>

namespace vantor {

struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

LocalDate Today();
// An empty source restores the system clock.
void SetTodaySource(std::function<LocalDate()> source);

// Empty (the default) means no profile file: reads give their defaults and
// writes fail.
const std::string& ProfilePath();
void SetProfilePath(std::string path);

} // namespace vantor
