// The information screens reached from the real menu through the
// application's screens: the CLOCK and CALENDAR buttons, the logo's
// IMAGEVIEW and the automatic start of the slide show.

#include "TempDevice.h"
#include "test_screens_helpers.h"

#include "app/AppScreens.h"
#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "mainscreen/SkinOrder.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "screens/CalendarDlg.h"
#include "screens/ClockDlg.h"
#include "screens/ImageViewDlg.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const QString kProgramFolder = QStringLiteral("\\Storage Card\\VornDek");

// Finds a button by the section name the skin uses for it. The name must be one SkinIndexOfSection
// knows, since its result goes straight in as an index.
int ControlOf(const char* section)
{
    return SkinButtons()[SkinIndexOfSection(QString::fromLatin1(section))].controlId;
}

class ScreensFromTheMenu : public ::testing::Test {
protected:
    // Two seconds before 13:30, so one tick after opening the clock reads 1:29:59 PM.
    ScreensFromTheMenu() : clock(QDateTime(QDate(2007, 1, 1), QTime(13, 29, 58))) { SetScreenSize(800, 480); }

    void Config(const QStringList& lines)
    {
        // This only writes files and loads nothing, so it has to be called before Run. The skin
        // file's name carries the screen size set in the constructor.
        device.write(kProgramFolder + QStringLiteral("\\VornDek.ini"),
                     platform::codepage::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), 949));
        device.write(kProgramFolder + QStringLiteral("\\Skin\\Default\\skin800x480.ini"), "[Main]\r\n");
    }
    // Runs the menu; the steps drive it, then it is ended if still open.
    int Run(const std::function<void()>& steps) { return RunModally(menu, steps); }
    // False means that the press did not get through, as with a disabled button.
    bool Touch(const char* section) { return platform::PressControl(menu, ControlOf(section)); }

    TempDevice device;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    // The menu keeps using these screens, so they are declared before it: members are built in
    // this order and destroyed in reverse.
    CAppScreens screens;
    CMainMenuDlg menu{screens};
};

TEST_F(ScreensFromTheMenu, ClockButtonShowsTheClockAndATapClosesIt)
{
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=N")});
    int opened = 0;
    const int result = Run([&] {
        // RunModally's driver is busy with the menu, so a second one takes the dialog opened on
        // top of it. It must be in place before the button is touched.
        platform::ScopedModalDriver inner([&](CDialog& shown) {
            opened = shown.TemplateId();
            clock.Advance(1000);
            EXPECT_EQ(shown.GetDlgItemText(CClockDlg::kTimeLabel), QStringLiteral("1:29:59"));
            EXPECT_EQ(shown.GetDlgItemText(CClockDlg::kHalfDayLabel), QStringLiteral("PM"));
            EXPECT_TRUE(platform::PressControl(shown, CClockDlg::kTimeLabel));
        });
        // The clock is modal, so Touch returns only after the inner steps have closed it.
        ASSERT_TRUE(Touch("ButtonSmall4"));
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(Touch("ButtonSmall6")) << "the clock leaves EXIT alive";
    });
    EXPECT_EQ(opened, CClockDlg::kTemplateId);
    // The press on EXIT ended the menu. Had it not worked, RunModally would have closed the menu
    // with 99.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScreensFromTheMenu, CalendarReturnSitsOnExitWhichStaysDeadForThreeSeconds)
{
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=N")});
    int opened = 0;
    const int result = Run([&] {
        platform::ScopedModalDriver inner([&](CDialog& shown) {
            opened = shown.TemplateId();
            // The two buttons share one rectangle, so a second tap meant for the calendar would
            // hit EXIT and end the program. That is why EXIT stays disabled for a while after the
            // return.
            EXPECT_EQ(shown.Control(CCalendarDlg::kReturnButton).geometry(), menu.Control(kExitControl).geometry());
            EXPECT_FALSE(menu.Control(kExitControl).isEnabled());
            EXPECT_TRUE(platform::PressControl(shown, CCalendarDlg::kReturnButton));
        });
        ASSERT_TRUE(Touch("ButtonSmall3"));
        EXPECT_FALSE(Touch("ButtonSmall6")) << "the tap that closed the calendar";
        // The three seconds run from the calendar's closing: at 2999 ms EXIT is still dead, and
        // one millisecond later it works.
        clock.Advance(2999);
        EXPECT_FALSE(Touch("ButtonSmall6"));
        clock.Advance(1);
        EXPECT_TRUE(Touch("ButtonSmall6"));
    });
    EXPECT_EQ(opened, CCalendarDlg::kTemplateId);
    EXPECT_EQ(result, 0);
}

// The slide show from the countdown and from the logo button: the logo,
// then the first picture.
TEST_F(ScreensFromTheMenu, SlideShowFromTheCountdownAndFromTheLogo)
{
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    ASSERT_TRUE(logo.save(device.host(kProgramFolder + QStringLiteral("\\logo.bmp")), "BMP"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(20, 180, 40));
    ASSERT_TRUE(picture.save(device.host(QString::fromUtf8("\\Storage Card\\그림파일\\1.png")), "PNG"));
    // AutoRunDelay counts in seconds, and so does LogoDispTime, which the steps below wait out
    // with 2000 ms.
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=IMAGE"), QStringLiteral("AutoRunDelay=1"),
            QStringLiteral("[Image]"), QStringLiteral("LogoDispTime=2")});
    int shows = 0;
    Run([&] {
        platform::ScopedModalDriver inner([&](CDialog& shown) {
            ++shows;
            // A cast to a reference throws if another dialog has opened, so the steps cannot go on
            // with the wrong screen.
            auto& viewer = dynamic_cast<CImageViewDlg&>(shown);
            // Grabs the screen anew on each call. BMP and PNG keep colours exactly, so single
            // channels can be compared without tolerance.
            const auto middle = [&] { return QColor(viewer.grab().toImage().pixel(400, 240)); };
            EXPECT_EQ(viewer.image->Name().Text(), kProgramFolder + QStringLiteral("\\logo.bmp"));
            EXPECT_EQ(middle().red(), 200);
            clock.Advance(2000);
            EXPECT_EQ(middle().green(), 180);
            EXPECT_TRUE(platform::PressControl(shown));
        });
        clock.Advance(1499);
        EXPECT_EQ(shows, 0);
        // The countdown opens the show from within this call. The inner steps, with their own
        // Advance of 2000, run to the end before it returns.
        clock.Advance(1);
        EXPECT_EQ(shows, 1) << "500 ms start-up, then the 1 s countdown";
        ASSERT_TRUE(Touch("ButtonLogo"));
        EXPECT_EQ(shows, 2);
    });
}

} // namespace
