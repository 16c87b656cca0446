// Every screen behind the menu with keys alone, at 800 x 480 and 480 x 272:
// Tab walks the screen's focus order round, reaching each control the
// table names (by id; a settings page's as "<page>/<id>"), and each is
// operated by a key as it stands (Enter presses, an arrow moves a list, a
// spin, a tab, a calendar, a digit goes into an edit); Escape or Back then
// does what the screen's Return does. Message boxes answer Enter and
// Escape with their default and declining buttons.

#include "KeyPad.h"
#include "RecordingScreens.h"
#include "TempDevice.h"
#include "test_screens_helpers.h"

#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/WindowListFake.h"
#include "screens/CalendarDlg.h"
#include "screens/ClockDlg.h"
#include "screens/ImageViewDlg.h"
#include "settings/LogoColorDlg.h"
#include "settings/SettingsSheetDlg.h"
#include "skineditor/ButtonLayoutDlg.h"
#include "skineditor/SkinPropsDlg.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/DialogColour.h"
#include "toolkit/DialogSpin.h"
#include "toolkit/DialogTab.h"
#include "toolkit/KeyCommands.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/OpenFile.h"
#include "tools/GpsTimeDlg.h"
#include "tools/MediaSelectDlg.h"
#include "tools/ShortcutListDlg.h"
#include "tools/TaskManagerDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <set>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The control a name of keys::Focused stands for.
QWidget* ControlNamed(CDialog& screen, const QString& name)
{
    for (QWidget* w : screen.FocusChain()) {
        for (QWidget* up = w; up; up = up->parentWidget()) {
            auto* owner = qobject_cast<CDialog*>(w->parentWidget());
            if (!owner)
                break;
            const QString named = owner == &screen ? QString::number(owner->ControlId(w))
                                                   : QStringLiteral("%1/%2").arg(owner->TemplateId()).arg(owner->ControlId(w));
            if (named == name)
                return w;
            break;
        }
    }
    return nullptr;
}

// Operates the focused control by keys as it stands; false when the key
// had no effect that the control shows.
bool Operate(CDialog& screen, QWidget& control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        keys::Press(screen, Qt::Key_Return);
        return clicked.count() == 1;
    }
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        if (list->count() == 0)
            return true; // an empty list only takes the focus
        const int row = list->currentRow();
        keys::Press(screen, row + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        // Large icons side by side move with Left and Right.
        if (list->currentRow() == row && list->viewMode() == QListView::IconMode)
            keys::Press(screen, row + 1 < list->count() ? Qt::Key_Right : Qt::Key_Left);
        return list->currentRow() != row;
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        if (combo->count() == 0 || (combo->count() == 1 && combo->currentIndex() == 0))
            return true; // nothing else to choose
        const int index = combo->currentIndex();
        keys::Press(screen, index + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        return combo->currentIndex() != index;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        const QString before = edit->text();
        keys::Press(screen, Qt::Key_End);
        keys::Press(screen, Qt::Key_7);
        return edit->isReadOnly() || edit->text() != before;
    }
    if (auto* spin = qobject_cast<CSpinButtonCtrl*>(&control)) {
        QSignalSpy stepped(spin, &CSpinButtonCtrl::stepRequested);
        keys::Press(screen, Qt::Key_Up);
        return stepped.count() == 1;
    }
    if (auto* tabs = qobject_cast<CTabCtrl*>(&control)) {
        // There and back: the walk goes on on the same page.
        QSignalSpy changed(tabs, &CTabCtrl::selChange);
        const int tab = tabs->GetCurSel();
        keys::Press(screen, tab + 1 < tabs->GetItemCount() ? Qt::Key_Right : Qt::Key_Left);
        keys::Press(screen, tab + 1 < tabs->GetItemCount() ? Qt::Key_Left : Qt::Key_Right);
        return changed.count() == 2 && tabs->GetCurSel() == tab;
    }
    if (auto* calendar = qobject_cast<QCalendarWidget*>(&control)) {
        const QDate before = calendar->selectedDate();
        keys::Press(screen, Qt::Key_Right);
        return calendar->selectedDate() == before.addDays(1);
    }
    return false;
}

// Tabs round the screen once, operating each control it reaches unless
// told to leave it alone; returns the names reached, in order.
std::vector<QString> WalkByKeys(CDialog& screen, const std::set<QString>& leaveAlone)
{
    std::vector<QString> reached;
    if (keys::Focused(screen).isEmpty())
        keys::Press(screen, Qt::Key_Tab);
    const QString first = keys::Focused(screen);
    QString at = first;
    for (int step = 0; step < 120 && !at.isEmpty(); ++step) {
        if (std::find(reached.begin(), reached.end(), at) == reached.end()) {
            reached.push_back(at);
            QWidget* control = ControlNamed(screen, at);
            EXPECT_NE(control, nullptr) << at.toStdString() << " is not in the focus order";
            if (control && !leaveAlone.count(at))
                EXPECT_TRUE(Operate(screen, *control)) << "control " << at.toStdString() << " did not answer its key";
        }
        keys::Press(screen, Qt::Key_Tab);
        at = keys::Focused(screen);
        if (at == first)
            break;
    }
    return reached;
}

std::set<QString> Names(const std::vector<QString>& names)
{
    return std::set<QString>(names.begin(), names.end());
}

std::set<QString> Ids(std::initializer_list<int> ids)
{
    std::set<QString> names;
    for (int id : ids)
        names.insert(QString::number(id));
    return names;
}

std::set<QString> PageIds(int page, std::initializer_list<int> ids)
{
    std::set<QString> names;
    for (int id : ids)
        names.insert(QStringLiteral("%1/%2").arg(page).arg(id));
    return names;
}

std::set<QString> operator+(std::set<QString> a, const std::set<QString>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

const QString kData = QStringLiteral("\\Storage Card\\VornDek");

QByteArray IniText(const QStringList& lines)
{
    return platform::codepage::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), 949);
}

// A device with something in every screen: two shortcuts, media files,
// pictures, a skin with a picture list, two windows of other programs.
class ScreenKeysTest : public ::testing::TestWithParam<QSize> {
protected:
    ScreenKeysTest() : clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0)))
    {
        SetScreenSize(GetParam().width(), GetParam().height());
        // Where the menu's EXIT button is: the full-screen screens put Return there.
        SetReturnRect(QRect(GetParam().width() - 24, 8, 21, 21));
        device.write(kData + QStringLiteral("\\VornDek.ini"),
                     IniText({QStringLiteral("[Main]"), QStringLiteral("AutoRun=N"), QStringLiteral("[Media]"),
                              QStringLiteral("MovieSelect=Y")}));
        const QString skin = kData + QStringLiteral("\\Skin\\Default\\skin%1x%2.ini").arg(GetParam().width()).arg(GetParam().height());
        device.write(skin, IniText({QStringLiteral("[Main]"), QStringLiteral("SkinName=Keys")}));
        for (const char* name : {"Maps", "Radio"}) {
            const QString program = device.writeProgram(kData + QStringLiteral("\\%1.exe").arg(QLatin1String(name)), "exit 0\n");
            Q_UNUSED(program);
            device.write(kData + QStringLiteral("\\Programs\\%1.lnk").arg(QLatin1String(name)),
                         QStringLiteral("1#\"%1\\%2.exe\"").arg(kData, QLatin1String(name)).toLatin1());
        }
        for (const char* name : {"one.avi", "two.avi"})
            device.write(QStringLiteral("\\Storage Card\\영화파일\\") + QString::fromLatin1(name), "movie");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (const char* name : {"bg_a.png", "bg_b.png"})
            EXPECT_TRUE(picture.save(device.host(kData + QStringLiteral("\\Skin\\Default\\") + QString::fromLatin1(name))));
        platform::FakeWindow window;
        window.className = QStringLiteral("App");
        window.title = QStringLiteral("first");
        windows.Add(window);
        window.title = QStringLiteral("second");
        windows.Add(window);
        screens.startPrograms = false;
    }

    // Runs the menu, and in it the steps with the screen's own driver:
    // a screen opened from the screen (an open-file or colour dialog on
    // screen, a nested screen) is closed at once and noted.
    void InMenu(const std::function<void(CMainMenuDlg&)>& steps)
    {
        CMainMenuDlg menu(screens);
        RunModally(menu, [&] { steps(menu); });
    }

    // Runs a modal screen; `walk` drives it once it is shown.
    int Drive(CDialog& screen, const std::function<void(CDialog&)>& walk)
    {
        const platform::ScopedModalDriver driver([&](CDialog& shown) {
            if (&shown != &screen) {
                nested.push_back(shown.TemplateId());
                shown.EndDialog(IDCANCEL);
                return;
            }
            walk(shown);
            if (shown.isVisible()) {
                ADD_FAILURE() << "dialog " << shown.TemplateId() << " still open after Escape";
                shown.EndDialog(99);
            }
        });
        return screen.DoModal();
    }

    // The whole walk of one screen: every expected control reached and
    // operated, then Escape (or Back) leaves it.
    int WalkAndLeave(CDialog& screen, const std::set<QString>& expected, const std::set<QString>& leaveAlone,
                     int leaveKey = Qt::Key_Escape)
    {
        return Drive(screen, [&](CDialog& shown) {
            EXPECT_EQ(Names(WalkByKeys(shown, leaveAlone)), expected) << "dialog " << shown.TemplateId();
            keys::Press(shown, leaveKey);
        });
    }

    TempDevice device;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    platform::OpenFileRecorder files;     // no answers: every open-file dialog is cancelled
    platform::ColourRecorder colours;     // the same for the colour dialog
    platform::FakeWindowList windows;
    RecordingMenuScreens screens;
    std::vector<int> nested;
};

TEST_P(ScreenKeysTest, ShortcutBrowser)
{
    CShortcutListDlg browser(QStringLiteral("Programs"));
    // The two shortcuts' slots, the command buttons and the arrows (Prev
    // grey on the first page, Next grey with two shortcuts) are reached;
    // the empty slots are not. Del is left alone (the slots would delete),
    // Return for the end.
    const int result = WalkAndLeave(browser, Ids({1024, 1025, 1007, 1008, 1021}), Ids({1024, 1021}));
    EXPECT_EQ(result, 0) << "Escape does what Return does";
    EXPECT_EQ(files.shown.size(), 1u) << "Add asked for a program";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ScreenKeysTest, MediaSelection)
{
    CMediaSelectDlg media(MainConfig());
    MainConfig().Load(nullptr, kData + QStringLiteral("\\VornDek.ini"));
    // The two files' check boxes; Play and Play2 start the player and
    // close: they are left alone, as Return is.
    std::set<QString> expected = Ids({1025, 1026, 1021, 1022, 1023});
    const int result = WalkAndLeave(media, expected, Ids({1021, 1022, 1023}), Qt::Key_Back);
    EXPECT_EQ(result, 0);
}

TEST_P(ScreenKeysTest, TaskManager)
{
    QWidget owner;
    CTaskManagerDlg manager(&owner);
    // Switch closes the screen, End Task closes a window: left alone.
    const int result = WalkAndLeave(manager, Ids({1073, 1071, 1072, 1074, 1075, 2}), Ids({1071, 1072, 2}));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(windows.activated.empty());
    EXPECT_TRUE(windows.closeRequests.empty());
}

TEST_P(ScreenKeysTest, TaskManagerEnterOnTheListSwitchesAsADoubleTapDoes)
{
    QWidget owner;
    CTaskManagerDlg manager(&owner);
    Drive(manager, [&](CDialog& shown) {
        keys::Press(shown, Qt::Key_Right); // the list: the second window
        keys::Press(shown, Qt::Key_Return);
    });
    EXPECT_EQ(windows.activated.size(), 1u);
}

TEST_P(ScreenKeysTest, GpsTime)
{
    CGpsTimeDlg gps(nullptr);
    EXPECT_EQ(WalkAndLeave(gps, Ids({1021}), Ids({1021})), 0);
}

TEST_P(ScreenKeysTest, Calendar)
{
    CCalendarDlg calendar;
    EXPECT_EQ(WalkAndLeave(calendar, Ids({1021, 1059}), Ids({1021})), 0);
}

TEST_P(ScreenKeysTest, ClockAndSlideShowCloseOnEnterAndEscape)
{
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_Back), int(Qt::Key_Select)}) {
        CClockDlg clockScreen;
        EXPECT_EQ(Drive(clockScreen, [&](CDialog& shown) { keys::Press(shown, key); }), 0) << std::hex << key;
        CImageViewDlg slides;
        EXPECT_EQ(Drive(slides, [&](CDialog& shown) { keys::Press(shown, key); }), 0) << std::hex << key;
    }
}

TEST_P(ScreenKeysTest, SettingsSheetEveryPage)
{
    InMenu([&](CMainMenuDlg& menu) {
        CSettingsSheetDlg sheet(&menu);
        const int result = Drive(sheet, [&](CDialog& shown) {
            std::set<QString> reached;
            auto& tabs = shown.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs);
            for (int page = 0; page < tabs.GetItemCount(); ++page) {
                if (page > 0) {
                    // To the tabs, then Right to the next page.
                    for (int i = 0; i < 40 && keys::Focused(shown) != QStringLiteral("1026"); ++i)
                        keys::Press(shown, Qt::Key_Tab);
                    keys::Press(shown, Qt::Key_Right);
                    ASSERT_EQ(tabs.GetCurSel(), page);
                }
                // Twice round: a box ticked on the first round enables the
                // controls that follow it for the second.
                for (int round = 0; round < 2; ++round) {
                    for (const QString& name : WalkByKeys(shown, Ids({IDOK, IDCANCEL})))
                        reached.insert(name);
                }
            }
            // Every control of every page, the spins beside their edits too;
            // only the LOG page's two radio buttons, which the sheet never
            // enables, are not reached.
            const std::set<QString> expected =
                Ids({1026, IDOK, IDCANCEL}) + PageIds(178, {1038, 1056, 1027, 1029, 1039, 1074, 1075, 1041, 1042})
                + PageIds(203, {1069, 1068}) + PageIds(180, {1040, 1049, 1050, 1036, 1030, 1037, 1031})
                + PageIds(181, {1055, 1031, 1028, 1030, 1044, 1045}) + PageIds(216, {1079, 1082, 1080, 1081})
                + PageIds(217, {1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099});
            EXPECT_EQ(reached, expected);
            keys::Press(shown, Qt::Key_Escape);
        });
        EXPECT_EQ(result, IDCANCEL) << "Escape leaves as Return does, without saving";
    });
}

TEST_P(ScreenKeysTest, SettingsSheetArrowsStayInsideThePage)
{
    device.write(kData + QStringLiteral("\\VornDek.ini"),
                 IniText({QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=30")}));
    InMenu([&](CMainMenuDlg& menu) {
        CSettingsSheetDlg sheet(&menu);
        Drive(sheet, [&](CDialog& shown) {
            ASSERT_EQ(keys::Focused(shown), QStringLiteral("1026"));
            keys::Press(shown, Qt::Key_Right); // GEN
            keys::Press(shown, Qt::Key_Down);
            EXPECT_EQ(keys::Focused(shown), QStringLiteral("178/1038")) << "Down from the tabs goes into the page";
            keys::Press(shown, Qt::Key_Down);
            EXPECT_EQ(keys::Focused(shown), QStringLiteral("178/1029")) << "the spin below, not the tabs round the page";
            keys::Press(shown, Qt::Key_Left);
            EXPECT_EQ(keys::Focused(shown), QStringLiteral("178/1027"));
            keys::Press(shown, Qt::Key_Down);
            EXPECT_EQ(keys::Focused(shown), QStringLiteral("178/1039"));
            keys::Press(shown, Qt::Key_Escape);
        });
    });
}

TEST_P(ScreenKeysTest, BackgroundChooser)
{
    InMenu([&](CMainMenuDlg& menu) {
        CLogoColorDlg chooser(menu.Skin(), &menu);
        // 선택 takes the choice and closes: left alone, as 취소.
        EXPECT_EQ(WalkAndLeave(chooser, Ids({1129, 1130, 1122, IDOK, IDCANCEL}), Ids({IDOK, IDCANCEL})), IDCANCEL);
    });
}

TEST_P(ScreenKeysTest, ButtonLayoutEditor)
{
    // A picture button with position editing on, and a text button, whose
    // editor has the caption's colour and size instead of the pictures.
    const std::set<QString> moves = Ids({1096, 1097, 1098, 1103, 1094, 1095, 1092, 1093, 1101, 1102, 1099, 1100});
    const struct {
        int index;
        std::set<QString> expected;
    } cases[] = {
        {1, moves + Ids({1082, 1109, 1086, 1087, 1110, 1106, 1108, 1112, 1111, IDOK})},
        {kDateIndex, moves + Ids({1107, 1083, IDOK})},
    };
    for (const auto& c : cases) {
        InMenu([&](CMainMenuDlg& menu) {
            menu.Skin().SetPositionEditing(true);
            const IMenuSkinView::LayoutEditing editing(menu.Skin());
            CButtonLayoutDlg editor(menu.Skin(), c.index, &menu);
            // Save keeps the layout and closes: left alone.
            WalkAndLeave(editor, c.expected, Ids({IDOK}));
        });
    }
}

TEST_P(ScreenKeysTest, SkinPropertiesEditor)
{
    InMenu([&](CMainMenuDlg& menu) {
        auto* editor = new CSkinPropsDlg(menu.Skin(), &menu);
        ASSERT_TRUE(editor->Create());
        QPointer<CSkinPropsDlg> alive(editor);
        const std::vector<QString> reached = WalkByKeys(*editor, Ids({1087, 1107, 1147, 1114, IDOK, IDCANCEL}));
        EXPECT_EQ(Names(reached), Ids({1087, 1079, 1110, 1122, 1108, 1109, 1107, 1111, 1114, 1146, 1147, IDOK, IDCANCEL}));
        keys::Press(*editor, Qt::Key_Escape); // Quit
        EXPECT_TRUE(!alive || !alive->isVisible()) << "Escape quits as Quit does";
        delete alive.data();
    });
}

TEST_P(ScreenKeysTest, ColourDialogSwatchesAndSliders)
{
    CColourDlg dialog(0x000000);
    const int result = Drive(dialog, [&](CDialog& shown) {
        keys::Press(shown, Qt::Key_Tab); // the second swatch
        keys::Press(shown, Qt::Key_Return);
        const quint32 swatch = dialog.Colour();
        EXPECT_NE(swatch, 0u) << "Enter on a swatch takes its colour";
        for (int i = 0; i < 40 && keys::Focused(shown) != QString::number(CColourDlg::kRedId); ++i)
            keys::Press(shown, Qt::Key_Tab);
        ASSERT_EQ(keys::Focused(shown), QString::number(CColourDlg::kRedId));
        const quint32 red = swatch & 0xFF;
        keys::Press(shown, red < 255 ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(dialog.Colour(), red < 255 ? swatch + 1 : swatch - 1) << "Left and Right move the slider";
        keys::Press(shown, Qt::Key_Return); // nothing to press on a slider: OK
    });
    EXPECT_EQ(result, IDOK);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenKeysTest, ::testing::Values(QSize(800, 480), QSize(480, 272)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                             return "Screen" + std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
                         });

// ---- the framework's keys on a template of its own ----

platform::ControlTemplate MakeControl(int id, const char* kind, QRect rect, QStringList styles = {})
{
    platform::ControlTemplate c;
    c.id = id;
    c.kind = QString::fromLatin1(kind);
    c.rect = rect;
    c.tabStop = true;
    c.styles = styles;
    if (c.kind == QLatin1String("listbox"))
        c.items = {QStringLiteral("one"), QStringLiteral("two")};
    return c;
}

// A form whose commands are kept; OK and Cancel leave it open.
class Form : public CDialog {
public:
    Form() : CDialog(Template()) {}
    std::vector<std::pair<int, int>> commands;
    int oks = 0;
    int cancels = 0;

    static platform::DialogTemplate Template()
    {
        platform::DialogTemplate t;
        t.id = 9301;
        t.size = QSize(200, 120);
        t.controls = {MakeControl(10, "button", QRect(10, 10, 50, 14)), MakeControl(11, "edit", QRect(70, 10, 60, 14)),
                      MakeControl(12, "listbox", QRect(10, 30, 60, 40)), MakeControl(13, "button", QRect(150, 30, 0, 0)),
                      MakeControl(IDOK, "button", QRect(80, 90, 50, 14), {QStringLiteral("default")}),
                      MakeControl(IDCANCEL, "button", QRect(140, 90, 50, 14))};
        return t;
    }

protected:
    void OnCommand(int id, int notification) override
    {
        commands.emplace_back(id, notification);
        CDialog::OnCommand(id, notification);
    }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
};

using Commands = std::vector<std::pair<int, int>>;

TEST(DialogKeys, TabGoesRoundInTemplateOrderAndArrowsToTheNearestControl)
{
    Form form;
    RunModally(form, [&] {
        ASSERT_EQ(keys::Focused(form), QStringLiteral("10"));
        std::vector<QString> order;
        for (int i = 0; i < 6; ++i) {
            keys::Press(form, Qt::Key_Tab);
            order.push_back(keys::Focused(form));
        }
        // The control laid out without a size is in the order all the same.
        EXPECT_EQ(order, (std::vector<QString>{"11", "12", "13", "1", "2", "10"}));
        keys::Press(form, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(keys::Focused(form), QStringLiteral("2"));
        keys::Press(form, Qt::Key_Left);
        EXPECT_EQ(keys::Focused(form), QStringLiteral("1"));
        keys::Press(form, Qt::Key_Up);
        EXPECT_EQ(keys::Focused(form), QStringLiteral("11")) << "the edit is straight above OK";
        keys::Press(form, Qt::Key_Left); // the edit keeps Left and Right for its text
        EXPECT_EQ(keys::Focused(form), QStringLiteral("11"));
        keys::Turn(form, 1);
        EXPECT_EQ(keys::Focused(form), QStringLiteral("12")) << "a knob's notch is a Tab";
        EXPECT_TRUE(form.commands.empty());
    });
}

TEST(DialogKeys, EnterPressesAListReportsItsRowsAndEscapeCancelsOrPressesTheBackControl)
{
    Form form;
    RunModally(form, [&] {
        keys::Press(form, Qt::Key_Return);
        EXPECT_EQ(form.commands, (Commands{{10, BN_CLICKED}}));
        form.commands.clear();

        keys::Press(form, Qt::Key_Down); // to the list below the button
        ASSERT_EQ(keys::Focused(form), QStringLiteral("12"));
        keys::Press(form, Qt::Key_Down);
        keys::Press(form, Qt::Key_Down);
        keys::Press(form, Qt::Key_Select);
        EXPECT_EQ(form.commands, (Commands{{12, LBN_SELCHANGE}, {12, LBN_SELCHANGE}, {12, LBN_DBLCLK}}));
        EXPECT_EQ(form.ControlAs<QListWidget>(12).currentRow(), 1);
        keys::Press(form, Qt::Key_Down);
        EXPECT_NE(keys::Focused(form), QStringLiteral("12")) << "Down at the last row leaves the list";
        form.commands.clear();

        // In the edit nothing is pressed: the default button is.
        form.Control(11).setFocus();
        keys::Press(form, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(form.commands, (Commands{{IDOK, BN_CLICKED}}));
        EXPECT_EQ(form.oks, 1);
        keys::Press(form, Qt::Key_Escape);
        keys::Press(form, Qt::Key_Back);
        EXPECT_EQ(form.cancels, 2);
        form.commands.clear();

        form.SetBackControl(10);
        keys::Press(form, Qt::Key_Escape);
        EXPECT_EQ(form.commands, (Commands{{10, BN_CLICKED}})) << "Escape does what the back control does";
        form.EnableControl(10, false);
        keys::Press(form, Qt::Key_Back);
        EXPECT_EQ(form.commands.size(), 1u) << "a disabled back control is not pressed";
        EXPECT_EQ(form.cancels, 2);
    });
}

// ---- message boxes ----

TEST(MessageBoxKeys, EnterGivesTheDefaultAndEscapeOrBackTheDecliningAnswer)
{
    using platform::MsgButtons;
    using platform::MsgResult;
    const struct {
        MsgButtons buttons;
        bool secondIsDefault;
        int key;
        MsgResult answer;
    } cases[] = {
        {MsgButtons::Ok, false, Qt::Key_Return, MsgResult::Ok},
        {MsgButtons::Ok, false, Qt::Key_Escape, MsgResult::Ok},
        {MsgButtons::YesNo, false, Qt::Key_Return, MsgResult::Yes},
        {MsgButtons::YesNo, true, Qt::Key_Return, MsgResult::No},
        {MsgButtons::YesNo, true, Qt::Key_Select, MsgResult::No},
        {MsgButtons::YesNo, false, Qt::Key_Escape, MsgResult::No},
        {MsgButtons::YesNo, false, Qt::Key_Back, MsgResult::No},
        {MsgButtons::OkCancel, false, Qt::Key_Escape, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, false, Qt::Key_Escape, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, true, Qt::Key_Enter, MsgResult::No},
    };
    platform::RouteKeysToScreens();
    platform::MessageBoxService* installed = platform::InstalledMessageBoxService();
    platform::SetMessageBoxService(nullptr);
    QWidget owner;
    for (const auto& c : cases) {
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && qobject_cast<QMessageBox*>(window)) {
                    pressed = true;
                    keys::Press(*window, c.key);
                }
            }
        });
        const MsgResult answer = platform::ShowMessage(&owner, QStringLiteral("text"), QStringLiteral("알림"),
                                                       platform::MsgIcon::Question, c.buttons, c.secondIsDefault);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(answer, c.answer) << "buttons " << int(c.buttons) << " key " << std::hex << c.key;
    }
    platform::SetMessageBoxService(installed);
}

} // namespace
