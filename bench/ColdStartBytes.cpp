#include "ColdStartBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {
namespace {

const qint64 kPage = ::sysconf(_SC_PAGESIZE);

// Only regular files can be read from storage; the kernel's own files, the
// devices and the program's pipes are left out.
// A file the start made (a cache entry, a lock) is in memory without
// having been read: files born since `since` are left out. Their birth, not
// their modification: the cache marks an entry it reads as used by its
// modification time.
bool IsStorageFile(const QString& path, qint64 since, qint64* size)
{
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("/proc/"))
        || path.startsWith(QLatin1String("/sys/")) || path.startsWith(QLatin1String("/dev/")))
        return false;
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_TYPE | STATX_SIZE | STATX_BTIME, &st) != 0
        || !S_ISREG(st.stx_mode) || ((st.stx_mask & STATX_BTIME) && st.stx_btime.tv_sec >= since))
        return false;
    *size = qint64(st.stx_size);
    return true;
}

// The file's pages in the page cache, by page index.
std::vector<bool> PagesInMemory(const QString& path, qint64 size)
{
    std::vector<bool> pages;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || size <= 0) {
        if (fd >= 0)
            ::close(fd);
        return pages;
    }
    void* mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return pages;
    std::vector<unsigned char> vector(size_t((size + kPage - 1) / kPage));
    if (::mincore(mapped, size_t(size), vector.data()) == 0) {
        pages.resize(vector.size());
        for (size_t i = 0; i < vector.size(); ++i)
            pages[i] = (vector[i] & 1) != 0;
    }
    ::munmap(mapped, size_t(size));
    return pages;
}

// Pages of each file the process has mapped and present, by page index.
std::map<QString, std::set<qint64>> MappedPages(pid_t pid)
{
    std::map<QString, std::set<qint64>> touched;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    const int pagemap = ::open(QStringLiteral("/proc/%1/pagemap").arg(pid).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (!maps.open(QIODevice::ReadOnly) || pagemap < 0) {
        if (pagemap >= 0)
            ::close(pagemap);
        return touched;
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // start-end perms offset dev inode path
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields[5].startsWith('/'))
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf(fields[5])));
        const QList<QByteArray> range = fields[0].split('-');
        const quint64 start = range[0].toULongLong(nullptr, 16), end = range[1].toULongLong(nullptr, 16);
        const qint64 offset = qint64(fields[2].toULongLong(nullptr, 16));
        std::vector<quint64> entries((end - start) / kPage);
        const ssize_t bytes = qint64(entries.size() * sizeof(quint64));
        if (::pread(pagemap, entries.data(), size_t(bytes), off_t(start / kPage * sizeof(quint64))) != bytes)
            continue;
        std::set<qint64>& pages = touched[path];
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] & (1ULL << 63))
                pages.insert(offset / kPage + qint64(i));
        }
    }
    ::close(pagemap);
    return touched;
}

// The bytes a card reads for these pages: each read-ahead window that
// holds one, cut at the file's end.
qint64 CardBytes(const std::set<qint64>& pages, qint64 size)
{
    const qint64 pagesPerWindow = kCardReadAhead / kPage;
    std::set<qint64> windows;
    for (qint64 page : pages)
        windows.insert(page / pagesPerWindow);
    qint64 bytes = 0;
    for (qint64 window : windows)
        bytes += std::max<qint64>(0, std::min(size, (window + 1) * kCardReadAhead) - window * kCardReadAhead);
    return bytes;
}

} // namespace

QStringList OpenedFilesOfTrace(const QString& log)
{
    QFile file(log);
    QSet<QString> paths;
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        // PID openat(AT_FDCWD, "/path", O_RDONLY|O_CLOEXEC) = 3
        const qsizetype quote = line.indexOf("(");
        const qsizetype first = line.indexOf('"', quote), last = line.indexOf('"', first + 1);
        if (quote < 0 || first < 0 || last < 0 || line.contains(" = -1"))
            continue;
        const QByteArray call = line.left(quote);
        if (call.endsWith("openat") || call.endsWith("open"))
            paths.insert(QString::fromLocal8Bit(line.mid(first + 1, last - first - 1)));
    }
    return QStringList(paths.begin(), paths.end());
}

ColdStartBytes CountColdStart(pid_t pid, const QStringList& opened, qint64 since)
{
    // Each file once, under its own name: a library is opened by the name
    // of a link to it and mapped by its own.
    std::map<QString, std::set<qint64>> touched;
    for (auto& [path, pages] : MappedPages(pid))
        touched[QFileInfo(path).canonicalFilePath()].merge(pages);
    for (const QString& path : opened)
        touched.try_emplace(QFileInfo(path).canonicalFilePath());
    touched.erase(QString());
    ColdStartBytes counted;
    for (auto& [path, mappedPages] : touched) {
        qint64 size = 0;
        if (!IsStorageFile(path, since, &size))
            continue;
        const std::vector<bool> inMemory = PagesInMemory(path, size);
        FileReadCost cost{path, 0, 0};
        const bool onlyRead = mappedPages.empty();
        for (size_t i = 0; i < inMemory.size(); ++i) {
            if (!inMemory[i])
                continue;
            cost.diskBytes += std::min(kPage, size - qint64(i) * kPage);
            // A file only read was read as far as it is in memory.
            if (onlyRead)
                mappedPages.insert(qint64(i));
        }
        cost.cardBytes = CardBytes(mappedPages, size);
        if (cost.diskBytes == 0 && cost.cardBytes == 0)
            continue;
        counted.diskBytes += cost.diskBytes;
        counted.cardBytes += cost.cardBytes;
        counted.files.push_back(cost);
    }
    std::sort(counted.files.begin(), counted.files.end(),
              [](const FileReadCost& a, const FileReadCost& b) { return a.cardBytes > b.cardBytes; });
    return counted;
}

ColdStartBytes MedianOf(const std::vector<ColdStartBytes>& starts)
{
    const auto median = [](std::vector<qint64> values) {
        if (values.empty())
            return qint64(0);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::map<QString, std::pair<std::vector<qint64>, std::vector<qint64>>> perFile;
    std::vector<qint64> disk, card;
    for (const ColdStartBytes& start : starts) {
        disk.push_back(start.diskBytes);
        card.push_back(start.cardBytes);
        for (const FileReadCost& file : start.files)
            perFile[file.path];
    }
    for (const ColdStartBytes& start : starts) {
        for (auto& [path, figures] : perFile) {
            const auto found = std::find_if(start.files.begin(), start.files.end(),
                                            [&](const FileReadCost& f) { return f.path == path; });
            figures.first.push_back(found == start.files.end() ? 0 : found->diskBytes);
            figures.second.push_back(found == start.files.end() ? 0 : found->cardBytes);
        }
    }
    ColdStartBytes result{median(disk), median(card), {}};
    for (auto& [path, figures] : perFile)
        result.files.push_back({path, median(figures.first), median(figures.second)});
    std::sort(result.files.begin(), result.files.end(),
              [](const FileReadCost& a, const FileReadCost& b) { return a.cardBytes > b.cardBytes; });
    return result;
}

} // namespace bench
