#pragma once

#include <QtCore/QByteArray>

// Where built frames go: the main window's connection, or the updater's.
class TZQGoNetFrameSender {
public:
    virtual ~TZQGoNetFrameSender() = default;
    // Writes one complete frame to the connection.
    virtual void net_SendMsg(const QByteArray& Buf) = 0;
};
