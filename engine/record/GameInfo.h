// The game information block of a record: date, players and their kinds,
// board size, rule, time, handicap, komi and result, each as a value and,
// where it was read from a text, as that text. Colour 1 is black.
#pragma once

#include <array>
#include <string>

namespace vantor {

struct GameInfo {
    // Player kinds.
    static constexpr int kPerson = 0;
    static constexpr int kComputer = 1;
    static constexpr int kOtherKind = 2;

    int year = 0, month = 0, day = 0;
    std::string dateText;
    std::array<std::string, 2> extraTexts1;
    int kind1 = 0, kind2 = 0;
    std::string name1, name2;
    int computerLevel = 4;
    int boardSize = 19;
    // 1 Chinese, 2 Japanese, 3 GOE, 0 other.
    int rule = 1;
    // Minutes a side; 0 when given only as text.
    int time = 0;
    std::string ruleText, timeText;
    // Below 0 when given only as text.
    int handicap = 0;
    // Half points.
    int komi = 11;
    std::string handicapText, komiText;
    std::array<std::string, 2> extraTexts2;
    std::string resultText;
    // 0 unknown, 1 or 2 that colour, 3 a draw.
    int winner = 0;
    // Half points, or the resignation and time codes.
    int margin = 0;
    int rank1 = -30, rank2 = -30;
    std::array<int, 8> extraValues{};

    GameInfo() { Reset(false); }

    void Reset(bool computerDefaults);
    void SetComputerGame(int level);
    void SetToday();

    void SetDate(const std::string& text);
    std::string DateText() const;
    void SetSize(const std::string& text);
    void SetRule(const std::string& text);
    std::string RuleText() const;
    void SetTime(const std::string& text);
    std::string TimeText() const;
    std::string TimeNumberText() const;
    void SetHandicap(const std::string& text);
    std::string HandicapText() const;
    void SetKomi(const std::string& text);

    void SetResult(const std::string& text);
    std::string ResultCode() const;
    std::string ResultWords() const;
    void SetResultMargin(int signedMargin);
    int HumanMargin() const;

    void SetPlayerName(int colour, const std::string& text);
    std::string PlayerDisplayName(int colour) const;
    int ComputerColour() const { return ColourOfKind(kComputer); }
    int OtherKindColour() const { return ColourOfKind(kOtherKind); }
    int ComputerLevel() const;
    int ComputerLevelCode() const;
    int KindCode(int colour) const;
    void ResetPlayers();
    void SwapPlayers();
    void ClearOtherKind();
    std::string NameOfColour1() const { return name1; }
    std::string NameOfColour2() const { return name2; }

private:
    int ColourOfKind(int kind) const;
    int& KindOf(int colour) { return colour == 1 ? kind1 : kind2; }
    int KindOf(int colour) const { return colour == 1 ? kind1 : kind2; }
    std::string& NameOf(int colour) { return colour == 1 ? name1 : name2; }
    const std::string& NameOf(int colour) const { return colour == 1 ? name1 : name2; }
};

// A player kind as a code: 0 gives 20, 1 gives 21, any other 22.
int PlayerKindCode(int kind);

} // namespace vantor
