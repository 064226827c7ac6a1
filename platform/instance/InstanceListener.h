#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The running instance's side of the single-instance hand-over: it listens on a
// local socket named after the instance's mutex, open to its own user only, and
// calls onRaise when a later start asks for the main window.
class InstanceListener : public QObject {
public:
    explicit InstanceListener(QObject* parent = nullptr);
    ~InstanceListener() override;

    // Only the holder of the mutex may listen: a socket left by an instance that
    // ended is removed first.
    bool listen(const QString& mutexName);
    bool isListening() const;
    QString socketFile() const;

    std::function<void()> onRaise;

    static QString socketFileFor(const QString& mutexName);

private:
    void acceptPending();
    void readRequest(QLocalSocket* socket);

    QLocalServer* m_server;
};

} // namespace platform
