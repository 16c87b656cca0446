#include "platform/LocalSocket.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::local {

namespace {

bool AddressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray native = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || size_t(native.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return true;
}

// A new socket that does not block, and the address of path for it; -1
// when the path does not fit an address.
int SocketFor(const QString& path, sockaddr_un& address)
{
    if (!AddressOf(path, address))
        return -1;
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

} // namespace

int Listen(const QString& path)
{
    sockaddr_un address;
    const int fd = SocketFor(path, address);
    if (fd < 0)
        return -1;
    // Only this user may connect. The folder it lies in is the user's
    // private one already, so the moment before chmod opens nothing.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                       && ::chmod(address.sun_path, 0600) == 0;
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int Accept(int listening)
{
    int fd;
    do {
        fd = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int Connect(const QString& path)
{
    sockaddr_un address;
    const int fd = SocketFor(path, address);
    if (fd < 0)
        return -1;
    int connected;
    do {
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (connected != 0 && errno == EINTR);
    // A local connect either succeeds at once or fails (EAGAIN: the
    // listener's queue is full, it is not taking connections).
    if (connected != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray Receive(int fd, int maxBytes, bool* atEnd)
{
    QByteArray data(maxBytes, Qt::Uninitialized);
    ssize_t n;
    do {
        n = ::recv(fd, data.data(), size_t(maxBytes), 0);
    } while (n < 0 && errno == EINTR);
    if (atEnd)
        *atEnd = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    data.resize(n > 0 ? qsizetype(n) : 0);
    return data;
}

void Close(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace platform::local
