#include "platform/DeviceSeed.h"

#include "platform/SafeOpen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kStagingPrefix = QStringLiteral(".vorndek-device-");

// Copies a regular file's bytes and permission bits into a new file.
bool CopyRegularFile(const QString& source, const QString& target, mode_t mode)
{
    const int from = OpenRegularFile(source, Links::Refuse);
    if (from < 0)
        return false;
    const int to = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode & 07777);
    bool ok = to >= 0;
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(to, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
    }
    // The umask may have narrowed the bits; the device's programs must stay
    // executable.
    ok = ok && ::fchmod(to, mode & 07777) == 0;
    if (to >= 0)
        ok = ::close(to) == 0 && ok;
    ::close(from);
    return ok;
}

// Whether a link's own text leads to a place inside the tree at root: a
// relative text that stays inside once resolved against the link's
// folder. An absolute link (etc-link -> /etc) would lead the new device
// outside itself.
bool LinkStaysInside(const QString& linkPath, const QString& linkText, const QString& root)
{
    if (linkText.isEmpty() || QDir::isAbsolutePath(linkText))
        return false;
    const QString resolved = QDir::cleanPath(QFileInfo(linkPath).absolutePath() + QLatin1Char('/') + linkText);
    return resolved.startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
}

// Copies the folders, regular files and links that stay inside from below
// from into to, keeping the permission bits. Anything else (a named pipe,
// a socket, a device node, a link leading elsewhere) is left out and named
// in leftOut.
bool CopyTree(const QString& from, const QString& to, QStringList* leftOut, QString* error)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        const QString target = to + QLatin1Char('/') + relative;
        struct stat st {};
        if (::lstat(QFile::encodeName(source).constData(), &st) != 0) {
            *error = QStringLiteral("cannot read %1").arg(source);
            return false;
        }
        bool ok = QDir().mkpath(QFileInfo(target).absolutePath());
        if (S_ISLNK(st.st_mode)) {
            // The link's own text: a relative link keeps pointing inside the
            // copy, not back into the demo device.
            char buffer[4096];
            const ssize_t length = ::readlink(QFile::encodeName(source).constData(), buffer, sizeof buffer - 1);
            const QByteArray text = length > 0 ? QByteArray(buffer, length) : QByteArray();
            if (!LinkStaysInside(source, QFile::decodeName(text), from)) {
                leftOut->append(relative);
                continue;
            }
            ok = ok && ::symlink(text.constData(), QFile::encodeName(target).constData()) == 0;
        } else if (S_ISDIR(st.st_mode)) {
            ok = ok && QDir().mkpath(target) && ::chmod(QFile::encodeName(target).constData(), st.st_mode & 07777) == 0;
        } else if (S_ISREG(st.st_mode)) {
            ok = ok && CopyRegularFile(source, target, st.st_mode);
        } else {
            leftOut->append(relative);
            continue;
        }
        if (!ok) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(source, target);
            return false;
        }
    }
    return true;
}

// A staging folder that this start copies into, locked while the copy
// runs, so that another start can tell it from one that a killed start
// left behind.
class StagingFolder {
public:
    explicit StagingFolder(const QString& parent)
    {
        QByteArray pattern = QFile::encodeName(parent + QLatin1Char('/') + kStagingPrefix + QStringLiteral("XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            return;
        path_ = QFile::decodeName(pattern);
        lock_ = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0)
            Remove();
    }
    ~StagingFolder()
    {
        Remove();
    }
    bool IsValid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    // The folder became the device: it stays.
    void Keep() { path_.clear(); }

private:
    void Remove()
    {
        if (!path_.isEmpty())
            QDir(path_).removeRecursively();
        path_.clear();
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
    }

    QString path_;
    int lock_ = -1;
};

// Removes the staging folders that starts killed during their copy left
// in parent: those whose lock nobody holds.
void RemoveStaleStagingFolders(const QString& parent)
{
    const QStringList names = QDir(parent).entryList({kStagingPrefix + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = parent + QLatin1Char('/') + name;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(folder).removeRecursively();
        ::close(fd);
    }
}

} // namespace

QString InstalledDemoDevice(const QString& executableDir)
{
    // The path is tidied as text: "/opt/v/bin" gives "/opt/v/share/vorndek/demo-device".
    const QString dir = QDir::cleanPath(executableDir + QStringLiteral("/../share/vorndek/demo-device"));
    return QFileInfo(dir + QStringLiteral("/fs")).isDir() ? dir : QString();
}

bool SeedDevice(const QString& root, const QString& templateDir, QString* error, QStringList* leftOut)
{
    const QFileInfo rootInfo(root);
    if (rootInfo.isSymLink() && !rootInfo.exists()) {
        *error = QStringLiteral("%1 is a link to %2, which does not exist; it was left alone")
                     .arg(root, rootInfo.symLinkTarget());
        return false;
    }
    if (rootInfo.exists() || rootInfo.isSymLink())
        return false;
    if (!QFileInfo(templateDir + QStringLiteral("/fs")).isDir()) {
        *error = QStringLiteral("%1 holds no device").arg(templateDir);
        return false;
    }
    const QString parent = rootInfo.absolutePath();
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot make the folder %1").arg(parent);
        return false;
    }
    RemoveStaleStagingFolders(parent);
    StagingFolder staging(parent);
    if (!staging.IsValid()) {
        *error = QStringLiteral("cannot make a folder in %1").arg(parent);
        return false;
    }
    QStringList skipped;
    if (!CopyTree(templateDir, staging.path(), &skipped, error))
        return false;
    ::chmod(QFile::encodeName(staging.path()).constData(), 0755);
    // A plain rename would replace an empty folder made meanwhile.
    if (::renameat2(AT_FDCWD, QFile::encodeName(staging.path()).constData(), AT_FDCWD,
                    QFile::encodeName(root).constData(), RENAME_NOREPLACE) != 0) {
        *error = QStringLiteral("%1 appeared meanwhile; it was left alone").arg(root);
        return false;
    }
    staging.Keep();
    if (leftOut)
        *leftOut = skipped;
    return true;
}

bool SeedDeviceOnFirstRun(const QString& root, const QString& executableDir, QString* problem)
{
    const QString demo = InstalledDemoDevice(executableDir);
    const QFileInfo rootInfo(root);
    // A link to nowhere goes on to SeedDevice, which says why it is left alone.
    if (demo.isEmpty() || rootInfo.exists())
        return false;
    QString error;
    QStringList leftOut;
    if (!SeedDevice(root, demo, &error, &leftOut)) {
        if (!error.isEmpty())
            std::fprintf(stderr, "vorndek: no device in %s, and none could be made from the demo: %s\n",
                         qPrintable(root), qPrintable(error));
        if (problem)
            *problem = error;
        return false;
    }
    std::fprintf(stderr, "vorndek: no device in %s yet; made one from the demo device %s\n",
                 qPrintable(root), qPrintable(demo));
    if (!leftOut.isEmpty())
        std::fprintf(stderr, "vorndek: left out what is no file, folder or link inside the demo device: %s\n",
                     qPrintable(leftOut.join(QStringLiteral(", "))));
    return true;
}

} // namespace platform
