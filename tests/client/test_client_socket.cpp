/*
 * Runs the client socket against a real QTcpServer on the local host, with both ends in one
 * thread. Data and callbacks move only while the event loop runs, so the tests wait for a
 * condition after nearly each action. Peer accepts the connection, and Client notes what the
 * socket's callbacks report. The cases cover exchange and closing, a large backlog, a refused
 * connection and reading inside a nested loop.
 */
#include "platform/socket/ClientSocket.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Peer {
    QTcpServer server;
    QTcpSocket* conn = nullptr;
    Peer() {
        // Port 0 lets the system pick a free port, which the tests then read from serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection,
                         [this] { conn = server.nextPendingConnection(); });
    }
};

struct Client {
    platform::ClientSocket socket;
    bool connected = false;
    int disconnects = 0;
    int error = 0;
    QByteArray received;
    // The callbacks hold this object's address, so a Client must stay where it was built.
    explicit Client(quint16 port) {
        socket.Host = "127.0.0.1";
        socket.Port = port;
        socket.OnConnect = [this] { connected = true; };
        socket.OnDisconnect = [this] { ++disconnects; };
        socket.OnError = [this](int code) { error = code; };
        socket.OnRead = [this] { received += socket.ReceiveBuf(); };
    }
};

} // namespace

TEST(ClientSocket, ConnectsExchangesAndSeesPeerClose) {
    Peer peer;
    Client client(peer.server.serverPort());
    client.socket.Open();
    ASSERT_TRUE(wait_Until([&] { return client.connected && peer.conn; }));
    EXPECT_TRUE(client.socket.Connected());

    client.socket.SendBuf("hello");
    ASSERT_TRUE(wait_Until([&] { return peer.conn->bytesAvailable() >= 5; }));
    EXPECT_EQ(peer.conn->readAll(), QByteArray("hello"));

    peer.conn->write("world");
    peer.conn->flush();
    ASSERT_TRUE(wait_Until([&] { return client.received.size() >= 5; }));
    EXPECT_EQ(client.received, QByteArray("world"));

    // Bytes sent just before the close must still be delivered, hence "worldlast" and not just
    // "world".
    peer.conn->write("last");
    peer.conn->disconnectFromHost();
    ASSERT_TRUE(wait_Until([&] { return client.disconnects == 1; }));
    EXPECT_EQ(client.received, QByteArray("worldlast"));
    EXPECT_FALSE(client.socket.Active());
    EXPECT_EQ(client.error, 0);
}

TEST(ClientSocket, LargeWritesArriveWholeAndInOrderWhenThePeerReadsLate) {
    Peer peer;
    Client client(peer.server.serverPort());
    client.socket.Open();
    ASSERT_TRUE(wait_Until([&] { return client.connected && peer.conn; }));

    // Far more than the kernel buffers take at once while nobody reads.
    QByteArray expected;
    // 64 blocks of 128 KiB make 8 MiB. The letter changes from block to block, so swapped or lost
    // blocks show in the comparison.
    for (int block = 0; block < 64; ++block) {
        QByteArray frame(128 * 1024, char('A' + block % 26));
        expected += frame;
        client.socket.SendBuf(frame);
    }
    EXPECT_GT(client.socket.PendingWrite(), 0);

    QByteArray got;
    ASSERT_TRUE(wait_Until(
        [&] {
            got += peer.conn->readAll();
            return got.size() >= expected.size();
        },
        20000));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(client.socket.PendingWrite(), 0);
}

TEST(ClientSocket, RefusedConnectIsAnErrorAndNoDisconnect) {
    quint16 port;
    {
        // The probe finds a free port and gives it up at the end of the block, so nothing listens
        // there when the client connects.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    Client client(port);
    client.socket.Open();
    ASSERT_TRUE(wait_Until([&] { return client.error != 0; }));
    EXPECT_EQ(client.error, ECONNREFUSED);
    EXPECT_FALSE(client.socket.Active());
    EXPECT_EQ(client.disconnects, 0);
}

TEST(ClientSocket, OwnCloseTellsDisconnectOnce) {
    Peer peer;
    Client client(peer.server.serverPort());
    client.socket.Open();
    ASSERT_TRUE(wait_Until([&] { return client.connected; }));
    client.socket.Close();
    client.socket.Close();
    // Not awaited: the callback has to come within Close() itself, and the second call must add
    // none.
    EXPECT_EQ(client.disconnects, 1);
}

TEST(ClientSocket, ReadEventsKeepComingInsideANestedLoop) {
    Peer peer;
    Client client(peer.server.serverPort());
    QEventLoop modal;
    QByteArray insideLoop;
    bool inLoop = false;
    // The handler for "first" stays on the stack in its own loop, so "second" can arrive only if
    // reading is reported again before the handler returns.
    client.socket.OnRead = [&] {
        const QByteArray bytes = client.socket.ReceiveBuf();
        if (inLoop) {
            insideLoop += bytes;
            if (insideLoop.contains("second"))
                modal.quit();
            return;
        }
        inLoop = true;
        peer.conn->write("second");
        peer.conn->flush();
        // Ends the loop after five seconds, so a missing event fails the test instead of hanging
        // it.
        QTimer::singleShot(5000, &modal, &QEventLoop::quit);
        modal.exec();
        inLoop = false;
    };
    client.socket.Open();
    ASSERT_TRUE(wait_Until([&] { return client.connected && peer.conn; }));
    peer.conn->write("first");
    peer.conn->flush();
    // Also waits for the outer handler to finish, as it uses this test's local variables.
    ASSERT_TRUE(wait_Until([&] { return !insideLoop.isEmpty() && !inLoop; }));
    EXPECT_EQ(insideLoop, QByteArray("second"));
}
