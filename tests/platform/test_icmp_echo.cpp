// ICMP echoes on loopback: a datagram socket, a raw one where that is refused
// (as root), or "cannot send" at once where neither may be opened.
#include "platform/icmp/IcmpEchoClient.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>
#include <unistd.h>

using platform::IcmpEchoClient;

namespace {

struct EchoRun {
    IcmpEchoClient client;
    QList<IcmpEchoClient::Report> reports;
    int finished = 0;

    EchoRun() {
        client.ReceiveTimeoutMs = 1000;
        client.OnReply = [this](const IcmpEchoClient::Report& r) { reports << r; };
        client.OnFinished = [this] { ++finished; };
    }
    bool wait(int ms) {
        wait_Until([this] { return finished != 0; }, ms);
        return finished == 1;
    }
};

} // namespace

TEST(IcmpEcho, LoopbackEchoesAreAnsweredOrCannotBeSent) {
    EchoRun run;
    run.client.start(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(run.wait(10000));
    // Root may always open a raw socket.
    if (::geteuid() == 0) {
        EXPECT_NE(run.client.socketKind(), IcmpEchoClient::SocketKind::None);
    }
    if (run.client.socketKind() == IcmpEchoClient::SocketKind::None) {
        ASSERT_EQ(run.reports.size(), 1);
        EXPECT_EQ(run.reports[0].status, IcmpEchoClient::Status::CannotSend);
        return;
    }
    // Our own requests come back to a raw socket as well; only the replies count.
    ASSERT_EQ(run.reports.size(), 4);
    for (const auto& report : run.reports) {
        EXPECT_EQ(report.status, IcmpEchoClient::Status::Reply);
        EXPECT_LT(report.milliseconds, 1000);
    }
}

TEST(IcmpEcho, NotAllowedOrUnresolvedReportsCannotSendAtOnce) {
    const struct {
        const char* host;
        bool allowed;
    } cases[] = {{"127.0.0.1", false}, {"no such host!", true}, {"::1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EchoRun run;
        run.client.Allowed = c.allowed;
        run.client.start(QString::fromLatin1(c.host));
        ASSERT_TRUE(run.wait(5000));
        ASSERT_EQ(run.reports.size(), 1);
        EXPECT_EQ(run.reports[0].status, IcmpEchoClient::Status::CannotSend);
    }
}

TEST(IcmpEcho, CancelStopsARunAtOnce) {
    EchoRun run;
    run.client.start(QStringLiteral("127.0.0.1"));
    run.client.cancel();
    EXPECT_FALSE(run.client.isRunning());
    EXPECT_FALSE(run.wait(300));
    EXPECT_TRUE(run.reports.isEmpty());
}
