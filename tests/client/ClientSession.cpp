#include "tests/client/ClientSession.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {

bool run_Tool(const QString& program, const QStringList& args, const QString& dir) {
    QProcess tool;
    tool.setWorkingDirectory(dir);
    tool.start(program, args);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

} // namespace

bool wait_Until(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool make_ProgramFolder(const QString& folder, int tcpPort, int udpPort,
                        const QByteArray& servers) {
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
    if (!servers.isEmpty()) {
        const qsizetype from = text.indexOf("SERVERCOUNT=");
        const qsizetype to = text.indexOf("UPSVCT=");
        if (from < 0 || to < from)
            return false;
        text.replace(from, to - from, servers);
    }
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

bool ScriptedServer::start(const QString& scenario, const QString& record) {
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
    const QJsonArray msg{type, head, body};
    process.write(QJsonDocument(msg).toJson(QJsonDocument::Compact) + '\n');
    process.waitForBytesWritten(5000);
}

QList<QJsonArray> ScriptedServer::heads(int head) const {
    QList<QJsonArray> found;
    for (const QJsonArray& msg : tcp())
        if (msg.at(1).toInt() == head)
            found << msg;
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
    form->OnProgramEnd = [this] { ended = true; };
    return ::testing::AssertionSuccess();
}

void show_Started(QWidget* window) {
    window->show();
    QApplication::processEvents();
}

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
