#pragma once
// The four logo pictures that the background chooser offers, in the skin's
// folder: a white and a black logo, each for small screens (narrower than
// 640 or lower than 480 pixels) and for large ones.

#include <QString>

enum class LogoColour { None, White, Black };

// "logowhitesml.png", "logoblackbig.png", ...; empty for None.
QString LogoFileName(LogoColour colour, bool smallScreen);

// Which of the four files a skin's logo picture is, in any letter case and
// for either screen size; None for any other file.
LogoColour LogoColourOf(const QString& fileName);
