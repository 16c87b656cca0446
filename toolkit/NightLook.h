#pragma once
// The night look of the screens the launcher draws itself (clock, calendar,
// dialogs, settings, editors): a dark palette while the menu shows its night
// skin, so that nothing glares white in a dark car. By day, and while the
// skins do not follow the sun, the screens keep their own colours.

#include <QColor>
#include <QPalette>

namespace platform {

// Switches the application's palette; the day palette is the one the
// application had before the first switch.
void SetNightLook(bool night);
bool NightLook();
QPalette NightPalette();

// A screen's own colour, or its night counterpart: a light colour turns
// dark and a dark one light, so texts keep their contrast.
QColor ByDayOrNight(const QColor& day);
// The same for a device colour (red + 256 * green + 65536 * blue), as the
// icon buttons take them.
quint32 DeviceColourByDayOrNight(quint32 day);
// A screen's own text colour, or at night the same hue made light enough
// to read on the dark palette (a blue or red label on white stays blue or
// red).
QColor TextByDayOrNight(const QColor& day);

} // namespace platform
