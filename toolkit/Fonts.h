#pragma once
// Font faces of the device stood in for by installed fonts. The device names
// its fonts by face ("굴림", "System"); a Linux machine has other families,
// so the face mapping picks an installed family that renders Korean.

#include <QFont>
#include <QString>

namespace platform {

// The installed family that stands for a face name of the device. "굴림"
// (Gulim, in any spelling), "돋움" and "System" map to the first installed of
// NanumGothic, NanumBarunGothic and UnDotum, else to Qt's default family.
// Any other face is returned as given (Qt substitutes when it is missing).
QString FontFamilyFor(const QString& face);

// A font of a device face whose characters are pixelHeight pixels high
// (a negative height counts as its magnitude, 0 gives the default height),
// with a device weight from 100 to 900 (400 normal, 700 bold; 0 normal).
QFont MakeFont(const QString& face, int pixelHeight, int weight = 400);

// The height MakeFont uses when asked for 0.
constexpr int kDefaultFontPixelHeight = 12;

} // namespace platform
