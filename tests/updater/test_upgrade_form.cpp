// The updater window in this process against the scripted update server, with
// short waits: every fault leaves the installation as it was, a cut-off commit
// is finished by the next start, and the server choice without ICMP.
#include "platform/messagebox/MessageBoxRecorder.h"
#include "tests/updater/UpdateSession.h"
#include "updater/CZQGoUpdtForm.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// One updater window over a folder; its message boxes are recorded.
struct FormRun {
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TZQGoUpdtForm> form;

    explicit FormRun(const QString& folder) : form(std::make_unique<TZQGoUpdtForm>(folder)) {}
    // A server's silence is waited out in seconds, not the program's half minute.
    void wait_Briefly() {
        form->ConnectTimeoutMs = 2000;
        form->SilenceTimeoutMs = 1500;
        form->TrickleWindowMs = 1000;
    }
    // A real event loop, so that socket events are handled the moment they come.
    bool run(int ms = 20000) {
        form->show();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ended())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return ended();
    }
    bool ended() const { return form->is_Ended() && !form->isVisible(); }
};

enum class Shown { NetError, Error, ServerText };

} // namespace

TEST(UpdaterWindow, EveryFaultLeavesTheFolderAndItsParentAsTheyWere) {
    const struct {
        QJsonObject fault;
        Shown shown;
    } cases[] = {
        {{{"cut", "libzqfixture.so"}, {"after", 300}}, Shown::NetError},
        {{{"promise", "libzqfixture.so"}}, Shown::NetError},
        {{{"oversize", "data/new.txt"}}, Shown::Error},
        {{{"bad_zlib", "libzqfixture.so"}}, Shown::Error},
        // A byte every 0.2 s restarts the silence wait each time, but is too slow.
        {{{"trickle", "libzqfixture.so"}, {"every", 0.2}}, Shown::NetError},
        {{{"bomb", "data/new.txt"}, {"bytes", 64 << 20}}, Shown::Error},
        {{{"rename", "data/new.txt"}, {"as", "other.txt"}}, Shown::Error},
        {{{"rename", "data/new.txt"}, {"as", "../x"}}, Shown::Error},
        {{{"rename", "data/new.txt"}, {"as", "/x"}}, Shown::Error},
        {{{"rename", "data/new.txt"}, {"as", "a/../../x"}}, Shown::Error},
        {{{"silent", true}}, Shown::NetError},
        {{{"refuse", true}}, Shown::NetError},
        {{{"refuse_service", "Closed for maintenance"}}, Shown::ServerText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.fault).toJson(QJsonDocument::Compact).toStdString());
        UpdateServer server;
        QJsonObject scenario = main_Road(server);
        scenario["fault"] = c.fault;
        ASSERT_TRUE(server.start(scenario));
        UpdateFolder f;
        ASSERT_TRUE(f.build({server.port}));
        const auto before = f.snapshot();
        FormRun updater(f.folder);
        // Only a fault of silence is waited out quickly; for the others a busy
        // machine's slow server must not pass for a silent one.
        if (c.fault.contains("promise") || c.fault.contains("trickle") || c.fault.contains("silent"))
            updater.wait_Briefly();
        ASSERT_TRUE(updater.run(60000));
        const QString expected = c.shown == Shown::NetError ? updater.form->LNG_UPNETERROR
                                 : c.shown == Shown::Error
                                     ? QStringLiteral("error")
                                     : QStringLiteral("Closed for maintenance");
        EXPECT_EQ(updater.boxes.texts(), QStringList{expected});
        EXPECT_FALSE(f.clientArguments(300));
        EXPECT_TRUE(f.snapshot() == before);
    }
}

// A file that carries a version must carry the listed one; a data file has
// none, whatever the list says, and is installed.
TEST(UpdaterWindow, AFileWithAnotherVersionIsNamedAndOneWithoutIsInstalled) {
    const struct {
        const char* fixtureVersion;
        const char* refusal; // nullptr: installed and the client started
    } cases[] = {
        {"1.0.0.3", "error: libzqfixture.so has the version \"1.0.0.2\", the server lists \"1.0.0.3\""},
        {"1.0.0.2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixtureVersion);
        UpdateServer server;
        QJsonObject scenario = main_Road(server);
        scenario["files"] = QJsonArray{QJsonArray{"libzqfixture.so", c.fixtureVersion},
                                       QJsonArray{"data/new.txt", "2.0"}};
        ASSERT_TRUE(server.start(scenario));
        UpdateFolder f;
        ASSERT_TRUE(f.build({server.port}));
        const auto before = f.snapshot();
        FormRun updater(f.folder);
        ASSERT_TRUE(updater.run());
        if (c.refusal) {
            EXPECT_EQ(updater.boxes.texts(), QStringList{c.refusal});
            EXPECT_FALSE(f.clientArguments(300));
            EXPECT_TRUE(f.snapshot() == before);
        } else {
            EXPECT_TRUE(updater.boxes.texts().isEmpty()) << updater.boxes.texts().join('\n').toStdString();
            EXPECT_EQ(f.clientArguments(3000), QStringList{"-NP"});
            EXPECT_EQ(f.read("data/new.txt"), read_Bytes(server.served() + "data/new.txt"));
            EXPECT_EQ(f.read("libzqfixture.so"), read_Bytes(ZQ_FIXTURE_V2));
        }
    }
}

TEST(UpdaterWindow, ACommitCutShortIsFinishedByTheNextStartBeforeItContactsAServer) {
    UpdateServer server;
    ASSERT_TRUE(server.start(main_Road(server)));
    UpdateFolder f;
    ASSERT_TRUE(f.build({server.port}));
    {
        FormRun first(f.folder);
        first.form->get_Installer().afterRename = [](int renamed) { return renamed < 1; };
        ASSERT_TRUE(first.run());
        EXPECT_TRUE(first.boxes.texts().isEmpty());
    }
    EXPECT_FALSE(f.clientArguments(300));
    EXPECT_EQ(f.read("ZQGoUpGrade.bak"), read_Bytes(ZQ_NEW_UPDATER));
    EXPECT_EQ(f.read("libzqfixture.so"), read_Bytes(ZQ_FIXTURE_V1));
    ASSERT_TRUE(QFileInfo::exists(f.file(".ZQGoUpGrade.staging")));
    const int contacted = server.connections();

    FormRun next(f.folder);
    EXPECT_EQ(server.connections(), contacted);
    EXPECT_EQ(f.read("libzqfixture.so"), read_Bytes(ZQ_FIXTURE_V2));
    EXPECT_EQ(f.read("data/new.txt"), read_Bytes(server.served() + "data/new.txt"));
    EXPECT_FALSE(QFileInfo::exists(f.file(".ZQGoUpGrade.staging")));
}

TEST(UpdaterWindow, TheFirstOfTwoServersIsContactedWhenNoneIsFaster) {
    // Without ICMP every echo cannot be sent; with it, loopback answers read as 0 ms.
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "ICMP allowed" : "ICMP not allowed");
        UpdateServer first;
        UpdateServer second;
        ASSERT_TRUE(first.start({}));
        ASSERT_TRUE(second.start({}));
        UpdateFolder f;
        ASSERT_TRUE(f.build({first.port, second.port}));
        FormRun updater(f.folder);
        updater.form->IdIcmpClient_Ping.Allowed = allowed;
        ASSERT_TRUE(updater.run());
        const QList<int>& times = updater.form->svpingitval;
        if (!allowed) {
            EXPECT_EQ(times, (QList<int>{10000, 10000}));
        } else if (::geteuid() == 0) {
            EXPECT_NE(updater.form->IdIcmpClient_Ping.socketKind(),
                      platform::IcmpEchoClient::SocketKind::None);
        }
        // A loaded machine may take a millisecond or more for a loopback echo.
        const bool firstWins = !(times.value(1) < times.value(0));
        EXPECT_EQ(first.connections(), firstWins ? 1 : 0);
        EXPECT_EQ(second.connections(), firstWins ? 0 : 1);
        EXPECT_EQ(f.clientArguments(3000), QStringList{"-NP"});
    }
}

TEST(UpdaterWindow, UpToDateFilesAreNotRequestedAndTheClientStartsAtOnce) {
    UpdateServer server;
    ASSERT_TRUE(server.start({{"files", QJsonArray{QJsonArray{"libzqfixture.so", "1.0.0.1"},
                                                   QJsonArray{"readme.txt", ""}}}}));
    UpdateFolder f;
    ASSERT_TRUE(f.build({server.port}));
    FormRun updater(f.folder);
    ASSERT_TRUE(updater.run());
    EXPECT_EQ(f.clientArguments(3000), QStringList{"-NP"});
    ASSERT_EQ(server.tcp().size(), 1);
    EXPECT_EQ(server.tcp()[0][1].toInt(), 100);
    EXPECT_EQ(updater.form->ProgressBar1->value(), 100);
}

// A failed extraction of the two text files also names the missing texts
// file; a write that fails is named at once.
TEST(UpdaterWindow, InstallationFaultsAreShownAndNoServerIsContacted) {
    UpdateServer server;
    ASSERT_TRUE(server.start({}));
    const QString noTexts = QStringLiteral("File [uplang.ini] not exist,try to down it from ");
    const struct {
        const char* removed;
        const char* blocked; // a folder where the file is to be written
        QList<int> ports;
        QStringList shown; // in the folder, apart from the missing texts file; empty: the
                           // window's network error text
        bool textsMissing;
    } cases[] = {
        {"VAZUZ.dll", nullptr, {server.port}, {"VAZUZ.dllNot Found!"}, true},
        {nullptr, "servnet.ini", {server.port}, {"servnet.ini cannot be written"}, true},
        {nullptr, "uplang.ini", {server.port}, {"uplang.ini cannot be written"}, false},
        {nullptr, nullptr, {}, {}, false},
        {"ZQGo", nullptr, {server.port}, {"ZQGoNot Found!"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed ? c.removed : c.blocked ? c.blocked : "no update server");
        UpdateFolder f;
        ASSERT_TRUE(f.build(c.ports));
        if (c.removed)
            QFile::remove(f.file(c.removed));
        if (c.blocked) {
            ASSERT_TRUE(QDir().mkpath(f.file(c.blocked)));
        }
        FormRun updater(f.folder);
        ASSERT_TRUE(updater.run());
        QStringList shown;
        for (const QString& text : c.shown)
            shown << f.folder + text;
        if (c.shown.isEmpty())
            shown << updater.form->LNG_UPNETERROR;
        QStringList texts = updater.boxes.texts();
        if (c.textsMissing) {
            ASSERT_EQ(texts.size(), 2);
            EXPECT_TRUE(texts.takeLast().startsWith(noTexts));
        } else if (c.blocked) {
            // The texts file is a folder: there, but no file of texts.
            ASSERT_FALSE(texts.isEmpty());
            texts = texts.mid(0, 1);
        }
        EXPECT_EQ(texts, shown);
        if (!c.blocked) {
            EXPECT_FALSE(QFileInfo::exists(f.file("servnet.ini")));
            EXPECT_FALSE(QFileInfo::exists(f.file("uplang.ini")));
        }
    }
    // Only the start that could not find the client got as far as the server.
    EXPECT_EQ(server.connections(), 1);
}

TEST(UpdaterWindow, CancelWhileFilesArriveLeavesEverythingAsItWas) {
    UpdateServer server;
    QJsonObject scenario = main_Road(server);
    scenario["fault"] = QJsonObject{{"promise", "data/new.txt"}};
    ASSERT_TRUE(server.start(scenario));
    UpdateFolder f;
    ASSERT_TRUE(f.build({server.port}));
    const auto before = f.snapshot();
    FormRun updater(f.folder);
    updater.form->SilenceTimeoutMs = 20000;
    QTimer::singleShot(0, [&] {
        // Two files are staged and the third is on its way.
        const QString staged = f.file(".ZQGoUpGrade.staging/f1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(staged); }, 10000));
        updater.form->Button1->click();
    });
    ASSERT_TRUE(updater.run());
    EXPECT_TRUE(updater.boxes.texts().isEmpty());
    EXPECT_FALSE(f.clientArguments(300));
    EXPECT_TRUE(f.snapshot() == before);
}
