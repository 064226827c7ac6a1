// What the client's end-to-end tests share: a program folder whose server list
// names the scripted game server, the server process and its record, and small
// input helpers.
#pragma once

#include "platform/messagebox/MessageBoxRecorder.h"
#include "tests/client/ProgramFolder.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QObject;
class QWidget;
class TFrameLogin;
class TMainForm;


// tests/peers/game_server.py playing a scenario and recording what the client sent.
struct ScriptedServer {
    QProcess process;
    QString recordPath;
    int tcpPort = 0;
    int udpPort = 0;

    bool start(const QString& scenario, const QString& record);
    ~ScriptedServer();

    // The head of round_Trip's probes, which no rule answers.
    static constexpr int ProbeHead = 9990;
    // Whether the probe [type, head, body] has arrived.
    bool has_Probe(const QJsonArray& probe) const;
    // What the client sent, probes left out: TCP messages as [type, head, body], UDP texts.
    QList<QJsonArray> tcp() const;
    QStringList udp() const;
    // When each UDP text arrived, in seconds of the server's clock.
    QList<double> udpTimes() const;
    QList<QJsonArray> heads(int head) const;
    // In relay mode: what the user with that login sent with that head.
    QList<QJsonArray> heads(int head, const QString& from) const;
    // Sends a message to every connected client at once.
    void push(int type, int head, const QJsonValue& body);
    // Sends one of the server's standard input instructions ({"voice": n}, ...).
    void push(const QJsonObject& instruction);

private:
    void write_Line(const QJsonDocument& line);
    QList<QJsonObject> lines() const;
    QList<QJsonArray> entries(const QString& key) const;
};

// The main window over a program folder of its own in a fresh directory, whose
// server list names the scripted server playing a scenario and which holds the
// settings file; the message boxes it shows are recorded, its end noted.
struct MainFormSession {
    QTemporaryDir dir;
    QString folder;
    ScriptedServer server;
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> form;
    bool ended = false;

    MainFormSession();
    ~MainFormSession();
    // serve() and open() with the server's own ports; each names the step that failed.
    ::testing::AssertionResult start(const QString& scenario);
    // The directory and the scripted server, no window yet.
    ::testing::AssertionResult serve(const QString& scenario);
    // The program folder with the server list make_ProgramFolder writes for these
    // ports and servers, the settings file there, and the main window over it.
    ::testing::AssertionResult open(int tcpPort, int udpPort, const QByteArray& servers = {});
};

// A probe on the client's own connection, after the calls queued on the main
// window have run, which the server records and leaves unanswered; once it is
// recorded, everything the client sent before it is too, so a test can tell
// that nothing more was sent.
::testing::AssertionResult round_Trip(TMainForm& form, const ScriptedServer& server);

// Runs the calls queued on the object before this one, such as the boxes a
// handler leaves for after it returns.
void drain_Queued(QObject* context);

// Closes every room without telling the server and waits until their frames
// are deleted.
::testing::AssertionResult close_AllRooms(TMainForm& form);

// Shows the main window and lets what its start has to tell come out.
void show_Started(QWidget* window);

// A left click in the middle of the widget.
void click(QWidget* button);
// A left click at a point of the widget.
void click_At(QWidget* widget, const QPointF& at);

void type_Login(TFrameLogin& login, const QString& id, const QString& pwd);

// Shows the main window and logs the demo's manager ("op") in, as the
// relayed-game rooms need; fails when the hall shows no manager.
::testing::AssertionResult login_DemoManager(TMainForm& form);
