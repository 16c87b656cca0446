#include "tools/MediaLaunch.h"

#include "core/FileLauncher.h"
#include "core/IniStore.h"
#include "platform/DeviceFs.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

namespace {

const QString kMedia = QStringLiteral("Media");

QString PlayerPath(const CIniStore& config, const char* key, const char* builtIn)
{
    const QString path = config.Get(kMedia, QLatin1String(key), QString());
    if (!path.isEmpty())
        return path;
    return config.FolderPath(kFolderStorageRoot) + QLatin1String(builtIn);
}

bool CanOpen(const QString& path)
{
    return !path.isEmpty() && platform::fs::OpenForReading(path) != nullptr;
}

// Starts the program when it opens for reading, else shows the notice.
void LaunchIfPresent(const CIniStore& config, QWidget* owner, const QString& path, const QString& notice)
{
    if (!CanOpen(path)) {
        platform::ShowMessage(owner, notice, QStringLiteral("알림"), platform::MsgIcon::Exclamation);
        return;
    }
    LaunchFile(config, owner, path);
}

} // namespace

bool MovieSelectionWanted(const CIniStore& config)
{
    return config.Get(kMedia, QStringLiteral("MovieSelect"), QString()).toUpper() == QLatin1String("Y");
}

QString MoviePlayerPath(const CIniStore& config)
{
    return PlayerPath(config, "MoviePlayer", "\\PocketALMap\\media\\betaplayer.exe");
}

QString MusicPlayerPath(const CIniStore& config)
{
    return PlayerPath(config, "MusicPlayer", "\\PocketALMap\\media\\mp3player.exe");
}

void WritePlayerSettings(bool autoPlay, bool fullScreen)
{
    platform::RegistryKey key;
    if (!key.Create(platform::Hive::LocalMachine, QStringLiteral("\\SOFTWARE\\BetaPlayer\\PLAY")))
        return;
    key.SetDword(QStringLiteral("123"), autoPlay ? 1 : 0);
    key.SetDword(QStringLiteral("36"), fullScreen ? 1 : 0);
}

void LaunchNavigation(const CIniStore& config, QWidget* owner)
{
    LaunchIfPresent(config, owner, config.Get(QStringLiteral("Navi"), QStringLiteral("Navigation"), QString()),
                    QStringLiteral("환경설정에서 네비게이션을 지정하세요."));
}

void LaunchMusicPlayer(const CIniStore& config, QWidget* owner)
{
    LaunchIfPresent(config, owner, MusicPlayerPath(config), QStringLiteral("환경설정에서 MP3 플레이어를 지정하세요."));
}

void LaunchMoviePlayerDirect(const CIniStore& config, QWidget* owner)
{
    WritePlayerSettings(false, false);
    // No check first: the launcher reports a missing player itself.
    LaunchFile(config, owner, MoviePlayerPath(config));
}
