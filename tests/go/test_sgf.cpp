/*
 * Checks TZQGoSGFInfo in both directions: records filled in by hand must produce exact SGF text,
 * and SGF texts must load into the expected stones, labels and header fields. Loading reports 1
 * for success and -1 for failure, and in stone_id the point (-1, -1) marks a pass while (-2, -2)
 * marks a move without a usable point. Later tests cover result codes and their display texts,
 * several records joined into one string, and files in temporary folders with their names and
 * encodings. Tests that compare display texts keep a GoTestTexts object in scope during the
 * lookups, and a key without a text shows up as the key in angle brackets.
 */
#include "GoTestTexts.h"
#include "go/CZQGoSGFInfo.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Empty header fields are still written, as a name with empty brackets, and the handicap as 0. The
// order of the properties counts, since the comparison is on the whole string.
const QString EmptyRecord = QStringLiteral(
    "(;GM[1]FF[4]AP[ZQGO:SGFParser]SZ[19]GN[]RU[]DT[]RE[]PC[]PB[]BR[]PW[]WR[]TM[]KM[]HA[0])");

// Uses EXPECT because ASSERT needs a function returning void. The record therefore comes back even
// after an unexpected result, and the text in the message tells which input it was.
TZQGoSGFInfo read_Record(const QString& text, int expected = 1) {
    TZQGoSGFInfo record;
    EXPECT_EQ(record.loadFromString(text, false), expected) << text.toStdString();
    return record;
}

// Drops the colours, so a test that cares about them has to check st_color separately.
QList<QPoint> points_Of(const QList<TZQGoStone>& stones) {
    QList<QPoint> points;
    for (const TZQGoStone& s : stones)
        points.append(QPoint(s.pos_x, s.pos_y));
    return points;
}

// Succeeds only if all bytes were accepted. The file closes when it goes out of scope, so the
// caller can read it straight away.
bool write_File(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

TEST(GoSgfWriter, EmptyRecordWritesTheFixedHead) {
    TZQGoSGFInfo record;
    record.initial_sgf();
    EXPECT_EQ(record.create_SgfString(), EmptyRecord);
}

TEST(GoSgfWriter, RoundTripKeepsHeaderSetupLabelsAndMoves) {
    GoTestTexts texts;
    TZQGoSGFInfo record;
    record.initial_sgf();
    record.game_road = 13;
    // An unescaped ']' would end the value early, and a lone backslash would swallow the character
    // after it.
    record.game_black = QStringLiteral("a]b\\c");
    record.game_white = QStringLiteral("白棋 (w)");
    record.game_name = QStringLiteral("final; round");
    record.game_rule = QStringLiteral("jpn");
    record.game_bgmode = QStringLiteral("6.5");
    record.game_hate = 2;
    record.setYieldStones({{3, 3}, {9, 9}});
    record.add_stones.append(TZQGoStone(6, 6, GoColorWhite));
    record.setAddMarks(
        {Stone_Mark{2, 4, QLatin1Char(']'), 0}, Stone_Mark{0, 12, QLatin1Char('B'), 0}});
    // The middle move, at (-1, -1), is a pass.
    record.setStones({TZQGoStone(2, 10, GoColorBlack), TZQGoStone(-1, -1, GoColorWhite),
                      TZQGoStone(12, 0, GoColorBlack)});

    const QString text = record.create_SgfString();
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    // Column comes before row: (2, 4) is "ce", (0, 12) is "am" and (12, 0) is "ma". The pass
    // becomes "tt", and the label ']' gets a backslash.
    EXPECT_TRUE(
        text.contains(QStringLiteral("AB[dd][jj]AW[gg]LB[ce:\\]][am:B];B[ck];W[tt];B[ma])")));

    const TZQGoSGFInfo back = read_Record(text);
    EXPECT_EQ(back.game_road, 13);
    EXPECT_EQ(back.game_black, record.game_black);
    EXPECT_EQ(back.game_white, record.game_white);
    EXPECT_EQ(back.game_name, record.game_name);
    EXPECT_EQ(back.game_hate, 2);
    EXPECT_EQ(back.yield_stones, (QList<QPoint>{{3, 3}, {9, 9}}));
    // The reader lists black setup points in add_stones as well as in yield_stones, so this
    // equality also needs setYieldStones to have put its two points there before the white stone
    // was added.
    EXPECT_EQ(back.add_stones, record.add_stones);
    EXPECT_EQ(back.add_marks, record.add_marks);
    ASSERT_EQ(back.stone_id.size(), 3);
    EXPECT_EQ(points_Of(back.stone_id), (QList<QPoint>{{2, 10}, {-1, -1}, {12, 0}}));
    EXPECT_EQ(back.stone_id[1].st_color, GoColorWhite);
    // The reader keeps the text it was given, with its escapes.
    EXPECT_EQ(back.SGF_String, text);
}

TEST(GoSgfWriter, NeverWritesAPointOffTheBoard) {
    TZQGoSGFInfo record;
    record.initial_sgf();
    record.game_road = 9;
    // Indices run from 0 to 8 on this board, so only (8, 8), written "ii", survives.
    record.setAddStones({TZQGoStone(-1, -1, GoColorBlack), TZQGoStone(9, 0, GoColorWhite),
                         TZQGoStone(8, 8, GoColorWhite)});
    record.setAddMarks(
        {Stone_Mark{-1, -1, QLatin1Char('A'), 0}, Stone_Mark{3, 20, QLatin1Char('B'), 0}});
    // One bad coordinate is enough to turn a move into a pass. Unlike setup stones, moves are not
    // dropped, so the sequence keeps its length.
    record.setStones({TZQGoStone(9, 2, GoColorBlack), TZQGoStone(4, -3, GoColorWhite)});
    const QString text = record.create_SgfString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("HA[0]AW[ii];B[tt];W[tt])"))) << text.toStdString();
    // With no mark left, the LB name must go too, as an SGF property needs at least one value.
    EXPECT_TRUE(record.create_AdMkSgfString(record.add_marks).isEmpty());
}

TEST(GoSgfReader, PointsPassesAndNodes) {
    // "tt" and the off-board "ZZ" read as passes (-1, -1), while the empty value and the single
    // letter give (-2, -2). The ';' and the escaped ']' inside the comment do not end anything, a
    // node with only a comment adds no move, and blanks around and inside "c c" are ignored.
    const TZQGoSGFInfo record = read_Record(
        QStringLiteral("(;SZ[9];B[tt];W[];B[c];W[ee]C[a comment; with \\] inside];C[only a comment]"
                       ";B[ZZ];W[aa]B[bb];B [ c c ])"));
    EXPECT_EQ(points_Of(record.stone_id),
              (QList<QPoint>{{-1, -1}, {-2, -2}, {-2, -2}, {4, 4}, {-1, -1}, {1, 1}, {2, 2}}));
    // The last B or W property of a node wins.
    EXPECT_EQ(record.stone_id[5].st_color, GoColorBlack);
}

TEST(GoSgfReader, SetupStonesAndLabels) {
    // On 9 lines "pp" is column 15 and falls away, as does the empty point. Of the labels, "c" has
    // no colon and "tt" is off the board, which leaves two. The blanks around the colon do not
    // become part of the label.
    const TZQGoSGFInfo record = read_Record(QStringLiteral(
        "(;GM[1]SZ[9]AB[dd] [ pp ] []AW[dd]LB[aa:X][bb : Y][c]LB[tt:Z]HA[2];B[ee])"));
    // An AB point is expected in both lists: "dd" is in yield_stones and is also the first entry
    // of add_stones, ahead of the white stone that AW puts on the same point.
    EXPECT_EQ(record.yield_stones, (QList<QPoint>{{3, 3}}));
    EXPECT_EQ(points_Of(record.add_stones), (QList<QPoint>{{3, 3}, {3, 3}}));
    EXPECT_EQ(record.add_stones[1].st_color, GoColorWhite);
    ASSERT_EQ(record.add_marks.size(), 2);
    EXPECT_EQ(record.add_marks[1], (Stone_Mark{1, 1, QLatin1Char('Y'), 0}));

    // pp lies off a 9-line board: a 19-line board keeps it.
    const TZQGoSGFInfo big = read_Record(QStringLiteral("(;SZ[19]AB[dd][pp])"));
    EXPECT_EQ(big.yield_stones, (QList<QPoint>{{3, 3}, {15, 15}}));
    EXPECT_EQ(big.add_stones.size(), 2);
}

TEST(GoSgfReader, FollowsTheMainLine) {
    // At each branch the first variation is followed: aa, bb, cc, dd. The siblings ee and ff are
    // skipped, and so is the second game tree with hh.
    const TZQGoSGFInfo record = read_Record(
        QStringLiteral("(;SZ[9];B[aa](;W[bb];B[cc](;W[dd])(;W[ee]))(;W[ff];B[gg]))(;SZ[9];B[hh])"));
    EXPECT_EQ(points_Of(record.stone_id), (QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(GoSgfReader, SizesAndFailures) {
    // The size is checked after failures too: SZ[21] is refused but stays in game_road, while the
    // unreadable "nine" leaves the default 19. A value cut off before its bracket does not count,
    // so "SZ[9" also gives 19, and of two SZ properties the last one wins.
    struct Case {
        const char* text;
        int result;
        int size;
    } const cases[] = {
        {"(;GM[1])", 1, 19}, {"(;SZ[13])", 1, 13},    {"(;SZ[21];B[aa])", -1, 21},
        {"(;SZ[8])", -1, 8}, {"(;SZ[nine])", -1, 19}, {"(;SZ[9]HA[x])", -1, 9},
        {"(;SZ[9])", 1, 9},  {"(;GM[1]SZ[9", 1, 19},  {"(;SZ[9]SZ[11])", 1, 11},
    };
    for (const Case& c : cases) {
        TZQGoSGFInfo record;
        EXPECT_EQ(record.loadFromString(QString::fromUtf8(c.text), false), c.result) << c.text;
        EXPECT_EQ(record.game_road, c.size) << c.text;
    }
    TZQGoSGFInfo record;
    EXPECT_EQ(record.loadFromString(QStringLiteral("(;SZ[9]"), false), -1); // 7 characters
    // A string that fails to load is still kept in SGF_String, whereas loadFromFile leaves it
    // empty on failure.
    EXPECT_EQ(record.SGF_String, QStringLiteral("(;SZ[9]"));
}

TEST(GoSgfReader, ResultBecomesItsDisplayText) {
    // Placeholders match in either case, here %s1% for the score and %S2% for the unit. The jpn
    // rule picks the unit text, and the plus sign picks the text for a black win.
    GoTestTexts texts({{"GAME_RES_BKW", "Black wins by %s1%%S2%"}, {"MSG_GAMEOVERJPN", " points"}});
    TZQGoSGFInfo record = read_Record(QStringLiteral("(;SZ[19]RU[jpn]RE[BC+3.5])"));
    EXPECT_EQ(record.game_result, QStringLiteral("Black wins by 3.5 points"));
    // Loading replaces the code in game_result, so a later save writes the display text instead of
    // BC+3.5.
    EXPECT_TRUE(record.create_SgfString().contains(QStringLiteral("RE[Black wins by 3.5 points]")));
}

TEST(GoSgfResults, SaveStringsAndOutcomes) {
    // The winner gives the sign, + for B and - for W, in either case. A positive score is appended
    // to BC, so W with 7 gives "BC-7", while zero and some negative numbers select codes of their
    // own, of which ST and SJT carry no sign. Other numbers such as -4, and text that is not a
    // number, give NOUSE.
    struct Save {
        const char* winner;
        const char* score;
        const char* value;
    } const saves[] = {
        {"b", "2.5", "BC+2.5"}, {"W", "7", "BC-7"},  {"B", "0", "ST"},   {"W", "-1", "BM-"},
        {"B", "-2", "BT+"},     {"W", "-2", "BT-"},  {"B", "-3", "BJ+"}, {"W", "-6", "SJT"},
        {"B", "-4", "NOUSE"},   {"B", "x", "NOUSE"},
    };
    for (const Save& s : saves)
        EXPECT_EQ(TZQGoSGFInfo::get_GMResultSaveString(s.winner, s.score), QLatin1String(s.value))
            << s.winner << s.score;

    // A plus sign means 1 and a minus sign 2, with ST as 3 and SJT as 9. Unknown codes fall back
    // to 2, and STX shows that ST has to match as a whole.
    struct Outcome {
        const char* value;
        int outcome;
    } const outcomes[] = {{"st", 3},     {"SJT", 9},  {"BM+", 1},   {"bt+", 1}, {"BT-", 2},
                          {"BC+1.5", 1}, {"BC-3", 2}, {"NOUSE", 2}, {"STX", 2}};
    for (const Outcome& o : outcomes)
        EXPECT_EQ(TZQGoSGFInfo::get_GMBKResultInteger(o.value), o.outcome) << o.value;
}

TEST(GoSgfResults, DisplayTexts) {
    const QMap<QString, QString> words{{"GAME_RES_WTW", "W+%S1%%S2%"},
                                       {"MSG_GAMEOVERCHN", "z"},
                                       {"MSG_GAMEOVERJPN", "m"},
                                       {"MSG_CHNRESPREOVER", "&"}};
    // Rule 1 takes the unit "z" and rule 2 the unit "m". Edition "1" with rule 1 also writes
    // quarters as a fraction, so 3.75 becomes 3, the "&" text and 3/4. A score that is not a
    // number is put in as it stands, and codes without a text, such as BJ+ and B, come back
    // unchanged.
    struct Case {
        const char* edition;
        const char* value;
        int rule;
        const char* text;
    } const cases[] = {
        {"0", "BC-3.75", 1, "W+3.75z"},
        {"1", "BC-3.75", 1, "W+3&3/4z"},
        {"1", "bc-2.5", 2, "W+2.5m"},
        {"0", "BC-x", 1, "W+xz"},
        {"0", "ST", 1, "<MSG_GAMESTANDOFF>"},
        {"0", "SJT", 1, "<MSG_NTMNGSTANDOFF>"},
        {"0", "bm-", 1, "<MSG_BLACKMIDLOSS>"},
        {"0", "NOUSE", 1, "<GAME_RES_NOUSE>"},
        {"0", "BJ+", 1, "BJ+"},
        {"0", "B", 1, "B"},
    };
    for (const Case& c : cases) {
        // Work on a copy, since each case sets its own APP_LV.
        QMap<QString, QString> map = words;
        map.insert("APP_LV", c.edition);
        GoTestTexts texts(map);
        EXPECT_EQ(TZQGoSGFInfo::get_GMResultString(c.value, c.rule), QString::fromUtf8(c.text))
            << c.value;
    }
}

TEST(GoSgfRecord, BaseInfoAndDate) {
    GoTestTexts texts;
    TZQGoSGFInfo record = read_Record(QStringLiteral(
        "(;SZ[19]PB[bk]BR[5d]PW[wt]WR[3k]GN[cup]RU[chn]HA[3]DT[2024-05-06 10:11:12]RE[ST];B[aa])"));
    // The chn rule decides both the rule line and the unit behind the handicap. The count is the
    // number of moves, and RE[ST] already became its display text on loading.
    EXPECT_EQ(record.get_SGFBaseInfoList(),
              (QStringList{"<CAP_BLACK>: bk( 5d )", "<CAP_WHITE>: wt( 3k )", "cup",
                           "<CAP_RULE_CHN>", "<GAME_YIELDCAP> : 3<MSG_GAMEOVERCHN>",
                           "<CAP_SGFCOUNT>: 1", "<CAP_SGFRESULT>: <MSG_GAMESTANDOFF>"}));
    EXPECT_EQ(record.get_SgfDate(), QStringLiteral("2024-05-06"));
    // A time without a date yields an empty date instead of a part of the time.
    record.game_datetime = QStringLiteral("12:00");
    EXPECT_TRUE(record.get_SgfDate().isEmpty());
    EXPECT_EQ(TZQGoSGFInfo::get_GMModeString(9), QStringLiteral("<GAME_YIELDNINE>"));
    // An unknown type number gives an empty text, while an unknown rule name is shown as it is.
    EXPECT_TRUE(TZQGoSGFInfo::get_GMTypeString(3).isEmpty());
    EXPECT_EQ(TZQGoSGFInfo::get_GMRuleShowString("other"), QStringLiteral("other"));
}

TEST(GoSgfCourseware, JoinAndSplit) {
    // The empty record in the middle must survive the round trip, because dropping it would shift
    // the ones after it.
    const QStringList three{"(;SZ[9])", "", "(;SZ[13];B[aa])"};
    const QString joined = TZQGoSGFInfo::get_SGFToSGFUNStr(three);
    EXPECT_EQ(joined.count(TZQGoSGFInfo::get_SGFUNSpitString()), 2);
    EXPECT_EQ(TZQGoSGFInfo::get_SGFUNListSGF(joined), three);
    EXPECT_EQ(TZQGoSGFInfo::get_SGFToSGFUNStr({"one"}), QStringLiteral("one"));
    EXPECT_TRUE(TZQGoSGFInfo::get_SGFToSGFUNStr({}).isEmpty());
    EXPECT_TRUE(TZQGoSGFInfo::get_SGFUNListSGF("").isEmpty());
    // A separator at the end does not add an empty record.
    EXPECT_EQ(TZQGoSGFInfo::get_SGFUNListSGF("a" + TZQGoSGFInfo::get_SGFUNSpitString()),
              QStringList{"a"});
}

TEST(GoSgfFiles, SaveStaysInTheMonthFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    TZQGoSGFInfo record;
    record.initial_sgf();
    // Slashes and the control character disappear but the dots stay, so this becomes
    // "....evilname". The escape ends at \x01 because 'n' is not a hex digit.
    record.game_black = QStringLiteral("../../evil/\x01name");
    record.game_white = QStringLiteral("w\\x");
    record.game_datetime = QStringLiteral("2024-05-06 10:11:12");
    record.setStone(TZQGoStone(3, 3, GoColorBlack));
    ASSERT_FALSE(record.saveToFile(root.path()).isEmpty());

    const QDate today = QDate::currentDate();
    // The folder comes from today's date, not from the game's, and its month has no leading zero.
    const QDir month(root.filePath(QStringLiteral("%1-%2").arg(today.year()).arg(today.month())));
    // The file name starts with a dot, so on Unix it is listed only with the Hidden flag.
    const QStringList files = month.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files, QStringList{"....evilname-wx-20240506101112.sgf"});
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);

    QFile file(month.filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark, which loadFromFile has to skip when it reads
    // the file back below.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    TZQGoSGFInfo back;
    EXPECT_EQ(back.loadFromFile(file.fileName()), 1);
    EXPECT_EQ(back.game_black, record.game_black);
    EXPECT_EQ(back.stone_id.size(), 1);

    record.game_black = QString(300, QLatin1Char('b'));
    EXPECT_TRUE(record.saveToFile(root.path()).endsWith(".sgf")); // a long name is cut
    // This character takes three bytes in UTF-8, so the name is 900 bytes long before the
    // extension. The limit of 255 counts bytes, not characters, and the cut must spare ".sgf".
    EXPECT_TRUE(
        TZQGoSGFInfo::clean_FileName(QString(300, QChar(0x4E2D)) + ".sgf").endsWith(".sgf"));
    EXPECT_LE(TZQGoSGFInfo::clean_FileName(QString(300, QChar(0x4E2D)) + ".sgf").toUtf8().size(),
              255);
}

TEST(GoSgfFiles, EncodingsAndFailures) {
    QTemporaryDir dir;
    const QString text = QStringLiteral("(;SZ[9]PB[黑方]PW[white];B[cc])");
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    // Qt has no encoder of its own for this name and depends on how it was built, hence the check.
    // The encoded bytes carry no mark, so the reader has to recognise them by their content.
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    // The "short" text loads from a string in SizesAndFailures but is refused as a file.
    struct Case {
        const char* name;
        QByteArray bytes;
        int result;
    } const cases[] = {
        {"utf8bom", "\xEF\xBB\xBF" + text.toUtf8(), 1},
        {"utf16be", utf16be.encode(text), 1},
        {"gb18030", gb.encode(text), 1},
        {"short", "(;SZ[9])", -1},
        {"bad size", "(;SZ[99];B[aa])", -1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(write_File(path, c.bytes));
        TZQGoSGFInfo record;
        EXPECT_EQ(record.loadFromFile(path), c.result) << c.name;
        if (c.result == 1)
            EXPECT_EQ(record.game_black, QStringLiteral("黑方")) << c.name;
        else
            EXPECT_TRUE(record.SGF_String.isEmpty()) << c.name;
    }
    TZQGoSGFInfo record;
    EXPECT_EQ(record.loadFromFile(dir.filePath("missing")), -1);
}

TEST(GoSgfFiles, NoDateSaveNeedsContent) {
    TZQGoSGFInfo record;
    record.initial_sgf();
    EXPECT_FALSE(record.can_SaveByNoDate());
    record.game_black = QStringLiteral("b/1");
    record.game_blacklevel = QStringLiteral("5d");
    record.game_white = QStringLiteral("w");
    record.game_datetime = QStringLiteral("2024-01-02 03:04");
    record.add_stones.append(TZQGoStone(1, 1, GoColorWhite));
    EXPECT_TRUE(record.can_SaveByNoDate());
    // The slash is dropped from the name, an empty level still leaves its brackets, and only the
    // date part of the date and time is used.
    EXPECT_EQ(record.get_NoDateProposedName(), QStringLiteral("b1(5d)vsw()2024-01-02"));
}
