#pragma once
// How large the things a driver touches and reads must be. A car's touch
// screen is used by a finger at arm's length: every control a person taps
// has a touch area of at least 9 mm, every text a person must read a cap
// height of at least 2.5 mm. Screens under 7 inches cannot hold what a screen
// puts on them at that size and take 7 mm and 2 mm.
//
// Millimetres become pixels here and nowhere else, from the screen's size in
// pixels and its diagonal in inches.

#include <QFont>
#include <QRect>
#include <QSize>
#include <vector>

namespace platform {

inline constexpr double kTouchMillimetres = 9.0;
inline constexpr double kSmallTouchMillimetres = 7.0;
inline constexpr double kCapMillimetres = 2.5;
inline constexpr double kSmallCapMillimetres = 2.0;
// Screens whose diagonal is under this take the small numbers.
inline constexpr double kSmallScreenInches = 7.0;
// The diagonal assumed without one in the device's profile: 7 inches at
// 800 x 480 and up, 4.3 inches below.
inline constexpr double kLargeDefaultInches = 7.0;
inline constexpr double kSmallDefaultInches = 4.3;

struct FingerRule {
    double pixelsPerMillimetre = 1.0;
    bool smallScreen = false;

    static FingerRule For(QSize screen, double inches);

    int Pixels(double millimetres) const;
    // The least side of a touch area, and the least cap height of a text.
    int TouchPixels() const;
    int CapPixels() const;
    // The pixel size of a font of this face whose cap height meets the rule.
    int FontPixelsForCaps(const QFont& face) const;
};

// The diagonal of the dialog screen: the one set (the device's profile),
// else the default for its size.
void SetDialogScreenInches(double inches); // 0: the default
double DialogScreenInches();
double DefaultScreenInches(QSize screen);

// The rule for the dialog screen (toolkit/DialogUnits.h DialogScreenSize).
FingerRule CurrentFingerRule();

// The touch area of a control whose rectangle is fixed: at least `side`
// pixels each way around `control`, moved inside `screen`, and moved away
// from or else cut back so that it covers none of `others` (it never shrinks
// below the control).
QRect GrowTouchArea(const QRect& control, int side, const QRect& screen, const std::vector<QRect>& others);

} // namespace platform
