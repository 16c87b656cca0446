#pragma once
// The device's file system, addressed by device paths ("\Storage Card\x.ini").
// Components match without regard to letter case, as on the device's FAT
// file system; "." and ".." never climb above the device root, and a
// symbolic link inside the device that leads outside it (or nowhere, or
// round in a loop) counts as missing, so no device path reaches a host file
// beyond <device>/fs.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform::fs {

// The longest device path the device's file system takes, in characters.
// A longer path, or one holding a NUL, names no file: it maps to nothing.
constexpr int kMaxDevicePath = 260;

// The host path of a device path: existing components are found in any
// letter case, missing ones keep the case given. Never outside <device>/fs:
// empty when the path goes through a link that leads outside the device,
// is longer than kMaxDevicePath or holds a NUL.
QString HostPath(const QString& devicePath);

// The host path of a program file: as HostPath, except that the file itself
// may be a symbolic link to a host program outside the device (the device's
// owner plugs a Linux program in that way, "navi.exe -> /usr/bin/navit").
// The folders on the way stay confined to the device. The result is the
// link's own path, not its target.
QString ProgramHostPath(const QString& devicePath);

// The device path of a host path inside the device's fs/ folder; empty when
// the host path lies outside it.
QString DevicePath(const QString& hostPath);

// True when at least one file or folder matches the path, whose last
// component may hold the wild cards "*" and "?" ("*.*" matches every name).
bool Exists(const QString& devicePathOrPattern);

// Names (last component only) of the entries matching a pattern such as
// "\Storage Card\VornDek\Skin\Default\*.*", files and folders alike, in the
// order of the folder listing (by name, without regard to case). Host names
// that the device's file system could not hold (a line break, ":", ...)
// are left out.
QStringList Find(const QString& pattern);

// The most ReadFile takes of a whole file: no file the launcher reads whole
// comes near it, and a larger one (a sparse file claiming gigabytes) would
// only fill the memory.
constexpr qint64 kMaxWholeFileBytes = 16LL << 20;

// Opens an existing regular file for reading; null when it cannot be
// opened or is no regular file (a named pipe, a socket, a device node or a
// folder in its place counts as missing). The open never waits.
std::unique_ptr<QIODevice> OpenForReading(const QString& devicePath);

// Reads at most maxBytes of a file; with maxBytes < 0 the whole file, which
// must then hold at most kMaxWholeFileBytes. False when the file cannot be
// opened (or is larger).
bool ReadFile(const QString& devicePath, QByteArray& data, qint64 maxBytes = -1);

// Replaces the file atomically, also on a FAT card: the new content goes to
// a temporary file beside it and is synced; the old file is held open while
// the temporary is renamed over it and the new file and then the folder are
// synced, so that its clusters stay in use until the new entry is on the
// disk. Temporary files of the same target that an interrupted save left
// behind are removed after that, where LeftoverMayBeRemoved allows it. A
// file whose mode holds no write bit for this process is read-only and is
// not replaced. On failure the old file stays whole (unless only a sync
// after the rename failed), no temporary file is left behind, and false is
// returned.
bool WriteFileAtomic(const QString& devicePath, const QByteArray& data);
// The same for a host file (the platform's own files beside fs/).
bool WriteHostFileAtomic(const QString& hostPath, const QByteArray& data);

// Whether a temporary file that an interrupted save left may be removed.
// Not on a FAT card unless it is empty: a power cut can leave its entry
// pointing at the clusters the target took over in the rename, or at
// clusters the FAT still marks free, and the driver frees a removed file's
// clusters: under the target, or free ones (a file system error that turns
// the card read-only). Only a check of the card's FAT can tell, so such a
// leftover stays.
bool LeftoverMayBeRemoved(const QString& hostPath);

// For tests: while one exists, the folder sync after a rename fails as on
// a failing disk.
class ScopedFolderSyncFailure {
public:
    ScopedFolderSyncFailure();
    ~ScopedFolderSyncFailure();
    ScopedFolderSyncFailure(const ScopedFolderSyncFailure&) = delete;
    ScopedFolderSyncFailure& operator=(const ScopedFolderSyncFailure&) = delete;

private:
    int (*previous_)(int);
};

// For tests: while one exists, every folder is taken for one on a FAT card.
class ScopedFatFileSystem {
public:
    ScopedFatFileSystem();
    ~ScopedFatFileSystem();
    ScopedFatFileSystem(const ScopedFatFileSystem&) = delete;
    ScopedFatFileSystem& operator=(const ScopedFatFileSystem&) = delete;

private:
    bool (*previous_)(const QString&);
};

bool RemoveFile(const QString& devicePath);
bool IsDirectory(const QString& devicePath);
bool MakeDirectory(const QString& devicePath);

} // namespace platform::fs
