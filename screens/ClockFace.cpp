/*
 * Computes the clock's layout, fonts and texts from its arguments alone, keeping no state between
 * calls. ClockLayout scales fixed fractions to the screen, and ClockFonts picks one of two sets of
 * heights. ClockTextsAt formats a moment, and FontFittingWidth narrows a font until such a text
 * fits.
 */
#include "screens/ClockFace.h"

#include <QFontMetrics>

namespace {

struct Fractions {
    double left, top, width, height;
};

QRect Place(const Fractions& f, int screenWidth, int screenHeight)
{
    // For the time label on 320 x 240, left is 9.6 cut to 9 and right is 297.6 + 9 = 306.6 cut to
    // 306, which leaves a width of 297.
    const int left = int(f.left * screenWidth);
    const int top = int(f.top * screenHeight);
    const int right = int(f.width * screenWidth + left);
    const int bottom = int(f.height * screenHeight + top);
    return QRect(left, top, right - left, bottom - top);
}

constexpr Fractions kDate{0.08, 0.04, 0.58, 0.13};
constexpr Fractions kHalfDay{0.09, 0.22, 0.18, 0.12};
constexpr Fractions kTime{0.03, 0.36, 0.93, 0.39};

// The first character of a text, a surrogate pair kept whole.
QString FirstCharacter(const QString& text)
{
    // at(0) below needs a non-empty text; an empty day name ends up as empty brackets in the date.
    if (text.isEmpty())
        return QString();
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

} // namespace

ClockLabelRects ClockLayout(int screenWidth, int screenHeight)
{
    return {Place(kDate, screenWidth, screenHeight), Place(kHalfDay, screenWidth, screenHeight),
            Place(kTime, screenWidth, screenHeight)};
}

ClockFontHeights ClockFonts(int screenWidth, int screenHeight)
{
    // One short side is enough for the small set: 800 x 400 gets it, while exactly 640 x 480 gets
    // the large one.
    if (screenWidth < 640 || screenHeight < 480)
        return {28, 30, 80};
    return {48, 60, 170};
}

QFont FontFittingWidth(const QFont& font, const QString& text, int width)
{
    constexpr int kNarrowest = 50; // percent of the normal width
    QFont fitted = font;
    // The percentage below is relative to the normal width, so a stretch already in the font is
    // removed before measuring.
    fitted.setStretch(QFont::Unstretched);
    const int natural = QFontMetrics(fitted).horizontalAdvance(text);
    // An empty text measures 0 and leaves here, which also keeps the division below from dividing
    // by zero.
    if (natural <= width || natural <= 0)
        return fitted;
    // The proportional guess comes first: 400 pixels into 300 starts at 75 percent, then drops a
    // point at a time while the measured text is still too wide. A guess of 30 is raised to 50,
    // and a text too wide even then keeps 50 and overruns the label.
    for (int stretch = qMax(kNarrowest, width * 100 / natural); stretch >= kNarrowest; --stretch) {
        fitted.setStretch(stretch);
        if (QFontMetrics(fitted).horizontalAdvance(text) <= width)
            break;
    }
    return fitted;
}

ClockTexts ClockTextsAt(const QDateTime& now, const QLocale& locale)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // Qt numbers the days as the device's locale data does: Monday 1 to Sunday 7.
    const QString dayName = locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    const int hourShown = time.hour() > 12 ? time.hour() - 12 : time.hour();
    ClockTexts texts;
    texts.date = QStringLiteral("%1.%2.%3(%4)")
                     .arg(date.year(), 4, 10, QLatin1Char('0'))
                     .arg(date.month(), 2, 10, QLatin1Char('0'))
                     .arg(date.day(), 2, 10, QLatin1Char('0'))
                     .arg(FirstCharacter(dayName));
    texts.halfDay = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    texts.time = QStringLiteral("%1:%2:%3")
                     .arg(hourShown)
                     .arg(time.minute(), 2, 10, QLatin1Char('0'))
                     .arg(time.second(), 2, 10, QLatin1Char('0'));
    return texts;
}
