#pragma once
// Starting the navigation software, the MP3 player and (without the media
// selection screen) the video player, with the settings of the main
// configuration. Each shows its own notice when its program is not set or
// cannot be opened; the file launcher reports what fails after that.

#include <QString>

class CIniStore;
class QWidget;

// The players' paths: the configured one, else the built-in place under the
// storage root.
QString MoviePlayerPath(const CIniStore& store);
QString MusicPlayerPath(const CIniStore& store);

// The video player's two settings in the registry (auto play, full screen);
// a key that cannot be written is skipped silently.
void WritePlayerSettings(bool autoPlay, bool fullScreen);

void LaunchNavigation(const CIniStore& store, QWidget* owner);
void LaunchMusicPlayer(const CIniStore& store, QWidget* owner);
// The video player at once, without a play list and with auto play and
// full screen off.
void LaunchMoviePlayerDirect(const CIniStore& store, QWidget* owner);
// The same from the media selection screen (Play2): the player is checked
// first, and the screen shows the notice when it cannot be opened.
void LaunchMoviePlayerChecked(const CIniStore& store, QWidget* owner);
