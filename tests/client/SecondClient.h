// The second client of a two-client test: a real client in a child process,
// in its own program folder, logged in to the same scripted server and driven
// by a script of user actions; each step it took and what it saw is written
// to a report the test reads as it goes.
//
// The child is a second run of the test program itself with the role test
// SecondClientRole.RunsItsScript; that test is skipped in every other run.
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// How long a two-client test waits for either client's next step. A sanitized
// client on a busy machine takes tens of seconds to start and log in; a wait
// still ends at once when the child reports a failed step or ends.
constexpr int SecondClientWaitMs = 120000;

struct SecondClient {
    QTemporaryDir dir;
    QProcess process;

    // Starts the child as the user against the server's ports.
    bool start(const QString& user, int tcpPort, int udpPort, const QJsonArray& script);
    ~SecondClient();

    // Every report line so far.
    QList<QJsonObject> report() const;
    // Waits, with the parent's event loop running, for a line whose "step" is
    // step, until the child ends or ms pass; a wait that runs out is reported
    // as a failure naming the step and the child's last line.
    QJsonObject wait_Step(const QString& step, int ms) const;
    // The child's last line whose "step" is step; empty before there is one.
    QJsonObject last_Step(const QString& step) const;
    // Waits until the child's last line of step holds every field of want;
    // a failure shows both.
    ::testing::AssertionResult shows(const QString& step, const QJsonObject& want, int ms) const;
    bool finished(int ms);
    // Lets a wait_signal step of the script go on.
    void signal(const QString& name);
};
