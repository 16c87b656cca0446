#pragma once
// The demo skins' button pictures: plates with an icon and a caption, round
// icon buttons and the logo, drawn with QPainter. The menu draws pictures
// with a key colour instead of alpha, so every picture is finished over a
// matte colour close to the backgrounds it sits on, and the pixels outside
// its shape get the key colour.

#include <QColor>
#include <QImage>
#include <QString>

namespace demo {

// Pixels of this colour are left out when the menu draws a picture.
constexpr QRgb kKeyColour = 0xFFFF00FF; // red 255, green 0, blue 255

enum class Icon {
    Navigation, Movie, Music, Programs, Games, System, // the large plates
    TaskManager, TaskBar, Calendar, AlarmClock, Tools, Exit, // the small buttons
    Previous, Next, Pictures, // the extra buttons
};

// The colours of one skin.
struct Theme {
    QColor plateTop, plateBottom, plateBorder;
    QColor pressedTop, pressedBottom, pressedBorder;
    QColor icon, iconAccent, caption;
    QColor matte; // roughly the backgrounds' colour around the buttons
    QString captionFont;
};

// A rounded plate with an icon above its caption.
QImage Plate(QSize size, const Theme& theme, Icon icon, const QString& caption, bool pressed);
// A round button with an icon in the middle.
QImage RoundButton(QSize size, const Theme& theme, Icon icon, bool pressed);
// The "VornDek" word mark with its emblem, white or black.
QImage Logo(QSize size, bool white, const QString& font);

// Draws an icon into box (a square works best).
void DrawIcon(QPainter& painter, Icon icon, const QRectF& box, const QColor& main, const QColor& accent);

// Turns a picture with transparency into one for the key-colour drawing:
// clear pixels become the key colour, the others are laid over the matte.
QImage FinishOnKey(const QImage& picture, const QColor& matte);

} // namespace demo
