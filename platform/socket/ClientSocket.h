#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

class QSocketNotifier;

namespace platform {

// Non-blocking TCP client over a POSIX socket, its events delivered by
// QSocketNotifier on the thread that owns it. The notifiers are plain Qt event
// sources, so the read event keeps firing inside nested modal loops. Writes are
// queued when the kernel does not take them whole, so frames leave complete and
// in order.
class ClientSocket {
public:
    ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;
    ~ClientSocket();

    QString Host;
    quint16 Port = 0;

    std::function<void()> OnConnect;
    std::function<void()> OnRead;
    // errorCode is an errno value; the socket is closed before the call.
    std::function<void(int errorCode)> OnError;
    // The peer closed the connection, or Close() was called on an open one.
    std::function<void()> OnDisconnect;

    // Starts connecting to Host:Port (a numeric IPv4 or IPv6 address, or a
    // name looked up at once). Failures arrive as OnError.
    void Open();
    void Close();
    bool Active() const { return m_fd >= 0; }
    bool Connected() const { return m_connected; }

    // Bytes waiting to be read, and all of them.
    qsizetype ReceiveLength() const;
    QByteArray ReceiveBuf();
    // Queues the bytes behind what is still waiting and sends what the kernel takes.
    void SendBuf(const QByteArray& bytes);
    qsizetype PendingWrite() const { return m_outQueue.size() - m_outFront; }

private:
    void on_Writable();
    void on_Readable();
    void flush_Queue();
    void fail(int errorCode);
    void drop_Socket(bool deleteNow = false);

    int m_fd = -1;
    bool m_connected = false;
    // Deleted later: a notifier may be the one whose event is running.
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_outQueue;
    qsizetype m_outFront = 0;
    // Bytes read ahead to find out whether the peer closed the stream.
    QByteArray m_inBuffer;
};

} // namespace platform
