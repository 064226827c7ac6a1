// The texts of game information: values in half points, ranks, sizes, clock
// times and the word splitting of record texts. Chinese texts are UTF-8.
#pragma once

#include <string>

namespace vantor {

// Rank code: -30 unknown; 0 and below kyu (0 is 1 kyu); 1..7 amateur dan;
// 8 and above professional dan (n is n - 7 dan).
constexpr int kUnknownRank = -30;
// Margins in half points that stand for a win by resignation and on time.
constexpr int kResignMargin = 990;
constexpr int kTimeMargin = 991;

int ParseHalfPoints(const std::string& text);
std::string HalfPointsText(int halfPoints);
std::string MarginText(int halfPoints, int rule);
std::string SizeText(int size);

std::string RankText(int code);
std::string RankShortText(int code);
int ParseRank(const std::string& text);

std::string ClockText(int seconds);
std::string NumberText(int n);
std::string PaddedNumber(int n, int width);
std::string PaddedHex(int n, int width);

// Both remove what they return from the text.
std::string TakeFirstWord(std::string& text);
std::string TakeFirstLine(std::string& text);

} // namespace vantor
