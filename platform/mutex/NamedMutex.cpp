/*
 * Takes a lock without waiting, by an flock on a file whose path RuntimeFolder supplies. The open
 * descriptor is the lock: tryLock() stores it only on success, and the destructor closes it.
 */
#include "platform/mutex/NamedMutex.h"

#include "platform/mutex/RuntimeFolder.h"

#include <QtCore/QFile>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

NamedMutex::NamedMutex(QString name) : m_name(std::move(name)) {}

// The file stays on disk: removing it would let a process lock a new file of the same name while
// another still holds the old one.
NamedMutex::~NamedMutex() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QString NamedMutex::lockFile() const {
    return RuntimeFolder::fileFor(m_name, QStringLiteral(".lock"));
}

NamedMutex::WaitResult NamedMutex::tryLock() {
    if (m_fd >= 0)
        return WaitResult::Acquired;
    const QString file = lockFile();
    if (file.isEmpty())
        return WaitResult::Failed;
    // Close-on-exec: a program started by the holder must not keep the mutex.
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return WaitResult::Failed;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_fd = fd;
        return WaitResult::Acquired;
    }
    // Read before close(), which may overwrite errno.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? WaitResult::TimedOut : WaitResult::Failed;
}

} // namespace platform
