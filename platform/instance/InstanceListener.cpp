/*
 * Listens on a local socket and serves one request per connection. Each accepted socket gets a
 * handler for its bytes and a time limit; a matching request runs onRaise and is then answered,
 * and anything else is aborted.
 */
#include "platform/instance/InstanceListener.h"

#include "platform/instance/InstanceProtocol.h"
#include "platform/mutex/RuntimeFolder.h"

#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace platform {

InstanceListener::InstanceListener(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    // Takes effect only when set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] { acceptPending(); });
}

InstanceListener::~InstanceListener() {
    m_server->close();
}

QString InstanceListener::socketFileFor(const QString& mutexName) {
    return RuntimeFolder::fileFor(mutexName, QStringLiteral(".socket"));
}

bool InstanceListener::isListening() const {
    return m_server->isListening();
}

QString InstanceListener::socketFile() const {
    return m_server->fullServerName();
}

bool InstanceListener::listen(const QString& mutexName) {
    const QString file = socketFileFor(mutexName);
    if (file.isEmpty())
        return false;
    // A leftover socket file would make listen() fail because the address is in use.
    QLocalServer::removeServer(file);
    return m_server->listen(file);
}

void InstanceListener::acceptPending() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Sockets delete themselves after disconnecting. The timer below has the socket as its
        // context, so it does nothing for one already gone.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // A caller that says nothing is dropped.
        QTimer::singleShot(InstanceProtocol::requestTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void InstanceListener::readRequest(QLocalSocket* socket) {
    const QByteArray expected = InstanceProtocol::raiseRequest();
    if (socket->bytesAvailable() > InstanceProtocol::maxRequest) {
        socket->abort();
        return;
    }
    // Waits for more while the request is incomplete: "RAI" returns here and is read again with
    // the next bytes, "RAISE\n" goes on.
    if (!socket->canReadLine() && socket->bytesAvailable() < expected.size())
        return;
    const QByteArray line = socket->readLine(InstanceProtocol::maxRequest);
    if (line != expected) {
        socket->abort();
        return;
    }
    // Runs before the reply is written, so the caller gets its answer only after the handler has
    // returned.
    if (onRaise)
        onRaise();
    socket->write(InstanceProtocol::raisedReply());
    // Unlike abort(), this lets the pending reply go out before closing.
    socket->disconnectFromServer();
}

} // namespace platform
