#include "platform/DerivedData.h"

#include "platform/Device.h"
#include "platform/DeviceFs.h"
#include "platform/SafeOpen.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kMagic[] = "VornDek derived data 2\n";
// Derived data is a few lines; anything larger is not one of these files.
constexpr qint64 kMaxBytes = 64 * 1024;

QByteArray IdentityOf(const struct stat& st)
{
    return "dev" + QByteArray::number(quint64(st.st_dev)) + " ino" + QByteArray::number(quint64(st.st_ino)) + " size"
           + QByteArray::number(qint64(st.st_size)) + " mtime" + QByteArray::number(qint64(st.st_mtim.tv_sec)) + "."
           + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + " ctime" + QByteArray::number(qint64(st.st_ctim.tv_sec))
           + "." + QByteArray::number(qint64(st.st_ctim.tv_nsec));
}

QByteArray IdentityOfFile(const char* path)
{
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) ? IdentityOf(st) : QByteArray();
}

const QByteArray& ProgramIdentity()
{
    static const QByteArray identity = IdentityOfFile("/proc/self/exe");
    return identity;
}

// Tells a torn or changed file apart; not meant to withstand anyone who
// can write into the device folder.
quint64 Checksum(const QByteArray& bytes)
{
    quint64 hash = 0xcbf29ce484222325ull;
    for (const char c : bytes)
        hash = (hash ^ quint8(c)) * 0x100000001b3ull;
    return hash;
}

QByteArray HeaderOf(const QByteArray& content)
{
    return kMagic + QByteArrayLiteral("program ") + ProgramIdentity() + " on " + MachineTag() + "\ncheck "
           + QByteArray::number(Checksum(content), 16) + " " + QByteArray::number(content.size()) + "\n";
}

// The cache folder, a real folder of the device (never a link that would
// lead the launcher's files elsewhere); empty when it is not one.
QString FolderPath(bool create)
{
    return RealFolderInDevice(QStringLiteral("cache"), create);
}

// Names are the launcher's own words; nothing that leads elsewhere.
bool PlainName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

// The whole of a small regular file opened as fd, which it closes.
std::optional<QByteArray> ReadWhole(int fd)
{
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxBytes
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.size() != st.st_size)
        return std::nullopt;
    return bytes;
}

// Writes bytes to the new file opened as fd, which it closes; false when
// not all of them reached it.
bool WriteWhole(int fd, const QByteArray& bytes)
{
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

std::optional<QByteArray> ReadDerivedData(const QString& name)
{
    if (!PlainName(name) || ProgramIdentity().isEmpty())
        return std::nullopt;
    const QString folder = FolderPath(false);
    const int fd = folder.isEmpty() ? -1 : OpenRegularFile(folder + QLatin1Char('/') + name, Links::Refuse);
    if (fd < 0)
        return std::nullopt;
    const std::optional<QByteArray> read = ReadWhole(fd);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;
    // The header ends with the third line; it must be the very header that
    // this program writes for the content after it.
    qsizetype headerEnd = -1;
    for (int line = 0; line < 3; ++line) {
        headerEnd = bytes.indexOf('\n', headerEnd + 1);
        if (headerEnd < 0)
            return std::nullopt;
    }
    QByteArray content = bytes.mid(headerEnd + 1);
    if (bytes.first(headerEnd + 1) != HeaderOf(content))
        return std::nullopt;
    return content;
}

namespace {

// Creates the new temporary file for path, never one that exists: a
// leftover of an interrupted write is not truncated, which on a FAT card
// would free clusters it may share with the file (LeftoverMayBeRemoved).
int CreateTemporary(const QByteArray& path, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path + "." + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Removes what interrupted writes of name left, where that is safe.
void RemoveLeftovers(const QString& folder, const QString& name)
{
    static const QRegularExpression temporary(QStringLiteral("^\\.[0-9a-f]{1,8}\\.tmp$"));
    QDir dir(folder);
    for (const QString& entry : dir.entryList({name + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden)) {
        if (temporary.match(entry.mid(name.size())).hasMatch() && fs::LeftoverMayBeRemoved(dir.filePath(entry)))
            dir.remove(entry);
    }
}

} // namespace

void WriteDerivedData(const QString& name, const QByteArray& content)
{
    if (!PlainName(name) || ProgramIdentity().isEmpty())
        return;
    // Only the cache folder is made: a device folder that is gone stays gone.
    const QString folder = FolderPath(true);
    if (folder.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    QByteArray temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0)
        return;
    if (!WriteWhole(fd, HeaderOf(content) + content) || ::rename(temporary.constData(), path.constData()) != 0) {
        ::unlink(temporary.constData());
        return;
    }
    RemoveLeftovers(folder, name);
}

QByteArray MachineTag()
{
    // The ABI names the processor, the byte order and the word size
    // ("arm64-little_endian-lp64"); the version is the library's that is
    // loaded, not the one the program was built against.
    return QSysInfo::buildAbi().toLatin1() + " qt" + qVersion();
}

QByteArray CodeIdentity(const void* address)
{
    Dl_info found {};
    if (::dladdr(address, &found) == 0)
        return QByteArray();
    // The program's own code is named by its file, never by the name it
    // was started under.
    Dl_info program {};
    if (::dladdr(reinterpret_cast<const void*>(&CodeIdentity), &program) != 0 && program.dli_fbase == found.dli_fbase)
        return ProgramIdentity();
    if (!found.dli_fname || found.dli_fname[0] != '/')
        return QByteArray();
    return IdentityOfFile(found.dli_fname);
}

} // namespace platform
