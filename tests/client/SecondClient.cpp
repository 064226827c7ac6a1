/*
 * Runs the test program again as a child process and talks to it through files in one temporary
 * directory: the script goes in, report lines come back, and empty files serve as signals. start()
 * must come first, as it writes the script and tells the child where everything lies. The waiting
 * methods poll the report, which is read afresh from disk each time, so they keep no state between
 * calls.
 */
#include "tests/client/SecondClient.h"

#include "tests/client/ClientSession.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcessEnvironment>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

bool SecondClient::start(const QString& user, int tcpPort, int udpPort, const QJsonArray& script) {
    if (!dir.isValid())
        return false;
    const QString scriptPath = dir.filePath(QStringLiteral("script.json"));
    QFile file(scriptPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(script).toJson()) < 0)
        return false;
    // Closing flushes the script to disk before the child is started and can read it.
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_SECOND_CLIENT_SCRIPT"), scriptPath);
    env.insert(QStringLiteral("ZQ_SECOND_CLIENT_REPORT"), dir.filePath(QStringLiteral("report.jsonl")));
    env.insert(QStringLiteral("ZQ_SECOND_CLIENT_USER"), user);
    env.insert(QStringLiteral("ZQ_SECOND_CLIENT_PORTS"),
               QStringLiteral("%1 %2").arg(tcpPort).arg(udpPort));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child goes with the parent, also when a timeout kills the parent.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The same executable is run with a filter that leaves only the role test. A true result means
    // that the process started, not that its client has logged in.
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=SecondClientRole.RunsItsScript")});
    return process.waitForStarted(10000);
}

// The child is ended here, before the members are destroyed, so it no longer uses the directory
// when that is removed.
SecondClient::~SecondClient() {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// No file yet gives an empty list. A line caught half written parses to an empty object, which has
// no "step" to match and is complete at a later read.
QList<QJsonObject> SecondClient::report() const {
    QList<QJsonObject> lines;
    QFile file(dir.filePath(QStringLiteral("report.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

QJsonObject SecondClient::wait_Step(const QString& step, int ms) const {
    QJsonObject found;
    const auto look = [&] {
        found = last_Step(step);
        return !found.isEmpty();
    };
    wait_Until([&] { return look() || process.state() == QProcess::NotRunning; }, ms);
    // The report is read once more after the wait, so that a line which arrived after the last
    // poll still counts.
    if (look())
        return found;
    const QList<QJsonObject> lines = report();
    // This marks the test as failed without stopping it; the caller gets an empty object back.
    // Seconds are rounded down, so 1500 ms shows as 1 s.
    ADD_FAILURE() << "the second client reported no step \"" << step.toStdString() << "\" "
                  << (process.state() == QProcess::NotRunning ? "before it ended"
                                                              : "within its wait")
                  << " (" << ms / 1000 << " s); its last line: "
                  << (lines.isEmpty() ? std::string("none")
                                      : QJsonDocument(lines.last())
                                            .toJson(QJsonDocument::Compact)
                                            .toStdString());
    return found;
}

// The loop runs to the end on purpose: when a step was reported several times, the newest line
// wins.
QJsonObject SecondClient::last_Step(const QString& step) const {
    QJsonObject seen;
    for (const QJsonObject& line : report())
        if (line.value(QStringLiteral("step")).toString() == step)
            seen = line;
    return seen;
}

::testing::AssertionResult SecondClient::shows(const QString& step, const QJsonObject& want,
                                               int ms) const {
    QJsonObject got;
    const bool same = wait_Until(
        [&] {
            // Only the fields of want are compared: {"ok":true} is met by
            // {"step":"login","ok":true}. A missing field reads as undefined and matches no JSON
            // value. The last line read stays in got for the failure text.
            got = last_Step(step);
            for (auto it = want.begin(); it != want.end(); ++it)
                if (got.value(it.key()) != it.value())
                    return false;
            return true;
        },
        ms);
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << QJsonDocument(want).toJson(QJsonDocument::Compact).toStdString()
           << "\nsecond client " << QJsonDocument(got).toJson(QJsonDocument::Compact).toStdString();
}

// A wait that runs out gives false and leaves the child running; the exit code is read only once
// it has ended.
bool SecondClient::finished(int ms) {
    return wait_Until([this] { return process.state() == QProcess::NotRunning; }, ms) &&
           process.exitCode() == 0;
}

// The file's existence is the whole message, so it is created empty, under the name the script
// waits for.
void SecondClient::signal(const QString& name) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.close();
}
