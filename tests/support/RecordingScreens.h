#pragma once
// The menu's screens for tests: every entry records its name (with the
// shortcut category or the section where it has one) and who asked, and
// runs `inScreen` while it is "open". The programs of NAVIGATION, MP3 and
// MOVIE are started for real unless `startPrograms` is off, since they
// are device scripts of the temporary device.

#include "app/AppScreens.h"
#include "mainscreen/MenuScreens.h"

#include <functional>
#include <string>
#include <vector>

class RecordingMenuScreens : public IMenuScreens {
public:
    std::vector<std::string> calls;
    // Runs inside every recorded entry, with its name.
    std::function<void(const std::string&)> inScreen;
    SettingsSheetOutcome settingsOutcome;
    bool editorCreated = true;
    bool startPrograms = true;
    // Who asked last: the owner window, and the skin view where one is given.
    QWidget* lastOwner = nullptr;
    IMenuSkinView* lastSkin = nullptr;

    void RunImageViewer(QWidget* owner) override { Record("ImageViewer", owner); }
    void RunMediaSelection(QWidget* owner) override { Record("MediaSelection", owner); }
    void RunShortcutBrowser(QWidget* owner, const QString& category) override;
    void RunTaskManager(QWidget* owner) override { Record("TaskManager", owner); }
    void RestoreTaskBar(QWidget* owner) override { Record("TaskBar", owner); }
    void RunCalendar(QWidget* owner) override { Record("Calendar", owner); }
    void RunClockScreen(QWidget* owner) override { Record("Clock", owner); }
    void RunGpsTime(QWidget* owner) override { Record("GpsTime", owner); }

    SettingsSheetOutcome RunSettingsSheet(QWidget* owner, IMenuSkinView& skin) override;
    bool CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin) override;
    void RunBackgroundChooser(QWidget* owner, IMenuSkinView& skin) override;
    void OpenLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section) override;

    void MirrorSettingsToRegistry(QWidget* owner) override { Record("Registry", owner); }
    void EnsureDesktopShell(QWidget* owner) override { Record("DesktopShell", owner); }
    void StartToolbar(QWidget* owner) override { Record("Toolbar", owner); }
    void EnsureSelfShortcut(QWidget* owner) override { Record("SelfShortcut", owner); }

    void LaunchNavigation(QWidget* owner) override;
    void LaunchMusicPlayer(QWidget* owner) override;
    void LaunchMoviePlayerDirect(QWidget* owner) override;

private:
    void Record(const std::string& name, QWidget* owner, IMenuSkinView* skin = nullptr);

    CAppScreens programs;
};
