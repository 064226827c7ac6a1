/*
 * Checks the start-up parts inside one process: the action chosen from the arguments, the named
 * mutex, the choice of runtime folder, the updater swap and the raise request between instances.
 * Tests that create locks or sockets first build a PrivateRuntimeFolder, so it stands before the
 * mutex or listener is made and is destroyed after them. In the instance tests one process plays
 * both sides: the blocking caller runs on a second thread while the test thread serves the event
 * loop for the listener.
 */
#include "platform/instance/InstanceCaller.h"
#include "platform/instance/InstanceListener.h"
#include "platform/mutex/NamedMutex.h"
#include "platform/mutex/RuntimeFolder.h"
#include "shell/CZQGoStartUp.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>

namespace {

using StartAction = TZQGoStartUp::StartAction;
using WaitResult = platform::NamedMutex::WaitResult;

// Points the runtime folder at a private temporary folder for one test.
class PrivateRuntimeFolder {
public:
    // The initializer saves the old value before the body replaces it, so the destructor can put
    // it back.
    PrivateRuntimeFolder() : m_old(qgetenv("XDG_RUNTIME_DIR")) {
        // Rights for the owner alone matter: a folder that others can read is passed over, as
        // SharedRuntimeFolderIsNotUsed checks, and lock files would then not lie under path().
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    ~PrivateRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_old); }
    QString path() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on. The bytes reach
// the disk when f is destroyed at the end.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so compare with non-empty content to prove that it
// exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a blocking call on a thread while this thread serves the event loop.
template <typename F> auto whileServing(F call) {
    // launch::async forces a real thread; a deferred call would never report ready in the poll
    // below.
    auto result = std::async(std::launch::async, call);
    wait_Until(
        [&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        10000);
    // Blocks until the call has ended, even when the wait above gave up first.
    return result.get();
}

TEST(StartAction, CommandLineIsComparedExactly) {
    const struct {
        QStringList args;
        StartAction expected;
    } cases[] = {
        {{}, StartAction::StartUpdater},
        {{"-NS"}, StartAction::RunNow},
        {{"-ns"}, StartAction::StartUpdater},
        {{"-NP"}, StartAction::SwapUpdaterAndRun},
        {{"-np"}, StartAction::StartUpdater},
        {{"-NP", "x"}, StartAction::StartUpdater},
        {{"-NS", "-NS"}, StartAction::StartUpdater},
        {{"-NS "}, StartAction::StartUpdater},
        {{"anything"}, StartAction::StartUpdater},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TZQGoStartUp::get_StartAction(c.args), c.expected) << c.args.join(' ').toStdString();
}

TEST(NamedMutex, SecondHolderTimesOutUntilTheFirstEnds) {
    PrivateRuntimeFolder runtime;
    auto first = std::make_unique<platform::NamedMutex>("ZQTESTMUTEX");
    EXPECT_EQ(first->tryLock(), WaitResult::Acquired);
    // The same object may lock again while it holds the mutex.
    EXPECT_EQ(first->tryLock(), WaitResult::Acquired);
    platform::NamedMutex second("ZQTESTMUTEX");
    // The lock belongs to the object, not to the process, so a second object under the same name
    // is refused here just as another process would be.
    EXPECT_EQ(second.tryLock(), WaitResult::TimedOut);
    EXPECT_FALSE(second.isHeld());
    platform::NamedMutex other("ZQOTHERMUTEX");
    EXPECT_EQ(other.tryLock(), WaitResult::Acquired);
    first.reset(); // an ended holder leaves the mutex free
    EXPECT_EQ(second.tryLock(), WaitResult::Acquired);
    EXPECT_EQ(second.lockFile(), runtime.path() + "ZQTESTMUTEX.lock");
}

TEST(NamedMutex, NamesThatAreNoPlainFileNameFail) {
    PrivateRuntimeFolder runtime;
    for (const char* name : {"", "../escape", "a/b", ".hidden"}) {
        platform::NamedMutex mutex(QString::fromLatin1(name));
        // Failed rather than TimedOut lets a caller tell an unusable name from a mutex that
        // someone else holds.
        EXPECT_EQ(mutex.tryLock(), WaitResult::Failed) << name;
    }
}

TEST(RuntimeFolder, SharedRuntimeFolderIsNotUsed) {
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther);
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    const QString folder = platform::RuntimeFolder::path();
    // Restored before the first assertion, because a failed ASSERT returns at once and would leave
    // the variable changed for later tests.
    qputenv("XDG_RUNTIME_DIR", old);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.startsWith(open.path()));
    EXPECT_TRUE(platform::RuntimeFolder::isPrivateFolder(folder));
}

TEST(SwapUpdater, BackupReplacesTheUpdaterOrNothingChanges) {
    QTemporaryDir dir;
    const QString updater = dir.filePath("ZQGoUpGrade");
    const QString backup = dir.filePath("ZQGoUpGrade.bak");

    writeFile(updater, "old");
    EXPECT_FALSE(TZQGoStartUp::do_SwapUpdater(updater, backup));
    EXPECT_EQ(readFile(updater), "old");

    writeFile(backup, "new");
    EXPECT_TRUE(TZQGoStartUp::do_SwapUpdater(updater, backup));
    EXPECT_EQ(readFile(updater), "new");
    EXPECT_FALSE(QFile::exists(backup));

    // A rename that fails must leave the installation with an updater.
    const QString blocked = dir.filePath("blocked");
    // A file cannot be renamed over a folder, least of all one with content, so this forces the
    // failure without touching access rights.
    ASSERT_TRUE(QDir(dir.path()).mkpath("blocked/inside"));
    writeFile(backup, "newer");
    EXPECT_FALSE(TZQGoStartUp::do_SwapUpdater(blocked, backup));
    // The backup has to survive a failed swap, so that a later start can try again.
    EXPECT_EQ(readFile(backup), "newer");
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(StartUp, PathsAreBesideTheProgram) {
    TZQGoStartUp startUp("/opt/zqgo/");
    EXPECT_EQ(startUp.get_UpdaterPath(), "/opt/zqgo/ZQGoUpGrade");
    EXPECT_EQ(startUp.get_BackupPath(), "/opt/zqgo/ZQGoUpGrade.bak");
}

TEST(Instance, RaiseRequestReachesTheListener) {
    PrivateRuntimeFolder runtime;
    platform::InstanceListener listener;
    int raised = 0;
    listener.onRaise = [&] { ++raised; };
    ASSERT_TRUE(listener.listen("ZQTESTMUTEX"));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(listener.socketFile()).constData(), &st), 0);
    // Octal 077 selects the bits for group and others: a mode of 0600 gives 0, while 0644 would
    // give 044.
    EXPECT_EQ(st.st_mode & 077, 0u) << "socket open to other users";

    EXPECT_TRUE(whileServing([] { return platform::InstanceCaller::requestRaise("ZQTESTMUTEX"); }));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(whileServing([] { return platform::InstanceCaller::requestRaise("ZQNOBODY", 500); }));
}

TEST(Instance, OtherBytesDoNotRaise) {
    PrivateRuntimeFolder runtime;
    platform::InstanceListener listener;
    int raised = 0;
    listener.onRaise = [&] { ++raised; };
    ASSERT_TRUE(listener.listen("ZQTESTMUTEX"));
    const QString file = listener.socketFile();
    // One request is short and ends its line, the other is long and has no line end.
    for (const QByteArray& junk : {QByteArray("HELLO\n"), QByteArray(4096, 'R')}) {
        const QByteArray reply = whileServing([&] {
            QLocalSocket socket;
            socket.connectToServer(file);
            if (!socket.waitForConnected(2000))
                return QByteArray("unconnected");
            socket.write(junk);
            socket.waitForBytesWritten(2000);
            socket.waitForReadyRead(1000);
            return socket.readAll();
        });
        // An empty reply proves a silent listener, because a failed connection would return
        // "unconnected" instead.
        EXPECT_TRUE(reply.isEmpty()) << reply.constData();
    }
    EXPECT_EQ(raised, 0);
}

TEST(Instance, ListenerReplacesASocketLeftBehind) {
    PrivateRuntimeFolder runtime;
    // A plain file is enough here: binding a Unix socket fails on any name that already exists,
    // whatever kind of file it is.
    writeFile(runtime.path() + "ZQTESTMUTEX.socket", "stale");
    platform::InstanceListener listener;
    EXPECT_TRUE(listener.listen("ZQTESTMUTEX"));
}

} // namespace
