#pragma once
// The demo skins: where the 22 menu buttons sit on each supported screen
// size, the look of each skin, and writing a skin folder (its pictures and
// one description file per screen size).

#include "DemoPaint.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

namespace demo {

// Button rectangles on one screen size, in pixels from its top-left corner.
struct ScreenLayout {
    QSize screen;
    QRect logo;
    std::array<QRect, 6> large, small, etc;
    QRect date, time, message;
    int clockTextSize;
    int messageTextSize;
};

// The three screen sizes the demo skins are made for.
const QList<ScreenLayout>& Layouts();

using Scene = std::function<QImage(QSize)>;

struct SkinLook {
    QString folder;      // the skin's folder under Skin\ ("Default")
    QString displayName; // "Main"/"SkinName"
    Theme theme;
    bool whiteLogo;
    QString transColor;    // every image button's "TransColor"
    QString defTransColor; // "Main"/"DefTransColor"
    QString background;    // "Background"/"ImageFile", may start with the shared marker
    QList<std::pair<QString, Scene>> backgrounds; // pictures of the skin folder
    QString clockColour, messageColour;           // "TextColor" values
};

// The two demo skins.
QList<SkinLook> Looks();

// The shared backgrounds of Skin\_Background\ .
QList<std::pair<QString, Scene>> SharedBackgrounds();

// Writes the skin's pictures and description files into hostFolder.
// False (with a message on stderr) when a file cannot be written.
bool WriteSkin(const QString& hostFolder, const SkinLook& look);

// INI text as the device stores it: lines ended by CR LF, in code page 949
// (the text may hold ASCII and the shared-background marker only).
QByteArray DeviceIniBytes(const QString& text);

} // namespace demo
