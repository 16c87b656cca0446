// The start-up steps that tie the launcher into the device, and the TASKBAR
// action: registry values, the desktop shell check over the process
// snapshot, the toolbar start, the self shortcut.

#include "tools/ShellSteps.h"

#include "core/FileLauncher.h"
#include "core/IniStore.h"
#include "toolkit/MessageBox.h"
#include "platform/ProcessSnapshotFake.h"
#include "platform/Registry.h"
#include "platform/WindowListFake.h"

#include "TempDevice.h"
#include "test_tools_shell_registry.h"

#include <QFile>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kDeviceProfile = QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\n");

// A file that cannot be opened reads as empty text, the same as an empty file, so a check for
// absent text needs a value check beside it.
QByteArray RegistryText(const TempDevice& device)
{
    // Opened without the Text flag, so the "\r\n" line ends stay in the bytes that are compared.
    QFile file(device.root() + "/registry.reg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A configuration held in memory with the given [section] key=value lines.
void Configure(CIniStore& store, const std::vector<std::array<QString, 3>>& values)
{
    for (const auto& [section, key, value] : values)
        store.Set(section, key, value);
}

// A missing value and a value of another type both give nullopt. Comparing with 0u therefore tells
// a stored zero from no value at all.
std::optional<quint32> Dword(const QString& key, const QString& name)
{
    const auto value = platform::ReadRegistryValue(platform::Hive::CurrentUser, key, name);
    if (!value || value->type != platform::RegistryValue::Type::Dword)
        return std::nullopt;
    return value->dword;
}

// The three m's belong to the key: MirroredRegistryText and the hand-written file in
// KeepsValuesOtherProgramsWrote spell it the same way, and another spelling would read a different
// key.
const QString kGpsKey = QStringLiteral("\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications");
const QString kTouchKey = QStringLiteral("\\Hardware\\DeviceMap\\Touch");

} // namespace

// ---- registry mirroring ----------------------------------------------------

TEST(MirrorSettings, WritesTheRegistryFileOtherProgramsRead)
{
    TempDevice device(kDeviceProfile);
    CIniStore config;
    // "com5:" in small letters must give port 5, and the speed 4800 must not reach the file: the
    // expected Baud is 0x2580, which is 9600.
    Configure(config, {{"Etc", "CalibrationData", "100,200 300,400"}, {"Main", "GpsPort", "com5:"},
                       {"Main", "GpsSpeed", "4800"}});
    shell::MirrorSettingsToRegistry(config);

    // Comparing the whole file also fixes the order of the keys, the blank lines between them and
    // the blank line at the end.
    EXPECT_EQ(RegistryText(device), MirroredRegistryText());
}

// One configuration and the values it must leave. The name becomes part of the test name, so it
// may hold only letters, digits and underscores and must be unique.
struct MirrorCase {
    const char* name;
    QString calibration;
    QString gpsPort;
    std::optional<QString> touchValue; // nullopt: the touch key stays untouched
    // The number in the port text, or 2 where the text is not accepted: "com8:" gives 8, while
    // "COM9:", "COM4" without its colon and an empty text give 2.
    quint32 port;
};

class MirrorValues : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorValues, GiveTheRegistryValues)
{
    const MirrorCase& c = GetParam();
    TempDevice device(kDeviceProfile);
    CIniStore config;
    // The speed differs from the 9600 expected below, which shows that Baud does not follow the
    // configuration.
    Configure(config, {{"Etc", "CalibrationData", c.calibration}, {"Main", "GpsPort", c.gpsPort},
                       {"Main", "GpsSpeed", "19200"}});
    shell::MirrorSettingsToRegistry(config);

    const auto touch = platform::ReadRegistryValue(platform::Hive::LocalMachine, kTouchKey, "CalibrationData");
    if (c.touchValue) {
        // ASSERT leaves the test here, so the next line never dereferences an empty optional.
        ASSERT_TRUE(touch.has_value());
        EXPECT_EQ(touch->string, *c.touchValue);
    } else {
        EXPECT_FALSE(touch.has_value());
        // The value could be missing while its key was still created; the text check rules out the
        // key's header line too.
        EXPECT_FALSE(RegistryText(device).contains("Touch"));
    }
    EXPECT_EQ(Dword(kGpsKey, "Baud"), 9600u);
    EXPECT_EQ(Dword(kGpsKey, "Port"), c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, MirrorValues,
    ::testing::Values(MirrorCase{"empty_calibration_com1", "", "COM1:", std::nullopt, 1},
                      MirrorCase{"calibration_gets_a_blank", "100,200 300,400", "com8:", "100,200 300,400 ", 8},
                      MirrorCase{"korean_calibration", "보정 1", "COM3:", "보정 1 ", 3},
                      MirrorCase{"com9_counts_as_2", "x", "COM9:", "x ", 2},
                      MirrorCase{"empty_port_counts_as_2", "x", "", "x ", 2},
                      MirrorCase{"port_without_colon_counts_as_2", "x", "COM4", "x ", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MirrorSettings, KeepsValuesOtherProgramsWrote)
{
    TempDevice device(kDeviceProfile);
    QFile file(device.root() + "/registry.reg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications]\r\n"
               "\"Parity\"=dword:00000000\r\n\r\n");
    // Closing flushes QFile's buffer; otherwise the step could find a file without the Parity
    // value.
    file.close();
    // Nothing is configured, so the port falls back to 2, as it does for an empty GpsPort.
    CIniStore config;
    shell::MirrorSettingsToRegistry(config);
    EXPECT_EQ(Dword(kGpsKey, "Parity"), 0u);
    EXPECT_EQ(Dword(kGpsKey, "Port"), 2u);
}

// ---- desktop shell and toolbar -----------------------------------------------

namespace {

class ShellSteps : public ::testing::Test {
protected:
    ShellSteps() : device(kDeviceProfile) {}

    // Texts of the launcher's messages shown so far.
    QStringList Messages() const
    {
        QStringList texts;
        for (const platform::MessageRequest& request : messages.shown)
            texts << request.text;
        return texts;
    }

    // Declared first, so the device is built before the recorder and the fakes and destroyed after
    // them.
    TempDevice device;
    platform::MessageRecorder messages;
    platform::FakeProcessSnapshot processes;
    CIniStore config;
    // Messages must name this widget as their owner. A QWidget can be constructed only while a
    // QApplication exists.
    QWidget owner;
};

// The desktop shell program is missing from these devices, so a start is
// seen as the launcher's message about it, at once.
const QString kShellNotRun = QStringLiteral("\\Windows\\explorer.exe를 실행할수 없습니다.");

struct ShellCase {
    const char* name;
    QStringList running;
    bool shellStarted;
    QStringList left; // what still runs afterwards
};

// Uses WithParamInterface because ShellSteps already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class DesktopShell : public ShellSteps, public ::testing::WithParamInterface<ShellCase> {};

} // namespace

TEST_P(DesktopShell, StartsTheShellOnlyWhenNoneRuns)
{
    const ShellCase& c = GetParam();
    for (const QString& name : c.running)
        processes.Add(name);
    shell::EnsureDesktopShell(&owner);

    // The start is judged by its failure message: one message means that a start was tried, none
    // means that it was not.
    EXPECT_EQ(Messages(), c.shellStarted ? QStringList{kShellNotRun} : QStringList{});
    if (!messages.shown.empty())
        EXPECT_EQ(messages.shown[0].owner, &owner);
    // Collects what the fake still holds as running. The comparison includes the order, so the
    // remaining entries must keep their places.
    QStringList left;
    for (const platform::ProcessEntry& p : processes.running)
        left << p.exeFile;
    EXPECT_EQ(left, c.left);
}

// Names match as a whole and in any case. With a.exe, gn_intro.exe and explorer.exe running, the
// intro is ended, explorer.exe prevents a start, and a.exe and explorer.exe remain.
INSTANTIATE_TEST_SUITE_P(
    Shell, DesktopShell,
    ::testing::Values(
        ShellCase{"nothing_runs", {}, true, {}},
        ShellCase{"explorer_in_capitals", {"Explorer.EXE"}, false, {"Explorer.EXE"}},
        ShellCase{"intro_is_ended", {"a.exe", "gn_intro.exe", "explorer.exe"}, false, {"a.exe", "explorer.exe"}},
        ShellCase{"intro_in_capitals_ended_shell_started", {"GN_INTRO.EXE"}, true, {}},
        ShellCase{"explorer_in_a_longer_name_does_not_count", {"myexplorer.exe", "explorer.exe.bak"}, true,
                  {"myexplorer.exe", "explorer.exe.bak"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed snapshot must not be taken for an empty one: that would count as "no shell runs" and
// start a second shell. The intro added here must survive as well.
TEST_F(ShellSteps, FailedSnapshotDoesNothing)
{
    processes.Add("gn_intro.exe");
    processes.fails = true;
    shell::EnsureDesktopShell(&owner);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(processes.terminated.empty());
}

TEST_F(ShellSteps, WalksNoFurtherThan255Processes)
{
    // Fills entries 1 to 255 with p0.exe to p254.exe, so explorer.exe becomes entry 256 and
    // gn_intro.exe entry 257.
    for (int i = 0; i < 255; ++i)
        processes.Add(QStringLiteral("p%1.exe").arg(i));
    processes.Add("explorer.exe");
    processes.Add("gn_intro.exe");
    shell::EnsureDesktopShell(&owner);
    // The shell and the intro beyond the 255th entry are not seen.
    EXPECT_EQ(Messages(), QStringList{kShellNotRun});
    EXPECT_TRUE(processes.terminated.empty());
}

struct ToolbarCase {
    const char* name;
    QString flag;
    bool started;
};

class Toolbar : public ShellSteps, public ::testing::WithParamInterface<ToolbarCase> {};

// The flag must be exactly one letter, "Y" or "y". It is not trimmed, so "Y " does not start the
// toolbar, and neither does "yes".
TEST_P(Toolbar, StartsForYOnly)
{
    config.Set("Main", "AutoToolbar", GetParam().flag);
    shell::StartToolbar(config, &owner);
    const QString notRun = QStringLiteral("\\Storage Card\\VornDek\\VornToolbar.exe를 실행할수 없습니다.");
    EXPECT_EQ(Messages(), GetParam().started ? QStringList{notRun} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Shell, Toolbar,
                         ::testing::Values(ToolbarCase{"upper", "Y", true}, ToolbarCase{"lower", "y", true},
                                           ToolbarCase{"yes", "yes", false}, ToolbarCase{"no", "N", false},
                                           ToolbarCase{"empty", "", false}, ToolbarCase{"blank_after", "Y ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the tests that see a start as an error message: here both programs exist, so
// they must run and no message may appear.
TEST_F(ShellSteps, StartsTheShellAndTheToolbarPrograms)
{
    // Each stand-in notes that it ran in a file beside itself.
    const QByteArray standIn = "#!/bin/sh\n: > \"$0.ran\"\n";
    for (const char* path : {"\\Windows\\explorer.exe", "\\Storage Card\\VornDek\\VornToolbar.exe"}) {
        device.write(path, standIn);
        // Without the execute permission the script could not be started as a process.
        QFile::setPermissions(device.host(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    config.Set("Main", "AutoToolbar", "y");
    shell::EnsureDesktopShell(&owner);
    shell::StartToolbar(config, &owner);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(device.host("\\Windows\\explorer.exe") + ".ran"); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(device.host("\\Storage Card\\VornDek\\VornToolbar.exe") + ".ran"); }, 5000));
}

// ---- self shortcut ---------------------------------------------------------

namespace {

const QString kDesktopShortcut = QStringLiteral("\\Windows\\Desktop\\VornDek.lnk");
const QString kProgramsShortcut = QStringLiteral("\\Windows\\Start Menu\\Programs\\VornDek.lnk");

// The desktop and Programs menu folders, as every device has them.
void MakeSpecialFolders(const TempDevice& device)
{
    device.mkdir("\\Windows\\Desktop");
    device.mkdir("\\Windows\\Start Menu\\Programs");
}

} // namespace

TEST(SelfShortcut, WritesBothShortcutsInTheQuotedForm)
{
    TempDevice device(kDeviceProfile);
    MakeSpecialFolders(device);
    shell::EnsureSelfShortcut();
    // The number counts the characters after "#", quotes included: 13 for "\Storage Card", 8 for
    // "\VornDek", 12 for "\VornDek.exe" and 2 quotes make 35. No line end follows.
    const QByteArray expected = "35#\"\\Storage Card\\VornDek\\VornDek.exe\"";
    EXPECT_EQ(device.read(kDesktopShortcut), expected);
    EXPECT_EQ(device.read(kProgramsShortcut), expected);
}

TEST(SelfShortcut, LeavesThingsAsTheyAreWhenTheDesktopOneExists)
{
    TempDevice device(kDeviceProfile);
    MakeSpecialFolders(device);
    // The text names another program, so a rewrite by the step would be noticed.
    device.write(kDesktopShortcut, "19#\\Windows\\other.exe");
    shell::EnsureSelfShortcut();
    EXPECT_EQ(device.read(kDesktopShortcut), "19#\\Windows\\other.exe");
    // The Programs menu one was deleted: it is not made again.
    EXPECT_FALSE(QFile::exists(device.host(kProgramsShortcut)));
}

TEST(SelfShortcut, AFolderOfThatNameIsNoShortcut)
{
    TempDevice device(kDeviceProfile);
    MakeSpecialFolders(device);
    // A folder takes the shortcut's place. If it counted as an existing shortcut, the step would
    // stop before writing the Programs menu one.
    device.mkdir(kDesktopShortcut);
    shell::EnsureSelfShortcut();
    EXPECT_EQ(device.read(kProgramsShortcut), "35#\"\\Storage Card\\VornDek\\VornDek.exe\"");
}

TEST(SelfShortcut, MissingFoldersLeaveNoFilesAndNoMessage)
{
    TempDevice device(kDeviceProfile);
    device.mkdir("\\Windows\\Start Menu\\Programs");
    shell::EnsureSelfShortcut(); // no desktop folder: ignored
    // Device paths lie under "fs" in the root. The step must not create the missing desktop folder
    // to make room for its file.
    EXPECT_FALSE(QFile::exists(device.root() + "/fs/Windows/Desktop"));
    // The desktop one could not be made, so the Programs menu one is made.
    EXPECT_EQ(device.read(kProgramsShortcut), "35#\"\\Storage Card\\VornDek\\VornDek.exe\"");
}

struct ShortcutStartCase {
    const char* name;
    QString program; // the launcher's device path in the profile
};

class SelfShortcutStart : public ::testing::TestWithParam<ShortcutStartCase> {};

// Checks writer and reader together: LaunchFile must get from the written shortcut back to the
// program named in the profile, with blanks, Korean letters or brackets in its path.
TEST_P(SelfShortcutStart, IsStartedByTheLauncher)
{
    const QString program = GetParam().program;
    TempDevice device(QStringLiteral("[Device]\nProgram=%1\n").arg(program));
    MakeSpecialFolders(device);
    // The launcher's stand-in notes its arguments beside itself.
    device.write(program, "#!/bin/sh\necho \"$#\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    QFile::setPermissions(device.host(program), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    shell::EnsureSelfShortcut();

    platform::MessageRecorder messages;
    QWidget owner;
    EXPECT_TRUE(LaunchFile(&owner, kDesktopShortcut));
    EXPECT_TRUE(LaunchFile(&owner, kProgramsShortcut));
    // The streamed part is evaluated only when the check fails, so shown[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
    const QString args = device.host(program) + ".args";
    // The script renames its finished file to ".args", so the text is complete as soon as that
    // name exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args); }, 5000));
    // No arguments: the program's own path is not passed along, and the blank in the path does not
    // split it.
    EXPECT_EQ(device.read(program + ".args"), "0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Shell, SelfShortcutStart,
    ::testing::Values(ShortcutStartCase{"storage_card", "\\Storage Card\\VornDek\\VornDek.exe"},
                      ShortcutStartCase{"korean_storage_root", "\\저장소 카드\\VornDek\\VornDek.exe"},
                      ShortcutStartCase{"storage_root_in_brackets", "\\SD [1]\\VornDek\\VornDek.exe"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- TASKBAR ---------------------------------------------------------------

TEST(TaskBar, WritesBothValuesAndNudgesTheTaskBarTwice)
{
    TempDevice device(kDeviceProfile);
    platform::FakeWindowList windows;
    // A dock window of another class. The id lists below must not contain it, so being a dock is
    // not enough to be taken for the task bar.
    windows.Add({.title = "panel", .className = "Panel", .dock = true});
    const platform::WindowId taskBar = windows.Add({.title = "", .className = "HHTaskBar", .visible = false});
    shell::RestoreTaskBar();

    EXPECT_EQ(Dword("\\SOFTWARE\\Microsoft\\Shell\\AutoHide", "Default"), 0u);
    EXPECT_EQ(Dword("\\SOFTWARE\\Microsoft\\Shell\\OnTop", "Default"), 1u);
    // indexOf gives -1 for missing text, which would pass as "earlier"; the two value checks above
    // establish that both entries exist.
    EXPECT_TRUE(RegistryText(device).indexOf("AutoHide") < RegistryText(device).indexOf("OnTop"));
    // The same id twice stands for the two nudges; a single nudge or another window would change
    // the list.
    EXPECT_EQ(windows.shownAndRaised, (std::vector<platform::WindowId>{taskBar, taskBar}));
    EXPECT_EQ(windows.rightButtonDowns, (std::vector<platform::WindowId>{taskBar, taskBar}));
    EXPECT_TRUE(windows.Find(taskBar)->visible);
    EXPECT_EQ(windows.activated, (std::vector<platform::WindowId>{taskBar}))
        << "the bar takes the focus, or the focused full-screen menu stays above it";
}

// No window has the task bar's class, so the window part finds nothing to act on, while the
// registry part must still be done.
TEST(TaskBar, WithoutATaskBarOnlyTheValuesAreWritten)
{
    TempDevice device(kDeviceProfile);
    platform::FakeWindowList windows;
    windows.Add({.title = "Notes", .className = "Editor"});
    shell::RestoreTaskBar();
    EXPECT_EQ(Dword("\\SOFTWARE\\Microsoft\\Shell\\OnTop", "Default"), 1u);
    EXPECT_TRUE(windows.shownAndRaised.empty());
    EXPECT_TRUE(windows.rightButtonDowns.empty());
    EXPECT_TRUE(windows.activated.empty());
}
