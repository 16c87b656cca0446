#include "platform/DeviceFs.h"

#include "platform/Device.h"
#include "platform/SafeOpen.h"
#include "platform/TerminationSignals.h"
#include "platform/WildcardPattern.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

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

// Whether a host path names an entry (a link to nowhere included), and
// whether that entry is a symbolic link: one lstat().
struct EntryKind {
    bool exists = false;
    bool link = false;
};

EntryKind KindOf(const QString& host)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(host).constData(), &st) != 0)
        return {};
    return {true, S_ISLNK(st.st_mode)};
}

// One entry of a host folder as the kernel lists it.
struct FolderEntry {
    QString name;
    bool link = false;
};

// A file name as Qt decodes it (UTF-8); most names are plain ASCII, which
// reads as it stands. Qt's listings leave out a name that is no UTF-8 at
// all, which no text could name again: nullopt for it.
std::optional<QString> DecodedName(const char* name)
{
    const QByteArrayView bytes(name, qsizetype(std::strlen(name)));
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return QString::fromLatin1(bytes);
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

// The entries of a host folder in the kernel's order, "." and ".." left
// out (hidden ones, links to nowhere and the like included), as Qt's
// listings give them; nullopt when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ReadFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            link = ::lstat((path + '/' + entry->d_name).constData(), &st) == 0 && S_ISLNK(st.st_mode);
        }
        if (std::optional<QString> name = DecodedName(entry->d_name))
            entries.push_back({std::move(*name), link});
    }
    ::closedir(dir);
    return entries;
}

// The folder listing's order: QDir's by name without regard to case, which
// compares the names in lower case and sorts with std::sort over the
// kernel's order. Only names equal in lower case ("BG.jpg" and "bg.JPG" on
// a host that holds both) depend on more than the names being compared:
// their places come from the whole sort, so then the whole listing is
// sorted as QDir sorts it. Returns the indexes of `chosen` in that order.
std::vector<size_t> InListingOrder(const std::vector<FolderEntry>& all, std::vector<size_t> chosen)
{
    struct Item {
        QString lower;
        size_t index;
    };
    const auto sort = [](std::vector<Item>& items) {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.lower.compare(b.lower) < 0; });
    };
    std::vector<Item> items;
    items.reserve(chosen.size());
    for (const size_t i : chosen)
        items.push_back({all[i].name.toLower(), i});
    sort(items);
    const auto sameLower = [](const Item& a, const Item& b) { return a.lower == b.lower; };
    if (std::adjacent_find(items.begin(), items.end(), sameLower) != items.end()) {
        std::vector<bool> wanted(all.size(), false);
        for (const size_t i : chosen)
            wanted[i] = true;
        items.clear();
        items.reserve(all.size());
        for (size_t i = 0; i < all.size(); ++i)
            items.push_back({all[i].name.toLower(), i});
        sort(items);
        std::erase_if(items, [&wanted](const Item& item) { return !wanted[item.index]; });
    }
    for (size_t k = 0; k < items.size(); ++k)
        chosen[k] = items[k].index;
    return chosen;
}

// The indexes of the entries whose names match `name`: by the device's wild
// cards when it holds any, else equal without regard to case.
std::vector<size_t> MatchingEntries(const std::vector<FolderEntry>& entries, const QString& name, bool wildcard)
{
    std::vector<size_t> matching;
    const WildcardPattern pattern(wildcard ? name : QString());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (wildcard ? pattern.Matches(entries[i].name) : entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            matching.push_back(i);
    }
    return matching;
}

// The name of the entry of folder that equals name without regard to case
// (an exact match first, a link to nowhere included, the first in the
// folder listing otherwise); nullopt when there is none.
std::optional<QString> ExistingEntry(const QString& folder, const QString& name)
{
    if (KindOf(folder + QLatin1Char('/') + name).exists)
        return name;
    const std::optional<std::vector<FolderEntry>> entries = ReadFolder(folder);
    if (!entries)
        return std::nullopt;
    const std::vector<size_t> matching = MatchingEntries(*entries, name, false);
    if (matching.empty())
        return std::nullopt;
    return (*entries)[InListingOrder(*entries, matching).front()].name;
}

// The real location of the device root, its own symbolic links resolved
// (the device folder itself may be reached through one). Resolved once per
// device root: the links inside the device are checked at every use, the
// host's way to the device is taken as it was when first used.
QString CanonicalFsRoot()
{
    static QString root, canonical;
    const QString current = Device::Current().fsRoot();
    if (current != root || canonical.isEmpty()) {
        root = current;
        const QString resolved = QFileInfo(root).canonicalFilePath();
        canonical = resolved.isEmpty() ? QDir::cleanPath(root) : resolved;
        // A root that does not exist yet is resolved again once it does.
        if (resolved.isEmpty())
            root.clear();
    }
    return canonical;
}

// For an entry at host that is a symbolic link: true when it does not lead
// to a place inside the device root: it points outside, at nothing at all,
// or round in a loop.
// Through such a link a device path would reach host files beyond fs/.
bool LinkLeadsOutside(const QString& host, const QString& canonicalRoot)
{
    const QFileInfo info(host);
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
        if (missing) {
            host += QLatin1Char('/') + part;
            continue;
        }
        // The entry as given is looked at once; only a name in another
        // letter case needs the folder's listing.
        EntryKind kind = KindOf(host + QLatin1Char('/') + part);
        std::optional<QString> entry = kind.exists ? std::optional<QString>(part) : ExistingEntry(host, part);
        missing = !entry;
        host += QLatin1Char('/') + entry.value_or(part);
        if (!missing && !kind.exists)
            kind = KindOf(host);
        if (!missing && kind.link && LinkLeadsOutside(host, canonicalRoot))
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
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            if (c.unicode() < 0x20)
                return false;
        }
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

// Whether the folder lies on a FAT file system (a vfat card).
bool OnFatFileSystem(const QString& folder)
{
    struct statfs info {};
    return ::statfs(QFile::encodeName(folder).constData(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
}

bool (*onFat)(const QString&) = OnFatFileSystem;

// Removes the temporary files that an interrupted save of the target left
// behind (a crash or a power cut between creating and renaming one). The
// launcher is the only writer of its files, so none of them is in use.
void RemoveStaleTemporaries(const QFileInfo& target)
{
    const QString prefix = TemporaryPrefix(target);
    QDir folder(target.absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const bool ours = name.startsWith(prefix) && name.endsWith(QLatin1String(".tmp"));
        if (ours && LeftoverMayBeRemoved(folder.filePath(name)))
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

namespace {

// The entries of the pattern's folder that match its last component and
// that the device sees (a name it could hold, no link leading outside),
// in the kernel's order; with oneIsEnough, only the first of them. None
// when the folder cannot be reached or read.
struct FolderMatches {
    std::vector<FolderEntry> entries;
    std::vector<size_t> found;
    bool wildcard = false;
};

FolderMatches FindEntries(const QString& pattern, bool oneIsEnough)
{
    FolderMatches matches;
    if (IsImpossiblePath(pattern))
        return matches;
    QStringList parts = NormalisedComponents(pattern);
    if (parts.isEmpty())
        return matches;
    const QString last = parts.takeLast();
    const std::optional<QString> folder = ResolveComponents(parts);
    if (!folder)
        return matches;
    std::optional<std::vector<FolderEntry>> entries = ReadFolder(*folder);
    if (!entries)
        return matches;
    matches.entries = std::move(*entries);
    matches.wildcard = HasWildcard(last);
    // A link that leads outside the device is not part of it. The
    // listing tells links apart by itself; only links are looked into.
    const QString canonicalRoot = CanonicalFsRoot();
    for (const size_t i : MatchingEntries(matches.entries, last, matches.wildcard)) {
        const FolderEntry& entry = matches.entries[i];
        if (!DeviceCanHoldName(entry.name)
            || (entry.link && LinkLeadsOutside(*folder + QLatin1Char('/') + entry.name, canonicalRoot)))
            continue;
        matches.found.push_back(i);
        if (oneIsEnough)
            break;
    }
    return matches;
}

} // namespace

QStringList Find(const QString& pattern)
{
    const FolderMatches matches = FindEntries(pattern, false);
    QStringList found;
    if (matches.found.empty())
        return found;
    const std::vector<size_t> ordered = InListingOrder(matches.entries, matches.found);
    // A name without wild cards finds the first of its spellings.
    const size_t count = matches.wildcard ? ordered.size() : 1;
    found.reserve(qsizetype(count));
    for (size_t k = 0; k < count; ++k)
        found << matches.entries[ordered[k]].name;
    return found;
}

namespace {

// Whether a name without wild cards is there as it is spelt: one look at
// that entry, where the listing would read the whole folder (a skin folder
// may hold thousands of pictures). False leaves the answer to the listing:
// another letter case, or a link of this spelling that leads outside while
// another spelling may not.
bool ExistsAsSpelt(const QString& devicePath)
{
    if (IsImpossiblePath(devicePath))
        return false;
    QStringList parts = NormalisedComponents(devicePath);
    if (parts.isEmpty() || HasWildcard(parts.last()) || !DeviceCanHoldName(parts.last()))
        return false;
    const QString name = parts.takeLast();
    const std::optional<QString> folder = ResolveComponents(parts);
    if (!folder)
        return false;
    const QString host = *folder + QLatin1Char('/') + name;
    const EntryKind kind = KindOf(host);
    return kind.exists && (!kind.link || !LinkLeadsOutside(host, CanonicalFsRoot()));
}

} // namespace

bool Exists(const QString& devicePathOrPattern)
{
    return ExistsAsSpelt(devicePathOrPattern) || !FindEntries(devicePathOrPattern, true).found.empty();
}

std::unique_ptr<QIODevice> OpenForReading(const QString& devicePath)
{
    // The links on the way were checked by HostPath; one that is the file
    // itself leads inside the device too.
    const int fd = OpenRegularFile(HostPath(devicePath), Links::Follow);
    if (fd < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

bool ReadFile(const QString& devicePath, QByteArray& data, qint64 maxBytes)
{
    if (maxBytes < 0)
        return ReadRegularFile(HostPath(devicePath), kMaxWholeFileBytes, data, Links::Follow);
    auto file = OpenForReading(devicePath);
    if (!file)
        return false;
    data = file->read(maxBytes);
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
    // Under a file size limit the write then fails with EFBIG, which the
    // save reports, instead of the signal ending the process mid-save.
    platform::IgnoreFileSizeSignal();
    QByteArray temporary;
    const int fd = CreateTemporaryBeside(info, temporary);
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, data.constData(), size_t(data.size()));
    if (ok && replacing)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0; // keep the old file's permissions
    ok = ok && ::fsync(fd) == 0;
    // The file being replaced stays open until the new one is on the disk:
    // a FAT driver frees its clusters when the last descriptor closes, and
    // until the target's entry points at the new clusters it still uses them.
    const int replaced = ok && replacing && S_ISREG(old.st_mode)
                             ? ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                             : -1;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::close(fd);
        if (replaced >= 0)
            ::close(replaced);
        ::unlink(temporary.constData());
        return false;
    }
    // The new file is in place, but until it and its folder are synced a
    // power cut may still bring the old one back: not a success. The file
    // first: on FAT the target's entry is written with the file (the
    // folder's sync writes only the removal of the temporary's entry).
    ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = SyncFolder(info.absolutePath()) && ok;
    if (replaced >= 0)
        ::close(replaced);
    // Leftovers of interrupted saves go once the new file is whole on the
    // disk, so none of them is ever the only copy there is.
    if (ok)
        RemoveStaleTemporaries(info);
    return ok;
}

bool LeftoverMayBeRemoved(const QString& hostPath)
{
    const QFileInfo leftover(hostPath);
    return !onFat(leftover.absolutePath()) || leftover.size() == 0;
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

ScopedFatFileSystem::ScopedFatFileSystem() : previous_(onFat)
{
    onFat = [](const QString&) { return true; };
}

ScopedFatFileSystem::~ScopedFatFileSystem()
{
    onFat = previous_;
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
