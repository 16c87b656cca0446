/*
 * Filters a folder listing down to picture names and turns time settings into milliseconds,
 * without keeping state.
 */
#include "screens/SlideShow.h"

#include <climits>

bool IsSlidePictureName(const QString& name)
{
    static const QStringList endings = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif"),
                                        QStringLiteral(".png")};
    return endings.contains(name.right(4).toLower());
}

int CollectSlidePictures(const QStringList& listing, SlidePictureNames& names)
{
    int count = 0;
    for (const QString& entry : listing) {
        // Stopping here keeps the index below inside the fixed array.
        if (count == kMaxSlidePictures)
            break;
        if (IsSlidePictureName(entry))
            names[count++] = entry;
    }
    return count;
}

int SlideTimeMs(const QString& text, int defaultMs)
{
    // The comparison is by character code, so "-5" and " 5" sort before "0" and give the default.
    if (text.isEmpty() || text < QLatin1String("0"))
        return defaultMs;
    qint64 seconds = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        seconds = seconds * 10 + (c.unicode() - '0');
        // Testing after each digit stops long before qint64 could overflow: "2147483" passes,
        // "2147484" gives INT_MAX.
        if (seconds * 1000 > INT_MAX)
            return INT_MAX;
    }
    return int(seconds * 1000);
}
