// First run of an installed launcher: a missing device is made as a copy of
// the installed demo device, whole or not at all, and an existing one is
// never touched.

#include "platform/DeviceSeed.h"

#include "OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using platform::InstalledDemoDevice;
using platform::SeedDevice;

namespace {

// QFile creates the file but no folder above it, so the parents are made first. ASSERT_TRUE
// returns from this helper alone: after a failed open the calling test carries on with the failure
// recorded. Setting the mode explicitly keeps the umask out of it.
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
constexpr QFile::Permissions kProgram = kData | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// An installed layout: <prefix>/bin and <prefix>/share/vorndek/demo-device.
struct InstalledDemo {
    // QTemporaryDir deletes the whole tree when it is destroyed, so the paths from demo() hold
    // just as long as this object lives.
    QTemporaryDir prefix;
    QString demo() const { return prefix.path() + QStringLiteral("/share/vorndek/demo-device"); }
    InstalledDemo()
    {
        QDir().mkpath(prefix.path() + QStringLiteral("/bin"));
        WriteFile(demo() + QStringLiteral("/profile.ini"), "[Device]\nScreen=800x480\n", kData);
        WriteFile(demo() + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini"), "[Main]\r\n", kData);
        WriteFile(demo() + QStringLiteral("/fs/Storage Card/StandIns/Navigator.exe"), "#!/bin/sh\n", kProgram);
        // A folder with no file in it: a copy that made folders just for the files it met would
        // lose it.
        QDir().mkpath(demo() + QStringLiteral("/fs/Windows/Desktop"));
        // The link text is relative, so the same text in a copy leads to the copy's own
        // Navigator.exe.
        QFile::link(QStringLiteral("Navigator.exe"), demo() + QStringLiteral("/fs/Storage Card/StandIns/Navi.exe"));
    }
};

// Hidden is asked for so that dot-named staging folders show up. System is not, so links to
// nowhere, pipes and sockets are left out. Names come sorted, and a missing folder gives an empty
// list.
QStringList Entries(const QString& dir)
{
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
    const QString root = home.path() + QStringLiteral("/.local/share/vorndek/device");
    QString error;
    ASSERT_TRUE(SeedDevice(root, installed.demo(), &error)) << qPrintable(error);

    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/profile.ini")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/fs/Windows/Desktop")).isDir());
    const QFileInfo program(root + QStringLiteral("/fs/Storage Card/StandIns/Navigator.exe"));
    EXPECT_TRUE(program.isExecutable());
    const QFileInfo link(root + QStringLiteral("/fs/Storage Card/StandIns/Navi.exe"));
    EXPECT_TRUE(link.isSymLink());
    // symLinkTarget gives an absolute path, so a link that still led into the installed demo would
    // fail here.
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
    for (const bool emptyFolder : {true, false}) {
        const QString root = home.path() + (emptyFolder ? QStringLiteral("/empty") : QStringLiteral("/used"));
        QDir().mkpath(root);
        if (!emptyFolder)
            WriteFile(root + QStringLiteral("/profile.ini"), "[Device]\nScreen=480x272\n", kData);
        QString error;
        EXPECT_FALSE(SeedDevice(root, installed.demo(), &error)) << emptyFolder;
        // False with no error text means there was nothing to do. A copy that fails also returns
        // false but fills in the error, as the next test checks.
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

    // A copy that fails midway (a file beyond the file size limit, which
    // even root cannot write): the copy stops, nothing stays.
    const QString demo = home.path() + QStringLiteral("/demo");
    // Written before the limit is lowered: its 4096 bytes are four times the 1024 the copy may
    // write.
    WriteFile(demo + QStringLiteral("/fs/a.ini"), QByteArray(4096, 'x'), kData);
    // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead, and the copy can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    // The soft limit alone goes down. The hard limit stays, so the saved value can be put back
    // without privileges.
    lowered.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    // Cleared so that the check below cannot pass on the text of the first failure.
    error.clear();
    const bool seeded = SeedDevice(devices + QStringLiteral("/device"), demo, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(seeded);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Entries(devices), QStringList{});
}

TEST(DeviceSeed, OnlyFilesFoldersAndLinksThatStayInsideAreCopied)
{
    InstalledDemo installed;
    const QString fs = installed.demo() + QStringLiteral("/fs/");
    ASSERT_TRUE(MakeOdd(fs + QStringLiteral("Storage Card/pipe.jpg"), OddKind::Fifo));
    ASSERT_TRUE(MakeOdd(fs + QStringLiteral("Storage Card/z.socket"), OddKind::Socket));
    // Making a device node takes privileges an ordinary user lacks, so zero.bin joins the expected
    // list just when this worked.
    const bool deviceNode = MakeOdd(fs + QStringLiteral("zero.bin"), OddKind::CharDevice);
    QFile::link(QStringLiteral("/etc"), fs + QStringLiteral("etc-link"));
    // Counted from Storage Card, two steps up reach the demo device itself and the third leaves
    // it; all five end in the prefix folder.
    QFile::link(QStringLiteral("../../../../../outside"), fs + QStringLiteral("Storage Card/up-link"));
    QFile::link(QStringLiteral("VornDek/VornDek.ini"), fs + QStringLiteral("Storage Card/ini-link"));

    QTemporaryDir home;
    const QString root = home.path() + QStringLiteral("/device");
    QString error;
    QStringList leftOut;
    // Opening a pipe to read blocks until someone opens it to write, so a copy that opened
    // pipe.jpg would hang here.
    ASSERT_TRUE(ReturnsWithoutWaiting([&] { EXPECT_TRUE(SeedDevice(root, installed.demo(), &error, &leftOut)); },
                                      fs + QStringLiteral("Storage Card/pipe.jpg")))
        << "the pipe held the copy";
    QStringList expected = {QStringLiteral("fs/Storage Card/pipe.jpg"), QStringLiteral("fs/Storage Card/z.socket"),
                            QStringLiteral("fs/etc-link"), QStringLiteral("fs/Storage Card/up-link")};
    if (deviceNode)
        expected << QStringLiteral("fs/zero.bin");
    // Both lists are sorted because the order in which entries are reported does not matter.
    leftOut.sort();
    expected.sort();
    EXPECT_EQ(leftOut, expected);
    // exists() follows links, so a copied link to nowhere would count as absent; isSymLink() looks
    // at the link itself.
    for (const QString& name : expected)
        EXPECT_FALSE(QFileInfo(root + QLatin1Char('/') + name).isSymLink() || QFileInfo::exists(root + QLatin1Char('/') + name))
            << name.toStdString();
    const QFileInfo inside(root + QStringLiteral("/fs/Storage Card/ini-link"));
    EXPECT_TRUE(inside.isSymLink());
    EXPECT_TRUE(inside.isFile()) << "a link inside leads inside the copy";
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/fs/Storage Card/StandIns/Navigator.exe")).isExecutable());
}

TEST(DeviceSeed, StagingFoldersOfKilledCopiesGoButOneInUseStays)
{
    InstalledDemo installed;
    QTemporaryDir home;
    // Staging folders lie beside the device under a hidden name. What tells these two apart is the
    // lock taken on the second one below.
    const QString left = home.path() + QStringLiteral("/.vorndek-device-Ab12Cd");
    const QString inUse = home.path() + QStringLiteral("/.vorndek-device-Ef34Gh");
    WriteFile(left + QStringLiteral("/fs/big.bin"), "half a copy", kData);
    WriteFile(inUse + QStringLiteral("/fs/big.bin"), "a copy going on", kData);
    const int held = ::open(QFile::encodeName(inUse).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A flock belongs to the open file, not to the process, so SeedDevice opening the folder anew
    // meets this lock although the same process holds it. It lasts until the descriptor is closed,
    // after the copy. A failed open gives -1 and is caught here too.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QString error;
    ASSERT_TRUE(SeedDevice(home.path() + QStringLiteral("/device"), installed.demo(), &error)) << qPrintable(error);
    ::close(held);
    EXPECT_EQ(Entries(home.path()), (QStringList{QStringLiteral(".vorndek-device-Ef34Gh"), QStringLiteral("device")}));
}

TEST(DeviceSeed, DevicePathThatIsALinkToNowhereIsLeftAloneAndSaysWhy)
{
    InstalledDemo installed;
    QTemporaryDir home;
    const QString root = home.path() + QStringLiteral("/device");
    ASSERT_TRUE(QFile::link(home.path() + QStringLiteral("/gone"), root));
    QString error;
    EXPECT_FALSE(SeedDevice(root, installed.demo(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << qPrintable(error);
    EXPECT_TRUE(QFileInfo(root).isSymLink()) << "the link stays";
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/gone"))) << "and leads nowhere still";
    // The link named device is still there, but Entries leaves out links whose target is missing,
    // so the list is empty.
    EXPECT_EQ(Entries(home.path()), QStringList{}) << "no staging folder stays";
}
