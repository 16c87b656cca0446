// Day and night skins: the schedule's choice for the sun at a place, and
// the menu following it on the controlled clock (switching in place at
// sunset and sunrise, waiting for screens and edit mode, the DAYNIGHT
// action, a new GPS position or clock, and the mode Off doing nothing).

#include "test_mainscreen_fixture.h"

#include "controls/SkinButton.h"
#include "core/DayNightSettings.h"
#include "core/SunTimes.h"
#include "mainscreen/DayNightBrightness.h"
#include "mainscreen/DayNightSchedule.h"
#include "platform/Backlight.h"
#include "resources/LevelTexts.h"

#include <QFile>

namespace {

// Checks the day and night skins at three depths: the schedule asked directly for chosen moments,
// the whole menu run modally on a controlled clock, and the brightness that goes with each half of
// the day. Expected times come from the same sun calculation that the schedule uses, so the tests
// pin down behaviour around a sunrise or sunset rather than the astronomy. The menu tests write
// the configuration and skins to a temporary device and set the clock before the menu is built,
// since it decides on its first skin at the start. Their steps then advance the clock or touch
// buttons, and what the menu showed or recorded is compared afterwards.
const sun::Place kSeoul{37.5665, 126.9780};
// 21 June 2026 in Seoul: the sun sets about 10:57 UTC and rises again about 20:11 UTC.
const QDate kMidsummer(2026, 6, 21);

// Dereferences the result without a check, which holds because Seoul has a sunset on this date.
// Another place or date, such as one in the polar day, would need a check first.
QDateTime SeoulSunset()
{
    return *sun::RiseAndSet(kMidsummer, kSeoul).set;
}

// Asking from the exact instant of sunset gives the following sunrise and not the sunset itself,
// so a change counts as past from its own instant on.
QDateTime SeoulSunriseAfterSunset()
{
    return sun::NextChange(SeoulSunset(), kSeoul)->when;
}

// Builds settings with skin names that match the folders the menu tests use. Passing std::nullopt
// as the place stands for a user with no position stored; leaving it out means Seoul.
daynight::Settings Settings(daynight::Mode mode, std::optional<sun::Place> place = kSeoul)
{
    daynight::Settings settings;
    settings.mode = mode;
    settings.daySkin = QStringLiteral("Sunny");
    settings.nightSkin = QStringLiteral("Dark");
    settings.place = place;
    return settings;
}

} // namespace

// ---- the schedule ----

TEST(DayNightSchedule, AutoFollowsTheSunAndKnowsItsNextChange)
{
    const QDateTime sunset = SeoulSunset();
    const QDateTime sunrise = SeoulSunriseAfterSunset();
    // The boundaries belong to the new half: at the instant of sunset it is already night, and at
    // the instant of sunrise already day. Four hours after sunset is about 14:57 UTC, or 23:57 in
    // Seoul, well before the sunrise at about 20:11 UTC.
    const struct {
        const char* name;
        QDateTime now;
        bool day;
        QDateTime next;
    } cases[] = {
        {"a minute before sunset", sunset.addSecs(-60), true, sunset},
        {"the instant of sunset", sunset, false, sunrise},
        {"midnight between", sunset.addSecs(4 * 3600), false, sunrise},
        {"the instant of sunrise", sunrise, true, sun::NextChange(sunrise, kSeoul)->when},
    };
    for (const auto& c : cases) {
        // A fresh schedule for each case, so that nothing remembered from the moment before can
        // influence the answer.
        DayNightSchedule schedule;
        const auto decision = schedule.Decide(Settings(daynight::Mode::Auto), QStringLiteral("Default"), c.now);
        EXPECT_EQ(decision.day, c.day) << c.name;
        EXPECT_EQ(decision.skin, c.day ? QStringLiteral("Sunny") : QStringLiteral("Dark")) << c.name;
        // An assertion, not an expectation, because the next line dereferences the optional.
        ASSERT_TRUE(decision.nextChange) << c.name;
        EXPECT_EQ(*decision.nextChange, c.next) << c.name;
    }
}

TEST(DayNightSchedule, AnswersKeptFromAnEarlierStartDecideAlike)
{
    // One device for the whole test: an answer kept by one start has to be there for the next, and
    // also for the later moments, where it may have run out.
    TempDevice device;
    const QDateTime sunset = SeoulSunset();
    // The moments go forward in time across the sunset. The last millisecond before it and the
    // sunset itself differ in their answer, so a kept change used one step too long would show up
    // here.
    const QDateTime moments[] = {sunset.addSecs(-3600), sunset.addSecs(-60), sunset.addMSecs(-1), sunset,
                                 sunset.addSecs(4 * 3600), SeoulSunriseAfterSunset()};
    for (const QDateTime& now : moments) {
        // Twice: the first start works the sun out, the next one reads it back.
        for (int start = 0; start < 2; ++start) {
            // New objects on each pass stand for a new program start: what the second pass reuses
            // has to come from outside the schedule.
            DayNightSchedule kept;
            DayNightSchedule computed;
            const auto fromCache =
                kept.Decide(Settings(daynight::Mode::Auto), QStringLiteral("Default"), now, sun::CachedNextChange);
            const auto plain = computed.Decide(Settings(daynight::Mode::Auto), QStringLiteral("Default"), now);
            const std::string name = now.toString(Qt::ISODateWithMs).toStdString() + " start " + std::to_string(start);
            EXPECT_EQ(fromCache.day, plain.day) << name;
            EXPECT_EQ(fromCache.skin, plain.skin) << name;
            EXPECT_EQ(fromCache.nextChange, plain.nextChange) << name;
        }
    }
    DayNightSchedule kept;
    DayNightSchedule computed;
    // The turn itself looks up when it ends, so it takes the cached lookup too. Both schedules are
    // then asked without it, half a minute later and still before sunset, which leaves the end
    // stored by Turn as the thing compared.
    kept.Turn(Settings(daynight::Mode::Auto), sunset.addSecs(-60), sun::CachedNextChange);
    computed.Turn(Settings(daynight::Mode::Auto), sunset.addSecs(-60));
    EXPECT_EQ(kept.Decide(Settings(daynight::Mode::Auto), QString(), sunset.addSecs(-30)).nextChange,
              computed.Decide(Settings(daynight::Mode::Auto), QString(), sunset.addSecs(-30)).nextChange);
}

TEST(DayNightSchedule, FixedModesPolarDaysAndMissingNamesOrPlaces)
{
    // North of the Arctic Circle, so around either solstice the sun neither rises nor sets for
    // weeks.
    const sun::Place tromso{69.6492, 18.9553};
    const QDateTime night = SeoulSunset().addSecs(3600);
    // The hours for Tromso run against the sun: 23:00 UTC is close to local midnight but still day
    // in June, and 11:00 UTC is close to local noon but still night in December. A decision by
    // hour would fail both. In none of these cases is there a next change to wait for: a fixed
    // mode has none, and neither has Auto without a place.
    const struct {
        const char* name;
        daynight::Settings settings;
        QDateTime now;
        bool day;
        bool scheduled;
    } cases[] = {
        {"Day at night", Settings(daynight::Mode::Day), night, true, false},
        {"Night at noon", Settings(daynight::Mode::Night), SeoulSunset().addSecs(-4 * 3600), false, false},
        {"Auto without a place counts as day", Settings(daynight::Mode::Auto, std::nullopt), night, true, false},
        {"polar day", Settings(daynight::Mode::Auto, tromso), QDateTime(kMidsummer, QTime(23, 0), Qt::UTC), true, false},
        {"polar night", Settings(daynight::Mode::Auto, tromso), QDateTime(QDate(2026, 12, 21), QTime(11, 0), Qt::UTC),
         false, false},
    };
    for (const auto& c : cases) {
        DayNightSchedule schedule;
        const auto decision = schedule.Decide(c.settings, QStringLiteral("Default"), c.now);
        EXPECT_EQ(decision.day, c.day) << c.name;
        EXPECT_EQ(decision.nextChange.has_value(), c.scheduled) << c.name;
    }
    daynight::Settings unnamed = Settings(daynight::Mode::Auto);
    // Clears the night name alone and asks at night, so the lookup meets the empty name and falls
    // back to the skin passed as the second argument.
    unnamed.nightSkin.clear();
    DayNightSchedule schedule;
    EXPECT_EQ(schedule.Decide(unnamed, QStringLiteral("Chosen"), night).skin, QStringLiteral("Chosen"))
        << "a night skin that is not set is the stored skin";
}

TEST(DayNightSchedule, TurnLastsUntilTheNextSunriseOrSunset)
{
    const QDateTime sunset = SeoulSunset();
    // About 05:57 UTC, which is 14:57 in Seoul: clearly day, with the sunset as the next change.
    const QDateTime noon = sunset.addSecs(-5 * 3600);
    // turnEnds is the first moment at which the turn no longer counts. With a place that is the
    // sunset, even in the fixed mode Day; without one it is the start of the next date in local
    // time.
    const struct {
        const char* name;
        daynight::Settings settings;
        QDateTime turnEnds;
        bool dayAfterTurn;
    } cases[] = {
        // Auto turns night early; after sunset the sun agrees.
        {"Auto at noon", Settings(daynight::Mode::Auto), sunset, false},
        // A fixed day skin comes back at sunset.
        {"Day at noon", Settings(daynight::Mode::Day), sunset, true},
        // Without a place the turn lasts until the day ends.
        {"Day without a place", Settings(daynight::Mode::Day, std::nullopt), noon.toLocalTime().date().addDays(1).startOfDay(),
         true},
    };
    for (const auto& c : cases) {
        DayNightSchedule schedule;
        schedule.Turn(c.settings, noon);
        // Every case is day at this time, so a turn must give night. The end of the turn is also
        // reported as the next change, even for a fixed mode that otherwise has none, because the
        // skin has to be switched back then.
        const auto turned = schedule.Decide(c.settings, QString(), noon.addSecs(60));
        EXPECT_FALSE(turned.day) << c.name;
        ASSERT_TRUE(turned.nextChange) << c.name;
        EXPECT_EQ(*turned.nextChange, c.turnEnds) << c.name;
        // One millisecond before the end the turn still holds, and at the end it is gone without a
        // further call. The same schedule is asked in rising time order.
        EXPECT_FALSE(schedule.Decide(c.settings, QString(), c.turnEnds.addMSecs(-1)).day) << c.name;
        EXPECT_EQ(schedule.Decide(c.settings, QString(), c.turnEnds).day, c.dayAfterTurn) << c.name;
    }
    // A second turn goes back to what the sun says.
    DayNightSchedule schedule;
    // The first turn makes it night at noon and the second, a minute later, makes it day again.
    // Two minutes after noon the sunset is still hours away, so the result comes from the second
    // turn and not from the first one ending.
    schedule.Turn(Settings(daynight::Mode::Auto), noon);
    schedule.Turn(Settings(daynight::Mode::Auto), noon.addSecs(60));
    EXPECT_TRUE(schedule.Decide(Settings(daynight::Mode::Auto), QString(), noon.addSecs(120)).day);
}

// ---- the menu ----

namespace {

// A menu over three skins that can be told apart by background colour and by one button, so a test
// can see which skin is really on the screen and not just which name is stored.
class DayNightMenuTest : public MenuTest {
protected:
    // Writes the skin files before a test builds its menu. Default has no DAYNIGHT button and
    // stands for the stored skin that applies while the mode is Off.
    DayNightMenuTest()
    {
        Picture(kSkinRoot + QStringLiteral("Default\\bg_default.png"), QColor(0, 255, 0), QSize(8, 8));
        Picture(kSkinRoot + QStringLiteral("Sunny\\bg_sun.png"), QColor(255, 220, 0), QSize(8, 8));
        Picture(kSkinRoot + QStringLiteral("Dark\\bg_moon.png"), QColor(0, 0, 96), QSize(8, 8));
        Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_default.png")});
        SkinWithTurn(QStringLiteral("Sunny"), QStringLiteral("bg_sun.png"));
        SkinWithTurn(QStringLiteral("Dark"), QStringLiteral("bg_moon.png"));
    }
    // Each skin has its DAYNIGHT button on Etc1; only the night one shows Etc2.
    void SkinWithTurn(const QString& name, const QString& background)
    {
        // Etc2 differs between the two skins on purpose: if a switch changed the picture but kept
        // the old buttons, its visibility would give that away.
        Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=") + background, QStringLiteral("[ButtonEtc1]"),
              QStringLiteral("Visible=Y"), QStringLiteral("Action=daynight"), QStringLiteral("[ButtonEtc2]"),
              QStringLiteral("Visible=") + (name == QLatin1String("Dark") ? QStringLiteral("Y") : QStringLiteral("N"))},
             name);
    }
    // A configuration with the day and night skins over Seoul, and more lines.
    void DayNightConfig(const QString& mode, const QStringList& more = {})
    {
        // The extra lines follow directly after the [DayNight] keys. Lines given without a section
        // header therefore belong to [DayNight], as the brightness tests use it; others must begin
        // with their own header.
        Config(QStringList{QStringLiteral("[Skin]"), QStringLiteral("SkinName=Default"), QStringLiteral("[DayNight]"),
                           QStringLiteral("Mode=") + mode, QStringLiteral("DaySkin=Sunny"), QStringLiteral("NightSkin=Dark"),
                           QStringLiteral("Latitude=37.5665"), QStringLiteral("Longitude=126.9780")} +
               more);
    }
    // Converts to local time but keeps the same instant. Tests call it before building the menu,
    // so that the first skin is chosen for this moment.
    void StartAt(const QDateTime& utc) { clock.SetNow(utc.toLocalTime()); }
    // Moves the clock to a moment, firing every timer on the way.
    void AdvanceTo(const QDateTime& utc) { clock.Advance(clock.LocalNow().msecsTo(utc)); }
    // Takes a pixel from the middle of the 800x480 screen. The pictures have a white frame, so a
    // pixel near the edge could be white in any of the skins.
    static QColor Shown(const CMainMenuDlg& menu) { return menu.Skin().HeldBackground()->pixelColor(400, 240); }
    // Compares name, file, folder, background and button together, so a switch that gets only
    // halfway fails. The text in when says at which step it happened.
    void ExpectSkin(const CMainMenuDlg& menu, const char* name, const char* when)
    {
        const QString skin = QString::fromLatin1(name);
        EXPECT_EQ(menu.Skin().Name(), skin) << when;
        EXPECT_EQ(menu.Skin().SkinFile(), SkinFile(skin)) << when;
        EXPECT_EQ(menu.Skin().SkinFolder(), kSkinRoot + skin + QStringLiteral("\\")) << when;
        const QColor background = skin == QLatin1String("Sunny") ? QColor(255, 220, 0)
                                  : skin == QLatin1String("Dark") ? QColor(0, 0, 96)
                                                                  : QColor(0, 255, 0);
        EXPECT_EQ(Shown(menu), background) << when;
        EXPECT_EQ(menu.Control(1042).isVisible(), skin == QLatin1String("Dark")) << when << ": the skin's own Etc2";
    }
    // The raw bytes, so that a rewrite with the same values but another order or spacing also
    // counts as a change.
    QByteArray ConfigBytes() const { return device.read(kProgramFolder + QStringLiteral("\\VornDek.ini")); }
};

} // namespace

TEST_F(DayNightMenuTest, SkinChangesInPlaceAtSunsetAndSunriseKeepingCountdownAndRotation)
{
    // The countdown lasts 120 seconds and the menu starts 60 seconds before sunset, so the switch
    // falls in the middle of it. The second [Skin] header adds rotation keys to the section that
    // already holds SkinName.
    DayNightConfig(QStringLiteral("Auto"), {QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"),
                                            QStringLiteral("AutoRunDelay=120"), QStringLiteral("[Skin]"),
                                            QStringLiteral("BgndAutoChange=Y"), QStringLiteral("BgndChangeTime=30")});
    screens.startPrograms = false;
    // Taken before the menu exists, so writes made during its start are caught as well.
    const QByteArray config = ConfigBytes();
    StartAt(SeoulSunset().addSecs(-60));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        ExpectSkin(menu, "Sunny", "before sunset");
        EXPECT_EQ(menu.Skin().BackgroundList(), QStringList{QStringLiteral("bg_sun.png")});
        clock.Advance(500);
        ASSERT_TRUE(menu.HasTimer(kAutoStartTimer));
        // Stops at the last millisecond before sunset; the next single millisecond must bring the
        // change. A timer that is early or rounded to seconds would fail one of the two checks.
        AdvanceTo(SeoulSunset().addMSecs(-1));
        ExpectSkin(menu, "Sunny", "just before sunset");
        clock.Advance(1);
        ExpectSkin(menu, "Dark", "at sunset");
        EXPECT_EQ(menu.Skin().BackgroundList(), QStringList{QStringLiteral("bg_moon.png")}) << "the night skin's backgrounds";
        EXPECT_TRUE(menu.HasTimer(kAutoStartTimer)) << "the countdown goes on";
        EXPECT_TRUE(menu.Control(kMessageControl).isVisible());
        EXPECT_TRUE(menu.HasTimer(kRotationTimer)) << "the rotation goes on";
        // The skin shown is now Dark, but the stored choice stays Default: day and night skins are
        // laid over it and do not replace it.
        EXPECT_EQ(MainConfig().Get(QStringLiteral("Skin"), QStringLiteral("SkinName"), QString()), QStringLiteral("Default"));
        // 60 seconds had passed at sunset, so this makes 121, just over the 120 of the countdown.
        // Had the switch restarted the countdown, it would run until 180 and Navigation would not
        // be called yet.
        clock.Advance(61 * 1000);
        EXPECT_EQ(screens.calls.back(), "Navigation") << "the countdown ended on time";

        AdvanceTo(SeoulSunriseAfterSunset().addSecs(-1));
        ExpectSkin(menu, "Dark", "just before sunrise");
        AdvanceTo(SeoulSunriseAfterSunset());
        ExpectSkin(menu, "Sunny", "at sunrise");
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ConfigBytes(), config) << "a switch never writes the configuration";
}

TEST_F(DayNightMenuTest, ChangeWaitsForAnOpenScreenAndForSkinEditMode)
{
    DayNightConfig(QStringLiteral("Auto"));
    StartAt(SeoulSunset().addSecs(-60));
    CMainMenuDlg menu(screens);
    // Runs while the named screen is open over the menu. Moving the clock here lets the sunset
    // pass behind the clock screen.
    screens.inScreen = [&](const std::string& name) {
        if (name != "Clock")
            return;
        AdvanceTo(SeoulSunset().addSecs(30));
        EXPECT_EQ(menu.Skin().Name(), QStringLiteral("Sunny")) << "not behind the open clock screen";
    };
    Run(menu, [&] {
        // Opens the clock screen and returns once it has closed. The waiting change is expected
        // right then, with no further time on the clock.
        Touch(menu, "ButtonSmall4");
        ExpectSkin(menu, "Dark", "once the clock screen closed");

        menu.Skin().BeginEditMode();
        AdvanceTo(SeoulSunriseAfterSunset().addSecs(10));
        ExpectSkin(menu, "Dark", "while skin edit mode runs");
        // Ending edit mode is followed by one second of clock before the check, so the waiting
        // change may come with the next tick and not within the call.
        menu.Skin().EndEditMode();
        clock.Advance(1000);
        ExpectSkin(menu, "Sunny", "after edit mode ended");
    });
    // The first two calls belong to the menu's start; the clock screen is the only one opened
    // after them.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Registry", "SelfShortcut", "Clock"}));
}

TEST_F(DayNightMenuTest, DayNightTurnsToTheOtherSkinUntilTheNextChange)
{
    // Both modes show Dark until sunset after the turn. Then the turn ends: in Auto the sun now
    // asks for Dark as well, while the fixed mode Day goes back to Sunny.
    const struct {
        const char* mode;
        const char* afterSunset;
    } cases[] = {{"Auto", "Dark"}, {"Day", "Sunny"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        DayNightConfig(QString::fromLatin1(c.mode),
                       {QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=30")});
        StartAt(SeoulSunset().addSecs(-3 * 3600));
        // A new menu for each mode, so a turn made in the first round does not reach into the
        // second, which starts again three hours before sunset.
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            clock.Advance(500);
            ASSERT_TRUE(menu.HasTimer(kAutoStartTimer));
            ExpectSkin(menu, "Sunny", "at the afternoon");
            Touch(menu, "ButtonEtc1");
            ExpectSkin(menu, "Dark", "after DAYNIGHT");
            // Half a second of the 30 has passed, so the timer is gone because of the touch and
            // not because the countdown ran out.
            EXPECT_FALSE(menu.HasTimer(kAutoStartTimer)) << "DAYNIGHT stops the countdown";
            EXPECT_FALSE(menu.Control(kMessageControl).isVisible());
            AdvanceTo(SeoulSunset().addSecs(-1));
            ExpectSkin(menu, "Dark", "until sunset");
            AdvanceTo(SeoulSunset().addSecs(1));
            ExpectSkin(menu, c.afterSunset, "after sunset");
        });
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DayNightMenuTest, GpsPositionAndClockMoveTheTimes)
{
    // Half an hour after sunset in Seoul; 90 degrees further west the sun
    // is still well up, and sets about six hours later.
    const sun::Place west{kSeoul.latitude, kSeoul.longitude - 90};
    const QDateTime now = SeoulSunset().addSecs(1800);
    const QDateTime westSunset = sun::NextChange(now, west)->when;
    // Makes sure that the next change at the new place is a sunset; otherwise the expectations
    // below would be about the wrong event.
    ASSERT_FALSE(sun::NextChange(now, west)->rise);
    DayNightConfig(QStringLiteral("Auto"));
    StartAt(now);
    CMainMenuDlg menu(screens);
    screens.inScreen = [&](const std::string& name) {
        if (name != "GpsTime")
            return;
        // As the GPS time screen records a fix.
        ASSERT_TRUE(daynight::RecordPosition(MainConfig(), west));
    };
    Run(menu, [&] {
        ExpectSkin(menu, "Dark", "after sunset in Seoul");
        // The button opens the GPS time screen, which stores the new position. The menu has to
        // read it when the screen closes, as the clock does not move between the two skin checks.
        Touch(menu, "ButtonTime");
        ExpectSkin(menu, "Sunny", "at the new position");
        AdvanceTo(westSunset.addSecs(-1));
        ExpectSkin(menu, "Sunny", "before sunset there");
        AdvanceTo(westSunset);
        ExpectSkin(menu, "Dark", "at sunset there");

        // A clock set by the GPS time screen: the sun's times are asked anew.
        screens.inScreen = [&](const std::string& name) {
            if (name == "GpsTime")
                clock.SetNow(westSunset.addSecs(-3600).toLocalTime());
        };
        Touch(menu, "ButtonDate");
        ExpectSkin(menu, "Sunny", "after the clock went back");
        // The sunset at this place has already been handled once. After the clock went back an
        // hour it must be scheduled afresh, or the menu would stay on Sunny here.
        AdvanceTo(westSunset);
        ExpectSkin(menu, "Dark", "at sunset again");
    });
}

TEST_F(DayNightMenuTest, NewDateLooksAgainWhenNoSunriseOrSunsetIsDue)
{
    // Tromso in the polar day: no change within days, so no timer runs.
    Config({QStringLiteral("[DayNight]"), QStringLiteral("Mode=Auto"), QStringLiteral("DaySkin=Sunny"),
            QStringLiteral("NightSkin=Dark"), QStringLiteral("Latitude=69.6492"), QStringLiteral("Longitude=18.9553")});
    StartAt(QDateTime(kMidsummer, QTime(12, 0), Qt::UTC));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(1000);
        ExpectSkin(menu, "Sunny", "in the polar day");
        EXPECT_FALSE(menu.HasTimer(kDayNightTimer));
        // The clock is set to the polar night (by another program): the
        // menu's date changes, and the sun is asked again.
        clock.SetNow(QDateTime(QDate(2026, 12, 21), QTime(12, 0), Qt::UTC).toLocalTime());
        // One second of ticks is enough for the menu to notice the new date. With no change due
        // there is no day and night timer that could have woken it.
        clock.Advance(1000);
        ExpectSkin(menu, "Dark", "in the polar night");
    });
}

TEST_F(DayNightMenuTest, ModeOffReadsNoDayNightKeyAndSchedulesNothing)
{
    // The day and night skins have no files: reading them would show a message.
    QFile::remove(device.host(SkinFile(QStringLiteral("Sunny"))));
    QFile::remove(device.host(SkinFile(QStringLiteral("Dark"))));
    // Gives Default a DAYNIGHT button, so the action can be touched while the mode is Off.
    Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_default.png"), QStringLiteral("[ButtonEtc1]"),
          QStringLiteral("Visible=Y"), QStringLiteral("Action=DayNight")});
    // An empty or unknown mode counts as Off, and so does another letter case.
    for (const char* mode : {"Off", "off", "", "Sometimes"}) {
        SCOPED_TRACE(mode);
        // The recorder is shared by all rounds, and each round expects exactly one message.
        messages.shown.clear();
        DayNightConfig(QString::fromLatin1(mode));
        StartAt(SeoulSunset().addSecs(-60));
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            ExpectSkin(menu, "Default", "before sunset");
            EXPECT_FALSE(menu.HasTimer(kDayNightTimer));
            // 14 hours after sunset is about 00:57 UTC, 09:57 in Seoul: sunset, sunrise and a
            // change of date have all passed, each a moment when a menu following the sun would
            // look again.
            AdvanceTo(SeoulSunset().addSecs(3600 * 14));
            ExpectSkin(menu, "Default", "through the night and the next date");
            EXPECT_FALSE(menu.HasTimer(kDayNightTimer));
            Touch(menu, "ButtonEtc1");
            EXPECT_FALSE(menu.HasTimer(kDayNightTimer));
        });
        ASSERT_EQ(messages.shown.size(), 1u);
        // With the mode Off the action is answered like an unknown command, and the message quotes
        // it as the skin file spells it.
        EXPECT_EQ(messages.shown[0].text, Q("[DayNight]는 알수없는 명령입니다."));
        EXPECT_EQ(messages.shown[0].caption, Q("알림-ButtonEtc1"));
    }
}

TEST_F(DayNightMenuTest, MissingNightSkinIsToldOnceAndTheDaySkinStays)
{
    QFile::remove(device.host(SkinFile(QStringLiteral("Dark"))));
    DayNightConfig(QStringLiteral("Auto"));
    StartAt(SeoulSunset().addSecs(-60));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        AdvanceTo(SeoulSunset().addSecs(60));
        ExpectSkin(menu, "Sunny", "after sunset");
        // A touch and an hour of ticks give the menu occasions to try the night skin again. The
        // single message checked at the end shows that it does not repeat the complaint.
        Touch(menu, "ButtonSmall2");
        clock.Advance(3600 * 1000);
        ExpectSkin(menu, "Sunny", "an hour later");
        // The failed switch must leave the values read from the day skin in place, not an empty or
        // half-filled store.
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("Background"), QStringLiteral("ImageFile"), QString()),
                  QStringLiteral("bg_sun.png"));
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Q("[skin800x480.ini] 스킨 파일을 찾을수 없습니다.\r\n\r\n환경 설정에서 스킨을 지정하세요."));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
}

TEST_F(DayNightMenuTest, SettingsSavedWithAnotherModeTakeEffectAtOnce)
{
    DayNightConfig(QStringLiteral("Off"));
    StartAt(SeoulSunset().addSecs(3600));
    CMainMenuDlg menu(screens);
    screens.settingsOutcome.saved = true;
    // Captured by reference, so the steps below choose what the settings screen will store on its
    // next opening.
    QString nextMode;
    screens.inScreen = [&](const std::string& name) {
        if (name == "SettingsSheet")
            MainConfig().Set(QStringLiteral("DayNight"), QStringLiteral("Mode"), nextMode);
    };
    Run(menu, [&] {
        ExpectSkin(menu, "Default", "with the mode off");
        nextMode = QStringLiteral("Auto");
        // Opens the settings, which store the new mode and report that they were saved. The clock
        // stands still, so the skin has to change as part of closing them.
        Touch(menu, "ButtonSmall5");
        ExpectSkin(menu, "Dark", "with the mode Auto at night");
        EXPECT_TRUE(menu.HasTimer(kDayNightTimer));
        nextMode = QStringLiteral("Off");
        Touch(menu, "ButtonSmall5");
        ExpectSkin(menu, "Default", "with the mode off again");
        // The background list must go back with the skin; otherwise the night pictures would stay
        // in the rotation.
        EXPECT_EQ(menu.Skin().BackgroundList(), QStringList{QStringLiteral("bg_default.png")});
        EXPECT_FALSE(menu.HasTimer(kDayNightTimer));
    });
    EXPECT_TRUE(messages.shown.empty());
}

// ---- day and night brightness ----

TEST(DayNightBrightness, DueAtStartAtEachSwitchAndWhenTheValueChanges)
{
    daynight::Settings settings = Settings(daynight::Mode::Auto);
    settings.dayBrightness = 80;
    settings.nightBrightness = 20;
    // One object for the whole test: it remembers what it last gave out, so the order of the calls
    // below matters.
    DayNightBrightness brightness;
    EXPECT_EQ(brightness.Due(true, settings), 80) << "at the start";
    EXPECT_EQ(brightness.Due(true, settings), std::nullopt) << "the same time of day again";
    EXPECT_EQ(brightness.Due(false, settings), 20) << "at sunset";
    settings.nightBrightness = 30;
    // It is still night, but the value differs from the one given out last, so it is due without
    // waiting for a switch.
    EXPECT_EQ(brightness.Due(false, settings), 30) << "a new value for the night";
    settings.nightBrightness.reset();
    EXPECT_EQ(brightness.Due(false, settings), std::nullopt) << "no value leaves it";
    EXPECT_EQ(brightness.Due(std::nullopt, settings), std::nullopt) << "the sun followed no more";
    EXPECT_EQ(brightness.Due(true, settings), 80) << "followed again: a switch";
}

TEST(DayNightBrightness, SettingsAreRaisedToTheFloor)
{
    // Numbers are held between 5 and 100, so 0 and -20 give 5 and 250 gives 100. Spaces around a
    // number are accepted, but text that is not wholly a number, such as 50%, gives no value,
    // which is not the same as 0.
    const struct {
        const char* text;
        std::optional<int> percent;
    } cases[] = {{"60", 60}, {" 100 ", 100}, {"250", 100}, {"4", 5}, {"0", 5}, {"-20", 5}, {"", std::nullopt},
                 {"bright", std::nullopt}, {"50%", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(daynight::ParseBrightness(QString::fromLatin1(c.text)), c.percent) << c.text;
}

TEST_F(DayNightMenuTest, BrightnessFollowsTheSunAndAHandSetValueLastsUntilTheNextSwitch)
{
    // These lines carry no header and so join [DayNight]. The night value of 2 lies below the
    // floor and is used as 5.
    DayNightConfig(QStringLiteral("Auto"), {QStringLiteral("DayBrightness=80"), QStringLiteral("NightBrightness=2")});
    // Replaces the day skin by one that also has a BRIGHTDOWN button, for changing the brightness
    // by hand.
    Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_sun.png"), QStringLiteral("[ButtonEtc1]"),
          QStringLiteral("Visible=Y"), QStringLiteral("Action=daynight"), QStringLiteral("[ButtonEtc3]"),
          QStringLiteral("Visible=Y"), QStringLiteral("Action=BRIGHTDOWN")},
         QStringLiteral("Sunny"));
    // Starts at level 100 out of 200, so the percentages are halves of the levels: 80 percent is
    // 160, and the night's 2, raised to 5 percent, is 10. The step down by hand takes 20 levels,
    // from 160 to 140.
    platform::FakeBacklight backlight(platform::BacklightLevel{100, 200});
    StartAt(SeoulSunset().addSecs(-60));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EXPECT_EQ(backlight.level->brightness, 160) << "the day's value at the start";
        Touch(menu, "ButtonEtc3");
        EXPECT_EQ(backlight.level->brightness, 140) << "by hand";
        // Opening and closing a screen makes the menu look at the day and night state again, and
        // the tick does so with time passing. Neither is a switch, so the value set by hand stays.
        Touch(menu, "ButtonSmall4");
        clock.Advance(1000);
        EXPECT_EQ(backlight.level->brightness, 140) << "kept after a screen and a clock tick";
        AdvanceTo(SeoulSunset());
        EXPECT_EQ(backlight.level->brightness, 10) << "the night's value at sunset, raised to the floor";
        Touch(menu, "ButtonEtc1");
        EXPECT_EQ(backlight.level->brightness, 160) << "the DAYNIGHT turn switches too";
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DayNightMenuTest, BrightnessIsLeftAloneWhileTheSkinsDoNotFollowTheSun)
{
    DayNightConfig(QStringLiteral("Off"), {QStringLiteral("DayBrightness=80"), QStringLiteral("NightBrightness=20")});
    platform::FakeBacklight backlight(platform::BacklightLevel{100, 200});
    StartAt(SeoulSunset().addSecs(-60));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        AdvanceTo(SeoulSunset().addSecs(60));
        Touch(menu, "ButtonSmall4");
    });
    // Counts writes instead of comparing the level, so writing back the same level would be
    // noticed too.
    EXPECT_EQ(backlight.writes, 0);
}

TEST_F(DayNightMenuTest, AMissingBacklightIsToldOnceAtTheStart)
{
    DayNightConfig(QStringLiteral("Auto"), {QStringLiteral("DayBrightness=80"), QStringLiteral("NightBrightness=20")});
    platform::FakeBacklight backlight(std::nullopt);
    StartAt(SeoulSunset().addSecs(-60));
    CMainMenuDlg menu(screens);
    // Brightness falls due at the start, at sunset and at sunrise. One message in the whole run
    // means that the two later switches keep quiet.
    Run(menu, [&] { AdvanceTo(SeoulSunriseAfterSunset().addSecs(60)); });
    EXPECT_EQ(MessageTexts(), (std::vector<QString>{texts::kNoBacklight}));
}
