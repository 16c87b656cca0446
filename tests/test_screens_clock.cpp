// The full-screen clock: its layout and texts as plain functions, and the
// screen itself driven on the controlled clock through its labels by id.

#include "TempDevice.h"
#include "test_screens_helpers.h"

#include "core/AppGlobals.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "toolkit/ModalDriver.h"
#include "screens/ClockDlg.h"
#include "screens/ClockFace.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>
#include <map>

using platform::ManualClock;

namespace {

// Expected texts hold Hangul and kanji, so the literals are decoded as UTF-8; fromLatin1 would
// turn each of their bytes into a character of its own.
QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The expected weekdays 월, M and 月 rest on this being a Monday, and several tests share it, so
// another date would mean new expectations in all of them.
const QDate kNewYear2007(2007, 1, 1); // a Monday

// ---- texts ----

TEST(ClockTexts, TwelveHourClockWithMidnightAsZero)
{
    // Midnight is hour 0 but noon stays 12, so the rule is not a plain hour % 12: 0 gives 0, 12
    // gives 12, 13 gives 1 and 23 gives 11. The hour has no leading zero, while minutes and
    // seconds keep two digits.
    const struct {
        QTime time;
        const char* shown;
        const char* halfDay;
    } cases[] = {
        {QTime(0, 5, 9), "0:05:09", "AM"},
        {QTime(11, 59, 59), "11:59:59", "AM"},
        {QTime(12, 0, 0), "12:00:00", "PM"},
        {QTime(13, 30, 0), "1:30:00", "PM"},
        {QTime(23, 0, 1), "11:00:01", "PM"},
    };
    for (const auto& c : cases) {
        // The locale is Korean, yet the expected half-day is the Latin AM or PM, so that text must
        // not come from the locale's own names.
        const ClockTexts texts = ClockTextsAt(QDateTime(kNewYear2007, c.time), QLocale(QStringLiteral("ko_KR")));
        EXPECT_EQ(texts.time, QString::fromLatin1(c.shown)) << c.shown;
        EXPECT_EQ(texts.halfDay, QString::fromLatin1(c.halfDay)) << c.shown;
    }
}

TEST(ClockTexts, DateWithTheFirstCharacterOfTheLocalesWeekday)
{
    // Month and day pad to two digits and the year to four, which is why 987 reads 0987. The
    // locale changes only the character in the brackets; the date's own order and dots stay the
    // same.
    const struct {
        QDate date;
        const char* locale;
        const char* text;
    } cases[] = {
        {kNewYear2007, "ko_KR", "2007.01.01(월)"},
        {QDate(2007, 3, 4), "ko_KR", "2007.03.04(일)"}, // a Sunday: the locale's seventh day name
        {QDate(2007, 3, 10), "ko_KR", "2007.03.10(토)"},
        {kNewYear2007, "en_US", "2007.01.01(M)"},
        {QDate(2007, 3, 4), "ja_JP", "2007.03.04(日)"},
        {QDate(987, 12, 31), "ko_KR", "0987.12.31(월)"},
    };
    for (const auto& c : cases) {
        const ClockTexts texts = ClockTextsAt(QDateTime(c.date, QTime(9, 0)), QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(texts.date, Q(c.text)) << c.text;
    }
}

// ---- layout and fonts ----

TEST(ClockLayout, FractionsOfTheScreenTruncated)
{
    // Each edge is cut to a whole pixel. At 320 wide the date's left edge is 0.08 * 320 = 25.6, so
    // 25; its right edge is 0.58 * 320 + 25 = 210.6, so 210, which leaves a width of 185.
    const struct {
        QSize screen;
        QRect date, halfDay, time;
    } cases[] = {
        {{320, 240}, {25, 9, 185, 31}, {28, 52, 57, 28}, {9, 86, 297, 93}},
        {{800, 480}, {64, 19, 464, 62}, {72, 105, 144, 57}, {24, 172, 744, 187}},
        // The right edge truncates after adding the truncated left edge:
        // 0.58 * 333 + 26 = 219.14 gives 219, a width of 193 (not trunc(193.14 + 0.64)).
        {{333, 251}, {26, 10, 193, 32}, {29, 55, 59, 30}, {9, 90, 309, 97}},
    };
    for (const auto& c : cases) {
        const ClockLabelRects rects = ClockLayout(c.screen.width(), c.screen.height());
        EXPECT_EQ(rects.date, c.date) << c.screen.width();
        EXPECT_EQ(rects.halfDay, c.halfDay) << c.screen.width();
        EXPECT_EQ(rects.time, c.time) << c.screen.width();
    }
}

TEST(ClockLayout, FontNarrowsOnlyAsMuchAsATextNeeds)
{
    QFont font = QApplication::font();
    font.setPixelSize(28);
    font.setBold(true);
    const QString date = Q("2007.12.29(토)");
    // The limits below are taken from the measured width, so the test holds whatever font the
    // machine provides.
    const int natural = QFontMetrics(font).horizontalAdvance(date);
    // A limit equal to the natural width must leave the font alone. The tightest case, six tenths,
    // still lies above the floor of 50, so the text can be made to fit in each of the four.
    const struct {
        int width;
        bool narrowed;
    } cases[] = {{natural + 10, false}, {natural, false}, {natural * 9 / 10, true}, {natural * 6 / 10, true}};
    for (const auto& c : cases) {
        const QFont fitted = FontFittingWidth(font, date, c.width);
        EXPECT_EQ(fitted.pixelSize(), 28) << "the height stays";
        // Qt reports a stretch of 0 when none has been set, which means normal width. Without the
        // second condition an untouched font would count as narrowed.
        EXPECT_EQ(fitted.stretch() < 100 && fitted.stretch() != 0, c.narrowed) << c.width;
        EXPECT_GE(fitted.stretch() == 0 ? 100 : fitted.stretch(), 50);
        EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(date), c.width) << c.width;
    }
    // Three pixels cannot hold the date at any permitted stretch. The floor wins over the limit
    // here, so a caller may get back a font whose text is still too wide.
    EXPECT_EQ(FontFittingWidth(font, date, 3).stretch(), 50) << "never below half width";
}

// ---- the screen ----

class ClockScreenTest : public ::testing::Test {
protected:
    // The clock starts one second before 0:05:09, so the first tick shows a time whose minutes and
    // seconds both need a leading zero.
    ClockScreenTest() : clock(QDateTime(kNewYear2007, QTime(0, 5, 8))) { SetScreenSize(320, 240); }
    // The screen size is set through a free function and is no member of the fixture, so the
    // destructor sets 800 by 480 again for the tests that follow.
    ~ClockScreenTest() override { SetScreenSize(800, 480); }

    // Each call builds a new screen, so a size or time set before it applies from the moment the
    // screen opens. The result is 99 when the steps leave the screen open.
    int Run(const std::function<void(CClockDlg&)>& steps) { return RunScreen(steps); }
    static QLabel& Label(CClockDlg& screen, int id) { return screen.ControlAs<QLabel>(id); }

    TempDevice device;
    ManualClock clock;
};

TEST_F(ClockScreenTest, FillsTheScreenAndShowsTheTimeFromTheFirstTick)
{
    Run([&](CClockDlg& screen) {
        EXPECT_EQ(screen.geometry(), QRect(0, 0, 320, 240));
        EXPECT_TRUE(screen.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(screen.Control(CClockDlg::kDateLabel).geometry(), QRect(25, 9, 185, 31));
        EXPECT_EQ(screen.Control(CClockDlg::kHalfDayLabel).geometry(), QRect(28, 52, 57, 28));
        EXPECT_EQ(screen.Control(CClockDlg::kTimeLabel).geometry(), QRect(9, 86, 297, 93));
        // Opening the screen fills in no text. The labels must be blank until the first tick, or
        // the template's placeholders would show for up to a second.
        for (int id : {CClockDlg::kDateLabel, CClockDlg::kHalfDayLabel, CClockDlg::kTimeLabel})
            EXPECT_EQ(screen.GetDlgItemText(id), QString()) << "the template's placeholder of " << id;
        // One millisecond short of the first tick nothing may have changed; the single millisecond
        // after it completes the second.
        clock.Advance(999);
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kTimeLabel), QString());
        clock.Advance(1);
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kDateLabel), Q("2007.01.01(월)"));
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kHalfDayLabel), QStringLiteral("AM"));
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kTimeLabel), QStringLiteral("0:05:09"));
        // Jumping to one second before noon makes the next tick land on 12:00:00, where the
        // half-day turns to PM and the hour must not become 0.
        clock.SetNow(QDateTime(kNewYear2007, QTime(11, 59, 59)));
        clock.Advance(1000);
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kHalfDayLabel), QStringLiteral("PM"));
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kTimeLabel), QStringLiteral("12:00:00"));
        clock.SetNow(QDateTime(kNewYear2007, QTime(13, 29, 59)));
        clock.Advance(1000);
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kTimeLabel), QStringLiteral("1:30:00"));
    });
}

TEST_F(ClockScreenTest, LargeFiguresOnlyFrom640By480)
{
    // Both sides must reach the limit: 639 by 480 and 640 by 479 each miss it by one pixel and get
    // the small figures.
    const struct {
        QSize screen;
        int date, halfDay, time;
    } cases[] = {
        {{640, 480}, 48, 60, 170},
        {{800, 480}, 48, 60, 170},
        {{640, 479}, 28, 30, 80},
        {{639, 480}, 28, 30, 80},
        {{320, 240}, 28, 30, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        const ClockFontHeights heights = ClockFonts(c.screen.width(), c.screen.height());
        EXPECT_EQ(heights.date, c.date);
        EXPECT_EQ(heights.halfDay, c.halfDay);
        EXPECT_EQ(heights.time, c.time);
        // This has to come before Run, which builds the screen and with it the fonts examined
        // below.
        SetScreenSize(c.screen.width(), c.screen.height());
        Run([&](CClockDlg& screen) {
            // The labels may carry a narrowed font, but narrowing leaves the pixel height alone,
            // so the heights can be compared directly with those from ClockFonts.
            const QFont dateFont = Label(screen, CClockDlg::kDateLabel).font();
            EXPECT_EQ(dateFont.pixelSize(), c.date);
            EXPECT_EQ(dateFont.weight(), QFont::Bold);
            EXPECT_EQ(Label(screen, CClockDlg::kHalfDayLabel).font().pixelSize(), c.halfDay);
            EXPECT_EQ(Label(screen, CClockDlg::kTimeLabel).font().pixelSize(), c.time);
        });
    }
}

TEST_F(ClockScreenTest, ATapAnywhereClosesIt)
{
    // Zero stands for the bare screen, which is pressed without an id; the other three are labels,
    // which must not swallow the tap.
    const int places[] = {0, CClockDlg::kDateLabel, CClockDlg::kHalfDayLabel, CClockDlg::kTimeLabel};
    for (int place : places) {
        SCOPED_TRACE(place);
        bool closedByTap = false;
        const int result = Run([&](CClockDlg& screen) {
            // One tick first, so that the tap has to stop a timer that has already been running.
            clock.Advance(1000);
            // A failed ASSERT leaves only this lambda, not the test. closedByTap then stays false
            // and the check after Run fails as well.
            ASSERT_TRUE(screen.isVisible());
            ASSERT_TRUE(place == 0 ? platform::PressControl(screen) : platform::PressControl(screen, place));
            // Visibility has to be read inside the steps, because RunModally closes a screen that
            // is still open once they return.
            closedByTap = !screen.isVisible();
            EXPECT_EQ(clock.ActiveTimers(), 0) << "the tick stops with the tap";
        });
        EXPECT_TRUE(closedByTap);
        EXPECT_EQ(result, 0);
    }
}

// Where the pixels of one exact colour lie in a picture.
QRect ColourBounds(const QImage& image, QRgb colour)
{
    // Grows from a null rectangle, pixel by pixel, and stays null if the colour is absent, which
    // callers see through isEmpty(). The mask drops the alpha byte. Only exact matches count, so
    // the blended pixels at the edges of smoothed letters fall outside the bounds.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(ClockScreenTest, LabelsSitAtTheirRectanglesOnWhite)
{
    // The widest texts: a two-digit hour and a full date.
    clock.SetNow(QDateTime(QDate(2007, 12, 29), QTime(12, 59, 58)));
    Run([&](CClockDlg& screen) {
        clock.Advance(1000);
        ASSERT_EQ(screen.GetDlgItemText(CClockDlg::kTimeLabel), QStringLiteral("12:59:59"));
        const QImage shot = screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The label rectangles are compared with picture pixels, which works only if the grab has
        // one pixel for each screen unit.
        ASSERT_EQ(shot.size(), QSize(320, 240));
        const struct {
            const char* what;
            QRgb colour;
            QRect rect;
            bool leftAligned;
        } labels[] = {
            {"date", qRgb(180, 180, 255), QRect(25, 9, 185, 31), true},
            {"AM/PM", qRgb(255, 120, 120), QRect(28, 52, 57, 28), false},
            {"time", qRgb(0, 0, 0), QRect(9, 86, 297, 93), false},
        };
        for (const auto& l : labels) {
            SCOPED_TRACE(l.what);
            const QRect ink = ColourBounds(shot, l.colour);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_TRUE(l.rect.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
            // The ink must end at least two pixels before the label's last column. For the date
            // that column is 25 + 185 - 1 = 209, so its ink may reach 207 at most; text that was
            // cut off would run up to the edge.
            EXPECT_LT(ink.right(), l.rect.right() - 1) << "the text is whole, not cut at the label's edge";
            // Glyph shapes and rounding shift the ink a little from the true centre, hence a few
            // pixels of tolerance here and in the horizontal checks.
            EXPECT_LE(std::abs(ink.center().y() - l.rect.center().y()), 3) << "vertically centred";
            if (l.leftAligned)
                EXPECT_LE(ink.left() - l.rect.left(), 4) << "starts at the left edge";
            else
                EXPECT_LE(std::abs(ink.center().x() - l.rect.center().x()), 3) << "centred";
        }
        EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 255, 255));
        EXPECT_EQ(shot.pixel(319, 239), qRgb(255, 255, 255));
        // The AM/PM label ends at x 84, the date ends at y 39 and the time starts at y 86, so this
        // point belongs to none of them.
        EXPECT_EQ(shot.pixel(150, 60), qRgb(255, 255, 255)) << "between the labels";
    });
}

// Counts the paints of the clock's labels.
class PaintCounter : public QObject {
public:
    // A label that was never painted has no entry, and operator[] then yields 0, so the checks
    // need no lookup first.
    std::map<QObject*, int> paints;

protected:
    // Returning false lets the event go on to the label; true would swallow the paint and leave
    // the label undrawn.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

TEST_F(ClockScreenTest, IdleScreenWakesOnceASecondAndRepaintsOnlyChangedLabels)
{
    Run([&](CClockDlg& screen) {
        EXPECT_EQ(clock.ActiveTimers(), 1);
        // The first tick fills all three blank labels. Its paints are worked off before the
        // filters go in, so they are not counted.
        clock.Advance(1000);
        QApplication::processEvents();
        PaintCounter counter;
        for (int id : {CClockDlg::kDateLabel, CClockDlg::kHalfDayLabel, CClockDlg::kTimeLabel})
            screen.Control(id).installEventFilter(&counter);
        QLabel* date = &Label(screen, CClockDlg::kDateLabel);
        QLabel* halfDay = &Label(screen, CClockDlg::kHalfDayLabel);
        QLabel* time = &Label(screen, CClockDlg::kTimeLabel);

        // Events are processed after each tick, because Qt merges pending updates of a widget into
        // one paint. Five ticks in a row could otherwise count as a single repaint.
        for (int second = 0; second < 5; ++second) {
            clock.Advance(1000);
            QApplication::processEvents();
        }
        EXPECT_EQ(counter.paints[time], 5);
        EXPECT_EQ(counter.paints[date], 0);
        EXPECT_EQ(counter.paints[halfDay], 0);
        EXPECT_EQ(clock.ActiveTimers(), 1);

        // Noon changes the half-day label; midnight the date as well.
        clock.SetNow(QDateTime(kNewYear2007, QTime(11, 59, 59)));
        // The tick at noon changes AM to PM but not the day, so the date label must still have no
        // paint.
        clock.Advance(1000);
        QApplication::processEvents();
        EXPECT_EQ(counter.paints[halfDay], 1);
        EXPECT_EQ(counter.paints[date], 0);
        // From one second before midnight the tick moves on to 2 January, a Tuesday, and the date
        // label gets its first and only counted paint.
        clock.SetNow(QDateTime(kNewYear2007, QTime(23, 59, 59)));
        clock.Advance(1000);
        QApplication::processEvents();
        EXPECT_EQ(counter.paints[date], 1);
        EXPECT_EQ(screen.GetDlgItemText(CClockDlg::kDateLabel), Q("2007.01.02(화)"));
        for (QLabel* label : {date, halfDay, time})
            label->removeEventFilter(&counter);
    });
}

// ---- the device's locale ----

TEST(ClockLocale, WeekdayFollowsTheDeviceProfileNeverTheHost)
{
    // An explicit Locale wins over the code page: 1252 alone gives en_US, but with Locale=ko_KR it
    // gives Korean. The key matches in lower case too, the text after the semicolon is dropped,
    // and de-DE is kept as written. An empty profile means ko_KR.
    const struct {
        const char* profile;
        const char* locale;
        const char* weekday; // of 1 January 2007
    } cases[] = {
        {"", "ko_KR", "월"},
        {"[Device]\nAnsiCodePage=949\n", "ko_KR", "월"},
        {"[Device]\nAnsiCodePage=1252\n", "en_US", "M"},
        {"[Device]\nAnsiCodePage=1252\nLocale=ko_KR\n", "ko_KR", "월"},
        {"[Device]\nLocale=ja_JP   ; Japanese\n", "ja_JP", "月"},
        {"[Device]\nlocale=de-DE\n", "de-DE", "M"},
    };
    // The host's own locale must not leak in.
    const QLocale hostDefault;
    // French weekdays start with an l, which matches none of the expected characters, so a use of
    // the default locale would show. The default holds for the whole process, so the previous one,
    // copied beforehand, is put back at the end.
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // Each case has a device of its own, which must exist before Device::Current() is asked
        // and goes away at the end of the round.
        TempDevice device(QString::fromUtf8(c.profile));
        EXPECT_EQ(platform::Device::Current().profile().locale, QString::fromLatin1(c.locale));
        const ClockTexts texts = ClockTextsAt(QDateTime(kNewYear2007, QTime(8, 0)), platform::Device::Current().locale());
        EXPECT_EQ(texts.date, QStringLiteral("2007.01.01(") + Q(c.weekday) + QStringLiteral(")"));
    }
    QLocale::setDefault(hostDefault);
}

} // namespace
