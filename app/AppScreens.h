/*
 * Implements the menu's screen interface by forwarding each call to a dialog, a shell step or a
 * launch function. The class declares no fields, so the calls share no state through it and it
 * asks for no order between them. The application object creates it before the main menu dialog
 * and on the same stack, so it is destroyed after the menu that uses it.
 */
#pragma once
// The launcher's screens and device steps behind the menu: the one place
// that knows the screen folders. Each entry opens or starts one thing.

#include "mainscreen/MenuScreens.h"

class CAppScreens : public IMenuScreens {
public:
    void RunImageViewer(QWidget* owner) override;
    void RunMediaSelection(QWidget* owner) override;
    void RunShortcutBrowser(QWidget* owner, const QString& category) override;
    void RunTaskManager(QWidget* owner) override;
    void RestoreTaskBar(QWidget* owner) override;
    void RunCalendar(QWidget* owner) override;
    void RunClockScreen(QWidget* owner) override;
    void RunGpsTime(QWidget* owner) override;

    SettingsSheetOutcome RunSettingsSheet(QWidget* owner, IMenuSkinView& skin) override;
    // Passes on the result of the free function of the same name unchanged.
    bool CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin) override;
    void RunBackgroundChooser(QWidget* owner, IMenuSkinView& skin) override;
    void OpenLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section) override;

    void MirrorSettingsToRegistry(QWidget* owner) override;
    void EnsureDesktopShell(QWidget* owner) override;
    void StartToolbar(QWidget* owner) override;
    void EnsureSelfShortcut(QWidget* owner) override;

    void LaunchNavigation(QWidget* owner) override;
    void LaunchMusicPlayer(QWidget* owner) override;
    void LaunchMoviePlayerDirect(QWidget* owner) override;
};
