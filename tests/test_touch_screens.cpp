// The secondary screens at 800 x 480 through a touch screen: the icon button
// (pressed while the finger is down, no hover from a finger), the guard of
// a screen modal to its owner, the task manager's double tap and a second
// finger on its list, and the clock and the slide show ended by a tap.

#include "TempDevice.h"
#include "TouchScreen.h"
#include "test_screens_helpers.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "platform/Clock.h"
#include "platform/WindowListFake.h"
#include "screens/ClockDlg.h"
#include "screens/ImageViewDlg.h"
#include "toolkit/Dialog.h"
#include "toolkit/DialogListView.h"
#include "toolkit/ModalDriver.h"
#include "tools/TaskManagerDlg.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;

class TouchScreenTest : public ::testing::Test {
protected:
    TouchScreenTest() { SetScreenSize(800, 480); }

    TempDevice device;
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
    if (c.kind == QLatin1String("listbox"))
        c.items = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    return c;
}

constexpr int kButton = 10;
constexpr int kList = 11;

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
        commands.emplace_back(id, notification);
        CDialog::OnCommand(id, notification);
    }
};

void TapFirstItem(CDialog& dialog)
{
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
    bool ran = false;
    QTimer::singleShot(0, &modal, [&] {
        ran = true;
        touch::Tap(owner.Control(kButton));
        TapFirstItem(owner);
        touch::Tap(tool.Control(kButton));
        touch::Tap(modal.Control(kButton));
        modal.EndDialog(7);
    });
    EXPECT_EQ(modal.DoModal(), 7);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(owner.commands.empty()) << "the owner took a touch";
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
    TaskManagerTouchTest()
    {
        windows.Add(Titled("first"));
        second = windows.Add(Titled("second"));
    }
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
        list.SetItemSelected(1, true);
        QWidget& switchButton = dlg.Control(CTaskManagerDlg::kSwitch);
        touch::Down(switchButton, switchButton.rect().center());
        touch::Down(*list.viewport(), Middle(list, 0), 1);
        touch::MoveTo(*list.viewport(), Middle(list, 0) + QPoint(0, 30), 1);
        touch::Up(1);
        EXPECT_FALSE(list.IsItemSelected(0));
        EXPECT_TRUE(list.IsItemSelected(1));
        touch::Up();
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(windows.activated, (std::vector<platform::WindowId>{second}));
}

// ---- screens that a tap ends ----

TEST_F(TouchScreenTest, ATapEndsTheClockAndTheSlideShowWhereverItLands)
{
    const QPoint places[] = {{400, 240}, {2, 2}, {797, 477}};
    for (QPoint place : places) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(place.x()).arg(place.y()).toStdString());
        const auto endsAtTheTouch = [&](CDialog& screen) {
            EXPECT_EQ(screen.size(), QSize(800, 480));
            clock.Advance(1000);
            touch::Down(screen, place);
            EXPECT_FALSE(screen.isVisible()) << "ended as the finger lands";
            EXPECT_EQ(clock.ActiveTimers(), 0);
            touch::Up();
        };
        EXPECT_EQ(RunScreen<CClockDlg>(endsAtTheTouch), 0);
        EXPECT_EQ(RunScreen<CImageViewDlg>(endsAtTheTouch), 0);
    }
}

} // namespace
