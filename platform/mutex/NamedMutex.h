#pragma once

#include <QtCore/QString>

namespace platform {

// A mutex shared by the processes of one user, named like a Windows named mutex:
// an exclusive flock on a file named after it in the runtime folder. The kernel
// drops the lock when the holding process ends, so a mutex abandoned by a
// process that crashed counts as free. Once taken it is held until the object
// (normally: the process) ends.
class NamedMutex {
public:
    enum class WaitResult { Acquired, TimedOut, Failed };

    explicit NamedMutex(QString name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Waits 0 ms: Acquired when this object holds the mutex (also when it already
    // did), TimedOut when another holder has it, Failed when no lock file can be used.
    WaitResult tryLock();
    bool isHeld() const { return m_fd >= 0; }
    const QString& name() const { return m_name; }
    // The lock file, empty when the name or the runtime folder is unusable.
    QString lockFile() const;

private:
    QString m_name;
    int m_fd = -1;
};

} // namespace platform
