/*
 * Runs a series of ICMP echoes as a small state machine on the Qt event loop. A start resolves the
 * host, picks an address, opens the socket and sends one request; either a matching packet or the
 * timer then ends that echo through report(). report() sends the next echo or ends the run, so at
 * most one request is awaited at a time. The lookup id, the running flag and the timer together
 * tell which stage a run has reached, and they must be reset before report() is called, because it
 * reads them to see whether a handler has begun something new.
 */
#include "platform/icmp/IcmpEchoClient.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSocketNotifier>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcIcmp, "zq.icmp", QtInfoMsg)

constexpr quint8 EchoReply = 0;
constexpr quint8 EchoRequest = 8;
constexpr qsizetype IcmpHeader = 8;
// An IPv4 packet's length is a 16-bit field, at most 65535, so a buffer of this size takes any
// packet whole.
constexpr qsizetype MaxDatagram = 65536;

// Ones' complement sum over big-endian 16-bit words, inverted at the end. The bytes 08 00 12 34
// add up to 0x1a34 and give 0xe5cb. An odd last byte counts as the high half of a word whose low
// half is zero.
quint16 checksum(const unsigned char* bytes, qsizetype count) {
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < count; i += 2)
        sum += quint32(bytes[i] << 8 | bytes[i + 1]);
    if (count % 2)
        sum += quint32(bytes[count - 1] << 8);
    // Carries out of the low 16 bits are added back in until none is left: 0x1fffe becomes 0xfffe
    // + 1 = 0xffff.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

quint16 read16(const unsigned char* at) {
    return quint16(at[0] << 8 | at[1]);
}

void write16(unsigned char* at, quint16 value) {
    at[0] = quint8(value >> 8);
    at[1] = quint8(value);
}

// Each client of the process gets identifiers of its own.
quint16 next_Identifier() {
    static std::atomic<quint16> counter{0};
    return quint16(::getpid() * 31 + counter.fetch_add(1));
}

void log_NotAllowed() {
    static std::atomic<bool> told{false};
    // The atomic exchange lets only the first caller in the process log, even when clients run on
    // several threads.
    if (!told.exchange(true))
        qCInfo(lcIcmp)
            << "ICMP echo is not allowed here: every echo reports that it cannot be sent";
}

} // namespace

IcmpEchoClient::IcmpEchoClient(QObject* parent) : QObject(parent), m_identifier(next_Identifier()) {
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { on_Timeout(); });
}

IcmpEchoClient::~IcmpEchoClient() {
    cancel();
    // The notifier watches the descriptor, so it goes before the descriptor is closed.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void IcmpEchoClient::start(const QString& host) {
    cancel();
    m_running = true;
    m_echoesSent = 0;
    const quint64 run = ++m_run;
    QHostAddress address;
    if (address.setAddress(host)) {
        QHostInfo info;
        info.setAddresses({address});
        // Reported from the event loop, as a looked-up name would be.
        m_lookupId = NumericLookup;
        // NumericLookup is negative, so cancel() finds no lookup to abort, yet it differs from -1,
        // so report() sees a run still resolving. The run number keeps a call queued by a
        // cancelled run from acting on a later one.
        QTimer::singleShot(0, this, [this, info, run] {
            if (m_running && run == m_run)
                on_Resolved(info);
        });
        return;
    }
    m_lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        if (m_running && info.lookupId() == m_lookupId)
            on_Resolved(info);
    });
}

// Ends a run silently: OnFinished is not called. The socket and its disabled notifier stay for the
// next run.
void IcmpEchoClient::cancel() {
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_lookupId = -1;
    m_timeout.stop();
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_running = false;
}

void IcmpEchoClient::on_Resolved(const QHostInfo& info) {
    // Cleared first, because report() takes any other value as a new run begun by the handler and
    // would not finish this one.
    m_lookupId = -1;
    // Zero stands for no IPv4 address found, which also covers a failed lookup with an empty
    // address list.
    m_target = 0;
    for (const QHostAddress& address : info.addresses()) {
        bool ipv4 = false;
        const quint32 value = address.toIPv4Address(&ipv4);
        if (ipv4) {
            m_target = value;
            break;
        }
    }
    if (m_target == 0 || !open_Socket()) {
        report(Status::CannotSend, 0);
        return;
    }
    send_Echo();
}

bool IcmpEchoClient::open_Socket() {
    if (!Allowed) {
        log_NotAllowed();
        return false;
    }
    // The socket is opened once and kept for later runs.
    if (m_fd >= 0)
        return true;
    // Without the non-blocking flag the draining loop in on_Readable() would hang the event loop
    // once the socket is empty.
    constexpr int flags = SOCK_NONBLOCK | SOCK_CLOEXEC;
    m_fd = ::socket(AF_INET, SOCK_DGRAM | flags, IPPROTO_ICMP);
    m_kind = SocketKind::Datagram;
    if (m_fd < 0) {
        m_fd = ::socket(AF_INET, SOCK_RAW | flags, IPPROTO_ICMP);
        m_kind = SocketKind::Raw;
    }
    if (m_fd < 0) {
        m_kind = SocketKind::None;
        log_NotAllowed();
        return false;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { on_Readable(); });
    return true;
}

void IcmpEchoClient::send_Echo() {
    // A negative PacketSize counts as zero. The default of 1024 gives a packet of 1032 bytes.
    std::vector<unsigned char> packet(size_t(IcmpHeader + qMax(0, PacketSize)));
    // The sequence is not reset between runs, so a late reply to an earlier echo does not match
    // the current one.
    ++m_sequence;
    packet[0] = EchoRequest;
    write16(&packet[4], m_identifier);
    write16(&packet[6], m_sequence);
    for (size_t i = size_t(IcmpHeader); i < packet.size(); ++i)
        packet[i] = static_cast<unsigned char>('a' + i % 23);
    // Computed last, over the filled packet, while the checksum field itself is still zero as the
    // sum requires.
    write16(&packet[2], checksum(packet.data(), qsizetype(packet.size())));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(m_target);
    const ssize_t sent = ::sendto(m_fd, packet.data(), packet.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent != ssize_t(packet.size())) {
        report(Status::CannotSend, 0);
        return;
    }
    ++m_echoesSent;
    m_sentAt.start();
    m_notifier->setEnabled(true);
    m_timeout.start(ReceiveTimeoutMs);
}

void IcmpEchoClient::on_Readable() {
    // Drain the socket: other hosts' replies and our own looped-back requests are dropped.
    for (;;) {
        unsigned char buffer[MaxDatagram];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(m_fd, buffer, sizeof buffer, 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // With no echo awaited, packets are still read and dropped, or the notifier would keep
        // firing for them.
        if (!m_running || !m_timeout.isActive())
            continue;
        if (is_OurReply(buffer, qsizetype(got), ntohl(from.sin_addr.s_addr))) {
            // Stopped before reporting, since report() takes an active timer as an echo already
            // under way and would not send the next.
            m_timeout.stop();
            report(Status::Reply, int(m_sentAt.elapsed()));
            return;
        }
    }
}

bool IcmpEchoClient::is_OurReply(const unsigned char* bytes, qsizetype count, quint32 from) const {
    if (from != m_target)
        return false;
    if (m_kind == SocketKind::Raw) {
        // A raw socket hands over the IP header too.
        if (count < 20)
            return false;
        // The low four bits of the first byte give the header length in 32-bit words: 0x45 means 5
        // * 4 = 20 bytes.
        const qsizetype ipHeader = qsizetype(bytes[0] & 0x0f) * 4;
        if (ipHeader < 20 || count < ipHeader + IcmpHeader)
            return false;
        bytes += ipHeader;
        count -= ipHeader;
    }
    if (count < IcmpHeader || bytes[0] != EchoReply || bytes[1] != 0)
        return false;
    // The kernel owns the identifier of a datagram socket and only hands it its own replies.
    if (m_kind == SocketKind::Raw && read16(bytes + 4) != m_identifier)
        return false;
    return read16(bytes + 6) == m_sequence;
}

void IcmpEchoClient::on_Timeout() {
    if (m_running)
        report(Status::TimedOut, int(m_sentAt.elapsed()));
}

void IcmpEchoClient::report(Status status, int milliseconds) {
    if (OnReply)
        OnReply({status, milliseconds});
    // The handler may have cancelled or started another run.
    if (!m_running || m_timeout.isActive() || m_lookupId != -1)
        return;
    // Echoes that timed out count too, as the counter grows on sending. With EchoCount 4, the
    // fourth outcome ends the run; before that the next echo goes out at once.
    if (status == Status::CannotSend || m_echoesSent >= EchoCount) {
        finish_Run();
        return;
    }
    send_Echo();
}

void IcmpEchoClient::finish_Run() {
    // Cleared before OnFinished runs, so that the handler can call start() and the new run keeps
    // its state.
    m_running = false;
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (OnFinished)
        OnFinished();
}

} // namespace platform
