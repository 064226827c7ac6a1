// The client's main window against the scripted game server: login refused
// and accepted, settings request, UDP probe until confirmed, hall, heartbeat,
// and the end of the client when the heartbeat echo stays away.

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool wait_Until(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool run_Tool(const QString& program, const QStringList& args, const QString& dir) {
    QProcess tool;
    tool.setWorkingDirectory(dir);
    tool.start(program, args);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// A program folder with the placeholder resources whose server list names the
// scripted server's ports.
bool make_ProgramFolder(const QString& folder, int tcpPort, int udpPort) {
    const QDir bin(QStringLiteral(ZQ_PROGRAM_DIR_PATH));
    for (const QString& name :
         bin.entryList({QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files)) {
        if (!QFile::copy(bin.filePath(name), folder + name))
            return false;
    }
    const QString work = folder + QStringLiteral("vazuz/");
    QDir().mkpath(work);
    const QDir set(QStringLiteral(ZQ_RESOURCE_SET_VAZUZ));
    for (const QString& name : set.entryList(QDir::Files))
        QFile::copy(set.filePath(name), work + name);
    QFile list(work + QStringLiteral("rcdata_200.ini"));
    if (!list.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = list.readAll();
    list.close();
    text.replace("SEVPORT1_1=7710", "SEVPORT1_1=" + QByteArray::number(tcpPort));
    text.replace("SEVUDPPORT1_1=7711", "SEVUDPPORT1_1=" + QByteArray::number(udpPort));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(text) != text.size())
        return false;
    list.close();
    QFile::remove(folder + QStringLiteral("VAZUZ.dll"));
    return run_Tool(QStringLiteral(ZQ_WINDRES_PATH),
                    {QStringLiteral("--preprocessor=" ZQ_CPP_PATH), QStringLiteral("VAZUZ.rc"),
                     QStringLiteral("-O"), QStringLiteral("coff"), QStringLiteral("-o"),
                     QStringLiteral("VAZUZ.o")},
                    work) &&
           run_Tool(QStringLiteral(ZQ_MINGW_LD_PATH),
                    {QStringLiteral("--dll"), QStringLiteral("-e"), QStringLiteral("0"),
                     QStringLiteral("--subsystem"), QStringLiteral("windows"), QStringLiteral("-o"),
                     folder + QStringLiteral("VAZUZ.dll"), QStringLiteral("VAZUZ.o")},
                    work);
}

struct ScriptedServer {
    QProcess process;
    QString recordPath;
    int tcpPort = 0;
    int udpPort = 0;

    bool start(const QString& scenario, const QString& record) {
        recordPath = record;
        const QString peers = QStringLiteral(ZQ_SOURCE_DIR_PATH "/tests/peers/");
        process.start(QStringLiteral("python3"),
                      {peers + QStringLiteral("game_server.py"), peers + scenario,
                       QStringLiteral("--record"), record});
        if (!process.waitForReadyRead(10000))
            return false;
        const QList<QByteArray> words = process.readLine().trimmed().split(' ');
        if (words.size() != 3 || words[0] != "PORTS")
            return false;
        tcpPort = words[1].toInt();
        udpPort = words[2].toInt();
        return tcpPort > 0 && udpPort > 0;
    }
    ~ScriptedServer() {
        process.kill();
        process.waitForFinished(5000);
    }

    // What the client sent: TCP messages as [type, head, body], UDP texts.
    QList<QJsonArray> tcp() const { return entries(QStringLiteral("tcp")); }
    QStringList udp() const {
        QStringList texts;
        for (const QJsonObject& line : lines())
            if (line.contains(QStringLiteral("udp")))
                texts << line.value(QStringLiteral("udp")).toString();
        return texts;
    }
    QList<QJsonArray> heads(int head) const {
        QList<QJsonArray> found;
        for (const QJsonArray& msg : tcp())
            if (msg.at(1).toInt() == head)
                found << msg;
        return found;
    }

private:
    QList<QJsonObject> lines() const {
        QFile file(recordPath);
        QList<QJsonObject> out;
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                out << QJsonDocument::fromJson(line).object();
        return out;
    }
    QList<QJsonArray> entries(const QString& key) const {
        QList<QJsonArray> out;
        for (const QJsonObject& line : lines())
            if (line.contains(key))
                out << line.value(key).toArray();
        return out;
    }
};

void click(QWidget* button) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

void type_Login(TFrameLogin& login, const QString& id, const QString& pwd) {
    login.Edit_UserID->setText(id);
    login.Edit_UserPWD->setText(pwd);
    click(login.Btn_Login);
}

} // namespace

TEST(MainFormLogin, RefusedThenAcceptedThenEndsWhenTheHeartbeatEchoStaysAway) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    ScriptedServer server;
    ASSERT_TRUE(server.start(QStringLiteral("login_refused.json"), folder + "record.jsonl"));
    ASSERT_TRUE(make_ProgramFolder(folder, server.tcpPort, server.udpPort));
    TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));

    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> form = TMainForm::create_MainForm(folder);
    ASSERT_TRUE(form);
    bool ended = false;
    form->OnProgramEnd = [&] { ended = true; };
    form->set_NetIntervals(1000, 4500, 1000);
    form->show();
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
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Unpwd")});
    EXPECT_TRUE(login.Btn_Login->isEnabled());
    EXPECT_TRUE(login.Edit_UserID->isEnabled());
    EXPECT_TRUE(login.Edit_UserPWD->isEnabled());
    ASSERT_EQ(server.heads(1).size(), 1);
    EXPECT_EQ(server.heads(1)[0], (QJsonArray{0, 1, QJsonArray{"tester", "wrong"}}));

    // Accepted on the second try over a new connection, closed silently.
    boxes.clear();
    type_Login(login, QStringLiteral("tester"), QStringLiteral("secret"));
    ASSERT_TRUE(wait_Until([&] { return !server.heads(2102).isEmpty(); }, 5000));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(server.heads(1).last(), (QJsonArray{0, 1, QJsonArray{"tester", "secret"}}));
    ASSERT_EQ(server.heads(202).size(), 1);
    EXPECT_EQ(server.heads(202)[0].at(2).toString(), QStringLiteral("tester"));
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(form->PageControl_Main->isVisible());
    EXPECT_TRUE(form->get_ZQTitle().endsWith(QStringLiteral("Local server ]  ") +
                                             form->LANG_DIC->CAP_HALLNAME));

    // Probes each second until the third is confirmed, then no more.
    ASSERT_TRUE(wait_Until([&] { return server.udp().size() >= 3; }, 6000));
    EXPECT_TRUE(wait_Until([&] { return !form->is_UdpProbing(); }, 3000));
    EXPECT_EQ(server.udp(), QStringList(3, QStringLiteral("tester")));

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
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Connect")});
    EXPECT_EQ(server.udp().size(), 3);
}
