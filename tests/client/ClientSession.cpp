/*
 * Runs the real main window against a scripted Python server and gives tests the means to drive
 * and observe both. Instructions go to the server as JSON lines on its standard input, and what it
 * receives comes back through a record file that the query methods read afresh on each call. A
 * session starts the server first, because the window's program folder needs the ports it
 * announces. The free functions wait for traffic and queued work to settle, close rooms and
 * imitate mouse and login input.
 */
#include "tests/client/ClientSession.h"

#include "client/CFrameHallLists.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/rooms/CZQGoTrsBean.h"
#include "protocol/CZQGONETSERStringObject.h"
#include "protocol/CZQGONETUtils.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "tests/support/LayoutSettled.h"
#include "tests/support/PeerFirstLine.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>

bool ScriptedServer::start(const QString& scenario, const QString& record) {
    recordPath = record;
    const QString peers = QStringLiteral(ZQ_SOURCE_DIR_PATH "/tests/peers/");
    process.start(QStringLiteral("python3"),
                  {peers + QStringLiteral("game_server.py"), peers + scenario,
                   QStringLiteral("--record"), record});
    // The server is expected to announce itself with one line such as PORTS 5000 5001. Any other
    // shape counts as a failed start, and a port that is no number converts to 0 and fails the
    // last check.
    const QList<QByteArray> words = wait_PeerFirstLine(process).split(' ');
    if (words.size() != 3 || words[0] != "PORTS")
        return false;
    tcpPort = words[1].toInt();
    udpPort = words[2].toInt();
    return tcpPort > 0 && udpPort > 0;
}

ScriptedServer::~ScriptedServer() {
    process.kill();
    // Waiting after the kill lets the child end before the QProcess object is destroyed.
    process.waitForFinished(5000);
}

QList<QJsonArray> ScriptedServer::tcp() const {
    QList<QJsonArray> sent = entries(QStringLiteral("tcp"));
    // A message is an array of type, head and body, so index 1 is the head. Probes come from
    // round_Trip and not from the behaviour under test, so they are left out here.
    sent.removeIf([](const QJsonArray& msg) { return msg.at(1).toInt() == ProbeHead; });
    return sent;
}

bool ScriptedServer::has_Probe(const QJsonArray& probe) const {
    // Reads the raw entries, since tcp() would have removed the very probe that is looked for.
    return entries(QStringLiteral("tcp")).contains(probe);
}

QStringList ScriptedServer::udp() const {
    QStringList texts;
    for (const QJsonObject& line : lines())
        if (line.contains(QStringLiteral("udp")))
            texts << line.value(QStringLiteral("udp")).toString();
    return texts;
}

// Uses the same filter and order as udp(), so equal indexes belong to the same datagram as long as
// nothing arrives between the two calls.
QList<double> ScriptedServer::udpTimes() const {
    QList<double> times;
    for (const QJsonObject& line : lines())
        if (line.contains(QStringLiteral("udp")))
            times << line.value(QStringLiteral("t")).toDouble();
    return times;
}

void ScriptedServer::push(int type, int head, const QJsonValue& body) {
    write_Line(QJsonDocument(QJsonArray{type, head, body}));
}

void ScriptedServer::push(const QJsonObject& instruction) {
    write_Line(QJsonDocument(instruction));
}

void ScriptedServer::write_Line(const QJsonDocument& line) {
    // The compact form holds no line breaks, so the newline added here is the only one and marks
    // the end of the instruction.
    process.write(line.toJson(QJsonDocument::Compact) + '\n');
    process.waitForBytesWritten(5000);
}

QList<QJsonArray> ScriptedServer::heads(int head) const {
    QList<QJsonArray> found;
    for (const QJsonArray& msg : tcp())
        if (msg.at(1).toInt() == head)
            found << msg;
    return found;
}

// Works on whole record lines because the sender stands beside the message, not in it. Unlike the
// other overload it does not leave out probes. A line with no tcp entry gives an empty array whose
// head reads as 0, so a search for another head passes it by.
QList<QJsonArray> ScriptedServer::heads(int head, const QString& from) const {
    QList<QJsonArray> found;
    for (const QJsonObject& line : lines()) {
        const QJsonArray msg = line.value(QStringLiteral("tcp")).toArray();
        if (msg.at(1).toInt() == head && line.value(QStringLiteral("from")).toString() == from)
            found << msg;
    }
    return found;
}

QList<QJsonObject> ScriptedServer::lines() const {
    QFile file(recordPath);
    QList<QJsonObject> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    // The server may still be writing. A half-written line does not parse and becomes an empty
    // object without keys, which the queries skip; the next call reads it whole.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

QList<QJsonArray> ScriptedServer::entries(const QString& key) const {
    QList<QJsonArray> out;
    for (const QJsonObject& line : lines())
        if (line.contains(key))
            out << line.value(key).toArray();
    return out;
}

MainFormSession::MainFormSession() = default;
MainFormSession::~MainFormSession() = default;

::testing::AssertionResult MainFormSession::start(const QString& scenario) {
    // Serving has to succeed first, as the ports are 0 or unknown until the server has announced
    // them. A failure is handed on with its own message.
    const ::testing::AssertionResult served = serve(scenario);
    return served ? open(server.tcpPort, server.udpPort) : served;
}

::testing::AssertionResult MainFormSession::serve(const QString& scenario) {
    if (!dir.isValid())
        return ::testing::AssertionFailure() << "no temporary directory";
    // File names are appended directly, so the closing slash is needed.
    folder = dir.path() + QLatin1Char('/');
    if (!server.start(scenario, folder + "record.jsonl"))
        return ::testing::AssertionFailure() << "the scripted server did not start";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MainFormSession::open(int tcpPort, int udpPort,
                                                 const QByteArray& servers) {
    if (!make_ProgramFolder(folder, tcpPort, udpPort, servers))
        return ::testing::AssertionFailure() << "no program folder";
    // Set before the window is created, so that the window starts with this session's settings.
    // The call is static and so not tied to one session.
    TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));
    form = TMainForm::create_MainForm(folder);
    if (!form)
        return ::testing::AssertionFailure() << "no main window";
    // As the program does: the Go rooms talk through the real Go bean.
    form->set_GoTrsBean(std::make_unique<TZQGoTrsBean>(*form));
    // The callback captures the session, which must therefore outlive any use of it by the window.
    form->OnProgramEnd = [this] { ended = true; };
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult round_Trip(TMainForm& form, const ScriptedServer& server) {
    // Each call gets a new number, so a probe recorded earlier can never satisfy a later wait.
    static int probes = 0;
    const QString token = QStringLiteral("probe %1").arg(++probes);
    const QJsonArray probe{0, ScriptedServer::ProbeHead, token};
    // Queued work may still send messages, so it runs before the probe goes out. TCP keeps the
    // order, so once the probe is recorded, what was sent before it on that connection has arrived
    // too.
    drain_Queued(&form);
    form.net_SendMsg(TZQGONETUtils::crt_Frame(
        0, ScriptedServer::ProbeHead, std::make_shared<TZQGONETSERStringObject>(token)));
    if (wait_Until([&] { return server.has_Probe(probe); }, 20000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the server never got " << token.toStdString();
}

// Queues a marker behind what is already posted to the same thread. Events of equal priority run
// in order, so when the marker has run, the earlier ones have run as well.
void drain_Queued(QObject* context) {
    bool ran = false;
    QMetaObject::invokeMethod(context, [&ran] { ran = true; }, Qt::QueuedConnection);
    wait_Until([&] { return ran; }, 20000);
}

::testing::AssertionResult close_AllRooms(TMainForm& form) {
    QList<QPointer<QObject>> rooms;
    for (TZQGoFrameInterface* room : form.get_AllRoomFrame()) {
        // Taken before the room is closed: a QPointer turns null when its object is destroyed,
        // which is what the check at the end looks at. With no open rooms that check holds at
        // once.
        rooms << QPointer<QObject>(room);
        form.dotrs_CloseCurRoom(room->get_RoomNum(), false);
    }
    // What the rooms left queued runs first; the event loop of a test deletes
    // nothing by itself.
    drain_Queued(&form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto deleted = [&] {
        return std::all_of(rooms.begin(), rooms.end(), [](const auto& room) { return !room; });
    };
    if (deleted())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a closed room frame was never deleted";
}

void show_Started(QWidget* window) {
    window->show();
    const QString unsettled = wait_LayoutSettled(window);
    // Records a failure without stopping, so the calling test carries on with the window as it is.
    if (!unsettled.isEmpty())
        ADD_FAILURE() << qPrintable(unsettled);
}

void click(QWidget* button) {
    click_At(button, QPointF(button->width() / 2.0, button->height() / 2.0));
}

void click_At(QWidget* widget, const QPointF& at) {
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers directly and not through the queue, so the widget has handled both events
    // when this function returns. The release names the left button as the cause but lists none as
    // held, as with a real mouse.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Only starts the login; the caller has to wait for its outcome, as login_DemoManager does.
void type_Login(TFrameLogin& login, const QString& id, const QString& pwd) {
    login.Edit_UserID->setText(id);
    login.Edit_UserPWD->setText(pwd);
    click(login.Btn_Login);
}

::testing::AssertionResult login_DemoManager(TMainForm& form) {
    // Sized before it is shown, so the layout settles at the size the test works with.
    form.resize(1100, 760);
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("op"), QStringLiteral("pw"));
    const bool manager = wait_Until(
        [&form] {
            // The order matters: the user type is read only after the form reports a login.
            return form.is_LoggedIn() && form.USER_INFO->user_type == TFrameHallLists::ManagerType;
        },
        5000);
    if (!manager)
        return ::testing::AssertionFailure() << "no manager in the hall";
    return ::testing::AssertionSuccess();
}
