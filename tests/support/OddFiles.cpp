#include "OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

bool MakeSocketFile(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays, with nobody listening
    return bound;
}

} // namespace

const std::vector<OddKind>& AllOddKinds()
{
    static const std::vector<OddKind> kinds = {OddKind::Fifo, OddKind::Socket, OddKind::Folder, OddKind::CharDevice};
    return kinds;
}

const char* NameOf(OddKind kind)
{
    switch (kind) {
    case OddKind::Fifo: return "named pipe";
    case OddKind::Socket: return "socket";
    case OddKind::Folder: return "folder";
    case OddKind::CharDevice: return "device node";
    }
    return "?";
}

bool MakeOdd(const QString& hostPath, OddKind kind)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    const QByteArray path = QFile::encodeName(hostPath);
    if (QFileInfo(hostPath).isDir() && !QFileInfo(hostPath).isSymLink())
        QDir(hostPath).removeRecursively();
    else
        ::unlink(path.constData());
    switch (kind) {
    case OddKind::Fifo: return ::mkfifo(path.constData(), 0644) == 0;
    case OddKind::Socket: return MakeSocketFile(path);
    case OddKind::Folder: return QDir().mkdir(hostPath);
    case OddKind::CharDevice: return ::mknod(path.constData(), S_IFCHR | 0644, ::makedev(1, 5)) == 0;
    }
    return false;
}

bool MakeSparse(const QString& hostPath, qint64 bytes)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile file(hostPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(bytes);
}

bool ReturnsWithoutWaiting(const std::function<void()>& call, const QString& pipeToRelease)
{
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned && !pipeToRelease.isEmpty()) {
        const int writer = ::open(QFile::encodeName(pipeToRelease).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer); // the reader's open returns, and its read ends at once
    }
    runner.join();
    return returned;
}
