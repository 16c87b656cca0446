#pragma once
// The level shown over the menu for a moment after a volume or brightness
// press: a dark panel in the middle of the screen with the level's word,
// a bar filled to the level and its percent, or the word for muted in place
// of the percent while the sound is off. Drawn once per press into a
// picture that the menu's frame lays over its buttons.

#include <QImage>
#include <QRect>
#include <QSize>

enum class LevelKind { Volume, Brightness };

struct LevelShown {
    LevelKind kind = LevelKind::Volume;
    int percent = 0; // may lie above 100 (an output turned up elsewhere)
    bool muted = false;
    bool operator==(const LevelShown&) const = default;
};

// Where the panel stands on a screen of the given size: centred, half the
// width and a sixth of the height.
QRect LevelOverlayPlace(QSize screen);
// The panel at that place's size.
QImage LevelOverlayPicture(const LevelShown& level, QSize screen);

// The colours of the panel.
inline constexpr QRgb kOverlayPanel = 0xFF202020;
inline constexpr QRgb kOverlayBar = 0xFF3CB4FF;     // the filled part of the bar
inline constexpr QRgb kOverlayMutedBar = 0xFF808080; // the same while muted
