#pragma once
// Shared by the GPS time tests: a fresh main configuration with the GPS
// keys, the clock settings recorded by the device, and running the window
// under a modal driver.

#include "TempDevice.h"

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "toolkit/ModalDriver.h"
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
