/*
 * Turns the build's epoch seconds into a day, independent of the local time zone.
 */
#include "tools/BuildDate.h"

#include "BuildEpoch.h"

#include <QDateTime>

QDate BuildDate()
{
    return QDateTime::fromSecsSinceEpoch(kBuildEpochSeconds, Qt::UTC).date();
}
