#include "core/ConfigKeys.h"

#include "core/IniStore.h"
#include "toolkit/MessageBox.h"

#include "TempDevice.h"

#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

TEST(ConfigKeys, FlagsAreOnOnlyForY)
{
    for (const char* on : {"Y", "y"})
        EXPECT_TRUE(config::IsFlagOn(on)) << on;
    for (const char* off : {"N", "n", "", "yes", "YY", "1", "true"})
        EXPECT_FALSE(config::IsFlagOn(off)) << off;
    // The sheet's media boxes: ticked unless the value says "N".
    for (const char* ticked : {"Y", "", "x", "NO"})
        EXPECT_TRUE(config::IsTickedUnlessNo(ticked)) << ticked;
    for (const char* unticked : {"N", "n"})
        EXPECT_FALSE(config::IsTickedUnlessNo(unticked)) << unticked;
}

TEST(ConfigKeys, GpsPortCountsAsCom2UnlessOneOfTheEight)
{
    const struct {
        const char* value;
        const char* port;
        int number;
    } cases[] = {
        {"COM1:", "COM1:", 1}, {"com3:", "COM3:", 3}, {"Com8:", "COM8:", 8}, {"COM9:", "COM2:", 2},
        {"COM0:", "COM2:", 2}, {"COM3", "COM2:", 2},  {"", "COM2:", 2},      {" COM3:", "COM2:", 2},
        {"COM10:", "COM2:", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(config::NormalisedGpsPort(c.value), c.port) << c.value;
        EXPECT_EQ(config::GpsPortNumber(c.value), c.number) << c.value;
    }
}

TEST(ConfigKeys, GpsSpeedCountsAs9600UnlessOneOfTheFour)
{
    const struct {
        const char* value;
        int speed;
    } cases[] = {{"4800", 4800}, {"9600", 9600}, {"14400", 14400}, {"19200", 19200}, {"300", 9600},
                 {"", 9600},     {"4800 ", 9600}, {"04800", 9600},  {"115200", 9600}};
    for (const auto& c : cases)
        EXPECT_EQ(config::NormalisedGpsSpeed(c.value), c.speed) << c.value;
}

TEST(ConfigKeys, GpsSpeedReadAsAnInteger)
{
    const struct {
        const char* value;
        int speed;
    } cases[] = {{"19200", 19200}, {"04800", 4800}, {"14400 bps", 14400}, {"+9600", 9600},
                 {"300", 9600},    {"-4800", 9600}, {"fast", 9600},       {"", 9600}};
    for (const auto& c : cases) {
        CIniStore store;
        store.Set(config::kMain, config::kGpsSpeed, c.value);
        EXPECT_EQ(config::NormalisedGpsSpeed(store.GetInt(config::kMain, config::kGpsSpeed, config::kDefaultGpsSpeed)),
                  c.speed)
            << c.value;
    }
}

TEST(ConfigKeys, AutoRunAndDisplayModeCompareInCapitals)
{
    EXPECT_EQ(config::ParseAutoRun("navi"), config::AutoRunChoice::Navigation);
    EXPECT_EQ(config::ParseAutoRun("NAVI"), config::AutoRunChoice::Navigation);
    EXPECT_EQ(config::ParseAutoRun("Image"), config::AutoRunChoice::ImageViewer);
    for (const char* none : {"N", "", "NAVIGATION", "Y"})
        EXPECT_EQ(config::ParseAutoRun(none), config::AutoRunChoice::None) << none;
    EXPECT_TRUE(config::IsRandomDisplayMode("random"));
    EXPECT_TRUE(config::IsRandomDisplayMode("RANDOM"));
    EXPECT_FALSE(config::IsRandomDisplayMode("Sequence"));
    EXPECT_FALSE(config::IsRandomDisplayMode(""));
}

TEST(ConfigKeys, SheetKeysFollowAFilesOwnOrder)
{
    TempDevice device("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\n");
    platform::MessageRecorder messages;
    const QString path = QStringLiteral("\\Storage Card\\VornDek") + config::kFileName;
    device.write(path, "[Skin]\r\nSkinName=Blue\r\n[Etc]\r\nCalibrationData=1 2 3\r\nOwnKey=kept\r\n"
                       "[main]\r\nGpsPort=com3:\r\n");
    CIniStore store;
    store.Load(nullptr, path);
    for (const config::KeyName& name : config::kSheetKeyOrder)
        store.Set(name.section, name.key, store.Get(name.section, name.key, "-"));
    ASSERT_TRUE(store.Save(nullptr, path));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(device.read(path),
              "[Skin]\r\nSkinName=Blue\r\nBgndAutoChange=-\r\nBgndChangeTime=-\r\n\r\n"
              "[Etc]\r\nCalibrationData=1 2 3\r\nOwnKey=kept\r\n\r\n"
              "[main]\r\nGpsPort=com3:\r\nAutoRun=-\r\nAutoRunDelay=-\r\nAutoWindow=-\r\nAutoToolbar=-\r\n"
              "AutoGpsTime=-\r\nGpsSpeed=-\r\n\r\n"
              "[Navi]\r\nNavigation=-\r\n\r\n"
              "[Media]\r\nMovieSelect=-\r\nAutoPlay=-\r\nFullScreen=-\r\nMoviePlayer=-\r\nMusicPlayer=-\r\n\r\n"
              "[Image]\r\nLogoFile=-\r\nLogoDispTime=-\r\nRefreshTime=-\r\nDisplayMode=-\r\n\r\n");
}

// The file is "\VornDek.ini" in the program's own folder, whatever the
// program file is called (unlike the folder lookup's program settings path).
TEST(ConfigKeys, TheFileLivesInTheProgramFolder)
{
    const struct {
        const char* program;
        const char* file;
    } cases[] = {
        {"\\Storage Card\\VornDek\\VornDek.exe", "\\Storage Card\\VornDek\\VornDek.ini"},
        {"\\Storage Card\\Vorn\\Launch.exe", "\\Storage Card\\Vorn\\VornDek.ini"},
        {"\\VornDek.exe", "\\VornDek.ini"},
    };
    for (const auto& c : cases) {
        TempDevice device(QStringLiteral("[Device]\nProgram=%1\n").arg(QString::fromUtf8(c.program)));
        EXPECT_EQ(config::FilePath(), QString::fromUtf8(c.file)) << c.program;
    }
}
