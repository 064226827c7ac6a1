/*
 * Runs a TCP connection as a small state machine driven by two socket notifiers. Open() starts the
 * connect, the first writable event settles it, and from then on the read notifier fills the input
 * buffer while the write notifier is enabled only when output is stuck. Every way out goes through
 * drop_Socket(), which resets the whole state before a callback runs, so a handler may call Open()
 * again.
 */
#include "platform/socket/ClientSocket.h"

#include <QtCore/QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr qsizetype ReadChunk = 64 * 1024;
}

ClientSocket::ClientSocket() = default;

// Deletes the notifiers at once, as their deferred deletion may need an event loop that no longer
// runs. No callback is made.
ClientSocket::~ClientSocket() {
    drop_Socket(true);
}

void ClientSocket::Open() {
    // Reopening a connected socket therefore calls OnDisconnect first.
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray host = Host.toUtf8();
    const QByteArray port = QByteArray::number(Port);
    // The name lookup blocks the thread. Only the first address found is tried, and a failed
    // lookup is reported as EHOSTUNREACH because getaddrinfo's own codes are not errno values.
    if (getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found) {
        fail(EHOSTUNREACH);
        return;
    }
    m_fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                    found->ai_protocol);
    if (m_fd < 0) {
        const int err = errno;
        freeaddrinfo(found);
        fail(err);
        return;
    }
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int rc = ::connect(m_fd, found->ai_addr, found->ai_addrlen);
    // Saved at once, since freeaddrinfo() may change errno.
    const int err = errno;
    freeaddrinfo(found);
    if (rc < 0 && err != EINPROGRESS) {
        fail(err);
        return;
    }
    // Used even when connect() succeeds immediately, so OnConnect comes from the event loop and
    // not from inside Open().
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write);
    QObject::connect(m_writeNotifier, &QSocketNotifier::activated, [this] { on_Writable(); });
}

void ClientSocket::Close() {
    if (m_fd < 0)
        return;
    // Read before drop_Socket() clears it. Closing during the connect stays silent.
    const bool wasConnected = m_connected;
    drop_Socket();
    if (wasConnected && OnDisconnect)
        OnDisconnect();
}

void ClientSocket::drop_Socket(bool deleteNow) {
    for (QSocketNotifier* notifier : {m_readNotifier, m_writeNotifier}) {
        if (!notifier)
            continue;
        // Disabled before the descriptor is closed, so that no notifier watches a closed or reused
        // number.
        notifier->setEnabled(false);
        if (deleteNow)
            delete notifier;
        else
            notifier->deleteLater();
    }
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_connected = false;
    m_outQueue.clear();
    m_outFront = 0;
    m_inBuffer.clear();
}

void ClientSocket::fail(int errorCode) {
    drop_Socket();
    if (OnError)
        OnError(errorCode);
}

void ClientSocket::on_Writable() {
    // The first writable event means that the connect has finished, and SO_ERROR tells whether it
    // succeeded.
    if (!m_connected) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0)
            err = errno;
        if (err != 0) {
            fail(err);
            return;
        }
        m_connected = true;
        // An idle socket is nearly always writable, so an enabled notifier would fire without
        // pause.
        m_writeNotifier->setEnabled(false);
        m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
        QObject::connect(m_readNotifier, &QSocketNotifier::activated, [this] { on_Readable(); });
        flush_Queue();
        if (OnConnect)
            OnConnect();
        return;
    }
    flush_Queue();
}

void ClientSocket::on_Readable() {
    // Take what the kernel holds so that end of stream is told apart from data.
    const int fd = m_fd;
    bool peerClosed = false;
    for (;;) {
        char chunk[ReadChunk];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            m_inBuffer.append(chunk, qsizetype(got));
            // A short read means the kernel had no more for now; an end of stream behind it raises
            // another read event.
            if (got < ReadChunk)
                break;
            continue;
        }
        if (got == 0) {
            peerClosed = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        fail(errno);
        return;
    }
    // Runs before the disconnect below, because drop_Socket() clears the bytes not yet taken.
    if (!m_inBuffer.isEmpty() && OnRead)
        OnRead();
    // The handler may have closed or reopened the socket.
    if (peerClosed && m_fd == fd) {
        drop_Socket();
        if (OnDisconnect)
            OnDisconnect();
    }
}

qsizetype ClientSocket::ReceiveLength() const {
    return m_inBuffer.size();
}

QByteArray ClientSocket::ReceiveBuf() {
    QByteArray out;
    out.swap(m_inBuffer);
    return out;
}

void ClientSocket::SendBuf(const QByteArray& bytes) {
    if (m_fd < 0 || bytes.isEmpty())
        return;
    // Before the connect is done the bytes only wait here; on_Writable() sends them afterwards.
    m_outQueue.append(bytes);
    if (m_connected)
        flush_Queue();
}

void ClientSocket::flush_Queue() {
    while (m_outFront < m_outQueue.size()) {
        // MSG_NOSIGNAL turns a broken pipe into an EPIPE error instead of a signal that ends the
        // process. If 4000 of 10000 bytes are taken, m_outFront becomes 4000 and PendingWrite()
        // gives 6000.
        const ssize_t sent = ::send(m_fd, m_outQueue.constData() + m_outFront,
                                    size_t(m_outQueue.size() - m_outFront), MSG_NOSIGNAL);
        if (sent > 0) {
            m_outFront += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The kernel buffer is full; the next writable event resumes at m_outFront.
            m_writeNotifier->setEnabled(true);
            return;
        }
        fail(sent < 0 ? errno : EPIPE);
        return;
    }
    m_outQueue.clear();
    m_outFront = 0;
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
}

} // namespace platform
