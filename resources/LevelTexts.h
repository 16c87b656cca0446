#pragma once
// The texts of the volume and brightness actions: their messages and the
// words of the level shown over the menu.

#include <QString>

namespace texts {

// Shown once when a press finds no sound server, or no backlight it can set.
inline const QString kNoSoundServer = QStringLiteral("사운드 서버에 연결할수 없습니다.");
inline const QString kNoBacklight = QStringLiteral("화면 밝기를 조절할수 없습니다.");

// The level overlay.
inline const QString kVolumeLabel = QStringLiteral("음량");
inline const QString kBrightnessLabel = QStringLiteral("밝기");
inline const QString kMutedLabel = QStringLiteral("음소거");

} // namespace texts
