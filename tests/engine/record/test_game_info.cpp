// Game information: reading record texts into values and showing them, and the
// computer names it asks for.
#include "engine/record/CComputerNames.h"
#include "engine/record/GameInfo.h"
#include "engine/record/GameTexts.h"
#include "engine/record/RecordEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vantor {
namespace {

// A refused date leaves all three numbers at 0, and the text is then shown just as it was given.
TEST(GameInfoDate, OnlyAFullDateWithinRangeIsKnown) {
    struct Case {
        const char* text;
        int year, month, day;
        const char* shown;
    };
    // The accepted texts have a four-digit year, two-digit month and day, and one of three
    // separators; what follows the day is ignored. In 2008-0715xx the length suffices, but the
    // eighth character is a digit instead of the second separator.
    const Case cases[] = {
        {"2008-07-15", 2008, 7, 15, "2008年7月15日"},
        {"2008.07.15 Beijing", 2008, 7, 15, "2008年7月15日"},
        {"1999/12/31", 1999, 12, 31, "1999年12月31日"},
        {"2008-7-15", 0, 0, 0, "2008-7-15"},
        {"1999/13/01", 0, 0, 0, "1999/13/01"},
        {"0999-01-01", 0, 0, 0, "0999-01-01"},
        {"2008-07-32", 0, 0, 0, "2008-07-32"},
        {"2008_07_15", 0, 0, 0, "2008_07_15"},
        {"2008-0715xx", 0, 0, 0, "2008-0715xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, so zeros cannot be hidden by an earlier date.
        GameInfo info;
        info.SetDate(c.text);
        EXPECT_EQ(info.year, c.year);
        EXPECT_EQ(info.month, c.month);
        EXPECT_EQ(info.day, c.day);
        EXPECT_EQ(info.DateText(), c.shown);
    }
}

TEST(GameInfoResult, WinnerAndMarginFromTheText) {
    struct Case {
        const char* text;
        int winner, margin;
        const char* code;
        const char* words;
    };
    // Margins are kept in half points, so 2.5 becomes 5. Winner 1 is Black, 2 is White, 3 a draw
    // and 0 unknown. A lower-case colour letter is accepted and comes back as a capital. In B+-3
    // the margin of -6 is still stored although no winner is.
    const Case cases[] = {
        {"W+R", 2, kResignMargin, "W+R", "白中盘胜"},
        {"b+2.5", 1, 5, "B+2.5", "黑胜1又1/4子"},
        {"B+T", 1, kTimeMargin, "B+T", "黑超时胜"},
        {"w+7.5", 2, 15, "W+7.5", "白胜3又3/4子"},
        {"0", 3, 0, "0", "和局"},
        {"Void", 0, 0, "VOID", "VOID"},
        {"B+", 0, 0, "B+", "B+"},
        {"B+-3", 0, -6, "B+", "B+-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameInfo info;
        info.SetResult(c.text);
        EXPECT_EQ(info.winner, c.winner);
        EXPECT_EQ(info.margin, c.margin);
        // Without a winner the code column is not compared.
        if (c.winner != 0) {
            EXPECT_EQ(info.ResultCode(), c.code);
        }
        EXPECT_EQ(info.ResultWords(), c.words);
    }
}

TEST(GameTexts, MarginsUnderEachRule) {
    struct Case {
        int halfPoints, rule;
        const char* text;
    };
    // Rule 1 counts in stones of four half points, so 5 is one and a quarter and 6 one and a half.
    // The other rules here count two half points to the unit and differ in the word for it.
    // INT_MIN has no positive counterpart in an int, so code that negates it first would overflow;
    // halved it is -1073741824.
    const Case cases[] = {
        {5, 1, "1又1/4子"}, {2, 1, "半子"},  {1, 1, "1/4子"},  {3, 1, "3/4子"},   {8, 1, "2子"},
        {6, 1, "1子半"},    {7, 1, "1又3/4子"}, {15, 2, "7目半"}, {14, 2, "7目"},  {1, 0, "半目"},
        {-3, 3, "-1.5点"},  {4, 3, "2点"},  {1, 3, "半点"},   {0, 2, "<无>"},    {INT_MIN, 2, "-1073741824目"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarginText(c.halfPoints, c.rule), c.text) << c.halfPoints << " under rule " << c.rule;
}

TEST(GameTexts, RanksBothWays) {
    struct Case {
        int code;
        const char* text;
        const char* shortText;
    };
    // Kyu ranks run downwards from 0, so the number is 1 - code and -4 gives 5k. Codes 1 to 7 are
    // amateur dan, and from 8 on professional, with number code - 7. Code 17 would be a tenth
    // professional rank and is unknown.
    const Case cases[] = {
        {-30, "<未知>", "<未知>"}, {17, "<未知>", "<未知>"}, {0, "1级", "1k"},   {-4, "5级", "5k"},
        {1, "初段", "1d"},         {7, "7段", "7d"},          {8, "专业初段", "1p"}, {9, "专业2段", "2p"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankText(c.code), c.text) << c.code;
        EXPECT_EQ(RankShortText(c.code), c.shortText) << c.code;
        // The two unknown codes share one text, so they cannot be read back.
        if (c.code != -30 && c.code != 17) {
            EXPECT_EQ(ParseRank(c.shortText), c.code) << c.shortText;
        }
    }
    // A digit with no rank letter right after it is not a rank.
    EXPECT_EQ(ParseRank("3 0"), kUnknownRank);
}

TEST(GameTexts, HalfPointsAndNumbers) {
    EXPECT_EQ(ParseHalfPoints("6.5"), 13);
    EXPECT_EQ(ParseHalfPoints("5"), 10);
    EXPECT_EQ(ParseHalfPoints("R"), kResignMargin);
    EXPECT_EQ(ParseHalfPoints("t"), kTimeMargin);
    // A point with no digits behind it adds nothing: 3 x 2 = 6.
    EXPECT_EQ(ParseHalfPoints("3."), 6);
    EXPECT_EQ(ParseHalfPoints(""), 0);
    // Too large a number stops at the limit instead of wrapping. The negative one stops at INT_MIN
    // + 1, which is -INT_MAX, so both ends have the same size.
    EXPECT_EQ(ParseHalfPoints("99999999999"), INT_MAX);
    EXPECT_EQ(ParseHalfPoints("-99999999999.5"), INT_MIN + 1);
    EXPECT_EQ(HalfPointsText(15), "7.5");
    EXPECT_EQ(HalfPointsText(0), "0.0");
    // 3725 seconds are 3600 + 2 x 60 + 5.
    EXPECT_EQ(ClockText(3725), "1:02:05");
    EXPECT_EQ(PaddedNumber(42, 5), "00042");
    EXPECT_EQ(PaddedHex(255, 4), "00FF");
    // The width is a minimum and cuts nothing off; -1 shows as its 32 bits.
    EXPECT_EQ(PaddedHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(SizeText(13), "13 X 13");
    // A size of 7 gets the text for 19.
    EXPECT_EQ(SizeText(7), "19 X 19");
}

// Both functions change the string they are given. Taking a word also drops the blanks before and
// after it, and taking a line removes the carriage return and line feed together, so the next call
// starts on text.
TEST(GameTexts, WordsAndLinesComeOffTheFront) {
    std::string text = "  first \t second\r\nthird";
    EXPECT_EQ(TakeFirstWord(text), "first");
    EXPECT_EQ(text, "second\r\nthird");
    EXPECT_EQ(TakeFirstLine(text), "second");
    EXPECT_EQ(text, "third");
    EXPECT_EQ(TakeFirstWord(text), "third");
    EXPECT_EQ(text, "");
    std::string line = "only line";
    EXPECT_EQ(TakeFirstLine(line), "only line");
    EXPECT_EQ(line, "");
}

TEST(GameInfoValues, SizeRuleTimeHandicapKomi) {
    // One object goes through all the steps, so later checks depend on the values set before them.
    GameInfo info;
    info.SetSize(" 13 lines");
    EXPECT_EQ(info.boardSize, 13);
    info.SetSize("1");
    // A size of 1 is not taken and 19 is used.
    EXPECT_EQ(info.boardSize, 19);
    info.SetRule("japanese");
    // The rule is found whatever the case of its letters, and its text gets the usual capital.
    EXPECT_EQ(info.rule, 2);
    EXPECT_EQ(info.RuleText(), "Japanese");
    info.SetRule("Ing");
    EXPECT_EQ(info.rule, 0);
    EXPECT_EQ(info.RuleText(), "Ing");
    info.SetTime("90");
    // A plain number is shown as minutes for each side; other text is shown unchanged.
    EXPECT_EQ(info.TimeText(), "每方90分钟");
    info.SetTime("byo-yomi");
    EXPECT_EQ(info.TimeText(), "byo-yomi");
    EXPECT_EQ(info.TimeNumberText(), "byo-yomi");
    info.SetHandicap("-1 free");
    EXPECT_EQ(info.HandicapText(), "-1 free");
    info.SetHandicap("0");
    EXPECT_EQ(info.HandicapText(), "<无>");
    info.SetKomi("6.5");
    EXPECT_EQ(info.komi, 13);
    info.Reset(false);
    // Komi is in half points, so 11 is 5.5.
    EXPECT_EQ(info.komi, 11);
    EXPECT_EQ(info.ruleText, "Ing") << "the rule text is kept by a reset";
}

TEST(GameInfoValues, MarginsAndPlayerKinds) {
    GameInfo info;
    // The sign picks the winner, negative for White, and the margin is stored without it.
    info.SetResultMargin(-7);
    EXPECT_EQ(info.winner, 2);
    EXPECT_EQ(info.margin, 7);
    info.kind1 = GameInfo::kComputer;
    // The margin seen from the human's side: Black is the computer and White won by 7, so it is
    // positive.
    EXPECT_EQ(info.HumanMargin(), 7);
    // The kinds change places but White remains the winner, so now the computer has won and the
    // sign turns.
    info.SwapPlayers();
    EXPECT_EQ(info.ComputerColour(), 2);
    EXPECT_EQ(info.HumanMargin(), -7);
    info.SetResultMargin(0);
    EXPECT_EQ(info.winner, 3);
    EXPECT_EQ(info.HumanMargin(), 0);
    info.kind1 = GameInfo::kOtherKind;
    EXPECT_EQ(info.OtherKindColour(), 1);
    info.ClearOtherKind();
    EXPECT_EQ(info.kind1, GameInfo::kPerson);
    EXPECT_EQ(info.KindCode(2), 21);
    info.ResetPlayers();
    EXPECT_EQ(info.name1, "人");
    EXPECT_EQ(info.ComputerLevelCode(), 6);
}

TEST(GameInfoValues, ResetWithComputerDefaultsTakesTodayFromTheClock) {
    // A fixed date makes the result independent of the day the test runs.
    SetTodaySource([] { return LocalDate{2009, 3, 4}; });
    GameInfo info;
    info.Reset(true);
    // The source is global, so it is put back for later tests. The date text still shows the fixed
    // day because the reset stored it.
    SetTodaySource({});
    EXPECT_EQ(info.name2, "挑战者");
    EXPECT_EQ(info.name1, "") << "no computer names are known";
    EXPECT_EQ(info.kind1, GameInfo::kComputer);
    EXPECT_EQ(info.DateText(), "2009年3月4日");
}

// Lists of unequal length, with a placeholder at index 0.
class LevelNames : public CComputerNames {
public:
    LevelNames() {
        namesOfColour1 = {"-", "Black one", "Black two", "Black three"};
        namesOfColour2 = {"-", "White one"};
    }
    // Ten times the index, so that a level can never be mistaken for the index it came from.
    int LevelOfIndex(int index) const override { return 10 * index; }
};

// Only a pointer is registered, so TearDown clears it before the names are destroyed with the
// fixture.
struct WithComputerNames : ::testing::Test {
    void SetUp() override { SetComputerNames(&names); }
    void TearDown() override { SetComputerNames(nullptr); }
    LevelNames names;
};

TEST_F(WithComputerNames, NamesByLevelAndColour) {
    EXPECT_EQ(names.NameAt(3, 2), "White one") << "a shorter list gives its last name";
    // Index 4 is past the end of both lists, and then there is no last name to fall back on.
    EXPECT_EQ(names.NameAt(4, 1), "");
    EXPECT_EQ(names.Find("White one"), 1);
    EXPECT_EQ(names.LevelOfName("Black two"), 20);
    // The placeholder is in the list at index 0, yet it gives the unknown rank and not level 0.
    EXPECT_EQ(names.LevelOfName("-"), kUnknownRank);
    EXPECT_EQ(names.LevelOfName("Nobody"), kUnknownRank) << "no level is looked up for an unknown name";

    // Starts with an old entry, so filling without emptying first would show.
    struct Combo : ComboSink {
        void Empty() override { texts.clear(); }
        void AddText(const std::string& text) override { texts.push_back(text); }
        std::vector<std::string> texts{"old"};
    } combo;
    names.FillComboBox(combo, 2);
    EXPECT_EQ(combo.texts, (std::vector<std::string>{"-", "White one"}));
}

TEST_F(WithComputerNames, PlayerNamesNameTheComputerByNumber) {
    GameInfo info;
    // The number after the colon is an index into Black's list, and the prefix is matched without
    // regard to case. The display name is built anew with a capital.
    info.SetPlayerName(1, "ruvo:2");
    EXPECT_EQ(info.name1, "Black two");
    EXPECT_EQ(info.kind1, GameInfo::kComputer);
    EXPECT_EQ(info.PlayerDisplayName(1), "Ruvo:2");
    EXPECT_EQ(info.ComputerLevel(), 2);
    EXPECT_EQ(info.ComputerLevelCode(), 2);
    info.SetPlayerName(2, "Ruvo:5");
    EXPECT_EQ(info.name2, "Ruvo:5") << "beyond the names the text is the name";
    EXPECT_EQ(info.kind2, GameInfo::kPerson);
    // The computer is still Black here, so the new number changes Black's name.
    info.SetComputerGame(3);
    EXPECT_EQ(info.name1, "Black three");
}

TEST(GameInfoValues, WithoutComputerNamesTheTextIsTheName) {
    // The registered names are global; a list left behind by another test would make the checks
    // below meaningless.
    ASSERT_EQ(ComputerNames(), nullptr);
    GameInfo info;
    info.SetPlayerName(1, "Ruvo:1");
    EXPECT_EQ(info.name1, "Ruvo:1");
    EXPECT_EQ(info.kind1, GameInfo::kPerson);
    // The kind is set by hand, so the player is a computer whose name is in no list. The level is
    // then -1, and its code falls back to 6.
    info.kind1 = GameInfo::kComputer;
    EXPECT_EQ(info.ComputerLevel(), -1);
    EXPECT_EQ(info.ComputerLevelCode(), 6);
}

} // namespace
} // namespace vantor
