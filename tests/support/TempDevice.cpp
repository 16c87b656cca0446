/*
 * Maps device paths onto a folder tree below a temporary directory and opens that directory as the
 * current device. The file helpers reach the disk through host(), so the folders on the way exist
 * before a file is opened.
 */
#include "TempDevice.h"

#include "platform/Device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TempDevice::TempDevice(const QString& profileText)
{
    // The block closes the profile file, which flushes it to disk before Open is called on the
    // folder.
    if (!profileText.isEmpty()) {
        QFile profile(dir_.path() + QStringLiteral("/profile.ini"));
        EXPECT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(profileText.toUtf8());
    }
    platform::Device::Open(dir_.path());
}

TempDevice::~TempDevice() = default;

QString TempDevice::host(const QString& devicePath) const
{
    QString rel = devicePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path such as \Storage Card\a.txt gives a double slash after fs, which cleanPath folds into
    // one.
    const QString path = QDir::cleanPath(dir_.path() + QStringLiteral("/fs/") + rel);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void TempDevice::write(const QString& devicePath, const QByteArray& bytes) const
{
    QFile file(host(devicePath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << devicePath.toStdString();
    file.write(bytes);
}

QString TempDevice::writeProgram(const QString& devicePath, const QByteArray& body) const
{
    write(devicePath, QByteArrayLiteral("#!/bin/sh\n") + body);
    const QString path = host(devicePath);
    EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        << devicePath.toStdString();
    return path;
}

QByteArray TempDevice::read(const QString& devicePath) const
{
    QFile file(host(devicePath));
    // A missing file and an empty one both read as empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void TempDevice::mkdir(const QString& devicePath) const
{
    QDir().mkpath(host(devicePath));
}

void TempDevice::copyIn(const QString& hostFile, const QString& devicePath) const
{
    const QString target = host(devicePath);
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(hostFile, target)) << hostFile.toStdString();
}

QString SharedTestData()
{
    const QString dir = QStringLiteral(VORNDEK_SOURCE_DIR "/../shared/testdata");
    return QFileInfo(dir).isDir() ? QDir::cleanPath(dir) : QString();
}

QString FixtureDir()
{
    return QStringLiteral(VORNDEK_SOURCE_DIR "/tests/data");
}
