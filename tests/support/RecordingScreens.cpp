/*
 * Stands in for the menu's screens: each entry goes through Record, which logs it and runs the
 * test's callback before the entry returns. The three launch entries may then start a real
 * program.
 */
#include "RecordingScreens.h"

void RecordingMenuScreens::Record(const std::string& name, QWidget* owner, IMenuSkinView* skin)
{
    // Stored before the callback runs, so inScreen already sees its own entry. An entry without a
    // skin view resets lastSkin to null.
    calls.push_back(name);
    lastOwner = owner;
    lastSkin = skin;
    if (inScreen)
        inScreen(name);
}

void RecordingMenuScreens::RunShortcutBrowser(QWidget* owner, const QString& category)
{
    Record("ShortcutBrowser " + category.toStdString(), owner);
}

SettingsSheetOutcome RecordingMenuScreens::RunSettingsSheet(QWidget* owner, IMenuSkinView& skin)
{
    Record("SettingsSheet", owner, &skin);
    // Read after the callback, so inScreen can still choose the outcome for this very call.
    return settingsOutcome;
}

bool RecordingMenuScreens::CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin)
{
    Record("SkinEditor", owner, &skin);
    return editorCreated;
}

void RecordingMenuScreens::RunBackgroundChooser(QWidget* owner, IMenuSkinView& skin)
{
    Record("BackgroundChooser", owner, &skin);
}

void RecordingMenuScreens::OpenLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section)
{
    Record("LayoutEditor " + section.toStdString(), owner, &skin);
}

void RecordingMenuScreens::LaunchNavigation(QWidget* owner)
{
    Record("Navigation", owner);
    // Checked after recording, so the call is logged even when nothing is started.
    if (startPrograms)
        programs.LaunchNavigation(owner);
}

void RecordingMenuScreens::LaunchMusicPlayer(QWidget* owner)
{
    Record("MusicPlayer", owner);
    if (startPrograms)
        programs.LaunchMusicPlayer(owner);
}

void RecordingMenuScreens::LaunchMoviePlayerDirect(QWidget* owner)
{
    Record("MoviePlayer", owner);
    if (startPrograms)
        programs.LaunchMoviePlayerDirect(owner);
}
