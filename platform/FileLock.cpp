/*
 * Takes, marks and releases an flock lock through one descriptor. fd_ is -1 while nothing is held,
 * and TryLock stores a descriptor there only once the lock is taken, so the other methods read it
 * as the sign of ownership.
 */
#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const QString& path)
    : path_(path)
{
}

FileLock::~FileLock()
{
    Unlock();
}

FileLock::Result FileLock::TryLock()
{
    if (fd_ >= 0)
        return Result::Taken;
    // O_NOFOLLOW: a link put in the lock's place is not followed.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Failed;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is read before close, which may overwrite it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::Held : Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

void FileLock::Unlock()
{
    if (fd_ < 0)
        return;
    ::close(fd_); // closing the only descriptor releases the lock
    fd_ = -1;
}

void FileLock::WriteNote(const QByteArray& note)
{
    // Truncating first removes the tail of a longer earlier note. pwrite then writes from offset
    // 0, whatever the descriptor's own position.
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0)
        return;
    qsizetype done = 0;
    while (done < note.size()) {
        const ssize_t n = ::pwrite(fd_, note.constData() + done, size_t(note.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace platform
