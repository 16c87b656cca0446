#include "tools/ShellSteps.h"

#include "core/ConfigKeys.h"
#include "core/FileLauncher.h"
#include "core/IniStore.h"
#include "platform/DeviceFs.h"
#include "platform/ProcessSnapshot.h"
#include "platform/Registry.h"
#include "platform/WindowList.h"
#include "tools/ShellShortcut.h"

namespace shell {

namespace {

// Registry keys written for other programs of the device.
const QString kTouchKey = QStringLiteral("\\Hardware\\DeviceMap\\Touch");
const QString kClockSkinsKey = QStringLiteral("\\Software\\Spb Software House\\Spb Time\\Skins");
const QString kAutoHideKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Shell\\AutoHide");
const QString kOnTopKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Shell\\OnTop");
const QString kDefaultValue = QStringLiteral("Default");
// The GPS program reads its port at this fixed speed, whatever "GpsSpeed" says.
constexpr quint32 kGpsRegistryBaud = 9600;

// Files under the data folder, and the desktop shell's program.
const QString kClockSkinFolder = QStringLiteral("\\Programs\\SpbTime\\Default");
const QString kToolbarProgram = QStringLiteral("\\VornToolbar.exe");
const QString kSelfProgram = QStringLiteral("\\VornDek.exe");
const QString kSelfShortcut = QStringLiteral("\\VornDek.lnk");
const QString kDesktopShell = QStringLiteral("\\Windows\\explorer.exe");

// Program names compared in lower case.
const QString kShellName = QStringLiteral("explorer.exe");
const QString kIntroName = QStringLiteral("gn_intro.exe");
// The snapshot is walked no further than this.
constexpr size_t kMaxProcesses = 255;

// Times the task bar is shown and nudged: once may not be enough for it to
// come back from hiding.
constexpr int kTaskBarNudges = 2;

void SetString(platform::Hive hive, const QString& key, const QString& name, const QString& value)
{
    platform::RegistryKey registryKey;
    if (registryKey.Create(hive, key))
        registryKey.SetString(name, value);
}

void SetDword(const QString& key, const QString& name, quint32 value)
{
    platform::RegistryKey registryKey;
    if (registryKey.Create(platform::Hive::CurrentUser, key))
        registryKey.SetDword(name, value);
}

} // namespace

void MirrorSettingsToRegistry(const CIniStore& config)
{
    const QString calibration = config.Get(config::kEtc, config::kCalibrationData, QString());
    if (!calibration.isEmpty()) {
        // The touch driver expects the text with one blank after it.
        SetString(platform::Hive::LocalMachine, kTouchKey, config::kCalibrationData, calibration + QLatin1Char(' '));
    }
    SetString(platform::Hive::CurrentUser, kClockSkinsKey, kDefaultValue,
              CIniStore::FolderPath(kFolderData) + kClockSkinFolder);

    platform::RegistryKey gps;
    if (gps.Create(platform::Hive::CurrentUser, config::kGpsRegistryKey)) {
        gps.SetDword(QStringLiteral("Baud"), kGpsRegistryBaud);
        const QString port = config.Get(config::kMain, config::kGpsPort, QString());
        gps.SetDword(config::kGpsRegistryPort, static_cast<quint32>(config::GpsPortNumber(port)));
    }
}

void EnsureDesktopShell(QWidget* owner)
{
    platform::ProcessSnapshot& snapshot = platform::CurrentProcessSnapshot();
    const std::optional<std::vector<platform::ProcessEntry>> processes = snapshot.Take();
    if (!processes)
        return;
    bool shellRuns = false;
    const size_t walked = std::min(processes->size(), kMaxProcesses);
    for (size_t i = 0; i < walked; ++i) {
        const platform::ProcessEntry& process = (*processes)[i];
        const QString name = process.exeFile.toLower();
        if (name == kShellName)
            shellRuns = true;
        else if (name == kIntroName)
            snapshot.Terminate(process);
    }
    if (!shellRuns)
        LaunchFile(owner, kDesktopShell);
}

void StartToolbar(const CIniStore& config, QWidget* owner)
{
    const QString flag = config.Get(config::kMain, config::kAutoToolbar, QString());
    if (flag == QLatin1String("Y") || flag == QLatin1String("y"))
        LaunchFile(owner, CIniStore::FolderPath(kFolderData) + kToolbarProgram);
}

void EnsureSelfShortcut()
{
    const QString desktopShortcut = CIniStore::FolderPath(kFolderDesktop) + kSelfShortcut;
    // Present means it opens for reading, as the launcher will open it.
    if (platform::fs::OpenForReading(desktopShortcut))
        return;
    const QString target = CIniStore::FolderPath(kFolderData) + kSelfProgram;
    // A shortcut that cannot be written is simply missing; the launcher
    // runs without it.
    CreateShortcutFile(desktopShortcut, target);
    CreateShortcutFile(CIniStore::FolderPath(kFolderPrograms) + kSelfShortcut, target);
}

void RestoreTaskBar()
{
    SetDword(kAutoHideKey, kDefaultValue, 0);
    SetDword(kOnTopKey, kDefaultValue, 1);
    platform::WindowList& windows = platform::CurrentWindowList();
    platform::WindowId shown = 0;
    for (int i = 0; i < kTaskBarNudges; ++i) {
        const platform::WindowId taskBar = windows.FindTaskBar();
        if (taskBar == 0)
            continue;
        windows.ShowAndRaise(taskBar);
        windows.SendRightButtonDown(taskBar);
        shown = taskBar;
    }
    // A window manager keeps the focused full-screen menu above every other
    // window, always-on-top ones too: the task bar takes the focus, and
    // stays in view until the driver touches the menu again.
    if (shown != 0)
        windows.Activate(shown);
}

} // namespace shell
