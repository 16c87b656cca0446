// The task manager over a window list held in memory: which windows are
// listed, the refresh on the clock (new windows appended, gone ones removed
// with their icons), the selection, and the buttons and the double tap,
// driven through the dialog's controls; its buttons' texts in every
// language at every screen size.

#include "tools/TaskManagerDlg.h"

#include "text_cuts.h"

#include "controls/BuiltinPictures.h"
#include "core/AppGlobals.h"
#include "toolkit/Language.h"
#include "platform/Clock.h"
#include "toolkit/DialogListView.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "platform/WindowListFake.h"
#include "tools/TaskList.h"

#include <QColor>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using platform::FakeWindow;
using platform::FakeWindowList;
using platform::WindowId;

namespace {

// Every pixel gets the same colour, so one sampled pixel is enough to tell which icon an item
// shows.
QImage Filled(QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Gives a window the manager would list. Fields not set here keep the defaults of FakeWindow, and
// a test changes one of them to get a special case. A null icon, the default, stands for a window
// without an icon of its own, which shows the default icon.
FakeWindow Titled(const QString& title, QImage icon = QImage())
{
    FakeWindow window;
    window.title = title;
    window.className = QStringLiteral("App");
    window.icon = icon;
    return window;
}

CListCtrl& ListOf(CTaskManagerDlg& dlg)
{
    return dlg.ControlAs<CListCtrl>(CTaskManagerDlg::kList);
}

// Titles come in row order, so comparing with an expected vector checks the order of the items as
// well as which ones are there.
std::vector<QString> Titles(CTaskManagerDlg& dlg)
{
    std::vector<QString> titles;
    const CListCtrl& list = ListOf(dlg);
    for (int i = 0; i < list.GetItemCount(); ++i)
        titles.push_back(list.GetItemText(i));
    return titles;
}

// The colour in the middle of the image an item shows.
QColor ItemColour(CTaskManagerDlg& dlg, int item)
{
    // Goes from the item's image index to the dialog's image list. An index left stale after an
    // icon was removed therefore shows up as a wrong colour.
    const QImage image = dlg.Images()->Image(ListOf(dlg).GetItemImage(item));
    // A missing image gives an invalid QColor, which equals none of the named colours, so the
    // comparison fails instead of reading a pixel that is not there.
    return image.isNull() ? QColor() : image.pixelColor(16, 16);
}

class TaskManager : public ::testing::Test {
protected:
    // Opens the manager, runs the steps while it is open; its result.
    int Run(const std::function<void(CTaskManagerDlg&)>& steps)
    {
        // Declared before the dialog so that it is destroyed after it: a parent QWidget deletes
        // its children, and the dialog lives on the stack.
        QWidget owner;
        CTaskManagerDlg dlg(&owner);
        // Has to be in place before DoModal, which returns only once the dialog has ended; the
        // steps run from inside that call.
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            ASSERT_EQ(&shown, &dlg);
            steps(dlg);
            // A failed ASSERT in the steps leaves only the steps, so the dialog is still ended
            // here and DoModal can return. The 77 marks a dialog the steps left open: a test that
            // expects 0 or IDCANCEL fails unless the dialog closed by itself.
            if (dlg.isVisible())
                dlg.EndDialog(77);
        });
        const int result = dlg.DoModal();
        // The dialog object is still alive here, only its window has gone, so this checks what
        // closing does and not what the destructor does.
        EXPECT_EQ(dlg.Images(), nullptr) << "the image list goes with the window";
        // A timer left running would call into a dialog that is destroyed as soon as this function
        // returns.
        EXPECT_EQ(clock.ActiveTimers(), 0);
        return result;
    }

    // Time moves only when a test calls Advance, so a refresh comes exactly where the test asks
    // for one and changes to the windows stay unseen until then.
    platform::ManualClock clock;
    FakeWindowList windows;
    // Answers have to be set before the button is pressed, since the box is answered during the
    // press. The shown messages add up over the whole test, also across several calls of Run.
    platform::MessageRecorder messages;
};

} // namespace

// Four windows are each left out for one reason: an empty title, not visible, the class of the
// desktop explorer, the desktop flag. The two listed ones are added first and last, so finding the
// player at row 1 shows that skipped windows leave no gap.
TEST_F(TaskManager, ListsVisibleTitledWindowsExceptTheDesktop)
{
    windows.Add(Titled(QStringLiteral("내비게이션"), Filled(Qt::red)));
    windows.Add(Titled(QString()));
    FakeWindow hidden = Titled(QStringLiteral("hidden"));
    hidden.visible = false;
    windows.Add(hidden);
    FakeWindow explorer = Titled(QStringLiteral("Desktop"));
    explorer.className = QStringLiteral("DesktopExplorerWindow");
    windows.Add(explorer);
    FakeWindow desktopType = Titled(QStringLiteral("Desktop 2"));
    desktopType.desktop = true;
    windows.Add(desktopType);
    const WindowId player = windows.Add(Titled(QStringLiteral("Player [1]")));

    Run([&](CTaskManagerDlg& dlg) {
        CListCtrl& list = ListOf(dlg);
        EXPECT_EQ(Titles(dlg), (std::vector<QString>{QStringLiteral("내비게이션"), QStringLiteral("Player [1]")}));
        // The item data holds the window's id, which ties a row to its window even when titles
        // repeat or change.
        EXPECT_EQ(list.GetItemData(1), player);
        EXPECT_TRUE(list.IsItemSelected(0)) << "the first item is selected when none is";
        EXPECT_EQ(list.GetColumnHeading(0), QStringLiteral("프로세스"));
        EXPECT_EQ(list.GetColumnWidth(0), list.ClientWidth() - 20);
        EXPECT_EQ(list.GetImageList(), dlg.Images());
        // The default icon first, then the one window's own icon.
        ASSERT_EQ(dlg.Images()->GetImageCount(), 2);
        EXPECT_EQ(dlg.DefaultImageIndex(), 0);
        EXPECT_EQ(dlg.Images()->Image(0), BuiltinIcon(CTaskManagerDlg::kDefaultIconId));
        EXPECT_EQ(ItemColour(dlg, 0), QColor(Qt::red));
        EXPECT_EQ(list.GetItemImage(1), dlg.DefaultImageIndex());
        EXPECT_TRUE(dlg.HasTimer(CTaskManagerDlg::kRefreshTimer));
    });
    EXPECT_TRUE(messages.shown.empty());
}

// Image indexes at the start: default 0, red 1, green 2, blue 3; "plain" has no image of its own.
// Once red goes, green becomes 1 and blue 2, and yellow is added as 3, so the count is 4 both
// before and after. An item that kept its old index would show its neighbour's colour: green,
// still at 2, would turn blue.
TEST_F(TaskManager, RefreshesEveryThreeSecondsKeepingEachItemsIcon)
{
    const WindowId red = windows.Add(Titled(QStringLiteral("red"), Filled(Qt::red)));
    const WindowId green = windows.Add(Titled(QStringLiteral("green"), Filled(Qt::green)));
    windows.Add(Titled(QStringLiteral("plain")));
    windows.Add(Titled(QStringLiteral("blue"), Filled(Qt::blue)));

    Run([&](CTaskManagerDlg& dlg) {
        ASSERT_EQ(dlg.Images()->GetImageCount(), 4);
        windows.Remove(red);
        windows.Add(Titled(QStringLiteral("yellow"), Filled(Qt::yellow)));
        // Changes the title in the fake list while the dialog is open; the refresh is still
        // expected to show "green".
        windows.Find(green)->title = QStringLiteral("renamed");
        clock.Advance(2999);
        EXPECT_EQ(Titles(dlg).size(), 4u) << "not before three seconds";
        clock.Advance(1);
        EXPECT_EQ(Titles(dlg), (std::vector<QString>{QStringLiteral("green"), QStringLiteral("plain"),
                                                     QStringLiteral("blue"), QStringLiteral("yellow")}))
            << "new windows come last; titles already listed stay as they were";
        // The red icon left the image list and the later icons moved down.
        EXPECT_EQ(dlg.Images()->GetImageCount(), 4);
        EXPECT_EQ(ItemColour(dlg, 0), QColor(Qt::green));
        EXPECT_EQ(ListOf(dlg).GetItemImage(1), dlg.DefaultImageIndex());
        EXPECT_EQ(ItemColour(dlg, 2), QColor(Qt::blue));
        EXPECT_EQ(ItemColour(dlg, 3), QColor(Qt::yellow));
        EXPECT_TRUE(ListOf(dlg).IsItemSelected(0)) << "the selected one went: the first is selected again";

        // Several gone at once, the default icon stays.
        windows.Remove(green);
        // With green gone the windows left are plain, blue and yellow, so index 1 is blue.
        windows.Remove(windows.TopLevelWindows()[1]);
        clock.Advance(3000);
        EXPECT_EQ(Titles(dlg), (std::vector<QString>{QStringLiteral("plain"), QStringLiteral("yellow")}));
        // The default icon and the yellow one.
        EXPECT_EQ(dlg.Images()->GetImageCount(), 2);
        EXPECT_EQ(ListOf(dlg).GetItemImage(0), dlg.DefaultImageIndex());
        EXPECT_EQ(ItemColour(dlg, 1), QColor(Qt::yellow));
    });
}

// When "two" goes, "three" moves up into row 1. Keeping the selected row number would silently
// choose another program, which End Task or Switch would then act on.
TEST_F(TaskManager, TheFirstItemIsSelectedWhenTheSelectedWindowHasGone)
{
    windows.Add(Titled(QStringLiteral("one")));
    const WindowId two = windows.Add(Titled(QStringLiteral("two")));
    windows.Add(Titled(QStringLiteral("three")));
    Run([&](CTaskManagerDlg& dlg) {
        CListCtrl& list = ListOf(dlg);
        // Tapped, as the driver chooses a program.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
        ASSERT_TRUE(list.IsItemSelected(1));
        windows.Remove(two);
        clock.Advance(3000);
        ASSERT_EQ(Titles(dlg), (std::vector<QString>{QStringLiteral("one"), QStringLiteral("three")}));
        EXPECT_TRUE(list.IsItemSelected(0));
        EXPECT_FALSE(list.IsItemSelected(1)) << "not the one after the gone item";
    });
}

TEST_F(TaskManager, KeepsTheSelectionAndEmptiesWhenEveryWindowHasGone)
{
    windows.Add(Titled(QStringLiteral("one")));
    windows.Add(Titled(QStringLiteral("two")));
    Run([&](CTaskManagerDlg& dlg) {
        CListCtrl& list = ListOf(dlg);
        list.SetItemSelected(1, true);
        // A refresh that adds a window must not touch the selection; the first item is chosen only
        // when no item is selected.
        windows.Add(Titled(QStringLiteral("three")));
        clock.Advance(3000);
        EXPECT_TRUE(list.IsItemSelected(1));
        EXPECT_FALSE(list.IsItemSelected(0));
        for (WindowId w : windows.TopLevelWindows())
            windows.Remove(w);
        clock.Advance(3000);
        EXPECT_EQ(list.GetItemCount(), 0);
        // The default icon stays in the list even when no item uses it, so a window that comes
        // later can still show it.
        EXPECT_EQ(dlg.Images()->GetImageCount(), 1);
        // Zero means no window is selected. The rule that selects the first item has nothing to
        // select in an empty list.
        EXPECT_EQ(tasklist::SelectedWindow(list), 0u);
    });
}

// Rows 0 to 255 first hold the titles "0" to "255". Removing ten windows leaves 246 rows, and the
// same refresh fills them up with "256" to "265", so row 0 is "10" and row 255 is "265". Gone
// windows therefore have to be dropped before new ones are added, or the full list would take none
// of them.
TEST_F(TaskManager, ListsAtMost256WindowsAndTakesTheRestWhenThereIsRoom)
{
    std::vector<WindowId> ids;
    for (int i = 0; i < 300; ++i)
        ids.push_back(windows.Add(Titled(QString::number(i))));
    Run([&](CTaskManagerDlg& dlg) {
        CListCtrl& list = ListOf(dlg);
        ASSERT_EQ(list.GetItemCount(), 256);
        EXPECT_EQ(list.GetItemText(255), QStringLiteral("255"));
        for (int i = 0; i < 10; ++i)
            windows.Remove(ids[i]);
        clock.Advance(3000);
        ASSERT_EQ(list.GetItemCount(), 256);
        EXPECT_EQ(list.GetItemText(0), QStringLiteral("10"));
        EXPECT_EQ(list.GetItemText(255), QStringLiteral("265"));
    });
}

TEST_F(TaskManager, LongTitlesAreCut)
{
    windows.Add(Titled(QString(300, QLatin1Char('x'))));
    // The list cuts a title to 255 characters; the always-on-top question has a longer limit of
    // its own.
    Run([&](CTaskManagerDlg& dlg) { EXPECT_EQ(ListOf(dlg).GetItemText(0).size(), 255); });
}

TEST_F(TaskManager, EndTaskAsksTheWindowAndStaysOpen)
{
    FakeWindow stubborn = Titled(QStringLiteral("stubborn"));
    stubborn.refusesClose = true;
    const WindowId stays = windows.Add(stubborn);
    const WindowId goes = windows.Add(Titled(QStringLiteral("polite")));
    Run([&](CTaskManagerDlg& dlg) {
        CListCtrl& list = ListOf(dlg);
        list.SetItemSelected(1, true);
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kEndTask));
        // The fake records the request even when the window refuses it, so this tells who was
        // asked, not who closed.
        EXPECT_EQ(windows.closeRequests, (std::vector<WindowId>{goes}));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(list.GetItemCount(), 2) << "the item goes at the next refresh";
        clock.Advance(3000);
        EXPECT_EQ(Titles(dlg), (std::vector<QString>{QStringLiteral("stubborn")}));

        // Nothing is selected by hand here: the polite window was the selected one, and the
        // refresh that dropped it selected the first item, the stubborn window.
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kEndTask));
        clock.Advance(3000);
        EXPECT_EQ(windows.closeRequests, (std::vector<WindowId>{goes, stays}));
        EXPECT_EQ(Titles(dlg), (std::vector<QString>{QStringLiteral("stubborn")})) << "a refusing window stays";
    });
}

TEST_F(TaskManager, SwitchByButtonOrDoubleTapActivatesAndCloses)
{
    windows.Add(Titled(QStringLiteral("first")));
    const WindowId second = windows.Add(Titled(QStringLiteral("second")));
    for (bool doubleTap : {false, true}) {
        SCOPED_TRACE(doubleTap ? "double tap" : "button");
        // The fake list belongs to the fixture and outlives each dialog, so the first round's
        // activation would otherwise be counted in the second.
        windows.activated.clear();
        const int result = Run([&](CTaskManagerDlg& dlg) {
            CListCtrl& list = ListOf(dlg);
            list.SetItemSelected(1, true);
            if (doubleTap) {
                const QRect item = list.visualItemRect(list.item(1));
                // The rectangle from visualItemRect is in viewport coordinates, and the viewport
                // is the widget that takes an item view's mouse events, so the double click is
                // sent there.
                QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, item.center());
            } else {
                EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSwitch));
            }
            EXPECT_FALSE(dlg.isVisible());
        });
        // A result of 0, not 77, shows that the dialog ended itself.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(windows.activated, (std::vector<WindowId>{second}));
    }
}

TEST_F(TaskManager, WithoutASelectionEndTaskAndSwitchDoNothing)
{
    windows.Add(Titled(QStringLiteral("only")));
    Run([&](CTaskManagerDlg& dlg) {
        // Opening the dialog selected the first item, so it has to be cleared by hand. The clock
        // is not advanced afterwards, because a refresh would select it again.
        ListOf(dlg).clearSelection();
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kEndTask));
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSwitch));
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_TRUE(windows.closeRequests.empty());
    EXPECT_TRUE(windows.activated.empty());
    // These two buttons stay silent without a selection, unlike the two on-top buttons.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TaskManager, AlwaysOnTopAsksFirstAndReleaseDoesNot)
{
    windows.Add(Titled(QStringLiteral("first")));
    const WindowId navi = windows.Add(Titled(QStringLiteral("Navi [2]")));
    Run([&](CTaskManagerDlg& dlg) {
        ListOf(dlg).SetItemSelected(1, true);
        messages.answers = {platform::MsgResult::No};
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSetOnTop));
        ASSERT_EQ(messages.shown.size(), 1u);
        // Used only before the next press, which adds to the shown messages and could leave this
        // reference stale.
        const platform::MessageRequest& question = messages.shown[0];
        EXPECT_EQ(question.owner, &dlg);
        EXPECT_EQ(question.caption, QStringLiteral("확인"));
        // The title goes in unchanged between the brackets, so its own brackets stay: "Navi [2]"
        // becomes "[Navi [2]]".
        EXPECT_EQ(question.text, QStringLiteral("[Navi [2]] 프로그램을 최상위로 설정 하시겠습니까?\r\n"
                                                "전체 화면 윈도우를 최상위로 설정하면 툴바가 숨겨집니다."));
        EXPECT_EQ(question.icon, platform::MsgIcon::Question);
        EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
        // The second button of Yes and No is No, so accepting the default changes nothing.
        EXPECT_TRUE(question.secondIsDefault);
        EXPECT_FALSE(windows.Find(navi)->onTop) << "No changes nothing";

        messages.answers = {platform::MsgResult::Yes};
        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kSetOnTop));
        EXPECT_TRUE(windows.Find(navi)->onTop);

        EXPECT_TRUE(platform::PressControl(dlg, CTaskManagerDlg::kReleaseOnTop));
        EXPECT_FALSE(windows.Find(navi)->onTop);
        // The two are the question answered No and the one answered Yes.
        EXPECT_EQ(messages.shown.size(), 2u) << "release never asks";
        EXPECT_TRUE(dlg.isVisible());
    });
}

TEST_F(TaskManager, TheQuestionTakesTheWindowsCurrentTitleCut)
{
    const WindowId w = windows.Add(Titled(QStringLiteral("old")));
    Run([&](CTaskManagerDlg& dlg) {
        windows.Find(w)->title = QString(300, QLatin1Char('t'));
        messages.answers = {platform::MsgResult::No};
        platform::PressControl(dlg, CTaskManagerDlg::kSetOnTop);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The bracket right after the 259 letters proves the exact length: a longer cut would have
        // another "t" in that place. The title comes from the window at the time of the press, not
        // from the row, which was filled with "old".
        EXPECT_TRUE(messages.shown[0].text.startsWith(QLatin1Char('[') + QString(259, QLatin1Char('t')) + "] "));
    });
}

TEST_F(TaskManager, OnTopButtonsWithoutASelectionSaySo)
{
    for (int button : {CTaskManagerDlg::kSetOnTop, CTaskManagerDlg::kReleaseOnTop}) {
        SCOPED_TRACE(button);
        // The recorder keeps messages across both rounds, and each round expects exactly one. No
        // window is added in this test, so there is no first item to be selected on opening.
        messages.shown.clear();
        Run([&](CTaskManagerDlg& dlg) {
            EXPECT_TRUE(platform::PressControl(dlg, button));
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("선택된 프로그램이 없습니다."));
            EXPECT_EQ(messages.shown[0].caption, QStringLiteral("알림"));
            EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(messages.shown[0].buttons, platform::MsgButtons::Ok);
        });
    }
}

TEST_F(TaskManager, ReturnClosesAsCancel)
{
    windows.Add(Titled(QStringLiteral("only")));
    const int result = Run([&](CTaskManagerDlg& dlg) { EXPECT_TRUE(platform::PressControl(dlg, IDCANCEL)); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(windows.activated.empty());
}

TEST_F(TaskManager, ButtonsHoldTheirTextsInEveryLanguageAndTheListSpansTheirRow)
{
    const int buttons[] = {CTaskManagerDlg::kEndTask, CTaskManagerDlg::kSwitch, CTaskManagerDlg::kSetOnTop,
                           CTaskManagerDlg::kReleaseOnTop, IDCANCEL};
    for (const char* locale : {"ko_KR", "en_US", "en_XA"}) {
        const platform::ScopedLanguage language(QString::fromLatin1(locale));
        for (const QSize screen : {QSize(320, 240), QSize(480, 272), QSize(800, 480), QSize(1024, 600)}) {
            SCOPED_TRACE(testing::Message() << locale << " " << screen.width() << "x" << screen.height());
            SetScreenSize(screen.width(), screen.height());
            Run([&](CTaskManagerDlg& dlg) {
                for (const textcuts::Cut& cut : textcuts::CutTexts(dlg))
                    ADD_FAILURE() << cut.Describe().toStdString();
                EXPECT_LE(dlg.width(), screen.width());
                QRect row;
                for (int i = 0; i < int(std::size(buttons)); ++i) {
                    const QRect button = dlg.Control(buttons[i]).geometry();
                    if (i > 0)
                        EXPECT_GT(button.left(), row.right()) << "button " << buttons[i] << " runs into the one before";
                    row |= button;
                }
                const QRect list = dlg.Control(CTaskManagerDlg::kList).geometry();
                EXPECT_EQ(list.left(), row.left());
                EXPECT_EQ(list.right(), row.right());
            });
        }
    }
    SetScreenSize(800, 480);
}
