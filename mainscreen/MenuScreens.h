#pragma once
// Everything the menu opens or starts beyond itself: the screens, the
// start-up steps that tie the launcher into the device, and the programs
// of the NAVIGATION, MP3 and MOVIE buttons. The menu is given one at
// construction; app/ holds the implementation that knows the screens, and
// tests give a recording one.
//
// The menu stops the countdown and applies the EXIT guard before an entry
// runs, where the action asks for it; the entries do neither.

#include <QString>

class IMenuSkinView;
class QWidget;

// How the settings sheet was closed.
struct SettingsSheetOutcome {
    bool saved = false;         // Save; otherwise Return
    bool editRequested = false; // the skin page's edit box was ticked
};

class IMenuScreens {
public:
    virtual ~IMenuScreens() = default;

    // Screens, each modal over `owner` (the menu).
    virtual void RunImageViewer(QWidget* owner) = 0;
    virtual void RunMediaSelection(QWidget* owner) = 0;
    // The shortcuts of a category: "Programs", "Games" or "System".
    virtual void RunShortcutBrowser(QWidget* owner, const QString& category) = 0;
    virtual void RunTaskManager(QWidget* owner) = 0;
    virtual void RestoreTaskBar(QWidget* owner) = 0;
    virtual void RunCalendar(QWidget* owner) = 0;
    virtual void RunClockScreen(QWidget* owner) = 0;
    virtual void RunGpsTime(QWidget* owner) = 0;

    // Screens that edit the skin the menu shows.
    virtual SettingsSheetOutcome RunSettingsSheet(QWidget* owner, IMenuSkinView& skin) = 0;
    // The modeless properties editor of skin edit mode; false when none
    // could be made, so edit mode does not begin.
    virtual bool CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin) = 0;
    virtual void RunBackgroundChooser(QWidget* owner, IMenuSkinView& skin) = 0;
    // The layout editor of the button of `section`, in skin edit mode.
    virtual void OpenLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section) = 0;

    // Start-up steps.
    virtual void MirrorSettingsToRegistry(QWidget* owner) = 0;
    virtual void EnsureDesktopShell(QWidget* owner) = 0;
    virtual void StartToolbar(QWidget* owner) = 0;
    virtual void EnsureSelfShortcut(QWidget* owner) = 0;

    // Programs; each says itself when its program is not set or cannot start.
    virtual void LaunchNavigation(QWidget* owner) = 0;
    virtual void LaunchMusicPlayer(QWidget* owner) = 0;
    // The video player without the media selection screen.
    virtual void LaunchMoviePlayerDirect(QWidget* owner) = 0;
};
