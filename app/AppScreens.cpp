// Where the menu reaches the other screens and steps. Each entry is called
// by the menu's dispatcher after the countdown was stopped and, where the
// action asks for it, inside the modal-screen guard.

#include "app/AppScreens.h"

#include "core/AppGlobals.h"
#include "screens/CalendarDlg.h"
#include "screens/ClockDlg.h"
#include "screens/ImageViewDlg.h"
#include "settings/LogoColorDlg.h"
#include "settings/SettingsSheetDlg.h"
#include "skineditor/ButtonLayoutDlg.h"
#include "skineditor/SkinPropsDlg.h"
#include "tools/GpsTimeDlg.h"
#include "tools/MediaLaunch.h"
#include "tools/MediaSelectDlg.h"
#include "tools/ShellSteps.h"
#include "tools/ShortcutListDlg.h"
#include "tools/TaskManagerDlg.h"

// The dialog is a temporary that lives until the end of the full expression, so it stays alive
// while DoModal runs and is destroyed before the method returns. The other one-line screens here
// work the same way.
void CAppScreens::RunImageViewer(QWidget* owner)
{
    CImageViewDlg(owner).DoModal();
}

void CAppScreens::RunMediaSelection(QWidget* owner)
{
    CMediaSelectDlg(MainConfig(), owner).DoModal();
}

void CAppScreens::RunShortcutBrowser(QWidget* owner, const QString& category)
{
    CShortcutListDlg(category, owner).DoModal();
}

void CAppScreens::RunTaskManager(QWidget* owner)
{
    CTaskManagerDlg(owner).DoModal();
}

void CAppScreens::RestoreTaskBar(QWidget*)
{
    shell::RestoreTaskBar();
}

void CAppScreens::RunCalendar(QWidget* owner)
{
    CCalendarDlg(owner).DoModal();
}

void CAppScreens::RunClockScreen(QWidget* owner)
{
    CClockDlg(owner).DoModal();
}

void CAppScreens::RunGpsTime(QWidget* owner)
{
    CGpsTimeDlg window(owner);
    window.DoModal();
}

// The skin view stays unnamed because the sheet is built from the owner alone; the caller learns
// what happened from the returned outcome.
SettingsSheetOutcome CAppScreens::RunSettingsSheet(QWidget* owner, IMenuSkinView&)
{
    // Run's outcome is copied into a local because the temporary dialog is gone after this
    // statement.
    const CSettingsSheetDlg::Outcome outcome = CSettingsSheetDlg(owner).Run();
    return SettingsSheetOutcome{outcome.saved, outcome.editRequested};
}

bool CAppScreens::CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin)
{
    // The leading :: picks the free function. Without it the name would find this method, whose
    // parameters match, and it would call itself without end.
    return ::CreateSkinPropertiesEditor(owner, skin);
}

void CAppScreens::RunBackgroundChooser(QWidget* owner, IMenuSkinView& skin)
{
    CLogoColorDlg chooser(skin, owner);
    chooser.DoModal();
}

void CAppScreens::OpenLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section)
{
    OpenButtonLayoutEditor(owner, skin, section);
}

// The owner is unnamed because this step gets only the configuration.
void CAppScreens::MirrorSettingsToRegistry(QWidget*)
{
    shell::MirrorSettingsToRegistry(MainConfig());
}

void CAppScreens::EnsureDesktopShell(QWidget* owner)
{
    shell::EnsureDesktopShell(owner);
}

void CAppScreens::StartToolbar(QWidget* owner)
{
    shell::StartToolbar(MainConfig(), owner);
}

void CAppScreens::EnsureSelfShortcut(QWidget*)
{
    shell::EnsureSelfShortcut();
}

// This and the two launchers below share their names with free functions that also take the
// configuration. The :: is needed because the plain name would find the one-parameter method and
// not compile.
void CAppScreens::LaunchNavigation(QWidget* owner)
{
    ::LaunchNavigation(MainConfig(), owner);
}

void CAppScreens::LaunchMusicPlayer(QWidget* owner)
{
    ::LaunchMusicPlayer(MainConfig(), owner);
}

void CAppScreens::LaunchMoviePlayerDirect(QWidget* owner)
{
    ::LaunchMoviePlayerDirect(MainConfig(), owner);
}
