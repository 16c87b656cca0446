// The secondary screens at 800 x 480 through a touch screen: the icon button
// (pressed while the finger is down, no hover from a finger), the guard of
// a screen modal to its owner, the task manager's double tap and a second
// finger on its list, and the clock and the slide show ended by a tap.
// Return, Add and Del of the full-screen screens taken by a finger that
// misses their icons, at 800 x 480 and 480 x 272, and their white grounds
// dark while the night skin shows.

#include "TempDevice.h"
#include "TouchScreen.h"
#include "test_screens_helpers.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "platform/ColorRef.h"
#include "platform/WindowListFake.h"
#include "screens/CalendarDlg.h"
#include "screens/ClockDlg.h"
#include "screens/ImageViewDlg.h"
#include "toolkit/Dialog.h"
#include "toolkit/DialogListView.h"
#include "toolkit/FingerRule.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/NightLook.h"
#include "toolkit/OpenFile.h"
#include "toolkit/TouchArea.h"
#include "tools/MediaSelectDlg.h"
#include "tools/ShortcutListDlg.h"
#include "tools/TaskManagerDlg.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;

// Sends synthetic finger presses to real dialogs and judges them by what is left behind: clicks,
// recorded commands, activated windows, visibility and end codes. The base fixture sets the screen
// size and owns the clock; one derived fixture adds a fake window list, another switches between
// two screen sizes. Steps that need a running screen are passed as a lambda and run while it is
// modal, and the end code is checked once it has returned. Screen size, Return's rectangle and the
// night look outlive a single dialog, so they must be set before a screen is built and put back
// afterwards.
class TouchScreenTest : public ::testing::Test {
protected:
    TouchScreenTest() { SetScreenSize(800, 480); }

    TempDevice device;
    // Time stands still until a test calls Advance, so what depends on a timer does not vary with
    // the speed of the machine.
    platform::ManualClock clock;
};

// ---- the icon button ----

TEST_F(TouchScreenTest, IconButtonShowsPressedUnderTheFingerAndNeverHovers)
{
    QWidget screen;
    screen.setFixedSize(800, 480);
    auto* button = new CIconButton(&screen);
    button->setGeometry(300, 200, 120, 80);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    screen.show();
    ASSERT_TRUE(button->IsFlat());

    // Positions are in the button's own coordinates: {60, 40} is the middle of its 120 x 80,
    // wherever it lies on the screen.
    touch::Down(*button, {60, 40});
    EXPECT_TRUE(button->isDown());
    EXPECT_FALSE(button->IsHovering()) << "a finger does not hover";
    touch::MoveTo(*button, {70, 45});
    EXPECT_FALSE(button->IsHovering());
    touch::Up();
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(button->IsHovering()) << "a lifted finger leaves no hover look behind";
    EXPECT_EQ(clicks, 1);

    // A pointer over it still hovers.
    QMouseEvent pointer(QEvent::MouseMove, QPointF(50, 40), QPointF(button->mapToGlobal(QPoint(50, 40))), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    // Sent straight to the button as a move with no mouse button held, which is what a hovering
    // pointer produces. It guards against hover being switched off for everything just to keep
    // fingers from causing it.
    QApplication::sendEvent(button, &pointer);
    EXPECT_TRUE(button->IsHovering());
}

// ---- a screen modal to its owner only ----

ControlTemplate MakeControl(int id, const char* kind, QRect rect)
{
    ControlTemplate c;
    c.id = id;
    c.kind = QString::fromLatin1(kind);
    c.rect = rect;
    c.tabStop = true;
    // Only list boxes get rows. TapFirstItem needs row 0 to exist, or it would have no item to aim
    // at.
    if (c.kind == QLatin1String("listbox"))
        c.items = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    return c;
}

constexpr int kButton = 10;
constexpr int kList = 11;

// Owner, tool and modal screen are all built from this one template and so share control ids;
// which of them took a tap shows only in whose recorder holds the command. The button ends at x =
// 69 and the list starts at x = 100, so a tap in the middle of one cannot land on the other.
DialogTemplate ButtonAndList()
{
    DialogTemplate t;
    t.id = 9101;
    t.size = QSize(200, 120);
    t.controls = {MakeControl(kButton, "button", QRect(10, 10, 60, 24)),
                  MakeControl(kList, "listbox", QRect(100, 10, 80, 80))};
    return t;
}

class CommandRecorder : public CDialog {
public:
    CommandRecorder(const DialogTemplate& t, QWidget* owner, bool ownerOnly = false) : CDialog(t, owner)
    {
        SetModalToOwnerOnly(ownerOnly);
    }
    std::vector<std::pair<int, int>> commands;

protected:
    void OnCommand(int id, int notification) override
    {
        // Noted before the base class handles it, so the entry is there whatever the base does
        // with the command.
        commands.emplace_back(id, notification);
        CDialog::OnCommand(id, notification);
    }
};

void TapFirstItem(CDialog& dialog)
{
    // visualItemRect answers in the viewport's coordinates, so the tap has to go to the viewport;
    // sent to the list itself it would be off by the frame.
    auto& list = dialog.ControlAs<QListWidget>(kList);
    touch::Tap(*list.viewport(), list.visualItemRect(list.item(0)).center());
}

TEST_F(TouchScreenTest, AScreenModalToItsOwnerKeepsTheOwnersControlsFromTouches)
{
    const platform::ScopedModalDriver realLoop{platform::ModalDriver()};
    CommandRecorder owner(ButtonAndList(), nullptr);
    CommandRecorder tool(ButtonAndList(), &owner);
    ASSERT_TRUE(owner.Create());
    ASSERT_TRUE(tool.Create());
    tool.move(400, 0);
    CommandRecorder modal(ButtonAndList(), &owner, true);
    // Shows that the steps ran at all. Without it the checks that the owner took nothing would
    // also pass if the lambda had never been called.
    bool ran = false;
    // A zero timer fires only once events are processed, so the steps run inside DoModal, which is
    // called further down. With modal as its context, the call is dropped if that dialog is gone.
    QTimer::singleShot(0, &modal, [&] {
        ran = true;
        touch::Tap(owner.Control(kButton));
        TapFirstItem(owner);
        // The tool has the same owner but is not the owner, so it must still answer. Modality over
        // the whole application would block this tap too.
        touch::Tap(tool.Control(kButton));
        touch::Tap(modal.Control(kButton));
        modal.EndDialog(7);
    });
    EXPECT_EQ(modal.DoModal(), 7);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(owner.commands.empty()) << "the owner took a touch";
    // Row -1 means no current row. This catches a touch that changed the list without sending a
    // command.
    EXPECT_EQ(owner.ControlAs<QListWidget>(kList).currentRow(), -1);
    EXPECT_EQ(tool.commands, (std::vector<std::pair<int, int>>{{kButton, BN_CLICKED}}));
    EXPECT_EQ(modal.commands, (std::vector<std::pair<int, int>>{{kButton, BN_CLICKED}}));
    TapFirstItem(owner);
    EXPECT_EQ(owner.commands, (std::vector<std::pair<int, int>>{{kList, LBN_SELCHANGE}}))
        << "usable again once the screen has closed";
}

// ---- the task manager ----

platform::FakeWindow Titled(const char* title)
{
    platform::FakeWindow window;
    window.title = QString::fromLatin1(title);
    window.className = QStringLiteral("App");
    return window;
}

class TaskManagerTouchTest : public TouchScreenTest {
protected:
    // The order of adding matters: the tests take row 0 for "first" and row 1 for "second". The id
    // kept in second is what a switch to row 1 must activate.
    TaskManagerTouchTest()
    {
        windows.Add(Titled("first"));
        second = windows.Add(Titled("second"));
    }
    // The dialog lives only for this call, so the steps must not keep references to it or its
    // list. What it did to the windows is read afterwards from the fixture's fake list.
    void Run(const std::function<void(CTaskManagerDlg&, CListCtrl&)>& steps)
    {
        QWidget owner;
        CTaskManagerDlg dlg(&owner);
        RunModally(dlg, [&] { steps(dlg, dlg.ControlAs<CListCtrl>(CTaskManagerDlg::kList)); });
    }
    static QPoint Middle(CListCtrl& list, int row) { return list.visualItemRect(list.item(row)).center(); }

    platform::FakeWindowList windows;
    platform::WindowId second = 0;
};

TEST_F(TaskManagerTouchTest, ADoubleTapOnAnItemSwitchesToItsWindow)
{
    Run([&](CTaskManagerDlg& dlg, CListCtrl& list) {
        touch::DoubleTap(*list.viewport(), Middle(list, 1));
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(windows.activated, (std::vector<platform::WindowId>{second}));
}

TEST_F(TaskManagerTouchTest, TwoTapsSelectWithoutSwitching)
{
    Run([&](CTaskManagerDlg& dlg, CListCtrl& list) {
        touch::Tap(*list.viewport(), Middle(list, 1));
        // Two separate taps on the same spot must stay two single ones. Taken as a double tap they
        // would close the dialog and leave an entry in windows.activated.
        touch::Tap(*list.viewport(), Middle(list, 1));
        EXPECT_TRUE(list.IsItemSelected(1));
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_TRUE(windows.activated.empty());
}

// A finger resting on the list while another presses Switch: the list
// neither takes the focus nor a selection from it, and Switch still works.
TEST_F(TaskManagerTouchTest, ASecondFingerOnTheListLeavesTheFirstOnesPressAlone)
{
    Run([&](CTaskManagerDlg& dlg, CListCtrl& list) {
        // Switch acts on the selection, so row 1 is chosen beforehand. Had the second finger moved
        // the selection to row 0, the wrong window would be activated at the end.
        list.SetItemSelected(1, true);
        QWidget& switchButton = dlg.Control(CTaskManagerDlg::kSwitch);
        touch::Down(switchButton, switchButton.rect().center());
        // The last argument is the finger's number, 0 when left out. Finger 1 lands, slides and
        // lifts while finger 0 still holds Switch.
        touch::Down(*list.viewport(), Middle(list, 0), 1);
        touch::MoveTo(*list.viewport(), Middle(list, 0) + QPoint(0, 30), 1);
        touch::Up(1);
        EXPECT_FALSE(list.IsItemSelected(0));
        EXPECT_TRUE(list.IsItemSelected(1));
        // Lifts finger 0, and this lift is what completes the press on Switch.
        touch::Up();
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(windows.activated, (std::vector<platform::WindowId>{second}));
}

// ---- screens that a tap ends ----

TEST_F(TouchScreenTest, ATapEndsTheClockAndTheSlideShowWhereverItLands)
{
    // The middle and two opposite corners, each corner point 2 px in from the edge pixels: 797 is
    // 799 - 2 and 477 is 479 - 2.
    const QPoint places[] = {{400, 240}, {2, 2}, {797, 477}};
    for (QPoint place : places) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(place.x()).arg(place.y()).toStdString());
        const auto endsAtTheTouch = [&](CDialog& screen) {
            EXPECT_EQ(screen.size(), QSize(800, 480));
            clock.Advance(1000);
            touch::Down(screen, place);
            EXPECT_FALSE(screen.isVisible()) << "ended as the finger lands";
            // Closing must also stop the screen's timers; one left active could fire for a screen
            // that has already ended.
            EXPECT_EQ(clock.ActiveTimers(), 0);
            // Completes the touch even though the screen is hidden, so that the next round does
            // not begin with a finger still down.
            touch::Up();
        };
        EXPECT_EQ(RunScreen<CClockDlg>(endsAtTheTouch), 0);
        EXPECT_EQ(RunScreen<CImageViewDlg>(endsAtTheTouch), 0);
    }
}

// ---- icons that a finger misses ----

struct FullScreen {
    const char* name;
    // A factory rather than a dialog, because each run needs a new screen built under the size,
    // Return rectangle and look set just before. It also puts off MainConfig() until a test runs,
    // when the fixture's device exists.
    std::function<std::unique_ptr<CDialog>()> make;
};

const FullScreen kFullScreens[] = {
    {"shortcut page", [] { return std::make_unique<CShortcutListDlg>(QStringLiteral("Programs")); }},
    {"media list", [] { return std::make_unique<CMediaSelectDlg>(MainConfig()); }},
    {"calendar", [] { return std::make_unique<CCalendarDlg>(); }},
};

struct ScreenSize {
    QSize screen;
    QRect returnRect; // the menu's EXIT button there
};
const ScreenSize kSizes[] = {{{800, 480}, {776, 8, 21, 21}}, {{480, 272}, {467, 4, 11, 11}}};

class FingerMissesTest : public TouchScreenTest {
protected:
    // Put back here rather than at the end of a test, so it happens even when a failed ASSERT
    // leaves the test early. The base constructor sets the size again but not Return's rectangle,
    // which would otherwise carry over into later tests.
    ~FingerMissesTest() override
    {
        SetScreenSize(800, 480);
        SetReturnRect(QRect());
    }
    // Call this before a screen is built.
    void Use(const ScreenSize& size)
    {
        SetScreenSize(size.screen.width(), size.screen.height());
        SetReturnRect(size.returnRect);
    }
};

TEST_F(FingerMissesTest, ReturnTakesATouch16PxOutsideItsIconOnEachFullScreen)
{
    for (const ScreenSize& size : kSizes) {
        Use(size);
        // The icon is drawn inside Return's rectangle: 16 px to its left and
        // 16 px below it.
        const QRect icon = size.returnRect;
        // QRect's bottom is its last row of pixels, y + height - 1. For {776, 8, 21, 21} that is
        // 28 and the centre is 786,18, so the taps land at 760,18 and 786,44.
        const QPoint misses[] = {{icon.left() - 16, icon.center().y()}, {icon.center().x(), icon.bottom() + 16}};
        for (const FullScreen& row : kFullScreens) {
            for (const QPoint at : misses) {
                SCOPED_TRACE(QStringLiteral("%1 at %2x%3, tap %4,%5").arg(QLatin1String(row.name))
                                 .arg(size.screen.width()).arg(size.screen.height()).arg(at.x()).arg(at.y())
                                 .toStdString());
                const std::unique_ptr<CDialog> screen = row.make();
                const int result = RunModally(*screen, [&] {
                    // Sent to the dialog, not to the Return button, so the test covers how a touch
                    // beside the icon finds its way to it.
                    touch::Tap(*screen, at);
                    EXPECT_FALSE(screen->isVisible()) << "Return closed it";
                });
                EXPECT_EQ(result, 0);
            }
        }
    }
}

TEST_F(FingerMissesTest, AddAndDelThreePixelsApartEachTakeTheirOwnSideAtTheSmallScreen)
{
    Use(kSizes[1]);
    platform::OpenFileRecorder openFile; // Add asks for a program; cancelled
    CShortcutListDlg screen(QStringLiteral("Programs"));
    RunModally(screen, [&] {
        const QRect add = screen.Control(CShortcutListDlg::kAdd).geometry();
        const QRect del = screen.Control(CShortcutListDlg::kDel).geometry();
        // right() is the last pixel inside, hence the - 1: with Add ending at 99 and Del starting
        // at 103, the pixels 100 to 102 lie between them.
        ASSERT_EQ(del.left() - add.right() - 1, 3);
        // The variable may share its name with the touch namespace: a name before :: is never
        // looked up as a variable. Were it 40, the outer taps would land 40 / 2 - 2 = 18 px past
        // the icons' edges.
        const int touch = platform::CurrentFingerRule().TouchPixels();
        // Almost half a finger right of Del, on the hidden prompt's place,
        // and below it.
        touch::Tap(screen, {del.right() + touch / 2 - 2, del.center().y()});
        EXPECT_TRUE(screen.InDeleteMode());
        touch::Tap(screen, {del.center().x(), del.bottom() + touch / 2 - 2});
        EXPECT_FALSE(screen.InDeleteMode()) << "Del again";
        // As far left of Add, and in the gap next to it.
        touch::Tap(screen, {add.left() - touch / 2 + 2, add.center().y()});
        // The middle pixel of the gap, 2 px from either icon's nearest pixel; Add is expected to
        // win this tie.
        touch::Tap(screen, {add.right() + 2, add.center().y()});
        // One file dialog for each of the two taps meant for Add.
        EXPECT_EQ(openFile.shown.size(), 2u);
        EXPECT_FALSE(screen.InDeleteMode());
        EXPECT_GE(platform::TouchAreaOf(screen.Control(CShortcutListDlg::kAdd)).width(), touch);
        EXPECT_GE(platform::TouchAreaOf(screen.Control(CShortcutListDlg::kDel)).width(), touch);
        // Both areas are at least a finger wide though the icons nearly touch, so they have to
        // grow outwards; an overlap would leave a touch with two takers.
        EXPECT_FALSE(platform::TouchAreaOf(screen.Control(CShortcutListDlg::kAdd))
                         .intersects(platform::TouchAreaOf(screen.Control(CShortcutListDlg::kDel))));
    });
}

TEST_F(FingerMissesTest, TheFullScreensAreDarkAtNightAndWhiteByDay)
{
    Use(kSizes[0]);
    for (const bool night : {true, false}) {
        // Set before the screens are made, so each is built under the look it is checked for.
        platform::SetNightLook(night);
        for (const FullScreen& row : kFullScreens) {
            SCOPED_TRACE(std::string(row.name) + (night ? " at night" : " by day"));
            const std::unique_ptr<CDialog> screen = row.make();
            RunModally(*screen, [&] {
                const QImage shot = screen->grab().toImage();
                const QColor ground = shot.pixelColor(2, shot.height() - 3); // the margin
                const auto& back = screen->ControlAs<CIconButton>(1021);   // Return on each
                const QColor button = platform::ToQColor(back.Colour(CIconButton::NormalBackground));
                // By night only an upper limit on lightness (0 to 255) is checked, which leaves
                // the exact shade free; by day the colour must be pure white.
                if (night) {
                    EXPECT_LT(ground.lightness(), 60);
                    EXPECT_LT(button.lightness(), 60);
                } else {
                    EXPECT_EQ(ground, QColor(Qt::white));
                    EXPECT_EQ(button, QColor(Qt::white));
                }
            });
        }
    }
    // The shortcut page's blue page number and red prompt stay blue and red,
    // light enough on the dark ground.
    platform::SetNightLook(true);
    CShortcutListDlg shortcuts(QStringLiteral("Programs"));
    RunModally(shortcuts, [&] {
        const QColor page = shortcuts.Control(CShortcutListDlg::kPageLabel).palette().color(QPalette::WindowText);
        const QColor prompt = shortcuts.Control(CShortcutListDlg::kPrompt).palette().color(QPalette::WindowText);
        // Comparing hues alone allows a lighter shade. The limit of 180 below rules out the plain
        // colours, as pure blue and pure red have a lightness of only 127.
        EXPECT_EQ(page.hslHue(), QColor(Qt::blue).hslHue());
        EXPECT_EQ(prompt.hslHue(), QColor(Qt::red).hslHue());
        EXPECT_GE(page.lightness(), 180);
        EXPECT_GE(prompt.lightness(), 180);
        const QColor slot = platform::ToQColor(shortcuts.ControlAs<CIconButton>(CShortcutListDlg::kFirstSlot)
                                                   .Colour(CIconButton::NormalBackground));
        EXPECT_LT(slot.lightness(), 100) << "the slots' grey-blue darkens too";
    });
    // The look is shared by all screens, so day is restored for the tests that follow.
    platform::SetNightLook(false);
}

} // namespace
