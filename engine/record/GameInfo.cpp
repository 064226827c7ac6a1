/*
 * Turns the texts of a game record into values and the values back into texts. The setters for
 * date, rule, time, handicap, komi and result also keep the source text, and several of the text
 * getters fall back to it when the value says that nothing usable was parsed. Players are held as
 * a kind and a name per colour, and a computer player is tied to its entry in the computer name
 * list by that name. Half points are the unit of komi and margin throughout.
 */
#include "engine/record/GameInfo.h"

#include "engine/record/CComputerNames.h"
#include "engine/record/GameTexts.h"
#include "engine/record/RecordEnvironment.h"
#include "engine/record/RecordText.h"

#include <cstdio>
#include <cstdlib>

namespace vantor {

namespace {
const char kChallenger[] = "挑战者";
const char kComputerPrefix[] = "Ruvo";

bool IsDateSeparator(char c) { return c == '-' || c == '.' || c == '/'; }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }
} // namespace

int PlayerKindCode(int kind) {
    switch (kind) {
    case 0:
        return 20;
    case 1:
        return 21;
    default:
        return 22;
    }
}

void GameInfo::Reset(bool computerDefaults) {
    year = month = day = 0;
    dateText.clear();
    extraTexts1 = {};
    kind1 = kind2 = 0;
    name1.clear();
    name2.clear();
    computerLevel = 4;
    boardSize = 19;
    rule = 1;
    time = 0;
    handicap = 0;
    komi = 11;
    extraTexts2 = {};
    resultText.clear();
    winner = margin = 0;
    rank1 = rank2 = kUnknownRank;
    extraValues = {};
    // The values above already describe two persons at level 4; with the flag, colour 1 becomes
    // the computer and the date becomes today's.
    if (computerDefaults) {
        SetComputerGame(4);
        SetToday();
    }
}

void GameInfo::SetComputerGame(int level) {
    computerLevel = level;
    kind1 = kComputer;
    kind2 = kPerson;
    name1 = ComputerNameAt(level, 1);
    name2 = kChallenger;
}

void GameInfo::SetToday() {
    const LocalDate today = Today();
    year = today.year;
    month = today.month;
    day = today.day;
}

void GameInfo::SetDate(const std::string& text) {
    dateText = text;
    year = month = day = 0;
    // The length test also makes text[4] valid. At least ten characters are needed, so "2024-1-5"
    // stays text only, while "2024-01-05" is split into its three numbers.
    if (text.size() < 10 || !IsDateSeparator(text[4]))
        return;
    const int y = NumberInText(std::string_view(text).substr(0, 4));
    const std::string_view rest = std::string_view(text).substr(5);
    // The second separator is searched for on its own and need not match the first.
    const std::size_t cut = rest.find_first_of("-./");
    if (!InRange(y, 1000, 2100) || cut == std::string_view::npos)
        return;
    const int m = NumberInText(rest.substr(0, cut));
    const int d = NumberInText(rest.substr(cut + 1));
    if (!InRange(m, 1, 12) || !InRange(d, 1, 31))
        return;
    // Stored only after every part has passed, so year 0 means no usable date and DateText returns
    // the text as it was given.
    year = y;
    month = m;
    day = d;
}

std::string GameInfo::DateText() const {
    if (year == 0)
        return dateText;
    char text[64];
    std::snprintf(text, sizeof text, "%04d年%d月%d日", year, month, day);
    return text;
}

void GameInfo::SetSize(const std::string& text) {
    boardSize = NumberInText(text);
    // A size outside 2..19 becomes 19 rather than being refused.
    if (!InRange(boardSize, 2, 19))
        boardSize = 19;
}

void GameInfo::SetRule(const std::string& text) {
    static const char* const kRuleNames[] = {"CHI", "JAP", "GOE"};
    ruleText = text;
    rule = 0;
    // Only the first three letters count, so "Japanese" matches JAP and gives rule 2. Without a
    // match rule stays 0, and RuleText returns the stored text.
    const std::string head = UpperCased(std::string_view(text).substr(0, 3));
    for (int i = 0; i < 3; ++i)
        if (head == kRuleNames[i])
            rule = i + 1;
}

std::string GameInfo::RuleText() const {
    static const char* const kRuleTexts[] = {"Chinese", "Japanese", "GOE"};
    return InRange(rule, 1, 3) ? kRuleTexts[rule - 1] : ruleText;
}

void GameInfo::SetTime(const std::string& text) {
    timeText = text;
    time = NumberInText(text);
}

std::string GameInfo::TimeText() const {
    return time != 0 ? "每方" + std::to_string(time) + "分钟" : timeText;
}

std::string GameInfo::TimeNumberText() const { return time != 0 ? std::to_string(time) : timeText; }

void GameInfo::SetHandicap(const std::string& text) {
    handicapText = text;
    handicap = NumberInText(text);
}

std::string GameInfo::HandicapText() const {
    if (handicap < 0)
        return handicapText;
    // Positive values share one wording, without the number of stones.
    return handicap == 0 ? "<无>" : "让子";
}

void GameInfo::SetKomi(const std::string& text) {
    komiText = text;
    // "5.5" becomes 11, the same value that Reset sets.
    komi = ParseHalfPoints(text);
}

void GameInfo::SetResult(const std::string& text) {
    resultText = UpperCased(text);
    winner = margin = 0;
    if (resultText.empty())
        return;
    // The first character alone decides a draw, before the colour letter is looked at.
    if (resultText[0] == '0') {
        winner = 3;
        return;
    }
    const char first = resultText[0];
    // A decided result needs a colour letter, a plus and at least one character after it. "B+3.5"
    // gives winner 1 and margin 7; "W+R" gives winner 2 and kResignMargin.
    if (resultText.size() <= 2 || (first != 'B' && first != 'W') || resultText[1] != '+')
        return;
    margin = ParseHalfPoints(resultText.substr(2));
    // A negative margin leaves winner at 0, so ResultCode and ResultWords return the text instead.
    if (margin >= 0)
        winner = first == 'B' ? 1 : 2;
}

std::string GameInfo::ResultCode() const {
    if (winner == 3)
        return "0";
    if (winner != 1 && winner != 2)
        return resultText;
    const std::string head = winner == 1 ? "B+" : "W+";
    // The two codes must be tested before the number is formatted, or a resignation would read as
    // 495.0 and a loss on time as 495.5.
    if (margin == kResignMargin)
        return head + "R";
    if (margin == kTimeMargin)
        return head + "T";
    return head + HalfPointsText(margin);
}

std::string GameInfo::ResultWords() const {
    if (winner == 0)
        return resultText;
    if (winner == 3)
        return "和局";
    const std::string colour = winner == 1 ? "黑" : "白";
    if (margin == kResignMargin)
        return colour + "中盘胜";
    if (margin == kTimeMargin)
        return colour + "超时胜";
    return colour + "胜" + MarginText(margin, rule);
}

// Above 0 colour 1 wins, below 0 colour 2, and 0 is a draw. The value is widened before llabs
// because the lowest int has no positive counterpart; SaturatedInt brings it back into range.
void GameInfo::SetResultMargin(int signedMargin) {
    winner = signedMargin > 0 ? 1 : signedMargin == 0 ? 3 : 2;
    margin = SaturatedInt(std::llabs(static_cast<long long>(signedMargin)));
}

int GameInfo::HumanMargin() const {
    if (winner != 1 && winner != 2)
        return 0;
    // 3 - winner is the losing colour, so the margin is positive when the computer holds it and
    // negative otherwise.
    return ComputerColour() == 3 - winner ? margin : -margin;
}

void GameInfo::SetPlayerName(int colour, const std::string& text) {
    const int side = colour == 1 ? 1 : 2;
    const std::size_t colon = text.find(':');
    // The prefix, a colon and a number pick a computer player from the name list and set the kind
    // as well. A number outside 1..ComputerNameCount() falls through: the whole text becomes the
    // name and the kind stays as it was.
    if (colon != std::string::npos && UpperCased(text.substr(0, colon)) == UpperCased(kComputerPrefix)) {
        const int number = NumberInText(std::string_view(text).substr(colon + 1));
        if (number > 0 && number <= ComputerNameCount()) {
            NameOf(side) = ComputerNameAt(number, side);
            KindOf(side) = kComputer;
            return;
        }
    }
    NameOf(side) = text;
}

std::string GameInfo::PlayerDisplayName(int colour) const {
    const int side = colour == 1 ? 1 : 2;
    if (KindOf(side) == kComputer) {
        const int index = FindComputerName(NameOf(side));
        if (index != 0)
            return std::string(kComputerPrefix) + ":" + std::to_string(index);
    }
    return NameOf(side);
}

int GameInfo::ColourOfKind(int kind) const {
    // Colour 1 is tested first, so it is the answer when both players are of this kind; 0 means
    // neither is.
    if (kind1 == kind)
        return 1;
    return kind2 == kind ? 2 : 0;
}

int GameInfo::ComputerLevel() const {
    if (ComputerColour() == 0)
        return -1;
    const int index = FindComputerName(name1);
    return index >= 0 ? index : FindComputerName(name2);
}

int GameInfo::ComputerLevelCode() const {
    if (ComputerColour() == 0)
        return 6;
    const int index = ComputerLevel();
    if (index == 0)
        return 9;
    // Levels 1 to 5 and 7 are their own codes, 0 has become 9 above, and the rest share 6 with
    // games that have no computer player.
    return InRange(index, 1, 5) || index == 7 ? index : 6;
}

int GameInfo::KindCode(int colour) const { return PlayerKindCode(KindOf(colour == 1 ? 1 : 2)); }

void GameInfo::ResetPlayers() {
    kind1 = kind2 = kPerson;
    name1 = name2 = "人";
}

void GameInfo::SwapPlayers() {
    std::swap(kind1, kind2);
    std::swap(name1, name2);
}

void GameInfo::ClearOtherKind() {
    // Expects one of the two players to be of kOtherKind: when colour 1 is not, colour 2 is made a
    // person without a test.
    if (kind1 == kOtherKind)
        kind1 = kPerson;
    else
        kind2 = kPerson;
}

} // namespace vantor
