// The window list over a real X server with a real EWMH window manager
// (a private Xvfb and openbox per test) and real client windows.

#include "platform/WindowList.h"

#include "platform/Registry.h"
#include "tools/ShellSteps.h"

#include "TempDevice.h"
#include "x11_session.h"

#include <QColor>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

QImage Filled(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

bool Contains(const std::vector<xcb_window_t>& list, xcb_window_t w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

bool Contains(const std::vector<platform::WindowId>& list, xcb_window_t w)
{
    return std::find(list.begin(), list.end(), platform::WindowId(w)) != list.end();
}

class X11WindowList : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!session.Ready())
            GTEST_SKIP() << "no X display for this test: " << session.Failure().toStdString();
        client = std::make_unique<X11Client>(session.Display());
        list = platform::OpenX11WindowList(session.Display());
        ASSERT_TRUE(client->Connected());
        ASSERT_TRUE(list);
    }

    // Creates a window and waits until the window manager manages it.
    xcb_window_t Managed(const TestWindowSpec& spec)
    {
        const xcb_window_t w = client->Create(spec);
        EXPECT_TRUE(client->WaitFor([&] { return Contains(client->ClientList(), w); })) << "not managed: " << spec.title.toStdString();
        return w;
    }

    X11Session session;
    std::unique_ptr<X11Client> client;
    std::unique_ptr<platform::WindowList> list;
};

} // namespace

TEST_F(X11WindowList, ReadsNamesClassesAndKinds)
{
    const xcb_window_t editor = Managed({.title = "메모 — notes.txt", .className = "Editor"});
    const xcb_window_t untitled = Managed({.title = "", .className = "Untitled"});
    const xcb_window_t desktop = Managed({.title = "Desktop", .windowType = "_NET_WM_WINDOW_TYPE_DESKTOP"});
    const xcb_window_t explorer = Managed({.title = "Desktop", .className = "DesktopExplorerWindow"});
    const xcb_window_t hidden = client->Create({.title = "Hidden", .mapped = false});
    // The unmapped one is made before the last managed one, so it exists by now.
    const xcb_window_t last = Managed({.title = "Last"});

    const std::vector<platform::WindowId> windows = list->TopLevelWindows();
    for (xcb_window_t w : {editor, untitled, desktop, explorer, last})
        EXPECT_TRUE(Contains(windows, w));
    EXPECT_FALSE(Contains(windows, hidden) && list->IsVisible(hidden));
    EXPECT_FALSE(list->IsVisible(hidden));
    EXPECT_TRUE(list->IsVisible(editor));

    EXPECT_EQ(list->Title(editor), QStringLiteral("메모 — notes.txt"));
    EXPECT_EQ(list->Title(untitled), QString());
    EXPECT_EQ(list->ClassName(editor), QStringLiteral("Editor"));
    EXPECT_FALSE(list->IsDesktop(editor));
    EXPECT_TRUE(list->IsDesktop(desktop));
    EXPECT_TRUE(list->IsDesktop(explorer));
    // A window that has gone gives empty answers.
    EXPECT_EQ(list->Title(0x7fffff), QString());
    EXPECT_FALSE(list->Activate(0x7fffff));
}

TEST_F(X11WindowList, TakesTheIconSizeNearestAboveTheWanted)
{
    const xcb_window_t several =
        Managed({.title = "A", .icons = {Filled(16, Qt::red), Filled(48, Qt::blue), Filled(64, Qt::green)}});
    const xcb_window_t small = Managed({.title = "B", .icons = {Filled(16, Qt::red), Filled(24, Qt::yellow)}});

    const QImage big = list->Icon(several, platform::kStandardIconSize);
    ASSERT_EQ(big.size(), QSize(32, 32));
    EXPECT_EQ(QColor(big.pixel(16, 16)), QColor(Qt::blue));
    const QImage grown = list->Icon(small, platform::kStandardIconSize);
    ASSERT_EQ(grown.size(), QSize(32, 32));
    EXPECT_EQ(QColor(grown.pixel(16, 16)), QColor(Qt::yellow));
    // (A window without one gets the window manager's default icon.)
}

TEST_F(X11WindowList, ATornIconIsNoIcon)
{
    const xcb_window_t w = Managed({.title = "Torn"});
    // Claims 1000 x 1000 pixels and holds four.
    const quint32 torn[] = {1000, 1000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000};
    client->SetProperty(w, client->Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, torn, 6);
    EXPECT_TRUE(list->Icon(w, platform::kStandardIconSize).isNull());
}

TEST_F(X11WindowList, ClosesOnlyAWindowThatTakesTheRequest)
{
    const xcb_window_t stubborn = Managed({.title = "Stubborn", .takesDelete = false});
    const xcb_window_t polite = Managed({.title = "Polite"});
    // Asking the stubborn one would get its program killed by the window
    // manager: it is not asked.
    EXPECT_FALSE(list->Close(stubborn));
    EXPECT_TRUE(list->Close(polite));
    EXPECT_TRUE(client->WaitFor([&] { return !Contains(client->ClientList(), polite); }));
    EXPECT_FALSE(client->Exists(polite));
    // Requests are handled in order, so by now a kill would have come.
    EXPECT_TRUE(Contains(client->ClientList(), stubborn));
    EXPECT_TRUE(client->Connected());
    EXPECT_TRUE(client->IsViewable(stubborn));
}

TEST_F(X11WindowList, ActivatesAndSetsAlwaysOnTop)
{
    const xcb_window_t first = Managed({.title = "First"});
    const xcb_window_t second = Managed({.title = "Second"});
    EXPECT_TRUE(list->Activate(second));
    EXPECT_TRUE(client->WaitFor([&] { return client->ActiveWindow() == second; }));
    EXPECT_TRUE(list->Activate(first));
    EXPECT_TRUE(client->WaitFor([&] { return client->ActiveWindow() == first; }));

    const xcb_atom_t above = client->Atom("_NET_WM_STATE_ABOVE");
    EXPECT_TRUE(list->SetAlwaysOnTop(second, true));
    EXPECT_TRUE(client->WaitFor([&] { return Contains(client->WmState(second), above); }));
    EXPECT_FALSE(Contains(client->WmState(first), above));
    EXPECT_TRUE(list->SetAlwaysOnTop(second, false));
    EXPECT_TRUE(client->WaitFor([&] { return !Contains(client->WmState(second), above); }));
}

TEST_F(X11WindowList, TaskBarActionShowsAndRaisesAHiddenDock)
{
    TempDevice device;
    Managed({.title = "Editor"});
    const xcb_window_t panel = Managed({.title = "panel", .windowType = "_NET_WM_WINDOW_TYPE_DOCK"});
    client->Unmap(panel);
    ASSERT_TRUE(client->WaitFor([&] { return !Contains(client->ClientList(), panel); }));
    EXPECT_EQ(list->FindTaskBar(), platform::WindowId(panel));

    platform::SetWindowList(list.get());
    shell::RestoreTaskBar();
    platform::SetWindowList(nullptr);

    const xcb_atom_t above = client->Atom("_NET_WM_STATE_ABOVE");
    EXPECT_TRUE(client->WaitFor([&] {
        return client->IsViewable(panel) && Contains(client->WmState(panel), above)
            && client->RightButtonPresses(panel) == 2;
    })) << "viewable " << client->IsViewable(panel) << ", presses " << client->RightButtonPresses(panel);
    const auto onTop = platform::ReadRegistryValue(platform::Hive::CurrentUser, "\\SOFTWARE\\Microsoft\\Shell\\OnTop",
                                                   "Default");
    ASSERT_TRUE(onTop);
    EXPECT_EQ(onTop->dword, 1u);
}

TEST_F(X11WindowList, TaskBarClassComesBeforeADock)
{
    Managed({.title = "panel", .windowType = "_NET_WM_WINDOW_TYPE_DOCK"});
    const xcb_window_t taskBar = Managed({.title = "", .className = "HHTaskBar"});
    EXPECT_EQ(list->FindTaskBar(), platform::WindowId(taskBar));
}

TEST(X11WindowListOpen, NoListForADisplayThatCannotBeOpened)
{
    EXPECT_EQ(platform::OpenX11WindowList(":65000"), nullptr);
}
