// The client's main window against the scripted game server: login refused
// and accepted, settings request, UDP probe until confirmed, hall, heartbeat,
// and the end of the client when the heartbeat echo stays away.

#include "tests/client/ClientSession.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogWaitSvInfo.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "platform/profile/ProfileFile.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QMovie>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

TEST(MainFormLogin, RefusedThenAcceptedThenEndsWhenTheHeartbeatEchoStaysAway) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("login_refused.json")));
    ScriptedServer& server = session.server;
    platform::MessageBoxRecorder& boxes = session.boxes;
    std::unique_ptr<TMainForm>& form = session.form;
    const bool& ended = session.ended;
    form->set_NetIntervals(1000, 4500, 1000);
    show_Started(form.get());
    EXPECT_TRUE(boxes.texts().isEmpty());
    TFrameLogin& login = *form->frame_login;
    ASSERT_TRUE(login.isVisible());

    // An empty password sends nothing.
    type_Login(login, QStringLiteral("tester"), QString());
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(login.Btn_Login->isEnabled());

    // Refused: the text of 3002 and the inputs back.
    boxes.clear();
    type_Login(login, QStringLiteral("tester"), QStringLiteral("wrong"));
    EXPECT_FALSE(login.Edit_UserID->isEnabled());
    ASSERT_TRUE(wait_Until([&] { return !boxes.texts().isEmpty(); }, 5000));
    EXPECT_EQ(boxes.texts(), QStringList{form->LANG_DIC->ERR_UNPWD});
    EXPECT_TRUE(login.Btn_Login->isEnabled());
    EXPECT_TRUE(login.Edit_UserID->isEnabled());
    EXPECT_TRUE(login.Edit_UserPWD->isEnabled());
    ASSERT_EQ(server.heads(1).size(), 1);
    EXPECT_EQ(server.heads(1)[0], (QJsonArray{0, 1, QJsonArray{"tester", "wrong"}}));

    // Accepted on the second try over a new connection, closed silently.
    boxes.clear();
    // No keyring in these tests: the password box is off, and the password
    // is written nowhere beside the program.
    EXPECT_FALSE(login.can_RememberLogin());
    const QString password = QStringLiteral("Kept-0ut-of-files");
    type_Login(login, QStringLiteral("tester"), password);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2102).isEmpty(); }, 5000));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(server.heads(1).last(), (QJsonArray{0, 1, QJsonArray{"tester", password}}));
    QDirIterator files(session.folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().endsWith(QStringLiteral("record.jsonl")) ||
            !file.open(QIODevice::ReadOnly))
            continue;
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
    }
    ASSERT_EQ(server.heads(202).size(), 1);
    EXPECT_EQ(server.heads(202)[0].at(2).toString(), QStringLiteral("tester"));
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(form->PageControl_Main->isVisible());
    EXPECT_TRUE(form->get_ZQTitle().endsWith(QStringLiteral("Local server ]  ") +
                                             form->LANG_DIC->CAP_HALLNAME));
    // The missing animation player is told once, in the hall, and remembered.
    const QString noFlash = form->LANG_DIC->ERR_FLASHACTXNO;
    EXPECT_EQ(form->frame_hall->WBsw_HallInfo->toPlainText().count(noFlash), 1);
    EXPECT_EQ(platform::ProfileFile(TZQGOSettingInfoDic::get_SettingFileName())
                  .readString(QStringLiteral("SYS"), QStringLiteral("NOFLASHTOLD")),
              QStringLiteral("1"));
    // The settings request went out before the hall's first heartbeat.
    QList<int> sent;
    for (const QJsonArray& msg : server.tcp())
        sent << msg.at(1).toInt();
    ASSERT_TRUE(sent.contains(202));
    EXPECT_LT(sent.lastIndexOf(202), sent.indexOf(2102));

    // Probes each second until the third is confirmed, then no more.
    ASSERT_TRUE(wait_Until([&] { return server.udp().size() >= 3; }, 45000));
    EXPECT_TRUE(wait_Until([&] { return !form->is_UdpProbing(); }, 15000));
    EXPECT_EQ(server.udp(), QStringList(3, QStringLiteral("tester")));
    const QList<double> probed = server.udpTimes();
    // A second apart, late only as far as a busy machine makes it. A late tick
    // may stand close to the next one on time, so a burst shows in the span:
    // the probes keep the one-second beat the timer started with.
    for (qsizetype i = 1; i < probed.size(); ++i)
        EXPECT_LT(probed[i] - probed[i - 1], 15.0);
    EXPECT_GT(probed.last() - probed.first(), 0.9 * double(probed.size() - 2));

    // Voice: a second is 850 bytes and the rest; only the route's relay is heard.
    QList<qsizetype> played;
    form->OnPlayVoice = [&](const QByteArray& voice) { played << voice.size(); };
    const QString relay = QStringLiteral("127.0.0.1");
    const struct {
        int size;
        QString from;
        int port;
    } feed[] = {
        {99, relay, server.udpPort},                        // too short
        {100, relay, server.udpPort},                       // no lead datagram yet
        {850, relay, server.udpPort},                       // lead
        {850, relay, server.udpPort},                       // a new second replaces it
        {775, QStringLiteral("127.0.0.2"), server.udpPort}, // another sender
        {775, relay, server.udpPort + 1},                   // another port
        {775, relay, server.udpPort},                       // the rest: 1625 bytes played
        {775, relay, server.udpPort},                       // nothing buffered any more
    };
    for (const auto& datagram : feed)
        form->UDPSv_SysUDPRead(QByteArray(datagram.size, 'v'), datagram.from, datagram.port);
    EXPECT_EQ(played, QList<qsizetype>{1625});

    // Without echoes the watchdog ends the client after 1952 and ERR_CONNECT.
    ASSERT_TRUE(wait_Until([&] { return ended; }, 8000));
    EXPECT_GE(server.heads(2102).size(), 2);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2104).isEmpty(); }, 3000));
    EXPECT_EQ(server.heads(2104)[0].at(2).toString(), QStringLiteral("tester"));
    EXPECT_EQ(boxes.texts(), QStringList{form->LANG_DIC->ERR_CONNECT});
    EXPECT_EQ(server.udp().size(), 3);
}

TEST(MainFormLogin, WaitingNoticeShowsUntilTheLastLoginListArrives) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("login_wait.json")));
    ScriptedServer& server = session.server;
    platform::MessageBoxRecorder& boxes = session.boxes;
    std::unique_ptr<TMainForm>& form = session.form;
    const bool& ended = session.ended;
    form->set_NetIntervals(300, 900, 1000);
    show_Started(form.get());
    boxes.clear();
    TDialogWaitSvInfo& notice = *form->SW_DLG;
    EXPECT_FALSE(notice.isVisible());

    // Logged in, the probe running, the blocked-user list still to come.
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return notice.isVisible(); }, 5000));
    EXPECT_TRUE(form->is_UdpProbing());
    EXPECT_EQ(notice.Label_Info->text(), form->LANG_DIC->MSG_WSSVUDPINFO);
    const QRect window = form->geometry();
    EXPECT_EQ(notice.x(), window.left() + (window.width() - notice.width()) / 2);
    EXPECT_EQ(notice.y(), window.top() + (window.height() - notice.height()) / 2);
    // The pack's waiting picture, at its own size, over the pack's background.
    ASSERT_NE(notice.get_WaitMovie(), nullptr);
    EXPECT_EQ(notice.Image_Wait->movie(), notice.get_WaitMovie());
    EXPECT_TRUE(notice.Image_Wait->isVisible());
    EXPECT_EQ(notice.Image_Wait->size(), QImage::fromData(form->RES_MIX->atimg_wait).size());
    EXPECT_FALSE(notice.Image_Bag->pixmap().isNull());
    ASSERT_TRUE(wait_Until([&] { return server.udp().size() >= 1; }, 3000));
    EXPECT_TRUE(form->frame_login->isVisible());
    EXPECT_TRUE(server.heads(2102).isEmpty());

    // The last list closes the notice and shows the hall with its first heartbeat.
    // QJsonValue keeps the inner list an element: compilers differ on
    // whether QJsonArray{QJsonArray{...}} nests or copies.
    server.push(2, 104, QJsonArray{QJsonValue(QJsonArray{})});
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2102).isEmpty(); }, 5000));
    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(form->PageControl_Main->isVisible());
    // The server has not confirmed the channel: the probe goes on.
    EXPECT_TRUE(form->is_UdpProbing());

    // Each echo restarts the watchdog, so the client outlives many of its periods.
    ASSERT_TRUE(wait_Until([&] { return ended || server.heads(2102).size() >= 5; }, 20000));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(server.heads(2104).isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(MainFormLogin, EveryLossOfTheConnectionEndsTheClientAfterOneConnectionError) {
    const struct {
        const char* name;
        bool serverListens; // else the route's port refuses the connection
    } cases[] = {
        {"the server closes the connection in the hall", true},
        {"the connection is refused", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainFormSession session;
        ASSERT_TRUE(session.serve(QStringLiteral("peer_close.json")));
        ScriptedServer& server = session.server;
        ASSERT_TRUE(session.open(c.serverListens ? server.tcpPort : 1, server.udpPort));
        platform::MessageBoxRecorder& boxes = session.boxes;
        std::unique_ptr<TMainForm>& form = session.form;
        int ends = 0;
        form->OnProgramEnd = [&] { ++ends; };
        show_Started(form.get());
        boxes.clear();
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        ASSERT_TRUE(wait_Until([&] { return ends > 0; }, 5000));
        // Nothing more comes of the dead connection.
        drain_Queued(form.get());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(boxes.texts(), QStringList{form->LANG_DIC->ERR_CONNECT});
        EXPECT_EQ(form->PageControl_Main->isVisible(), c.serverListens);
        EXPECT_FALSE(form->is_UdpProbing());
    }
}

TEST(MainFormLogin, MessagesForRoomsThatAreNotOpenChangeNothing) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("main_window.json")));
    ScriptedServer& server = session.server;
    platform::MessageBoxRecorder& boxes = session.boxes;
    std::unique_ptr<TMainForm>& form = session.form;
    show_Started(form.get());
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2102).isEmpty(); }, 5000));
    boxes.clear();

    // A broadcast board's marks cleared, a Chinese-chess and an
    // international-chess game room opened: no such room is open here.
    server.push(1, 1134, 77);
    server.push(1, 20201, 5);
    server.push(1, 30201, 5);
    // An unreadable one behind them shows that they were all handled.
    server.push(1, 1134, QStringLiteral("77"));
    ASSERT_TRUE(wait_Until([&] { return !boxes.texts().isEmpty(); }, 5000));
    EXPECT_EQ(boxes.texts(), QStringList{form->LANG_DIC->ERR_NETMSG});
    EXPECT_EQ(form->PageControl_Main->count(), 2);
}
