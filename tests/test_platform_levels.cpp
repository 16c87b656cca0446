// The sound volume through libpulse against a real PulseAudio server that
// the test starts with a null sink, and the backlight on a folder that
// stands in for the kernel's backlight class.

#include "platform/Backlight.h"
#include "platform/Device.h"
#include "platform/SoundVolume.h"

#include "TempDevice.h"
#include "pulse_session.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using platform::BacklightLevel;
using platform::VolumeLevel;

// ---- sound volume ----

namespace {

// Each test gets a fixture object of its own and with it a server of its own, so levels set by one
// test do not reach the next.
class PulseVolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pulse.Ready())
            GTEST_SKIP() << pulse.Failure().toStdString();
        // The client is given the address of the session's own server, which keeps the sound of
        // the machine running the test out of it.
        volume = platform::OpenPulseVolume(pulse.Server());
    }
    // Declared before volume: members are destroyed in reverse order, so the client is gone before
    // its server.
    PulseSession pulse;
    std::unique_ptr<platform::SoundVolume> volume;
};

} // namespace

TEST_F(PulseVolumeTest, ReadsAndSetsTheDefaultSinkAsPactlSees)
{
    EXPECT_EQ(volume->Read(), (VolumeLevel{100, false})) << "a new null sink plays at the normal volume";
    // The order has a purpose: 0 before 5 shows that a silent sink can be raised again, and 100 at
    // the end is the level that the mute checks below expect.
    for (int percent : {35, 95, 0, 5, 100}) {
        ASSERT_TRUE(volume->SetPercent(percent)) << percent;
        // The level is checked by two routes, the session's view of both channels and the client's
        // own Read(), so an error made alike in writing and reading would still show.
        EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{percent, percent})) << percent;
        EXPECT_EQ(volume->Read(), (VolumeLevel{percent, false})) << percent;
    }
    ASSERT_TRUE(volume->SetMuted(true));
    EXPECT_EQ(pulse.SinkMuted(), true);
    // Muting is kept apart from the level: the percentage still reads 100 while the sink is
    // silent.
    EXPECT_EQ(volume->Read(), (VolumeLevel{100, true}));
    ASSERT_TRUE(volume->SetMuted(false));
    EXPECT_EQ(pulse.SinkMuted(), false);
}

TEST_F(PulseVolumeTest, KeepsTheBalanceAndFollowsChangesMadeElsewhere)
{
    // The channels are set unevenly from outside, so the client cannot rely on a level it
    // remembers.
    ASSERT_TRUE(pulse.Pactl({"set-sink-volume", "@DEFAULT_SINK@", "80%", "40%"}));
    EXPECT_EQ(volume->Read(), (VolumeLevel{80, false})) << "the loudest channel";
    ASSERT_TRUE(volume->SetPercent(60));
    // Setting 60 scales both channels by 60/80: the louder goes from 80 to 60 and the other from
    // 40 to 30.
    EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{60, 30}));

    // A sink turned fully down has no balance left; both channels come up.
    ASSERT_TRUE(pulse.Pactl({"set-sink-volume", "@DEFAULT_SINK@", "0%"}));
    ASSERT_TRUE(volume->SetPercent(5));
    EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{5, 5}));

    // Another default sink is the one changed.
    ASSERT_TRUE(pulse.Pactl({"load-module", "module-null-sink", "sink_name=second"}));
    // The volume object was opened while the first sink was the default, so it has to find the
    // default sink again for a later call.
    ASSERT_TRUE(pulse.Pactl({"set-default-sink", "second"}));
    ASSERT_TRUE(volume->SetPercent(45));
    EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{45, 45}));
    // The first sink was last set to 5, and the padded "/   5%" is how pactl prints it. If the
    // command fails, the empty text fails the check too.
    EXPECT_TRUE(pulse.Pactl({"get-sink-volume", "vorndek_test"}).value_or(QString()).contains(QLatin1String("/   5%")))
        << "the first sink stays as it was";
}

// A plain test without the fixture, so it also runs where no PulseAudio server can be started.
// Opening still gives an object; the lack of a server shows only in what its calls return.
TEST(PulseVolume, WithoutAServerEveryCallSaysNo)
{
    QTemporaryDir empty;
    // The socket path lies in a fresh empty folder, so nothing can be listening there.
    const auto volume = platform::OpenPulseVolume(QStringLiteral("unix:") + empty.filePath(QStringLiteral("none")));
    EXPECT_EQ(volume->Read(), std::nullopt);
    EXPECT_FALSE(volume->SetPercent(50));
    EXPECT_FALSE(volume->SetMuted(true));
}

// The same volume object is used across the stop and the restart, so it must drop the dead
// connection and make a new one without being opened again.
TEST_F(PulseVolumeTest, AServerThatGoesAndComesBackIsAskedAgain)
{
    ASSERT_TRUE(volume->SetPercent(70));
    pulse.Stop();
    EXPECT_EQ(volume->Read(), std::nullopt) << "the server has gone";
    EXPECT_FALSE(volume->SetPercent(50));
    ASSERT_TRUE(pulse.Start()) << pulse.Failure().toStdString();
    // The level is 100 and not the 70 set before, which shows that it was read from the new server
    // and not remembered.
    EXPECT_EQ(volume->Read(), (VolumeLevel{100, false})) << "the new server's sink";
    ASSERT_TRUE(volume->SetPercent(40));
    EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{40, 40}));
}

// ---- backlight ----

namespace {

// Builds a folder laid out like the kernel's backlight class, one subfolder per device with small
// text files in it, and opens the real reader on it. Each test starts with an empty class folder.
class BacklightTest : public ::testing::Test {
protected:
    // A device folder of the stand-in class folder with its files.
    void Device(const QString& name, int brightness, int maximum, const QByteArray& type = "raw")
    {
        // An empty type leaves the type file out. The numbers end with a line feed, as the
        // kernel's own files do, so the reader has to cope with it.
        const QString folder = classFolder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        Write(folder + QStringLiteral("/brightness"), QByteArray::number(brightness) + '\n');
        Write(folder + QStringLiteral("/max_brightness"), QByteArray::number(maximum) + '\n');
        if (!type.isEmpty())
            Write(folder + QStringLiteral("/type"), type + '\n');
    }
    // Replaces the whole content of the file. It returns nothing because a fatal assertion may
    // only be used in a void function; a failure leaves this helper but not the calling test.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file gives empty bytes, which differ from any brightness with its line feed.
    QByteArray Brightness(const QString& name) const
    {
        QFile file(classFolder.filePath(name + QStringLiteral("/brightness")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An empty name leaves the choice of the device to the code under test.
    std::unique_ptr<platform::Backlight> Open(const QString& name = QString()) const
    {
        return platform::OpenSysfsBacklight(classFolder.path(), name, false);
    }
    QTemporaryDir classFolder;
};

} // namespace

TEST_F(BacklightTest, ReadsAndWritesTheChosenDevice)
{
    Device(QStringLiteral("acpi_video0"), 3, 7, "firmware");
    Device(QStringLiteral("intel_backlight"), 9600, 19200, "raw");
    const struct {
        const char* name;
        QString profileName;
        const char* device;
        BacklightLevel level;
    } cases[] = {
        {"named in the profile", QStringLiteral("intel_backlight"), "intel_backlight", {9600, 19200}},
        {"the most direct kind first", QString(), "acpi_video0", {3, 7}},
    };
    for (const auto& c : cases) {
        const auto backlight = Open(c.profileName);
        EXPECT_EQ(backlight->Read(), c.level) << c.name;
        // Writing one less than the level just read shows that the change lands in the chosen
        // device: 9599 for the named one, 2 for the one picked by its kind.
        ASSERT_TRUE(backlight->Write(c.level.brightness - 1)) << c.name;
        EXPECT_EQ(Brightness(QString::fromLatin1(c.device)), QByteArray::number(c.level.brightness - 1) + '\n') << c.name;
    }
    // Without a type the first by name counts.
    QFile::remove(classFolder.filePath(QStringLiteral("acpi_video0/type")));
    QFile::remove(classFolder.filePath(QStringLiteral("intel_backlight/type")));
    // The maximum of 7 shows which device was picked, and the brightness is 2 because the loop
    // above lowered it from 3.
    EXPECT_EQ(Open()->Read(), (BacklightLevel{2, 7}));
}

TEST_F(BacklightTest, MissingOddOrUnwritableDevicesReadAsNone)
{
    Device(QStringLiteral("panel"), 5, 10);
    Device(QStringLiteral("zero"), 0, 0);
    ASSERT_TRUE(QDir().mkpath(classFolder.filePath(QStringLiteral("elsewhere"))));
    // The path case climbs out of the class folder and back in to the panel that really exists, so
    // it can only be refused for the form of the name, not because the file is missing.
    const struct {
        const char* name;
        QString profileName;
    } none[] = {
        {"no such device", QStringLiteral("absent")},
        {"a maximum of 0", QStringLiteral("zero")},
        {"a path instead of a name", QStringLiteral("../") + QFileInfo(classFolder.path()).fileName() + QStringLiteral("/panel")},
        {"the folder itself", QStringLiteral(".")},
    };
    for (const auto& c : none) {
        const auto backlight = Open(c.profileName);
        EXPECT_EQ(backlight->Read(), std::nullopt) << c.name;
        EXPECT_FALSE(backlight->Write(1)) << c.name;
    }
    EXPECT_EQ(platform::OpenSysfsBacklight(classFolder.filePath(QStringLiteral("missing")), QString(), false)->Read(),
              std::nullopt);
    // Still the 5 it was made with, although the refused names included a path leading to this
    // very device.
    EXPECT_EQ(Brightness(QStringLiteral("panel")), "5\n") << "nothing reached the device outside the name";

    // A brightness that cannot be opened for writing is refused, and never
    // made where the device has none.
    QFile::remove(classFolder.filePath(QStringLiteral("panel/brightness")));
    EXPECT_FALSE(Open(QStringLiteral("panel"))->Write(3));
    EXPECT_FALSE(QFile::exists(classFolder.filePath(QStringLiteral("panel/brightness"))));
    // A folder in the file's place cannot be opened for writing by any user, while taking away
    // permissions would not stop root.
    ASSERT_TRUE(QDir().mkpath(classFolder.filePath(QStringLiteral("panel/brightness"))));
    EXPECT_FALSE(Open(QStringLiteral("panel"))->Write(3));
}

TEST_F(BacklightTest, TheProfileNamesTheDeviceAndTheStandInFolder)
{
    TempDevice device(QStringLiteral("[Device]\nBacklight=second\nBacklightFolder=backlight\n"));
    const QString standIn = device.root() + QStringLiteral("/backlight");
    // Both devices get the same numbers, so reading cannot tell them apart; only the file changed
    // by the write below shows that the profile's name was followed.
    for (const char* name : {"first", "second"}) {
        ASSERT_TRUE(QDir().mkpath(standIn + QLatin1Char('/') + QString::fromLatin1(name)));
        Write(standIn + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral("/brightness"), "20\n");
        Write(standIn + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral("/max_brightness"), "40\n");
    }
    ASSERT_EQ(platform::Device::Current().profile().backlightFolder, QStringLiteral("backlight"));
    // The test main's stand-in steps aside for the profile's.
    platform::Backlight* const installed = platform::InstalledBacklight();
    platform::SetBacklight(nullptr);
    platform::Backlight& backlight = platform::CurrentBacklight();
    EXPECT_EQ(backlight.Read(), (BacklightLevel{20, 40}));
    const bool written = backlight.Write(30);
    platform::SetBacklight(installed);
    ASSERT_TRUE(written);
    QFile second(standIn + QStringLiteral("/second/brightness"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "30\n");
}
