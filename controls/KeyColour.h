#pragma once
// Key-colour transparency of button pictures: the pixels of one colour are
// left out when the picture is drawn, so the background shows through them.
// A picture is prepared once for the button that shows it (PrepareForButton):
// only the part the button shows, with the key-colour pixels transparent,
// so drawing it is a plain blend of a picture no larger than the button.

#include <QImage>
#include <QPoint>
#include <QSize>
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

// A picture as a button of buttonSize shows it: a smaller picture centred
// (offsets rounded down), a larger one only its top-left part.
struct ButtonPicture {
    QImage image;  // key-transparent, at most buttonSize; null for none
    QPoint offset; // where image's top-left pixel lands on the button
};

// The key colour is resolved on the whole picture (its own top-left pixel
// for AutoKeyColour), then only the part the button shows is prepared.
ButtonPicture PrepareForButton(const QImage& picture, quint32 keyColour, QSize buttonSize);
// The same from the picture's top-left part alone, for a picture of
// pictureSize: part must hold at least what the button shows of it.
ButtonPicture PreparePartForButton(const QImage& part, QSize pictureSize, quint32 keyColour, QSize buttonSize);
