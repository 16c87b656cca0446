#include "platform/PictureCache.h"

#include "platform/DerivedData.h"
#include "platform/Device.h"
#include "platform/FileResidency.h"
#include "platform/PictureMemory.h"
#include "platform/SafeOpen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <map>
#include <set>
#include <cstring>
#include <ctime>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Bumped whenever the decoder's output for the same file, or the entries'
// layout, may change.
constexpr int kFormatVersion = 5;
constexpr char kMagic[8] = {'V', 'D', 'K', 'P', 'I', 'C', 'T', '5'};
// The pixels start at a multiple of this, aligned for reading them into a
// picture's lines.
constexpr qint64 kPixelAlignment = 64;
// No picture decoded for the menu is larger (the decoder's own ceiling).
constexpr qint64 kMaxCachedPixels = 10000LL * 10000LL;

// The cache's folder: real folders inside the device all the way, so that
// no link leads its entries, or its trimming, anywhere else. Empty when
// something else stands in its place: the cache is then not used.
QString CacheFolder(bool create)
{
    return RealFolderInDevice(QStringLiteral("cache/pictures"), create);
}

// Entries are named by the SHA-1 of their key: 40 hex digits and ".pic".
// Only such files are the cache's own.
// Forty lower-case hexadecimal digits and ".pic", checked by hand: a
// regular expression would load its library at every start.
bool IsEntryName(const QString& name)
{
    static const QLatin1String ending(".pic");
    if (name.size() != 40 + ending.size() || !name.endsWith(ending))
        return false;
    return std::all_of(name.begin(), name.begin() + 40, [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// What one start reads back from the cache at most: never more than the
// cache may hold. Each entry counts once, at its largest: the menu reads
// its background back at every button it redraws, and a long run would
// otherwise use the budget up and from then on decode and write that
// background afresh at every touch. Counted per device, so a process that
// opens another device (the tests do) starts afresh.
struct ReadBudget {
    QString device;
    qint64 read = 0;
    std::map<QByteArray, qint64> counted;

    bool Take(const QByteArray& key, qint64 bytes)
    {
        const QString current = Device::Current().root();
        if (current != device) {
            device = current;
            read = 0;
            counted.clear();
        }
        const auto before = counted.find(key);
        const qint64 already = before == counted.end() ? 0 : before->second;
        const qint64 more = std::max<qint64>(0, bytes - already);
        if (more > PictureCacheBudget() - read)
            return false;
        read += more;
        counted[key] = already + more;
        return true;
    }
};
ReadBudget readBudget;
qint64 budget = kPictureCacheBytes;

// The size a key's picture was decoded for ("... for800x480 ..."); no
// entry under the key holds a larger one. Invalid when the key names none
// (a built-in picture).
QSize DecodeSizeOf(const QByteArray& key)
{
    // Read by hand, not by a regular expression, whose library a start
    // would otherwise load for it.
    static const QByteArray marker(" for");
    for (qsizetype at = key.indexOf(marker); at >= 0; at = key.indexOf(marker, at + 1)) {
        const QByteArray rest = key.mid(at + marker.size());
        const qsizetype end = rest.indexOf(' ');
        const QByteArray size = end < 0 ? rest : rest.left(end);
        const qsizetype x = size.indexOf('x');
        const QByteArray width = size.left(x), height = size.mid(x + 1);
        const auto digits = [](const QByteArray& text) {
            return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (x > 0 && digits(width) && digits(height))
            return QSize(width.toInt(), height.toInt());
    }
    return QSize();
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
    quint64 checksum; // of every other field, the key and the pixels
};

// The checksum an entry carries: every header field (a moved offset, a
// changed format or swapped sides show the picture wrongly as surely as
// changed pixels), the key and the pixels.
quint64 ChecksumOf(Header header, const QByteArray& key, const uchar* pixels, qint64 bytes)
{
    header.checksum = 0;
    QByteArray described(reinterpret_cast<const char*>(&header), sizeof header);
    described += key;
    described += QByteArray::number(HashOf(pixels, bytes), 16);
    return HashOf(reinterpret_cast<const uchar*>(described.constData()), described.size());
}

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

// Whether the file is one of the cache's entries: its name, a regular file
// (no link), and the entries' mark at its start. Trimming removes nothing
// else, whatever else is put into the folder.
bool IsOwnEntry(const QFileInfo& file)
{
    if (!IsEntryName(file.fileName()) || file.isSymLink())
        return false;
    const int fd = OpenRegularFile(file.filePath(), Links::Refuse);
    if (fd < 0)
        return false;
    char magic[sizeof kMagic] = {};
    const bool own = ReadAt(fd, magic, sizeof magic, 0) && std::memcmp(magic, kMagic, sizeof kMagic) == 0;
    ::close(fd);
    return own;
}

void TrimFolder(const QString& folder, qint64 maxBytes)
{
    if (folder.isEmpty())
        return;
    // Entries told by their names and headers (IsOwnEntry), not by a name
    // filter, which would load the regular expression library for it.
    QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
    entries.removeIf([](const QFileInfo& entry) { return !IsOwnEntry(entry); });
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

qint64 PictureCacheBudget()
{
    return budget;
}

ScopedPictureCacheBudget::ScopedPictureCacheBudget(qint64 bytes) : previous_(budget)
{
    budget = bytes;
}

ScopedPictureCacheBudget::~ScopedPictureCacheBudget()
{
    budget = previous_;
}

void TrimPictureCache(qint64 maxBytes)
{
    TrimFolder(CacheFolder(false), maxBytes);
}

namespace {

void WriteEntry(const QString& folder, const QByteArray& key, const QImage& picture, QPoint offset)
{
    if (folder.isEmpty())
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
    header.checksum = ChecksumOf(header, key, picture.constBits(), bytes);

    // Written beside its place and renamed into it, so a reader sees a
    // whole entry or none; one that a crash tore fails its checks. The
    // temporary file is always a new one: whatever another program left
    // under its name (a link, a pipe) is removed, never written through.
    const QString path = EntryPath(folder, key);
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".tmp"));
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    QFile file;
    if (fd < 0)
        return;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(temporary.constData());
        return;
    }
    const QByteArray padding(int(PixelOffset(header.keyBytes) - qint64(sizeof header) - key.size()), '\0');
    const bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header)
                         && file.write(key) == key.size() && file.write(padding) == padding.size()
                         && file.write(reinterpret_cast<const char*>(picture.constBits()), bytes) == bytes
                         && file.flush();
    file.close();
    if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        ::unlink(temporary.constData());
}

// Entries are written in batches (the pictures of one screen); the cache
// is brought back within its bound once the last of a batch is written.
int writesQueued = 0;

// Entries waiting to be written are found as if written already: a picture
// let go of right after it was decoded is read back even before that.
std::map<QByteArray, PreparedPicture>& WaitingEntries()
{
    static std::map<QByteArray, PreparedPicture> waiting;
    return waiting;
}

bool Fits(QSize size, QSize maxSize)
{
    return !maxSize.isValid() || maxSize.isEmpty()
           || (size.width() <= maxSize.width() && size.height() <= maxSize.height());
}


// The picture file an entry was made from, when the caller has it open:
// decoding it again may cost less than reading the entry back.
struct Original {
    int fd = -1;
    qint64 bytes = 0;
};

std::optional<Original> OriginalOf(QIODevice& file)
{
    auto* host = qobject_cast<QFileDevice*>(&file);
    struct stat st {};
    if (!host || host->handle() < 0 || ::fstat(host->handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Original{host->handle(), qint64(st.st_size)};
}

// The bytes of a file that reading it whole takes from storage; nullopt
// when that cannot be told.
std::optional<qint64> BytesFromStorage(int fd, qint64 bytes)
{
    const std::optional<qint64> inMemory = BytesInMemory(fd, bytes);
    return inMemory ? std::optional<qint64>(std::max<qint64>(0, bytes - *inMemory)) : std::nullopt;
}

// Decoding costs, besides reading the original, about as much time as a
// slow card (20 MB/s) takes to read an eighth of the pixels it makes: an
// 800 x 480 picture, 1.5 MiB of pixels, decodes on a car PC in less time
// than such a card reads 192 KiB. The pixels counted are the entry's: all
// of a picture's, or a button's part of it, which a decode makes at least.
constexpr qint64 kDecodeCostDivisor = 8;

// Whether the entry is read back rather than its original decoded again.
// An entry holds raw pixels, often ten times the bytes of its compressed
// original: read from memory it wins by far, read from a card after a
// boot it loses. Where what is in memory cannot be told, the entry is read.
bool ReadEntryRatherThanDecode(int entryFd, qint64 entryBytes, const Original& original)
{
    const std::optional<qint64> entryCost = BytesFromStorage(entryFd, entryBytes);
    const std::optional<qint64> originalCost = BytesFromStorage(original.fd, original.bytes);
    if (!entryCost || !originalCost)
        return true;
    return *entryCost <= *originalCost + entryBytes / kDecodeCostDivisor;
}

// Entries left on storage this run because decoding their originals cost
// less: they are whole on storage already, so the decoded picture is not
// written again (a write to the card at every boot). One that fails its
// checks when read is taken off, so that it is written afresh.
std::set<QByteArray>& EntriesLeftOnStorage()
{
    static std::set<QByteArray> left;
    return left;
}

std::optional<PreparedPicture> FindByKey(const QByteArray& key, QSize maxSize,
                                         const std::optional<Original>& original = std::nullopt)
{
    const QString folder = CacheFolder(false);
    if (key.isEmpty() || folder.isEmpty())
        return std::nullopt;
    if (const auto waiting = WaitingEntries().find(key); waiting != WaitingEntries().end())
        return Fits(waiting->second.image.size(), maxSize) ? std::optional(waiting->second) : std::nullopt;
    const int fd = OpenRegularFile(EntryPath(folder, key), Links::Refuse);
    if (fd < 0)
        return std::nullopt;
    std::optional<PreparedPicture> found;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    // Decided before a byte of the entry is read: its header alone would
    // take a read-ahead window from a card.
    if (original && st.st_size > qint64(sizeof(Header)) && st.st_size <= PixelOffset(quint32(key.size())) + PictureCacheBudget()
        && !ReadEntryRatherThanDecode(fd, qint64(st.st_size), *original)) {
        EntriesLeftOnStorage().insert(key);
        // Used all the same: the last to go.
        ::futimens(fd, nullptr);
        ::close(fd);
        return std::nullopt;
    }
    Header header {};
    QByteArray storedKey(key.size(), Qt::Uninitialized);
    if (ReadAt(fd, &header, sizeof header, 0)
        && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.keyBytes == quint32(key.size())
        && ReadAt(fd, storedKey.data(), storedKey.size(), sizeof header) && storedKey == key && header.width > 0
        && header.height > 0
        && (header.format == StoredFormat::Opaque || header.format == StoredFormat::Premultiplied)) {
        const qint64 pixels = qint64(header.width) * header.height;
        const auto fitsIn = [&header](QSize bound) {
            return !bound.isValid() || bound.isEmpty()
                   || (qint64(header.width) <= bound.width() && qint64(header.height) <= bound.height());
        };
        // An entry larger than what its key was decoded for, or than the
        // whole cache may hold, is no entry of this cache; and a start
        // reads back no more than the cache holds.
        const bool fits = fitsIn(maxSize) && fitsIn(DecodeSizeOf(key)) && pixels <= kMaxCachedPixels
                          && pixels * 4 <= PictureCacheBudget();
        if (fits && st.st_size == PixelOffset(header.keyBytes) + pixels * 4 && readBudget.Take(key, pixels * 4)) {
            QImage picture = CommittedPicture(QSize(int(header.width), int(header.height)), QtFormat(header.format));
            if (!picture.isNull() && picture.bytesPerLine() == qsizetype(header.width) * 4
                && ReadAt(fd, picture.bits(), pixels * 4, PixelOffset(header.keyBytes))
                && ChecksumOf(header, key, picture.constBits(), pixels * 4) == header.checksum)
                found = PreparedPicture{std::move(picture), QPoint(header.offsetX, header.offsetY)};
        }
    }
    // Recently used entries are the last to go.
    if (found)
        ::futimens(fd, nullptr);
    else
        EntriesLeftOnStorage().erase(key);
    ::close(fd);
    return found;
}

bool StoreByKey(const QByteArray& key, const QImage& picture, QPoint offset = QPoint())
{
    if (key.isEmpty() || picture.isNull()
        || (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        || picture.bytesPerLine() != qsizetype(picture.width()) * 4)
        return false;
    if (EntriesLeftOnStorage().count(key)) {
        const QString folder = CacheFolder(false);
        const int fd = folder.isEmpty() ? -1 : OpenRegularFile(EntryPath(folder, key), Links::Refuse);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        // Removed since (the folder may go at any time).
        EntriesLeftOnStorage().erase(key);
    }
    // Written once the event loop is back, after the frame that shows the
    // picture, never on its way.
    const QString folder = CacheFolder(true);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        WriteEntry(folder, key, picture, offset);
        TrimFolder(folder, PictureCacheBudget());
        return true;
    }
    ++writesQueued;
    WaitingEntries()[key] = PreparedPicture{picture, offset};
    QMetaObject::invokeMethod(
        app,
        [folder, key, picture, offset] {
            WriteEntry(folder, key, picture, offset);
            WaitingEntries().erase(key);
            if (--writesQueued == 0)
                TrimFolder(folder, PictureCacheBudget());
        },
        Qt::QueuedConnection);
    return true;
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
    return OpaqueOnly(FindByKey(KeyOf(source, maxSize), maxSize, OriginalOf(source)));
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
    return FindByKey(PreparedKeyOf(source, maxSize, use), QSize(), OriginalOf(source));
}

QByteArray PreparedPictureCacheKey(QIODevice& source, QSize maxSize, const QByteArray& use)
{
    return PreparedKeyOf(source, maxSize, use);
}

std::optional<PreparedPicture> FindCachedPreparedByKey(const QByteArray& key)
{
    return FindByKey(key, QSize());
}

bool CachePrepared(QIODevice& source, QSize maxSize, const QByteArray& use, const PreparedPicture& prepared)
{
    return !RecentlyChanged(source) && StoreByKey(PreparedKeyOf(source, maxSize, use), prepared.image, prepared.offset);
}


bool CachePicture(QIODevice& source, QSize maxSize, const QImage& picture)
{
    return !RecentlyChanged(source) && picture.format() == QImage::Format_RGB32
           && StoreByKey(KeyOf(source, maxSize), picture);
}

} // namespace platform
