// Where the main screen reaches the screens and steps of other parts. Each
// entry is called by the dispatcher after the countdown was stopped and,
// where the action asks for it, inside the modal-screen guard.

#include "mainscreen/MainMenuDlg.h"

void CMainMenuDlg::RunImageViewer()
{
    // Image viewer (dialog 144): screen not built yet.
}

void CMainMenuDlg::RunMediaSelection()
{
    // Media selection (dialog 145): screen not built yet.
}

void CMainMenuDlg::RunShortcutBrowser()
{
    // Shortcut browser (dialog 138) of ShortcutCategory(): screen not built yet.
}

void CMainMenuDlg::RunTaskManager()
{
    // Task manager (dialog 210): screen not built yet.
}

void CMainMenuDlg::RestoreTaskBar()
{
    // Brings the system task bar back: not built yet.
}

void CMainMenuDlg::RunCalendar()
{
    // Calendar (dialog 182): screen not built yet.
}

void CMainMenuDlg::RunClockScreen()
{
    // Full-screen clock (dialog 201): screen not built yet.
}

SettingsSheetOutcome CMainMenuDlg::RunSettingsSheet()
{
    // Settings sheet (dialog 177): screen not built yet; counts as Return.
    return SettingsSheetOutcome{};
}

bool CMainMenuDlg::CreateSkinPropertiesEditor()
{
    // Skin properties editor (dialog 244, modeless): not built yet.
    return false;
}

void CMainMenuDlg::RunGpsTime()
{
    // GPS time (dialog 195): screen not built yet.
}

void CMainMenuDlg::RunBackgroundChooser()
{
    // Background and logo chooser (dialog 249): screen not built yet.
}

void CMainMenuDlg::OpenLayoutEditor(const QString&)
{
    // Layout editor of one button: screen not built yet.
}

void CMainMenuDlg::MirrorSettingsToRegistry()
{
    // Registry mirroring of GPS, clock skin and calibration: not built yet.
}

void CMainMenuDlg::EnsureDesktopShell()
{
    // Starts the desktop shell when it does not run: not built yet.
}

void CMainMenuDlg::StartToolbar()
{
    // Starts the companion toolbar program: not built yet.
}

void CMainMenuDlg::EnsureSelfShortcut()
{
    // The launcher's own shortcut on the desktop and in Programs: not built yet.
}
