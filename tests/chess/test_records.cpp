// Chess game records: the record text, its reader and the record files.

#include "chess/CZQCCQiPu.h"
#include "chess/CZQICQiPu.h"
#include "chess/CZQIChsGameRuleInfo.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace {

// Pins down how game records are written to text, read back, saved to files and shown to the user.
// One filled international record feeds most of the tests, and its expected text is spelled out in
// full, so a change to the writer shows up as an exact difference. The reader is tried on valid,
// foreign and broken input, where a result code, an exception and the fields left behind all
// count. The Texts stub wraps each key in braces and puts L before a level number, so an expected
// string shows which key was asked for.
const TZQChessRecordTexts Texts{
    [](const QString& key) { return QLatin1Char('{') + key + QLatin1Char('}'); },
    [](int level) { return QStringLiteral("L") + QString::number(level); },
};

// The values are chosen to exercise the writer: markup characters in the location, a quote in a
// name, a carriage return in the note, one numeric and one non-numeric level, a mark with two
// letters and one with none. Several tests rely on these exact values, so a change here has to be
// carried into FullIcText and the expected names and lines.
TZQICQiPu full_IcRecord() {
    TZQICQiPu r;
    TZQIChsGameRuleInfo rule;
    rule.game_type = 1;
    rule.time_base = 10;
    rule.time_step = 60;
    rule.time_sec = 30;
    r.set_QiPuAttrInfo(&rule, "2024-05-01 10:20:30", "Hall & <1>", "Wh\"ite", "5", "Bl", "x", "WL+",
                       "line1\rline2");
    r.add_stones = {ZQIC_Stone{2, TPoint(3, 5), 1}};
    r.add_marks = {ZQIC_MARK{TPoint(1, 2), "AB"}, ZQIC_MARK{TPoint(0, 0), ""}};
    r.stone_id = {ZQIC_MOVPOS{TPoint(4, 6), TPoint(4, 4), true, false, 0, ""},
                  ZQIC_MOVPOS{TPoint(0, 1), TPoint(0, 0), false, false, 12, "a<b"}};
    return r;
}

// The comparison is exact, including the double spaces and the carriage return after each line. A
// point is written as its two coordinates side by side, so TPoint(3, 5) becomes 35. The mark AB is
// cut to A and the mark without a value is missing. The return inside the note has to be the
// reference &#13;, because an XML parser turns a raw one into a line feed.
const char* const FullIcText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r"
                               "<qipu type=\"2\">\r"
                               "<gmname>1</gmname>\r"
                               "<gmdatetime>2024-05-01 10:20:30</gmdatetime>\r"
                               "<gmlocation>Hall &amp; &lt;1&gt;</gmlocation>\r"
                               "<totaltime>10</totaltime>\r"
                               "<steptime>60</steptime>\r"
                               "<sectime>30</sectime>\r"
                               "<whiteid>Wh\"ite</whiteid>\r"
                               "<whitelevel>5</whitelevel>\r"
                               "<blackid>Bl</blackid>\r"
                               "<blacklevel>x</blacklevel>\r"
                               "<result>WL+</result>\r"
                               "<sccnote>line1&#13;line2</sccnote>\r"
                               "<addst>\r"
                               "  <sstn  cdnt=\"35\"  color=\"1\"  type=\"2\"  />\r"
                               "</addst>\r"
                               "<addmark>\r"
                               "  <admk  mkpos=\"12\"  mkval=\"A\" />\r"
                               "</addmark>\r"
                               "<steplist>\r"
                               "  <step  prev=\"46\"  next=\"44\"  pwchg=\"0\" />\r"
                               "  <step  prev=\"01\"  next=\"00\"  pwchg=\"12\">a&lt;b</step>\r"
                               "</steplist>\r"
                               "</qipu>";

// The Chinese form stores the red player under whiteid and its steps carry no pwchg. Empty header
// fields are still written as empty elements, whereas an empty note leaves out sccnote altogether.
const char* const SmallCcText =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r"
    "<qipu type=\"1\">\r"
    "<gmname></gmname>\r<gmdatetime></gmdatetime>\r<gmlocation></gmlocation>\r"
    "<totaltime></totaltime>\r<steptime></steptime>\r<sectime></sectime>\r"
    "<whiteid>Red</whiteid>\r<whitelevel></whitelevel>\r<blackid></blackid>\r"
    "<blacklevel></blacklevel>\r<result></result>\r"
    "<addmark>\r"
    "</addmark>\r"
    "<steplist>\r"
    "  <step  prev=\"17\"  next=\"47\" />\r"
    "</steplist>\r"
    "</qipu>";

// Has an independent parser judge the text, so a mistake shared by our writer and reader still
// shows. The fatal checks leave only this helper; the calling test goes on.
void expect_XmlLintAccepts(const QString& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath("record.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    // Closing flushes the buffered bytes; xmllint, a separate process, could otherwise see an
    // incomplete file.
    f.close();
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    ASSERT_TRUE(lint.waitForStarted()) << "xmllint is not installed";
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

} // namespace

TEST(ChessRecordText, GoldenTextsAreExactAndWellFormed) {
    const TZQICQiPu ic = full_IcRecord();
    EXPECT_EQ(ic.get_SaveQiPuString().toStdString(), FullIcText);

    TZQCCQiPu cc;
    cc.game_red = "Red";
    cc.add_marks = {ZQCC_MARK{TPoint(2, 2), ""}}; // left out, but the block stays
    cc.stone_id = {ZQCC_MOVPOS{TPoint(1, 7), TPoint(4, 7), true, ""}};
    EXPECT_EQ(cc.get_SaveQiPuString().toStdString(), SmallCcText);

    expect_XmlLintAccepts(FullIcText);
    expect_XmlLintAccepts(SmallCcText);
}

TEST(ChessRecordText, RoundTripKeepsEveryText) {
    TZQICQiPu ic = full_IcRecord();
    // Tab, quote, line feed, ampersand and carriage return in one field: each has to come back
    // unchanged, line ends included.
    ic.game_black = QStringLiteral("tab\there \"q\" lf\n & cr\r");
    ic.stone_id[0].stp_note = QStringLiteral("two\rlines\r\nand\nmore");
    TZQICQiPu back;
    ASSERT_EQ(back.loadFromString(ic.get_SaveQiPuString(), false), 1);
    EXPECT_EQ(back.game_white, ic.game_white);
    EXPECT_EQ(back.game_whitelevel, "5");
    EXPECT_EQ(back.game_black, ic.game_black);
    EXPECT_EQ(back.game_location, ic.game_location);
    EXPECT_EQ(back.qp_note, "line1\rline2");
    EXPECT_EQ(back.add_stones, ic.add_stones);
    // The record went out with two marks, but the one without a value is never written, so a
    // single mark returns.
    ASSERT_EQ(back.add_marks.size(), 1);
    EXPECT_EQ(back.add_marks[0].mk_val, "A");
    ASSERT_EQ(back.stone_id.size(), 2);
    EXPECT_EQ(back.stone_id[0].stp_note, ic.stone_id[0].stp_note);
    EXPECT_FALSE(back.stone_id[0].is_chk); // not stored in the text
    EXPECT_EQ(back.stone_id[1].pwn_chg, 12);
    EXPECT_EQ(back.stone_id[1].stp_note, "a<b");

    // Characters XML cannot hold are dropped, the rest survives.
    TZQCCQiPu cc;
    // Three units must vanish here: the control character, U+FFFE and a surrogate without its
    // partner. What is left is abcd.
    cc.game_red = QString::fromUtf16(u"a\u0001b\uFFFEc") + QChar(0xD800) + u'd';
    // This character takes a surrogate pair in UTF-16, so a filter that drops every surrogate
    // unit, and not just lone ones, would fail here.
    cc.qp_note = QString::fromUtf16(u"\U0001F600 ok");
    TZQCCQiPu ccBack;
    ASSERT_EQ(ccBack.loadFromString(cc.get_SaveQiPuString(), false), 1);
    EXPECT_EQ(ccBack.game_red, "abcd");
    EXPECT_EQ(ccBack.qp_note, cc.qp_note);
    expect_XmlLintAccepts(cc.get_SaveQiPuString());
}

TEST(ChessRecordText, CopiesBetweenRecords) {
    const TZQICQiPu full = full_IcRecord();
    TZQICQiPu base;
    // One placeholder step, so that the size check below can tell an untouched list from the two
    // steps of the full record.
    base.stone_id = {ZQIC_MOVPOS{}};
    base.set_QiPuBaseInfo(full);
    EXPECT_EQ(base.game_white, full.game_white);
    EXPECT_EQ(base.game_whitelevel, "5");
    EXPECT_EQ(base.qp_note, full.qp_note);
    EXPECT_EQ(base.stone_id.size(), 1); // lists untouched
    // Unlike the base info, this overload carries the lists over too, which is why the complete
    // texts can be compared.
    base.set_QiPuAttrInfo(full);
    EXPECT_EQ(base.get_SaveQiPuString(), full.get_SaveQiPuString());
    // The record holds two steps here, so removeLastStep alone would leave one. The null list has
    // to clear them, and removing from an empty list has to do no harm.
    base.set_StepList(nullptr);
    base.removeLastStep();
    EXPECT_TRUE(base.stone_id.isEmpty());
    base.initial_sgf();
    EXPECT_TRUE(base.game_white.isEmpty() && base.add_marks.isEmpty() && base.game_name.isEmpty());
}

// The codes are 1 for a record that was read, -1 for a bad value in a record of the own kind, -2
// for the other game's kind and -3 for an unknown kind. The kind is settled before the body is
// looked at, so a bad point in an international text still gives -2 in the Chinese record.
TEST(ChessRecordText, ReaderResults) {
    auto doc = [](const char* root, const char* body) {
        return QString::fromUtf8(root) + QString::fromUtf8(body) + QStringLiteral("</qipu>");
    };
    struct Case {
        const char* name;
        QString text;
        int ic; // result in the international record
        int cc; // result in the Chinese record
    } cases[] = {
        {"own kinds", doc("<qipu type=\"2\">", ""), 1, -2},
        {"other kind", doc("<qipu type=\"1\">", ""), -2, 1},
        {"unknown kind", doc("<qipu type=\"7\">", ""), -3, -3},
        {"first attribute decides", doc("<qipu kind=\"2\" type=\"1\">", ""), 1, -2},
        {"point of one digit", doc("<qipu type=\"2\">", "<addst><sstn cdnt=\"5\"/></addst>"), -1,
         -2},
        {"point of three digits",
         doc("<qipu type=\"2\">", "<steplist><step prev=\"345\" next=\"11\"/></steplist>"), -1, -2},
        {"point with a letter", doc("<qipu type=\"2\">", "<addmark><admk mkpos=\"a5\"/></addmark>"),
         -1, -2},
        {"colour no integer",
         doc("<qipu type=\"2\">", "<addst><sstn cdnt=\"35\" color=\"x\"/></addst>"), -1, -2},
        {"promotion no integer",
         doc("<qipu type=\"2\">",
             "<steplist><step prev=\"01\" next=\"00\" pwchg=\"q\"/></steplist>"),
         -1, -2},
        {"Chinese move with a bad point",
         doc("<qipu type=\"1\">", "<steplist><step prev=\"1x\" next=\"11\"/></steplist>"), -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZQICQiPu ic;
        TZQCCQiPu cc;
        EXPECT_EQ(ic.loadFromString(c.text, false), c.ic);
        EXPECT_EQ(cc.loadFromString(c.text, false), c.cc);
        // The source text is kept whatever the result, even when the record was refused.
        EXPECT_EQ(ic.qipu_cont, c.text);
    }
}

TEST(ChessRecordText, ReaderMatchesNamesWithoutCaseAndIgnoresStrangers) {
    TZQICQiPu r;
    r.game_result = "old";
    const QString text = QStringLiteral(
        "<qipu type=\"2\"><GMNAME>2</GMNAME><BlackID>B</BlackID><other>x</other>"
        "<AddSt><SSTN CDNT=\"07\" Color=\"2\" TYPE=\"6\" extra=\"1\"/><junk/></AddSt>"
        "<STEPLIST><Step Prev=\"16\" NEXT=\"14\">n</Step></STEPLIST></qipu>");
    ASSERT_EQ(r.loadFromString(text, false), 1);
    EXPECT_EQ(r.game_name, "2");
    EXPECT_EQ(r.game_black, "B");
    EXPECT_EQ(r.game_result, ""); // emptied first
    ASSERT_EQ(r.add_stones.size(), 1);
    // The fields run type, point, colour, so TYPE 6, CDNT 07 and Color 2 give these values. The
    // unknown attribute and the junk element beside them change nothing.
    EXPECT_EQ(r.add_stones[0], (ZQIC_Stone{6, TPoint(0, 7), 2}));
    ASSERT_EQ(r.stone_id.size(), 1);
    EXPECT_EQ(r.stone_id[0].src_pos, TPoint(1, 6));
    EXPECT_EQ(r.stone_id[0].stp_note, "n");
    // A failure part-way keeps what was read before it.
    const QString broken = QStringLiteral(
        "<qipu type=\"2\"><blackid>K</blackid><addst><sstn cdnt=\"11\"/><sstn cdnt=\"1\"/>"
        "</addst><result>late</result></qipu>");
    // The first stone has a valid point and is kept without type or colour; the second has a
    // single digit and stops the reader, so the result element after it is never reached.
    EXPECT_EQ(r.loadFromString(broken, false), -1);
    EXPECT_EQ(r.game_black, "K");
    // The earlier load also left one stone, so a count of one shows that the list was emptied
    // before reading.
    EXPECT_EQ(r.add_stones.size(), 1);
    EXPECT_EQ(r.game_result, "");
}

TEST(ChessRecordText, ReaderRefusesDtdsEntitiesAndNonXml) {
    // These end in an exception and not in a result code: document types, undeclared entities,
    // broken nesting, and a root without the attribute that names the kind.
    const char* refused[] = {
        "<!DOCTYPE qipu [<!ENTITY x \"boom\">]><qipu type=\"2\"><blackid>&x;</blackid></qipu>",
        "<!DOCTYPE qipu SYSTEM \"file:///etc/passwd\"><qipu type=\"2\"></qipu>",
        "<qipu type=\"2\"><blackid>&undeclared;</blackid></qipu>",
        "<qipu type=\"2\"><blackid>unclosed</qipu>",
        "<qipu></qipu>",
        "",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        TZQICQiPu r;
        EXPECT_THROW(r.loadFromString(QString::fromUtf8(text), false), TZQChessRecordError);
    }
}

TEST(ChessRecordFile, LoadsByByteOrderMarkAndRefusesShortOrBadFiles) {
    QTemporaryDir dir;
    // The file object goes out of scope on return, which closes and flushes it before the caller
    // loads the path.
    auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.filePath(name);
    };
    const QString text = full_IcRecord().get_SaveQiPuString();
    // The mark for little-endian UTF-16, so each unit follows with its low byte first: the sign <
    // (U+003C) is stored as 3C 00.
    QByteArray utf16le("\xFF\xFE");
    for (QChar c : text)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    TZQICQiPu r;
    EXPECT_EQ(r.loadFromFile(write("le.icf", utf16le)), 1);
    EXPECT_EQ(r.game_location, "Hall & <1>");
    EXPECT_EQ(r.loadFromFile(write("utf8.icf", "\xEF\xBB\xBF" + text.toUtf8())), 1);
    EXPECT_EQ(r.stone_id.size(), 2);
    // No mark: the system code page.
    EXPECT_EQ(
        r.loadFromFile(write("gb.icf", "<qipu type=\"2\"><blackid>\xC6\xE5</blackid></qipu>")), 1);
    // The two bytes C6 E5 are one character in the GBK code page, so this expects the system code
    // page to be read as a Chinese one.
    EXPECT_EQ(r.game_black, QString::fromUtf16(u"棋"));
    EXPECT_EQ(r.loadFromFile(write("nine.icf", "<qipu a=\"")), -1);
    // loadFromString throws on a document type, while loadFromFile reports it as -1, the same code
    // as for a missing file.
    EXPECT_EQ(r.loadFromFile(write("dtd.icf", "<!DOCTYPE q><qipu type=\"2\"></qipu>")), -1);
    EXPECT_EQ(r.loadFromFile(dir.filePath("missing.icf")), -1);
}

TEST(ChessRecordFile, SavesIntoTheMonthFolderUnderACleanName) {
    QTemporaryDir dir;
    TZQICQiPu r = full_IcRecord();
    r.game_white = "../a/b:c";
    const QString path = r.saveToFile(dir.path(), Texts, QDate(2024, 5, 10));
    // The folder comes from the date argument, with no zero before the month, and the name from
    // the record. Slashes and the colon are dropped, so ../a/b:c becomes ..abc and cannot lead out
    // of the folder. Level 5 goes through the level text, x stays as it is, and the game time
    // keeps its digits only.
    EXPECT_EQ(path, QDir(dir.path()).filePath("2024-5/..abc(L5)vsBl(x)20240501102030.icf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\xEF\xBB\xBF" + r.get_SaveQiPuString().toUtf8());
    // The name depends only on the record: saving again replaces the file.
    r.game_result = "WL-";
    // A later day in the same month gives the same folder, and the changed result is not part of
    // the name, so the path must not move.
    EXPECT_EQ(r.saveToFile(dir.path(), Texts, QDate(2024, 5, 11)), path);
    // The name starts with a dot, which makes the file hidden on Unix; without the Hidden flag the
    // listing would miss it.
    EXPECT_EQ(QDir(dir.filePath("2024-5")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    TZQCCQiPu cc;
    cc.game_red = "R";
    cc.game_datetime = "2024-05-01 1";
    EXPECT_TRUE(cc.saveToFile(dir.path(), Texts, QDate(2024, 12, 1))
                    .endsWith("2024-12/R()vs()202405011.ccf"));
    // The proposed name keeps the date with its dashes and has neither the time nor an extension.
    EXPECT_EQ(r.get_ProposedFileName(Texts), "..abc(L5)vsBl(x)2024-05-01");
    EXPECT_FALSE(TZQCCQiPu().can_SaveByDialog());
}

TEST(ChessRecordFile, LongNicknamesAreCutToANameTheFileSystemTakes) {
    QTemporaryDir dir;
    TZQICQiPu r = full_IcRecord();
    // This character takes three bytes in UTF-8, so 200 of them make 600 bytes. The limit of 255
    // therefore has to be kept in bytes, not in characters.
    r.game_white = QString(200, QChar(0x68CB));
    r.game_black = QString(200, u'b');
    const QString path = r.saveToFile(dir.path(), Texts, QDate(2024, 5, 10));
    const QString name = QFileInfo(path).fileName();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_LE(name.toUtf8().size(), 255);
    // The cut has to fall on the nicknames part and spare the extension.
    EXPECT_TRUE(name.endsWith(QStringLiteral(".icf")));
    EXPECT_LE(r.get_ProposedFileName(Texts).toUtf8().size(), 255);
}

// Codes are matched without regard to case, and each game knows its own set. A code that the game
// does not know is shown as it stands, as with WH+ in the Chinese record.
TEST(ChessRecordShow, ResultsTypesAndLines) {
    EXPECT_EQ(TZQICQiPu::get_GameOverString("wl-", Texts), "{MSG_GMOVWTF_L}");
    EXPECT_EQ(TZQICQiPu::get_GameOverString("WH+", Texts), "{MSG_GMOVBIHE_W}");
    EXPECT_EQ(TZQICQiPu::get_GameOverString("rl+", Texts), "rl+");
    EXPECT_EQ(TZQCCQiPu::get_GameOverString("rj-", Texts), "{MSG_GMOVRDF_J}");
    EXPECT_EQ(TZQCCQiPu::get_GameOverString("Revoke", Texts), "{MSG_GAMINGNOTVLD}");
    EXPECT_EQ(TZQCCQiPu::get_GameOverString("WH+", Texts), "WH+");
    struct Outcome {
        const char* code;
        // The number 2 is also the answer for an unknown code, so WL- gives 1 in the international
        // record but 2 in the Chinese one.
        int ic, cc;
    } outcomes[] = {{"st", 3, 3},  {"SJT", 3, 3}, {"WH-", 3, 2},   {"wl-", 1, 2},  {"WJ-", 1, 2},
                    {"RM-", 2, 1}, {"RL+", 2, 2}, {"NOUSE", 2, 2}, {"bogus", 2, 2}};
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(TZQICQiPu::get_GMBKResultInteger(o.code), o.ic) << o.code;
        EXPECT_EQ(TZQCCQiPu::get_GMBKResultInteger(o.code), o.cc) << o.code;
    }
    EXPECT_EQ(TZQICQiPu::get_GMTypeString(2, Texts), "{GAME_TPFDSP}");
    EXPECT_EQ(TZQICQiPu::get_GMTypeString(3, Texts), "");

    const QStringList lines = full_IcRecord().get_QPInfoShowStrList(Texts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "{GAME_WHITE} : Wh\"ite( L5 )");
    EXPECT_EQ(lines[1], "{GAME_BLACK} : Bl( x )");
    EXPECT_EQ(lines[2], "{CAP_GMTYPE} : {GAME_TPCONT}");
    EXPECT_EQ(lines[4], "{GAME_TIMEBASE} : 10 {GAME_TIMEMINS}");
    EXPECT_EQ(lines[7], "{CAP_SGFRESULT} : {MSG_GMOVWTW_L}");
    TZQCCQiPu cc;
    cc.game_name = "9";
    // With name and level both empty the frame of the line stays, including the two spaces between
    // the brackets.
    EXPECT_EQ(cc.get_QPInfoShowStrList(Texts)[0], "{GAME_RED} : (  )");
    // An unknown game type is shown as its raw text here, while the simple list below falls back
    // to the GAME_TPFDSP text.
    EXPECT_EQ(cc.get_QPInfoShowStrList(Texts)[2], "{CAP_GMTYPE} : 9");
    EXPECT_EQ(cc.get_QPInfoShowStrListSimple(Texts)[2], "{GAME_TPFDSP}");
    EXPECT_EQ(full_IcRecord().get_QPDate(), "2024-05-01");
    cc.game_datetime = "12345";
    // A time too short to hold a full date gives an empty string, not a part of one.
    EXPECT_EQ(cc.get_QPDate(), "");
}
