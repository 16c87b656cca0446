// The demo device that make-device.sh builds: a profile for 800 x 480, skins
// that the launcher's own reader parses for every supported screen size,
// with pictures that exist, decode and keep their key colour, settings and
// shortcuts that name runnable stand-ins, and media folders with files.

#include "TempDevice.h"
#include "test_ini_entries.h"

#include "core/DayNightSettings.h"
#include "core/IniStore.h"
#include "platform/Device.h"
#include "toolkit/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// A path as the device writes it. CIniStore::Load takes it as it stands, but Qt's file classes
// need it turned by HostOf first.
const QString kData = QStringLiteral("\\Storage Card\\VornDek");
// Each entry is used twice: as part of the file name skin<size>.ini, and split at the "x" into
// width and height. Keep the small "x" and the order.
const QStringList kScreenSizes = {QStringLiteral("800x480"), QStringLiteral("480x272"), QStringLiteral("320x240"),
                                  QStringLiteral("1024x600"), QStringLiteral("1280x720")};
// A background whose name starts with this character is looked for in the _Background folder that
// the skins share; the rest of the name is the file.
const QChar kSharedMarker(0x25B6);

// What the scripts run with: no X or Wayland display, and a home and runtime folder inside
// scratch, so that what they keep there goes away with it. The two VORNDEK variables carry paths
// fixed when the test was built.
QProcessEnvironment ScriptEnvironment(const QString& scratch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("VORNDEK_DEMO_PICTURES"), QStringLiteral(VORNDEK_DEMO_PICTURES));
    env.insert(QStringLiteral("VORNDEK_BIN"), QStringLiteral(VORNDEK_EXECUTABLE));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch);
    env.insert(QStringLiteral("HOME"), scratch);
    return env;
}

// An exit code of -1 stands for a program that did not start, crashed or ran out of time.
struct ScriptRun {
    int exitCode = -1;
    QByteArray output;
};

// Runs a program to its end, with both output channels in one text so that messages are found
// whichever one they went to. After two minutes it is killed and the default ScriptRun is
// returned, without the output it had written until then.
ScriptRun RunScript(const QString& program, const QStringList& arguments, const QString& scratch)
{
    QProcess process;
    process.setProcessEnvironment(ScriptEnvironment(scratch));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waiting after the kill lets the process end before its QProcess is destroyed.
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

QString MakeDeviceScript()
{
    return QStringLiteral(VORNDEK_SOURCE_DIR "/demo/make-device.sh");
}

// The host path of a device path of the current device.
QString HostOf(const QString& devicePath)
{
    // The leading backslash becomes the separator after the root: \Storage Card\VornDek turns into
    // <fsRoot>/Storage Card/VornDek. The device must have been opened first, which SetUp does for
    // each test of the fixture.
    QString relative = devicePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return platform::Device::Current().fsRoot() + relative;
}

// A section of a skin description that places a button. Those with image set are checked for
// pictures, the others for a caption size.
struct SkinSection {
    QString name;
    bool image;
};

// One logo, three kinds of six numbered buttons and three captions: 1 + 18 + 3 = 22 sections.
QList<SkinSection> SkinSections()
{
    QList<SkinSection> sections = {{QStringLiteral("ButtonLogo"), true}};
    for (const char* kind : {"ButtonLarge%1", "ButtonSmall%1", "ButtonEtc%1"})
        for (int n = 1; n <= 6; ++n)
            sections.push_back({QString::fromLatin1(kind).arg(n), true});
    for (const char* text : {"ButtonDate", "ButtonTime", "ButtonMessage"})
        sections.push_back({QString::fromLatin1(text), false});
    return sections;
}

bool Decodes(const QString& hostPath)
{
    QImageReader reader(hostPath);
    // canRead judges by the start of the file, so the picture is really decoded as well; a damaged
    // one may pass the first test and fail the second.
    return reader.canRead() && !reader.read().isNull();
}

} // namespace

// One demo device for the whole suite: making it takes a moment.
class DemoDevice : public ::testing::Test {
protected:
    // A failure is only noted here, with the script's output printed; SetUp then fails each test
    // with it. The device is shared, so a lasting change by one test is seen by those that run
    // after it. A test that needs another profile works on a copy.
    static void SetUpTestSuite()
    {
        scratch_ = std::make_unique<QTemporaryDir>();
        const ScriptRun run = RunScript(MakeDeviceScript(), {root()}, scratch_->path());
        made_ = run.exitCode == 0;
        if (!made_)
            std::fprintf(stderr, "%s\n", run.output.constData());
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    // A fatal failure in SetUp keeps the test body from running, so no test works on a device that
    // was not made. Opening the device sets the current one, which HostOf relies on.
    void SetUp() override
    {
        ASSERT_TRUE(made_) << "make-device.sh failed";
        platform::Device::Open(root());
    }

    static QString root() { return scratch_->path() + QStringLiteral("/device"); }

    // These are static because GoogleTest makes a new fixture object for each test, while the
    // device has to outlast them all. root() may be called only between the set-up and tear-down
    // of the suite.
    static std::unique_ptr<QTemporaryDir> scratch_;
    static bool made_;
    // Each test gets its own recorder. An empty shown after a Load is what the tests take as the
    // sign that the file was read without complaint.
    platform::MessageRecorder messages;
};

std::unique_ptr<QTemporaryDir> DemoDevice::scratch_;
bool DemoDevice::made_ = false;

TEST_F(DemoDevice, IsNeverMadeOverAnExistingFolder)
{
    const QString marker = root() + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini");
    // The lambda closes the file again before the script runs. If it could not be opened the
    // result is empty, which the assertion below catches; otherwise the comparison at the end
    // could be between two empty texts.
    const QByteArray before = [&] {
        QFile f(marker);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_FALSE(before.isEmpty());
    const QString empty = scratch_->path() + QStringLiteral("/empty");
    QDir().mkpath(empty);

    const struct {
        const char* name;
        QString target;
    } cases[] = {{"a made device", root()}, {"an empty folder", empty}};
    // An empty folder is refused just like a made device: the target must not exist at all.
    for (const auto& c : cases) {
        const ScriptRun run = RunScript(MakeDeviceScript(), {c.target}, scratch_->path());
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.output.contains("never overwritten")) << c.name << ": " << run.output.constData();
    }
    QFile after(marker);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Hidden entries are asked for by name, because a dot file left by the script would otherwise
    // not count against an empty folder.
    EXPECT_TRUE(QDir(empty).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // No half-made device is left beside them.
    EXPECT_TRUE(QDir(scratch_->path()).entryList({QStringLiteral(".vorndek-device*")},
                                                 QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(DemoDevice, ProfileEmulatesThe800x480DeviceAndRecordsClockSettings)
{
    const platform::DeviceProfile& profile = platform::Device::Current().profile();
    EXPECT_EQ(profile.screen, QSize(800, 480));
    EXPECT_EQ(profile.systemClock, platform::SystemClockMode::Record);
    EXPECT_EQ(profile.programPath, kData + QStringLiteral("\\VornDek.exe"));
    // The name ends in .exe, yet the file behind it has to carry the host's execute permission.
    EXPECT_TRUE(QFileInfo(HostOf(profile.programPath)).isExecutable());
}

TEST_F(DemoDevice, EverySkinHasADescriptionForEachScreenSizeThatTheLauncherReads)
{
    const QString skinRoot = kData + QStringLiteral("\\Skin\\");
    QStringList skins = QDir(HostOf(skinRoot)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // This folder sits among the skins but holds the shared backgrounds, so the checks for
    // descriptions and logos below do not apply to it.
    skins.removeAll(QStringLiteral("_Background"));
    EXPECT_TRUE(skins.contains(QStringLiteral("Default")));
    EXPECT_GE(skins.size(), 2);

    for (const QString& skin : skins) {
        const QString folder = skinRoot + skin + QStringLiteral("\\");
        const QStringList backgrounds = QDir(HostOf(folder)).entryList({QStringLiteral("bg*")}, QDir::Files);
        EXPECT_GE(backgrounds.size(), 2) << skin.toStdString();
        for (const char* logo : {"logowhitebig.png", "logoblackbig.png", "logowhitesml.png", "logoblacksml.png"})
            EXPECT_TRUE(Decodes(HostOf(folder + QLatin1String(logo)))) << skin.toStdString() << " " << logo;

        for (const QString& sizeText : kScreenSizes) {
            const std::string where = (skin + QLatin1Char(' ') + sizeText).toStdString();
            const QStringList wh = sizeText.split(QLatin1Char('x'));
            const QRect screen(0, 0, wh[0].toInt(), wh[1].toInt());
            const QString file = folder + QStringLiteral("skin") + sizeText + QStringLiteral(".ini");
            // A new store for each file, so that an entry missing here cannot be answered by one
            // read from the description before.
            CIniStore store;
            store.Load(nullptr, file);
            // front() is evaluated only when the check fails, which is when there is at least one
            // message.
            ASSERT_TRUE(messages.shown.empty()) << where << ": " << messages.shown.front().text.toStdString();
            EXPECT_EQ(store.Get(QStringLiteral("Main"), QStringLiteral("LoadPosition"), QString()).toUpper(),
                      QStringLiteral("Y")) << where;

            const QString background = store.Get(QStringLiteral("Background"), QStringLiteral("ImageFile"), QString());
            // With the marker in front, mid(1) drops it and the picture comes from the shared
            // folder; any other name is looked up in the skin's own folder.
            const QString backgroundPath = background.startsWith(kSharedMarker)
                                               ? skinRoot + QStringLiteral("_Background\\") + background.mid(1)
                                               : folder + background;
            EXPECT_TRUE(Decodes(HostOf(backgroundPath))) << where << " background " << background.toStdString();

            // Holds the visible buttons placed so far. Each new one is compared with those before
            // it, so every pair is checked once.
            QList<QRect> shown;
            QStringList etcActions;
            for (const SkinSection& section : SkinSections()) {
                const std::string at = where + " " + section.name.toStdString();
                // A pair that falls back to -1 fails the check below, through x >= 0 for a
                // position and w > 0 for a size.
                const auto [x, y] = CIniStore::ParsePair(store.Get(section.name, QStringLiteral("Position"), QString()), -1, -1);
                const auto [w, h] = CIniStore::ParsePair(store.Get(section.name, QStringLiteral("Size"), QString()), -1, -1);
                const QRect rect(x, y, w, h);
                // contains() covers the remaining edges: a button at 730,12 of 54 x 54 has its
                // last pixel at 783,65, which is inside 800 x 480.
                EXPECT_TRUE(x >= 0 && w > 0 && screen.contains(rect)) << at << " lies off the screen";

                const bool etc = section.name.startsWith(QLatin1String("ButtonEtc"));
                // Only the ButtonEtc sections can be hidden, and without an entry they are. A
                // hidden button must still fit the screen and have good pictures; it is left out
                // of the overlap check and of the actions.
                const bool visible = !etc || store.Get(section.name, QStringLiteral("Visible"), QStringLiteral("N"))
                                                 .compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
                if (visible) {
                    // Buttons that merely touch pass: one whose last column is 99 does not
                    // intersect one that starts at 100.
                    for (const QRect& other : shown)
                        EXPECT_FALSE(rect.intersects(other)) << at << " covers another button";
                    shown << rect;
                }
                if (etc && visible)
                    etcActions << store.Get(section.name, QStringLiteral("Action"), QString()).toUpper();

                // Caption sections have no pictures, so their check ends with the text size.
                if (!section.image) {
                    EXPECT_TRUE(CIniStore::IsDigits(store.Get(section.name, QStringLiteral("TextSize"), QString()))) << at;
                    continue;
                }
                const QString up = store.Get(section.name, QStringLiteral("UpImageFile"), QString());
                if (up.isEmpty())
                    continue; // the built-in picture
                // The up picture is known to be there at this point; the down picture may be left
                // out.
                for (const QString& name : {up, store.Get(section.name, QStringLiteral("DownImageFile"), QString())}) {
                    if (name.isEmpty())
                        continue;
                    const QImage picture(HostOf(folder + name));
                    ASSERT_FALSE(picture.isNull()) << at << " " << name.toStdString();
                    // A picture may be smaller than its button but not larger, in either
                    // direction.
                    EXPECT_LE(picture.width(), w) << at << " " << name.toStdString() << " wider than its button";
                    EXPECT_LE(picture.height(), h) << at << " " << name.toStdString();
                    // The corners are outside the drawn shape: they must carry the key colour.
                    const QString trans = store.Get(section.name, QStringLiteral("TransColor"), QStringLiteral("Auto"));
                    // For Auto the key is the top left pixel, so the next check asks whether the
                    // opposite corner has the same colour. Any other value is taken as magenta
                    // without being parsed.
                    const QRgb key = trans.compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0
                                         ? picture.pixel(0, 0)
                                         : qRgb(255, 0, 255);
                    // Setting the top byte on both sides leaves the alpha out of the comparison:
                    // 0x00FF00FF and 0xFFFF00FF count as the same colour.
                    EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1) | 0xFF000000u, key | 0xFF000000u)
                        << at << " " << name.toStdString();
                    if (section.name == QLatin1String("ButtonLogo"))
                        continue; // a word mark: its middle may fall between letters
                    // A middle pixel in the key colour would be a hole in the button's face.
                    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2) | 0xFF000000u, key | 0xFF000000u)
                        << at << " " << name.toStdString() << " is see-through in the middle";
                }
            }
            // Only visible buttons were collected, so an action on a hidden one does not satisfy
            // these two checks.
            EXPECT_TRUE(etcActions.contains(QStringLiteral("PREVBGND"))) << where;
            EXPECT_TRUE(etcActions.contains(QStringLiteral("NEXTBGND"))) << where;
        }
    }
}

TEST_F(DemoDevice, SettingsNameStandInsThatRunWithoutADisplay)
{
    CIniStore config;
    config.Load(nullptr, kData + QStringLiteral("\\VornDek.ini"));
    ASSERT_TRUE(messages.shown.empty());
    const struct {
        const char* section;
        const char* key;
    } programs[] = {{"Navi", "Navigation"}, {"Media", "MoviePlayer"}, {"Media", "MusicPlayer"}};
    for (const auto& p : programs) {
        const QString path = config.Get(QLatin1String(p.section), QLatin1String(p.key), QString());
        const QString host = HostOf(path);
        EXPECT_TRUE(path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) << p.key;
        EXPECT_TRUE(QFileInfo(host).isExecutable()) << p.key << " " << path.toStdString();
        QFile script(host);
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << p.key;
        EXPECT_TRUE(script.readLine().startsWith("#!/bin/sh")) << p.key;
    }
    EXPECT_EQ(config.Get(QStringLiteral("Skin"), QStringLiteral("SkinName"), QString()), QStringLiteral("Default"));

    // Started the way the launcher starts it, a stand-in notes its start.
    const QString navigator = HostOf(config.Get(QStringLiteral("Navi"), QStringLiteral("Navigation"), QString()));
    const QString log = QFileInfo(navigator).absolutePath() + QStringLiteral("/started.log");
    // A log left by an earlier start could otherwise satisfy the check below.
    QFile::remove(log);
    // The space shows that one argument stays one: the log must end with [a b]. RunScript waits
    // for the end, so the note has been written when the log is opened.
    const ScriptRun run = RunScript(navigator, {QStringLiteral("a b")}, scratch_->path());
    EXPECT_EQ(run.exitCode, 0);
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logFile.readAll().trimmed().endsWith("Navigator [a b]"));
}

TEST_F(DemoDevice, DayAndNightSkinsFollowTheSunOverAPlace)
{
    CIniStore config;
    config.Load(nullptr, kData + QStringLiteral("\\VornDek.ini"));
    const daynight::Settings settings = daynight::ReadSettings(config);
    EXPECT_EQ(settings.mode, daynight::Mode::Auto);
    EXPECT_EQ(settings.daySkin, QStringLiteral("Daylight"));
    EXPECT_EQ(settings.nightSkin, QStringLiteral("Default"));
    EXPECT_TRUE(settings.place.has_value()) << "a place before any GPS fix";
    // The settings hold only the names of the skins, so each is followed to a description on disk
    // for every screen size; a name without a folder fails here.
    for (const QString& skin : {settings.daySkin, settings.nightSkin}) {
        for (const QString& sizeText : kScreenSizes)
            EXPECT_TRUE(QFile::exists(HostOf(kData + QStringLiteral("\\Skin\\") + skin + QStringLiteral("\\skin") +
                                             sizeText + QStringLiteral(".ini"))))
                << skin.toStdString() << " " << sizeText.toStdString();
    }
}

TEST_F(DemoDevice, ShortcutsUseTheQuotedFormAndNameExistingPrograms)
{
    // The parts are the length, the target with its quotes and the target without them. For
    // 8#"\a.exe" the six characters and two quotes make 8, which is the number in front: the
    // quotes are counted.
    const QRegularExpression quoted(QStringLiteral("^(\\d+)#(\"([^\"]+)\")$"));
    for (const char* category : {"Programs", "Games", "System"}) {
        const QString folder = kData + QLatin1Char('\\') + QLatin1String(category) + QLatin1Char('\\');
        const QStringList shortcuts = QDir(HostOf(folder)).entryList({QStringLiteral("*.lnk")}, QDir::Files);
        EXPECT_GE(shortcuts.size(), 2) << category;
        for (const QString& name : shortcuts) {
            QFile file(HostOf(folder + name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // At most 511 bytes pass. Latin-1 below gives one character for each byte, so the
            // length compared is one in bytes.
            EXPECT_LT(bytes.size(), 512) << name.toStdString() << " is longer than the launcher reads";
            const QRegularExpressionMatch match = quoted.match(QString::fromLatin1(bytes));
            ASSERT_TRUE(match.hasMatch()) << name.toStdString() << ": " << bytes.constData();
            EXPECT_EQ(match.captured(1).toInt(), match.captured(2).size()) << name.toStdString();
            // The target goes through ExpandStorage before HostOf, which itself only turns the
            // separators and puts the root in front.
            const QString target = CIniStore::ExpandStorage(match.captured(3));
            EXPECT_TRUE(QFileInfo(HostOf(target)).isExecutable()) << name.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST_F(DemoDevice, MediaFoldersHoldFilesThePlayersAndTheViewerCanUse)
{
    const QStringList movies = QDir(HostOf(CIniStore::FolderPath(kFolderMovie))).entryList(QDir::Files);
    // Other files in the folder are passed over without failing; at least two must have one of
    // these endings, in capitals or not.
    const QStringList mediaFiles = movies.filter(QRegularExpression(QStringLiteral("\\.(avi|wav|mp4|mkv)$"),
                                                                   QRegularExpression::CaseInsensitiveOption));
    EXPECT_GE(mediaFiles.size(), 2);
    for (const QString& movie : mediaFiles) {
        QFile file(HostOf(CIniStore::FolderPath(kFolderMovie) + QLatin1Char('\\') + movie));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // RIFF opens AVI and WAV files. The filter also lets .mp4 and .mkv names through, so files
        // with those endings have to begin with it too.
        EXPECT_EQ(file.read(4), QByteArray("RIFF")) << movie.toStdString();
    }
    EXPECT_FALSE(QDir(HostOf(CIniStore::FolderPath(kFolderMusic))).entryList(QDir::Files).isEmpty());

    const QString pictureFolder = CIniStore::FolderPath(kFolderPicture);
    int pictures = 0;
    // A file that does not decode is not counted but is no failure in itself; three good pictures
    // are enough.
    for (const QString& name : QDir(HostOf(pictureFolder)).entryList(QDir::Files))
        pictures += Decodes(HostOf(pictureFolder + QLatin1Char('\\') + name)) ? 1 : 0;
    EXPECT_GE(pictures, 3);
    CIniStore config;
    config.Load(nullptr, kData + QStringLiteral("\\VornDek.ini"));
    EXPECT_TRUE(Decodes(HostOf(config.Get(QStringLiteral("Image"), QStringLiteral("LogoFile"), QString()))));
}

// The 1024 x 600 and 1280 x 720 descriptions are the 800 x 480 ones as the
// skin editor scales them: x by 1.28 and y by 1.25 for 1024 x 600, each
// edge rounded; captions by 1.25; every other entry as it was.
TEST_F(DemoDevice, LargerScreensSkinsAreThe800x480OnesScaled)
{
    // Scaling the edges and not the sizes matters for ButtonSmall6: its left edge 730 gives 934.4,
    // so 934, and its right edge 784 gives 1003.52, so 1004, which leaves a width of 70. Scaling
    // the width 54 by itself would give 69.
    const struct {
        const char* section;
        QRect at800x480;
        QRect at1024x600;
    } rows[] = {
        {"ButtonLarge1", QRect(28, 132, 232, 150), QRect(36, 165, 297, 188)},
        {"ButtonSmall6", QRect(730, 12, 54, 54), QRect(934, 15, 70, 68)},
        {"ButtonTime", QRect(602, 72, 182, 30), QRect(771, 90, 233, 38)},
    };
    const auto rectOf = [](const CIniStore& store, const char* section) {
        const QString s = QString::fromLatin1(section);
        const auto [x, y] = CIniStore::ParsePair(store.Get(s, QStringLiteral("Position"), QString()), -1, -1);
        const auto [w, h] = CIniStore::ParsePair(store.Get(s, QStringLiteral("Size"), QString()), -1, -1);
        return QRect(x, y, w, h);
    };
    const QString folder = kData + QStringLiteral("\\Skin\\Default\\");
    CIniStore small, large;
    small.Load(nullptr, folder + QStringLiteral("skin800x480.ini"));
    large.Load(nullptr, folder + QStringLiteral("skin1024x600.ini"));
    ASSERT_TRUE(messages.shown.empty());
    for (const auto& row : rows) {
        EXPECT_EQ(rectOf(small, row.section), row.at800x480) << row.section;
        EXPECT_EQ(rectOf(large, row.section), row.at1024x600) << row.section;
    }
    // Captions are rounded to whole numbers as well: 20 becomes 25, while 22 gives 27.5 and ends
    // as 28.
    EXPECT_EQ(large.Get(QStringLiteral("ButtonDate"), QStringLiteral("TextSize"), QString()), QStringLiteral("28"));
    EXPECT_EQ(large.Get(QStringLiteral("ButtonMessage"), QStringLiteral("TextSize"), QString()), QStringLiteral("25"));

    // Entry by entry, the files differ only in the places and caption sizes.
    const auto besidesPlaces = [](const QString& file) {
        QFile bytes(file);
        // EXPECT is used because the lambda returns a value; a fatal ASSERT returns nothing and
        // would not compile here.
        EXPECT_TRUE(bytes.open(QIODevice::ReadOnly)) << file.toStdString();
        IniEntries entries = ReadIniEntries(bytes.readAll());
        // Only entries are taken out. A section left without any still stands in the list, so the
        // count and order of sections are compared too.
        for (auto& [section, list] : entries)
            std::erase_if(list, [](const IniKeyValue& kv) {
                return kv.first == "Position" || kv.first == "Size" || kv.first == "TextSize";
            });
        return entries;
    };
    const IniEntries original = besidesPlaces(HostOf(folder + QStringLiteral("skin800x480.ini")));
    // The count also guards the comparison below, which would hold between two files that both
    // gave no entries.
    EXPECT_EQ(original.size(), 24u) << "Main, Background and the 22 buttons";
    for (const char* size : {"1024x600", "1280x720"})
        EXPECT_EQ(besidesPlaces(HostOf(folder + QStringLiteral("skin%1.ini").arg(QLatin1String(size)))), original)
            << size;
}

// The real launcher on a virtual 1024 x 600 display shows the demo skin,
// not the bare default layout on white that a missing description gives.
TEST_F(DemoDevice, LauncherOnA1024x600ScreenShowsTheSkin)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed; the screen cannot be looked at";
    QTemporaryDir scratch;
    const QString device = scratch.path() + QStringLiteral("/device");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), root(), device}), 0);
    QFile profile(device + QStringLiteral("/profile.ini"));
    ASSERT_TRUE(profile.open(QIODevice::ReadWrite));
    QByteArray text = profile.readAll();
    text.replace("Screen=800x480", "Screen=1024x600");
    // Reading left the position at the end; cutting the file to nothing brings it back to the
    // start, so the new text replaces the old.
    ASSERT_TRUE(profile.resize(0) && profile.write(text) == text.size());
    profile.close();
    const QString runtime = scratch.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    // The XDG rules ask for a runtime folder that only its owner can use.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess display;
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output, so runs side by side do not clash.
    display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(display.waitForStarted());
    constexpr int kFrameTimeoutMs = 20000;
    // The number is written once the server is ready, so waiting for the line also waits for the
    // display.
    QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), kFrameTimeoutMs);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The line read is a bare number and a line end: "99" becomes ":99".
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.readLine()).trimmed());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("VORNDEK_DEVICE"), device);

    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(VORNDEK_EXECUTABLE), {});
    ASSERT_TRUE(launcher.waitForStarted());
    // Once the menu is up the picture has many colours; the share of white
    // tells the skin's background from the fallback's.
    const QString shot = scratch.path() + QStringLiteral("/shot.png");
    QImage image;
    int colours = 0;
    // Takes a picture after every quarter second until it has at least 200 colours, the launcher
    // ends or 80 rounds are over. Only the pauses count towards the limit, so slow screenshots
    // make the whole wait longer.
    for (int waited = 0; waited < kFrameTimeoutMs && colours < 200 && launcher.state() == QProcess::Running;
         waited += 250) {
        QTest::qWait(250);
        QProcess grab;
        grab.setProcessEnvironment(env);
        grab.start(QStringLiteral(VORNDEK_SCREENSHOT), {shot});
        // A failed screenshot leaves the last picture and its count as they were, and the next
        // round tries again.
        if (!grab.waitForFinished(10000) || grab.exitCode() != 0)
            continue;
        image = QImage(shot);
        QSet<QRgb> seen;
        // Every fourth pixel each way is enough: 256 x 150 = 38400 samples for the full screen.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                seen.insert(image.pixel(x, y));
        colours = int(seen.size());
    }
    // The launcher is ended while its display is still there, and both are stopped before the
    // assertions, since a failing ASSERT leaves the function at once.
    launcher.terminate();
    if (!launcher.waitForFinished(5000))
        launcher.kill();
    display.kill();
    display.waitForFinished();

    ASSERT_GE(colours, 200) << "the screen shows no menu";
    // Fixed points are read further down, at 184,259 and 343,259, so the picture must be known to
    // have this size first.
    ASSERT_EQ(image.size(), QSize(1024, 600));
    int white = 0, all = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            white += image.pixel(x, y) == qRgb(255, 255, 255);
            ++all;
        }
    }
    // Less than one sample in twenty may be pure white: of 38400, at most 1919.
    EXPECT_LT(white * 20, all) << "mostly white: the fallback layout";
    // The first large button sits where the scaled description puts it:
    // its plate's middle is not the dusk background around it.
    EXPECT_NE(image.pixel(36 + 297 / 2, 165 + 188 / 2), image.pixel(36 + 297 + 10, 165 + 188 / 2));
}

// This is a plain test without the fixture, so it does not need a demo device to have been made.
TEST(RunDemo, WithoutADisplayItSaysSoBeforeBuildingOrMakingADevice)
{
    QTemporaryDir scratch;
    const QString build = scratch.path() + QStringLiteral("/build");
    const QString device = scratch.path() + QStringLiteral("/device");
    QProcess process;
    QProcessEnvironment env = ScriptEnvironment(scratch.path());
    // ScriptEnvironment already drops the two display variables; a platform set where the tests
    // are run would be one more way to choose an output.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Both paths lie in the scratch folder and do not exist yet, so finding either afterwards
    // means that the script went on past the missing display.
    env.insert(QStringLiteral("VORNDEK_BUILD_DIR"), build);
    env.insert(QStringLiteral("VORNDEK_DEVICE"), device);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VORNDEK_SOURCE_DIR "/run-demo.sh"), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 1);
    // startsWith also means that nothing was printed before the message, on either channel.
    EXPECT_TRUE(output.startsWith(QStringLiteral("No display found."))) << output.toStdString();
    // The hint names only what the set-up installs: Qt's own VNC platform.
    EXPECT_TRUE(output.contains(QStringLiteral("QT_QPA_PLATFORM=vnc:size=800x480"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("x11vnc"))) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(build)) << "nothing was built";
    EXPECT_FALSE(QFileInfo::exists(device)) << "no device was made";
}
