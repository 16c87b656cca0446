// The calendar screen: the calendar's place as a plain function, and the
// screen on two screen sizes with its Return button on the EXIT rectangle.

#include "TempDevice.h"
#include "test_screens_helpers.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "platform/Clock.h"
#include "toolkit/ModalDriver.h"
#include "screens/CalendarDlg.h"
#include "screens/CalendarLayout.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

namespace {

TEST(CalendarLayout, RightAndBottomMarginsEqualTheLeftOne)
{
    const struct {
        QRect place;
        QSize screen;
        int topAtLeast; // below Return's touch area
        QRect expected;
    } cases[] = {
        {{11, 44, 249, 150}, {800, 480}, 0, {11, 44, 778, 425}},
        {{5, 22, 125, 75}, {320, 240}, 0, {5, 22, 310, 213}},
        {{0, 10, 5, 5}, {480, 272}, 0, {0, 10, 480, 262}},
        {{5, 22, 125, 75}, {480, 272}, 36, {5, 36, 470, 231}},
        {{11, 44, 249, 150}, {800, 480}, 40, {11, 44, 778, 425}},
    };
    for (const auto& c : cases) {
        const QRect place = CalendarPlace(c.place, c.screen.width(), c.screen.height(), c.topAtLeast);
        EXPECT_EQ(place, c.expected) << c.screen.width();
        EXPECT_EQ(c.screen.width() - (place.x() + place.width()), place.x());
        EXPECT_EQ(c.screen.height() - (place.y() + place.height()), place.x());
    }
}

class CalendarScreenTest : public ::testing::Test {
protected:
    // The size and the rectangle outlive the dialog, so they are put back here, which also happens
    // when an assertion ends a test early.
    ~CalendarScreenTest() override
    {
        SetScreenSize(800, 480);
        SetReturnRect(QRect());
    }

    int Run(const std::function<void(CCalendarDlg&)>& steps) { return RunScreen(steps); }

    TempDevice device;
    // A fixed date keeps the month shown independent of the day the tests run.
    platform::ManualClock clock{QDateTime(QDate(2007, 3, 4), QTime(9, 0))};
};

TEST_F(CalendarScreenTest, FillsTheScreenWithEqualMarginsOnTwoSizes)
{
    const struct {
        QSize screen;
        QRect returnRect;
        QRect calendar; // the template's 7, 29 in pixels, then the margins
    } cases[] = {
        // The template's top (44, 22) lies inside Return's touch area (48 and
        // 26 px): the calendar starts below it.
        {{800, 480}, {776, 8, 21, 21}, {11, 48, 778, 421}},
        {{320, 240}, {308, 4, 11, 11}, {5, 26, 310, 209}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        SetScreenSize(c.screen.width(), c.screen.height());
        SetReturnRect(c.returnRect);
        Run([&](CCalendarDlg& screen) {
            EXPECT_EQ(screen.geometry(), QRect(QPoint(0, 0), c.screen));
            EXPECT_TRUE(screen.windowFlags() & Qt::FramelessWindowHint);
            QWidget& calendar = screen.Control(CCalendarDlg::kCalendar);
            EXPECT_TRUE(qobject_cast<QCalendarWidget*>(&calendar));
            EXPECT_EQ(calendar.geometry(), c.calendar);
            EXPECT_TRUE(calendar.isVisible());
            EXPECT_EQ(screen.Control(CCalendarDlg::kReturnButton).geometry(), c.returnRect);
        });
    }
}

TEST_F(CalendarScreenTest, WhiteScreenAndAFlatReturnButtonWithTheRedCross)
{
    SetScreenSize(800, 480);
    SetReturnRect(QRect(776, 8, 21, 21));
    Run([&](CCalendarDlg& screen) {
        auto& back = screen.ControlAs<CIconButton>(CCalendarDlg::kReturnButton);
        EXPECT_EQ(back.text(), QString());
        EXPECT_TRUE(back.IsFlat());
        for (quint8 slot : {CIconButton::HoverBackground, CIconButton::NormalBackground, CIconButton::FocusBackground})
            EXPECT_EQ(back.Colour(slot), 0xFFFFFFu) << int(slot);
        const QImage shot = screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The calendar covers x 11 to 788 and y 44 to 468, so these three points lie left of,
        // above and below it.
        EXPECT_EQ(shot.pixel(3, 3), qRgb(255, 255, 255)) << "the margin";
        EXPECT_EQ(shot.pixel(400, 20), qRgb(255, 255, 255)) << "above the calendar";
        EXPECT_EQ(shot.pixel(5, 475), qRgb(255, 255, 255)) << "below the calendar";
        int red = 0;
        // The loops cover the 21x21 Return rectangle, 441 pixels. White fails the green limit, so
        // only the icon's red is counted.
        for (int y = 8; y < 29; ++y)
            for (int x = 776; x < 797; ++x)
                red += qRed(shot.pixel(x, y)) > 180 && qGreen(shot.pixel(x, y)) < 90;
        EXPECT_GT(red, 40) << "the icon's red square in the Return rectangle";
    });
}

TEST_F(CalendarScreenTest, BrowsingStaysAndReturnClosesIt)
{
    SetScreenSize(800, 480);
    SetReturnRect(QRect(776, 8, 21, 21));
    const int result = Run([&](CCalendarDlg& screen) {
        auto& calendar = screen.ControlAs<QCalendarWidget>(CCalendarDlg::kCalendar);
        calendar.setSelectedDate(calendar.selectedDate().addDays(3));
        calendar.showNextMonth();
        EXPECT_TRUE(screen.isVisible()) << "browsing stays";
        // A failed ASSERT leaves only this lambda; the check of the result below still runs.
        ASSERT_TRUE(platform::PressControl(screen, CCalendarDlg::kReturnButton));
        EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_EQ(result, 0);
}

TEST(CalendarScreen, OpensOnTheDevicesTodayInTheDevicesLanguage)
{
    const struct {
        const char* profile;
        const char* locale;
    } cases[] = {{"", "ko_KR"}, {"[Device]\nLocale=en_US\n", "en_US"}};
    // One minute before midnight, so a time shifted forward even slightly would select 5 March.
    platform::ManualClock clock(QDateTime(QDate(2007, 3, 4), QTime(23, 59)));
    for (const auto& c : cases) {
        // Made anew for each case, so that the screen opens under that case's profile; the empty
        // one yields ko_KR.
        TempDevice device(QString::fromLatin1(c.profile));
        RunScreen<CCalendarDlg>([&](CCalendarDlg& screen) {
            auto& calendar = screen.ControlAs<QCalendarWidget>(CCalendarDlg::kCalendar);
            EXPECT_EQ(calendar.locale().name(), QString::fromLatin1(c.locale));
            EXPECT_EQ(calendar.selectedDate(), QDate(2007, 3, 4));
            EXPECT_EQ(calendar.monthShown(), 3);
        });
    }
}

} // namespace
