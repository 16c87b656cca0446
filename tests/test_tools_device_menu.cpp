// The device tools reached from the real menu through the launcher's own
// screens: TASKMAN opens the task manager over the menu and TASKBAR brings
// the task bar back (both stop the countdown, neither takes the EXIT
// guard), and the start-up steps leave the device as other programs expect
// it: the registry file, the desktop shell check over the device's running
// programs, the toolbar, the launcher's shortcuts.

#include "app/AppScreens.h"
#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "toolkit/DialogListView.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "platform/Registry.h"
#include "platform/WindowListFake.h"
#include "tools/TaskManagerDlg.h"

#include "TempDevice.h"
#include "test_tools_shell_registry.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

constexpr int kTaskManButton = 1044; // ButtonSmall1
constexpr int kTaskBarButton = 1040; // ButtonSmall2
constexpr int kExitButton = 1077;
constexpr int kCountdownText = 1054;

// The backslash paths are the device's own names. Tests hand them to `device`, and `device.host()`
// turns one into the path a `QFile` or `QProcess` on the host can use.
const QString kConfigPath = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");
const QString kDesktopShortcut = QStringLiteral("\\Windows\\Desktop\\VornDek.lnk");
const QString kProgramsShortcut = QStringLiteral("\\Windows\\Start Menu\\Programs\\VornDek.lnk");

// Every test writes its ini text with Config first and then calls Run, because the menu reads its
// settings while it starts. The fixture keeps the device, registry values, windows and recorded
// messages between two Run calls, so a second Run acts as the next start on the same device.
class DeviceToolsFromMenu : public ::testing::Test {
protected:
    DeviceToolsFromMenu()
    {
        // The size has to agree with the skin file written next, whose name carries the same
        // 800x480.
        SetScreenSize(800, 480);
        device.write(QStringLiteral("\\Storage Card\\VornDek\\Skin\\Default\\skin800x480.ini"), "[Main]\r\n");
        device.mkdir(QStringLiteral("\\Windows\\Desktop"));
        device.mkdir(QStringLiteral("\\Windows\\Start Menu\\Programs"));
    }
    ~DeviceToolsFromMenu() override
    {
        // A program from RunOnDevice waits for input and would not end by itself. The wait after
        // the kill makes sure it is gone before `device` is destroyed; killing one that a test has
        // already ended does nothing.
        for (auto& process : running) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    void Config(const QByteArray& text) { device.write(kConfigPath, text); }

    // Runs the menu; menuSteps drive it, taskSteps the task manager whenever
    // it opens.
    void Run(const std::function<void(CMainMenuDlg&)>& menuSteps,
             const std::function<void(CTaskManagerDlg&)>& taskSteps = {})
    {
        CMainMenuDlg menu(screens);
        // The driver is called for each dialog that is shown, so one lambda serves both: the task
        // manager is told apart by its type, and anything else must be the menu itself or the test
        // fails.
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            if (auto* tasks = dynamic_cast<CTaskManagerDlg*>(&shown)) {
                EXPECT_EQ(tasks->parentWidget(), &menu);
                ++taskManagers;
                if (taskSteps)
                    taskSteps(*tasks);
                // The steps may already have closed the dialog, for instance by pressing its
                // switch button, so it is ended here only if it is still open.
                if (tasks->isVisible())
                    tasks->EndDialog(IDCANCEL);
                return;
            }
            ASSERT_EQ(&shown, &menu);
            menuSteps(menu);
            if (menu.isVisible())
                menu.EndDialog(99);
        });
        menu.DoModal();
    }

    // Starts a program of the device as the device's own would run.
    QProcess* RunOnDevice(const QString& devicePath)
    {
        // The script blocks on its standard input, which the QProcess holds open, so it counts as
        // a running program until something kills it.
        device.writeProgram(devicePath, "read line\n");
        auto process = std::make_unique<QProcess>();
        process->start(device.host(devicePath), {});
        if (!process->waitForStarted(5000))
            return nullptr;
        // The fixture owns the process. The returned pointer stays valid when the vector grows,
        // since only the unique_ptr moves, not the QProcess.
        running.push_back(std::move(process));
        return running.back().get();
    }

    std::optional<quint32> Dword(const QString& key)
    {
        const auto value = platform::ReadRegistryValue(platform::Hive::CurrentUser, key, QStringLiteral("Default"));
        // A missing value and one of another type both give nullopt, which never equals a number.
        // A test that expects 0 therefore fails if the value was not written at all.
        if (!value || value->type != platform::RegistryValue::Type::Dword)
            return std::nullopt;
        return value->dword;
    }

    TempDevice device;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    platform::FakeWindowList windows;
    CAppScreens screens;
    int taskManagers = 0;
    // Declared last and so destroyed first, while the device is still there.
    std::vector<std::unique_ptr<QProcess>> running;
};

} // namespace

TEST_F(DeviceToolsFromMenu, TaskManStopsTheCountdownAndOpensTheTaskManagerWithoutTheGuard)
{
    Config("[Main]\r\nAutoRun=NAVI\r\nAutoRunDelay=30\r\n");
    const platform::WindowId navi = windows.Add({.title = "Navi", .className = "App"});
    CMainMenuDlg* open = nullptr;
    Run(
        [&](CMainMenuDlg& menu) {
            // Must be set before the press below, since the task manager steps use this pointer to
            // look at the menu behind them.
            open = &menu;
            clock.Advance(500);
            // Shows that the countdown was really running, so that the missing timers after the
            // press are due to the press.
            ASSERT_TRUE(menu.HasTimer(kCountdownTickTimer));
            EXPECT_TRUE(platform::PressControl(menu, kTaskManButton));
            EXPECT_FALSE(menu.HasTimer(kAutoStartTimer));
            EXPECT_FALSE(menu.HasTimer(kCountdownTickTimer));
            EXPECT_FALSE(menu.Control(kCountdownText).isVisible());
            EXPECT_FALSE(menu.HasTimer(kExitGuardTimer));
            EXPECT_TRUE(menu.Control(kExitButton).isEnabled());
        },
        [&](CTaskManagerDlg& tasks) {
            EXPECT_TRUE(open->Control(kExitButton).isEnabled()) << "no guard while it is open";
            auto& list = tasks.ControlAs<CListCtrl>(CTaskManagerDlg::kList);
            ASSERT_GE(list.GetItemCount(), 1);
            EXPECT_EQ(list.GetItemData(0), navi);
            EXPECT_TRUE(platform::PressControl(tasks, CTaskManagerDlg::kSwitch));
        });
    EXPECT_EQ(taskManagers, 1);
    EXPECT_EQ(windows.activated, (std::vector<platform::WindowId>{navi}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeviceToolsFromMenu, TaskBarWritesTheShellValuesAndShowsTheTaskBarTwice)
{
    Config("[Main]\r\nAutoRun=NAVI\r\nAutoRunDelay=30\r\n");
    // Hidden and without a title, so the class name is what identifies the window.
    const platform::WindowId taskBar = windows.Add({.title = "", .className = "HHTaskBar", .visible = false});
    Run([&](CMainMenuDlg& menu) {
        clock.Advance(500);
        ASSERT_TRUE(menu.HasTimer(kCountdownTickTimer));
        EXPECT_TRUE(platform::PressControl(menu, kTaskBarButton));
        EXPECT_FALSE(menu.HasTimer(kCountdownTickTimer));
        EXPECT_FALSE(menu.HasTimer(kExitGuardTimer));
        EXPECT_TRUE(menu.isVisible()) << "no screen opens";
    });
    EXPECT_EQ(Dword(QStringLiteral("\\SOFTWARE\\Microsoft\\Shell\\AutoHide")), 0u);
    EXPECT_EQ(Dword(QStringLiteral("\\SOFTWARE\\Microsoft\\Shell\\OnTop")), 1u);
    // A single press must raise the bar twice, hence the same id two times in both lists.
    EXPECT_EQ(windows.shownAndRaised, (std::vector<platform::WindowId>{taskBar, taskBar}));
    EXPECT_EQ(windows.rightButtonDowns, (std::vector<platform::WindowId>{taskBar, taskBar}));
    EXPECT_EQ(taskManagers, 0);
}

TEST_F(DeviceToolsFromMenu, StartUpLeavesTheRegistryFileOtherProgramsRead)
{
    Config("[Main]\r\nAutoRun=N\r\nGpsPort=com5:\r\nGpsSpeed=4800\r\n[Etc]\r\nCalibrationData=100,200 300,400\r\n");
    Run([](CMainMenuDlg&) {});
    QFile file(device.root() + "/registry.reg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode and compared whole, so an extra value, another order or
    // a different line end fails the test.
    EXPECT_EQ(file.readAll(), MirroredRegistryText());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeviceToolsFromMenu, RunningShellStopsTheShellStartAndTheIntroIsEnded)
{
    Config("[Main]\r\nAutoRun=N\r\nAutoWindow=y\r\n");
    // The real shell's path holds a program that notes a start.
    device.writeProgram(QStringLiteral("\\Windows\\explorer.exe"), ": > \"$0.ran\"\n");
    // Folder and letter case both differ from the path the shell start would use, so comparing
    // full paths would not notice this shell.
    QProcess* shell = RunOnDevice(QStringLiteral("\\Windows\\Shell\\Explorer.EXE"));
    QProcess* intro = RunOnDevice(QStringLiteral("\\Storage Card\\GN\\gn_intro.exe"));
    ASSERT_TRUE(shell && intro);
    Run([](CMainMenuDlg&) {});
    ASSERT_TRUE(intro->waitForFinished(5000));
    // QProcess reports CrashExit for a killed process; a script that had finished reading would
    // give NormalExit.
    EXPECT_EQ(intro->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(shell->state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(device.host(QStringLiteral("\\Windows\\explorer.exe")) + ".ran"));
    EXPECT_TRUE(messages.shown.empty());

    // Without the running shell the next start starts it.
    shell->kill();
    ASSERT_TRUE(shell->waitForFinished(5000));
    Run([](CMainMenuDlg&) {});
    // Starting a program does not wait for it to run, so the marker file is polled for up to five
    // seconds.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(device.host(QStringLiteral("\\Windows\\explorer.exe")) + ".ran"); },
                        5000));
}

TEST_F(DeviceToolsFromMenu, ShellAndToolbarStepsWaitForTheirFlags)
{
    // Neither program is on the device: a start that is tried says so at once.
    Config("[Main]\r\nAutoRun=N\r\nAutoWindow=N\r\nAutoToolbar=yes\r\n");
    // "yes" does not switch the toolbar on: only the single letter counts, in either case, as the
    // second run shows with Y and y.
    Run([](CMainMenuDlg&) {});
    EXPECT_TRUE(messages.shown.empty());

    Config("[Main]\r\nAutoRun=N\r\nAutoWindow=Y\r\nAutoToolbar=y\r\n");
    Run([](CMainMenuDlg&) {});
    // Checked before indexing; the order of the two messages also fixes that the shell step comes
    // before the toolbar step.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("\\Windows\\explorer.exe")));
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("\\Storage Card\\VornDek\\VornToolbar.exe")));
}

TEST_F(DeviceToolsFromMenu, StartUpMakesTheLaunchersShortcutsOnce)
{
    Config("[Main]\r\nAutoRun=N\r\n");
    Run([](CMainMenuDlg&) {});
    // The number is the length of what follows the #: 33 characters of path plus the two quotes
    // make 35. A changed path needs a new number.
    const QByteArray quoted = "35#\"\\Storage Card\\VornDek\\VornDek.exe\"";
    EXPECT_EQ(device.read(kDesktopShortcut), quoted);
    EXPECT_EQ(device.read(kProgramsShortcut), quoted);

    // The Programs menu one deleted by hand stays deleted while the desktop
    // one is there.
    ASSERT_TRUE(QFile::remove(device.host(kProgramsShortcut)));
    // The desktop shortcut alone decides: while it exists, neither shortcut is written again.
    Run([](CMainMenuDlg&) {});
    EXPECT_FALSE(QFile::exists(device.host(kProgramsShortcut)));
    EXPECT_EQ(device.read(kDesktopShortcut), quoted);
}
