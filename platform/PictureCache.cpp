#include "platform/PictureCache.h"

#include "platform/Device.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Bumped whenever the decoder's output for the same file may change.
constexpr int kFormatVersion = 1;
constexpr char kMagic[8] = {'V', 'D', 'K', 'P', 'I', 'C', 'T', '1'};
// Far beyond any key this file writes; a longer one is damage.
constexpr quint32 kMaxKeyBytes = 1024;
// No picture decoded for the menu is larger (the decoder's own ceiling).
constexpr qint64 kMaxCachedPixels = 10000LL * 10000LL;

QString CacheFolder()
{
    return Device::Current().root() + QStringLiteral("/cache/pictures");
}

// The identity of the opened file and the decode it is kept for; empty
// when the file is not a host file.
QByteArray KeyOf(QIODevice& file, QSize maxSize)
{
    auto* host = qobject_cast<QFileDevice*>(&file);
    struct stat st {};
    if (!host || host->handle() < 0 || ::fstat(host->handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    return QByteArray("v") + QByteArray::number(kFormatVersion) + " qt" + QT_VERSION_STR + " dev"
           + QByteArray::number(quint64(st.st_dev)) + " ino" + QByteArray::number(quint64(st.st_ino)) + " size"
           + QByteArray::number(qint64(st.st_size)) + " mtime" + QByteArray::number(qint64(st.st_mtim.tv_sec)) + "."
           + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + " ctime" + QByteArray::number(qint64(st.st_ctim.tv_sec))
           + "." + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + " for" + QByteArray::number(maxSize.width()) + "x"
           + QByteArray::number(maxSize.height());
}

QString EntryPath(const QByteArray& key)
{
    return CacheFolder() + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".pic");
}

// Tells damaged pixels apart; not meant to withstand anyone who can write
// into the device folder, who could change the pictures themselves.
quint64 HashOf(const uchar* data, qint64 bytes)
{
    quint64 hash = 0xcbf29ce484222325ull ^ quint64(bytes);
    qint64 i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (; i < bytes; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    return hash;
}

struct Header {
    char magic[8];
    quint32 keyBytes;
    quint32 width;
    quint32 height;
    quint32 reserved;
    quint64 pixelHash;
};

bool ReadExactly(QFile& file, void* into, qint64 bytes)
{
    return file.read(static_cast<char*>(into), bytes) == bytes;
}

// A file changed within this time may change again within the same tick
// of the file system's clock and keep its times and size: it is not kept.
constexpr int kSettledSeconds = 2;

bool RecentlyChanged(QIODevice& source)
{
    auto* host = qobject_cast<QFileDevice*>(&source);
    struct stat st {};
    timespec now {};
    if (!host || ::fstat(host->handle(), &st) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return true;
    return now.tv_sec - st.st_mtim.tv_sec < kSettledSeconds;
}

} // namespace

void TrimPictureCache(qint64 maxBytes)
{
    QDir dir(CacheFolder());
    QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.pic")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& entry : entries)
        total += entry.size();
    for (const QFileInfo& entry : entries) {
        if (total <= maxBytes)
            break;
        total -= entry.size();
        QFile::remove(entry.filePath());
    }
}

std::optional<QImage> FindCachedPicture(QIODevice& source, QSize maxSize)
{
    const QByteArray key = KeyOf(source, maxSize);
    if (key.isEmpty())
        return std::nullopt;
    QFile file(EntryPath(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Header header {};
    if (!ReadExactly(file, &header, sizeof header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0
        || header.keyBytes != quint32(key.size()) || header.keyBytes > kMaxKeyBytes || header.width == 0
        || header.height == 0)
        return std::nullopt;
    QByteArray storedKey(int(header.keyBytes), Qt::Uninitialized);
    if (!ReadExactly(file, storedKey.data(), storedKey.size()) || storedKey != key)
        return std::nullopt;
    const qint64 pixels = qint64(header.width) * header.height;
    const bool fits = !maxSize.isValid() || maxSize.isEmpty()
                      || (qint64(header.width) <= maxSize.width() && qint64(header.height) <= maxSize.height());
    if (!fits || pixels > kMaxCachedPixels || file.size() != qint64(sizeof header) + header.keyBytes + pixels * 4)
        return std::nullopt;
    QImage picture(int(header.width), int(header.height), QImage::Format_RGB32);
    if (picture.isNull() || picture.bytesPerLine() != qsizetype(header.width) * 4
        || !ReadExactly(file, picture.bits(), pixels * 4) || HashOf(picture.constBits(), pixels * 4) != header.pixelHash)
        return std::nullopt;
    // Recently used entries are the last to go.
    ::futimens(file.handle(), nullptr);
    return picture;
}

void CachePicture(QIODevice& source, QSize maxSize, const QImage& picture)
{
    const QByteArray key = KeyOf(source, maxSize);
    if (key.isEmpty() || picture.isNull() || picture.format() != QImage::Format_RGB32
        || picture.bytesPerLine() != qsizetype(picture.width()) * 4 || RecentlyChanged(source))
        return;
    const QString folder = CacheFolder();
    if (!QDir().mkpath(folder))
        return;
    const qint64 bytes = qint64(picture.width()) * picture.height() * 4;
    Header header {};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.keyBytes = quint32(key.size());
    header.width = quint32(picture.width());
    header.height = quint32(picture.height());
    header.pixelHash = HashOf(picture.constBits(), bytes);

    // Written beside its place and renamed into it, so a reader sees a
    // whole entry or none; one that a crash tore fails its checks.
    const QString path = EntryPath(key);
    QFile file(path + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header)
                         && file.write(key) == key.size()
                         && file.write(reinterpret_cast<const char*>(picture.constBits()), bytes) == bytes
                         && file.flush();
    file.close();
    if (!written || ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        file.remove();
        return;
    }
    TrimPictureCache(kPictureCacheBytes);
}

} // namespace platform
