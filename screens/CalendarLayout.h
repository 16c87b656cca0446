#pragma once
// Where the calendar screen puts its month calendar: the template's left
// and top edges stay, and the right and bottom margins take the width of
// the left one, so the calendar fills the screen below the Return button.
// A Return button whose touch area reaches lower than the template's top
// (a finger's width at the smaller screens) pushes the calendar down to the
// first row below that area, so the calendar's next-month arrow under it
// keeps its own touches.

#include <QRect>

QRect CalendarPlace(const QRect& templatePlace, int screenWidth, int screenHeight, int topAtLeast = 0);
