#include "platform/PictureCache.h"

#include "platform/DerivedData.h"
#include "platform/Device.h"
#include "platform/PictureMemory.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Bumped whenever the decoder's output for the same file may change.
constexpr int kFormatVersion = 4;
constexpr char kMagic[8] = {'V', 'D', 'K', 'P', 'I', 'C', 'T', '4'};
// The pixels start at a multiple of this, aligned for reading them into a
// picture's lines.
constexpr qint64 kPixelAlignment = 64;
// No picture decoded for the menu is larger (the decoder's own ceiling).
constexpr qint64 kMaxCachedPixels = 10000LL * 10000LL;

QString CacheFolder()
{
    return Device::Current().root() + QStringLiteral("/cache/pictures");
}

QByteArray FileIdentityOf(const struct stat& st)
{
    return "dev" + QByteArray::number(quint64(st.st_dev)) + " ino" + QByteArray::number(quint64(st.st_ino)) + " size"
           + QByteArray::number(qint64(st.st_size)) + " mtime" + QByteArray::number(qint64(st.st_mtim.tv_sec)) + "."
           + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + " ctime" + QByteArray::number(qint64(st.st_ctim.tv_sec))
           + "." + QByteArray::number(qint64(st.st_ctim.tv_nsec));
}

// What the same file may decode to differently elsewhere: the machine
// (entries hold pixels in its byte order) and the decoder, that is the Qt
// library and the picture format plugins it may load, each named by its
// file, so that an update that keeps the version number still counts.
// The decoder's part is long: the key holds its digest.
const QByteArray& DecoderIdentity()
{
    static const QByteArray identity = [] {
        QByteArray decoder = CodeIdentity(reinterpret_cast<const void*>(&QImageReader::supportedImageFormats));
        for (const QString& folder : QCoreApplication::libraryPaths()) {
            const QDir plugins(folder + QStringLiteral("/imageformats"));
            for (const QFileInfo& plugin : plugins.entryInfoList(QDir::Files, QDir::Name)) {
                struct stat st {};
                if (::stat(QFile::encodeName(plugin.filePath()).constData(), &st) == 0)
                    decoder += " " + QFile::encodeName(plugin.fileName()) + " " + FileIdentityOf(st);
            }
        }
        return "v" + QByteArray::number(kFormatVersion) + " " + MachineTag() + " decoder "
               + QCryptographicHash::hash(decoder, QCryptographicHash::Sha1).toHex().left(16);
    }();
    return identity;
}

// The identity of the opened file and the decode it is kept for.
QByteArray IdentityOf(const struct stat& st)
{
    return DecoderIdentity() + " " + FileIdentityOf(st);
}

QByteArray KeyOf(QIODevice& file, QSize maxSize)
{
    auto* host = qobject_cast<QFileDevice*>(&file);
    struct stat st {};
    if (!host || host->handle() < 0 || ::fstat(host->handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    return IdentityOf(st) + " for" + QByteArray::number(maxSize.width()) + "x" + QByteArray::number(maxSize.height());
}

// A picture built into the program is named by the program file's
// identity: a new build of the program may hold other pictures.
QByteArray BuiltinKeyOf(const QString& name)
{
    static const QByteArray program = [] {
        struct stat st {};
        return ::stat("/proc/self/exe", &st) == 0 ? IdentityOf(st) : QByteArray();
    }();
    return program.isEmpty() ? QByteArray() : program + " builtin " + name.toUtf8();
}

QString EntryPath(const QString& folder, const QByteArray& key)
{
    return folder + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".pic");
}

// Tells damaged pixels apart; not meant to withstand anyone who can write
// into the device folder, who could change the pictures themselves. Two
// running sums over the 32-bit words in sixteen lanes (Fletcher's scheme):
// any changed word changes the first, a word moved elsewhere in its lane
// the second. The lanes keep it at the speed of reading the memory.
quint64 HashOf(const uchar* data, qint64 bytes)
{
    constexpr int kLanes = 16;
    quint64 sum[kLanes] = {}, weighted[kLanes] = {};
    qint64 i = 0;
    for (; i + 4 * kLanes <= bytes; i += 4 * kLanes) {
        for (int l = 0; l < kLanes; ++l) {
            quint32 word;
            std::memcpy(&word, data + i + 4 * l, 4);
            sum[l] += word;
            weighted[l] += sum[l];
        }
    }
    quint64 hash = 0xcbf29ce484222325ull ^ quint64(bytes);
    constexpr quint64 kPrime = 0x100000001b3ull;
    for (int l = 0; l < kLanes; ++l)
        hash = ((hash ^ sum[l]) * kPrime ^ weighted[l]) * kPrime;
    for (; i < bytes; ++i)
        hash = (hash ^ data[i]) * kPrime;
    return hash;
}

// The pixel formats an entry may hold.
enum class StoredFormat : quint32 { Opaque = 0, Premultiplied = 1 };

QImage::Format QtFormat(StoredFormat format)
{
    return format == StoredFormat::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

struct Header {
    char magic[8];
    quint32 keyBytes;
    quint32 width;
    quint32 height;
    StoredFormat format;
    qint32 offsetX; // where a prepared picture is placed
    qint32 offsetY;
    quint64 pixelHash;
};

qint64 PixelOffset(quint32 keyBytes)
{
    const qint64 end = qint64(sizeof(Header)) + keyBytes;
    return (end + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

// Reads exactly `bytes` at `offset`; false on a short read or an error.
bool ReadAt(int fd, void* into, qint64 bytes, qint64 offset)
{
    auto* to = static_cast<char*>(into);
    while (bytes > 0) {
        const ssize_t got = ::pread(fd, to, size_t(bytes), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        bytes -= got;
        offset += got;
    }
    return true;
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

void TrimFolder(const QString& folder, qint64 maxBytes)
{
    QDir dir(folder);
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

// The entry's pixels are copied, not mapped: an entry cut short by
// another program while the picture is shown must not take the launcher
// down with it.

} // namespace

void TrimPictureCache(qint64 maxBytes)
{
    TrimFolder(CacheFolder(), maxBytes);
}

namespace {

void WriteEntry(const QString& folder, const QByteArray& key, const QImage& picture, QPoint offset)
{
    if (!QDir().mkpath(folder))
        return;
    const qint64 bytes = qint64(picture.width()) * picture.height() * 4;
    Header header {};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.keyBytes = quint32(key.size());
    header.width = quint32(picture.width());
    header.height = quint32(picture.height());
    header.format = picture.format() == QImage::Format_RGB32 ? StoredFormat::Opaque : StoredFormat::Premultiplied;
    header.offsetX = offset.x();
    header.offsetY = offset.y();
    header.pixelHash = HashOf(picture.constBits(), bytes);

    // Written beside its place and renamed into it, so a reader sees a
    // whole entry or none; one that a crash tore fails its checks.
    const QString path = EntryPath(folder, key);
    QFile file(path + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray padding(int(PixelOffset(header.keyBytes) - qint64(sizeof header) - key.size()), '\0');
    const bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header)
                         && file.write(key) == key.size() && file.write(padding) == padding.size()
                         && file.write(reinterpret_cast<const char*>(picture.constBits()), bytes) == bytes
                         && file.flush();
    file.close();
    if (!written || ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        file.remove();
        return;
    }
}

// Entries are written in batches (the pictures of one screen); the cache
// is brought back within its bound once the last of a batch is written.
int writesQueued = 0;


std::optional<PreparedPicture> FindByKey(const QByteArray& key, QSize maxSize)
{
    if (key.isEmpty())
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(EntryPath(CacheFolder(), key)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<PreparedPicture> found;
    struct stat st {};
    Header header {};
    QByteArray storedKey(key.size(), Qt::Uninitialized);
    if (::fstat(fd, &st) == 0 && ReadAt(fd, &header, sizeof header, 0)
        && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.keyBytes == quint32(key.size())
        && ReadAt(fd, storedKey.data(), storedKey.size(), sizeof header) && storedKey == key && header.width > 0
        && header.height > 0
        && (header.format == StoredFormat::Opaque || header.format == StoredFormat::Premultiplied)) {
        const qint64 pixels = qint64(header.width) * header.height;
        const bool fits = !maxSize.isValid() || maxSize.isEmpty()
                          || (qint64(header.width) <= maxSize.width() && qint64(header.height) <= maxSize.height());
        if (fits && pixels <= kMaxCachedPixels && st.st_size == PixelOffset(header.keyBytes) + pixels * 4) {
            QImage picture = CommittedPicture(QSize(int(header.width), int(header.height)), QtFormat(header.format));
            if (!picture.isNull() && picture.bytesPerLine() == qsizetype(header.width) * 4
                && ReadAt(fd, picture.bits(), pixels * 4, PixelOffset(header.keyBytes))
                && HashOf(picture.constBits(), pixels * 4) == header.pixelHash)
                found = PreparedPicture{std::move(picture), QPoint(header.offsetX, header.offsetY)};
        }
    }
    // Recently used entries are the last to go.
    if (found)
        ::futimens(fd, nullptr);
    ::close(fd);
    return found;
}

void StoreByKey(const QByteArray& key, const QImage& picture, QPoint offset = QPoint())
{
    if (key.isEmpty() || picture.isNull()
        || (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        || picture.bytesPerLine() != qsizetype(picture.width()) * 4)
        return;
    // Written once the event loop is back, after the frame that shows the
    // picture, never on its way.
    const QString folder = CacheFolder();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        WriteEntry(folder, key, picture, offset);
        TrimFolder(folder, kPictureCacheBytes);
        return;
    }
    ++writesQueued;
    QMetaObject::invokeMethod(
        app,
        [folder, key, picture, offset] {
            WriteEntry(folder, key, picture, offset);
            if (--writesQueued == 0)
                TrimFolder(folder, kPictureCacheBytes);
        },
        Qt::QueuedConnection);
}

std::optional<QImage> OpaqueOnly(std::optional<PreparedPicture> found)
{
    if (!found || found->image.format() != QImage::Format_RGB32)
        return std::nullopt;
    return std::move(found->image);
}

QByteArray PreparedKeyOf(QIODevice& file, QSize maxSize, const QByteArray& use)
{
    const QByteArray key = KeyOf(file, maxSize);
    return key.isEmpty() || use.isEmpty() ? QByteArray() : key + " made " + use;
}

} // namespace

std::optional<QImage> FindCachedPicture(QIODevice& source, QSize maxSize)
{
    return OpaqueOnly(FindByKey(KeyOf(source, maxSize), maxSize));
}

QByteArray PictureCacheKey(QIODevice& source, QSize maxSize)
{
    return KeyOf(source, maxSize);
}

std::optional<QImage> FindCachedPictureByKey(const QByteArray& key, QSize maxSize)
{
    return OpaqueOnly(FindByKey(key, maxSize));
}

std::optional<QImage> FindCachedBuiltin(const QString& name)
{
    return OpaqueOnly(FindByKey(BuiltinKeyOf(name), QSize()));
}

void CacheBuiltin(const QString& name, const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32)
        StoreByKey(BuiltinKeyOf(name), picture);
}

std::optional<PreparedPicture> FindCachedPrepared(QIODevice& source, QSize maxSize, const QByteArray& use)
{
    return FindByKey(PreparedKeyOf(source, maxSize, use), QSize());
}

QByteArray PreparedPictureCacheKey(QIODevice& source, QSize maxSize, const QByteArray& use)
{
    return PreparedKeyOf(source, maxSize, use);
}

std::optional<PreparedPicture> FindCachedPreparedByKey(const QByteArray& key)
{
    return FindByKey(key, QSize());
}

void CachePrepared(QIODevice& source, QSize maxSize, const QByteArray& use, const PreparedPicture& prepared)
{
    if (!RecentlyChanged(source))
        StoreByKey(PreparedKeyOf(source, maxSize, use), prepared.image, prepared.offset);
}


void CachePicture(QIODevice& source, QSize maxSize, const QImage& picture)
{
    if (!RecentlyChanged(source) && picture.format() == QImage::Format_RGB32)
        StoreByKey(KeyOf(source, maxSize), picture);
}

} // namespace platform
