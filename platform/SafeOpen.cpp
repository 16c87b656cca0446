/*
 * Judges a file by its open descriptor rather than by its path, so the object checked is the one
 * later read. ReadRegularFile builds on OpenRegularFile, adds the size limit and closes the
 * descriptor itself. RealFolderInDevice works on paths, walking down from the device root one
 * component at a time.
 */
#include "platform/SafeOpen.h"

#include "platform/Device.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int OpenRegularFile(const QString& hostPath, Links links)
{
    if (hostPath.isEmpty())
        return -1;
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    int fd;
    do {
        fd = ::open(QFile::encodeName(hostPath).constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    // Reads of a regular file wait for the disk, never for a partner, so
    // they may block again.
    const int status = ::fcntl(fd, F_GETFL);
    // The tests run in this order because a negative status must be ruled out before it is used as
    // a flag set. Whichever test fails, the descriptor is closed here, so a caller that gets -1
    // has nothing to close.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0
        || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const QString& hostPath, qint64 maxBytes, QByteArray& data, Links links)
{
    data.clear();
    const int fd = OpenRegularFile(hostPath, links);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && st.st_size <= maxBytes;
    if (ok) {
        QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        // A file that grows meanwhile is read as far as it was; one that
        // shrinks as far as it still goes.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                ok = false;
            if (got <= 0)
                break;
            done += got;
        }
        // If 100 bytes were expected and the file ended after 60, done is 60 and the unfilled tail
        // is cut off.
        bytes.truncate(done);
        if (ok)
            data = std::move(bytes);
    }
    ::close(fd);
    return ok;
}

QString RealFolderInDevice(const QString& relative, bool create)
{
    QString folder = Device::Current().root();
    if (folder.isEmpty())
        return QString();
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return QString();
        folder += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(folder);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) {
            // EEXIST counts as success because another program may have made the entry since the
            // first lstat. The second lstat then fills st with what is really there, for the
            // folder test below.
            if (errno != ENOENT || !create || (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
                || ::lstat(native.constData(), &st) != 0)
                return QString();
        }
        if (!S_ISDIR(st.st_mode))
            return QString(); // a link, a file, anything but a real folder
    }
    return folder;
}

} // namespace platform
