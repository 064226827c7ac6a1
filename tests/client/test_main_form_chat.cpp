// Chat lines, emoticons, preset phrases, system tips and user-state notices
// as the main window builds them.

#include "tests/client/ClientSession.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// Builds a main window over a temporary program folder for each test, with message boxes recorded.
// Members are destroyed in reverse order, so the form goes first, while the recorder and the
// folder it was built on still exist.
class MainFormChat : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can use form without
        // checking it.
        ASSERT_TRUE(dir.isValid());
        // File names are appended directly to this path, so it has to end in a slash.
        folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(make_ProgramFolder(folder, 1, 1));
        // Set before the form is created, so that by then the settings name already points into
        // the temporary folder.
        TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));
        form = TMainForm::create_MainForm(folder);
        ASSERT_TRUE(form);
        form->OnProgramEnd = [] {};
        // Drops whatever was recorded during start-up, so the tests count only their own boxes.
        boxes.clear();
        // Face 12 is there, face 77 is not.
        QDir().mkpath(folder + QStringLiteral("other/faces"));
        // Opening a file for writing does not create its folders, hence the mkpath before it.
        QFile face(picture(12));
        ASSERT_TRUE(face.open(QIODevice::WriteOnly));
        face.write("GIF89a");
        face.close();
        QFile::remove(picture(77));
    }

    QString picture(int face) const {
        return folder + QStringLiteral("other/faces/%1.gif").arg(face);
    }
    QString image(int face) const { return TZQGoUtils::get_HtmlOnlyIMGString(picture(face), true); }

    QTemporaryDir dir;
    QString folder;
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(MainFormChat, EmoticonCodesBecomePicturesOfFacesThatExist) {
    // The marker is followed by four digits, and 0012 stands for 12.gif. Marker and digits take
    // seven characters, so in "ab///001" only six are left and the text stays as it is. A marker
    // without digits is kept and the scan goes on to the next one, while a well-formed code
    // without a picture file disappears.
    const QString m = QStringLiteral("///");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {"Hello" + m + "0012", "Hello" + image(12)},
        {"Hello" + m + "0077", QStringLiteral("Hello")},
        {m + "abcd!", m + "abcd!"},
        // A marker among the last six characters stays with the rest.
        {"ab" + m + "001", "ab" + m + "001"},
        {"x" + m + "abcdy" + m + "0012z", "x" + m + "abcdy" + image(12) + "z"},
        {m + "0012" + m + "0012", image(12) + image(12)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(form->parse_RecChatMsg(c.text), c.expected) << c.text.toStdString();
}

TEST_F(MainFormChat, PresetPhraseNumbersMapIntoTheTable) {
    const TZQGOLangDic& dic = *form->LANG_DIC;
    // A number is 20000 plus 100 times the row plus the column: 20106 gives row 1, column 6. Row
    // 0, row 9, column 0, column 7 and negative numbers give an empty string instead of reading
    // outside the table.
    const struct {
        int cmd;
        QString expected;
    } cases[] = {
        {20106, dic.CHAT_PRMSG[1][6]},
        {20101, dic.CHAT_PRMSG[1][1]},
        {20806, dic.CHAT_PRMSG[8][6]},
        {20107, QString()},
        {20100, QString()},
        {20906, QString()},
        {20006, QString()},
        {20000, QString()},
        {-20106, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(form->preMsg_TrsCmdToStr(c.cmd), c.expected) << c.cmd;
    // The way back: 20000 + 8 * 100 + 6.
    EXPECT_EQ(TMainForm::preMsg_TrsToCmd(8, 6), 20806);
    // An empty phrase would make the first case above pass even if the lookup found nothing.
    ASSERT_FALSE(dic.CHAT_PRMSG[1][6].isEmpty());

    // A number without a phrase gives no line at all, not an empty phrase wrapped in markup.
    EXPECT_TRUE(form->get_ShowChatMsg(20000).isEmpty());
    EXPECT_EQ(form->get_ShowChatMsg(20106),
              TZQGoUtils::get_HtmlTextMsgString(dic.CHAT_PRMSG[1][6], true));
}

TEST_F(MainFormChat, ChatLinesCarryTheSendersNameAndLevelForTheGame) {
    TZQGoUserInfo& self = *form->USER_INFO;
    self.user_id = QStringLiteral("me");
    self.user_nickname = QStringLiteral("Me <b>");
    self.user_level = 20;
    self.us_cchs_level = 5;
    self.us_ichs_level = 12;
    const QString text = QStringLiteral("a<b> ///0012");
    // The text is converted to HTML first and searched for emoticons second; the other way round,
    // the picture's own tag would be converted too.
    const QString shown = form->parse_RecChatMsg(TZQGoUtils::get_HtmlTextFromMsgString(text));
    // Makes sure the emoticon survived both steps, since the expected lines below are built from
    // this same string.
    ASSERT_TRUE(shown.contains(image(12)));

    // The three levels differ, so a mix-up between games shows. Type 0 falls back to the same
    // level as type 1.
    const struct {
        int cstype;
        QString level;
    } games[] = {
        {1, TZQGoUserInfo::getUserLevelString(20)},
        {2, TZQGoUserInfo::getUserCCHSLevelString(5)},
        {3, TZQGoUserInfo::getUserICHSLevelString(12)},
        {0, TZQGoUserInfo::getUserLevelString(20)},
    };
    for (const auto& game : games) {
        EXPECT_EQ(form->get_ShowChatMsg(QStringLiteral("me"), text, game.cstype),
                  TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("me"), self.user_nickname,
                                                      game.level, shown, false))
            << game.cstype;
    }
    // Other senders come from the hall's lists; unknown ones have no name and no level.
    auto other = std::make_shared<TZQGoUserInfo>();
    other->user_id = QStringLiteral("lee");
    other->user_nickname = QStringLiteral("Lee");
    other->us_cchs_level = 7;
    // Once in the hall's list, this user can be found by id; the line for game type 2 then takes
    // its level from us_cchs_level, 7.
    form->frame_hall->user_Add(1, other, false);
    EXPECT_EQ(form->get_ShowChatMsg(QStringLiteral("lee"), 20201, 2),
              TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("lee"), QStringLiteral("Lee"),
                                                  TZQGoUserInfo::getUserCCHSLevelString(7),
                                                  form->LANG_DIC->CHAT_PRMSG[2][1], true));
    EXPECT_EQ(form->get_ShowChatMsg(QStringLiteral("stranger"), 20201, 1),
              TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("stranger"), QString(), QString(),
                                                  form->LANG_DIC->CHAT_PRMSG[2][1], true));
    // Even a known sender gets no line when the number has no phrase.
    EXPECT_TRUE(form->get_ShowChatMsg(QStringLiteral("me"), 20000, 1).isEmpty());
    // Without a sender the same converted text is wrapped alone. Typed text passes false as the
    // last argument, preset phrases true.
    EXPECT_EQ(form->get_ShowChatMsg(text), TZQGoUtils::get_HtmlTextMsgString(shown, false));
}

TEST_F(MainFormChat, UserStateCommandsShowTheirNoticeWithTheSender) {
    const TZQGOLangDic& dic = *form->LANG_DIC;
    const struct {
        const char* key;
        QString text;
    } keys[] = {
        {"ps_01", dic.MSG_USPS_NOTSDMSG},
        {"ps_02", dic.MSG_USPS_NOTRCMSG},
        {"ps_03", dic.MSG_USPS_NOTSDGMAPP},
        {"ps_04", dic.MSG_USPS_NOTRCGMAPP},
    };
    for (const auto& k : keys) {
        QString expected = k.text;
        // The placeholder becomes the nickname followed by the id in spaced brackets, so Nick and
        // u1 give "Nick ( u1 )".
        expected.replace(QStringLiteral("%1%"), QStringLiteral("Nick ( u1 )"), Qt::CaseInsensitive);
        EXPECT_EQ(form->build_UserStateText(QStringLiteral("u1"), QStringLiteral("Nick"),
                                            QLatin1String(k.key)),
                  expected)
            << k.key;
    }
    // An unknown key gives an empty text, which is how a caller can tell that there is nothing to
    // show.
    EXPECT_TRUE(form->build_UserStateText(QStringLiteral("u1"), QStringLiteral("Nick"),
                                          QStringLiteral("ps_05"))
                    .isEmpty());

    form->USER_INFO->user_id = QStringLiteral("me");
    form->USER_INFO->user_nickname = QStringLiteral("Myself");
    form->do_ReceiveUsCmd(QStringLiteral("me"), QStringLiteral("ps_04"));
    // "hello" is no state command, so three calls lead to only two boxes.
    form->do_ReceiveUsCmd(QStringLiteral("someone"), QStringLiteral("hello"));
    form->do_ReceiveUsCmd(QStringLiteral("someone"), QStringLiteral("ps_01"));
    // The notices show once the receiver has returned, one after the other.
    EXPECT_TRUE(boxes.texts().isEmpty());
    // Waiting lets the queued notices run; the comparison at the end also fixes their order as
    // that of the calls.
    ASSERT_TRUE(wait_Until([&] { return boxes.texts().size() == 2; }, 5000));
    QString expected = dic.MSG_USPS_NOTRCGMAPP;
    expected.replace(QStringLiteral("%1%"), QStringLiteral("Myself ( me )"), Qt::CaseInsensitive);
    QString unknown = dic.MSG_USPS_NOTSDMSG;
    // This sender is in no list, so the nickname is empty and the name starts with the blank
    // before the bracket.
    unknown.replace(QStringLiteral("%1%"), QStringLiteral(" ( someone )"), Qt::CaseInsensitive);
    EXPECT_EQ(boxes.texts(), (QStringList{expected, unknown}));
}

TEST_F(MainFormChat, SystemTipsNameTheirPictures) {
    const QStringList tips = form->get_SysChsRmOpeInfos();
    // Must be fatal, because the checks below index up to tips[2].
    ASSERT_EQ(tips.size(), 3);
    const QString faces = folder + QStringLiteral("other/faces/");
    EXPECT_TRUE(tips[0].contains(faces + "bt_max.png"));
    EXPECT_TRUE(tips[1].contains(faces + "bt_cod.png"));
    EXPECT_TRUE(tips[2].contains(faces + "bt_stp.png"));
    EXPECT_TRUE(tips[2].contains(faces + "bt_htp.png"));
    // The form also keeps the list it returned, and both have to agree.
    EXPECT_EQ(form->SysOpeTipInfo_RmOpe, tips);
    EXPECT_EQ(form->get_SysTipsWordCivility(),
              TZQGoUtils::get_HtmlSystemTipsString(form->LANG_DIC->CAP_SYSTIPSHEAD,
                                                   form->LANG_DIC->CAP_SYSWORDCIVILITYPLS));
}
