/*
 * Builds the menu's date and time texts from fixed patterns, independent of the locale.
 */
#include "mainscreen/ClockText.h"

QString MenuDateText(const QDate& date)
{
    return QString::asprintf("%.4d.%.2d.%.2d", date.year(), date.month(), date.day());
}

QString MenuTimeText(const QTime& time)
{
    const int hour = time.hour();
    // Only hours above 12 are reduced: 15 becomes 3.
    const int h12 = hour <= 12 ? hour : hour - 12;
    const QString clock = QString::asprintf("%d:%.2d:%.2d", h12, time.minute(), time.second());
    return (hour < 12 ? QStringLiteral("AM ") : QStringLiteral("PM ")) + clock;
}
