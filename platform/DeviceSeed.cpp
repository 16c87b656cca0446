#include "platform/DeviceSeed.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Copies every folder, file and symbolic link below from into to, keeping
// the permission bits (the device's programs must stay executable).
bool CopyTree(const QString& from, const QString& to, QString* error)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        bool ok = QDir().mkpath(QFileInfo(target).absolutePath());
        if (ok && info.isSymLink()) {
            // The link's own text: a relative link keeps pointing inside the
            // copy, not back into the demo device.
            std::error_code failed;
            const std::filesystem::path linkText = std::filesystem::read_symlink(QFile::encodeName(source).constData(), failed);
            ok = !failed && ::symlink(linkText.c_str(), QFile::encodeName(target).constData()) == 0;
        } else if (ok && info.isDir()) {
            ok = QDir().mkpath(target) && QFile::setPermissions(target, info.permissions());
        } else if (ok) {
            ok = QFile::copy(source, target) && QFile::setPermissions(target, info.permissions());
        }
        if (!ok) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(source, target);
            return false;
        }
    }
    return true;
}

} // namespace

QString InstalledDemoDevice(const QString& executableDir)
{
    const QString dir = QDir::cleanPath(executableDir + QStringLiteral("/../share/vorndek/demo-device"));
    return QFileInfo(dir + QStringLiteral("/fs")).isDir() ? dir : QString();
}

bool SeedDevice(const QString& root, const QString& templateDir, QString* error)
{
    const QFileInfo rootInfo(root);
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
    QTemporaryDir staging(parent + QStringLiteral("/.vorndek-device-XXXXXX"));
    if (!staging.isValid()) {
        *error = QStringLiteral("cannot make a folder in %1").arg(parent);
        return false;
    }
    if (!CopyTree(templateDir, staging.path(), error))
        return false;
    ::chmod(QFile::encodeName(staging.path()).constData(), 0755);
    // A plain rename would replace an empty folder made meanwhile.
    if (::renameat2(AT_FDCWD, QFile::encodeName(staging.path()).constData(), AT_FDCWD,
                    QFile::encodeName(root).constData(), RENAME_NOREPLACE) != 0) {
        *error = QStringLiteral("%1 appeared meanwhile; it was left alone").arg(root);
        return false;
    }
    staging.setAutoRemove(false);
    return true;
}

bool SeedDeviceOnFirstRun(const QString& root, const QString& executableDir, QString* problem)
{
    const QString demo = InstalledDemoDevice(executableDir);
    if (demo.isEmpty() || QFileInfo(root).exists())
        return false;
    QString error;
    if (!SeedDevice(root, demo, &error)) {
        if (!error.isEmpty())
            std::fprintf(stderr, "vorndek: no device in %s, and none could be made from the demo: %s\n",
                         qPrintable(root), qPrintable(error));
        if (problem)
            *problem = error;
        return false;
    }
    std::fprintf(stderr, "vorndek: no device in %s yet; made one from the demo device %s\n",
                 qPrintable(root), qPrintable(demo));
    return true;
}

} // namespace platform
