/*
 * Turns a screen's pixel size and diagonal into pixels per millimetre, and from that into the
 * least touch side, cap height and font size. The diagonal kept here is shared by the whole
 * program: once it is set, every later CurrentFingerRule uses it, while rules already made keep
 * their numbers. GrowTouchArea works apart from that scale, on plain rectangles, and takes the
 * wanted side from its caller.
 */
#include "toolkit/FingerRule.h"

#include "toolkit/DialogUnits.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kMillimetresPerInch = 25.4;
double screenInches = 0; // 0: the default for the screen's size
} // namespace

FingerRule FingerRule::For(QSize screen, double inches)
{
    if (inches <= 0)
        inches = DefaultScreenInches(screen);
    const double diagonalPixels = std::hypot(double(screen.width()), double(screen.height()));
    FingerRule rule;
    // 800 x 480 at 7 inches: a diagonal of about 933 pixels over 177.8 mm gives 5.25 pixels per
    // millimetre, so 9 mm becomes 48 pixels. The floor of 1 keeps an empty screen from giving
    // sizes of 0.
    rule.pixelsPerMillimetre = std::max(1.0, diagonalPixels / (inches * kMillimetresPerInch));
    rule.smallScreen = inches < kSmallScreenInches;
    return rule;
}

int FingerRule::Pixels(double millimetres) const
{
    // Rounds up so the size is never under the rule; the tiny subtraction keeps a whole product
    // with a floating-point error from gaining a pixel.
    return int(std::ceil(millimetres * pixelsPerMillimetre - 1e-9));
}

int FingerRule::TouchPixels() const
{
    return Pixels(smallScreen ? kSmallTouchMillimetres : kTouchMillimetres);
}

int FingerRule::CapPixels() const
{
    return Pixels(smallScreen ? kSmallCapMillimetres : kCapMillimetres);
}

int FingerRule::FontPixelsForCaps(const QFont& face) const
{
    QFont font = face;
    const int wanted = CapPixels();
    // Capitals are usually lower than the font's pixel size, so the search starts at the wanted
    // height and goes up. A face that never reaches it ends the loop and gets twice the height.
    for (int pixels = std::max(1, wanted); pixels < 8 * wanted + 8; ++pixels) {
        font.setPixelSize(pixels);
        if (std::ceil(QFontMetricsF(font).capHeight()) >= wanted)
            return pixels;
    }
    return 2 * wanted;
}

void SetDialogScreenInches(double inches)
{
    screenInches = inches > 0 ? inches : 0;
}

double DefaultScreenInches(QSize screen)
{
    return screen.width() >= 800 && screen.height() >= 480 ? kLargeDefaultInches : kSmallDefaultInches;
}

double DialogScreenInches()
{
    return screenInches > 0 ? screenInches : DefaultScreenInches(DialogScreenSize());
}

FingerRule CurrentFingerRule()
{
    return FingerRule::For(DialogScreenSize(), DialogScreenInches());
}

QRect GrowTouchArea(const QRect& control, int side, const QRect& screen, const std::vector<QRect>& others)
{
    const int dx = std::max(0, side - control.width());
    const int dy = std::max(0, side - control.height());
    // An odd growth puts its spare pixel right or below: 5 becomes 2 and 3.
    QRect area = control.adjusted(-dx / 2, -dy / 2, dx - dx / 2, dy - dy / 2);
    // Inside the screen: a control in a corner grows away from it.
    if (area.left() < screen.left())
        area.translate(screen.left() - area.left(), 0);
    if (area.right() > screen.right())
        area.translate(screen.right() - area.right(), 0);
    if (area.top() < screen.top())
        area.translate(0, screen.top() - area.top());
    if (area.bottom() > screen.bottom())
        area.translate(0, screen.bottom() - area.bottom());
    // An area larger than the screen is cut to it, but the control itself stays covered even where
    // it sticks out.
    area = area.intersected(screen).united(control);
    const auto clearOfOthers = [&](const QRect& candidate) {
        return std::none_of(others.begin(), others.end(), [&](const QRect& other) {
            return other.intersects(candidate) && !other.intersects(control);
        });
    };
    // Never over another control: slide away from it while the area still
    // holds the control (two icons side by side each keep a whole finger),
    // else keep the largest part on this side of it.
    for (const QRect& other : others) {
        if (!other.intersects(area) || other.intersects(control))
            continue;
        QRect slid = area;
        if (other.left() > control.right())
            slid.moveRight(other.left() - 1);
        else if (other.right() < control.left())
            slid.moveLeft(other.right() + 1);
        else if (other.top() > control.bottom())
            slid.moveBottom(other.top() - 1);
        else
            slid.moveTop(other.bottom() + 1);
        // The slide must be clear of all the others, not just this one, or it could undo an
        // earlier step. A cut only shrinks the area, so it needs no such check.
        if (slid.contains(control) && screen.contains(slid) && clearOfOthers(slid)) {
            area = slid;
            continue;
        }
        QRect best;
        auto consider = [&](const QRect& cut) {
            if (cut.contains(control) && qint64(cut.width()) * cut.height() > qint64(best.width()) * best.height())
                best = cut;
        };
        // With a control at x 10 to 29, a side of 48 and a neighbour from x 36, the area is 0 to
        // 47; sliding would leave the screen, so it is cut to 0 to 35.
        consider(QRect(area.topLeft(), QPoint(other.left() - 1, area.bottom())));
        consider(QRect(QPoint(other.right() + 1, area.top()), area.bottomRight()));
        consider(QRect(area.topLeft(), QPoint(area.right(), other.top() - 1)));
        consider(QRect(QPoint(area.left(), other.bottom() + 1), area.bottomRight()));
        area = best.isValid() ? best : control;
    }
    return area;
}

} // namespace platform
