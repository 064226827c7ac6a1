#include "tests/client/ClientSession.h"

#include "client/CFrameHallLists.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/rooms/CZQGoTrsBean.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "tests/support/PeerFirstLine.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

bool wait_Until(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool ScriptedServer::start(const QString& scenario, const QString& record) {
    recordPath = record;
    const QString peers = QStringLiteral(ZQ_SOURCE_DIR_PATH "/tests/peers/");
    process.start(QStringLiteral("python3"),
                  {peers + QStringLiteral("game_server.py"), peers + scenario,
                   QStringLiteral("--record"), record});
    const QList<QByteArray> words = wait_PeerFirstLine(process).split(' ');
    if (words.size() != 3 || words[0] != "PORTS")
        return false;
    tcpPort = words[1].toInt();
    udpPort = words[2].toInt();
    return tcpPort > 0 && udpPort > 0;
}

ScriptedServer::~ScriptedServer() {
    process.kill();
    process.waitForFinished(5000);
}

QList<QJsonArray> ScriptedServer::tcp() const {
    return entries(QStringLiteral("tcp"));
}

QStringList ScriptedServer::udp() const {
    QStringList texts;
    for (const QJsonObject& line : lines())
        if (line.contains(QStringLiteral("udp")))
            texts << line.value(QStringLiteral("udp")).toString();
    return texts;
}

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
    const ::testing::AssertionResult served = serve(scenario);
    return served ? open(server.tcpPort, server.udpPort) : served;
}

::testing::AssertionResult MainFormSession::serve(const QString& scenario) {
    if (!dir.isValid())
        return ::testing::AssertionFailure() << "no temporary directory";
    folder = dir.path() + QLatin1Char('/');
    if (!server.start(scenario, folder + "record.jsonl"))
        return ::testing::AssertionFailure() << "the scripted server did not start";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MainFormSession::open(int tcpPort, int udpPort,
                                                 const QByteArray& servers) {
    if (!make_ProgramFolder(folder, tcpPort, udpPort, servers))
        return ::testing::AssertionFailure() << "no program folder";
    TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));
    form = TMainForm::create_MainForm(folder);
    if (!form)
        return ::testing::AssertionFailure() << "no main window";
    // As the program does: the Go rooms talk through the real Go bean.
    form->set_GoTrsBean(std::make_unique<TZQGoTrsBean>(*form));
    form->OnProgramEnd = [this] { ended = true; };
    return ::testing::AssertionSuccess();
}

void show_Started(QWidget* window) {
    window->show();
    QApplication::processEvents();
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
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void type_Login(TFrameLogin& login, const QString& id, const QString& pwd) {
    login.Edit_UserID->setText(id);
    login.Edit_UserPWD->setText(pwd);
    click(login.Btn_Login);
}

::testing::AssertionResult login_DemoManager(TMainForm& form) {
    form.resize(1100, 760);
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("op"), QStringLiteral("pw"));
    const bool manager = wait_Until(
        [&form] {
            return form.is_LoggedIn() && form.USER_INFO->user_type == TFrameHallLists::ManagerType;
        },
        5000);
    if (!manager)
        return ::testing::AssertionFailure() << "no manager in the hall";
    return ::testing::AssertionSuccess();
}
