/*
 * Pins down the exact text and number formats that the TZQGoUtils helpers produce and accept, from
 * packed board points and durations to stone lists, memo text and chat commands. Each test feeds
 * literal input straight to a helper and compares the whole result, so the tests share no state
 * and need no order among themselves. Several formats are checked in both directions, which ties
 * writer and parser together. Failure results such as -1, 0 or an output left untouched are part
 * of the contract checked here.
 */
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <set>

namespace {

using Stone = TZQGoStone;
using Mark = Stone_Mark;

TEST(UtilsTexts, PackedPointsCarryXYAndLowByte) {
    // The fields sit at bits 16, 8 and 0: 18 * 65536 + 18 * 256 + 2 = 1184258.
    EXPECT_EQ(TZQGoUtils::get_GoStoneMsgLongInt(18, 18, 2), 1184258u);
    EXPECT_EQ(TZQGoUtils::get_GoMarkMsgLongInt(3, 4, QChar(u'A')), 0x030441u);
    // Only one byte of each field travels.
    EXPECT_EQ(TZQGoUtils::get_GoStoneMsgLongInt(0x1FF, 0, 0), 0xFF0000u);
    // The top byte 0xAB belongs to no field and must be ignored; 0x12, 0x12 and 0x02 give 18, 18
    // and 2.
    const auto parts = TZQGoUtils::get_GoStoneMsgInfo(0xAB121202u);
    EXPECT_EQ(parts, (std::array<quint8, 3>{18, 18, 2}));
    EXPECT_EQ(TZQGoUtils::get_GoMarkMsgInfo(0x030441u), (std::array<quint8, 3>{3, 4, 'A'}));
}

TEST(UtilsTexts, DurationTexts) {
    // Zero and negative durations collapse to a bare "0" instead of "00:00:00". Hours are not
    // wrapped at a day and may grow past two digits, as 360000 s = 100 h shows.
    const std::pair<qint64, const char*> full[] = {
        {0, "0"}, {-5, "0"}, {3725, "01:02:05"}, {59, "00:00:59"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : full)
        EXPECT_EQ(TZQGoUtils::get_TimeStringShow(seconds), QString::fromLatin1(text)) << seconds;
    // The short form drops whole hours: 3725 s is 1 h 2 min 5 s, and only 02 and 05 appear.
    EXPECT_EQ(TZQGoUtils::get_TimeMidSecStringShow(3725), QStringLiteral("02 : 05"));
    EXPECT_EQ(TZQGoUtils::get_TimeMidSecStringShow(0), QStringLiteral("0"));

    // Parsing relies on fixed positions, so "1:02:03" fails for its missing digit, while the
    // separators may be any character: "01x02y03" is 3600 + 120 + 3 = 3723. Minutes and seconds
    // must stay below 60, and a sign is refused even where it fills a digit's place. -1 marks
    // failure because 0 is a valid duration.
    const std::pair<const char*, qint32> parsed[] = {
        {"99:59:59", 359999}, {"00:60:00", -1}, {"00:00:60", -1}, {"1:02:03", -1},
        {"01x02y03", 3723},   {"0a:00:00", -1}, {"00:-1:00", -1}, {"", -1}};
    for (const auto& [text, seconds] : parsed)
        EXPECT_EQ(TZQGoUtils::get_TimeStringToIntVal(QString::fromLatin1(text)), seconds) << text;
}

TEST(UtilsTexts, ClockTextsHaveTheirShapes) {
    // The clock moves between calls, so only the shape of these texts can be checked, not their
    // value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\S"))
                    .match(TZQGoUtils::get_NowDatetimeString())
                    .hasMatch());
    EXPECT_FALSE(TZQGoUtils::get_NowDatetimeString().contains(u'/'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}$"))
                    .match(TZQGoUtils::get_NowTimeString())
                    .hasMatch());
    // The month carries no leading zero here, unlike in the full date text: March ends in "-3",
    // not "-03".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-([1-9]|1[0-2])$"))
                    .match(TZQGoUtils::get_SysYearAndMonthStr())
                    .hasMatch());
    EXPECT_EQ(TZQGoUtils::trimDtStr(QStringLiteral("2024-03-05 09:07:41")),
              QStringLiteral("20240305090741"));
}

// The set comparison checks two things at once: both values turn up, and nothing outside 0 and 1
// does. With a fair coin, 200 draws miss one side with a chance of about 2 to the power -199, so
// the test is stable in practice.
TEST(UtilsTexts, RandomCoinGivesBothSides) {
    std::set<qint32> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(TZQGoUtils::get_RandomInt());
    EXPECT_EQ(seen, (std::set<qint32>{0, 1}));
}

TEST(UtilsTexts, MoneyGroups) {
    // Groups are counted from the right over the digits only. The sign must stay out of the count,
    // or "-123456" would become "-,123,456".
    const std::pair<const char*, const char*> cases[] = {{"999", "999"},
                                                         {"1000", "1,000"},
                                                         {"123456", "123,456"},
                                                         {"1234567", "1,234,567"},
                                                         {"-123456", "-123,456"},
                                                         {"-1234", "-1,234"},
                                                         {"-999", "-999"},
                                                         {"", ""}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(TZQGoUtils::to_splitMoneyStr(QString::fromLatin1(amount)),
                  QString::fromLatin1(text));
}

TEST(UtilsTexts, ChineseMarginCaption) {
    const QString unit = QStringLiteral("U"), join = QStringLiteral("J"),
                  half = QStringLiteral("H");
    // The margins are multiples of a quarter, which a float holds exactly, so no rounding blurs
    // the choice of fraction. The half word follows the unit after a whole number (2.5 gives
    // "2UH") but comes before it when there is none (0.5 gives "HU"). The join word appears only
    // between a whole number and a quarter fraction, as in 3.75.
    const std::pair<float, const char*> cases[] = {{0.0f, ""},     {3.75f, "3J3/4U"}, {0.5f, "HU"},
                                                   {2.5f, "2UH"},  {0.25f, "1/4U"},   {7.0f, "7U"},
                                                   {0.75f, "3/4U"}};
    for (const auto& [margin, text] : cases)
        EXPECT_EQ(TZQGoUtils::get_ChineseResultCaption(margin, unit, join, half),
                  QString::fromUtf8(text))
            << margin;
}

TEST(UtilsTexts, SplitKeepsInnerEmptyPiecesAndDropsATrailingOne) {
    const struct {
        const char* text;
        const char* separator;
        QStringList pieces;
    } cases[] = {
        {"a;;b", ";", {"a", "", "b"}}, {"1,2;", ";", {"1,2"}},         {";a", ";", {"", "a"}},
        {"abc", ",", {"abc"}},         {"a::b:c", "::", {"a", "b:c"}},
    };
    for (const auto& c : cases) {
        TZQGoDArray pieces;
        // Starts at a value no split can yield, so a count that was never written would show.
        qint32 count = -1;
        TZQGoUtils::to_getStrBySplit(QString::fromLatin1(c.text), QString::fromLatin1(c.separator),
                                     pieces, count);
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_EQ(count, c.pieces.size());
    }
    // Empty input leaves both outputs as they were, so a caller that reuses them still sees the
    // old pieces and count.
    TZQGoDArray untouched{QStringLiteral("keep")};
    qint32 count = 7;
    TZQGoUtils::to_getStrBySplit(QString(), QStringLiteral(";"), untouched, count);
    EXPECT_EQ(untouched, QStringList{QStringLiteral("keep")});
    EXPECT_EQ(count, 7);
}

TEST(UtilsTexts, RecentResultsDigits) {
    qint32 size = 0;
    TZQGoDInteger results;
    // A character that is not a digit counts as a result of 0 rather than being skipped, which
    // keeps the positions: "21x0" gives four entries.
    TZQGoUtils::to_getScrIDFromNetStr(QStringLiteral("21x0"), size, results);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(results, (TZQGoDInteger{2, 1, 0, 0}));
}

TEST(UtilsTexts, StoneListRoundTrip) {
    const QList<Stone> stones = {{3, 3, 1}, {15, 15, 2}, {0, 18, 1}};
    const QString text = TZQGoUtils::to_getStringByStoneList(stones);
    // Every stone ends with a semicolon, the last one too, so another element can be appended
    // directly, as is done below.
    EXPECT_EQ(text, QStringLiteral("3,3,1;15,15,2;0,18,1;"));
    // The cast gives the null pointer a list type; a bare nullptr would not tell which element
    // type is meant.
    EXPECT_EQ(TZQGoUtils::to_getStringByStoneList(static_cast<const QList<Stone>*>(nullptr)),
              QString());

    const auto parsed = TZQGoUtils::to_getStoneListByString<Stone>(text + QStringLiteral("4,4;"));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 3); // the element of two parts is skipped
    EXPECT_EQ(parsed->at(1).pos_x, 15);
    EXPECT_EQ(parsed->at(1).st_color, 2);

    // Lists of owned stones serialise the same way.
    std::vector<std::unique_ptr<Stone>> owned;
    owned.push_back(std::make_unique<Stone>(1, 2, 1));
    EXPECT_EQ(TZQGoUtils::to_getStringByStoneList(owned), QStringLiteral("1,2,1;"));
}

TEST(UtilsTexts, ListParsersRefuseNonIntegersWithoutThrowing) {
    // One non-numeric coordinate rejects the whole list, even though the first stone is valid.
    // This is stricter than a wrong number of parts, which drops just that element.
    EXPECT_FALSE(TZQGoUtils::to_getStoneListByString<Stone>(QStringLiteral("1,2,1;x,2,1;")));
    EXPECT_FALSE(TZQGoUtils::to_getMarkListByString<Mark>(QStringLiteral("1,y,A;")));
    // Empty text is a valid empty list, not a failure, so callers must test the result itself
    // before its size.
    const auto empty = TZQGoUtils::to_getStoneListByString<Stone>(QString());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(UtilsTexts, MarkListRoundTrip) {
    // The fourth value, 5 in the first mark, never reaches the text, so a mark does not survive
    // the trip in full; parsing sets imgindex to 0.
    const QList<Mark> marks = {{2, 3, QChar(u'A'), 5}, {4, 5, QChar(u'甲'), 0}};
    const QString text = TZQGoUtils::to_getStringByMarkList(marks);
    EXPECT_EQ(text, QStringLiteral("2,3,A;4,5,甲;"));
    // A mark holds a single character, so only the first of "AB" is kept.
    const auto parsed = TZQGoUtils::to_getMarkListByString<Mark>(QStringLiteral("2,3,AB;"));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1);
    EXPECT_EQ(parsed->at(0).adchr, QChar(u'A'));
    EXPECT_EQ(parsed->at(0).imgindex, 0);
}

TEST(UtilsTexts, MemoLines) {
    // A widget needs a running QApplication, which has to exist before this test starts.
    QPlainTextEdit memo;
    bool hasText = true;
    memo.setPlainText(QStringLiteral("  \n"));
    EXPECT_EQ(TZQGoUtils::get_MemoLinesString(&memo, hasText), QString());
    EXPECT_FALSE(hasText);

    // Line breaks leave the memo as carriage returns, and the one at the end is kept.
    memo.setPlainText(QStringLiteral("a\n"));
    EXPECT_EQ(TZQGoUtils::get_MemoLinesString(&memo, hasText), QStringLiteral("a\r"));
    EXPECT_TRUE(hasText);

    // A null memo still writes the flag; it was true from the call before.
    EXPECT_EQ(TZQGoUtils::get_MemoLinesString(static_cast<QPlainTextEdit*>(nullptr), hasText),
              QString());
    EXPECT_FALSE(hasText);

    // The final carriage return ends a line without opening another, while the empty line in the
    // middle is kept.
    TZQGoUtils::put_StringsToMemo(QStringLiteral("one\r\rthree\r"), &memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("one\n\nthree"));
    TZQGoUtils::put_StringsToMemo(QString(), &memo);
    EXPECT_EQ(memo.toPlainText(), QString());
}

TEST(UtilsTexts, ChatSyntax) {
    // The slash must be the very first character and digits must fill the rest, so even a leading
    // space makes the text ordinary chat.
    const std::pair<const char*, qint32> rooms[] = {
        {"/1203", 1203}, {"/", -1}, {"1203", -1}, {"/12a", -1}, {" /5", -1}};
    for (const auto& [text, room] : rooms)
        EXPECT_EQ(TZQGoUtils::parse_ChatMsgIsToRoom(QString::fromLatin1(text)), room) << text;

    // Unlike the room form, surrounding spaces are trimmed here. 0 means "no command", so "///"
    // and "///x" give the same answer as plain text.
    const std::pair<const char*, qint32> commands[] = {
        {"  ///42 ", 42}, {"///", 0}, {"//42", 0}, {"///x", 0}};
    for (const auto& [text, code] : commands)
        EXPECT_EQ(TZQGoUtils::parse_ChatMsgIsCmd(QString::fromLatin1(text)), code) << text;

    QString message = QStringLiteral("unchanged");
    // The form with a message takes exactly five digits and hands back what follows them:
    // "///12345hello" splits into 12345 and "hello".
    EXPECT_EQ(TZQGoUtils::parse_ChatMsgIsCmd(QStringLiteral("///12345hello"), message), 12345);
    EXPECT_EQ(message, QStringLiteral("hello"));
    message = QStringLiteral("unchanged");
    // Four digits are too few, and the caller's message must survive both refusals.
    EXPECT_EQ(TZQGoUtils::parse_ChatMsgIsCmd(QStringLiteral("///1234x"), message), 0);
    EXPECT_EQ(TZQGoUtils::parse_ChatMsgIsCmd(QStringLiteral("///1234"), message), 0);
    EXPECT_EQ(message, QStringLiteral("unchanged"));
    EXPECT_EQ(TZQGoUtils::parse_ChatMsgIsCmd(QStringLiteral("///12345"), message), 12345);
    EXPECT_EQ(message, QString());
}

TEST(UtilsTexts, Utf8RoundTripReplacesLoneSurrogates) {
    // U+D800 is half of a surrogate pair and has no UTF-8 encoding. It comes back as the
    // replacement character U+FFFD, and the text after it is not lost.
    const QString text = QStringLiteral("棋 ok ") + QChar(0xD800) + QStringLiteral("!");
    EXPECT_EQ(TZQGoUtils::cvtStringToUTF8String(text),
              QStringLiteral("棋 ok ") + QChar(0xFFFD) + QStringLiteral("!"));
}

} // namespace
