#pragma once
// The texts of the volume and brightness actions: their messages and the
// words of the level shown over the menu.

#include "resources/ShownText.h"

#include <QString>

namespace texts {

// Shown once when a press finds no sound server, or no backlight it can set.
inline constexpr ShownText kNoSoundServer{"levels", QT_TRANSLATE_NOOP("levels", "사운드 서버에 연결할수 없습니다.")};
inline constexpr ShownText kNoBacklight{"levels", QT_TRANSLATE_NOOP("levels", "화면 밝기를 조절할수 없습니다.")};

// The level overlay.
inline constexpr ShownText kVolumeLabel{"levels", QT_TRANSLATE_NOOP("levels", "음량")};
inline constexpr ShownText kBrightnessLabel{"levels", QT_TRANSLATE_NOOP("levels", "밝기")};
inline constexpr ShownText kMutedLabel{"levels", QT_TRANSLATE_NOOP("levels", "음소거")};

} // namespace texts
