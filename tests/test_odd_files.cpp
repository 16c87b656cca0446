// What is not a regular file, where the launcher reads one: no open waits
// for a partner, nothing endless or huge is read whole, and the launcher's
// own cache never leads outside its device.

#include "platform/DerivedData.h"
#include "platform/Device.h"
#include "platform/DeviceFs.h"
#include "platform/Registry.h"

#include "OddFiles.h"
#include "TempDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs = platform::fs;

namespace {

// A path as the device sees it. TempDevice::host turns it into the place on this machine where the
// tests put a file.
const QString kDeviceFile = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");

// A file that cannot be opened gives the same empty result as an empty one, so callers can only
// ask whether there is content.
QByteArray Bytes(const QString& hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every reader of a file that the card or another program can put in
// place, with what it gives for an odd entry there: a device file, the
// registry, the profile, derived data.
struct Reader {
    const char* name;
    // A function and not a fixed path, because each run has its own temporary device and so its
    // own root.
    std::function<QString(const TempDevice&)> place; // the host path it reads
    // Holds its own expectations and takes no device: the readers find the current one by
    // themselves.
    std::function<void()> readAndCheck;
};

std::vector<Reader> Readers()
{
    return {
        {"device file opened", [](const TempDevice& d) { return d.host(kDeviceFile); },
         [] { EXPECT_EQ(fs::OpenForReading(kDeviceFile), nullptr); }},
        {"device file read whole", [](const TempDevice& d) { return d.host(kDeviceFile); },
         [] {
             QByteArray data;
             // A failed read must return false and also leave the buffer empty, so that no part of
             // an odd entry is mistaken for content.
             EXPECT_FALSE(fs::ReadFile(kDeviceFile, data));
             EXPECT_TRUE(data.isEmpty());
         }},
        {"device file read in part", [](const TempDevice& d) { return d.host(kDeviceFile); },
         [] {
             QByteArray data;
             // The limit of 100 bytes does not make an odd entry readable. Even a short read could
             // wait on a pipe without a partner.
             EXPECT_FALSE(fs::ReadFile(kDeviceFile, data, 100));
         }},
        {"registry", [](const TempDevice& d) { return d.root() + QStringLiteral("/registry.reg"); },
         [] {
             EXPECT_FALSE(platform::ReadRegistryValue(platform::Hive::CurrentUser, QStringLiteral("Software\\X"),
                                                      QStringLiteral("Y")));
             platform::RegistryKey key;
             EXPECT_FALSE(key.Create(platform::Hive::CurrentUser, QStringLiteral("Software\\X")))
                 << "what could not be read is not written over";
         }},
        {"profile", [](const TempDevice& d) { return d.root() + QStringLiteral("/profile.ini"); },
         [] {
             // The profile reader takes a host path, so the path is built from the current
             // device's root.
             const platform::DeviceProfile profile =
                 platform::Device::ReadProfile(platform::Device::Current().root() + QStringLiteral("/profile.ini"));
             EXPECT_EQ(profile.programPath, platform::DeviceProfile().programPath) << "the defaults";
         }},
        {"derived data", [](const TempDevice& d) { return d.root() + QStringLiteral("/cache/sun"); },
         [] { EXPECT_FALSE(platform::ReadDerivedData(QStringLiteral("sun"))); }},
    };
}

} // namespace

TEST(OddFiles, NoReaderWaitsForOrReadsWhatIsNoRegularFile)
{
    for (const OddKind kind : AllOddKinds()) {
        for (const Reader& reader : Readers()) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " read as " + reader.name);
            // A new device for each pair of kind and reader, so that an odd entry left by one run
            // cannot affect the next.
            TempDevice device;
            const QString place = reader.place(device);
            // Some kinds cannot be made on every system or by every user. Such a pair is reported
            // and passed over, and the others still run.
            if (!MakeOdd(place, kind)) {
                std::printf("[ SKIPPED  ] no %s can be made here\n", NameOf(kind));
                continue;
            }
            // The reader runs inside this call, which gives false if it blocks. The reader's own
            // expectations are checked as well, so returning in time with a wrong answer fails
            // too.
            EXPECT_TRUE(ReturnsWithoutWaiting(reader.readAndCheck, place)) << "it waited";
        }
    }
}

TEST(OddFiles, HugeSparseFilesAreNotReadWhole)
{
    TempDevice device;
    // The LL is needed: 8 shifted by 30 is 8589934592, which does not fit an int.
    constexpr qint64 kHuge = 8LL << 30;
    // A sparse file has the full size but takes hardly any disk space, so the test can afford it.
    ASSERT_TRUE(MakeSparse(device.host(kDeviceFile), kHuge));
    QByteArray data;
    EXPECT_FALSE(fs::ReadFile(kDeviceFile, data)) << "not one byte of 8 GiB is read";
    ASSERT_TRUE(fs::ReadFile(kDeviceFile, data, 16)) << "a bounded read takes its part";
    // The unwritten part of a sparse file reads as zero bytes.
    EXPECT_EQ(data, QByteArray(16, '\0'));

    const QString registry = device.root() + QStringLiteral("/registry.reg");
    ASSERT_TRUE(MakeSparse(registry, kHuge));
    platform::RegistryKey key;
    // Creating a key would write the registry file anew, so it has to fail when the old content
    // could not be read.
    EXPECT_FALSE(key.Create(platform::Hive::CurrentUser, QStringLiteral("Software\\X")));
    EXPECT_EQ(QFileInfo(registry).size(), kHuge) << "left as it was";

    ASSERT_TRUE(MakeSparse(device.root() + QStringLiteral("/profile.ini"), kHuge));
    EXPECT_EQ(platform::Device::ReadProfile(device.root() + QStringLiteral("/profile.ini")).programPath,
              platform::DeviceProfile().programPath);
}

TEST(OddFiles, LargestWholeFileIsStillRead)
{
    TempDevice device;
    // Exactly the limit is still accepted, and one byte more, written below, is refused as a whole
    // and not cut short.
    const QByteArray full(int(fs::kMaxWholeFileBytes), 'x');
    device.write(kDeviceFile, full);
    QByteArray data;
    ASSERT_TRUE(fs::ReadFile(kDeviceFile, data));
    EXPECT_EQ(data.size(), full.size());
    device.write(kDeviceFile, full + 'x');
    EXPECT_FALSE(fs::ReadFile(kDeviceFile, data));
}

TEST(OddFiles, LinkedCacheFolderKeepsDerivedDataInsideTheDevice)
{
    TempDevice device;
    QTemporaryDir outside;
    // The cache folder is replaced by a link to a folder outside the device, which a plain write
    // would follow.
    ASSERT_TRUE(QFile::link(outside.path(), device.root() + QStringLiteral("/cache")));
    platform::WriteDerivedData(QStringLiteral("sun"), "answer");
    EXPECT_TRUE(QDir(outside.path()).isEmpty()) << "nothing written through the link";
    // Nothing was stored, neither outside nor somewhere else inside the device.
    EXPECT_FALSE(platform::ReadDerivedData(QStringLiteral("sun")));

    // Removes the link itself, not the folder it points to. The next write then has to create a
    // real cache folder.
    QFile::remove(device.root() + QStringLiteral("/cache"));
    platform::WriteDerivedData(QStringLiteral("sun"), "answer");
    EXPECT_EQ(platform::ReadDerivedData(QStringLiteral("sun")), QByteArray("answer")) << "a real folder is used";
    EXPECT_FALSE(QFileInfo(device.root() + QStringLiteral("/cache")).isSymLink());
    // Looks at the host file directly, which proves that the answer came from the device's own
    // cache folder.
    EXPECT_FALSE(Bytes(device.root() + QStringLiteral("/cache/sun")).isEmpty());
}
