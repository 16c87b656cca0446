// The menu driven by steering-wheel keys at 800 x 480: the first key shows
// the ring and stops the countdown, the arrows move it to the nearest
// button, Tab and a knob through the skin order, Enter runs the action as a
// touch does, a touch hides the ring; the ring is drawn in the skin's
// colour into the composed frame; keys bound in the profile run actions,
// and only the volume ones over another screen.

#include "test_mainscreen_fixture.h"

#include "KeyPad.h"
#include "TouchScreen.h"

#include "controls/SkinButton.h"
#include "platform/Device.h"

#include <QFile>

namespace {

class MenuKeysTest : public MenuTest {
protected:
    void SetUp() override
    {
        Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=10")});
        Skin({QStringLiteral("[Main]")});
        screens.startPrograms = false;
    }
    // The button with the ring, by section; "none" without one.
    static std::string Ringed(CMainMenuDlg& menu)
    {
        std::string ringed = "none";
        for (int i = 0; i < kSkinButtonCount; ++i) {
            if (menu.ControlAs<CSkinButton>(SkinButtons()[i].controlId).HasKeyFocus()) {
                EXPECT_EQ(ringed, "none") << "two rings";
                ringed = SkinSection(i).toStdString();
            }
        }
        return ringed;
    }
    // The menu after its start-up continuation, with the countdown running.
    int Use(CMainMenuDlg& menu, const std::function<void()>& steps)
    {
        return Run(menu, [&] {
            clock.Advance(CMainMenuDlg::kStartupDelayMs);
            screens.calls.clear();
            steps();
        });
    }
    void Profile(const char* text)
    {
        QFile profile(device.root() + QStringLiteral("/profile.ini"));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(text);
        profile.close();
        platform::Device::Open(device.root());
    }
};

TEST_F(MenuKeysTest, TheFirstKeyShowsTheRingAndStopsTheCountdownWithoutRunningAnything)
{
    for (const int firstKey : {int(Qt::Key_Down), int(Qt::Key_Return), int(Qt::Key_Tab), int(Qt::Key_Escape)}) {
        CMainMenuDlg menu(screens);
        Use(menu, [&] {
            ASSERT_TRUE(menu.HasTimer(kAutoStartTimer));
            EXPECT_EQ(Ringed(menu), "none") << "no ring before the first key";
            keys::Press(menu, firstKey);
            EXPECT_EQ(Ringed(menu), firstKey == Qt::Key_Escape ? "none" : "ButtonLarge1") << std::hex << firstKey;
            EXPECT_FALSE(menu.HasTimer(kAutoStartTimer)) << std::hex << firstKey;
            EXPECT_FALSE(menu.Control(kMessageControl).isVisible());
            clock.Advance(20000);
            EXPECT_TRUE(screens.calls.empty()) << std::hex << firstKey;
        });
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuKeysTest, ArrowsMoveTheRingAndEnterRunsTheActionAsATouchDoes)
{
    CMainMenuDlg menu(screens);
    Use(menu, [&] {
        keys::Press(menu, Qt::Key_Right);
        keys::Press(menu, Qt::Key_Right);
        EXPECT_EQ(Ringed(menu), "ButtonLarge2");
        keys::Press(menu, Qt::Key_Down);
        EXPECT_EQ(Ringed(menu), "ButtonLarge5");
        keys::Press(menu, Qt::Key_Down);
        EXPECT_EQ(Ringed(menu), "ButtonLarge5") << "nothing further down: the ring stays";
        keys::Press(menu, Qt::Key_Left);
        EXPECT_EQ(Ringed(menu), "ButtonLarge4");
        keys::Press(menu, Qt::Key_Select);
        keys::Press(menu, Qt::Key_Up);
        keys::Press(menu, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"ShortcutBrowser Programs", "Navigation"}));
        EXPECT_EQ(screens.lastOwner, &menu);
        EXPECT_EQ(Ringed(menu), "ButtonLarge1") << "the ring stays where the action ran";
        // PROGRAM ran inside the guard: the EXIT button is dead for 3 s, for
        // a key as for a touch.
        keys::Press(menu, Qt::Key_Up);
        keys::Press(menu, Qt::Key_Up);
        EXPECT_EQ(Ringed(menu), "ButtonLogo");
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuKeysTest, TabAndAKnobGoThroughTheShownButtonsInSkinOrder)
{
    CMainMenuDlg menu(screens);
    Use(menu, [&] {
        keys::Press(menu, Qt::Key_Tab); // shows the ring on ButtonLarge1
        std::vector<std::string> order;
        for (int i = 0; i < 15; ++i) {
            keys::Press(menu, Qt::Key_Tab);
            order.push_back(Ringed(menu));
        }
        // The Etc buttons and the message line are hidden; round the end.
        EXPECT_EQ(order, (std::vector<std::string>{"ButtonLarge2", "ButtonLarge3", "ButtonLarge4", "ButtonLarge5",
                                                   "ButtonLarge6", "ButtonSmall1", "ButtonSmall2", "ButtonSmall3",
                                                   "ButtonSmall4", "ButtonSmall5", "ButtonSmall6", "ButtonDate",
                                                   "ButtonTime", "ButtonLogo", "ButtonLarge1"}));
        keys::Press(menu, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Ringed(menu), "ButtonLogo");
        keys::Turn(menu, 3);
        EXPECT_EQ(Ringed(menu), "ButtonLarge3");
        keys::Turn(menu.Control(ControlOf("ButtonSmall4")), -2);
        EXPECT_EQ(Ringed(menu), "ButtonLarge1") << "a knob's steps move the ring wherever the pointer is";
        EXPECT_TRUE(screens.calls.empty());
    });
}

TEST_F(MenuKeysTest, ATouchHidesTheRingAndDoesWhatItDidBefore)
{
    CMainMenuDlg menu(screens);
    Use(menu, [&] {
        keys::Press(menu, Qt::Key_Right);
        keys::Press(menu, Qt::Key_Right);
        ASSERT_EQ(Ringed(menu), "ButtonLarge2");
        touch::Tap(menu.Control(ControlOf("ButtonSmall4")));
        EXPECT_EQ(Ringed(menu), "none");
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"}));
        // The next key shows the ring where a first key shows it.
        keys::Press(menu, Qt::Key_Left);
        EXPECT_EQ(Ringed(menu), "ButtonLarge1");
        touch::Tap(menu, QPoint(400, 300)); // the background, no button
        EXPECT_EQ(Ringed(menu), "none");
    });
}

TEST_F(MenuKeysTest, TheRingIsDrawnInTheSkinsColourIntoTheComposedFrame)
{
    const struct {
        const char* name;
        QStringList skin;
        QColor ring;
    } cases[] = {
        {"the skin's colour", {QStringLiteral("[Main]"), QStringLiteral("FocusColor=0,200,40")}, QColor(0, 200, 40)},
        {"without one amber", {QStringLiteral("[Main]")}, QColor(255, 176, 0)},
    };
    for (const auto& c : cases) {
        Skin(c.skin);
        CMainMenuDlg menu(screens);
        Use(menu, [&] {
            CSkinButton& large1 = menu.ControlAs<CSkinButton>(ControlOf("ButtonLarge1"));
            const QRect place = large1.geometry();
            const QImage before = menu.grab().toImage();
            keys::Press(menu, Qt::Key_Down);
            const QImage after = menu.grab().toImage();
            const int ring = CSkinButton::KeyFocusWidth(place.size());
            for (const QPoint at : {place.topLeft(), place.bottomRight(), place.topLeft() + QPoint(ring - 1, place.height() / 2),
                                    QPoint(place.center().x(), place.bottom() - ring + 1)})
                EXPECT_EQ(after.pixelColor(at), c.ring) << c.name << " at " << at.x() << "," << at.y();
            // Inside the ring and elsewhere the menu looks as before.
            EXPECT_EQ(after.pixelColor(place.center()), before.pixelColor(place.center())) << c.name;
            EXPECT_EQ(after.pixelColor(place.topLeft() + QPoint(ring, ring)),
                      before.pixelColor(place.topLeft() + QPoint(ring, ring))) << c.name;
            const QRect large2 = menu.Control(ControlOf("ButtonLarge2")).geometry();
            EXPECT_EQ(after.copy(large2), before.copy(large2)) << c.name;
            // Grabbed alone, the button shows the same ring.
            EXPECT_EQ(large1.grab().toImage().pixelColor(0, 0), c.ring) << c.name;
            keys::Press(menu, Qt::Key_Escape);
            // (The first key hid the countdown's message line: only the button is compared.)
            EXPECT_EQ(menu.grab().toImage().copy(place), before.copy(place)) << c.name << ": Back takes the ring away again";
        });
    }
}

TEST_F(MenuKeysTest, KeysOfTheProfileRunTheirActionsOnTheMenu)
{
    Profile("[Keys]\nF6=clock\nF7=NOSUCHACTION\nF8=\\Storage Card\\Nav.exe\n");
    CMainMenuDlg menu(screens);
    Use(menu, [&] {
        keys::Press(menu, Qt::Key_F6);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"}));
        EXPECT_FALSE(menu.HasTimer(kAutoStartTimer)) << "CLOCK stops the countdown, as its button does";
        EXPECT_EQ(Ringed(menu), "none") << "a bound key shows no ring";
        // A name that is no action, a program path, the volume keys before
        // there are volume actions: nothing runs and nothing is asked.
        keys::Press(menu, Qt::Key_F7);
        keys::Press(menu, Qt::Key_F7);
        keys::Press(menu, Qt::Key_F8);
        keys::Press(menu, Qt::Key_VolumeUp);
        keys::Press(menu, Qt::Key_VolumeMute);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"}));
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuKeysTest, BehindAnotherScreenABoundKeyLeavesThatScreenAlone)
{
    Profile("[Keys]\nF6=CLOCK\nF9=NEXTBGND\n");
    CMainMenuDlg menu(screens);
    QWidget inFront; // the window of the screen the menu opened
    inFront.resize(200, 100);
    int keysInFront = 0;
    screens.inScreen = [&](const std::string& name) {
        if (name != "Clock")
            return;
        inFront.show();
        keys::Press(inFront, Qt::Key_F6);
        keys::Press(inFront, Qt::Key_F9);
        ++keysInFront;
    };
    Use(menu, [&] {
        keys::Press(menu, Qt::Key_F6);
        EXPECT_EQ(keysInFront, 1);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock"})) << "no second clock over the first";
        EXPECT_EQ(Ringed(menu), "none");
    });
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
