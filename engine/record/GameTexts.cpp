/*
 * Converts between the values of a game record and their texts: margins, ranks, sizes, clock times
 * and padded numbers. Margins are whole numbers of half points, so no floating point is involved,
 * and ranks lie on one integer scale that runs from kyu through amateur to professional dan.
 * Parsed numbers are combined in long long and brought back to int by SaturatedInt. The last two
 * functions consume a text from its front, so repeated calls walk through it.
 */
#include "engine/record/GameTexts.h"

#include "engine/record/RecordText.h"

#include <cstdio>
#include <cstdlib>

namespace vantor {

namespace {

// 2LL makes the product long long, so a large number saturates instead of overflowing.
int TwiceOf(std::string_view text) { return SaturatedInt(2LL * NumberInText(text)); }

// From 30 kyu (-29) to 9 professional dan (16); kUnknownRank lies just below.
bool IsRankCode(int code) { return code >= -29 && code <= 16; }

const std::string kUnknownRankText = "<未知>";

std::string LeftPadded(std::string text, int width) {
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// Whole and half units of a margin: "%d<whole>", "%d<half>", or <alone> under one unit.
std::string HalvesText(long long v, const char* whole, const char* withHalf, const char* alone) {
    const long long q = v / 2;
    if (q == 0)
        return alone;
    return std::to_string(q) + (v % 2 ? withHalf : whole);
}

std::string QuartersText(long long v) {
    // A half point counts as a quarter stone here, so 7 splits into 1 whole and remainder 3 and
    // reads "1又3/4子". The empty text belongs to 0, which MarginText answers before calling.
    static const char* const kWithStones[] = {"子", "又1/4子", "子半", "又3/4子"};
    static const char* const kAlone[] = {"", "1/4子", "半子", "3/4子"};
    const long long q = v / 4;
    const int r = static_cast<int>(v % 4);
    return q > 0 ? std::to_string(q) + kWithStones[r] : kAlone[r];
}

} // namespace

int ParseHalfPoints(const std::string& text) {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        const int whole = TwiceOf(std::string_view(text).substr(0, dot));
        // Only a 5 right after the dot adds the half: "6.5" gives 13, but "6.25" gives 12.
        const bool half = dot + 1 < text.size() && text[dot + 1] == '5';
        return SaturatedInt(static_cast<long long>(whole) + (half ? 1 : 0));
    }
    // The first letter is enough, so "r" and "Resign" give the same code.
    if (!text.empty() && (text[0] == 'R' || text[0] == 'r'))
        return kResignMargin;
    if (!text.empty() && (text[0] == 'T' || text[0] == 't'))
        return kTimeMargin;
    return TwiceOf(text);
}

std::string HalfPointsText(int halfPoints) {
    // Negative values read as 0.0 here; MarginText is the one that writes a sign.
    if (halfPoints <= 0)
        return "0.0";
    return std::to_string(halfPoints / 2) + (halfPoints % 2 ? ".5" : ".0");
}

std::string MarginText(int halfPoints, int rule) {
    if (halfPoints == 0)
        return "<无>";
    // Widened first because the lowest int has no positive counterpart; the sign is put back as
    // text.
    const long long v = std::llabs(static_cast<long long>(halfPoints));
    const std::string sign = halfPoints < 0 ? "-" : "";
    if (rule == 1)
        return sign + QuartersText(v);
    if (rule == 3)
        return sign + HalvesText(v, "点", ".5点", "半点");
    return sign + HalvesText(v, "目", "目半", "半目");
}

std::string SizeText(int size) {
    switch (size) {
    case 9:
        return "9 X 9";
    case 13:
        return "13 X 13";
    default:
        return "19 X 19";
    }
}

std::string RankText(int code) {
    if (!IsRankCode(code))
        return kUnknownRankText;
    if (code <= 0)
        return std::to_string(1 - code) + "级";
    if (code == 1)
        return "初段";
    if (code <= 7)
        return std::to_string(code) + "段";
    if (code == 8)
        return "专业初段";
    return "专业" + std::to_string(code - 7) + "段";
}

std::string RankShortText(int code) {
    if (!IsRankCode(code))
        return kUnknownRankText;
    if (code > 7)
        return std::to_string(code - 7) + "p";
    if (code >= 1)
        return std::to_string(code) + "d";
    return std::to_string(1 - code) + "k";
}

int ParseRank(const std::string& text) {
    const std::size_t at = text.find_first_of("kKdDpP");
    if (at == std::string::npos)
        return kUnknownRank;
    // The number is what stands before the first of these letters: "5k" gives -4, "3d" gives 3 and
    // "3p" gives 10. The range is not checked, so "40k" gives -39, which RankText shows as
    // unknown.
    const long long n = NumberInText(std::string_view(text).substr(0, at));
    switch (text[at]) {
    case 'k':
    case 'K':
        return SaturatedInt(1 - n);
    case 'd':
    case 'D':
        return SaturatedInt(n);
    default:
        return SaturatedInt(n + 7);
    }
}

std::string ClockText(int seconds) {
    char text[48];
    // 3725 seconds read as 1:02:05.
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string NumberText(int n) { return std::to_string(n); }

std::string PaddedNumber(int n, int width) { return LeftPadded(std::to_string(n), width); }

std::string PaddedHex(int n, int width) {
    char text[16];
    // The cast shows a negative number as its two's complement, so -1 gives FFFFFFFF.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(n));
    return LeftPadded(text, width);
}

std::string TakeFirstWord(std::string& text) {
    std::string_view rest = text;
    while (!rest.empty() && IsWhiteSpace(rest.front()))
        rest.remove_prefix(1);
    const std::size_t end = rest.find_first_of(" \t\n\r");
    // Copied out now because rest is a view into text, which is changed below.
    std::string word(rest.substr(0, end));
    if (end == std::string_view::npos) {
        text.clear();
        return word;
    }
    rest.remove_prefix(end);
    // The blanks after the word go too, so what is left starts at the next word.
    while (!rest.empty() && IsWhiteSpace(rest.front()))
        rest.remove_prefix(1);
    text = std::string(rest);
    return word;
}

std::string TakeFirstLine(std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) {
        std::string line = std::move(text);
        // A moved-from string has no specified content, so it is emptied explicitly.
        text.clear();
        return line;
    }
    std::string line = text.substr(0, end);
    std::string_view rest = std::string_view(text).substr(end);
    // This skips more than one line end: empty lines and the indent of the next line are dropped
    // as well.
    while (!rest.empty() && IsWhiteSpace(rest.front()))
        rest.remove_prefix(1);
    text = std::string(rest);
    return line;
}

} // namespace vantor
