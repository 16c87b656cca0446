#pragma once
// The process-wide objects and values that the screens share.

#include <QRect>
#include <QString>

class CIniStore;

// The main configuration store ("\VornDek.ini").
CIniStore& MainConfig();

// The screen size, set once at start-up (tests set it for themselves).
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);
// A screen narrower than 640 or lower than 480 pixels.
bool IsSmallScreen();

// The menu's EXIT button rectangle after the default layout; secondary
// screens put their Return button there.
QRect ReturnRect();
void SetReturnRect(const QRect& rect);
