#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>

class QHostInfo;
class QSocketNotifier;

namespace platform {

// Sends a run of ICMP echo requests to one IPv4 host, one after the other, and
// reports each echo's outcome. Everything is driven by the event loop (a host
// lookup, a socket notifier and a timer), so cancel() takes effect at once.
// The socket is an ICMP datagram socket, or a raw one where datagram ICMP is
// refused; where neither can be opened, every run reports CannotSend at once.
class IcmpEchoClient : public QObject {
public:
    enum class Status { Reply, TimedOut, CannotSend };
    enum class SocketKind { None, Datagram, Raw };

    struct Report {
        Status status = Status::CannotSend;
        // The round trip of a reply, or the time waited for one that did not come.
        int milliseconds = 0;
    };

    explicit IcmpEchoClient(QObject* parent = nullptr);
    ~IcmpEchoClient() override;

    int PacketSize = 1024; // payload bytes of one request
    int ReceiveTimeoutMs = 1000;
    int EchoCount = 4;
    // False behaves as a system that allows no ICMP socket at all.
    bool Allowed = true;

    // After every echo of a run; a CannotSend ends the run.
    std::function<void(const Report&)> OnReply;
    // Once per run, after its last report.
    std::function<void()> OnFinished;

    // Starts a run to a dotted address or a host name (looked up first).
    void start(const QString& host);
    void cancel();
    bool isRunning() const { return m_running; }
    SocketKind socketKind() const { return m_kind; }

private:
    void on_Resolved(const QHostInfo& info);
    bool open_Socket();
    void send_Echo();
    void on_Readable();
    void on_Timeout();
    bool is_OurReply(const unsigned char* bytes, qsizetype count, quint32 from) const;
    void report(Status status, int milliseconds);
    void finish_Run();

    SocketKind m_kind = SocketKind::None;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_timeout;
    QElapsedTimer m_sentAt;
    static constexpr int NumericLookup = -2;
    int m_lookupId = -1; // a running lookup, NumericLookup, or -1
    quint64 m_run = 0;
    bool m_running = false;
    quint32 m_target = 0; // host byte order
    quint16 m_identifier = 0;
    quint16 m_sequence = 0;
    int m_echoesSent = 0;
};

} // namespace platform
