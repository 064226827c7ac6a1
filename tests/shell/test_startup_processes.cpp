// Starts the real client program from a temporary program folder, beside a
// stand-in updater that only records that it ran.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <list>
#include <map>

namespace {

// A sanitized client on a busy machine takes tens of seconds to show its
// window; every wait ends early when the process ends.
constexpr int WaitMs = 90000;

class ClientStarts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.isValid() && m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString built = QStringLiteral(ZQ_CLIENT_PROGRAM);
        ASSERT_TRUE(QFile::copy(built, client())) << built.toStdString();
        // The main window needs the resource libraries and the engine beside it.
        const QDir builtDir = QFileInfo(built).absoluteDir();
        for (const QString& name : builtDir.entryList({"*.dll", "libVantor5M.so"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(builtDir.filePath(name), m_program.filePath(name))) << name.toStdString();
        writeUpdater(updater(), "installed");
    }

    void TearDown() override {
        for (QProcess& p : m_processes) {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(WaitMs);
            }
        }
    }

    QString client() const { return m_program.filePath("ZQGo"); }
    QString updater() const { return m_program.filePath("ZQGoUpGrade"); }
    QString backup() const { return m_program.filePath("ZQGoUpGrade.bak"); }
    QString updaterLog() const { return m_program.filePath("updater.log"); }

    // The stand-in updater appends its own tag to the log and ends.
    void writeUpdater(const QString& path, const QByteArray& tag) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho " + tag + " >> \"" + QFile::encodeName(updaterLog()) + "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }

    QProcess& start(const QStringList& args) {
        QProcess& p = m_processes.emplace_back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "zq.startup.debug=true");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(client(), args);
        EXPECT_TRUE(p.waitForStarted(WaitMs));
        return p;
    }

    // Output of the process so far, collected across calls.
    QByteArray log(QProcess& p) {
        m_logs[&p] += p.readAllStandardError();
        return m_logs[&p];
    }

    bool waitForLog(QProcess& p, const QByteArray& text) {
        const QDeadlineTimer deadline(WaitMs);
        while (!log(p).contains(text)) {
            if (deadline.hasExpired() || p.state() == QProcess::NotRunning)
                return log(p).contains(text);
            p.waitForReadyRead(100);
        }
        return true;
    }

    // The client ends by itself with exit code 0.
    void expectEndsWithZero(QProcess& p) {
        ASSERT_TRUE(p.waitForFinished(WaitMs));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }

    QByteArray updaterRuns() {
        const QDeadlineTimer deadline(WaitMs);
        while (!QFile::exists(updaterLog()) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile f(updaterLog());
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }

    // The updater was not started: the start says so before it ends or runs.
    void expectNoUpdater(QProcess& p) {
        EXPECT_FALSE(log(p).contains("updater started")) << log(p).constData();
        EXPECT_FALSE(QFile::exists(updaterLog()));
    }

    QProcess& startRunningClient() {
        QProcess& first = start({"-NP"});
        EXPECT_TRUE(waitForLog(first, "client running")) << log(first).constData();
        return first;
    }

    QTemporaryDir m_program;
    QTemporaryDir m_runtime;
    std::list<QProcess> m_processes;
    std::map<QProcess*, QByteArray> m_logs;
};

TEST_F(ClientStarts, EveryOtherCommandLineStartsTheUpdaterAndEnds) {
    for (const QStringList& args : {QStringList{}, QStringList{"-ns"}, QStringList{"-NP", "x"}}) {
        QFile::remove(updaterLog());
        QProcess& p = start(args);
        expectEndsWithZero(p);
        EXPECT_EQ(updaterRuns(), "installed") << args.join(' ').toStdString();
    }
}

TEST_F(ClientStarts, SecondStartRaisesTheFirstAndEnds) {
    QProcess& first = startRunningClient();
    QProcess& second = start({});
    expectEndsWithZero(second);
    EXPECT_TRUE(waitForLog(first, "raise requested by another start"));
    EXPECT_TRUE(log(second).contains("handed over")) << log(second).constData();
    expectNoUpdater(second);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ClientStarts, SwapRunsTheBackupAsUpdater) {
    writeUpdater(backup(), "fresh");
    QProcess& first = startRunningClient();
    EXPECT_FALSE(QFile::exists(backup()));
    expectNoUpdater(first);

    // A later start with the swap argument hands over and leaves a new backup alone.
    writeUpdater(backup(), "fresher");
    QProcess& second = start({"-NP"});
    expectEndsWithZero(second);
    EXPECT_TRUE(waitForLog(first, "raise requested"));
    EXPECT_TRUE(QFile::exists(backup()));

    first.kill();
    first.waitForFinished(WaitMs);
    // The swapped-in updater is the one that runs now; the lock died with the client.
    QFile::remove(backup());
    expectEndsWithZero(start({}));
    EXPECT_EQ(updaterRuns(), "fresh");
}

TEST_F(ClientStarts, RunNowAlwaysRuns) {
    QProcess& first = startRunningClient();
    QProcess& beside = start({"-NS"});
    EXPECT_TRUE(waitForLog(beside, "client running")) << log(beside).constData();
    EXPECT_FALSE(log(first).contains("raise requested"));
    expectNoUpdater(beside);
}

TEST_F(ClientStarts, StartDuringAnotherStartEndsSilently) {
    // A holder of the mutex without a main window: the updater-starting client
    // is gone too soon to catch, so hold the lock from here.
    QProcess holder;
    holder.start("python3", {"-c",
                             "import fcntl, sys, time\n"
                             "f = open(sys.argv[1], 'w')\n"
                             "fcntl.flock(f, fcntl.LOCK_EX)\n"
                             "print('locked', flush=True)\n"
                             "time.sleep(30)\n",
                             m_runtime.filePath("TMEW886PYJWPLH170.lock")});
    ASSERT_TRUE(holder.waitForReadyRead(WaitMs));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");

    QProcess& p = start({});
    expectEndsWithZero(p);
    EXPECT_TRUE(log(p).contains("no window yet")) << log(p).constData();
    expectNoUpdater(p);
    holder.kill();
    holder.waitForFinished(WaitMs);
}

} // namespace
