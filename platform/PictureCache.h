#pragma once
// Decoded pictures kept on the host beside the device, so that a picture
// the launcher showed before is read back instead of decoded again. The
// cache is derived data: it lives in <device>/cache/pictures, may be
// removed at any time, and holds nothing that is not also in the pictures.
//
// An entry is named by the picture file's identity as the kernel gives it
// (device and inode, size, modification and change times) and by the size
// it was decoded for, so a picture that was changed, replaced or touched in
// any way is decoded afresh. The name also holds what made the entry (the
// machine's processor, byte order and word size, the Qt library and its
// picture plugins): a card moved to another machine, or a Qt update, never
// shows pixels kept by another decoder. An entry that is damaged (torn,
// truncated, bytes changed, a header field changed) fails its checks and is
// ignored. Entries are written
// without syncing: a power cut can only damage one, never a picture. The
// oldest entries go once the cache grows past its budget. The cache is
// input like any other file: other programs of the user can write there,
// so an entry larger than its key's decode size or than the budget is
// refused, one start reads back no more than the budget, and the cache
// lives only in real folders inside the device (a link in their place
// turns it off). A file
// changed in the last two seconds is not kept: a change within the same
// tick of the file system's clock could leave its times as they were.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <optional>

class QIODevice;

namespace platform {

constexpr qint64 kPictureCacheBytes = 64LL << 20;

// The picture decoded from `file` (a file opened with fs::OpenForReading)
// for maxSize, when the cache holds it. Format_RGB32.
std::optional<QImage> FindCachedPicture(QIODevice& file, QSize maxSize);
// Keeps what `file` decoded to for maxSize, written once the event loop is
// back; true when it is to be kept. A picture that is not Format_RGB32, or a
// file that is not a host file, is not kept.
bool CachePicture(QIODevice& file, QSize maxSize, const QImage& picture);
// The name the picture decoded from `file` for maxSize is kept under, and
// the picture kept under such a name, read without the file (which may be
// gone by then). The name is empty for a file that is not a host file.
QByteArray PictureCacheKey(QIODevice& file, QSize maxSize);
std::optional<QImage> FindCachedPictureByKey(const QByteArray& key, QSize maxSize);
// What a decoded picture was made into for one use (a button's part of it,
// say): a Format_ARGB32_Premultiplied or Format_RGB32 picture and where it
// is placed. `use` names the making and everything it depends on besides
// the decoded picture; each use has its own entry.
struct PreparedPicture {
    QImage image;
    QPoint offset;
};
std::optional<PreparedPicture> FindCachedPrepared(QIODevice& file, QSize maxSize, const QByteArray& use);
// The name such a picture is kept under, and the picture read by that name
// without the file it came from.
QByteArray PreparedPictureCacheKey(QIODevice& file, QSize maxSize, const QByteArray& use);
std::optional<PreparedPicture> FindCachedPreparedByKey(const QByteArray& key);
// Keeps it, as CachePicture does; true when it is to be kept.
bool CachePrepared(QIODevice& file, QSize maxSize, const QByteArray& use, const PreparedPicture& prepared);
// The same for a picture built into the program (its resource name),
// kept as long as the program file stays the same.
std::optional<QImage> FindCachedBuiltin(const QString& name);
void CacheBuiltin(const QString& name, const QImage& picture);
// Removes the least recently used entries until the cache holds at most
// maxBytes (CachePicture does so with the cache's budget). Only files the
// cache can tell as its own entries are counted and removed.
void TrimPictureCache(qint64 maxBytes);

// The cache's budget, kPictureCacheBytes unless a test set another: what
// the cache holds after trimming, the largest entry it reads back, and the
// most one start reads back from it in all.
qint64 PictureCacheBudget();

// For tests: another budget while one exists.
class ScopedPictureCacheBudget {
public:
    explicit ScopedPictureCacheBudget(qint64 bytes);
    ~ScopedPictureCacheBudget();
    ScopedPictureCacheBudget(const ScopedPictureCacheBudget&) = delete;
    ScopedPictureCacheBudget& operator=(const ScopedPictureCacheBudget&) = delete;

private:
    qint64 previous_;
};

} // namespace platform
