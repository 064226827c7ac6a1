// Small text helpers of the record classes; texts are UTF-8, compared and
// upper-cased in ASCII only.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

bool IsBlank(char c);
// Space, tab, carriage return or line feed.
bool IsWhiteSpace(char c);
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);
std::string UpperCased(std::string_view text);
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Leading blanks, an optional sign and digits; 0 when there are no digits.
// Saturates at the int range.
int NumberInText(std::string_view text);
// Clamps a wide result into the int range.
int SaturatedInt(long long value);

} // namespace vantor
