// First run of an installed launcher: a missing device is made as a copy of
// the installed demo device, whole or not at all, and an existing one is
// never touched.

#include "platform/DeviceSeed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::InstalledDemoDevice;
using platform::SeedDevice;

namespace {

// Makes the parent folders first, so callers can name any depth. Permissions are set after the
// file is closed, which makes the final mode independent of the process umask. The ASSERT leaves
// just this helper; a calling test carries on after it.
void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFile::setPermissions(path, permissions);
}

constexpr QFile::Permissions kData = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
// 0755 against the 0644 of kData. The two differ in the execute bits alone, which is what the copy
// test looks for on Navigator.exe.
constexpr QFile::Permissions kProgram = kData | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// An installed layout: <prefix>/bin and <prefix>/share/vorndek/demo-device.
struct InstalledDemo {
    QTemporaryDir prefix;
    QString demo() const { return prefix.path() + QStringLiteral("/share/vorndek/demo-device"); }
    // Lays out one of each thing a copy has to carry over: plain data, a path with a space, an
    // executable, an empty folder and a symbolic link.
    InstalledDemo()
    {
        QDir().mkpath(prefix.path() + QStringLiteral("/bin"));
        WriteFile(demo() + QStringLiteral("/profile.ini"), "[Device]\nScreen=800x480\n", kData);
        WriteFile(demo() + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini"), "[Main]\r\n", kData);
        WriteFile(demo() + QStringLiteral("/fs/Storage Card/StandIns/Navigator.exe"), "#!/bin/sh\n", kProgram);
        QDir().mkpath(demo() + QStringLiteral("/fs/Windows/Desktop"));
        // The link target is relative, so it is resolved from the folder holding the link. The
        // same link inside a copy therefore leads to the copy's program, not back to the demo's.
        QFile::link(QStringLiteral("Navigator.exe"), demo() + QStringLiteral("/fs/Storage Card/StandIns/Navi.exe"));
    }
};

QStringList Entries(const QString& dir)
{
    // Hidden entries are listed too, so a leftover with a leading dot would also show up in the
    // comparisons. A folder that does not exist gives an empty list.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(DeviceSeed, FindsTheDemoDeviceBesideAnInstalledExecutableOnly)
{
    InstalledDemo installed;
    EXPECT_EQ(InstalledDemoDevice(installed.prefix.path() + QStringLiteral("/bin")), QDir::cleanPath(installed.demo()));
    QTemporaryDir buildTree;
    EXPECT_TRUE(InstalledDemoDevice(buildTree.path() + QStringLiteral("/app")).isEmpty());
}

TEST(DeviceSeed, MissingDeviceIsMadeAsAWholeCopyKeepingProgramsRunnable)
{
    InstalledDemo installed;
    QTemporaryDir home;
    // No folder between home and device exists yet, so SeedDevice has to make the parents as well.
    const QString root = home.path() + QStringLiteral("/.local/share/vorndek/device");
    QString error;
    ASSERT_TRUE(SeedDevice(root, installed.demo(), &error)) << qPrintable(error);

    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/profile.ini")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/fs/Windows/Desktop")).isDir());
    const QFileInfo program(root + QStringLiteral("/fs/Storage Card/StandIns/Navigator.exe"));
    EXPECT_TRUE(program.isExecutable());
    const QFileInfo link(root + QStringLiteral("/fs/Storage Card/StandIns/Navi.exe"));
    EXPECT_TRUE(link.isSymLink());
    // symLinkTarget() gives an absolute path. A link rewritten to point into the installed demo
    // would fail here even though it still opened a program.
    EXPECT_EQ(link.symLinkTarget(), program.absoluteFilePath());
    QFile ini(root + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Main]\r\n"));
    // Nothing of the copy's staging folder is left beside the device.
    EXPECT_EQ(Entries(QFileInfo(root).absolutePath()), QStringList{QStringLiteral("device")});
}

TEST(DeviceSeed, ExistingDeviceIsNeverTouched)
{
    InstalledDemo installed;
    QTemporaryDir home;
    // An empty folder counts as an existing device just as a used one does.
    for (const bool emptyFolder : {true, false}) {
        const QString root = home.path() + (emptyFolder ? QStringLiteral("/empty") : QStringLiteral("/used"));
        QDir().mkpath(root);
        if (!emptyFolder)
            WriteFile(root + QStringLiteral("/profile.ini"), "[Device]\nScreen=480x272\n", kData);
        QString error;
        // False with an empty error means there was nothing to do; false with a text means the
        // copy failed. Callers can tell the two apart only through the error string.
        EXPECT_FALSE(SeedDevice(root, installed.demo(), &error)) << emptyFolder;
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        EXPECT_EQ(Entries(root), emptyFolder ? QStringList{} : QStringList{QStringLiteral("profile.ini")});
    }
}

TEST(DeviceSeed, FailedCopyLeavesNothingBehind)
{
    QTemporaryDir home;
    const QString devices = home.path() + QStringLiteral("/devices");
    QString error;
    // No demo at all: no empty device appears in its place.
    EXPECT_FALSE(SeedDevice(devices + QStringLiteral("/device"), home.path() + QStringLiteral("/none"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A demo holding an entry that cannot be copied (a socket, which nobody,
    // not even root, can open as a file): the copy stops, nothing stays.
    const QString demo = home.path() + QStringLiteral("/demo");
    WriteFile(demo + QStringLiteral("/fs/a.ini"), "x", kData);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(demo + QStringLiteral("/fs/z.socket"));
    // Strictly less, because sun_path has a fixed size and the path needs a closing zero, which
    // the zeroed address supplies.
    ASSERT_LT(socketPath.size(), int(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    // Binding is what creates the socket entry in the demo folder; socket() alone leaves nothing
    // on disk.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The first failure left its text here. Without clearing it, the check after the second call
    // would pass on the old message.
    error.clear();
    EXPECT_FALSE(SeedDevice(devices + QStringLiteral("/device"), demo, &error));
    ::close(fd);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Entries(devices), QStringList{});
}
