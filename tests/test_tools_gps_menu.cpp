// The GPS time window reached from the real menu: the date and time
// buttons (GPSTIME, without the modal-screen guard) and "AutoGpsTime" at
// start-up, through the launcher's own screens entry.

#include "RecordingScreens.h"
#include "test_tools_gps_helpers.h"

#include "app/AppScreens.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "toolkit/MessageBox.h"
#include "platform/SerialPortFake.h"

#include <gtest/gtest.h>

using gpstest::RecordedClock;
using platform::ManualClock;

namespace {

const QByteArray kWorked = gpstest::BelievedSentence();
constexpr int kDateButton = 1065;
constexpr int kTimeButton = 1064;
constexpr int kExitButton = 1077;

// The menu's screens as tests record them, except GPS time, which is the
// launcher's own entry.
class ScreensWithGpsTime : public RecordingMenuScreens {
public:
    // The count goes up before the real entry is called, so it already includes the current window
    // while that window is open. It counts the menu's requests, whether or not a window then
    // appears.
    void RunGpsTime(QWidget* owner) override
    {
        ++gpsWindows;
        app.RunGpsTime(owner);
    }
    int gpsWindows = 0;

private:
    CAppScreens app;
};

// Each test gets its own device, hand-moved clock, message recorder and serial line holding one
// worked sentence. Config belongs before Run, which builds a new menu each time. Members are
// destroyed in reverse order, so the screens go first and the device last.
class GpsFromMenu : public ::testing::Test {
protected:
    GpsFromMenu()
    {
        SetScreenSize(800, 480);
        // The file name carries the screen size set above; the two must change together.
        device.write(QStringLiteral("\\Storage Card\\VornDek\\Skin\\Default\\skin800x480.ini"), "[Main]\r\n");
        line.incoming = kWorked;
    }
    // The text lands right after the "[Main]" header, so bare keys belong to that section. A
    // caller can still open further sections, as the skin test does with "[DayNight]".
    void Config(const QByteArray& main)
    {
        device.write(QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini"), "[Main]\r\n" + main);
    }
    // Runs the menu; menuSteps drive it, gpsSteps the GPS window whenever it opens.
    void Run(const std::function<void(CMainMenuDlg&)>& menuSteps, const std::function<void(CGpsTimeDlg&)>& gpsSteps)
    {
        CMainMenuDlg menu(screens);
        // The driver is called for the menu and again, nested inside menuSteps, for a GPS window
        // the menu opens. Any other dialog fails the assertion below.
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            if (auto* gps = dynamic_cast<CGpsTimeDlg*>(&shown)) {
                EXPECT_EQ(gps->parentWidget(), &menu);
                gpsSteps(*gps);
                return;
            }
            ASSERT_EQ(&shown, &menu);
            menuSteps(menu);
            // Steps that leave the menu open would keep DoModal from returning, so it is closed
            // here. The result 99 is not looked at.
            if (menu.isVisible())
                menu.EndDialog(99);
        });
        menu.DoModal();
    }

    TempDevice device;
    ManualClock clock;
    platform::MessageRecorder messages;
    platform::ScopedFakeSerialLine line;
    ScreensWithGpsTime screens;
};

TEST_F(GpsFromMenu, DateAndTimeButtonsOpenTheWindowWithoutTheGuard)
{
    Config("AutoRun=N\r\n");
    for (int button : {kDateButton, kTimeButton}) {
        SCOPED_TRACE(button);
        // The first pass has used up the sentence; rewinding lets the second button's window read
        // it again.
        line.readPosition = 0;
        // Both passes share one device and its log, so each checks for one more entry, not for a
        // total.
        const int before = int(RecordedClock(device).size());
        Run([&](CMainMenuDlg& menu) { EXPECT_TRUE(platform::PressControl(menu, button)); },
            [&](CGpsTimeDlg& gps) {
                // The first 100 ms bring the attempt that reads the sentence and fills the date
                // field; the next 100 ms close the window.
                clock.Advance(100);
                EXPECT_EQ(gps.GetDlgItemText(CGpsTimeDlg::kDateField), gpstest::BelievedDay());
                clock.Advance(100);
                EXPECT_FALSE(gps.isVisible()) << "closes itself";
            });
        EXPECT_EQ(RecordedClock(device).size(), before + 1);
    }
    EXPECT_EQ(screens.gpsWindows, 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GpsFromMenu, ExitStaysEnabledWhileTheWindowIsOpen)
{
    Config("AutoRun=N\r\n");
    CMainMenuDlg* open = nullptr;
    Run([&](CMainMenuDlg& menu) {
            // Set before the press, because gpsSteps runs inside it and looks at the menu through
            // this pointer.
            open = &menu;
            platform::PressControl(menu, kDateButton);
            EXPECT_TRUE(menu.Control(kExitButton).isEnabled());
            EXPECT_FALSE(menu.HasTimer(kExitGuardTimer));
        },
        [&](CGpsTimeDlg& gps) {
            EXPECT_TRUE(open->Control(kExitButton).isEnabled());
            // Return is pressed before the clock moves, so no attempt has run and the log stays
            // empty.
            EXPECT_TRUE(platform::PressControl(gps, CGpsTimeDlg::kReturn));
        });
    EXPECT_TRUE(RecordedClock(device).isEmpty());
}

TEST_F(GpsFromMenu, AutoGpsTimeOpensTheWindowAtStartUpBeforeTheCountdown)
{
    Config("AutoGpsTime=y\r\nAutoRun=NAVI\r\nAutoRunDelay=30\r\n");
    CMainMenuDlg* open = nullptr;
    // Starts as true so that the check after Run also fails if the GPS window never opens.
    bool countdownBeforeGps = true;
    Run([&](CMainMenuDlg& menu) {
            open = &menu;
            EXPECT_EQ(screens.gpsWindows, 0);
            // The window opens within this call, and its steps advance the same clock from inside
            // it.
            clock.Advance(500);
            EXPECT_EQ(screens.gpsWindows, 1);
            EXPECT_TRUE(menu.HasTimer(kCountdownTickTimer)) << "the countdown begins after the window";
        },
        [&](CGpsTimeDlg& gps) {
            countdownBeforeGps = open->HasTimer(kCountdownTickTimer);
            clock.Advance(200);
            EXPECT_FALSE(gps.isVisible());
        });
    EXPECT_FALSE(countdownBeforeGps);
    EXPECT_EQ(RecordedClock(device), QStringList{gpstest::BelievedIso()});

    // Without the flag the window stays shut at start-up.
    Config("AutoGpsTime=N\r\nAutoRun=N\r\n");
    Run([&](CMainMenuDlg&) { clock.Advance(2000); }, [](CGpsTimeDlg&) { ADD_FAILURE() << "opened"; });
    // The count carries over from the first run, so 1 means this run added none.
    EXPECT_EQ(screens.gpsWindows, 1);
}

TEST_F(GpsFromMenu, FixAtStartUpMovesTheDayAndNightSkinsToTheCar)
{
    // 14:00 UTC on 21 June: night in Seoul (the fallback place), afternoon
    // in Munich, where the receiver is.
    clock.SetNow(QDateTime(QDate(2026, 6, 21), QTime(14, 0), Qt::UTC).toLocalTime());
    for (const char* skin : {"Sunny", "Dark"})
        device.write(QStringLiteral("\\Storage Card\\VornDek\\Skin\\%1\\skin800x480.ini").arg(QLatin1String(skin)),
                     "[Main]\r\n");
    Config("AutoGpsTime=Y\r\nAutoRun=N\r\n[DayNight]\r\nMode=Auto\r\nDaySkin=Sunny\r\nNightSkin=Dark\r\n"
           "Latitude=37.5665\r\nLongitude=126.9780\r\n");
    QString skinBeforeFix;
    Run([&](CMainMenuDlg& menu) {
            // Read before the clock moves, while the configured coordinates still decide the skin.
            skinBeforeFix = menu.Skin().Name();
            clock.Advance(500);
            EXPECT_EQ(menu.Skin().Name(), QStringLiteral("Sunny")) << "the sun over Munich";
        },
        [&](CGpsTimeDlg&) { clock.Advance(200); });
    EXPECT_EQ(skinBeforeFix, QStringLiteral("Dark")) << "the sun over Seoul";
    // A separate store loaded from the device's file shows what was really saved, not what the
    // launcher holds in memory.
    CIniStore saved;
    saved.Load(nullptr, QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini"));
    // The sentence's 4807.038 N is 48 degrees and 7.038 minutes: 7.038 / 60 = 0.1173, stored with
    // five decimals as 48.11730.
    EXPECT_EQ(saved.Get(QStringLiteral("DayNight"), QStringLiteral("LastLatitude"), QString()), QStringLiteral("48.11730"));
    // Saving the position must leave the keys already in the file as they were.
    EXPECT_EQ(saved.Get(QStringLiteral("Main"), QStringLiteral("AutoGpsTime"), QString()), QStringLiteral("Y"));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
