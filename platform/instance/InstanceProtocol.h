#pragma once

#include <QtCore/QByteArray>

namespace platform {

// The few bytes that travel on the hand-over socket.
struct InstanceProtocol {
    static QByteArray raiseRequest() { return QByteArrayLiteral("RAISE\n"); }
    static QByteArray raisedReply() { return QByteArrayLiteral("OK\n"); }
    static constexpr qsizetype maxRequest = 64;
    static constexpr int requestTimeoutMs = 2000;
};

} // namespace platform
