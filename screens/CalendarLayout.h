#pragma once
// Where the calendar screen puts its month calendar: the template's left
// and top edges stay, and the right and bottom margins take the width of
// the left one, so the calendar fills the screen below the Return button.

#include <QRect>

QRect CalendarPlace(const QRect& templatePlace, int screenWidth, int screenHeight);
