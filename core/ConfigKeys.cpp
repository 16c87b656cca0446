/*
 * Turns raw configuration text into the choices the program works with. Text that a reader does
 * not recognise falls to a fixed result instead of an error, so callers need no check of their
 * own. None of the readers trims, so surrounding blanks make a word unrecognised.
 */
#include "core/ConfigKeys.h"

#include "core/IniStore.h"

#include <algorithm>

namespace config {

QString FilePath()
{
    // FolderPath returns no trailing backslash; kFileName brings its own.
    return CIniStore::FolderPath(kFolderProgram) + kFileName;
}

bool IsFlagOn(const QString& value)
{
    return value.compare(kYes, Qt::CaseInsensitive) == 0;
}

bool IsTickedUnlessNo(const QString& value)
{
    return value.compare(kNo, Qt::CaseInsensitive) != 0;
}

AutoRunChoice ParseAutoRun(const QString& value)
{
    const QString upper = value.toUpper();
    if (upper == kAutoRunNavi)
        return AutoRunChoice::Navigation;
    if (upper == kAutoRunImage)
        return AutoRunChoice::ImageViewer;
    return AutoRunChoice::None;
}

bool IsRandomDisplayMode(const QString& value)
{
    return value.toUpper() == QLatin1String("RANDOM");
}

int GpsPortNumber(const QString& value)
{
    const QString upper = value.toUpper();
    for (int n = 1; n <= 8; ++n) {
        // The colon is part of the match: "com3:" gives 3, while "COM3" and "COM9:" end at the
        // default 2.
        if (upper == QStringLiteral("COM%1:").arg(n))
            return n;
    }
    return kDefaultGpsPortNumber;
}

QString NormalisedGpsPort(const QString& value)
{
    return QStringLiteral("COM%1:").arg(GpsPortNumber(value));
}

int NormalisedGpsSpeed(const QString& value)
{
    const auto found = std::find_if(kGpsSpeeds.begin(), kGpsSpeeds.end(),
                                    [&value](int speed) { return value == QString::number(speed); });
    return found == kGpsSpeeds.end() ? kDefaultGpsSpeed : *found;
}

int NormalisedGpsSpeed(int speed)
{
    return std::find(kGpsSpeeds.begin(), kGpsSpeeds.end(), speed) == kGpsSpeeds.end() ? kDefaultGpsSpeed : speed;
}

} // namespace config
