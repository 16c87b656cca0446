#pragma once
// Shared by the GPS time tests: a fresh main configuration with the GPS
// keys, sentences the window believes, the clock settings recorded by the
// device, and running the window under a modal driver.

#include "TempDevice.h"

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "toolkit/ModalDriver.h"
#include "tools/BuildDate.h"
#include "tools/GpsTimeDlg.h"

#include <QFile>
#include <QStringList>
#include <functional>

namespace gpstest {

inline QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The main configuration holds only these keys; a null value leaves the key out.
inline void UseGpsConfig(const QString& port = QString(), const QString& speed = QString())
{
    MainConfig() = CIniStore();
    if (!port.isNull())
        MainConfig().Set(QStringLiteral("Main"), QStringLiteral("GpsPort"), port);
    if (!speed.isNull())
        MainConfig().Set(QStringLiteral("Main"), QStringLiteral("GpsSpeed"), speed);
}

// The sentence with "*" and its checksum (the XOR of the bytes between the
// "$" and the "*", two upper-case hex digits) appended.
inline QByteArray WithChecksum(const QByteArray& sentence)
{
    unsigned char sum = 0;
    for (qsizetype i = 1; i < sentence.size(); ++i)
        sum ^= static_cast<unsigned char>(sentence[i]);
    return sentence + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

// The time of the worked RMC sentence on a date the window believes
// whenever the launcher was built: 23 March of the year after its build.
inline QDateTime BelievedUtc()
{
    return QDateTime(QDate(BuildDate().year() + 1, 3, 23), QTime(12, 35, 19), Qt::UTC);
}

// The worked sentence (4807.038 N, 01131.000 E) at BelievedUtc(), from the
// given talker, with its checksum and CR LF.
inline QByteArray BelievedSentence(const QByteArray& talker = "GP", char status = 'A')
{
    return WithChecksum("$" + talker + "RMC,123519," + status + ",4807.038,N,01131.000,E,022.4,084.4,"
                        + BelievedUtc().toString(QStringLiteral("ddMMyy")).toLatin1() + ",003.1,W")
           + "\r\n";
}

inline QString BelievedIso()
{
    return BelievedUtc().toString(Qt::ISODate);
}

inline QString BelievedDay()
{
    return BelievedUtc().toString(QStringLiteral("yyyy-MM-dd"));
}

// Every clock setting the device recorded, as ISO-8601 UTC lines.
inline QStringList RecordedClock(const TempDevice& device)
{
    QFile log(device.root() + QStringLiteral("/clock.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Opens the window modally; drive runs while it is open. Returns the result.
inline int RunGpsWindow(const std::function<void(CGpsTimeDlg&)>& drive)
{
    platform::ScopedModalDriver driver([&drive](CDialog& dialog) {
        auto* gps = dynamic_cast<CGpsTimeDlg*>(&dialog);
        ASSERT_NE(gps, nullptr) << "template " << dialog.TemplateId();
        drive(*gps);
    });
    CGpsTimeDlg window(nullptr);
    return window.DoModal();
}

} // namespace gpstest
