#pragma once
// Key-colour transparency of button pictures: the pixels of one colour are
// left out when the picture is drawn, so the background shows through them.
// A picture is prepared once, when a button receives it; drawing the
// prepared copy is then a plain blend.

#include <QImage>
#include <QtGlobal>

// Stands for "the colour of the picture's top-left pixel".
constexpr quint32 AutoKeyColour = 0xFF000000u;

// The device colour (red + 256 * green + 65536 * blue) that is left out of
// picture: keyColour itself, or the top-left pixel's colour for
// AutoKeyColour. An empty picture has no top-left pixel; its key is 0.
quint32 ResolveKeyColour(const QImage& picture, quint32 keyColour);

// A copy of picture (Format_ARGB32_Premultiplied) whose pixels of the key
// colour are fully transparent and all others opaque.
QImage MakeKeyTransparent(const QImage& picture, quint32 keyColour);
