#pragma once
// A skin description for another screen size, made from the one in use.
// Head units come with screens of 1024 x 600 or 1280 x 720 as often as
// 800 x 480, and a skin without a file for the screen falls back to the
// bare default layout. The copy takes the buttons' rectangles as they are
// on the screen (as the position writer takes them) scaled to the other
// size, scales the text buttons' caption sizes, turns "LoadPosition" on so
// the rectangles apply, and keeps every other entry as it is, pictures
// included (a picture smaller than its button is drawn in its middle).

#include "core/IniStore.h"
#include "mainscreen/DefaultLayout.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The screen sizes the properties editor offers to write a skin for.
const QList<QSize>& CommonScreenSizes();

// "800x480" and back; none for text of another form.
QString ScreenSizeText(QSize size);
std::optional<QSize> ParseScreenSizeText(const QString& text);

// The description file of a skin folder (ending in "\") for a screen size.
QString SkinFileForScreen(const QString& skinFolder, QSize screen);

// Each edge of the rectangle scaled on its own axis, rounded half away
// from zero, so buttons that touch still touch.
QRect ScaleButtonRect(const QRect& rect, QSize from, QSize to);
// A caption height scaled by the smaller of the two axes' factors, so the
// caption still fits its scaled button.
int ScaleTextSize(int size, QSize from, QSize to);

// The skin store for the other screen: "Position" and "Size" of the 22
// buttons from rects (skin order, pixels of the screen `from`), "TextSize"
// of the three text buttons from the size each shows on `from` (as the
// skin reader takes it), "Main"/"LoadPosition" "Y", everything else copied.
CIniStore ScaledSkin(const CIniStore& skin, const SkinRects& rects, QSize from, QSize to);
