// The volume and brightness actions of the menu: the steps and their
// bounds, the level laid over the menu for a moment on the controlled
// clock, a service that cannot be reached told once, and VOLUP, VOLDOWN
// and MUTE against a real PulseAudio server read back with pactl.

#include "test_mainscreen_fixture.h"

#include "controls/LevelOverlay.h"
#include "mainscreen/LevelSteps.h"
#include "platform/Backlight.h"
#include "platform/SoundVolume.h"
#include "pulse_session.h"
#include "resources/LevelTexts.h"
#include "resources/Texts.h"

using platform::BacklightLevel;
using platform::FakeBacklight;
using platform::FakeSoundVolume;
using platform::VolumeLevel;

// ---- the steps ----

TEST(LevelSteps, VolumeMovesByFiveWithinItsRange)
{
    // Each step adds or takes 5 and the result is cut to the range 0 to 100: 98 + 5 is 103 and
    // gives 100, 3 - 5 is -2 and gives 0. From 130, a step down gives 125 before the cut and so
    // lands on 100, not on 125.
    const struct {
        int percent;
        int direction;
        int stepped;
    } cases[] = {
        {50, +1, 55}, {50, -1, 45}, {98, +1, 100}, {100, +1, 100}, {3, -1, 0}, {0, -1, 0},
        // Turned above the normal volume elsewhere: not raised further, but lowered.
        {130, +1, 130}, {130, -1, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedVolume(c.percent, c.direction), c.stepped) << c.percent << " " << c.direction;
}

TEST(LevelSteps, BrightnessMovesByTenAndNeverBelowTheFloor)
{
    // The level is the raw value and its maximum, and the step is taken in percent of that
    // maximum. 9600 of 19200 is 50 %, one step down is 40 %, which is 7680 raw. 12 of 100 would
    // fall to 2 and is held at the floor of 5.
    const struct {
        const char* name;
        BacklightLevel level;
        int direction;
        int stepped;
    } cases[] = {
        {"up", {50, 100}, +1, 60},
        {"down", {50, 100}, -1, 40},
        {"down to the floor", {12, 100}, -1, 5},
        {"at the floor", {5, 100}, -1, 5},
        {"below the floor, up", {0, 100}, +1, 10},
        {"at the top", {100, 100}, +1, 100},
        {"a large range", {9600, 19200}, -1, 7680},
        // Seven levels: a step that rounds to the same level moves by one.
        {"few levels up", {3, 7}, +1, 4},
        {"few levels, the lowest", {1, 7}, -1, 1},
        {"an on-off light stays on", {1, 1}, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedBrightness(c.level, c.direction), c.stepped) << c.name;
    // 1 % is raised to the floor of 5 %, and 5 % of 19200 is 960.
    EXPECT_EQ(BrightnessFor(1, 19200), 960) << "the floor";
    EXPECT_EQ(BrightnessFor(100, 19200), 19200);
    // 5 % of 7 is 0.35, which would come out as raw level 0, so the result is held at 1 or more.
    EXPECT_EQ(BrightnessFor(5, 7), 1) << "never 0";
}

// ---- the menu ----

namespace {

// The alpha byte has to be FF, because a pixel read from a Format_RGB32 picture comes back opaque
// and is compared with this value as a whole.
constexpr QRgb kBackground = 0xFF00FF00;

// Gives each test a skin whose five Etc buttons carry the level actions, on a background of one
// plain colour. The overlay can then be checked by pixels as well as by the menu's own state.
class LevelMenuTest : public MenuTest {
protected:
    // The skin and the configuration are written here, before a test body creates its menu.
    LevelMenuTest()
    {
        Picture(kSkinRoot + QStringLiteral("Default\\bg.png"), QColor::fromRgb(kBackground), QSize(8, 8));
        QStringList lines{QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg.png")};
        // The place in this list decides the button: ButtonEtc1 is VOLUP, ButtonEtc2 VOLDOWN,
        // ButtonEtc3 MUTE, ButtonEtc4 BRIGHTUP and ButtonEtc5 BRIGHTDOWN. The tests press them by
        // these numbers, so the order must not change. The mixed case shows that a skin may write
        // an action either way.
        const char* actions[] = {"VOLUP", "voldown", "Mute", "BRIGHTUP", "BRIGHTDOWN"};
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral("[ButtonEtc%1]").arg(i + 1) << QStringLiteral("Visible=Y")
                  << QStringLiteral("Action=") + QString::fromLatin1(actions[i]);
        Skin(lines);
        // A countdown keeps the message line shown under the overlay.
        Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=60")});
    }
    // The menu as the screen shows it, at the overlay's place.
    static QImage ShownAtOverlay(CMainMenuDlg& menu)
    {
        // Comparing two QImages also compares their formats, so the grabbed picture is converted
        // before the overlay's rectangle is cut out of it.
        return menu.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(LevelOverlayPlace(menu.size()));
    }
    // Checks the level the menu holds, the timer that will end it and the pixels on the screen,
    // since each of them could be wrong while the others are right.
    static void ExpectOverlay(CMainMenuDlg& menu, const LevelShown& level, const std::string& when)
    {
        EXPECT_EQ(menu.ShownLevel(), level) << when;
        EXPECT_TRUE(menu.HasTimer(kLevelTimer)) << when;
        EXPECT_EQ(ShownAtOverlay(menu), LevelOverlayPicture(level, menu.size())) << when << ": drawn over the menu";
    }
    static void ExpectNoOverlay(CMainMenuDlg& menu, const std::string& when)
    {
        EXPECT_EQ(menu.ShownLevel(), std::nullopt) << when;
        // One pixel near the corner is compared, not the whole rectangle, because the countdown's
        // message line may be drawn there too.
        EXPECT_EQ(ShownAtOverlay(menu).pixel(2, 2), kBackground) << when;
    }
};

} // namespace

TEST_F(LevelMenuTest, VolumeStepsAndMuteShowTheLevelForAMoment)
{
    // A mute changes only the flag and leaves the percent. A step up while muted also clears the
    // flag, 40 muted becoming 45 heard, while a step down keeps it, 40 muted becoming 35 muted.
    const struct {
        const char* name;
        VolumeLevel before;
        const char* button;
        VolumeLevel after;
    } cases[] = {
        {"VOLUP", {50, false}, "ButtonEtc1", {55, false}},
        {"VOLDOWN", {50, false}, "ButtonEtc2", {45, false}},
        {"VOLUP at the top", {100, false}, "ButtonEtc1", {100, false}},
        {"VOLDOWN at the bottom", {0, false}, "ButtonEtc2", {0, false}},
        {"MUTE", {40, false}, "ButtonEtc3", {40, true}},
        {"MUTE again", {40, true}, "ButtonEtc3", {40, false}},
        {"VOLUP ends a mute", {40, true}, "ButtonEtc1", {45, false}},
        {"VOLDOWN keeps it", {40, true}, "ButtonEtc2", {35, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the menu, so it is destroyed after it and the menu has a service to talk
        // to for its whole life.
        FakeSoundVolume volume(c.before);
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            clock.Advance(500);
            // An ASSERT inside the lambda leaves only the lambda, not the test, so the loop goes
            // on with the next case.
            ASSERT_TRUE(menu.HasTimer(kAutoStartTimer));
            ExpectNoOverlay(menu, "before the press");
            Touch(menu, c.button);
            EXPECT_EQ(volume.level, c.after);
            ExpectOverlay(menu, LevelShown{LevelKind::Volume, c.after.percent, c.after.muted}, "after the press");
            EXPECT_TRUE(menu.HasTimer(kAutoStartTimer)) << "the countdown goes on";
            // The countdown's message line under it ticks.
            clock.Advance(1000);
            // The tick repaints the message line below, and the overlay must still be complete on
            // top of it.
            ExpectOverlay(menu, LevelShown{LevelKind::Volume, c.after.percent, c.after.muted}, "a second later");
            // One second has already passed, so this stops 1 ms before the end: with 1500 ms it
            // advances 499. The next single millisecond must then take the overlay away.
            clock.Advance(CMainMenuDlg::kLevelShownMs - 1000 - 1);
            EXPECT_TRUE(menu.ShownLevel()) << "still shown";
            clock.Advance(1);
            ExpectNoOverlay(menu, "after 1.5 s");
        });
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LevelMenuTest, EachPressShowsItsLevelAnewOverTheOneBefore)
{
    FakeSoundVolume volume(VolumeLevel{50, false});
    FakeBacklight backlight(BacklightLevel{50, 100});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // The first press is at 0 ms and the second at 1000 ms. At 2000 ms the first overlay's
        // time would be over, yet the level is still shown. It goes at 2500 ms, so a press has to
        // restart the timer and not let the old one run out.
        Touch(menu, "ButtonEtc2");
        clock.Advance(1000);
        Touch(menu, "ButtonEtc4");
        ExpectOverlay(menu, LevelShown{LevelKind::Brightness, 60, false}, "the brightness over the volume");
        clock.Advance(1000);
        EXPECT_TRUE(menu.ShownLevel()) << "1.5 s from the last press";
        clock.Advance(500);
        ExpectNoOverlay(menu, "1.5 s after the last press");
    });
    EXPECT_EQ(volume.level, (VolumeLevel{45, false}));
    EXPECT_EQ(backlight.level, (BacklightLevel{60, 100}));
}

TEST_F(LevelMenuTest, MissingServicesAreToldOnceUntilTheyAnswerAgain)
{
    // An empty level plays a service that cannot be reached.
    FakeSoundVolume volume(std::nullopt);
    FakeBacklight backlight(std::nullopt);
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // Four presses of three different volume actions give a single message, so the memory of
        // having told belongs to the service and not to the button. The backlight has its own.
        for (const char* button : {"ButtonEtc1", "ButtonEtc2", "ButtonEtc3", "ButtonEtc1"})
            Touch(menu, button);
        Touch(menu, "ButtonEtc4");
        Touch(menu, "ButtonEtc5");
        ExpectNoOverlay(menu, "nothing to show");
        // An ASSERT, because the lines below index the first message.
        ASSERT_EQ(MessageTexts(), (std::vector<QString>{texts::kNoSoundServer, texts::kNoBacklight}));
        EXPECT_EQ(messages.shown[0].caption, texts::kNotice);
        EXPECT_EQ(messages.shown[0].owner, &menu);

        // The backlight is there but refuses to be written: told again
        // only after a press that worked.
        backlight.level = BacklightLevel{50, 100};
        // The level can now be read but not changed. That counts as the same failure, so the press
        // after it adds no message.
        backlight.writable = false;
        Touch(menu, "ButtonEtc4");
        EXPECT_EQ(messages.shown.size(), 2u);
        backlight.writable = true;
        // This press works, 50 to 60, and clears the memory. Of the two failing presses that
        // follow, only the first is told.
        Touch(menu, "ButtonEtc4");
        backlight.writable = false;
        Touch(menu, "ButtonEtc4");
        Touch(menu, "ButtonEtc5");
        volume.level = VolumeLevel{20, false};
        Touch(menu, "ButtonEtc1");
        volume.level.reset();
        Touch(menu, "ButtonEtc1");
    });
    EXPECT_EQ(MessageTexts(), (std::vector<QString>{texts::kNoSoundServer, texts::kNoBacklight, texts::kNoBacklight,
                                                    texts::kNoSoundServer}));
    // Only the one press made while writing was allowed has moved the level.
    EXPECT_EQ(backlight.level, (BacklightLevel{60, 100}));
}

TEST_F(LevelMenuTest, BrightnessStepsStopAtTheFloor)
{
    FakeBacklight backlight(BacklightLevel{30, 100});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        std::vector<int> shown;
        for (int press = 0; press < 4; ++press) {
            Touch(menu, "ButtonEtc5");
            shown.push_back(menu.ShownLevel()->percent);
        }
        // From 30 the steps give 20 and 10, then 0 is held at the floor of 5. The fourth press
        // changes nothing but still shows the level.
        EXPECT_EQ(shown, (std::vector<int>{20, 10, 5, 5}));
        Touch(menu, "ButtonEtc4");
        // The step up starts from the floor itself, 5 + 10, and does not return to the 10 shown
        // earlier.
        EXPECT_EQ(menu.ShownLevel(), (LevelShown{LevelKind::Brightness, 15, false}));
    });
    EXPECT_EQ(backlight.level, (BacklightLevel{15, 100}));
    EXPECT_TRUE(messages.shown.empty());
}

// ---- against a real sound server ----

TEST_F(LevelMenuTest, VolumeActionsChangeTheRealSink)
{
    PulseSession pulse;
    // A machine without a usable sound server skips the test, with the reason, instead of failing
    // it.
    if (!pulse.Ready())
        GTEST_SKIP() << pulse.Failure().toStdString();
    const std::unique_ptr<platform::SoundVolume> volume = platform::OpenPulseVolume(pulse.Server());
    platform::SoundVolume* const before = platform::InstalledSoundVolume();
    platform::SetSoundVolume(volume.get());
    // The sink starts from a known level, as the percents expected below are counted from 50.
    ASSERT_TRUE(pulse.Pactl({"set-sink-volume", "@DEFAULT_SINK@", "50%"}));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        Touch(menu, "ButtonEtc2");
        // Both values in the list have to move together, or the balance would shift.
        EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{45, 45}));
        ExpectOverlay(menu, LevelShown{LevelKind::Volume, 45, false}, "VOLDOWN");
        Touch(menu, "ButtonEtc1");
        Touch(menu, "ButtonEtc1");
        EXPECT_EQ(pulse.SinkPercents(), (std::vector<int>{55, 55}));
        Touch(menu, "ButtonEtc3");
        EXPECT_EQ(pulse.SinkMuted(), true);
        ExpectOverlay(menu, LevelShown{LevelKind::Volume, 55, true}, "MUTE");
        Touch(menu, "ButtonEtc3");
        EXPECT_EQ(pulse.SinkMuted(), false);
    });
    // The installed service is a plain pointer, so the earlier one is put back before the one
    // owned by this test is destroyed.
    platform::SetSoundVolume(before);
    EXPECT_TRUE(messages.shown.empty());
}
