// The dialog framework: templates to pixels, controls by id, notifications,
// timers on the controlled clock, and modal screens driven by tests.

#include "platform/Clock.h"
#include "toolkit/Dialog.h"
#include "toolkit/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::DialogUnits;
using platform::ManualClock;
using platform::ScopedModalDriver;

namespace {

// The caption is made from the id, so a text read back tells which control it came from: id 16
// gives "c16". Fields not set here, such as visible, keep the defaults of ControlTemplate.
ControlTemplate MakeControl(int id, const char* kind, QRect rect, QStringList styles = {})
{
    ControlTemplate c;
    c.id = id;
    c.kind = QString::fromLatin1(kind);
    c.caption = QStringLiteral("c%1").arg(id);
    c.rect = rect;
    c.styles = styles;
    c.tabStop = true;
    return c;
}

// A small dialog of every common kind, 100 x 80 dialog units.
DialogTemplate SampleTemplate()
{
    DialogTemplate t;
    t.id = 9001;
    t.size = QSize(100, 80);
    // The "group" style starts a new radio group, so 12 and 13 form one and 14 and 15 another. The
    // rectangles are in dialog units; at 800x480 each unit is one and a half pixels, both ways.
    t.controls = {
        MakeControl(10, "button", QRect(4, 4, 40, 14)),
        MakeControl(11, "checkbox", QRect(4, 20, 40, 10)),
        MakeControl(12, "radio", QRect(4, 32, 40, 10), {QStringLiteral("group")}),
        MakeControl(13, "radio", QRect(4, 42, 40, 10)),
        MakeControl(14, "radio", QRect(50, 32, 40, 10), {QStringLiteral("group")}),
        MakeControl(15, "radio", QRect(50, 42, 40, 10)),
        MakeControl(16, "static", QRect(4, 54, 40, 10)),
        MakeControl(17, "listbox", QRect(50, 4, 40, 26)),
        MakeControl(18, "button", QRect(4, 66, 40, 10)),
    };
    return t;
}

// Records what the framework delivers to a screen.
class RecordingDialog : public CDialog {
public:
    using CDialog::CDialog;
    // Pairs of control id and notification code, in order of arrival.
    std::vector<std::pair<int, int>> commands;
    std::vector<int> ticks;
    int initCount = 0;
    int destroyCount = 0;
    // Lets a test act from inside the command handler, for instance to end the dialog or run
    // another one. Left empty, commands are just recorded.
    std::function<void(RecordingDialog&, int)> onCommand;

protected:
    bool OnInitDialog() override
    {
        ++initCount;
        return CDialog::OnInitDialog();
    }
    void OnCommand(int id, int notification) override
    {
        // Recorded before the hook runs, because the hook may run a whole nested dialog before it
        // returns.
        commands.emplace_back(id, notification);
        if (onCommand)
            onCommand(*this, id);
        // The base class gets the command as well, even when the hook has already ended the
        // dialog.
        CDialog::OnCommand(id, notification);
    }
    void OnTimer(int id) override { ticks.push_back(id); }
    void OnDestroy() override { ++destroyCount; }
};

// The screen size is shared by the whole process, so it is set before each test and put back after
// it; otherwise a test that picks 480x272 would change the pixel sizes in the next. The clock is a
// member and so outlives the dialogs made in a test body, and their timers fire just when the test
// advances it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDialogScreenSize(800, 480); }
    void TearDown() override { platform::SetDialogScreenSize(800, 480); }
    ManualClock clock;
};

} // namespace

TEST(DialogUnits, BaseUnitsFollowTheScreenSize)
{
    struct Case {
        const char* name;
        int width, height;
        int small, large; // pixels of 14 and 41 dialog units, both ways
    };
    // A horizontal unit is a quarter of baseX, rounded to the nearest pixel. At 480x272 baseX is
    // 3, so 14 units are 10.5, rounded to 11, and 41 are 30.75, rounded to 31. The narrow screen
    // works out at 5: 17.5 becomes 18 and 51.25 becomes 51.
    const Case cases[] = {
        {"800x480", 800, 480, 21, 62}, {"640x480", 640, 480, 21, 62}, {"480x272", 480, 272, 11, 31},
        {"320x240", 320, 240, 11, 31}, {"1280x720", 1280, 720, 32, 92}, {"narrow 240x480", 240, 480, 18, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogUnits u = DialogUnits::ForScreen(c.width, c.height);
        // Heights are divided by 8 where widths are divided by 4, so a baseY of twice baseX keeps
        // squares square.
        EXPECT_EQ(u.baseY, 2 * u.baseX);
        EXPECT_EQ(u.ToPixels(QRect(0, 0, 14, 14)).size(), QSize(c.small, c.small));
        EXPECT_EQ(u.ToPixels(QRect(0, 0, 41, 41)).size(), QSize(c.large, c.large));
        // 180 units is the width of template 102. On the 240 pixel screen that makes 225 pixels; a
        // baseX of 6 would need 270.
        EXPECT_LE(u.ToPixelsX(180), c.width) << "the menu template fits across the screen";
    }
}

TEST(DialogUnits, EachValueIsConvertedOnItsOwn)
{
    // Converting the edges instead would make this button 61 pixels wide.
    const DialogUnits u = DialogUnits::ForScreen(800, 480);
    // With base units 6 and 12: x is 25 * 6 / 4 = 37.5, so 38; y is 37 * 12 / 8 = 55.5, so 56;
    // both sides are 61.5, so 62. From the edges, the right one would be 66 * 6 / 4 = 99, and 99 -
    // 38 = 61.
    EXPECT_EQ(u.ToPixels(QRect(25, 37, 41, 41)), QRect(38, 56, 62, 62));
    // Halves round away from zero on the negative side too: -61.5 becomes -62, not -61.
    EXPECT_EQ(platform::MulDiv(-41, 6, 4), -62);
    // A zero divisor gives -1 instead of a division fault.
    EXPECT_EQ(platform::MulDiv(5, 1, 0), -1);
}

TEST(DialogTemplate, MenuTemplateHoldsTheTwentyTwoOwnerDrawnButtons)
{
    DialogTemplate t;
    QString error;
    ASSERT_TRUE(platform::LoadDialogTemplate(102, t, &error)) << error.toStdString();
    EXPECT_EQ(t.size, QSize(180, 144));
    EXPECT_EQ(t.fontFace, QStringLiteral("System"));
    EXPECT_EQ(t.fontPoints, 12);
    EXPECT_FALSE(t.HasStyle(QStringLiteral("caption")));
    ASSERT_EQ(t.controls.size(), 22u);
    for (const ControlTemplate& c : t.controls) {
        EXPECT_EQ(c.kind, QStringLiteral("button")) << c.id;
        EXPECT_TRUE(c.HasStyle(QStringLiteral("ownerdraw"))) << c.id;
    }
    // Fatal on purpose: the next lines dereference what Find returns, and a null pointer would
    // crash the whole test program.
    ASSERT_NE(t.Find(1054), nullptr);
    // A control hidden in the template is still loaded with its caption and can be found by id.
    EXPECT_FALSE(t.Find(1054)->visible);
    EXPECT_EQ(t.Find(1054)->caption, QStringLiteral("Countdown 30"));
    EXPECT_EQ(t.Find(1060)->rect, QRect(2, 3, 89, 22));
    EXPECT_EQ(t.Find(1078)->rect, QRect(79, 26, 14, 14));
    EXPECT_EQ(t.Find(1064)->rect, QRect(130, 19, 45, 10));
}

TEST(DialogTemplate, MalformedTemplatesAreRefusedWithAReason)
{
    struct Case {
        const char* name;
        const char* json;
        // A fragment the error message must contain, so a template refused for some other reason
        // does not pass.
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "{ id: 1", "not a JSON object"},
        {"no id", R"({"size": [10, 10]})", "no id"},
        {"no size", R"({"id": 1})", "size"},
        {"unknown kind", R"({"id": 1, "size": [9, 9], "controls": [{"id": 5, "kind": "slider", "rect": [0,0,1,1]}]})",
         "unknown kind"},
        {"short rect", R"({"id": 1, "size": [9, 9], "controls": [{"id": 5, "kind": "button", "rect": [0,0,1]}]})",
         "rectangle"},
        {"negative size", R"({"id": 1, "size": [9, 9], "controls": [{"id": 5, "kind": "button", "rect": [0,0,-4,1]}]})",
         "rectangle"},
        {"two controls with one id",
         R"({"id": 1, "size": [9, 9], "controls": [{"id": 5, "kind": "button", "rect": [0,0,1,1]},
                                                 {"id": 5, "kind": "static", "rect": [0,0,1,1]}]})",
         "appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogTemplate t;
        // A marker value. In the "short rect" case the id 1 comes before the faulty control, so a
        // parser that filled the output as it read would have replaced the 77 by then.
        t.id = 77;
        QString error;
        EXPECT_FALSE(platform::ParseDialogTemplate(c.json, t, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_EQ(t.id, 77) << "a refused template leaves the output alone";
    }
    DialogTemplate missing;
    // An id with no template is refused as well, and the error argument may be left out.
    EXPECT_FALSE(platform::LoadDialogTemplate(4711, missing));
}

TEST(DialogTemplate, DefaultsOfAControl)
{
    DialogTemplate t;
    ASSERT_TRUE(platform::ParseDialogTemplate(
        R"({"id": 3, "size": [50, 20], "controls": [{"id": 7, "kind": "Edit", "rect": [1,2,3,4], "style": ["MultiLine"]}]})",
        t));
    ASSERT_EQ(t.controls.size(), 1u);
    const ControlTemplate& c = t.controls[0];
    // The kind was written "Edit" and comes out in lower case, so code may compare kinds directly.
    // The style "MultiLine" is likewise found by its lower case name.
    EXPECT_EQ(c.kind, QStringLiteral("edit"));
    EXPECT_TRUE(c.HasStyle(QStringLiteral("multiline")));
    // The JSON says nothing of these three: a control is shown and enabled unless told otherwise,
    // but is no tab stop until the template asks for it.
    EXPECT_TRUE(c.visible);
    EXPECT_FALSE(c.tabStop);
    EXPECT_FALSE(c.disabled);
}

TEST_F(DialogTest, ControlsAreBuiltAtTheirPixelRectangles)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    // 100 * 6 / 4 = 150 and 80 * 12 / 8 = 120. Control 10 goes the same way: (4, 4, 40, 14)
    // becomes (6, 6, 60, 21).
    EXPECT_EQ(dlg.size(), QSize(150, 120));
    EXPECT_EQ(dlg.Control(10).geometry(), QRect(6, 6, 60, 21));
    EXPECT_EQ(dlg.GetDlgItemText(16), QStringLiteral("c16"));
    EXPECT_NE(qobject_cast<QListWidget*>(&dlg.Control(17)), nullptr);
    EXPECT_EQ(dlg.ControlId(&dlg.Control(13)), 13);
    // FindControl answers an unknown id with null, whereas Control ends the program, as
    // MissingControlIdStopsTheProgram checks.
    EXPECT_EQ(dlg.FindControl(99), nullptr);
    EXPECT_EQ(dlg.initCount, 1);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.destroyCount, 1);
}

TEST_F(DialogTest, DialogsFollowTheScreenThePlatformWasGiven)
{
    // Set before Create, which turns the template into pixels.
    platform::SetDialogScreenSize(480, 272);
    DialogTemplate t = SampleTemplate();
    t.styles = {QStringLiteral("center")};
    RecordingDialog dlg(t);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Units().baseX, 3);
    // baseX 3 and baseY 6 give 100 * 3 / 4 = 75 and 80 * 6 / 8 = 60. The button's height is 14 * 6
    // / 8 = 10.5, which rounds to 11.
    EXPECT_EQ(dlg.size(), QSize(75, 60));
    EXPECT_EQ(dlg.Control(10).geometry(), QRect(3, 3, 30, 11));
    EXPECT_EQ(dlg.pos(), QPoint((480 - 75) / 2, (272 - 60) / 2)) << "centred on that screen";
}

TEST_F(DialogTest, StaticTextIsNeverMarkup)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(16, QStringLiteral("<b>bold</b>"));
    // A QLabel guesses the format of its text by default and would show this string in bold
    // without its tags.
    EXPECT_EQ(dlg.ControlAs<QLabel>(16).textFormat(), Qt::PlainText);
    EXPECT_EQ(dlg.GetDlgItemText(16), QStringLiteral("<b>bold</b>"));
}

TEST_F(DialogTest, MissingControlIdStopsTheProgram)
{
    // In this style the death test starts the program afresh for the statement that dies, instead
    // of carrying on in a bare fork, which copies just one of the threads a Qt program may have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    EXPECT_DEATH(dlg.Control(4242), "has no control 4242");
    // Control 10 exists but is a push button: a wrong type ends the program just as a wrong id
    // does.
    EXPECT_DEATH(dlg.ControlAs<QCheckBox>(10), "control 10 is not a QCheckBox");
}

TEST_F(DialogTest, TouchesReachOnCommandOnlyOnShownEnabledControls)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(platform::PressControl(dlg, 10));
    dlg.EnableControl(10, false);
    EXPECT_FALSE(platform::PressControl(dlg, 10));
    dlg.ShowControl(18, false);
    EXPECT_FALSE(platform::PressControl(dlg, 18));
    EXPECT_TRUE(platform::PressControl(dlg, 11));
    // Four presses were tried and two arrived: the disabled control 10 and the hidden control 18
    // added nothing.
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{10, BN_CLICKED}, {11, BN_CLICKED}}));
    EXPECT_TRUE(dlg.ControlAs<QCheckBox>(11).isChecked());
}

TEST_F(DialogTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    // 13 is pressed last, after 14, so it has to clear 12 in its own group while 14 in the other
    // stays checked.
    for (int id : {12, 14, 13})
        platform::PressControl(dlg, id);
    EXPECT_FALSE(dlg.ControlAs<QRadioButton>(12).isChecked());
    EXPECT_TRUE(dlg.ControlAs<QRadioButton>(13).isChecked());
    EXPECT_TRUE(dlg.ControlAs<QRadioButton>(14).isChecked()) << "the second group is left alone";
    EXPECT_FALSE(dlg.ControlAs<QRadioButton>(15).isChecked());
}

TEST_F(DialogTest, ListSelectionIsNotified)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    auto& list = dlg.ControlAs<QListWidget>(17);
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    // The rectangle is in viewport coordinates, and item views take their mouse events on the
    // viewport, so both events are sent there and not to the list itself.
    const QRect item = list.visualItemRect(list.item(1));
    QWidget* viewport = list.viewport();
    QMouseEvent down(QEvent::MouseButtonPress, item.center(), viewport->mapToGlobal(item.center()), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The buttons still held are none on a release, while the press above counts the left one as
    // down.
    QMouseEvent up(QEvent::MouseButtonRelease, item.center(), viewport->mapToGlobal(item.center()), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    QApplication::sendEvent(viewport, &up);
    EXPECT_EQ(list.currentRow(), 1);
    // A single entry: neither filling the list nor releasing the button sends a notification of
    // its own.
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{17, LBN_SELCHANGE}}));
}

TEST_F(DialogTest, ScreenMayBuildItsOwnControlForAnId)
{
    class OwnButton : public QPushButton {};
    class HookDialog : public RecordingDialog {
    public:
        using RecordingDialog::RecordingDialog;
        // Null means the screen has no control of its own for this id, and the framework builds
        // the usual one.
        QWidget* CreateControl(const ControlTemplate& c) override { return c.id == 18 ? new OwnButton : nullptr; }
    };
    HookDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    EXPECT_NE(dynamic_cast<OwnButton*>(&dlg.Control(18)), nullptr);
    // (4, 66, 40, 10) in units becomes 6, 99, 60 and 15 pixels.
    EXPECT_EQ(dlg.Control(18).geometry(), QRect(6, 99, 60, 15)) << "the framework places the screen's control";
    EXPECT_EQ(dlg.GetDlgItemText(18), QStringLiteral("c18"));
    platform::PressControl(dlg, 18);
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{18, BN_CLICKED}}));
}

TEST_F(DialogTest, TimersFireByIdAndASecondStartReplacesTheFirst)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    dlg.SetTimer(1, 1000);
    dlg.SetTimer(2, 300);
    clock.Advance(500);
    dlg.SetTimer(1, 2000); // restarted: due 2000 ms from now, not 500 ms
    clock.Advance(1400);
    // Timer 2 fires at 300, 600, 900, 1200, 1500 and 1800 ms; the clock now stands at 1900. Timer
    // 1 was first due at 1000, so a 1 in this list would mean the old start had survived.
    EXPECT_EQ(dlg.ticks, (std::vector<int>{2, 2, 2, 2, 2, 2}));
    // Two and not three, because the second start of timer 1 took the place of the first.
    EXPECT_EQ(clock.ActiveTimers(), 2);
    dlg.ticks.clear();
    dlg.KillTimer(2);
    clock.Advance(700);
    // The restart at 500 ms made timer 1 due at 2500, and the clock has moved from 1900 to 2600.
    EXPECT_EQ(dlg.ticks, (std::vector<int>{1}));
    EXPECT_FALSE(dlg.HasTimer(2));
    dlg.DestroyWindow();
    EXPECT_EQ(clock.ActiveTimers(), 0) << "a destroyed window keeps no timers";
    EXPECT_FALSE(dlg.SetTimer(3, 100)) << "no timers without a window";
}

TEST_F(DialogTest, DrivenModalReturnsTheResultOfEndDialog)
{
    RecordingDialog dlg(SampleTemplate());
    dlg.onCommand = [](RecordingDialog& d, int id) {
        if (id == 10)
            d.EndDialog(42);
    };
    bool wasShown = false;
    // The driver stands in for the event loop: DoModal shows the dialog, calls this and returns
    // once it is done. It must be in place before DoModal is called.
    ScopedModalDriver driver([&](CDialog& shown) {
        wasShown = shown.isVisible();
        EXPECT_EQ(&shown, &dlg);
        dlg.SetTimer(5, 100);
        // 250 ms hold two whole periods of 100, hence the two ticks checked below.
        clock.Advance(250);
        // The press runs onCommand, which calls EndDialog(42), and that value becomes the result
        // of DoModal.
        platform::PressControl(shown, 10);
    });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_TRUE(wasShown);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.ticks, (std::vector<int>{5, 5}));
    EXPECT_EQ(dlg.destroyCount, 1);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(DialogTest, NestedModalsAreDrivenAndTheOuterTimersKeepRunning)
{
    RecordingDialog outer(SampleTemplate());
    int innerResult = 0;
    outer.onCommand = [&](RecordingDialog& d, int id) {
        if (id != 10)
            return;
        RecordingDialog inner(SampleTemplate());
        inner.onCommand = [](RecordingDialog& i, int innerId) {
            if (innerId == 18)
                i.EndDialog(7);
        };
        // Takes over from the outer driver, which is still in the middle of its own press of
        // control 10, and gives way again at the end of this handler.
        ScopedModalDriver innerDriver([&](CDialog& shown) {
            EXPECT_EQ(&shown, &inner);
            clock.Advance(1000); // the outer screen's timer runs behind the inner one
            platform::PressControl(shown, 18);
        });
        innerResult = inner.DoModal();
        // Ends the outer dialog from within its own command handler, after the inner one has
        // closed.
        d.EndDialog(3);
    };
    ScopedModalDriver outerDriver([&](CDialog& shown) {
        outer.SetTimer(4, 400);
        platform::PressControl(shown, 10);
    });
    EXPECT_EQ(outer.DoModal(), 3);
    EXPECT_EQ(innerResult, 7);
    // Timer 4 was started by the outer driver at 400 ms, so the 1000 ms that pass inside the inner
    // dialog hold ticks at 400 and 800.
    EXPECT_EQ(outer.ticks, (std::vector<int>{4, 4}));
}

TEST_F(DialogTest, DriverThatLeavesTheDialogOpenGivesMinusOne)
{
    RecordingDialog dlg(SampleTemplate());
    ScopedModalDriver driver([](CDialog&) {});
    // Nothing called EndDialog, so DoModal closes the window itself and returns -1 rather than
    // wait for ever.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.HasWindow());
}

TEST_F(DialogTest, EscapeCancelsAndEndDialogDuringInitEndsAtOnce)
{
    RecordingDialog dlg(SampleTemplate());
    ScopedModalDriver driver([](CDialog& shown) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&shown, &escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Escape arrives as an ordinary command with the id IDCANCEL, so a screen can handle it in
    // OnCommand like a button.
    EXPECT_EQ(dlg.commands, (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));

    class EndsAtInit : public CDialog {
    public:
        using CDialog::CDialog;
        bool OnInitDialog() override
        {
            // Called before the dialog starts to run, so DoModal returns 5 without calling the
            // driver; the counter below stays at zero.
            EndDialog(5);
            return true;
        }
    };
    EndsAtInit early(SampleTemplate());
    int driverCalls = 0;
    ScopedModalDriver counting([&](CDialog&) { ++driverCalls; });
    EXPECT_EQ(early.DoModal(), 5);
    EXPECT_EQ(driverCalls, 0);
}

TEST_F(DialogTest, ColourRequestsPaintTheDialogAndLeaveHollowControlsClear)
{
    class ColouredDialog : public CDialog {
    public:
        using CDialog::CDialog;
        std::vector<int> asked;
        ControlColours OnCtlColor(QWidget* control, int type) override
        {
            // Keeps the order of the requests: the dialog itself comes first, then its control.
            asked.push_back(type);
            ControlColours c;
            if (type == CTLCOLOR_DLG && control == this) {
                c.brush = ControlColours::Brush::Solid;
                c.brushColour = QColor(10, 200, 30);
            } else {
                c.brush = ControlColours::Brush::Hollow;
            }
            return c;
        }
    };
    DialogTemplate t = SampleTemplate();
    // Cut down to one control so that the list of requests can be compared exactly.
    t.controls = {MakeControl(16, "static", QRect(4, 54, 40, 10))};
    ColouredDialog dlg(t);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.asked, (std::vector<int>{CTLCOLOR_DLG, CTLCOLOR_STATIC}));
    // With the text gone no letter can cover the pixel checked in the middle of the control.
    dlg.SetDlgItemText(16, QString());
    const QImage image = dlg.grab().toImage();
    // The control starts at pixel (6, 81), so (2, 2) shows the dialog's own background.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(10, 200, 30));
    const QPoint insideStatic = dlg.Control(16).geometry().center();
    EXPECT_EQ(image.pixelColor(insideStatic), QColor(10, 200, 30)) << "a hollow control paints no background";
}

TEST_F(DialogTest, CaptionBarComesAndGoesWithTheWindowShownWhereItWas)
{
    DialogTemplate t = SampleTemplate();
    t.styles = {QStringLiteral("caption"), QStringLiteral("noclose")};
    RecordingDialog dlg(t);
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.HasCaptionBar());
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no close box";
    const QSize size = dlg.size();
    // Qt hides a window when its flags change, so the framework has to show it again, with the
    // same size and place.
    dlg.SetCaptionBar(false);
    EXPECT_FALSE(dlg.HasCaptionBar());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.size(), size);
    EXPECT_EQ(dlg.pos(), QPoint(0, 0));
    dlg.SetCaptionBar(true);
    EXPECT_TRUE(dlg.HasCaptionBar());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.initCount, 1) << "the screen is not made again";
}

// A dialog modal to its owner only, run in a real event loop: the owner's
// controls take no touch while it runs; another window (a modeless tool
// window of the owner) keeps its own.
TEST_F(DialogTest, DialogModalToItsOwnerLeavesOtherWindowsUsable)
{
    class OwnerModal : public RecordingDialog {
    public:
        OwnerModal(const DialogTemplate& t, QWidget* owner) : RecordingDialog(t, owner) { SetModalToOwnerOnly(true); }
    };
    // An empty driver makes DoModal run a real event loop, which is what puts modality to the test
    // here.
    const ScopedModalDriver realLoop{platform::ModalDriver()};
    RecordingDialog owner(SampleTemplate());
    RecordingDialog tool(SampleTemplate(), &owner);
    ASSERT_TRUE(owner.Create());
    ASSERT_TRUE(tool.Create());
    OwnerModal modal(SampleTemplate(), &owner);
    const auto click = [](QWidget& control) {
        QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.rect().center());
    };
    bool ran = false;
    // Queued now, but it runs when the loop inside DoModal turns. The EndDialog at its end is what
    // lets that loop finish.
    QTimer::singleShot(0, &modal, [&] {
        ran = true;
        click(owner.Control(10));
        click(tool.Control(10));
        click(modal.Control(18));
        modal.EndDialog(7);
    });
    EXPECT_EQ(modal.DoModal(), 7);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(owner.commands.empty()) << "the owner took a touch";
    EXPECT_EQ(tool.commands, (std::vector<std::pair<int, int>>{{10, BN_CLICKED}}));
    EXPECT_EQ(modal.commands, (std::vector<std::pair<int, int>>{{18, BN_CLICKED}}));
    // The same click that was ignored above now counts, so the block ends with the dialog.
    click(owner.Control(10));
    EXPECT_EQ(owner.commands.size(), 1u) << "usable again once the dialog has closed";
}

TEST(DialogTemplate, EveryTemplateIsSound)
{
    // Every template file of the sources is compiled in under its own id...
    const std::vector<int> compiled = platform::DialogTemplateIds();
    const QDir sources(QStringLiteral(VORNDEK_SOURCE_DIR "/resources/templates"));
    const QStringList files = sources.entryList({QStringLiteral("*.json")}, QDir::Files);
    // With a wrong source path the loop below would pass without checking a single file.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        bool number = false;
        // "102.json" gives 102. For a name that is no number, toInt returns 0 and sets the flag to
        // false.
        const int id = QFileInfo(file).completeBaseName().toInt(&number);
        ASSERT_TRUE(number) << "a template file is named by its dialog id";
        EXPECT_NE(std::find(compiled.begin(), compiled.end(), id), compiled.end())
            << "listed in resources/templates.qrc";
    }
    // ...and each one reads, with unique ids, known kinds and every control
    // inside the dialog.
    for (int id : compiled) {
        SCOPED_TRACE(id);
        DialogTemplate t;
        QString error;
        ASSERT_TRUE(platform::LoadDialogTemplate(id, t, &error)) << error.toStdString();
        std::set<int> ids;
        for (const ControlTemplate& c : t.controls) {
            // insert reports false in its second member when the id is already in the set.
            EXPECT_TRUE(ids.insert(c.id).second) << "control " << c.id << " appears twice";
            EXPECT_TRUE(platform::KnownControlKinds().contains(c.kind)) << c.id;
            const QRect& r = c.rect;
            // Left plus width is used because QRect::right() is one less than that. A control at x
            // 130 with a width of 45 ends at 175, inside a dialog 180 wide.
            EXPECT_TRUE(r.left() >= 0 && r.top() >= 0 && r.left() + r.width() <= t.size.width() &&
                        r.top() + r.height() <= t.size.height())
                << "control " << c.id << " lies outside the dialog";
        }
    }
}

TEST(DialogTemplate, ListsStartWithTheirEntries)
{
    DialogTemplate t;
    QString error;
    ASSERT_TRUE(platform::ParseDialogTemplate(
        R"({"id": 3, "size": [50, 20], "controls": [{"id": 7, "kind": "combobox", "rect": [1,2,3,4],
            "style": ["dropdownlist"], "items": ["4800", "9600", "14400"]}]})",
        t, &error))
        << error.toStdString();
    // The entries stay strings and keep the order of the JSON.
    EXPECT_EQ(t.controls[0].items, (QStringList{"4800", "9600", "14400"}));
}
