// The menu at 800 x 480 through a touch screen: a tap on a skin button shows
// it pressed while the finger is down and runs its action on the lift; a
// finger that slides within the button still runs it, one that slides off
// does not; a double tap runs it once; a second finger neither presses nor
// cancels anything; the guard after a screen holds against a touch too.

#include "test_mainscreen_fixture.h"

#include "TouchScreen.h"

#include "controls/SkinButton.h"

namespace {

CSkinButton& ButtonOf(CMainMenuDlg& menu, const char* section)
{
    return menu.ControlAs<CSkinButton>(ControlOf(section));
}

class MenuTouchTest : public MenuTest {
protected:
    void SetUp() override
    {
        Config({QStringLiteral("[Main]")});
        // Two buttons of a finger's size; the others where the built-in
        // layout puts them.
        Skin({QStringLiteral("[Main]"), QStringLiteral("LoadPosition=y"), QStringLiteral("[ButtonSmall4]"),
              QStringLiteral("Position=300,200"), QStringLiteral("Size=96,72"), QStringLiteral("[ButtonSmall1]"),
              QStringLiteral("Position=500,200"), QStringLiteral("Size=96,72")});
    }
    // Runs the menu; what its start-up asked for is forgotten before the steps.
    int Use(CMainMenuDlg& menu, const std::function<void()>& steps)
    {
        return Run(menu, [&] {
            screens.calls.clear();
            steps();
        });
    }
};

TEST_F(MenuTouchTest, TapShowsThePressedLookAndRunsTheActionOnTheLift)
{
    CMainMenuDlg menu(screens);
    Use(menu, [&] {
        ASSERT_EQ(menu.size(), QSize(800, 480));
        CSkinButton& clockButton = ButtonOf(menu, "ButtonSmall4");
        touch::Down(clockButton, clockButton.rect().center());
        EXPECT_TRUE(clockButton.IsPressedLook());
        EXPECT_TRUE(screens.calls.empty()) << "nothing runs while the finger is down";
        touch::Up();
        EXPECT_FALSE(clockButton.IsPressedLook());
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"}));
    });
}

// A finger rolls a few pixels between touching and lifting: the button takes
// the lift anywhere inside it, as it takes a pen's.
TEST_F(MenuTouchTest, AFingerSlidingWithinTheButtonRunsItsActionAndOneSlidingOffDoesNot)
{
    const struct {
        const char* name;
        std::vector<QPoint> path; // from the middle of the button, the last one where it lifts
        bool runs;
    } cases[] = {
        {"lifted where it touched", {}, true},
        {"10 px to the right", {{5, 0}, {10, 0}}, true},
        {"10 px down and to the left", {{-4, 6}, {-7, 7}}, true},
        {"off the right edge", {{20, 0}, {60, 0}}, false},
        {"off the top edge", {{0, -20}, {0, -40}}, false},
        {"off and back on", {{60, 0}, {8, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMainMenuDlg menu(screens);
        Use(menu, [&] {
            CSkinButton& button = ButtonOf(menu, "ButtonSmall4");
            ASSERT_EQ(button.size(), QSize(96, 72));
            const QPoint middle = button.rect().center();
            touch::Down(button, middle);
            for (QPoint step : c.path)
                touch::MoveTo(button, middle + step);
            EXPECT_TRUE(button.IsPressedLook()) << "pressed until the lift, wherever the finger went";
            touch::Up();
            EXPECT_FALSE(button.IsPressedLook());
        });
        EXPECT_EQ(screens.calls, c.runs ? std::vector<std::string>{"Clock"} : std::vector<std::string>{});
    }
}

TEST_F(MenuTouchTest, ADoubleTapRunsTheActionOnce)
{
    CMainMenuDlg menu(screens);
    Use(menu, [&] {
        CSkinButton& button = ButtonOf(menu, "ButtonSmall4");
        touch::DoubleTap(button, button.rect().center());
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"}));
        // Two taps that are not a double tap run it twice.
        touch::Tap(button);
        touch::Tap(button);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock", "Clock", "Clock"}));
    });
}

// A second finger on the panel (a hand resting on the screen's edge, a
// passenger's) is no touch of its own: the first finger's tap runs, the
// second presses nothing, whichever finger lifts first.
TEST_F(MenuTouchTest, ASecondFingerPressesNothingAndLeavesTheFirstOnesTap)
{
    for (const bool firstLiftsFirst : {false, true}) {
        SCOPED_TRACE(firstLiftsFirst ? "first finger lifts first" : "second finger lifts first");
        CMainMenuDlg menu(screens);
        Use(menu, [&] {
            CSkinButton& clockButton = ButtonOf(menu, "ButtonSmall4");
            CSkinButton& taskButton = ButtonOf(menu, "ButtonSmall1");
            touch::Down(clockButton, clockButton.rect().center());
            touch::Down(taskButton, taskButton.rect().center(), 1);
            EXPECT_TRUE(clockButton.IsPressedLook());
            EXPECT_FALSE(taskButton.IsPressedLook());
            touch::Up(firstLiftsFirst ? 0 : 1);
            touch::Up(firstLiftsFirst ? 1 : 0);
            EXPECT_FALSE(clockButton.IsPressedLook());
            EXPECT_FALSE(taskButton.IsPressedLook());
        });
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"}));
    }
}

// The calendar's Return button lies over the menu's EXIT button: the tap
// that closes the calendar, and the next ones for 3 seconds, do nothing there.
TEST_F(MenuTouchTest, ExitTakesNoTapForThreeSecondsAfterTheCalendar)
{
    CMainMenuDlg menu(screens);
    const int result = Use(menu, [&] {
        CSkinButton& calendarButton = ButtonOf(menu, "ButtonSmall3");
        CSkinButton& exitButton = ButtonOf(menu, "ButtonSmall6");
        touch::Tap(calendarButton);
        ASSERT_EQ(screens.calls, (std::vector<std::string>{"Calendar"}));
        touch::Tap(exitButton);
        clock.Advance(2999);
        touch::Tap(exitButton);
        EXPECT_TRUE(menu.isVisible()) << "EXIT took a tap while it was guarded";
        clock.Advance(1);
        touch::Tap(exitButton);
        EXPECT_FALSE(menu.isVisible()) << "EXIT ends the menu once the guard is over";
    });
    EXPECT_EQ(result, 0);
}

} // namespace
