#pragma once
// What the full-screen clock shows and where, as plain functions: the
// label rectangles as fractions of the screen, the font heights by screen
// class and the three texts of one moment. No window is involved.

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QRect>
#include <QString>

struct ClockLabelRects {
    QRect date;
    QRect halfDay;
    QRect time;
};

// Each edge is a fraction of the screen truncated toward zero; the right
// and bottom edges add the already truncated left and top edges. On
// 320 x 240: date (25, 9) 185 x 31, AM/PM (28, 52) 57 x 28, time (9, 86)
// 297 x 93.
ClockLabelRects ClockLayout(int screenWidth, int screenHeight);

struct ClockFontHeights {
    int date;
    int halfDay;
    int time;
};

// Smaller figures on a screen narrower than 640 or lower than 480 pixels.
ClockFontHeights ClockFonts(int screenWidth, int screenHeight);

// The font, narrowed only as much as a text needs to fit a label's width.
// The heights above are the device's; the stand-in families are wider than
// its "System" font, and on a small screen the date and a two-digit hour
// would lose their last characters at full width. Never below half width.
QFont FontFittingWidth(const QFont& font, const QString& text, int width);

struct ClockTexts {
    QString date;    // "2007.03.04(일)"
    QString halfDay; // "AM" or "PM"
    QString time;    // "0:05:09": a 12-hour clock in which midnight is 0 and noon 12
};

// The texts of one moment; the weekday is the first character of the
// locale's full name of the day.
ClockTexts ClockTextsAt(const QDateTime& now, const QLocale& locale);
