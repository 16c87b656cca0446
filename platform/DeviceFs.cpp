#include "platform/DeviceFs.h"

#include "platform/Device.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {

// The components of a device path with "." and ".." applied; ".." at the
// root stays at the root.
QStringList NormalisedComponents(const QString& devicePath)
{
    QStringList parts;
    const QStringList raw = QString(devicePath).replace(QLatin1Char('/'), QLatin1Char('\\'))
                                .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : raw) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts;
}

// The name of the entry of folder that equals name without regard to case
// (an exact match first, a link to nowhere included); nullopt when there
// is none.
std::optional<QString> ExistingEntry(const QString& folder, const QString& name)
{
    const QFileInfo exact(folder + QLatin1Char('/') + name);
    if (exact.exists() || exact.isSymLink())
        return name;
    QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

// The device's wild cards: "*" any run of characters, "?" any one; every
// other character stands for itself ("[" included) without regard to case.
QRegularExpression AnchoredPattern(const QString& pattern)
{
    // On the device "*.*" means every name, with or without a dot.
    const QString p = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    QString re = QStringLiteral("\\A");
    QString literal;
    for (const QChar c : p) {
        if (c != QLatin1Char('*') && c != QLatin1Char('?')) {
            literal += c;
            continue;
        }
        re += QRegularExpression::escape(literal) + (c == QLatin1Char('*') ? QStringLiteral(".*") : QStringLiteral("."));
        literal.clear();
    }
    re += QRegularExpression::escape(literal) + QStringLiteral("\\z");
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The real location of the device root, its own symbolic links resolved
// (the device folder itself may be reached through one).
QString CanonicalFsRoot()
{
    const QString root = Device::Current().fsRoot();
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(root) : canonical;
}

// True when the entry at host is a symbolic link that does not lead to a
// place inside the device root: it points outside, at nothing at all, or
// round in a loop.
// Through such a link a device path would reach host files beyond fs/.
bool LeadsOutside(const QString& host, const QString& canonicalRoot)
{
    const QFileInfo info(host);
    if (!info.isSymLink())
        return false;
    // A link to nowhere, or one that goes round in a loop, has no target
    // that stat() can reach.
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || !info.exists())
        return true;
    return target != canonicalRoot && !target.startsWith(canonicalRoot + QLatin1Char('/'));
}

// The host path of normalised components, each matched in any letter case;
// nullopt when one of them is a link that leads outside the device. Every
// entry on the way is a real entry inside the device or a link to one, so
// the result lies inside it too. Below the first missing component nothing
// exists, so the rest is joined without looking.
std::optional<QString> ResolveComponents(const QStringList& parts)
{
    const QString canonicalRoot = CanonicalFsRoot();
    QString host = Device::Current().fsRoot();
    bool missing = false;
    for (const QString& part : parts) {
        const std::optional<QString> entry = missing ? std::nullopt : ExistingEntry(host, part);
        missing = !entry;
        host += QLatin1Char('/') + entry.value_or(part);
        if (!missing && LeadsOutside(host, canonicalRoot))
            return std::nullopt;
    }
    return host;
}

// Whether a device's FAT file system could hold the name: no control
// characters (a line break included) and none of \ / : * ? " < > |.
// Other host names are not part of the device's listings.
bool DeviceCanHoldName(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

// A path the device could not hold: longer than its limit, or with a NUL,
// which would cut the path short at the system call.
bool IsImpossiblePath(const QString& devicePath)
{
    return devicePath.size() > kMaxDevicePath || devicePath.contains(QChar(u'\0'));
}

// The host path of a device path, or nullopt when it has none.
std::optional<QString> Resolve(const QString& devicePath)
{
    if (IsImpossiblePath(devicePath))
        return std::nullopt;
    return ResolveComponents(NormalisedComponents(devicePath));
}

bool HasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// The start of the hidden temporary files of a target: the start of its
// name, so a target whose name is near the file system's limit still gets
// one, and a digest of the whole name, so targets that share that start do
// not share temporary files.
QString TemporaryPrefix(const QFileInfo& target)
{
    const QByteArray digest = QCryptographicHash::hash(target.fileName().toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral(".") + target.fileName().left(24) + QLatin1Char('~') + QString::fromLatin1(digest.left(8))
           + QLatin1Char('.');
}

// Removes the temporary files that an interrupted save of the target left
// behind (a crash or a power cut between creating and renaming one). The
// launcher is the only writer of its files, so none of them is in use.
void RemoveStaleTemporaries(const QFileInfo& target)
{
    const QString prefix = TemporaryPrefix(target);
    QDir folder(target.absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.startsWith(prefix) && name.endsWith(QLatin1String(".tmp")))
            folder.remove(name);
    }
}

// Creates a new, empty hidden file beside the target, with the permissions
// the process gives new files. Returns its descriptor, or -1. The path is
// joined as it stands ("%" in a name is no placeholder).
int CreateTemporaryBeside(const QFileInfo& target, QByteArray& temporaryPath)
{
    const QString prefix = target.absolutePath() + QLatin1Char('/') + TemporaryPrefix(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = prefix + QStringLiteral("%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                   QLatin1Char('0'));
        temporaryPath = QFile::encodeName(name);
        const int fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Whether the mode of an existing file lets this process write it, read as
// the device reads a read-only attribute: the write bit of the class the
// process belongs to (owner, group, others). Checked by hand because a
// process running as root would otherwise replace a read-only file.
bool ModeAllowsWriting(const struct stat& file)
{
    if (::geteuid() == file.st_uid)
        return (file.st_mode & S_IWUSR) != 0;
    if (::getegid() == file.st_gid)
        return (file.st_mode & S_IWGRP) != 0;
    return (file.st_mode & S_IWOTH) != 0;
}

// Under a file size limit the kernel sends SIGXFSZ, whose default action
// ends the process mid-save; ignored, the write fails with EFBIG instead
// and the save reports it.
// A handler someone installed on purpose stays.
void IgnoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

int (*folderSync)(int) = ::fsync;

// Writes every byte or fails; a short write is a failure, never success.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Makes the rename itself durable; false when the folder cannot be synced.
bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = folderSync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

QString HostPath(const QString& devicePath)
{
    return Resolve(devicePath).value_or(QString());
}

QString ProgramHostPath(const QString& devicePath)
{
    if (IsImpossiblePath(devicePath))
        return QString();
    QStringList parts = NormalisedComponents(devicePath);
    if (parts.isEmpty())
        return QString();
    const QString name = parts.takeLast();
    const std::optional<QString> folder = ResolveComponents(parts);
    if (!folder)
        return QString();
    return *folder + QLatin1Char('/') + ExistingEntry(*folder, name).value_or(name);
}

QString DevicePath(const QString& hostPath)
{
    const QString root = QDir::cleanPath(Device::Current().fsRoot());
    const QString clean = QDir::cleanPath(QFileInfo(hostPath).absoluteFilePath());
    if (clean == root)
        return QStringLiteral("\\");
    if (!clean.startsWith(root + QLatin1Char('/')))
        return QString();
    return clean.mid(root.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QStringList Find(const QString& pattern)
{
    if (IsImpossiblePath(pattern))
        return {};
    QStringList parts = NormalisedComponents(pattern);
    if (parts.isEmpty())
        return {};
    const QString last = parts.takeLast();
    const std::optional<QString> folder = ResolveComponents(parts);
    if (!folder)
        return {};
    QDir dir(*folder);
    if (!dir.exists())
        return {};
    // A link that leads outside the device is not part of it.
    const QString canonicalRoot = CanonicalFsRoot();
    QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name | QDir::IgnoreCase);
    entries.removeIf([&](const QString& entry) {
        return !DeviceCanHoldName(entry) || LeadsOutside(dir.filePath(entry), canonicalRoot);
    });
    if (!HasWildcard(last)) {
        for (const QString& entry : entries) {
            if (entry.compare(last, Qt::CaseInsensitive) == 0)
                return {entry};
        }
        return {};
    }
    const QRegularExpression re = AnchoredPattern(last);
    QStringList found;
    for (const QString& entry : entries) {
        if (re.match(entry).hasMatch())
            found << entry;
    }
    return found;
}

bool Exists(const QString& devicePathOrPattern)
{
    return !Find(devicePathOrPattern).isEmpty();
}

std::unique_ptr<QIODevice> OpenForReading(const QString& devicePath)
{
    const QString host = HostPath(devicePath);
    if (host.isEmpty() || QFileInfo(host).isDir())
        return nullptr;
    auto file = std::make_unique<QFile>(host);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

bool ReadFile(const QString& devicePath, QByteArray& data, qint64 maxBytes)
{
    auto file = OpenForReading(devicePath);
    if (!file)
        return false;
    data = maxBytes < 0 ? file->readAll() : file->read(maxBytes);
    return true;
}

bool WriteFileAtomic(const QString& devicePath, const QByteArray& data)
{
    const QString host = HostPath(devicePath);
    return !host.isEmpty() && WriteHostFileAtomic(host, data);
}

bool WriteHostFileAtomic(const QString& host, const QByteArray& data)
{
    // Written by hand rather than with QSaveFile: QSaveFile reports success
    // when the file system takes only part of the data (a full disk, a file
    // size limit), and would then rename a torn file over the old one.
    const QFileInfo info(host);
    if (info.isDir() || !QFileInfo(info.absolutePath()).isDir())
        return false;
    const QByteArray target = QFile::encodeName(host);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && !ModeAllowsWriting(old))
        return false;
    IgnoreFileSizeSignal();
    RemoveStaleTemporaries(info);
    QByteArray temporary;
    const int fd = CreateTemporaryBeside(info, temporary);
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, data.constData(), size_t(data.size()));
    if (ok && replacing)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0; // keep the old file's permissions
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    // The new file is in place, but until the folder is synced a power cut
    // may still bring the old one back: not a success.
    return SyncFolder(info.absolutePath());
}

ScopedFolderSyncFailure::ScopedFolderSyncFailure() : previous_(folderSync)
{
    folderSync = [](int) {
        errno = EIO;
        return -1;
    };
}

ScopedFolderSyncFailure::~ScopedFolderSyncFailure()
{
    folderSync = previous_;
}

bool RemoveFile(const QString& devicePath)
{
    const QString host = HostPath(devicePath);
    return !host.isEmpty() && QFileInfo(host).isFile() && QFile::remove(host);
}

bool IsDirectory(const QString& devicePath)
{
    const QString host = HostPath(devicePath);
    return !host.isEmpty() && QFileInfo(host).isDir();
}

bool MakeDirectory(const QString& devicePath)
{
    const QString host = HostPath(devicePath);
    return !host.isEmpty() && QDir().mkpath(host);
}

} // namespace platform::fs
