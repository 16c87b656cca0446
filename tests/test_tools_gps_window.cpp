// The GPS time window on a scripted line: its timers (first attempt after
// 100 ms, retries every 1000 ms, closing 100 ms after a success), Return
// between attempts, the port and speed read from the configuration, the
// success and failure texts and the colours, and every text in a place
// that holds it at every screen size and in every language.

#include "test_tools_gps_helpers.h"
#include "text_cuts.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "platform/Clock.h"
#include "resources/GpsTexts.h"
#include "toolkit/Language.h"
#include "tools/GpsLayout.h"
#include "toolkit/MessageBox.h"
#include "platform/SerialPortFake.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

using gpstest::Q;
using gpstest::RecordedClock;
using gpstest::RunGpsWindow;
using gpstest::UseGpsConfig;
using platform::ManualClock;
using platform::ScopedFakeSerialLine;

namespace {

// The sentence a successful attempt reads. The tests below tie it to fixed results: the recorded
// clock text gpstest::BelievedIso(), the time 12:35:19 UTC and, where the position is saved,
// 48.11730 and 11.51667.
const QByteArray kWorked = gpstest::BelievedSentence();

// Members are built in the order they are declared and destroyed in reverse, so the device
// outlives the clock and the line. SetUp runs after they are built, so the configuration is put in
// place with the temporary device already standing. Without arguments the port comes out as COM2:,
// as the first test's failure text shows.
class GpsWindow : public ::testing::Test {
protected:
    void SetUp() override { UseGpsConfig(); }

    TempDevice device;
    ManualClock clock;
    ScopedFakeSerialLine line;
};

// Time moves through clock.Advance, so the boundaries are checked from both sides: 99 ms then 1,
// 999 then 1. Attempts fall at 100, 1100 and 2100 ms after opening, and the window closes at 2200.
TEST_F(GpsWindow, RetriesEverySecondUntilTheClockIsSetThenClosesItself)
{
    // A line that refuses to open still records the name asked for, so openedNames counts the
    // failed attempts too.
    line.opens = false;
    bool closedByItself = false;
    const int result = RunGpsWindow([&](CGpsTimeDlg& w) {
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("접속중..."));
        clock.Advance(99);
        EXPECT_TRUE(line.openedNames.isEmpty());
        clock.Advance(1);
        EXPECT_EQ(line.openedNames.size(), 1);
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 접속실패\r\n[COM2:]"));
        clock.Advance(999);
        EXPECT_EQ(line.openedNames.size(), 1);
        clock.Advance(1);
        EXPECT_EQ(line.openedNames.size(), 2);

        // Changed between the second and the third attempt: the line now opens and has a sentence
        // waiting, so the attempt due 1000 ms later is the first that can succeed.
        line.opens = true;
        line.incoming = kWorked;
        clock.Advance(1000);
        EXPECT_EQ(line.openedNames.size(), 3);
        // The whole attempt, opening, reading and setting the clock, is over when Advance returns,
        // so its effects can be checked without waiting.
        EXPECT_EQ(RecordedClock(device), QStringList{gpstest::BelievedIso()});
        // The fields take the place of the status and show what was set.
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kStatusText).isHidden());
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kStatusCaption).isHidden());
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kDateField).isVisible());
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kTimeField).isVisible());
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kDateField), gpstest::BelievedDay());
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kTimeField), QStringLiteral("12:35:19 UTC"));
        // The status text is updated although its control is hidden by now; GetDlgItemText reads
        // it all the same.
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 수신 완료"));
        // The attempt timer is gone while the window stays up for another 100 ms, so the closing
        // does not hang on that timer.
        EXPECT_FALSE(w.HasTimer(CGpsTimeDlg::kAttemptTimer));
        clock.Advance(99);
        EXPECT_TRUE(w.isVisible());
        clock.Advance(1);
        // Noted inside the body, because once RunGpsWindow has returned the window is gone
        // whatever ended it.
        closedByItself = !w.isVisible();
        // No attempt follows a success.
        clock.Advance(5000);
        // 5000 ms would hold five more attempts at the pace of 1000 ms, so a count still at three
        // shows that the retries ended.
        EXPECT_EQ(line.openedNames.size(), 3);
    });
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(clock.ActiveTimers(), 0);
    EXPECT_EQ(RecordedClock(device).size(), 1);
}

TEST_F(GpsWindow, ReturnBetweenAttemptsClosesWithoutSettingTheClock)
{
    const int result = RunGpsWindow([&](CGpsTimeDlg& w) {
        // The line has nothing to read here, so the attempt at 100 ms ends without a time and the
        // next one is pending. That is the state in which Return is pressed.
        clock.Advance(100);
        EXPECT_EQ(line.openedNames.size(), 1);
        EXPECT_TRUE(w.HasTimer(CGpsTimeDlg::kAttemptTimer));
        EXPECT_TRUE(platform::PressControl(w, CGpsTimeDlg::kReturn));
        // The timer must be gone as soon as the press has been handled, not just when the modal
        // loop has returned.
        EXPECT_FALSE(w.HasTimer(CGpsTimeDlg::kAttemptTimer));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(clock.ActiveTimers(), 0);
    // Time runs on past the window's end: a timer left behind would open the port again and raise
    // the count.
    clock.Advance(5000);
    EXPECT_EQ(line.openedNames.size(), 1);
    EXPECT_TRUE(RecordedClock(device).isEmpty());
}

TEST_F(GpsWindow, PortAndSpeedComeFromTheConfigurationAtEachAttempt)
{
    // A port may be written in small letters and is opened in capitals, com3: as COM3:. COM9:,
    // COM3 without its colon and COM3: after a blank fall back to COM2:. A speed counts by its
    // leading digits, 4800 bps as 4800, while 300, fast and -9600 end up as 9600. An empty and a
    // null setting give both defaults.
    struct Case {
        QString port;
        QString speed;
        const char* opened;
        int applied;
    } cases[] = {
        {QStringLiteral("com3:"), QStringLiteral("19200"), "COM3:", 19200},
        {QStringLiteral("COM9:"), QStringLiteral("300"), "COM2:", 9600},
        {QStringLiteral(""), QStringLiteral(""), "COM2:", 9600},
        {QString(), QString(), "COM2:", 9600},
        {QStringLiteral("COM1:"), QStringLiteral("14400"), "COM1:", 14400},
        {QStringLiteral("COM8:"), QStringLiteral("4800 bps"), "COM8:", 4800},
        {QStringLiteral("COM3"), QStringLiteral("fast"), "COM2:", 9600},
        {QStringLiteral(" COM3:"), QStringLiteral("-9600"), "COM2:", 9600},
    };
    for (const Case& c : cases) {
        UseGpsConfig(c.port, c.speed);
        // The line is shared by the cases, so its records are emptied first; a case then expects
        // exactly one opening.
        line.openedNames.clear();
        line.applied.clear();
        RunGpsWindow([&](CGpsTimeDlg& w) {
            clock.Advance(100);
            // Closing here, before another 1000 ms have passed, keeps the case to a single
            // attempt.
            w.EndDialog(0);
        });
        EXPECT_EQ(line.openedNames, QStringList{QString::fromLatin1(c.opened)}) << c.port.toStdString();
        // An ASSERT, since the next line reads element 0 and must not run on an empty record.
        ASSERT_EQ(line.applied.size(), 1u) << c.port.toStdString();
        EXPECT_EQ(line.applied[0].speed, c.applied) << c.speed.toStdString();
    }
    // A value saved while the window is open takes effect at the next attempt.
    UseGpsConfig(QStringLiteral("COM4:"));
    line.openedNames.clear();
    RunGpsWindow([&](CGpsTimeDlg& w) {
        // The first attempt at 100 ms takes COM4:. With nothing to read it leaves a retry due at
        // 1100 ms, and the port changed in between is the one that retry opens.
        clock.Advance(100);
        MainConfig().Set(QStringLiteral("Main"), QStringLiteral("GpsPort"), QStringLiteral("COM6:"));
        clock.Advance(1000);
        w.EndDialog(0);
    });
    // The inner parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(line.openedNames, (QStringList{QStringLiteral("COM4:"), QStringLiteral("COM6:")}));
}

TEST_F(GpsWindow, ClockThatCannotBeRecordedShowsTheFailureAndRetries)
{
    // The device's clock sink cannot be written: a folder stands in its way.
    ASSERT_TRUE(QDir().mkpath(device.root() + QStringLiteral("/clock.log")));
    // One sentence for each of the two attempts: what the first has read is not offered again, so
    // the second needs its own to get as far as setting the clock.
    line.incoming = kWorked + kWorked;
    RunGpsWindow([&](CGpsTimeDlg& w) {
        clock.Advance(100);
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 시간설정 실패"));
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kStatusText).isVisible());
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kDateField).isHidden());
        // The port is released although setting the clock failed, so the retry can open it anew.
        EXPECT_FALSE(line.open);
        clock.Advance(1000);
        EXPECT_EQ(line.openedNames.size(), 2);
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 시간설정 실패"));
        // A failure starts no closing delay: 1000 ms after the first one the window still exists,
        // and the test has to end it.
        EXPECT_TRUE(w.HasWindow());
        w.EndDialog(0);
    });
}

// The position of the fix that set the clock is kept for the day and night
// skins: only while they are on, and only after a move of more than 10 km.
TEST_F(GpsWindow, PositionIsSavedWhileTheSkinsFollowTheSunAndTheCarMoved)
{
    // A path on the device; device.host turns it into the path on the machine that runs the test,
    // which QFile needs.
    const QString file = config::FilePath();
    // The recorded longitude equals that of the fix, so the latitude alone makes the distance.
    // From 48.14430 to 48.11730 is 0.027 degrees, about 3 km and under the limit of 10; from
    // 37.56650 it is over 10 degrees, more than 1000 km. The void fix still sets the clock, so the
    // time of a sentence is used where its position is not.
    struct Case {
        const char* name;
        const char* mode;
        const char* lastLatitude; // null: none recorded
        QByteArray incoming;
        bool saved;
    } cases[] = {
        {"first fix", "Auto", nullptr, kWorked, true},
        {"moved far", "Night", "37.56650", kWorked, true},
        {"moved 3 km", "Auto", "48.14430", kWorked, false},
        {"mode off", "Off", nullptr, kWorked, false},
        {"void fix", "Auto", nullptr, gpstest::BelievedSentence("GP", 'V'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file's existence is the sign that a save took place, so none may be left from the
        // case before. Set by itself writes nothing to disk.
        QFile::remove(device.host(file));
        UseGpsConfig(QStringLiteral("COM2:"));
        MainConfig().Set(QStringLiteral("DayNight"), QStringLiteral("Mode"), QString::fromLatin1(c.mode));
        if (c.lastLatitude) {
            MainConfig().Set(QStringLiteral("DayNight"), QStringLiteral("LastLatitude"), QString::fromLatin1(c.lastLatitude));
            MainConfig().Set(QStringLiteral("DayNight"), QStringLiteral("LastLongitude"), QStringLiteral("11.51667"));
        }
        line.incoming = c.incoming;
        // Back to the start of the incoming bytes; the shared line would otherwise go on where the
        // previous case stopped reading.
        line.readPosition = 0;
        // The recorded settings pile up across the cases, so the check is for one more than
        // before, not for a fixed number.
        const qsizetype clockSettings = RecordedClock(device).size();
        // 100 ms to the first attempt and 100 ms to the closing, so the window ends by itself.
        RunGpsWindow([&](CGpsTimeDlg&) { clock.Advance(200); });
        ASSERT_EQ(RecordedClock(device).size(), clockSettings + 1) << "the clock was set";
        EXPECT_EQ(QFile::exists(device.host(file)), c.saved);
        if (!c.saved)
            continue;
        // Read into a fresh store, so that the values come from the file and not from what
        // MainConfig() holds in memory.
        CIniStore saved;
        saved.Load(nullptr, file);
        EXPECT_EQ(saved.Get(QStringLiteral("DayNight"), QStringLiteral("LastLatitude"), QString()), QStringLiteral("48.11730"));
        EXPECT_EQ(saved.Get(QStringLiteral("DayNight"), QStringLiteral("LastLongitude"), QString()), QStringLiteral("11.51667"));
        EXPECT_EQ(saved.Get(QStringLiteral("Main"), QStringLiteral("GpsPort"), QString()), QStringLiteral("COM2:"))
            << "the rest of the configuration is saved with it";
    }
}

// The window shows no message box: a configuration file that could not be
// read is not saved over, and one that cannot be written stays as it was,
// both without a word; the clock is set all the same and the position
// waits in memory for the next fix.
TEST_F(GpsWindow, APositionThatCannotBeSavedLeavesTheFileAndShowsNoBox)
{
    const QString file = config::FilePath();
    const QByteArray kReadOnly = "[Main]\r\nGpsPort=COM2:\r\n[DayNight]\r\nMode=Auto\r\n";
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "a folder in its place" : "read-only");
        platform::MessageRecorder messages;
        const QString host = device.host(file);
        // The first turn leaves a folder at this path and the second needs a file, so both kinds
        // are cleared away.
        QDir(host).removeRecursively();
        QFile::remove(host);
        if (unreadable)
            ASSERT_TRUE(QDir().mkpath(host));
        else
            device.write(file, kReadOnly);
        // The fix of the first turn stays in memory as the last position. Without a new store the
        // second turn would count as no move, nothing would be saved, and the file would be
        // unchanged for the wrong reason.
        MainConfig() = CIniStore();
        MainConfig().Load(nullptr, file);
        ASSERT_EQ(MainConfig().LoadFailed(), unreadable);
        if (!unreadable)
            ASSERT_TRUE(QFile::setPermissions(host, QFileDevice::ReadOwner));
        // Messages shown while loading do not count; from here on the record holds just what the
        // window causes.
        messages.shown.clear();
        // After a failed load the store has no mode from the file, so it is set by hand and the
        // position is due for saving in both turns.
        MainConfig().Set(QStringLiteral("DayNight"), QStringLiteral("Mode"), QStringLiteral("Auto"));
        line.incoming = kWorked;
        line.readPosition = 0;
        const qsizetype clockSettings = RecordedClock(device).size();
        RunGpsWindow([&](CGpsTimeDlg&) { clock.Advance(200); });
        EXPECT_EQ(RecordedClock(device).size(), clockSettings + 1) << "the clock was set";
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(MainConfig().Get(QStringLiteral("DayNight"), QStringLiteral("LastLatitude"), QString()),
                  QStringLiteral("48.11730"));
        // The obstacle itself must survive: the folder is still a folder, and the read-only file
        // holds the same bytes, without the new position.
        if (unreadable)
            EXPECT_TRUE(QFileInfo(host).isDir());
        else
            EXPECT_EQ(device.read(file), kReadOnly);
    }
}

TEST_F(GpsWindow, LooksAsItsTemplateAndColoursSay)
{
    RunGpsWindow([&](CGpsTimeDlg& w) {
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusCaption), Q("상태:"));
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kDateField).isHidden());
        EXPECT_TRUE(w.Control(CGpsTimeDlg::kTimeField).isHidden());
        for (int id : {CGpsTimeDlg::kDateField, CGpsTimeDlg::kTimeField}) {
            const QFont font = w.Control(id).font();
            EXPECT_EQ(font.pixelSize(), 18) << id;
            EXPECT_EQ(font.weight(), QFont::Bold) << id;
        }
        auto& back = w.ControlAs<CIconButton>(CGpsTimeDlg::kReturn);
        EXPECT_TRUE(back.text().isEmpty());
        // The three backgrounds are the same white, so the button keeps its ground when it is
        // hovered or focused.
        for (quint8 slot : {CIconButton::HoverBackground, CIconButton::NormalBackground, CIconButton::FocusBackground})
            EXPECT_EQ(back.Colour(slot), 0xFFFFFFu) << int(slot);
        EXPECT_FALSE(w.ControlAs<QLabel>(CGpsTimeDlg::kRadarPicture).pixmap().isNull());

        // Small and centred, not full-screen.
        EXPECT_LT(w.width(), 400);
        EXPECT_GT(w.x(), 0);

        const QImage shot = w.grab().toImage();
        // A point in the middle, three pixels above the lower edge and clear of the controls, so
        // it shows the window's own ground.
        EXPECT_EQ(shot.pixelColor(w.width() / 2, w.height() - 3), QColor(225, 186, 139));
        const QWidget& status = w.Control(CGpsTimeDlg::kStatusText);
        EXPECT_EQ(status.palette().color(status.backgroundRole()), QColor(Qt::white));
        // The palette says which colours are asked for; the scan below checks that they are really
        // drawn.
        EXPECT_EQ(status.palette().color(status.foregroundRole()), QColor(0, 0, 255));
        // Some of the status text is drawn in blue on white.
        bool blue = false;
        // QRect's bottom() and right() are the last row and column inside, hence <= in the loops.
        // A pixel passes with blue above 200 and red below 100, so the white ground, with red at
        // 255, does not count, while softened edges of the letters may.
        const QRect area = status.geometry();
        for (int y = area.top(); y <= area.bottom() && !blue; ++y)
            for (int x = area.left(); x <= area.right() && !blue; ++x)
                blue = shot.pixelColor(x, y).blue() > 200 && shot.pixelColor(x, y).red() < 100;
        EXPECT_TRUE(blue);
        w.EndDialog(0);
    });
}

TEST_F(GpsWindow, EveryTextHasAPlaceOfItsOwnThatHoldsItAtEverySizeAndInEveryLanguage)
{
    UseGpsConfig(QStringLiteral("COM8:"));
    const QSize screens[] = {{320, 240}, {480, 272}, {800, 480}, {1024, 600}};
    for (const char* locale : {"ko_KR", "en_US", "en_XA"}) {
        const platform::ScopedLanguage language(QString::fromLatin1(locale));
        // Built anew for each language while ScopedLanguage is in force, because translate() looks
        // a text up when it is called. The port is appended with its closing bracket, as in the
        // failure text of the first test.
        const QStringList statuses = {
            QCoreApplication::translate("dialog 195", "접속중..."), texts::kGpsConnecting,
            texts::kGpsOpenFailed + QStringLiteral("COM8:]"), texts::kGpsConnected, texts::kGpsSetupFailed,
            texts::kGpsReceiving, texts::kGpsAnalysing, texts::kGpsClockFailed, texts::kGpsDone};
        for (const QSize screen : screens) {
            SCOPED_TRACE(testing::Message() << locale << " " << screen.width() << "x" << screen.height());
            // Set before the window opens, so that it is laid out for this size.
            SetScreenSize(screen.width(), screen.height());
            RunGpsWindow([&](CGpsTimeDlg& w) {
                EXPECT_TRUE(QRect(QPoint(), screen).contains(w.geometry())) << "window off the screen";
                const QRect box = w.Control(CGpsTimeDlg::kStatusBox).geometry();
                const QRect caption = w.Control(CGpsTimeDlg::kStatusCaption).geometry();
                const QRect status = w.Control(CGpsTimeDlg::kStatusText).geometry();
                EXPECT_FALSE(caption.intersects(status)) << "the caption runs into the status";
                for (const QRect& inside : {caption, status})
                    EXPECT_TRUE(box.contains(inside)) << "a text outside its box";
                EXPECT_FALSE(box.intersects(w.Control(CGpsTimeDlg::kReturn).geometry()));
                for (const QString& text : statuses) {
                    // The clock stands still in this body, so no attempt runs and no timer
                    // overwrites the texts put in by hand.
                    w.SetDlgItemText(CGpsTimeDlg::kStatusText, text);
                    for (const textcuts::Cut& cut : textcuts::CutTexts(w))
                        ADD_FAILURE() << cut.Describe().toStdString();
                }
                // After a success: the date and the time, each on its line.
                w.ShowControl(CGpsTimeDlg::kStatusCaption, false);
                w.ShowControl(CGpsTimeDlg::kStatusText, false);
                // Filled in by hand in place of a real success: date and time stand where the
                // status was, and both must hold their text uncut.
                w.SetDlgItemText(CGpsTimeDlg::kDateField, QStringLiteral("2027-03-23"));
                w.SetDlgItemText(CGpsTimeDlg::kTimeField, QStringLiteral("12:35:19 UTC"));
                w.ShowControl(CGpsTimeDlg::kDateField, true);
                w.ShowControl(CGpsTimeDlg::kTimeField, true);
                for (const textcuts::Cut& cut : textcuts::CutTexts(w))
                    ADD_FAILURE() << cut.Describe().toStdString();
                EXPECT_FALSE(w.Control(CGpsTimeDlg::kDateField).geometry().intersects(w.Control(CGpsTimeDlg::kTimeField).geometry()));
                w.EndDialog(0);
            });
        }
    }
    // The screen size outlives the test, so it is put back for those that follow in the same
    // process.
    SetScreenSize(800, 480);
}

} // namespace

namespace {

// The template's places at 800 x 480 (base units 6).
const gpslayout::Places kAt800{QSize(225, 102), QRect(6, 6, 66, 66),   QRect(78, 6, 141, 66), QRect(84, 15, 33, 15),
                               QRect(117, 15, 96, 48), QRect(84, 18, 129, 21), QRect(84, 42, 129, 21),
                               QRect(195, 75, 24, 24)};

// A status of `characters` characters 10 px wide, 20 px lines, wrapped anywhere.
std::function<QSize(int)> StatusOf(int characters)
{
    return [characters](int width) {
        // At least one character to a line, so that a width under 10 px does not lead to a
        // division by zero below.
        const int perLine = std::max(1, width / 10);
        // Rounded up. 18 characters in 65 px give 6 a line and 3 lines, a size of 60 x 60; in 90
        // px they give 9 a line and 2 lines, 90 x 40.
        const int lines = (characters + perLine - 1) / perLine;
        return QSize(std::min(characters, perLine) * 10, lines * 20);
    };
}

} // namespace

TEST(GpsLayout, TextsThatFitKeepTheirPlacesAndLongerOnesGrowTheWindowWiderThenHigher)
{
    struct Case {
        const char* what;
        QSize caption;
        int statusCharacters;
        int widest;
        QSize window;   // expected
    };
    // 40 characters in two lines take 200 px, so the window goes from 225 to 333 px. With the
    // widest set to 225 it can grow downwards only: 9 a line make 5 lines, 100 px, and the height
    // goes from 102 to 151.
    const Case cases[] = {
        {"all fit", {30, 15}, 9, 720, {225, 102}},
        // Three lines in the 65 px right of the caption, two in 90.
        {"a wide caption, the status wider", {60, 15}, 18, 720, {250, 102}},
        // Two lines of 20 characters.
        {"a long status, wider only", {30, 15}, 40, 720, {333, 102}},
        // Five lines of 9 characters: 49 px below the box.
        {"no room to widen: higher", {30, 15}, 40, 225, {225, 151}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gpslayout::Needs needs{c.caption, StatusOf(c.statusCharacters), QSize(120, 21), 4, c.widest};
        const gpslayout::Places laid = gpslayout::LayOut(kAt800, needs);
        EXPECT_EQ(laid.window, c.window);
        EXPECT_GT(laid.status.left(), laid.caption.right());
        // The size is asked for again at the width finally given, since the height of a wrapped
        // text depends on its width; both directions must hold for the text to fit.
        EXPECT_GE(laid.status.height(), needs.statusSize(laid.status.width()).height());
        EXPECT_LE(needs.statusSize(laid.status.width()).width(), laid.status.width());
        EXPECT_TRUE(laid.box.contains(laid.status));
        // What stood right of and below the box moves with it.
        EXPECT_EQ(laid.back.topLeft() - kAt800.back.topLeft(), QPoint(laid.window.width() - 225, laid.window.height() - 102));
        // QRect::right() is the last column inside, here 78 + 141 - 1 = 218, so the margin that
        // must stay the same is 225 - 218 = 7.
        EXPECT_EQ(laid.window.width() - laid.box.right(), kAt800.window.width() - kAt800.box.right());
    }
}
