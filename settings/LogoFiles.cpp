/*
 * Builds a logo's file name from colour and screen size, and finds the colour again by building
 * the names and comparing them.
 */
#include "settings/LogoFiles.h"

QString LogoFileName(LogoColour colour, bool smallScreen)
{
    if (colour == LogoColour::None)
        return QString();
    return QStringLiteral("logo%1%2.png")
        .arg(colour == LogoColour::White ? QStringLiteral("white") : QStringLiteral("black"),
             smallScreen ? QStringLiteral("sml") : QStringLiteral("big"));
}

LogoColour LogoColourOf(const QString& fileName)
{
    // Reusing LogoFileName keeps both directions in step: "LOGOWHITESML.PNG" matches on the second
    // try and gives White.
    for (LogoColour colour : {LogoColour::White, LogoColour::Black}) {
        for (bool smallScreen : {false, true}) {
            if (fileName.compare(LogoFileName(colour, smallScreen), Qt::CaseInsensitive) == 0)
                return colour;
        }
    }
    return LogoColour::None;
}
