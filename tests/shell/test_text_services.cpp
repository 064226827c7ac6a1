/*
 * Checks the readers of the client's text files: language texts, settings, server list and word
 * shield. Each test writes its input into its own temporary folder, builds the reader on it and
 * compares the fields. The language, server and word readers delete their file once read, so a
 * second reader on the same folder meets a missing file and must come up empty without failing.
 * The settings take their path from a static file name instead, which each settings test sets
 * first and clears at the end so that it does not carry over into the next test.
 */
#include "platform/messagebox/MessageBoxRecorder.h"
#include "platform/profile/ProfileFile.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQWordShield.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TextFolder {
public:
    // The slash is part of the result because file() joins by plain appending.
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return folder() + name; }
    // Opening without text mode keeps the line ends as given. WriteOnly also empties an existing
    // file, so a second write replaces the first.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

} // namespace

TEST(LanguageDictionary, ReadsTextsAddressesPhrasesAndCategories) {
    TextFolder dir;
    dir.write("lang.ini", "[APP]\r\nAPP_TITLE = \"  Title  \"\r\nAPP_LV=1\r\n"
                          "[NETURL]\r\nNTURL_USREG=a-b-c/d\r\n"
                          "[CAPTION]\r\nCAP_LOGIN=Log in\r\n"
                          "[MENU]\r\nCAP_LOGIN=from another section\r\n"
                          "[CHAT]\r\nCHAT_8_6=last\r\nCHAT_1_0=first\r\nCHAT_0_0=none\r\n"
                          "[ZQREC]\r\nZQGO_RECSL_KEY=GR\r\nZQGO_QPUNSL_KEY=GQ\r\n"
                          "ZQGO_RECLV_2=Level two\r\nZQGO_RECSD_1=Kind one\r\n"
                          "ZQCC_RECSL_KEY=CR\r\nZQCC_QPUNSL_KEY=CQ\r\nZQCC_RECLV_5=Top\r\n"
                          "ZQCC_RECSD_8=Last\r\n");
    const TZQGOLangDic lang(dir.folder());
    EXPECT_FALSE(QFile::exists(dir.file("lang.ini")));
    // The quotes go but the blanks inside them stay; blanks around the equals sign are dropped.
    EXPECT_EQ(lang.APP_TITLE, "  Title  ");
    EXPECT_EQ(lang.APP_LV, APPLV_CHINESE_A);
    // Hyphens in an address from the file stand for dots; the slash is left alone.
    EXPECT_EQ(lang.NTURL_USREG, "a.b.c/d");
    // [MENU] holds the same key with another text, so this fails if the section is ignored.
    EXPECT_EQ(lang.CAP_LOGIN, "Log in");
    EXPECT_EQ(lang.ERR_GMOVERBOCNO, "");
    // The two numbers in the key are the array indexes without any shift: CHAT_8_6 lands in
    // [8][6].
    EXPECT_EQ(lang.CHAT_PRMSG[8][6], "last");
    EXPECT_EQ(lang.CHAT_PRMSG[1][0], "first");

    // After the prefix, 10101 splits into 1, level 01 and kind 01. Levels count from 0 but their
    // keys from 1, so level 01 takes ZQGO_RECLV_2, while kind 01 takes ZQGO_RECSD_1.
    EXPECT_EQ(lang.get_RecUNTypeCaption("GR10101"), "Level two-Kind one");
    EXPECT_EQ(lang.get_RecUNTypeCaption("GQ10101"), "Level two-Kind one");
    // Kind 09 is past the last kind, 8, and level 07 in the next line is past the last level, 6.
    // Unknown codes give an empty caption.
    EXPECT_EQ(lang.get_RecUNTypeCaption("GR10009"), "");
    EXPECT_EQ(lang.get_RecUNTypeCaption("GR10700"), "");
    // Level 00 is valid, but its key ZQGO_RECLV_1 is absent from the file, so the dash follows an
    // empty name.
    EXPECT_EQ(lang.get_RecUNTypeCaption("GR10001"), "-Kind one");
    // Level 04 takes ZQCC_RECLV_5 and kind 08 takes ZQCC_RECSD_8.
    EXPECT_EQ(lang.get_CCRecUNTypeCaption("CQ20408"), "Top-Last");
    EXPECT_EQ(lang.get_CCRecUNTypeCaption("GR10101"), "");
    // The key is 10000 + 6 * 100 + 8. The list in the next line starts from 30000 in the same way.
    EXPECT_EQ(lang.GORCUN_TPKEYLIST[6][8], 10608);
    EXPECT_EQ(lang.ICRCUN_TPKEYLIST[0][1], 30001);
    ASSERT_EQ(lang.GORCUN_TPTEXTLIST.size(), 7);
    // Each level has nine texts: its own name at index 0, then the eight kinds.
    EXPECT_EQ(lang.GORCUN_TPTEXTLIST[1].size(), 9);
    EXPECT_EQ(lang.GORCUN_TPTEXTLIST[1][0], "Level two");
    EXPECT_EQ(lang.CCRCUN_TPTEXTLIST.size(), 5);
}

TEST(LanguageDictionary, EmptyOrMissingFileGivesEmptyTextsAndIsRemoved) {
    TextFolder dir;
    dir.write("lang.ini", "");
    const TZQGOLangDic empty(dir.folder());
    EXPECT_FALSE(QFile::exists(dir.file("lang.ini")));
    EXPECT_EQ(empty.APP_TITLE, "");
    // Both Go prefixes are empty: one caption per code, no failure.
    EXPECT_EQ(empty.GORCUN_TPCAP.size(), 7 * 8);
    // With empty prefixes the bare digits are a known code, so the result is two empty names
    // around the dash and not the empty string of an unknown code.
    EXPECT_EQ(empty.get_RecUNTypeCaption("10101"), "-");

    // The reader above has already removed the file, so this one finds none.
    const TZQGOLangDic missing(dir.folder());
    EXPECT_EQ(missing.CAP_OK, "");
    EXPECT_EQ(missing.ICRCUN_TPTEXTLIST.size(), 5);
}

TEST(Settings, FirstStartGivesTheFileDefaults) {
    TextFolder dir;
    TZQGOSettingInfoDic::set_SettingFileName(dir.file("ZQGo.INI"));
    // The argument true makes the constructor read the file. Keys that are missing there get the
    // defaults of the file reader, which differ from those of a plain object, checked further
    // down.
    const TZQGOSettingInfoDic s(true);
    // The order must match the expected vector below, where 9 and -12 are the font size and
    // height.
    const int ints[] = {s.INFO_SKIN_BOARD,   s.INFO_SKIN_STONE,      s.INFO_SKIN_SHADOW,
                        s.INFO_SKIN_BOARD3D, s.INFO_SKIN_MOUSEDTIMG, s.INFO_CCSKIN_BOARD,
                        s.INFO_CCSKIN_STONE, s.INFO_CCSKIN_SHADOW,   s.INFO_CCSKIN_BOARD3D,
                        s.INFO_ICSKIN_STONE, s.INFO_ICSKIN_BOARD,    s.INFO_FONT_CHARSET,
                        s.INFO_FONT_SIZE,    s.INFO_FONT_HEIGHT,     s.INFO_STSDAFFECT};
    EXPECT_EQ(std::vector<int>(std::begin(ints), std::end(ints)),
              (std::vector<int>{3, 1, 5, 3, 3, 11, 0, 4, 7, 0, 2, 1, 9, -12, 3}));
    for (bool flag : {s.INFO_ICSKIN_STONE3D, s.INFO_ICSKIN_STMVAVI, s.INFO_SYS_SHORTCUT,
                      s.INFO_SYS_MOUSECRT, s.INFO_SYS_AUTOUSPWD, s.INFO_USER_IsFdMsg,
                      s.INFO_USER_IsOverFlash, s.INFO_USER_IsWebFontEqPrgFont,
                      s.INFO_USER_IsRmOpeTips, s.INFO_USER_IsGmInvate, s.INFO_USER_IsRcBetMsg})
        EXPECT_TRUE(flag);
    EXPECT_EQ(s.INFO_FONT_NAME, "Arial");

    // Built without reading: the font size is 8 instead of 9, and the board is -1 instead of 3.
    const TZQGOSettingInfoDic plain;
    EXPECT_EQ(plain.INFO_FONT_SIZE, 8);
    EXPECT_EQ(plain.INFO_FONT_HEIGHT, -13);
    EXPECT_EQ(plain.INFO_SKIN_BOARD, -1);
    EXPECT_FALSE(plain.INFO_ICSKIN_STONE3D);
    TZQGOSettingInfoDic::set_SettingFileName({});
}

TEST(Settings, ReadsOddValuesSavesEveryKeyAndKeepsTheLoginChoice) {
    TextFolder dir;
    const QString path = dir.file("ZQGo.INI");
    TZQGOSettingInfoDic::set_SettingFileName(path);
    // Three odd values: abc is no number and falls back to the default 3, 0x2 is read as
    // hexadecimal, and 5 counts as true because it is not zero.
    dir.write("ZQGo.INI", "[SKIN]\r\nBOARD=abc\r\nSTONE=0x2\r\n[ICHSSKIN]\r\nSTONE3D=5\r\n");
    TZQGOSettingInfoDic s(true);
    EXPECT_EQ(s.INFO_SKIN_BOARD, 3);
    EXPECT_EQ(s.INFO_SKIN_STONE, 2);
    EXPECT_TRUE(s.INFO_ICSKIN_STONE3D);

    // The dialog knows neither the login choice nor what the hall has told.
    s.INFO_SYS_NOFLASHTOLD = true;
    TZQGOSettingInfoDic dialog;
    dialog.INFO_SYS_AUTOUSPWD = false;
    dialog.INFO_SKIN_BOARD = 1;
    dialog.INFO_FONT_NAME = QString::fromUtf8("宋体");
    // Takes over the dialog's fields into s and writes them, except for the two that s keeps for
    // itself.
    ASSERT_TRUE(s.saveSettingInfo(dialog));
    EXPECT_TRUE(s.INFO_SYS_AUTOUSPWD);
    EXPECT_TRUE(s.INFO_SYS_NOFLASHTOLD);
    EXPECT_EQ(s.INFO_SKIN_BOARD, 1);
    EXPECT_EQ(s.INFO_FONT_SIZE, 8) << "every other field comes from the dialog";

    const platform::ProfileFile file(path);
    EXPECT_EQ(file.readString("SKIN", "BOARD"), "1");
    EXPECT_EQ(file.readString("SYS", "ATUP"), "1");
    // The 5 from the old file is replaced by the dialog's false, written as 0.
    EXPECT_EQ(file.readString("ICHSSKIN", "STONE3D"), "0");
    EXPECT_EQ(file.readString("SYS", "FNT_NAME"), QString::fromUtf8("宋体"));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Each key line has one equals sign and no value here contains another, so this counts the
    // keys written.
    EXPECT_EQ(raw.readAll().count('='), 26);

    const TZQGOSettingInfoDic back(true);
    EXPECT_EQ(back.INFO_FONT_NAME, QString::fromUtf8("宋体"));
    // The dialog's height was saved; a missing key would have come back as -12.
    EXPECT_EQ(back.INFO_FONT_HEIGHT, -13);
    TZQGOSettingInfoDic::set_SettingFileName({});
}

TEST(Settings, AFileThatCannotBeWrittenIsReported) {
    TextFolder dir;
    // The parent folder does not exist, so the file cannot be created.
    const QString path = dir.file("no-folder/ZQGo.INI");
    TZQGOSettingInfoDic::set_SettingFileName(path);
    platform::MessageBoxRecorder messages;
    TZQGOSettingInfoDic s(true);
    EXPECT_FALSE(s.saveSettingInfo());
    EXPECT_EQ(messages.texts(), QStringList{"Unable to write to " + path});
    // What the hall has told is kept without a box of its own.
    messages.clear();
    s.INFO_SYS_NOFLASHTOLD = true;
    EXPECT_FALSE(s.save_NoFlashTold());
    EXPECT_TRUE(messages.texts().isEmpty());
    TZQGOSettingInfoDic::set_SettingFileName({});
}

TEST(Settings, TheToldAnimationNoticeIsWrittenAloneBesideTheOtherKeys) {
    TextFolder dir;
    const QString path = dir.file("ZQGo.INI");
    TZQGOSettingInfoDic::set_SettingFileName(path);
    dir.write("ZQGo.INI", "[SKIN]\r\nBOARD=2\r\n");
    TZQGOSettingInfoDic s(true);
    s.INFO_SYS_NOFLASHTOLD = true;
    // Changed in memory but not meant for the file: the check on STONE below fails if the save
    // writes more than its one key.
    s.INFO_SKIN_STONE = 0;
    ASSERT_TRUE(s.save_NoFlashTold());
    const platform::ProfileFile file(path);
    EXPECT_EQ(file.readString("SYS", "NOFLASHTOLD"), "1");
    EXPECT_EQ(file.readString("SKIN", "BOARD"), "2");
    EXPECT_TRUE(file.readString("SKIN", "STONE").isEmpty());
    TZQGOSettingInfoDic::set_SettingFileName({});
}

TEST(ServerList, ReadsServersAndRoutesAndDropsServersWithoutRoutes) {
    TextFolder dir;
    // Server 2 has no route count and is dropped, and the second route of server 1 has nothing but
    // a name.
    dir.write("servnet.ini", "[TEST]\r\nSERVERCOUNT=3\r\n"
                             "SERVERID1=s1\r\nSEVNAME1=One\r\nSEVRTCT1=2\r\n"
                             "SEVRTNAME1_1=Main\r\nSEVADDRESS1_1=10-0-0-1\r\nSEVPORT1_1=0x1F90\r\n"
                             "SEVUDPPORT1_1=8001\r\nSEVRTNAME1_2=Second\r\n"
                             "SERVERID2=s2\r\n"
                             "SERVERID3=s3\r\nSEVRTCT3=1\r\nSEVADDRESS3_1=host-name\r\n");
    const TZQGoServerListDic list(dir.folder());
    EXPECT_FALSE(QFile::exists(dir.file("servnet.ini")));
    EXPECT_EQ(list.Server_Index, -1);
    EXPECT_EQ(list.SrvRount_Index, 0);
    ASSERT_EQ(list.Server_List.size(), 2);
    const TZQGoServerInfo& first = list.Server_List[0];
    EXPECT_EQ(first.Server_ID, "s1");
    EXPECT_EQ(first.Server_Name, "One");
    ASSERT_EQ(first.Server_Rount.size(), 2);
    EXPECT_EQ(first.Server_Rount[0].SRount_IP, "10.0.0.1");
    // 0x1F90 is 4096 + 3840 + 144 = 8080, so ports may be written in hexadecimal.
    EXPECT_EQ(first.Server_Rount[0].SRount_PORT, 8080);
    EXPECT_EQ(first.Server_Rount[0].SRount_UdpPt, 8001);
    EXPECT_EQ(first.Server_Rount[1].SRount_Name, "Second");
    // The route count alone decides how many routes are kept; missing fields stay empty or 0.
    EXPECT_EQ(first.Server_Rount[1].SRount_PORT, 0);
    // Index 1 holds s3, so positions in the list do not follow the numbers in the file once a
    // server is dropped.
    EXPECT_EQ(list.Server_List[1].Server_ID, "s3");
    EXPECT_EQ(list.Server_List[1].Server_Rount[0].SRount_IP, "host.name");
}

TEST(ServerList, ARouteCountThatIsNoNumberEmptiesTheList) {
    TextFolder dir;
    // Server 1 is complete, yet it goes too: a count that is no number empties the whole list,
    // while an absent one costs just that server.
    dir.write("servnet.ini",
              "[TEST]\r\nSERVERCOUNT=2\r\nSEVRTCT1=1\r\nSEVADDRESS1_1=1-2-3-4\r\nSEVRTCT2=x\r\n");
    const TZQGoServerListDic broken(dir.folder());
    EXPECT_TRUE(broken.Server_List.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file("servnet.ini")));
    const TZQGoServerListDic missing(dir.folder());
    EXPECT_TRUE(missing.Server_List.isEmpty());
}

TEST(WordShield, MatchesCleanedTextsCaselessly) {
    TextFolder dir;
    // The last word is stored in bytes that are not valid UTF-8, yet it has to match the Chinese
    // case below, so the reader must decode the file from a legacy encoding.
    dir.write("wordshield.ini", "[ZQWDSHD]\r\nWDSHDCOUNT=4\r\nWDSHD1=ab\r\nWDSHD2=\r\n"
                                "WDSHD3=c d\r\nWDSHD4=\xb2\xbb\xba\xc3\r\n");
    const TZQWordShield shield(dir.folder());
    EXPECT_FALSE(QFile::exists(dir.file("wordshield.ini")));
    // The empty second word keeps its place in the list but must never match, or every text would
    // be caught, since any string contains the empty one.
    EXPECT_EQ(shield.wdshd_list.size(), 4);
    // Blanks and marks are removed from the text before the search: x.a_b~y becomes xaby, which
    // contains ab. The listed words are not cleaned, so "c d" keeps its blank and can match
    // neither "c d" nor "cd".
    const struct {
        const char* text;
        bool caught;
    } cases[] = {
        {"a b", true},  {"A-B", true},    {"x.a_b~y", true}, {"XAB*Z", true},
        {"   ", false}, {"-.-.", false},  {"c d", false},    {"cd", false},
        {"", false},    {"a c b", false}, {"这不好", true},  {"ba", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shield.Is_InWordShield(QString::fromUtf8(c.text)), c.caught) << c.text;

    // Written anew because the first reader deleted the file. The count is no number, so even the
    // valid first word is ignored.
    dir.write("wordshield.ini", "[ZQWDSHD]\r\nWDSHDCOUNT=many\r\nWDSHD1=ab\r\n");
    EXPECT_TRUE(TZQWordShield(dir.folder()).wdshd_list.isEmpty());
}
