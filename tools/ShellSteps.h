#pragma once
// The steps that tie the launcher into the device it runs on: settings
// mirrored into the registry for other programs, the desktop shell and the
// companion toolbar kept running, the launcher's own shortcut, and the
// TASKBAR action that brings the system task bar back. None keeps state.
// Programs are started through LaunchFile, which shows its own messages.

class CIniStore;
class QWidget;

namespace shell {

// At start-up, right after the configuration is loaded: the touch-screen
// calibration, the clock program's skin folder and the GPS program's port.
void MirrorSettingsToRegistry(const CIniStore& config);

// When "AutoWindow" is on: ends "gn_intro.exe" where it runs and starts the
// desktop shell unless a program named "explorer.exe" runs.
void EnsureDesktopShell(QWidget* owner);

// When "AutoToolbar" is on: starts the toolbar program for "Y" or "y" only.
void StartToolbar(const CIniStore& config, QWidget* owner);

// At every start-up: the launcher's shortcut on the desktop and, when that
// one is new, in the Programs menu.
void EnsureSelfShortcut();

// The TASKBAR action after the countdown has stopped: the task bar's
// registry values, then the task bar window shown and nudged, twice.
void RestoreTaskBar();

} // namespace shell
