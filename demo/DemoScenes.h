#pragma once
// Full-screen scenes for the demo's backgrounds, its picture folder and its
// movies, painted from a few gradients and shapes. phase (0 to 1) moves the
// animated parts for movie frames. The shared backgrounds (clouds, ocean,
// sunset) keep a mid-tone sky behind the clock, where both the light text
// of the night skin and the dark text of the day skin stay readable.

#include <QImage>
#include <QSize>
#include <QString>

namespace demo {

QImage DuskRoad(QSize size, double phase = 0);
QImage NightCity(QSize size);
QImage Aurora(QSize size, double phase = 0);
QImage Carbon(QSize size);
QImage Clouds(QSize size);
QImage Ocean(QSize size);
QImage Sunset(QSize size);
QImage Hills(QSize size);
QImage MorningMist(QSize size);
// The image viewer's first picture: the word mark on a dark field.
QImage LogoScreen(QSize size, const QString& font);

} // namespace demo
