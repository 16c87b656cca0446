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

} // namespace platform
