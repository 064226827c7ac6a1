// The built updater as the client starts it: a process of its own, offscreen,
// in a program folder of its own.
#include "tests/updater/UpdateSession.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A private runtime folder keeps the single-instance lock of these runs to themselves.
struct UpdaterProcess {
    QProcess process;
    // The environment and the working directory only count for a process that has not started, so
    // start() comes last.
    explicit UpdaterProcess(const QString& folder, const QString& runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(folder + QStringLiteral("ZQGoUpGrade"), {});
    }
    // Ends an updater that a test leaves running or a failed assertion abandons; waiting lets
    // QProcess collect it before it is destroyed. After a normal exit both calls do nothing.
    ~UpdaterProcess() {
        process.kill();
        process.waitForFinished(5000);
    }
};

// Has the form [type, head, body] of UpdateServer::tcp(); the type of a request is 0.
QJsonArray request(int head, const QJsonValue& body) {
    return QJsonArray{0, head, body};
}

} // namespace

TEST(UpdaterProgram, DownloadsWhatDiffersAndStartsTheClientWithNP) {
    UpdateServer server;
    ASSERT_TRUE(server.start(main_Road(server)));
    UpdateFolder f;
    ASSERT_TRUE(f.build({server.port}));
    // Declared before the process, so it is removed only after the updater using it has been
    // killed.
    QTemporaryDir runtime;
    const QByteArray updater = f.read("ZQGoUpGrade");
    UpdaterProcess run(f.folder, runtime.path());
    ASSERT_TRUE(run.process.waitForFinished(30000));
    EXPECT_EQ(run.process.exitCode(), 0);
    const QJsonObject one{{"i", 1}};
    // The list is asked for first, then one file at a time in its order. readme.txt is already
    // installed and has no version to differ in, so it is not requested.
    EXPECT_EQ(
        server.tcp(),
        (QList<QJsonArray>{request(100, one),
                           request(300, QJsonArray{QJsonObject{{"s", "ZQGoUpGrade.bak"}}, one}),
                           request(300, QJsonArray{QJsonObject{{"s", "libzqfixture.so"}}, one}),
                           request(300, QJsonArray{QJsonObject{{"s", "data/new.txt"}}, one})}));
    // The client runs on its own after the updater has ended, so its arguments may appear a little
    // later.
    EXPECT_EQ(f.clientArguments(5000), QStringList{"-NP"});
    EXPECT_EQ(f.read("libzqfixture.so"), read_Bytes(server.served() + "libzqfixture.so"));
    EXPECT_EQ(f.read("data/new.txt"), read_Bytes(server.served() + "data/new.txt"));
    EXPECT_EQ(f.read("ZQGoUpGrade.bak"), read_Bytes(server.served() + "ZQGoUpGrade.bak"));
    struct stat backup {};
    ASSERT_EQ(::stat(QFile::encodeName(f.file("ZQGoUpGrade.bak")).constData(), &backup), 0);
    EXPECT_EQ(backup.st_mode & 07777, 0755u);
    EXPECT_EQ(f.read("ZQGoUpGrade"), updater);
    EXPECT_EQ(f.read("readme.txt"), "installed text\n");
    EXPECT_FALSE(QFileInfo::exists(f.file(".ZQGoUpGrade.staging")));
}

TEST(UpdaterProgram, ASecondStartHandsOverToTheRunningOneAndEndsWithoutAWindow) {
    UpdateServer server;
    // A silent server keeps the first updater waiting for a reply, and so alive, while the second
    // one starts.
    ASSERT_TRUE(server.start({{"fault", QJsonObject{{"silent", true}}}}));
    UpdateFolder f;
    ASSERT_TRUE(f.build({server.port}));
    QTemporaryDir runtime;
    UpdaterProcess first(f.folder, runtime.path());
    // The first one holds the lock once it has asked the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.tcp().isEmpty(); }, 10000));
    UpdaterProcess second(f.folder, runtime.path());
    ASSERT_TRUE(second.process.waitForFinished(10000));
    EXPECT_EQ(second.process.exitCode(), 0);
    // A second connection would mean that the second start had gone on to update by itself.
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(first.process.state(), QProcess::Running);
}
