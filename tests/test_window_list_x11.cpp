// The window list, and the task manager on it, over a real X server with a
// real EWMH window manager (a private Xvfb and openbox per test) and real
// client windows.

#include "platform/WindowList.h"

#include "platform/Clock.h"
#include "toolkit/DialogListView.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "platform/Registry.h"
#include "tools/ShellSteps.h"
#include "tools/TaskManagerDlg.h"

#include "TempDevice.h"
#include "x11_session.h"

#include <QColor>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

// The icons are of one colour, so a single pixel from the middle tells which of a window's icons
// was taken, even after scaling.
QImage Filled(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// For lists read through the client, which hold plain X window ids or atoms; the overload below
// converts the id to the window list's own type first.
bool Contains(const std::vector<xcb_window_t>& list, xcb_window_t w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

bool Contains(const std::vector<platform::WindowId>& list, xcb_window_t w)
{
    return std::find(list.begin(), list.end(), platform::WindowId(w)) != list.end();
}

// Each test gets its own X session with two users: the client plays the programs and owns the
// windows, and the list under test looks at the same display from outside. Changes made through
// one reach the other by way of the X server, so tests wait for a state instead of expecting it at
// once.
class X11WindowList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from here with client and list still null. The test body is not run
        // then, but a derived fixture's SetUp goes on and has to check the list before using it.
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
        // Creating a window only asks for it; the window manager takes it up later. Without the
        // wait a test could read the list before the window is in it. An unmapped window must not
        // be made through here, as it would never be managed.
        const xcb_window_t w = client->Create(spec);
        EXPECT_TRUE(client->WaitFor([&] { return Contains(client->ClientList(), w); })) << "not managed: " << spec.title.toStdString();
        return w;
    }

    // The session is declared first so that it is destroyed last, after the list and the client
    // that use its display.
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
    // This title is given in compound text, where escape sequences switch character sets, and not
    // in UTF-8. It has to be read back as the same Korean word that the editor's title holds.
    const xcb_window_t xterm = Managed({.compoundTitle = "\x1b$(C8^8p\x1b(B [1]", .className = "XTerm"});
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
    EXPECT_EQ(list->Title(xterm), QStringLiteral("메모 [1]"));
    EXPECT_EQ(list->ClassName(editor), QStringLiteral("Editor"));
    EXPECT_FALSE(list->IsDesktop(editor));
    EXPECT_TRUE(list->IsDesktop(desktop));
    EXPECT_TRUE(list->IsDesktop(explorer));
    // A window that has gone gives empty answers.
    EXPECT_EQ(list->Title(0x7fffff), QString());
    // An id without a window must give a plain refusal here, just as its title is empty above.
    EXPECT_FALSE(list->Activate(0x7fffff));
}

TEST_F(X11WindowList, ManyWindowsAskedAtOnceAnswerAsEachAlone)
{
    // More windows than one batch of questions, of every kind the task
    // manager tells apart, and one that has gone.
    const std::vector<TestWindowSpec> kinds = {
        {.title = "메모 — notes.txt", .className = "Editor", .icons = {Filled(16, Qt::red), Filled(48, Qt::blue)}},
        {.title = "", .className = "Untitled"},
        {.title = "Desktop", .windowType = "_NET_WM_WINDOW_TYPE_DESKTOP"},
        {.title = "Desktop", .className = "DesktopExplorerWindow", .icons = {Filled(32, Qt::green)}},
        {.compoundTitle = "\x1b$(C8^8p\x1b(B [1]", .className = "XTerm"},
        {.title = "Hidden", .mapped = false},
    };
    // 72 windows over six kinds make 12 of each, in repeating order, so the kind of a window is
    // its index modulo 6 up to the id inserted below.
    std::vector<platform::WindowId> windows;
    for (int i = 0; i < 72; ++i)
        windows.push_back(client->Create(kinds[size_t(i) % kinds.size()]));
    const xcb_window_t last = Managed({.title = "Last", .icons = {Filled(24, Qt::yellow)}});
    windows.push_back(last);
    // The id without a window goes into the middle, at index 33, so the ones after it move up by
    // one. If its missing answer shifted the results, every later comparison would show it.
    windows.insert(windows.begin() + 33, platform::WindowId(0x7fffff));
    // Five of the six kinds are mapped, so 5 x 12 windows and the last one make the 61 to wait
    // for. The hidden ones do not enter the window manager's list.
    ASSERT_TRUE(client->WaitFor([&] { return client->ClientList().size() >= 61u; }));

    const std::vector<platform::WindowFacts> facts = list->Facts(windows);
    const std::vector<QImage> icons = list->Icons(windows, platform::kStandardIconSize);
    ASSERT_EQ(facts.size(), windows.size());
    ASSERT_EQ(icons.size(), windows.size());
    int shown = 0;
    // The single queries serve as the reference: the answers at index i must match what the list
    // says about that window alone. The index in the message leads back to the kind.
    for (size_t i = 0; i < windows.size(); ++i) {
        const platform::WindowId w = windows[i];
        EXPECT_EQ(facts[i].visible, list->IsVisible(w)) << i;
        EXPECT_EQ(facts[i].title, list->Title(w)) << i;
        EXPECT_EQ(facts[i].desktop, list->IsDesktop(w)) << i;
        EXPECT_EQ(icons[i], list->Icon(w, platform::kStandardIconSize)) << i;
        // Counts the windows that are visible, titled and not a desktop. The untitled, hidden and
        // both desktop kinds fall out, which leaves two kinds of 12 and the last window, 25 in
        // all.
        shown += facts[i].visible && !facts[i].title.isEmpty() && !facts[i].desktop;
    }
    EXPECT_EQ(shown, 2 * 12 + 1) << "the editors, the xterms and the last one";
    EXPECT_EQ(facts[0].title, QStringLiteral("메모 — notes.txt"));
    // The editor offers 16 and 48 pixel icons for a wanted size of 32. Blue shows that the 48
    // pixel one was scaled down and the red one not scaled up.
    EXPECT_EQ(QColor(icons[0].pixel(16, 16)), QColor(Qt::blue));
    EXPECT_EQ(facts[4].title, QStringLiteral("메모 [1]"));
    EXPECT_TRUE(facts[2].desktop && facts[3].desktop);
    EXPECT_FALSE(facts[5].visible);
    EXPECT_EQ(facts[33].title, QString()) << "the window that has gone";
    EXPECT_FALSE(facts[33].visible);
    EXPECT_EQ(facts.back().title, QStringLiteral("Last"));
    EXPECT_EQ(QColor(icons.back().pixel(16, 16)), QColor(Qt::yellow));
}

// A list keeps what it read of a window until the window changes: every
// change made between two readings shows in the second, as a list made
// afresh reads it.
TEST_F(X11WindowList, ChangesBetweenTwoReadingsShowInTheSecond)
{
    // One change per window, with the state expected after it. mappedBefore sets the start, so
    // that the "mapped" case begins hidden.
    struct Case {
        const char* change;
        bool mappedBefore;
        std::function<void(xcb_window_t)> make;
        bool visible;
        QString title;
        QColor icon;
    };
    // The order matters: the checks further down use index 2 for the icon case, 3 for withdrawn, 4
    // for mapped and 5 for destroyed.
    const std::vector<Case> cases = {
        {"none", true, [](xcb_window_t) {}, true, "Before", Qt::red},
        {"title", true, [&](xcb_window_t w) { client->SetTitle(w, QStringLiteral("뒤 After")); }, true, "뒤 After", Qt::red},
        {"icon", true, [&](xcb_window_t w) { client->SetIcons(w, {Filled(32, Qt::green)}); }, true, "Before", Qt::green},
        {"withdrawn", true, [&](xcb_window_t w) { client->Unmap(w); }, false, "Before", Qt::red},
        {"mapped", false, [&](xcb_window_t w) { client->Map(w); }, true, "Before", Qt::red},
        {"destroyed", true, [&](xcb_window_t w) { client->Destroy(w); }, false, "", QColor()},
    };
    std::vector<platform::WindowId> windows;
    for (const Case& c : cases)
        windows.push_back(client->Create({.title = "Before", .icons = {Filled(32, Qt::red)}, .mapped = c.mappedBefore}));
    // One window, that of the "mapped" case, starts unmapped and is not managed yet, hence one
    // fewer than there are cases.
    ASSERT_TRUE(client->WaitFor([&] { return client->ClientList().size() >= cases.size() - 1; }));
    // A missing icon becomes an invalid colour, which is what the "destroyed" case expects. It
    // also avoids reading a pixel from a null image.
    const auto colours = [](const std::vector<QImage>& icons) {
        std::vector<QColor> colours;
        for (const QImage& icon : icons)
            colours.push_back(icon.isNull() ? QColor() : icon.pixelColor(16, 16));
        return colours;
    };
    // This first reading gives the list something to keep. Without it the second reading would
    // fetch everything for the first time and prove nothing about noticing changes.
    const std::vector<platform::WindowFacts> before = list->Facts(windows);
    const std::vector<QColor> iconsBefore = colours(list->Icons(windows, platform::kStandardIconSize));
    ASSERT_EQ(before.size(), cases.size());
    EXPECT_FALSE(before[4].visible);
    EXPECT_EQ(iconsBefore[2], QColor(Qt::red));

    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].make(xcb_window_t(windows[i]));
    // Waits for the withdrawn, mapped and destroyed windows, whose changes show in the managed
    // list. The title and icon changes were requested before them on the same connection, and the
    // X server handles a connection's requests in order.
    ASSERT_TRUE(client->WaitFor([&] {
        const std::vector<xcb_window_t> managed = client->ClientList();
        return !Contains(managed, windows[3]) && Contains(managed, windows[4]) && !Contains(managed, windows[5]);
    }));

    const std::vector<platform::WindowFacts> after = list->Facts(windows);
    const std::vector<QColor> iconsAfter = colours(list->Icons(windows, platform::kStandardIconSize));
    // Opened after the changes, this list cannot hold older facts. Both lists must agree, in
    // addition to matching the values written in the table.
    const std::unique_ptr<platform::WindowList> fresh = platform::OpenX11WindowList(session.Display());
    ASSERT_TRUE(fresh);
    const std::vector<platform::WindowFacts> freshFacts = fresh->Facts(windows);
    const std::vector<QColor> freshIcons = colours(fresh->Icons(windows, platform::kStandardIconSize));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].change);
        EXPECT_EQ(after[i].visible, cases[i].visible);
        EXPECT_EQ(after[i].title, cases[i].title);
        EXPECT_EQ(iconsAfter[i], cases[i].icon);
        EXPECT_EQ(after[i].visible, freshFacts[i].visible);
        EXPECT_EQ(after[i].title, freshFacts[i].title);
        EXPECT_EQ(iconsAfter[i], freshIcons[i]);
    }
}

// Asking about a window that has gone raises X errors on the list's own
// connection; they neither stop it nor leave the window's last facts behind.
TEST_F(X11WindowList, AWindowGoneBeforeItIsAskedAboutLeavesTheOthersTracked)
{
    const xcb_window_t gone = Managed({.title = "Gone", .icons = {Filled(32, Qt::red)}});
    const xcb_window_t kept = Managed({.title = "Kept", .icons = {Filled(32, Qt::blue)}});
    client->Destroy(gone);
    // Waits until the server no longer knows the window, so the list's questions really meet a
    // missing one instead of racing with its end.
    ASSERT_TRUE(client->WaitFor([&] { return !client->Exists(gone); }));
    // Three states in one query: a window that existed, one that still does, and an id that was
    // not created. The live one stands in the middle, so errors on either side would show if they
    // disturbed its answer.
    const std::vector<platform::WindowId> windows = {gone, kept, platform::WindowId(0x7fffff)};

    // The second round asks again after the first has raised its errors, so a connection stopped
    // by them or wrongly kept facts would show there.
    for (int reading = 0; reading < 2; ++reading) {
        SCOPED_TRACE(reading);
        const std::vector<platform::WindowFacts> facts = list->Facts(windows);
        const std::vector<QImage> icons = list->Icons(windows, platform::kStandardIconSize);
        EXPECT_EQ(facts[0].title, QString());
        EXPECT_FALSE(facts[0].visible);
        EXPECT_TRUE(icons[0].isNull());
        EXPECT_EQ(facts[1].title, QStringLiteral("Kept"));
        EXPECT_EQ(QColor(icons[1].pixel(16, 16)), QColor(Qt::blue));
        EXPECT_EQ(facts[2].title, QString());
    }
    // Both readings could be answered from what the list had kept. A new title that comes through
    // shows that it still notices changes after the errors.
    client->SetTitle(kept, QStringLiteral("Renamed"));
    EXPECT_EQ(list->Facts({kept})[0].title, QStringLiteral("Renamed"));
}

TEST_F(X11WindowList, TakesTheIconSizeNearestAboveTheWanted)
{
    // Wanted are 32 pixels: 16 is too small, and of 48 and 64 the nearer one, blue, is taken and
    // scaled down.
    const xcb_window_t several =
        Managed({.title = "A", .icons = {Filled(16, Qt::red), Filled(48, Qt::blue), Filled(64, Qt::green)}});
    // Neither icon reaches 32 pixels, so the larger, 24 pixels and yellow, is scaled up. The
    // result has the wanted size in both cases.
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
    // Not mapped: the window manager, which puts an icon of its own on a
    // window whose icon it cannot read, leaves it alone.
    const xcb_window_t w = client->Create({.title = "Torn", .mapped = false});
    // Claims 1000 x 1000 pixels and holds four.
    const quint32 torn[] = {1000, 1000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000};
    // The property is made of a width, a height and then the pixels. Here 1000 x 1000 announces a
    // million pixels and four follow, so the size has to be checked against the length of the
    // property before anything is read.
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
    // True means that the request went out. The window goes later, when its client has answered,
    // so its end is waited for separately.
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
    // Whichever window has the focus at the start, making the second one active first ensures that
    // activating the first is a real change.
    EXPECT_TRUE(list->Activate(second));
    EXPECT_TRUE(client->WaitFor([&] { return client->ActiveWindow() == second; }));
    EXPECT_TRUE(list->Activate(first));
    EXPECT_TRUE(client->WaitFor([&] { return client->ActiveWindow() == first; }));

    const xcb_atom_t above = client->Atom("_NET_WM_STATE_ABOVE");
    EXPECT_TRUE(list->SetAlwaysOnTop(second, true));
    EXPECT_TRUE(client->WaitFor([&] { return Contains(client->WmState(second), above); }));
    // Checked after the wait on the second window, so the request has been carried out by then; it
    // must have touched no other window.
    EXPECT_FALSE(Contains(client->WmState(first), above));
    EXPECT_TRUE(list->SetAlwaysOnTop(second, false));
    EXPECT_TRUE(client->WaitFor([&] { return !Contains(client->WmState(second), above); }));
}

TEST_F(X11WindowList, TaskBarActionShowsAndRaisesAHiddenDock)
{
    // Gives the test a device of its own, whose registry receives the value read at the end.
    TempDevice device;
    Managed({.title = "Editor"});
    const xcb_window_t panel = Managed({.title = "panel", .windowType = "_NET_WM_WINDOW_TYPE_DOCK"});
    // The dock is managed first and then hidden, which takes it off the window manager's list.
    // FindTaskBar() must still find it, so it cannot rely on that list alone.
    client->Unmap(panel);
    ASSERT_TRUE(client->WaitFor([&] { return !Contains(client->ClientList(), panel); }));
    EXPECT_EQ(list->FindTaskBar(), platform::WindowId(panel));

    // The restore step takes no list as an argument and works on the one set here. The list
    // belongs to the fixture, so it is taken out again before the fixture destroys it.
    platform::SetWindowList(list.get());
    shell::RestoreTaskBar();
    platform::SetWindowList(nullptr);

    const xcb_atom_t above = client->Atom("_NET_WM_STATE_ABOVE");
    // The effects arrive one by one, so they are awaited together: the panel is mapped again, kept
    // above the others, and has received exactly two presses of the right button.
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
    // The dock is made first, so taking simply the first suitable window would give the panel. The
    // class name has to decide, even though the task bar has no title.
    Managed({.title = "panel", .windowType = "_NET_WM_WINDOW_TYPE_DOCK"});
    const xcb_window_t taskBar = Managed({.title = "", .className = "HHTaskBar"});
    EXPECT_EQ(list->FindTaskBar(), platform::WindowId(taskBar));
}

// ---- the task manager over the display ------------------------------------

namespace {

// Runs the real dialog over the real display, with time and message boxes in the test's hands. The
// dialog finds its windows through the list set for the process.
class X11TaskManager : public X11WindowList {
protected:
    void SetUp() override
    {
        X11WindowList::SetUp();
        // The base class may have skipped the test before it made the list, so there may be
        // nothing to set.
        if (list)
            platform::SetWindowList(list.get());
    }
    // Runs before the fixture's members are destroyed, so no pointer to the freed list stays
    // behind for a later test.
    void TearDown() override { platform::SetWindowList(nullptr); }

    // Opens the manager and runs the steps while it is open; its result.
    int Run(const std::function<void(CTaskManagerDlg&)>& steps)
    {
        QWidget owner;
        CTaskManagerDlg dlg(&owner);
        // Set up before DoModal(), which returns once the dialog has ended. The steps work on the
        // typed dialog captured here instead of the base class reference they are handed.
        platform::ScopedModalDriver driver([&](CDialog&) {
            steps(dlg);
            // Steps such as Switch end the dialog themselves, and their result must stand. If it
            // is still open, 77 ends it, so a result of 0 shows that the dialog closed by its own
            // doing.
            if (dlg.isVisible())
                dlg.EndDialog(77);
        });
        return dlg.DoModal();
    }

    static CListCtrl& ListOf(CTaskManagerDlg& dlg) { return dlg.ControlAs<CListCtrl>(CTaskManagerDlg::kList); }

    static int ItemOf(CTaskManagerDlg& dlg, xcb_window_t w)
    {
        // Each item carries its window's id as item data, so a window is found whatever its row or
        // title. The result is -1 when it is not listed.
        const CListCtrl& items = ListOf(dlg);
        for (int i = 0; i < items.GetItemCount(); ++i) {
            if (items.GetItemData(i) == w)
                return i;
        }
        return -1;
    }

    static QColor ItemColour(CTaskManagerDlg& dlg, xcb_window_t w)
    {
        // Goes from the window to its row, from there to the row's image index and on to the image
        // itself. A wrong index after a refresh therefore shows up as a wrong colour. The window
        // must be listed.
        const QImage image = dlg.Images()->Image(ListOf(dlg).GetItemImage(ItemOf(dlg, w)));
        return image.isNull() ? QColor() : image.pixelColor(16, 16);
    }

    void Select(CTaskManagerDlg& dlg, xcb_window_t w)
    {
        const int item = ItemOf(dlg, w);
        // Stops this helper alone when the window is not listed; the failure is recorded and the
        // calling test goes on.
        ASSERT_GE(item, 0);
        ListOf(dlg).SetItemSelected(item, true);
    }

    // Time stands still until a test advances it, so the list refreshes exactly when a test wants
    // it to.
    platform::ManualClock clock;
    platform::MessageRecorder messages;
};

} // namespace

TEST_F(X11TaskManager, ListsOnlyTitledMappedProgramWindowsWithTheirIcons)
{
    const xcb_window_t red = Managed({.title = "빨강 [1]", .icons = {Filled(32, Qt::red)}});
    Managed({.title = "", .className = "Untitled"});
    Managed({.title = "Desktop", .windowType = "_NET_WM_WINDOW_TYPE_DESKTOP"});
    client->Create({.title = "Hidden", .mapped = false});
    // Made last and waited for, so the windows that must be left out (untitled, desktop, hidden)
    // already exist when the dialog reads the list.
    const xcb_window_t blue = Managed({.title = "Blue", .icons = {Filled(48, Qt::blue)}});
    Run([&](CTaskManagerDlg& dlg) {
        ASSERT_EQ(ListOf(dlg).GetItemCount(), 2);
        EXPECT_EQ(ListOf(dlg).GetItemText(ItemOf(dlg, red)), QStringLiteral("빨강 [1]"));
        EXPECT_EQ(ListOf(dlg).GetItemText(ItemOf(dlg, blue)), QStringLiteral("Blue"));
        EXPECT_EQ(ItemColour(dlg, red), QColor(Qt::red));
        EXPECT_EQ(ItemColour(dlg, blue), QColor(Qt::blue));
    });
}

TEST_F(X11TaskManager, EndTaskClosesTheWindowAndTheNextRefreshDropsIt)
{
    const xcb_window_t red = Managed({.title = "Red", .icons = {Filled(32, Qt::red)}});
    const xcb_window_t green = Managed({.title = "Green", .icons = {Filled(32, Qt::green)}});
    const xcb_window_t blue = Managed({.title = "Blue", .icons = {Filled(32, Qt::blue)}});
    Run([&](CTaskManagerDlg& dlg) {
        ASSERT_EQ(ListOf(dlg).GetItemCount(), 3);
        Select(dlg, green);
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kEndTask));
        // The request travels to the client and back through the window manager, so the dialog's
        // own list is looked at after the window has really gone.
        EXPECT_TRUE(client->WaitFor([&] { return !Contains(client->ClientList(), green); }));
        EXPECT_FALSE(client->Exists(green)) << "the client closed it itself";
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(ListOf(dlg).GetItemCount(), 3) << "until the next refresh";
        // One full interval of the manual clock triggers the refresh. Before it the closed window
        // still has its row, which is why the count above is 3 and here 2.
        clock.Advance(CTaskManagerDlg::kRefreshMs);
        ASSERT_EQ(ListOf(dlg).GetItemCount(), 2);
        EXPECT_EQ(ItemOf(dlg, green), -1);
        EXPECT_EQ(ItemColour(dlg, red), QColor(Qt::red));
        EXPECT_EQ(ItemColour(dlg, blue), QColor(Qt::blue));
        // The image of the closed window must go with its row, or the list of images would grow
        // with each refresh. The colours above show that the remaining rows still point to their
        // own images afterwards.
        EXPECT_EQ(dlg.Images()->GetImageCount(), 3) << "the default icon and two own ones";
        EXPECT_TRUE(ListOf(dlg).IsItemSelected(0));
    });
}

TEST_F(X11TaskManager, ARefreshShowsNewAndGoneWindowsAndTheNextOpeningChangedOnes)
{
    const xcb_window_t red = Managed({.title = "Red", .icons = {Filled(32, Qt::red)}});
    const xcb_window_t blue = Managed({.title = "Blue", .icons = {Filled(32, Qt::blue)}});
    // Assigned during the first opening and used again after it, hence declared outside the steps.
    xcb_window_t green = XCB_NONE;
    Run([&](CTaskManagerDlg& dlg) {
        ASSERT_EQ(ListOf(dlg).GetItemCount(), 2);
        // A window comes and another goes between two refreshes, so the count is 2 before and
        // after. The rows have to be checked by window id to see the difference.
        green = Managed({.title = "Green", .icons = {Filled(32, Qt::green)}});
        client->Destroy(blue);
        ASSERT_TRUE(client->WaitFor([&] { return !Contains(client->ClientList(), blue); }));
        clock.Advance(CTaskManagerDlg::kRefreshMs);
        ASSERT_EQ(ListOf(dlg).GetItemCount(), 2);
        EXPECT_EQ(ItemOf(dlg, blue), -1);
        EXPECT_EQ(ListOf(dlg).GetItemText(ItemOf(dlg, green)), QStringLiteral("Green"));
        EXPECT_EQ(ItemColour(dlg, green), QColor(Qt::green));
        EXPECT_EQ(ItemColour(dlg, red), QColor(Qt::red));
    });
    client->SetTitle(red, QStringLiteral("빨강"));
    client->SetIcons(red, {Filled(32, Qt::yellow)});
    client->Unmap(green);
    // The unmapping was requested last, so once it shows, the server has handled the new title and
    // icon as well.
    ASSERT_TRUE(client->WaitFor([&] { return !Contains(client->ClientList(), green); }));
    Run([&](CTaskManagerDlg& dlg) {
        ASSERT_EQ(ListOf(dlg).GetItemCount(), 1);
        EXPECT_EQ(ListOf(dlg).GetItemText(ItemOf(dlg, red)), QStringLiteral("빨강"));
        EXPECT_EQ(ItemColour(dlg, red), QColor(Qt::yellow));
    });
}

TEST_F(X11TaskManager, SwitchActivatesTheChosenWindowAndCloses)
{
    const xcb_window_t first = Managed({.title = "First"});
    Managed({.title = "Second"});
    // The window made later takes the focus. Waiting for that ensures the switch below has
    // something to change, as otherwise the last check could pass without it.
    ASSERT_TRUE(client->WaitFor([&] { return client->ActiveWindow() != first; }));
    const int result = Run([&](CTaskManagerDlg& dlg) {
        Select(dlg, first);
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSwitch));
        EXPECT_FALSE(dlg.isVisible());
    });
    // 0 comes from the dialog itself. Had the switch not closed it, Run would have ended it with
    // 77.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(client->WaitFor([&] { return client->ActiveWindow() == first; }));
}

TEST_F(X11TaskManager, AlwaysOnTopSetsAndClearsTheAboveState)
{
    const xcb_window_t w = Managed({.title = "Navi"});
    const xcb_atom_t above = client->Atom("_NET_WM_STATE_ABOVE");
    Run([&](CTaskManagerDlg& dlg) {
        Select(dlg, w);
        // The recorder answers the question in place of a user: No first, which must leave the
        // window's state alone, then Yes.
        messages.answers = {platform::MsgResult::No};
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSetOnTop));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("[Navi] ")));
        // A later request is handled after this one would have been.
        list->Activate(w);
        // That nothing happened cannot be waited for directly. The activation is sent after the
        // point where a state change would have been sent, so once it shows, the missing state is
        // a real result and not just a late one.
        ASSERT_TRUE(client->WaitFor([&] { return client->ActiveWindow() == w; }));
        EXPECT_FALSE(Contains(client->WmState(w), above)) << "No changes nothing";

        messages.answers = {platform::MsgResult::Yes};
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSetOnTop));
        EXPECT_TRUE(client->WaitFor([&] { return Contains(client->WmState(w), above); }));
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kReleaseOnTop));
        EXPECT_TRUE(client->WaitFor([&] { return !Contains(client->WmState(w), above); }));
        // The two questions are the ones answered No and Yes; releasing the window asks nothing.
        EXPECT_EQ(messages.shown.size(), 2u);
    });
}

TEST(X11WindowListOpen, NoListForADisplayThatCannotBeOpened)
{
    // A display that cannot be reached gives a null pointer, so callers have to test the result
    // before they use it.
    EXPECT_EQ(platform::OpenX11WindowList(":65000"), nullptr);
}
