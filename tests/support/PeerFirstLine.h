// The first line a scripted peer prints once it listens (its ports).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>

// A busy machine may take long to start the interpreter and compile the peer,
// so the wait is generous; it ends at once when the line comes. Empty when the
// peer printed no whole line in time.
inline QByteArray wait_PeerFirstLine(QProcess& process, int ms = 60000) {
    QDeadlineTimer deadline(ms);
    while (!process.canReadLine())
        if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    return process.readLine().trimmed();
}
