/*
 * Trims, compares and converts text byte by byte, without the C locale. The trimming functions
 * share one template and return views into the caller's characters, so the text must outlive the
 * result. Case folding changes a to z alone, which leaves the bytes of multi-byte UTF-8 characters
 * as they are.
 */
#include "engine/record/RecordText.h"

#include <algorithm>
#include <limits>

namespace vantor {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsWhiteSpace(char c) { return IsBlank(c) || c == '\r' || c == '\n'; }

namespace {
template <typename Pred> std::string_view Trim(std::string_view text, Pred drop) {
    while (!text.empty() && drop(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && drop(text.back()))
        text.remove_suffix(1);
    return text;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
} // namespace

std::string_view TrimBlanks(std::string_view text) { return Trim(text, IsBlank); }

std::string_view TrimWhiteSpace(std::string_view text) { return Trim(text, IsWhiteSpace); }

std::string UpperCased(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
    return upper;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

int SaturatedInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Reading stops at the first character that is not a digit, so " -12x" gives -12 and "+-5" gives
// 0.
int NumberInText(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    // One past the int range is enough to saturate either way.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    // Capping at each digit keeps value * 10 + 9 far inside long long however many digits follow.
    // The cap is 2147483648, which negated is exactly the smallest int and unnegated is clamped to
    // 2147483647.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(kLimit, value * 10 + (text[at] - '0'));
    return SaturatedInt(negative ? -value : value);
}

} // namespace vantor
