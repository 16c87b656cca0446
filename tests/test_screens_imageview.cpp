// The slide show: its listing and time rules as plain functions, and the
// screen on the controlled clock over pictures in a temporary device.

#include "TempDevice.h"
#include "test_screens_helpers.h"

#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "toolkit/ModalDriver.h"
#include "screens/ImageViewDlg.h"
#include "screens/SlideShow.h"

#include <QImage>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

using platform::ManualClock;

namespace {

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// These are device paths with backslashes; device.host() turns them into real paths wherever a
// test saves a picture itself.
const QString kConfigFile = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");
const QString kDataFolder = QStringLiteral("\\Storage Card\\VornDek");
const QString kPictureFolder = Q("\\Storage Card\\그림파일");

// ---- rules ----

TEST(SlideShowRules, TimeValuesReadAsTextThenAsALeadingNumber)
{
    // The fallback passed below is -1, which no valid text can yield, so taking the default is
    // told apart from a real 0. Seconds become milliseconds with a ceiling: 2147483 gives
    // 2147483000, but 2147484000 would exceed INT_MAX and is held there.
    const struct {
        const char* text;
        int ms;
    } cases[] = {
        {"3", 3000}, {"10", 10000}, {"0", 0}, {"12abc", 12000}, {"007", 7000},
        {"", -1}, {"-5", -1}, {" 5", -1}, {"+5", -1}, // before "0" in character order: the default
        {"x", 0}, {"Z9", 0}, {"한", 0},                // at or after "0" but no digits: 0
        {"2147483", 2147483000}, {"2147484", INT_MAX}, {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlideTimeMs(Q(c.text), -1), c.ms) << c.text;
}

TEST(SlideShowRules, PictureNamesByTheirLastFourCharactersInLowerCase)
{
    // Only the last four characters decide. "d.jpeg" ends in "jpeg" without the dot and
    // "x.png.bak" in ".bak", so both drop out; "png" is too short, while ".png" alone is just long
    // enough.
    const QStringList listing = {
        QStringLiteral("a.bmp"), QStringLiteral("PHOTO.JPG"), QStringLiteral("b.Gif"), QStringLiteral("c.png"),
        QStringLiteral("d.jpeg"), QStringLiteral("notes.txt"), QStringLiteral("png"), QStringLiteral(".png"),
        Q("바다 사진.jpg"), QStringLiteral("x.png.bak"),
    };
    SlidePictureNames names;
    const int count = CollectSlidePictures(listing, names);
    // An assertion and not an expectation, because the next line uses count to cut the used part
    // out of the fixed array.
    ASSERT_EQ(count, 6);
    const QStringList kept(names.begin(), names.begin() + count);
    EXPECT_EQ(kept, (QStringList{QStringLiteral("a.bmp"), QStringLiteral("PHOTO.JPG"), QStringLiteral("b.Gif"),
                                 QStringLiteral("c.png"), QStringLiteral(".png"), Q("바다 사진.jpg")}));
}

TEST(SlideShowRules, AtMost256NamesInListingOrder)
{
    // Every picture is followed by a text file, so p255.png is entry 510 of the listing. The limit
    // must count the names kept, not the entries looked at.
    QStringList listing;
    for (int i = 0; i < 300; ++i) {
        listing << QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0'));
        listing << QStringLiteral("skip%1.txt").arg(i);
    }
    SlidePictureNames names;
    EXPECT_EQ(CollectSlidePictures(listing, names), 256);
    EXPECT_EQ(names[0], QStringLiteral("p000.png"));
    EXPECT_EQ(names[255], QStringLiteral("p255.png"));
}

// ---- the screen ----

QImage Solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// JPEG does not give back the exact colour that was saved, so each channel may be off by up to 8.
bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) <= 8 && std::abs(qGreen(a) - b.green()) <= 8 && std::abs(qBlue(a) - b.blue()) <= 8;
}

class SlideShowTest : public ::testing::Test {
protected:
    SlideShowTest() : clock(QDateTime(QDate(2007, 1, 1), QTime(9, 0))) { SetScreenSize(320, 240); }
    ~SlideShowTest() override { SetScreenSize(800, 480); }

    // Writes the settings in code page 949, so that Hangul paths survive, and loads them into
    // MainConfig(), which lives outside the fixture. Call it before Run, or the screen opens with
    // other settings.
    void Config(const QStringList& imageLines)
    {
        QStringList lines = {QStringLiteral("[Image]")};
        lines << imageLines;
        device.write(kConfigFile, platform::codepage::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), 949));
        MainConfig().Load(nullptr, kConfigFile);
    }
    void Picture(const QString& devicePath, QColor colour, QSize size = QSize(40, 30))
    {
        // The image format comes from the last three letters of the path, with JPG turned into
        // JPEG. A path ending in .jpeg would give PEG, so such a file has to be saved directly.
        const QString host = device.host(devicePath);
        const QByteArray format = devicePath.right(3).toUpper().toLatin1();
        // A failed save ends only this helper. The test is marked as failed but its remaining
        // steps still run.
        ASSERT_TRUE(Solid(size, colour).save(host, format == "JPG" ? "JPEG" : format.constData())) << host.toStdString();
    }
    void InFolder(const QString& name, QColor colour) { Picture(kPictureFolder + QLatin1Char('\\') + name, colour); }

    int Run(const std::function<void(CImageViewDlg&)>& steps) { return RunScreen(steps); }
    static QImage Shot(CImageViewDlg& screen) { return screen.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The centre of the 320 by 240 screen, which a picture stretched over the whole screen always
    // covers.
    static QRgb Middle(CImageViewDlg& screen) { return Shot(screen).pixel(160, 120); }

    TempDevice device;
    ManualClock clock;
};

// Any two of these four colours differ in some channel by far more than the tolerance of Near, so
// one picture cannot pass for another.
const QColor kLogo(200, 30, 30);
const QColor kGreen(20, 180, 40);
const QColor kBlue(30, 40, 220);
const QColor kYellow(230, 220, 20);

TEST_F(SlideShowTest, LogoFirstThenEveryPictureInListingOrderRoundAndRound)
{
    Config({QStringLiteral("LogoDispTime=3"), QStringLiteral("RefreshTime=10")});
    Picture(kDataFolder + QStringLiteral("\\logo.bmp"), kLogo);
    // Saved as b, a, C but expected as a, b, C: the listing goes by name without regard to case.
    // In plain character order the capital C would come first.
    InFolder(QStringLiteral("b.bmp"), kBlue);
    InFolder(QStringLiteral("a.png"), kGreen);
    InFolder(QStringLiteral("C.JPG"), kYellow);
    device.write(kPictureFolder + QStringLiteral("\\notes.txt"), "not shown");
    ASSERT_TRUE(Solid(QSize(4, 4), Qt::black).save(device.host(kPictureFolder + QStringLiteral("\\d.jpeg")), "JPEG"));
    const int result = Run([&](CImageViewDlg& screen) {
        EXPECT_EQ(screen.geometry(), QRect(0, 0, 320, 240));
        EXPECT_EQ(screen.pictureCount, 3);
        EXPECT_TRUE(Near(Middle(screen), kLogo));
        clock.Advance(2999);
        EXPECT_TRUE(Near(Middle(screen), kLogo));
        // Advancing 1 ms completes the logo's 3000; the pictures then change at 13000, 23000,
        // 33000 and 43000 ms. After yellow, the third and last, the show goes back to green.
        const struct {
            int afterMs;
            QColor shown;
        } steps[] = {{1, kGreen}, {9999, kGreen}, {1, kBlue}, {10000, kYellow}, {10000, kGreen}, {10000, kBlue}};
        int at = 2999;
        for (const auto& step : steps) {
            clock.Advance(step.afterMs);
            at += step.afterMs;
            EXPECT_TRUE(Near(Middle(screen), step.shown)) << "at " << at << " ms";
        }
        // Blue is picture 1 of the list, so the index already points at the picture to show next.
        EXPECT_EQ(screen.currentIndex, 2);
    });
    // The show never ends by itself; 99 means that RunModally had to close it.
    EXPECT_EQ(result, 99);
}

TEST_F(SlideShowTest, DelaysFromTheSettings)
{
    // Empty and negative texts fall back to 7 and 5 seconds. The logo time "x" reads as 0, which
    // the timer raises to its minimum.
    const struct {
        const char* logo;
        const char* refresh;
        int firstMs;    // when the first picture shows
        int intervalMs; // then every
    } cases[] = {
        {"3", "10", 3000, 10000},
        {"", "", 7000, 5000},
        {"-5", "-5", 7000, 5000},
        {"x", "2", platform::kMinimumTimerMs, 2000}, // valid by the text rule: at once
    };
    InFolder(QStringLiteral("1.png"), kGreen);
    InFolder(QStringLiteral("2.png"), kBlue);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logo << " / " << c.refresh);
        Config({QStringLiteral("LogoDispTime=") + QString::fromLatin1(c.logo),
                QStringLiteral("RefreshTime=") + QString::fromLatin1(c.refresh)});
        Run([&](CImageViewDlg& screen) {
            clock.Advance(c.firstMs - 1);
            // No logo was saved, so before the first picture only the background shows.
            EXPECT_FALSE(Near(Middle(screen), kGreen));
            clock.Advance(1);
            EXPECT_TRUE(Near(Middle(screen), kGreen));
            clock.Advance(c.intervalMs - 1);
            EXPECT_TRUE(Near(Middle(screen), kGreen));
            clock.Advance(1);
            EXPECT_TRUE(Near(Middle(screen), kBlue));
            EXPECT_EQ(screen.slideInterval, c.intervalMs);
        });
    }
}

TEST_F(SlideShowTest, PictureThatCannotBeLoadedKeepsThePreviousOne)
{
    Config({QStringLiteral("LogoDispTime=1"), QStringLiteral("RefreshTime=1")});
    InFolder(QStringLiteral("1.png"), kGreen);
    device.write(kPictureFolder + QStringLiteral("\\2.png"), "not a picture");
    device.mkdir(kPictureFolder + QStringLiteral("\\3.jpg")); // a folder with a picture's name
    InFolder(QStringLiteral("4.png"), kBlue);
    Run([&](CImageViewDlg& screen) {
        // The count goes by names alone, so the broken file and the folder are in it although
        // neither can be shown.
        EXPECT_EQ(screen.pictureCount, 4);
        // One entry for each second. Pictures 2 and 3 fail to load but still use up their turns,
        // so green stays for three seconds before blue, and then the list starts again.
        const QColor expected[] = {kGreen, kGreen, kGreen, kBlue, kGreen};
        for (const QColor& colour : expected) {
            clock.Advance(1000);
            EXPECT_TRUE(Near(Middle(screen), colour));
        }
    });
}

TEST_F(SlideShowTest, MissingLogoLeavesTheBackgroundAndTheShowStillStarts)
{
    Config({QStringLiteral("LogoFile=\\Storage Card\\nowhere.bmp"), QStringLiteral("LogoDispTime=1")});
    InFolder(QStringLiteral("1.png"), kGreen);
    Run([&](CImageViewDlg& screen) {
        // The picture object exists even though its file was not found, and the failure must not
        // keep the timer from starting.
        EXPECT_FALSE(screen.image->IsLoaded());
        EXPECT_TRUE(screen.HasTimer(CImageViewDlg::kSlideTimer));
        clock.Advance(1000);
        EXPECT_TRUE(Near(Middle(screen), kGreen));
    });
}

TEST_F(SlideShowTest, LogoFileSettingAndNoPictureFolder)
{
    Config({Q("LogoFile=\\Storage Card\\내 로고.png"), QStringLiteral("LogoDispTime=1")});
    Picture(Q("\\Storage Card\\내 로고.png"), kYellow);
    // Both logos exist, so yellow on the screen shows that the LogoFile setting wins over the
    // logo.bmp in the data folder.
    Picture(kDataFolder + QStringLiteral("\\logo.bmp"), kLogo);
    Run([&](CImageViewDlg& screen) {
        EXPECT_TRUE(Near(Middle(screen), kYellow));
        EXPECT_EQ(screen.pictureCount, 0);
        EXPECT_FALSE(screen.HasTimer(CImageViewDlg::kSlideTimer)) << "no picture: the logo stays";
        clock.Advance(60000);
        EXPECT_TRUE(Near(Middle(screen), kYellow));
    });
}

TEST_F(SlideShowTest, ThreeHundredPicturesGive256)
{
    Config({QStringLiteral("LogoDispTime=1"), QStringLiteral("RefreshTime=1")});
    // The red channel carries the picture's number, which lets the screen tell which one is shown.
    // It wraps at 256, so p256.png is as black as p000.png; only the count of 256 rules it out.
    for (int i = 0; i < 300; ++i)
        Picture(kPictureFolder + QStringLiteral("\\p%1.png").arg(i, 3, 10, QLatin1Char('0')), QColor(i % 256, 0, 0), QSize(2, 2));
    Run([&](CImageViewDlg& screen) {
        ASSERT_EQ(screen.pictureCount, 256);
        EXPECT_EQ(screen.pictureNames[255], QStringLiteral("p255.png"));
        // Picture n appears after n seconds, the first at the end of the logo's one second, so the
        // 256th is up at 256 seconds.
        clock.Advance(256 * 1000);
        EXPECT_EQ(qRed(Middle(screen)), 255) << "the last one shown is the 256th";
        clock.Advance(1000);
        EXPECT_EQ(qRed(Middle(screen)), 0) << "then the first again";
    });
}

TEST_F(SlideShowTest, OnePictureIsDecodedOnce)
{
    Config({QStringLiteral("LogoDispTime=1"), QStringLiteral("RefreshTime=1")});
    InFolder(QStringLiteral("only.png"), kGreen);
    Run([&](CImageViewDlg& screen) {
        clock.Advance(1000);
        EXPECT_TRUE(Near(Middle(screen), kGreen));
        // Were it decoded again, the new content would show.
        InFolder(QStringLiteral("only.png"), kBlue);
        // Five more intervals pass with a list of one. The file now holds blue, so green can only
        // come from the picture decoded before.
        clock.Advance(5000);
        EXPECT_TRUE(Near(Middle(screen), kGreen));
    });
}

TEST_F(SlideShowTest, PicturesAreDecodedForTheScreenAndStretchedOverIt)
{
    Config({QStringLiteral("LogoDispTime=1")});
    // Left half green, right half blue, four times the screen's width.
    QImage photo = Solid(QSize(1280, 600), kGreen);
    // The unnamed painter is destroyed at the end of this statement, so drawing is finished before
    // the image is saved.
    QPainter(&photo).fillRect(640, 0, 640, 600, kBlue);
    ASSERT_TRUE(photo.save(device.host(kPictureFolder + QStringLiteral("\\photo.jpg")), "JPEG", 95));
    Run([&](CImageViewDlg& screen) {
        clock.Advance(1000);
        ASSERT_TRUE(screen.image->IsLoaded());
        // The decoded picture must not be larger than the screen, although the file is four times
        // as wide and two and a half times as high.
        EXPECT_LE(screen.image->Width(), 320);
        EXPECT_LE(screen.image->Height(), 240);
        const QImage shot = Shot(screen);
        // One pixel in from each corner. Kept in proportion, 1280 by 600 would be only 150 high at
        // a width of 320, and these rows would show the background.
        EXPECT_TRUE(Near(shot.pixel(1, 1), kGreen));
        EXPECT_TRUE(Near(shot.pixel(1, 238), kGreen));
        EXPECT_TRUE(Near(shot.pixel(318, 1), kBlue));
        EXPECT_TRUE(Near(shot.pixel(318, 238), kBlue));
    });
}

TEST_F(SlideShowTest, ATapEndsItAndStopsTheTimer)
{
    Config({QStringLiteral("LogoDispTime=1")});
    InFolder(QStringLiteral("1.png"), kGreen);
    const int result = Run([&](CImageViewDlg& screen) {
        EXPECT_EQ(clock.ActiveTimers(), 1);
        ASSERT_TRUE(platform::PressControl(screen));
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(clock.ActiveTimers(), 0);
        // The tap also lets go of the picture, so later steps may not touch screen.image.
        EXPECT_FALSE(screen.image);
        clock.Advance(5000); // nothing left to tick
    });
    EXPECT_EQ(result, 0);
}

} // namespace
