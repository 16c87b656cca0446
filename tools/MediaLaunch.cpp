/*
 * Starts the navigation program and the music and movie players from paths in the configuration.
 * The players fall back to a built-in path, while navigation has none. Most launches first test
 * that the file opens and show a notice if not; the direct movie launch leaves that to the
 * launcher.
 */
#include "tools/MediaLaunch.h"

#include "core/ConfigKeys.h"
#include "core/FileLauncher.h"
#include "core/IniStore.h"
#include "platform/DeviceFs.h"
#include "toolkit/MessageBox.h"
#include "platform/Registry.h"
#include "resources/Texts.h"
#include "resources/ToolsTexts.h"

namespace {

QString PlayerPath(const CIniStore& store, QLatin1String key, const char* builtIn)
{
    // A missing entry and an empty one look the same here, and both lead to the built-in path
    // under the storage root.
    const QString path = store.Get(config::kMedia, key, QString());
    if (!path.isEmpty())
        return path;
    return CIniStore::FolderPath(kFolderStorageRoot) + QLatin1String(builtIn);
}

bool CanOpen(const QString& path)
{
    // The empty path is ruled out first, so a navigation entry never filled in leads to the
    // notice.
    return !path.isEmpty() && platform::fs::OpenForReading(path) != nullptr;
}

// Starts the program when it opens for reading, else shows the notice.
void LaunchIfPresent(QWidget* owner, const QString& path, const QString& notice)
{
    if (!CanOpen(path)) {
        platform::ShowMessage(owner, notice, texts::kNotice, platform::MsgIcon::Exclamation);
        return;
    }
    LaunchFile(owner, path);
}

} // namespace

QString MoviePlayerPath(const CIniStore& store)
{
    return PlayerPath(store, config::kMoviePlayer, "\\PocketALMap\\media\\betaplayer.exe");
}

QString MusicPlayerPath(const CIniStore& store)
{
    return PlayerPath(store, config::kMusicPlayer, "\\PocketALMap\\media\\mp3player.exe");
}

void WritePlayerSettings(bool autoPlay, bool fullScreen)
{
    platform::RegistryKey key;
    // When the key cannot be created nothing is written and the caller is not told, so the movie
    // player is launched all the same.
    if (!key.Create(platform::Hive::LocalMachine, QStringLiteral("\\SOFTWARE\\BetaPlayer\\PLAY")))
        return;
    key.SetDword(QStringLiteral("123"), autoPlay ? 1 : 0);
    key.SetDword(QStringLiteral("36"), fullScreen ? 1 : 0);
}

void LaunchNavigation(const CIniStore& store, QWidget* owner)
{
    LaunchIfPresent(owner, store.Get(config::kNavi, config::kNavigation, QString()),
                    texts::kSetNavigation);
}

void LaunchMusicPlayer(const CIniStore& store, QWidget* owner)
{
    LaunchIfPresent(owner, MusicPlayerPath(store), texts::kSetMusicPlayer);
}

void LaunchMoviePlayerDirect(const CIniStore& store, QWidget* owner)
{
    WritePlayerSettings(false, false);
    // No check first: the launcher reports a missing player itself.
    LaunchFile(owner, MoviePlayerPath(store));
}

void LaunchMoviePlayerChecked(const CIniStore& store, QWidget* owner)
{
    // Written before the check, so both values become 0 even when the player turns out to be
    // missing and only the notice appears.
    WritePlayerSettings(false, false);
    LaunchIfPresent(owner, MoviePlayerPath(store), texts::kSetMoviePlayer);
}
