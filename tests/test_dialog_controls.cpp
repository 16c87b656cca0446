// The control kinds of the dialog framework: the table of kinds, the spin,
// the tab control, the list view with its image list, the month calendar
// and the icon button's style words.

#include "controls/IconButton.h"
#include "toolkit/Dialog.h"
#include "toolkit/DialogCalendar.h"
#include "toolkit/DialogKinds.h"
#include "toolkit/DialogListView.h"
#include "toolkit/DialogSpin.h"
#include "toolkit/DialogTab.h"
#include "toolkit/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::ScopedModalDriver;

namespace {

// Positions and sizes are in template units, not pixels; the dialog converts them when it is
// created. Each control made here is a tab stop and has no text of its own.
ControlTemplate MakeControl(int id, const QString& kind, QRect rect, QStringList styles = {})
{
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.rect = rect;
    c.styles = styles;
    c.tabStop = true;
    return c;
}

// Takes the controls by value and moves them on, so a caller may pass a temporary list or keep its
// own.
DialogTemplate MakeTemplate(int id, QSize size, std::vector<ControlTemplate> controls)
{
    DialogTemplate t;
    t.id = id;
    t.size = size;
    t.controls = std::move(controls);
    return t;
}

// Keeps every notification and the colour requests.
class NotedDialog : public CDialog {
public:
    using CDialog::CDialog;
    // Notifications in order of arrival as control id and code. Tests clear it after their
    // preparations so that a comparison of the whole list covers just the step of interest.
    std::vector<std::pair<int, int>> commands;
    std::map<int, int> colourRequests; // control id -> ctlType
    // Lets a test or a derived dialog react to a notification without overriding OnCommand again.
    std::function<void(int id, int code)> onCommand;

protected:
    void OnCommand(int id, int code) override
    {
        // Noted before the hook and the base class run. If either of them sends further
        // notifications, the list still shows them in the order they arrived.
        commands.emplace_back(id, code);
        // Calling an empty std::function throws, and many of the dialogs here set no hook.
        if (onCommand)
            onCommand(id, code);
        CDialog::OnCommand(id, code);
    }
    ControlColours OnCtlColor(QWidget* control, int type) override
    {
        // A repeated request overwrites the earlier one, so the map holds the last type each
        // control asked for.
        colourRequests[ControlId(control)] = type;
        return {};
    }
};

// The point is in the coordinates of the target itself. For a list that means passing the
// viewport, for tabs the tab bar.
void Touch(QWidget& target, QPoint at, bool twice = false)
{
    const QPointF local(at);
    const QPointF global = target.mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &down);
    QApplication::sendEvent(&target, &up);
    // The second tap is a double-click event and a release, without another plain press, as Qt
    // delivers it. The release event from the first tap is sent again.
    if (twice) {
        QMouseEvent again(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &again);
        QApplication::sendEvent(&target, &up);
    }
}

// No TearDown is needed: a test that changes the screen size leaves it changed, and the next test
// of this fixture sets it again before it starts.
class DialogControlsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDialogScreenSize(800, 480); }
};

} // namespace

TEST_F(DialogControlsTest, EveryKindIsBuiltTextedAndColouredByItsRow)
{
    struct Row {
        const char* kind;
        QStringList styles;
        const char* widgetClass;
        bool takesText; // GetDlgItemText gives back what SetDlgItemText put in
        int colourRequest;
    };
    const QStringList none;
    // Edit and combobox appear twice because a style word changes the widget class of the one and
    // the text handling of the other. Check boxes and radio buttons ask for their colours as
    // static controls; only the push button asks as a button.
    const Row rows[] = {
        {"button", none, "QPushButton", true, CTLCOLOR_BTN},
        {"checkbox", none, "QCheckBox", true, CTLCOLOR_STATIC},
        {"radio", none, "QRadioButton", true, CTLCOLOR_STATIC},
        {"static", none, "QLabel", true, CTLCOLOR_STATIC},
        {"edit", none, "QLineEdit", true, CTLCOLOR_EDIT},
        {"edit", {QStringLiteral("multiline")}, "QPlainTextEdit", true, CTLCOLOR_EDIT},
        {"listbox", none, "QListWidget", true, CTLCOLOR_LISTBOX},
        {"combobox", none, "QComboBox", true, CTLCOLOR_EDIT},
        {"combobox", {QStringLiteral("dropdownlist")}, "QComboBox", false, CTLCOLOR_EDIT}, // reads its selection
        {"groupbox", none, "QGroupBox", true, CTLCOLOR_STATIC},
        {"tab", none, "CTabCtrl", true, CTLCOLOR_STATIC},
        {"monthcal", none, "CMonthCalCtrl", true, CTLCOLOR_STATIC},
        {"listview", none, "CListCtrl", true, CTLCOLOR_LISTBOX},
        {"spin", none, "CSpinButtonCtrl", true, CTLCOLOR_STATIC},
        {"custom", none, "QWidget", true, CTLCOLOR_STATIC},
    };
    // Checks the other direction: a kind added to the framework's table fails here until it gets a
    // row above. strcmp is needed because comparing the two pointers would compare addresses.
    for (const platform::ControlKind& kind : platform::ControlKinds()) {
        EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows), [&](const Row& r) { return !strcmp(r.kind, kind.name); }))
            << kind.name << " needs a row here";
    }
    EXPECT_EQ(platform::KnownControlKinds().size(), platform::ControlKinds().size());

    std::vector<ControlTemplate> controls;
    // Ids follow the order of the rows, and the second loop counts the same way, so row i is
    // control 100 + i. Both loops have to step together.
    int id = 100;
    for (const Row& row : rows)
        controls.push_back(MakeControl(id++, QString::fromLatin1(row.kind), QRect(0, 0, 20, 10), row.styles));
    NotedDialog dlg(MakeTemplate(9100, QSize(100, 100), controls));
    ASSERT_TRUE(dlg.Create());
    id = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        QWidget& w = dlg.Control(id);
        // The name comes from Qt's meta-object and is that of the exact class. A subclass without
        // Q_OBJECT would report the name of its base.
        EXPECT_STREQ(w.metaObject()->className(), row.widgetClass);
        // Korean letters, markup and an ampersand sequence in one text, so a control that
        // interprets or strips part of it does not give back the same string.
        const QString text = QStringLiteral("[사진 1] <b>&amp;");
        dlg.SetDlgItemText(id, text);
        // Compares the outcome with the column, so a row marked false demands that the text does
        // not come back.
        EXPECT_EQ(dlg.GetDlgItemText(id) == text, row.takesText);
        // Looking up a missing id creates an entry of 0, so a control that never asked for colours
        // shows up as type 0 in the failure.
        EXPECT_EQ(dlg.colourRequests[id], row.colourRequest);
        ++id;
    }
}

TEST_F(DialogControlsTest, ScreenOwnControlsKeepTheirKindsTextsAndClicks)
{
    // An owner-drawn button of the screen's class is still a button; a
    // control of another class keeps its text as its title.
    class OwnDialog : public NotedDialog {
    public:
        using NotedDialog::NotedDialog;
        // Both widgets here differ from what the template kinds would give: a button of the
        // screen's class for id 1, and for id 2 a bare widget that has no text property of its
        // own.
        QWidget* CreateControl(const ControlTemplate& c) override
        {
            if (c.id == 1)
                return new CIconButton(c);
            if (c.id == 2)
                return new QWidget;
            return nullptr;
        }
    };
    OwnDialog dlg(MakeTemplate(9101, QSize(100, 60), {MakeControl(1, QStringLiteral("button"), QRect(0, 0, 40, 14)),
                                                  MakeControl(2, QStringLiteral("static"), QRect(0, 20, 40, 14))}));
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(1, QStringLiteral("Return"));
    EXPECT_EQ(dlg.ControlAs<CIconButton>(1).text(), QStringLiteral("Return"));
    dlg.SetDlgItemText(2, QStringLiteral("label"));
    EXPECT_EQ(dlg.GetDlgItemText(2), QStringLiteral("label"));
    ASSERT_TRUE(platform::PressControl(dlg, 1));
    // The whole list is compared, so creating the dialog and setting the two texts must not have
    // sent any notification.
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{1, BN_CLICKED}}));
}

TEST_F(DialogControlsTest, IconButtonTakesItsModeFromTheTemplateWords)
{
    struct Case {
        const char* name;
        const char* kind;
        QStringList styles;
        unsigned style;
        bool checkBox, isDefault;
    };
    // The kind is decided before the words: a checkbox with the word default keeps style 3 and is
    // not a default button. The word counts for a button only, where it turns 0 into 1.
    const Case cases[] = {
        {"push button", "button", {QStringLiteral("ownerdraw")}, 0, false, false},
        {"default push button", "button", {QStringLiteral("default")}, 1, false, true},
        {"automatic check box", "checkbox", {}, 3, true, false},
        {"check box named default", "checkbox", {QStringLiteral("default")}, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlTemplate control = MakeControl(5, QString::fromLatin1(c.kind), QRect(0, 0, 9, 9), c.styles);
        EXPECT_EQ(CIconButton::StyleOf(control), c.style);
        CIconButton button(control);
        EXPECT_EQ(button.IsCheckBox(), c.checkBox);
        EXPECT_EQ(button.IsDefault(), c.isDefault);
        // Done on both sorts of button. On a push button the call must have no effect, so the
        // column for check boxes is also the expected check.
        button.SetCheck(true, false);
        EXPECT_EQ(button.GetCheck(), c.checkBox) << "only a check box keeps a check";
    }
}

// A settings page's pattern: a spin without a buddy and the edit that shows
// its position, written on each step.
class SpinPage : public NotedDialog {
public:
    SpinPage()
        : NotedDialog(MakeTemplate(9102, QSize(60, 30), {MakeControl(1027, QStringLiteral("edit"), QRect(5, 5, 21, 12)),
                                                     MakeControl(1029, QStringLiteral("spin"), QRect(27, 5, 10, 12))}))
    {
        // Writes the position the step leads to, which PendingPos gives during the notification.
        // From 30, one press on the up arrow writes 31. The edit is therefore kept up to date by
        // the page and not by the spin.
        onCommand = [this](int id, int code) {
            if (id == 1029 && code == UDN_DELTAPOS)
                SetDlgItemText(1027, QString::number(Spin().PendingPos()));
        };
    }
    // Looks the control up on each call, so it can be used only once the page has been created.
    CSpinButtonCtrl& Spin() const { return ControlAs<CSpinButtonCtrl>(1029); }
};

TEST_F(DialogControlsTest, SpinStepsWithinItsRangeAndShowsEachStepInTheEdit)
{
    struct Case {
        const char* name;
        int lower, upper, start;
        const char* presses; // u = up arrow, d = down arrow
        const char* shown;   // the edit after the presses
        int position;
    };
    // SetPos(75) in the range 1 to 60 is kept at 60, so one step down shows 59. With the range
    // given as 60 to 1, up moves towards the second number, and two presses lead from 10 over 9 to
    // 8.
    const Case cases[] = {
        {"up then down from 30", 1, 1000, 30, "u", "31", 31},
        {"up, down", 1, 1000, 30, "ud", "30", 30},
        {"up at the top stays", 1, 1000, 1000, "u", "1000", 1000},
        {"down at the bottom stays", 1, 60, 1, "d", "1", 1},
        {"start beyond the range is kept inside", 1, 60, 75, "d", "59", 59},
        {"range given high to low turns the arrows", 60, 1, 10, "uu", "8", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinPage page;
        ASSERT_TRUE(page.Create());
        CSpinButtonCtrl& spin = page.Spin();
        // The range comes first, because SetPos limits the position to the range in force at that
        // moment.
        spin.SetRange(c.lower, c.upper);
        spin.SetPos(c.start);
        for (const char* p = c.presses; *p; ++p)
            ASSERT_TRUE(platform::PressControl(*p == 'u' ? spin.UpArrow() : spin.DownArrow()));
        // Also holds at an end of the range: the press changes nothing but still notifies, with
        // the end itself as the pending position. Without that notification the edit would stay
        // empty in those rows.
        EXPECT_EQ(page.GetDlgItemText(1027), QString::fromLatin1(c.shown));
        EXPECT_EQ(spin.GetPos(), c.position);
        EXPECT_EQ(spin.Delta(), 0) << "no step outside the notification";
        // Counts only the spin's own steps and does not compare the whole list, so anything the
        // edit reports when its text is written does not matter.
        EXPECT_EQ(std::count(page.commands.begin(), page.commands.end(), std::make_pair(1029, UDN_DELTAPOS)),
                  static_cast<long>(strlen(c.presses)))
            << "one notification per press, even at an end";
    }
}

TEST_F(DialogControlsTest, SpinIgnoresTypedTextAndKeepsItsOwnPosition)
{
    SpinPage page;
    ASSERT_TRUE(page.Create());
    page.Spin().SetRange(1, 60);
    // SetPos returns the position it replaces. SetRange on the line before had already brought
    // that to 1.
    EXPECT_EQ(page.Spin().SetPos(7), 1) << "the previous position, kept inside the range";
    page.SetDlgItemText(1027, QStringLiteral("42"));
    // The step starts from the spin's own 7 and not from the typed 42, so the edit shows 8 and not
    // 43.
    platform::PressControl(page.Spin().UpArrow());
    EXPECT_EQ(page.GetDlgItemText(1027), QStringLiteral("8")) << "the next step overwrites the typed text";

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&page.Spin(), &down);
    EXPECT_EQ(page.Spin().GetPos(), 7) << "the arrow keys step as well";

    // The position is 7 here, below the new lower end, and is moved to 10 without a step.
    // SetPos(-5) then returns that 10 and ends at 10 again.
    page.Spin().SetRange(10, 20);
    EXPECT_EQ(page.Spin().GetPos(), 10) << "a new range keeps the position inside";
    EXPECT_EQ(page.Spin().SetPos(-5), 10);
    EXPECT_EQ(page.Spin().GetPos(), 10);
}

TEST_F(DialogControlsTest, SpinAtTheEndOfTheNumbersDoesNotWrap)
{
    CSpinButtonCtrl spin;
    // With the widest range there is no room above the top, so a plain addition of 1 would
    // overflow an int, which C++ leaves undefined. The limit has to be applied without computing
    // the value beyond it.
    spin.SetRange(INT_MIN, INT_MAX);
    spin.SetPos(INT_MAX);
    int pending = 0;
    // This spin has no dialog to receive a notification, so the test listens to the signal behind
    // it. pending starts at 0, so INT_MAX afterwards proves that the signal came even at the end.
    QObject::connect(&spin, &CSpinButtonCtrl::stepRequested, [&] { pending = spin.PendingPos(); });
    // No dialog lays this spin out, so it gets its size here and is shown before its arrow is
    // pressed.
    spin.resize(10, 20);
    spin.show();
    ASSERT_TRUE(platform::PressControl(spin.UpArrow()));
    EXPECT_EQ(pending, INT_MAX);
    EXPECT_EQ(spin.GetPos(), INT_MAX);
}

namespace {

class TabDialog : public NotedDialog {
public:
    TabDialog()
        : NotedDialog(MakeTemplate(9103, QSize(180, 117), {MakeControl(1026, QStringLiteral("tab"), QRect(2, 1, 175, 98))}))
    {
        // Reads the selection while the notification is being handled. Asking after the touch
        // would give the new tab for both notifications.
        onCommand = [this](int id, int code) {
            if (id == 1026)
                seen.emplace_back(code, Tabs().GetCurSel());
        };
    }
    CTabCtrl& Tabs() const { return ControlAs<CTabCtrl>(1026); }
    std::vector<std::pair<int, int>> seen; // code, selection at that moment
};

// The tab rectangles are in the coordinates of the bar, so the touch goes to the bar and not to
// the control around it.
void TouchTab(CTabCtrl& tabs, int index)
{
    Touch(tabs.Bar(), tabs.Bar().tabRect(index).center());
}

} // namespace

TEST_F(DialogControlsTest, TabChangeReportsTheTabLeftThenTheTabChosen)
{
    TabDialog dlg;
    ASSERT_TRUE(dlg.Create());
    CTabCtrl& tabs = dlg.Tabs();
    // Without tabs there is no selection. The first tab inserted becomes the selected one, as the
    // check after the loop shows.
    EXPECT_EQ(tabs.GetCurSel(), -1);
    for (const char* text : {"VornDek", "GEN", "NAVI", "MP3", "LOG", "SKN"})
        tabs.InsertItem(tabs.GetItemCount(), QString::fromLatin1(text));
    EXPECT_EQ(tabs.GetItemCount(), 6);
    EXPECT_EQ(tabs.GetItemText(4), QStringLiteral("LOG"));
    EXPECT_EQ(tabs.GetCurSel(), 0);

    TouchTab(tabs, 4);
    // The selection changes between the two notifications, which PagedSheet below relies on to
    // hide one page and show another. The list holds nothing else, so inserting the six tabs sent
    // nothing.
    EXPECT_EQ(dlg.seen, (std::vector<std::pair<int, int>>{{TCN_SELCHANGING, 0}, {TCN_SELCHANGE, 4}}));
    dlg.seen.clear();
    TouchTab(tabs, 4);
    EXPECT_TRUE(dlg.seen.empty()) << "touching the selected tab changes nothing";

    // Returns the tab selected before. The control's own index and that of the bar must agree
    // afterwards.
    EXPECT_EQ(tabs.SetCurSel(1), 4);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.Bar().currentIndex(), 1);
    // Six tabs have the indexes 0 to 5. An index outside them gives -1 and leaves the selection
    // where it was.
    EXPECT_EQ(tabs.SetCurSel(6), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_TRUE(dlg.seen.empty()) << "the screen's own choice sends nothing";

    // Inserting in front of the selected tab moves it from 1 to 2. The selection stays with the
    // tab and not with the number, so the text is still GEN.
    EXPECT_EQ(tabs.InsertItem(0, QStringLiteral("new")), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2) << "the selected tab moved along";
    EXPECT_EQ(tabs.GetItemText(tabs.GetCurSel()), QStringLiteral("GEN"));
}

TEST_F(DialogControlsTest, TabDisplayAreaLiesBelowTheTabsInsideTheControl)
{
    // The size is set before each dialog is created, since the template is converted to pixels
    // then. A new dialog is used for each screen.
    for (QSize screen : {QSize(800, 480), QSize(480, 272), QSize(320, 240)}) {
        SCOPED_TRACE(screen.width());
        platform::SetDialogScreenSize(screen.width(), screen.height());
        TabDialog dlg;
        ASSERT_TRUE(dlg.Create());
        CTabCtrl& tabs = dlg.Tabs();
        // Inserted before the area is asked for, so that the area is measured below a bar that
        // holds a tab.
        tabs.InsertItem(0, QStringLiteral("VornDek"));
        const QRect area = tabs.DisplayArea();
        EXPECT_FALSE(area.isEmpty());
        EXPECT_TRUE(tabs.rect().contains(area));
        EXPECT_GE(area.top(), tabs.Bar().geometry().bottom());
    }
}

namespace {

QImage Filled(QColor colour, QSize size = QSize(32, 32))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The two style words decide the large-icon view and the single selection, both checked in the
// first test that uses this template.
DialogTemplate TaskListTemplate()
{
    return MakeTemplate(9104, QSize(150, 100),
                    {MakeControl(1073, QStringLiteral("listview"), QRect(5, 5, 140, 80),
                             {QStringLiteral("icon"), QStringLiteral("singlesel")})});
}

} // namespace

TEST_F(DialogControlsTest, ImageListRemovalMovesTheLaterImagesDown)
{
    CImageList images(QSize(32, 32));
    EXPECT_EQ(images.Add(Filled(Qt::red)), 0);
    // Larger than the list's icon size, so it has to be scaled down when added.
    EXPECT_EQ(images.Add(Filled(Qt::green, QSize(48, 48))), 1);
    EXPECT_EQ(images.Add(Filled(Qt::blue)), 2);
    // An empty image is refused with -1 and takes no index.
    EXPECT_EQ(images.Add(QImage()), -1);
    EXPECT_EQ(images.Image(1).size(), QSize(32, 32)) << "kept at the list's icon size";
    EXPECT_TRUE(images.Remove(1));
    // Removing image 1 moved blue from 2 to 1, so index 2 no longer exists. Whoever keeps image
    // numbers has to lower those behind a removed one.
    EXPECT_FALSE(images.Remove(2));
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(images.Image(1).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_TRUE(images.Image(7).isNull());
}

TEST_F(DialogControlsTest, ListViewItemsCarryTextImageDataAndSelection)
{
    NotedDialog dlg(TaskListTemplate());
    ASSERT_TRUE(dlg.Create());
    auto& list = dlg.ControlAs<CListCtrl>(1073);
    EXPECT_EQ(list.viewMode(), QListView::IconMode) << "the template asks for large icons";
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);

    // Declared after the dialog and so destroyed before it, while the list view still refers to
    // it. The view has to cope with that order, which a later test checks on its own.
    CImageList images(QSize(32, 32));
    const int defaultImage = images.Add(Filled(Qt::gray));
    const int redImage = images.Add(Filled(Qt::red));
    list.SetImageList(&images);
    EXPECT_EQ(list.iconSize(), QSize(32, 32));
    EXPECT_EQ(list.InsertColumn(0, QStringLiteral("프로세스")), 0);
    EXPECT_TRUE(list.SetColumnWidth(0, list.ClientWidth() - 20));
    EXPECT_EQ(list.GetColumnHeading(0), QStringLiteral("프로세스"));
    EXPECT_EQ(list.GetColumnWidth(0), list.ClientWidth() - 20);
    // Only column 0 was inserted, so setting the width of column 1 is refused.
    EXPECT_FALSE(list.SetColumnWidth(1, 5));

    // An index past the end appends, and the return value is the real position. Callers have to
    // use that value and not the 255 they passed in.
    EXPECT_EQ(list.InsertItem(255, QStringLiteral("Navi [1]"), redImage), 0);
    EXPECT_EQ(list.InsertItem(255, QStringLiteral("player"), defaultImage), 1);
    EXPECT_EQ(list.InsertItem(255, QStringLiteral("no icon"), 9), 2);
    list.SetItemData(0, 0xC0FFEE);
    list.SetItemData(1, 0x1234);
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("Navi [1]"));
    EXPECT_EQ(list.GetItemData(1), quintptr{0x1234});
    EXPECT_EQ(list.item(0)->icon().pixmap(32, 32).toImage().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_TRUE(list.item(2)->icon().isNull()) << "an index without an image shows none";

    // The screen removes an image and renumbers its items, as the task list does.
    images.Remove(defaultImage);
    // Red was image 1 behind the default image 0. With image 0 removed it is now 0, hence redImage
    // - 1.
    list.SetItemImage(0, redImage - 1);
    EXPECT_EQ(list.item(0)->icon().pixmap(32, 32).toImage().pixelColor(4, 4), QColor(Qt::red));

    // Drops what the preparation may have sent, so the comparison below sees the selection alone.
    dlg.commands.clear();
    // Selecting from code notifies as a touch would, unlike SetCurSel of the tab control, which
    // sends nothing.
    EXPECT_TRUE(list.SetItemSelected(1, true));
    EXPECT_TRUE(list.IsItemSelected(1));
    EXPECT_FALSE(list.IsItemSelected(0));
    EXPECT_FALSE(list.IsItemSelected(3));
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{1073, LVN_ITEMCHANGED}}));
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.DeleteItem(5));
    // The data moves with its item: 0x1234 belonged to item 1 and is now found at 0. The refused
    // deletion of item 5 leaves two of the three items.
    EXPECT_EQ(list.GetItemData(0), quintptr{0x1234});
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_F(DialogControlsTest, ListViewReportsATapAndADoubleTap)
{
    NotedDialog dlg(TaskListTemplate());
    ASSERT_TRUE(dlg.Create());
    auto& list = dlg.ControlAs<CListCtrl>(1073);
    list.InsertItem(0, QStringLiteral("one"), -1);
    list.InsertItem(1, QStringLiteral("two"), -1);
    dlg.commands.clear();
    // The first tap selects the line, and the double click finds it already selected.
    Touch(*list.viewport(), list.visualItemRect(list.item(1)).center(), true);
    EXPECT_TRUE(list.IsItemSelected(1));
    ASSERT_FALSE(dlg.commands.empty());
    // Only the first and the last notification and the number of double taps are fixed; what comes
    // between them is left open.
    EXPECT_EQ(dlg.commands.front(), std::make_pair(1073, LVN_ITEMCHANGED));
    EXPECT_EQ(dlg.commands.back(), std::make_pair(1073, NM_DBLCLK));
    EXPECT_EQ(std::count(dlg.commands.begin(), dlg.commands.end(), std::make_pair(1073, NM_DBLCLK)), 1);
}

TEST_F(DialogControlsTest, ImageListDestroyedFirstLeavesTheItemsWithoutIcons)
{
    CListCtrl list;
    {
        // The block ends the life of the image list before that of the view. The view holds a
        // pointer to it, so the pointer has to be cleared and the icons dropped at that moment, or
        // later use would reach a destroyed object.
        CImageList images(QSize(16, 16));
        list.SetImageList(&images);
        list.InsertItem(0, QStringLiteral("a"), images.Add(Filled(Qt::red, QSize(16, 16))));
        EXPECT_FALSE(list.item(0)->icon().isNull());
    }
    EXPECT_EQ(list.GetImageList(), nullptr);
    EXPECT_TRUE(list.item(0)->icon().isNull());
}

TEST_F(DialogControlsTest, MonthCalendarNotifiesSelectionAndGrowsWithItsSize)
{
    NotedDialog dlg(MakeTemplate(9105, QSize(180, 136), {MakeControl(1059, QStringLiteral("monthcal"), QRect(7, 29, 166, 100))}));
    ASSERT_TRUE(dlg.Create());
    auto& calendar = dlg.ControlAs<CMonthCalCtrl>(1059);
    EXPECT_EQ(calendar.locale().language(), QLocale::Korean) << "names from the device, not the host";

    // Set before the list is cleared, so this selection is not counted.
    calendar.setSelectedDate(QDate(2007, 3, 4));
    dlg.commands.clear();
    ASSERT_NE(calendar.NextMonthButton(), nullptr);
    ASSERT_TRUE(platform::PressControl(*calendar.NextMonthButton()));
    EXPECT_EQ(calendar.monthShown(), 4) << "a touch on the arrow shows the next month";

    calendar.setSelectedDate(QDate(2007, 4, 9));
    // One entry in all, so turning to the next month with the arrow did not count as a selection;
    // only the new date did.
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{1059, MCN_SELCHANGE}}));

    // Full screen on 800 x 480: each row of the month is a touch target.
    calendar.resize(780, 440);
    // Lets pending layout work run, so that the button has its final size when it is measured.
    QApplication::processEvents();
    // 440 / 8 is 55 pixels for the button, and 440 / 16 gives at least 27 for the letters.
    EXPECT_GE(calendar.NextMonthButton()->height(), 440 / 8);
    EXPECT_GE(calendar.NextMonthButton()->width(), 440 / 8);
    // QFontInfo tells the size really in use, while the font itself reports -1 when its size was
    // given in points.
    EXPECT_GE(QFontInfo(calendar.font()).pixelSize(), 440 / 16);
}

namespace {

// A sheet with pages inside its tab control, switched the way the settings
// sheet does it.
class PagedSheet : public NotedDialog {
public:
    PagedSheet()
        : NotedDialog(MakeTemplate(9106, QSize(180, 117), {MakeControl(1026, QStringLiteral("tab"), QRect(2, 1, 175, 98))}))
    {
        // Both pages have an edit with the id 1027. That works because ids are looked up within
        // one dialog only.
        for (int i = 0; i < 2; ++i) {
            pages.push_back(std::make_unique<NotedDialog>(MakeTemplate(
                9107 + i, QSize(169, 81), {MakeControl(1027, QStringLiteral("edit"), QRect(5, 5, 60, 12))})));
        }
    }
    bool OnInitDialog() override
    {
        CTabCtrl& tabs = ControlAs<CTabCtrl>(1026);
        for (size_t i = 0; i < pages.size(); ++i) {
            tabs.InsertItem(static_cast<int>(i), QStringLiteral("page %1").arg(i));
            // The tab is inserted first, so the display area is known when the page is placed at
            // its corner.
            pages[i]->CreateChild(tabs, tabs.DisplayArea().topLeft());
            // The pages lie on the same spot, so each starts hidden and one is shown after the
            // loop.
            pages[i]->hide();
        }
        // A choice made from code sends no notification, so OnCommand does not run and page 0 has
        // to be shown by hand.
        tabs.SetCurSel(0);
        pages[0]->show();
        return true;
    }
    void OnCommand(int id, int code) override
    {
        // The same call gives the tab being left during TCN_SELCHANGING and the tab chosen during
        // TCN_SELCHANGE. It is used as an index in those two cases only, so a value of -1 at other
        // times does no harm.
        const int tab = ControlAs<CTabCtrl>(1026).GetCurSel();
        if (id == 1026 && code == TCN_SELCHANGING)
            pages[tab]->hide();
        else if (id == 1026 && code == TCN_SELCHANGE)
            pages[tab]->show();
        // Passes each notification on, so it is recorded and the framework still handles it.
        NotedDialog::OnCommand(id, code);
    }
    // The sheet owns its pages although the tab control is their parent widget. Members are
    // destroyed before the base class, so each page is deleted first and Qt takes it off its
    // parent, which then does not delete it again.
    std::vector<std::unique_ptr<NotedDialog>> pages;
};

} // namespace

TEST_F(DialogControlsTest, PagesSitInTheTabAreaAndKeepTheirContentsWhenSwitched)
{
    PagedSheet sheet;
    ASSERT_TRUE(sheet.Create());
    CTabCtrl& tabs = sheet.ControlAs<CTabCtrl>(1026);
    NotedDialog& first = *sheet.pages[0];
    NotedDialog& second = *sheet.pages[1];
    EXPECT_TRUE(first.IsChild());
    EXPECT_EQ(first.parentWidget(), &tabs);
    EXPECT_EQ(first.pos(), tabs.DisplayArea().topLeft());
    // 169 x 81 template units at 1.5 pixels each are 253.5 x 121.5, rounded up. The page is not
    // stretched to fill the display area.
    EXPECT_EQ(first.size(), QSize(254, 122)) << "the page keeps its own size";
    EXPECT_TRUE(tabs.rect().contains(first.geometry())) << "inside the tab control, below its tabs";
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());

    first.SetDlgItemText(1027, QStringLiteral("45"));
    TouchTab(tabs, 1);
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    // Writes to the same control id in the other page, which must leave the 45 in the first page
    // untouched.
    second.SetDlgItemText(1027, QStringLiteral("other"));
    TouchTab(tabs, 0);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.GetDlgItemText(1027), QStringLiteral("45"));
    EXPECT_EQ(second.GetDlgItemText(1027), QStringLiteral("other"));
}

TEST_F(DialogControlsTest, EscapeInAPageReachesTheSheetAndLeavesThePageShown)
{
    PagedSheet sheet;
    ScopedModalDriver driver([&](CDialog&) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the edit inside the page, so the key has to pass through the edit and the page
        // before the sheet can end itself with IDCANCEL.
        QApplication::sendEvent(&sheet.pages[0]->Control(1027), &escape);
        // isHidden tells whether the page itself was hidden. isVisible would also turn false when
        // the sheet around it closes.
        EXPECT_FALSE(sheet.pages[0]->isHidden());
        EXPECT_TRUE(sheet.pages[0]->HasWindow());
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.pages[0]->commands, (std::vector<std::pair<int, int>>{})) << "the page ends nothing";
}

TEST_F(DialogControlsTest, AWindowIsBuiltEitherAsAChildOrOnItsOwn)
{
    QWidget host;
    NotedDialog page(MakeTemplate(9108, QSize(20, 20), {}));
    ASSERT_TRUE(page.Create());
    // The page already has a window of its own, so the call is refused and changes nothing: the
    // page stays a top-level window and does not move into host.
    EXPECT_FALSE(page.CreateChild(host, QPoint(0, 0)));
    EXPECT_TRUE(page.isWindow());
}
