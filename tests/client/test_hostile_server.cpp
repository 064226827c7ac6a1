// The main window against a scripted server that misbehaves during or after
// the login: spoilt list records, a login answer of the wrong kind, a stall in
// the login lists, floods of unreadable messages and voice with no sound device.

#include "tests/client/ClientSession.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogWaitSvInfo.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WaveFormat.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int ShortLoginWait = 1500;

QStringList idsOf(const TZQGoUserListManager& users) {
    QStringList ids;
    for (const TZQGoUserInfoPtr& user : users.get_users())
        ids << user->user_id;
    return ids;
}

QList<int> numbersOf(const TZQGoRoomListManager& rooms) {
    QList<int> numbers;
    for (const TZQGoRoomInfoPtr& room : rooms.get_rooms())
        numbers << room->room_num;
    return numbers;
}

bool inputsEnabled(const TFrameLogin& login) {
    return login.Btn_Login->isEnabled() && login.Edit_UserID->isEnabled() &&
           login.Edit_UserPWD->isEnabled();
}

// A started window with a short login wait, its start notices cleared.
::testing::AssertionResult start_Window(MainFormSession& session, const QString& scenario) {
    const ::testing::AssertionResult started = session.start(scenario);
    if (!started)
        return started;
    session.form->set_LoginWait(ShortLoginWait);
    session.form->set_NetIntervals(300, 5000, 300);
    show_Started(session.form.get());
    session.boxes.clear();
    return ::testing::AssertionSuccess();
}

// Every message type and head code the client has a receive rule for, but the
// ones that end the stay by design whatever the body (the server's
// connection-broken notice, removal from the platform).
QJsonArray every_ReceivedHead() {
    constexpr qint32 EndingHeads[] = {2101, 2003};
    QJsonArray messages;
    for (const TZQGONETActionFamily* family : TZQGONETActionCatalogue::get_Tables().get_Families())
        for (const TZQGONETActionClass& cls : family->classes)
            for (const TZQGONETReceiveRule& rule : cls.rules)
                for (const qint32 head : rule.codes) {
                    if (std::find(std::begin(EndingHeads), std::end(EndingHeads), head) !=
                        std::end(EndingHeads))
                        continue;
                    const qint32 type =
                        rule.msgType == TZQGONETReceiveRule::AnyType ? 1 : rule.msgType;
                    messages.append(QJsonArray{type, head});
                }
    return messages;
}

void push_Line(ScriptedServer& server, const QJsonObject& line) {
    server.process.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    server.process.waitForBytesWritten(5000);
}

} // namespace

TEST(HostileServer, SpoiltRecordsAreLeftOutAndListsBeforeTheLoginAnswerAreDropped) {
    MainFormSession session;
    ASSERT_TRUE(start_Window(session, QStringLiteral("faults_lists.json")));
    TMainForm& form = *session.form;
    // The box stays up until the hall shows, as a reader's would.
    session.boxes.holdOpen([&] { return form.PageControl_Main->isVisible(); }, 5000);
    type_Login(*form.frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.PageControl_Main->isVisible(); }, 5000));
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.texts().isEmpty(); }, 3000));

    // Every readable record, none of the spoilt ones, nothing from before the answer.
    const TFrameHall& hall = *form.frame_hall;
    EXPECT_EQ(idsOf(hall.ListMng_User_All), (QStringList{"kaz", "far", "lee"}));
    EXPECT_EQ(form.USER_INFO->user_level, 19);
    EXPECT_EQ(idsOf(hall.ListMng_User_FD), (QStringList{"kaz", "lee"}));
    EXPECT_EQ(idsOf(hall.ListMng_User_PS), QStringList{"busy"});
    EXPECT_EQ(numbersOf(hall.ListMng_Room_All), (QList<int>{11, 12, 13}));
    EXPECT_EQ(hall.ListView_UsInfo_All->row_Count(), 4);

    // The hall opened once, after the accepted login: settings asked first.
    QList<int> sent;
    for (const QJsonArray& msg : session.server.tcp())
        sent << msg.at(1).toInt();
    ASSERT_TRUE(sent.contains(202));
    EXPECT_LT(sent.indexOf(202), sent.indexOf(2102));
    // One box for the four lists that each reported themselves unreadable.
    drain_Queued(&form);
    EXPECT_EQ(session.boxes.texts(), QStringList{form.LANG_DIC->ERR_NETMSG});
    EXPECT_EQ(session.boxes.mostOpenAtOnce(form.LANG_DIC->ERR_NETMSG), 1);
}

TEST(HostileServer, AnUnreadableLoginAnswerOpensNoHallAndTheWaitGivesTheInputsBack) {
    MainFormSession session;
    ASSERT_TRUE(start_Window(session, QStringLiteral("faults_login_answer.json")));
    TMainForm& form = *session.form;
    TFrameLogin& login = *form.frame_login;
    type_Login(login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.texts().isEmpty(); }, 5000));
    EXPECT_EQ(session.boxes.texts(), QStringList{form.LANG_DIC->ERR_NETMSG});
    EXPECT_FALSE(inputsEnabled(login));

    // The lists that followed opened nothing; then the wait runs out.
    ASSERT_TRUE(wait_Until([&] { return inputsEnabled(login); }, ShortLoginWait + 3000));
    EXPECT_EQ(session.boxes.texts(),
              (QStringList{form.LANG_DIC->ERR_NETMSG, form.LANG_DIC->ERR_CONNECT}));
    EXPECT_TRUE(login.isVisible());
    EXPECT_FALSE(form.PageControl_Main->isVisible());
    EXPECT_FALSE(session.ended);
    EXPECT_FALSE(form.is_Connected());
    EXPECT_TRUE(form.frame_hall->ListMng_User_All.get_users().isEmpty());
    EXPECT_TRUE(session.server.heads(202).isEmpty());
    EXPECT_TRUE(session.server.heads(2102).isEmpty());
    EXPECT_TRUE(session.server.udp().isEmpty());
}

TEST(HostileServer, AStallInTheLoginListsGivesTheInputsBackAndTheNextLoginWorks) {
    MainFormSession session;
    ASSERT_TRUE(start_Window(session, QStringLiteral("faults_stall.json")));
    TMainForm& form = *session.form;
    TFrameLogin& login = *form.frame_login;
    type_Login(login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.SW_DLG->isVisible(); }, 5000));
    EXPECT_TRUE(form.is_UdpProbing());

    ASSERT_TRUE(wait_Until([&] { return inputsEnabled(login); }, ShortLoginWait + 3000));
    EXPECT_EQ(session.boxes.texts(), QStringList{form.LANG_DIC->ERR_CONNECT});
    EXPECT_FALSE(form.SW_DLG->isVisible());
    EXPECT_FALSE(form.is_UdpProbing());
    EXPECT_FALSE(form.PageControl_Main->isVisible());
    EXPECT_FALSE(session.ended);

    // A new connection starts clean of the cut frame.
    session.boxes.clear();
    type_Login(login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.PageControl_Main->isVisible(); }, 5000));
    EXPECT_EQ(numbersOf(form.frame_hall->ListMng_Room_All), QList<int>{11});
    // The hall's watchdog rules take over from the login wait.
    const qsizetype beats = session.server.heads(2102).size();
    wait_Until([] { return false; }, ShortLoginWait + 500);
    EXPECT_GT(session.server.heads(2102).size(), beats + 2);
    EXPECT_TRUE(session.boxes.texts().isEmpty());
    EXPECT_FALSE(session.ended);
}

TEST(HostileServer, RandomBodiesForEveryHeadOpenOneBoxWhileTheHallGoesOn) {
    MainFormSession session;
    ASSERT_TRUE(start_Window(session, QStringLiteral("faults_flood.json")));
    TMainForm& form = *session.form;
    const TFrameHall& hall = *form.frame_hall;
    type_Login(*form.frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.PageControl_Main->isVisible(); }, 5000));
    const qsizetype beatsBefore = session.server.heads(2102).size();

    // A box stays up like a real one until the flood and a last readable
    // update behind it have been handled.
    const auto marked = [&] { return hall.ListMng_User_All.get_user(QStringLiteral("mark")); };
    session.boxes.holdOpen([&] { return bool(marked()); }, 20000);
    const QJsonArray messages = every_ReceivedHead();
    ASSERT_GT(messages.size(), 100);
    push_Line(session.server,
              {{"random", QJsonObject{{"messages", messages}, {"count", 1500}, {"seed", 27}}}});
    session.server.push(2, 105,
                        QJsonArray{"mark", "Mark", 12, 0,    0, true, 0, 0, 0,           true,
                                   0,      0,      0,  true, 1, 0,    0, 0, "127.0.0.1", "1"});
    ASSERT_TRUE(wait_Until([&] { return bool(marked()); }, 20000));
    drain_Queued(&form);

    const QString unreadable = form.LANG_DIC->ERR_NETMSG;
    EXPECT_EQ(session.boxes.texts().count(unreadable), 1);
    for (const QString& text : session.boxes.texts())
        EXPECT_EQ(session.boxes.mostOpenAtOnce(text), 1) << text.toStdString();
    EXPECT_FALSE(session.ended);
    EXPECT_TRUE(form.PageControl_Main->isVisible());
    EXPECT_EQ(form.PageControl_Main->count(), 2);
    EXPECT_TRUE(hall.ListMng_User_All.get_user(QStringLiteral("kaz")));
    EXPECT_TRUE(
        wait_Until([&] { return session.server.heads(2102).size() > beatsBefore + 2; }, 20000));
    // The hall still follows the server.
    session.server.push(2, 106, QStringLiteral("kaz"));
    EXPECT_TRUE(
        wait_Until([&] { return !hall.ListMng_User_All.get_user(QStringLiteral("kaz")); }, 3000));
}

TEST(HostileServer, UnreadableMessagesAndErrorCodesOpenOneBoxAndTheHallStillAnswers) {
    MainFormSession session;
    ASSERT_TRUE(start_Window(session, QStringLiteral("faults_flood.json")));
    TMainForm& form = *session.form;
    TFrameHall& hall = *form.frame_hall;
    type_Login(*form.frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.PageControl_Main->isVisible(); }, 5000));

    // Lists and records with bodies of the wrong shape, and the server's error
    // notices of several codes among them; the box stays up like a real one
    // until a readable update behind the flood has been handled.
    const auto marked = [&] { return hall.ListMng_User_All.get_user(QStringLiteral("mark")); };
    session.boxes.holdOpen([&] { return bool(marked()); }, 20000);
    const QJsonArray unreadable{QJsonArray{2, 101}, QJsonArray{2, 102}, QJsonArray{2, 105},
                                QJsonArray{2, 108}};
    push_Line(session.server,
              {{"random", QJsonObject{{"messages", unreadable}, {"count", 1500}, {"seed", 75}}}});
    for (const int code : {9002, 9004, 13001})
        session.server.push(1, -1, QJsonArray{code});
    session.server.push(2, 105,
                        QJsonArray{"mark", "Mark", 12, 0,    0, true, 0, 0, 0,           true,
                                   0,      0,      0,  true, 1, 0,    0, 0, "127.0.0.1", "1"});
    ASSERT_TRUE(wait_Until([&] { return bool(marked()); }, 20000));
    drain_Queued(&form);
    EXPECT_EQ(session.boxes.texts(), QStringList{form.LANG_DIC->ERR_NETMSG});

    // A hall line typed now gets its answer.
    session.boxes.holdOpen({}, 0);
    hall.Edit_Chat->setText(QStringLiteral("still here"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(hall.Edit_Chat, &enter);
    EXPECT_TRUE(wait_Until(
        [&] { return hall.WBsw_HallInfo->toPlainText().contains(QStringLiteral("still here")); },
        3000));
    EXPECT_FALSE(session.ended);
}

TEST(HostileServer, VoiceWithoutASoundDeviceSaysSoOnceAndIsDropped) {
    platform::MemoryAudioSystem audio;
    audio.setOpenResult(platform::WaveBadDeviceId);
    MainFormSession session;
    ASSERT_TRUE(start_Window(session, QStringLiteral("faults_flood.json")));
    TMainForm& form = *session.form;
    type_Login(*form.frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(
        wait_Until([&] { return !session.server.udp().isEmpty() && !form.is_UdpProbing(); }, 5000));

    // The box stays up while more seconds arrive, each played as it comes.
    int played = 0;
    form.OnPlayVoice = [&played, play = form.OnPlayVoice](const QByteArray& voice) {
        ++played;
        play(voice);
    };
    constexpr int Seconds = 20;
    session.boxes.holdOpen([&] { return played == Seconds; }, 20000);
    push_Line(session.server, {{"voice", Seconds}});
    ASSERT_TRUE(wait_Until([&] { return played == Seconds; }, 20000));
    drain_Queued(&form);
    const QString noDevice = acm_OpenErrorText(platform::WaveBadDeviceId);
    EXPECT_EQ(session.boxes.texts(), QStringList{noDevice});
    EXPECT_EQ(audio.outputsOpened(), 0);

    // Once a room has opened the device, the voice plays on it.
    audio.setOpenResult(platform::WaveOk);
    form.ACWave_Out->Open();
    ASSERT_TRUE(form.ACWave_Out->is_Open());
    push_Line(session.server, {{"voice", 2}});
    ASSERT_TRUE(wait_Until([&] { return !audio.output()->playedSamples().empty(); }, 3000));
    EXPECT_EQ(audio.outputsOpened(), 1);
    EXPECT_EQ(session.boxes.texts(), QStringList{noDevice});
    EXPECT_FALSE(session.ended);
}
