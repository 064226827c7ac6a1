// The hall's web panes against a page served on 127.0.0.1.

#include "tests/client/ClientSession.h"

#include "client/CFrameHallWebPane.h"
#include "client/CZQPlatformNotices.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Answers every request with one fixed HTML page.
struct PageServer {
    QTcpServer server;
    QByteArray page;
    // Counts answered requests only, so a test can tell an address that was fetched from one that
    // was turned away.
    int requests = 0;

    // No port is given, so the system picks a free one and url() is right only after this has
    // succeeded. The handlers capture this, so the struct must stay in place while the server
    // lives.
    bool listen() {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                ++requests;
                // The length is taken from the page's bytes, and disconnectFromHost sends what is
                // still queued before it closes, so the page arrives whole.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                              QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" +
                              page);
                socket->disconnectFromHost();
            });
        });
        return server.listen(QHostAddress::LocalHost);
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/news").arg(server.serverPort());
    }
};

} // namespace

TEST(HallWebPane, ShowsThePageWithoutItsScripts) {
    PageServer http;
    // The script would add one word and the frame holds another as fallback text; neither may
    // reach the pane's text.
    http.page = "<html><body><p>Club news</p><script>document.write('scripted')</script>"
                "<iframe src='http://127.0.0.1:9/'>framed</iframe></body></html>";
    ASSERT_TRUE(http.listen());
    TFrameHallWebPane pane;
    pane.load_Url(http.url());
    ASSERT_TRUE(wait_Until([&] { return !pane.is_Loading(); }, 5000));
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("Club news")));
    EXPECT_FALSE(pane.toPlainText().contains(QStringLiteral("scripted")));
    EXPECT_FALSE(pane.toPlainText().contains(QStringLiteral("framed")));

    // Only web addresses are fetched; anything else says the page is not there.
    for (const QString& address : {QStringLiteral("file:///etc/passwd"), QString()}) {
        pane.load_Url(address);
        // No events run between the call and this check, so a refused address has to be settled
        // inside load_Url itself.
        EXPECT_FALSE(pane.is_Loading());
        EXPECT_EQ(pane.toPlainText(), TZQPlatformNotices::page_NotShown(address));
    }
    EXPECT_EQ(http.requests, 1);
}

TEST(HallWebPane, APageThatCannotBeHadSaysSo) {
    // A port on which nothing listens.
    QTcpServer closed;
    // Listening first yields a real port number. It must be read before close(), after which
    // serverPort() returns 0.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/broadcast").arg(closed.serverPort());
    closed.close();
    TFrameHallWebPane pane;
    pane.load_Url(address);
    ASSERT_TRUE(wait_Until([&] { return !pane.is_Loading(); }, 5000));
    EXPECT_EQ(pane.toPlainText(), TZQPlatformNotices::page_NotShown(address));
}
