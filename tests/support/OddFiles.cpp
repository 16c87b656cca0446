/*
 * Replaces files of a test device with pipes, sockets, folders, device nodes, huge sparse files
 * and endless links, and checks that calls do not hang on them. WarmPictureCache has to run before
 * PlantOddFiles, because the latter spoils the cache entries it finds on disk. Each maker returns
 * whether it succeeded, and PlantOddFiles lists the places where one did.
 */
#include "OddFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

// A socket's address holds about a hundred bytes; a longer path gets its
// socket bound in a short temporary folder and moved into place.
bool MakeSocketFile(const QByteArray& path)
{
    // mkdtemp overwrites the six X characters in place, so folder holds the real name afterwards
    // and the paths built from it must come later.
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/odd-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray bound = folder + "/s";
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the terminating zero, which the zero-filled address supplies:
    // with a 108-byte sun_path, 107 bytes still fit.
    bool made = size_t(bound.size()) < sizeof address.sun_path;
    if (made) {
        std::memcpy(address.sun_path, bound.constData(), size_t(bound.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        made = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd); // the socket file stays, with nobody listening
        // The rename works only within one file system; where the temporary folder is on another
        // one it fails and the result is false. The clean-up below then removes the socket left
        // behind.
        made = made && ::rename(bound.constData(), path.constData()) == 0;
    }
    ::unlink(bound.constData());
    ::rmdir(folder.constData());
    return made;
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

// Whatever stood at hostPath is deleted before the new entry is attempted, so a false result can
// leave the place empty.
bool MakeOdd(const QString& hostPath, OddKind kind)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    const QByteArray path = QFile::encodeName(hostPath);
    // isDir follows links, so a link to a folder is told apart here and only unlinked; otherwise
    // the contents of the folder it points to would be deleted.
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
    // Truncating first drops old content, so the resize extends an empty file and its whole length
    // is a hole.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(bytes);
}

namespace {

// A cache entry that claims a 10000 x 10000 picture and takes no room: its
// header as the cache wrote it with the sides changed, then a hole as long
// as such pixels. (Width and height lie at bytes 12 and 16.)
bool MakeClaimingEntry(const QString& entry)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray header = file.read(64);
    file.close();
    // The two sides occupy bytes 12 to 19, so a header shorter than 20 bytes cannot be patched and
    // the entry stays as it was.
    if (header.size() < 20)
        return false;
    const quint32 side = 10000;
    std::memcpy(header.data() + 12, &side, 4);
    std::memcpy(header.data() + 16, &side, 4);
    QFile::remove(entry);
    QFile planted(entry);
    // The length matches the claimed sides: 64 header bytes plus 10000 x 10000 x 4 gives
    // 400,000,064. The sum is done in 64 bits, and the resize writes no pixels.
    return planted.open(QIODevice::WriteOnly) && planted.write(header) == header.size()
           && planted.resize(qint64(header.size()) + qint64(side) * side * 4);
}

// A cache entry whose placement is moved: the picture would show
// elsewhere. (The x offset lies at byte 24.)
bool MoveEntryOffset(const QString& entry)
{
    QFile file(entry);
    // ReadWrite without truncation keeps the rest of the entry, so just the four bytes at offset
    // 24 change.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(24))
        return false;
    const quint32 x = 85;
    return file.write(reinterpret_cast<const char*>(&x), 4) == 4;
}

bool LinkTo(const QString& target, const QString& link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    // QFile::link does not replace an existing name, so the old file has to go first. Removing a
    // link leaves its target alone.
    QFile::remove(link);
    return QFile::link(target, link);
}

} // namespace

QStringList PlantOddFiles(const QString& deviceRoot)
{
    QStringList planted;
    // Paths are relative to deviceRoot, and one is listed only if its maker succeeded, so callers
    // can rely on each listed place being odd.
    const auto put = [&](const QString& relative, const std::function<bool(const QString&)>& make) {
        if (make(deviceRoot + QLatin1Char('/') + relative))
            planted << relative;
    };
    const auto odd = [](OddKind kind) {
        // Falls back to a pipe when the wanted kind cannot be made: clock_800x480.png becomes a
        // pipe where device nodes are not permitted. Without this the place would be empty, as
        // MakeOdd has already removed the file.
        return [kind](const QString& path) { return MakeOdd(path, kind) || MakeOdd(path, OddKind::Fifo); };
    };
    // The long long operand matters: 4 << 30 is 4,294,967,296 bytes, too large for a 32-bit int.
    const auto sparse = [](const QString& path) { return MakeSparse(path, 4LL << 30); };
    const auto endless = [](const QString& path) { return LinkTo(QStringLiteral("/dev/zero"), path); };

    const QString card = QStringLiteral("fs/Storage Card/");
    const QString data = card + QStringLiteral("VornDek/");
    for (const QString& skin : {QStringLiteral("Default"), QStringLiteral("Daylight")}) {
        const QString folder = data + QStringLiteral("Skin/") + skin + QLatin1Char('/');
        put(folder + QStringLiteral("navigation_800x480.png"), odd(OddKind::Fifo));
        put(folder + QStringLiteral("navigation_800x480_down.png"), odd(OddKind::Socket));
        put(folder + QStringLiteral("movie_800x480.png"), odd(OddKind::Folder));
        put(folder + QStringLiteral("music_800x480.png"), sparse);
        put(folder + QStringLiteral("programs_800x480.png"), endless);
        put(folder + QStringLiteral("clock_800x480.png"), odd(OddKind::CharDevice));
        put(folder + QStringLiteral("logowhitebig.png"), odd(OddKind::Fifo));
        put(folder + QStringLiteral("logoblackbig.png"), odd(OddKind::Fifo));
        put(folder + QStringLiteral("bg_dusk.jpg"), odd(OddKind::Fifo));
        put(folder + QStringLiteral("bg_city.jpg"), sparse);
        put(folder + QStringLiteral("skin480x272.ini"), odd(OddKind::Fifo));
        put(folder + QStringLiteral("skin320x240.ini"), odd(OddKind::Folder));
    }
    put(data + QStringLiteral("Skin/_Background/clouds.jpg"), odd(OddKind::Fifo));
    put(data + QStringLiteral("Skin/_Background/ocean.jpg"), sparse);
    put(data + QStringLiteral("Skin/_Background/pipe.png"), odd(OddKind::Fifo));

    // The entries the start before wrote, each made into something else.
    const QString cache = QStringLiteral("cache/pictures/");
    // The names are read once before any entry is changed, so entries replaced by pipes or folders
    // do not disturb the walk.
    const QStringList entries = QDir(deviceRoot + QLatin1Char('/') + cache).entryList({QStringLiteral("*.pic")}, QDir::Files);
    const std::vector<std::function<bool(const QString&)>> spoil = {
        odd(OddKind::Fifo), MakeClaimingEntry, odd(OddKind::Folder), MoveEntryOffset, endless, odd(OddKind::Socket),
    };
    // Deals the six treatments out in turn: entries 0 and 6 become pipes, entry 1 claims huge
    // sides. With fewer than six entries the later treatments go unused, and an empty cache is
    // left alone.
    for (int i = 0; i < entries.size(); ++i)
        put(cache + entries[i], spoil[size_t(i) % spoil.size()]);
    put(QStringLiteral("cache/sun"), odd(OddKind::Fifo));

    for (const QString& category : {QStringLiteral("Programs/"), QStringLiteral("Games/")}) {
        put(data + category + QStringLiteral("pipe.lnk"), odd(OddKind::Fifo));
        put(data + category + QStringLiteral("folder.lnk"), odd(OddKind::Folder));
        put(data + category + QStringLiteral("socket.lnk"), odd(OddKind::Socket));
        put(data + category + QStringLiteral("huge.lnk"), sparse);
        put(data + category + QStringLiteral("zero.lnk"), endless);
    }
    put(data + QStringLiteral("Programs/Notepad.lnk"), odd(OddKind::Fifo));
    put(QStringLiteral("registry.reg"), odd(OddKind::Fifo));

    put(card + QStringLiteral("영화파일/pipe.avi"), odd(OddKind::Fifo));
    put(card + QStringLiteral("영화파일/folder.mp4"), odd(OddKind::Folder));
    put(card + QStringLiteral("영화파일/playlist.pls"), odd(OddKind::Fifo));
    put(card + QStringLiteral("음악파일/pipe.mp3"), odd(OddKind::Fifo));
    put(card + QStringLiteral("음악파일/huge.mp3"), sparse);
    put(card + QStringLiteral("그림파일/pipe.jpg"), odd(OddKind::Fifo));
    put(card + QStringLiteral("그림파일/huge.jpg"), sparse);
    put(card + QStringLiteral("그림파일/socket.png"), odd(OddKind::Socket));
    put(card + QStringLiteral("그림파일/zero.png"), endless);
    put(data + QStringLiteral("logo.bmp"), odd(OddKind::Fifo));
    return planted;
}

void WarmPictureCache(const QString& launcher, const QString& deviceRoot, QProcessEnvironment env)
{
    // The dates must be set before the launcher starts, since it would not cache pictures that
    // look freshly changed. Files that cannot be opened for writing keep their date.
    QDirIterator files(deviceRoot + QStringLiteral("/fs"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    QProcess run;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VORNDEK_DEVICE"), deviceRoot);
    run.setProcessEnvironment(env);
    run.start(launcher, {});
    // Entries are written once the menu is shown; the count settles then.
    const QDir cache(deviceRoot + QStringLiteral("/cache/pictures"));
    // Starts at -1 so the first look can never match. Waiting ends at two equal nonzero counts in
    // a row: 0, 0, 5, 8, 8 stops at the fifth look, after about 1.5 seconds. If the count never
    // settles, the loop gives up after about 20 seconds without telling the caller.
    qsizetype entries = -1;
    for (int waited = 0; waited < 20000; waited += 300) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const qsizetype now = cache.entryList({QStringLiteral("*.pic")}, QDir::Files).size();
        if (now > 0 && now == entries)
            break;
        entries = now;
    }
    run.terminate();
    run.waitForFinished();
}

bool ReturnsWithoutWaiting(const std::function<void()>& call, const QString& pipeToRelease)
{
    // An exception thrown by call is stored in the future, which is only waited on, so a call that
    // throws counts as returned.
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned && !pipeToRelease.isEmpty()) {
        // Opening without blocking fails at once when nobody is reading the pipe, where a plain
        // open for writing would wait for a reader.
        const int writer = ::open(QFile::encodeName(pipeToRelease).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer); // the reader's open returns, and its read ends at once
    }
    // A running thread must be joined before its object is destroyed, or the program terminates.
    // The join has no time limit, so a call that can block needs to be one that opening
    // pipeToRelease sets free.
    runner.join();
    return returned;
}
