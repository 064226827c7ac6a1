// The main window over open rooms after login: the title per page, the stone
// sound scope, the preset phrases sent to a room, and closing with rooms open.

#include "tests/client/ClientSession.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoStudyDialogInterface.h"
#include "client/CZQRoomMakers.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

// A room that leaves when told to, or stays (as after a refused question).
class FakeRoom : public TZQGoFrameInterface {
public:
    FakeRoom(TMainForm& main, QString title) : m_main(main), m_title(std::move(title)) {}

    void reset_GoImg(TZQGoResourceMIX*) override { ++skinResets; }
    void reset_WebFont() override { ++fontResets; }
    int get_RoomType() override { return type; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return 1; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override {
        ++exits;
        if (!leaves)
            return;
        m_main.PageControl_Main->removeTab(m_main.PageControl_Main->indexOf(this));
        deleteLater();
    }
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool issd) override { sound = issd; }
    QString get_FrameTitleInfo() override { return m_title; }

    int type = RoomTypePlayer;
    bool leaves = true;
    bool sound = false;
    int skinResets = 0;
    int fontResets = 0;
    int exits = 0;

private:
    TMainForm& m_main;
    QString m_title;
};

// A Go study dialog that takes any record and counts its reskins.
class FakeStudyDialog : public QWidget, public TZQGoStudyDialogInterface {
public:
    int get_DlgRoomNum() const override { return -1; }
    void set_CanSdDgm(bool) override {}
    void set_DlgRoomNum(int) override {}
    bool ini_StonesInfo(const QString&) override { return true; }
    void ini_StonesInfo(int, int, const QList<TZQGoStone>&) override {}
    QString get_ResultString() const override { return {}; }
    QString get_BlackName() const override { return {}; }
    QString get_WhiteName() const override { return {}; }
    void go_MarkDead(int, int) override {}
    void reset_GoImg(TZQGoResourceMIX*) override { ++skinResets; }

    int skinResets = 0;
};

// Answers the main window's modal questions in turn and notes their texts.
struct QuestionAnswerer {
    QList<int> answers;
    QStringList asked;
    QStringList buttons;
    QTimer timer;

    QuestionAnswerer() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* query = dynamic_cast<TDialogSysInfoQuery*>(question);
            if (!query || answers.isEmpty())
                return;
            asked << query->Label_Info->text().trimmed();
            buttons << query->Btn_OK->text() + QLatin1Char('/') + query->Btn_Cancel->text();
            query->done(answers.takeFirst());
        });
        timer.start();
    }
};

} // namespace

TEST(MainFormRooms, TitleSoundPresetPhrasesAndClosingWithRoomsOpen) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("main_window.json")));
    ScriptedServer& server = session.server;
    std::unique_ptr<TMainForm>& form = session.form;
    const bool& ended = session.ended;
    show_Started(form.get());
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2102).isEmpty(); }, 5000));
    const TZQGOLangDic& dic = *form->LANG_DIC;
    QTabWidget& pages = *form->PageControl_Main;

    // The title follows the page: hall, area, then the room's own text.
    const QString prefix = dic.APP_TITLE + QStringLiteral("  [ Local server ]  ");
    form->update_FormCaption();
    EXPECT_EQ(form->get_ZQTitle(), prefix + dic.CAP_HALLNAME);
    pages.setCurrentIndex(1);
    EXPECT_EQ(form->get_ZQTitle(), prefix + dic.CAP_QVAREA);
    QPointer<FakeRoom> first = new FakeRoom(*form, QStringLiteral("Room one"));
    QPointer<FakeRoom> second = new FakeRoom(*form, QStringLiteral("Room two"));
    pages.addTab(first, QStringLiteral("1"));
    pages.addTab(second, QStringLiteral("2"));
    pages.setCurrentWidget(second);
    EXPECT_EQ(form->get_ZQTitle(), prefix + QStringLiteral("Room two"));

    // Stone sound: 3 everywhere, 2 only in the active room, else nowhere.
    const struct {
        int scope;
        QWidget* active;
        bool first, second;
    } scopes[] = {
        {3, form->frame_hall, true, true},
        {2, form->frame_hall, false, false},
        {2, first, true, false},
        {1, second, false, false},
    };
    for (const auto& s : scopes) {
        form->SETTING_DIC->INFO_STSDAFFECT = s.scope;
        pages.setCurrentWidget(s.active);
        form->update_RoomSoundAffect();
        EXPECT_EQ(first->sound, s.first) << s.scope;
        EXPECT_EQ(second->sound, s.second) << s.scope;
    }

    // Lesson rooms and recorded-lesson players are voice rooms.
    EXPECT_FALSE(form->Is_HaveVoiceRm());
    first->type = RoomTypeStudent;
    EXPECT_TRUE(form->Is_HaveVoiceRm());
    first->type = RoomTypePlayer;
    second->set_RoomNum(LocalRoomLessonPlayerCChs);
    EXPECT_TRUE(form->Is_HaveVoiceRm());
    second->set_RoomNum(0);

    // Applying the settings reskins the rooms, the shown study dialog, and
    // sends the eight server flags.
    TZQRoomMakers makers;
    makers.GoStudyDialog = [] { return new FakeStudyDialog; };
    form->set_RoomMakers(makers);
    form->do_ShowUserSGFDialog(QStringLiteral("(;SZ[19])"));
    auto* study = dynamic_cast<FakeStudyDialog*>(form->user_sgfsddlg.data());
    ASSERT_TRUE(study && study->isVisible());
    TZQGOSettingInfoDic& settings = *form->SETTING_DIC;
    settings.INFO_SYS_SHORTCUT = false;
    settings.INFO_USER_IsGmInvate = false;
    settings.INFO_USER_IsRcBetMsg = false;
    form->apply_SelfSetting();
    EXPECT_FALSE(form->USER_INFO->is_invated);
    EXPECT_TRUE(form->USER_INFO->us_cchs_isinvated);
    EXPECT_EQ(first->skinResets + second->skinResets, 2);
    EXPECT_EQ(first->fontResets + second->fontResets, 2);
    EXPECT_EQ(study->skinResets, 1);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(201).isEmpty(); }, 3000));
    EXPECT_EQ(server.heads(201).last(),
              (QJsonArray{0, 201, QJsonArray{false, true, true, true, true, true, true, false}}));

    // A preset phrase goes to the room the menu was opened for, unless chat is barred.
    form->preMsg_SetRmNum(-1);
    QAction* phrase = form->PMnu_PreChatMsg->findChild<QAction*>(QStringLiteral("pcmsg_20203"));
    ASSERT_TRUE(phrase);
    phrase->trigger();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(901).isEmpty(); }, 3000));
    EXPECT_EQ(server.heads(901).last(), (QJsonArray{2, 901, QJsonArray{-1, "tester", 20203}}));
    form->FbdRm_ChatList.append(-1);
    phrase->trigger();
    form->FbdRm_ChatList.clear();
    form->IS_CanChatAll = false;
    phrase->trigger();
    form->IS_CanChatAll = true;

    // Refusing to quit leaves every room alone; the question keeps its own buttons.
    QuestionAnswerer answers;
    answers.answers = {TDialogSysInfoQuery::ResultCancel};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(answers.asked, QStringList{dic.MSG_SUREQUIT});
    EXPECT_EQ(answers.buttons, QStringList{dic.GAME_AGREE + "/" + dic.CAP_REFUSE});
    EXPECT_EQ(first->exits + second->exits, 0);

    // A room that stays keeps the window, and no logout goes out; each room
    // was asked once.
    first->leaves = false;
    answers.answers = {TDialogSysInfoQuery::ResultOk};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(ended);
    EXPECT_EQ(first->exits, 1);
    ASSERT_TRUE(wait_Until([&] { return second.isNull(); }, 1000));
    EXPECT_EQ(pages.count(), 3);

    // Once the last room leaves the logout goes out and the client ends.
    first->leaves = true;
    answers.answers = {TDialogSysInfoQuery::ResultOk};
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(ended);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2).isEmpty(); }, 3000));
    EXPECT_EQ(server.heads(2).size(), 1);
    EXPECT_EQ(server.heads(901).size(), 1);
}
