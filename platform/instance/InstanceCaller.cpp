/*
 * Connects to the running instance's socket, writes the raise request and blocks until the
 * confirming reply arrives or a wait fails. The timeout applies to each wait separately, so a call
 * can last longer than timeoutMs.
 */
#include "platform/instance/InstanceCaller.h"

#include "platform/instance/InstanceListener.h"
#include "platform/instance/InstanceProtocol.h"

#include <QtNetwork/QLocalSocket>

namespace platform {

bool InstanceCaller::requestRaise(const QString& mutexName, int timeoutMs) {
    const QString file = InstanceListener::socketFileFor(mutexName);
    if (file.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(file);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(InstanceProtocol::raiseRequest());
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    const QByteArray reply = InstanceProtocol::raisedReply();
    // The reply may come in pieces; one cut short fails the comparison below.
    while (socket.bytesAvailable() < reply.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
    }
    const bool raised = socket.read(reply.size()) == reply;
    socket.abort();
    return raised;
}

} // namespace platform
