#include "platform/Device.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
Device& CurrentDevice()
{
    static Device device;
    return device;
}
} // namespace

QString Device::DefaultRoot()
{
    const QByteArray chosen = qgetenv("VORNDEK_DEVICE");
    if (!chosen.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(chosen));
    QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/vorndek/device");
}

void Device::Open(const QString& hostRoot)
{
    Device& device = CurrentDevice();
    device.root_ = QDir::cleanPath(QDir(hostRoot).absolutePath());
    QDir().mkpath(device.fsRoot());
    device.profile_ = ReadProfile(device.root_ + QStringLiteral("/profile.ini"));
}

const Device& Device::Current()
{
    return CurrentDevice();
}

DeviceProfile Device::ReadProfile(const QString& profileFile)
{
    DeviceProfile profile;
    if (!QFile::exists(profileFile))
        return profile;
    QSettings ini(profileFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Device"));
    profile.programPath = ini.value(QStringLiteral("Program"), profile.programPath).toString();
    const QString screen = ini.value(QStringLiteral("Screen")).toString().trimmed();
    const QStringList wh = screen.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (wh.size() == 2) {
        bool okW = false, okH = false;
        const int w = wh[0].toInt(&okW), h = wh[1].toInt(&okH);
        if (okW && okH && w > 0 && h > 0)
            profile.screen = QSize(w, h);
    }
    bool okCp = false;
    const int cp = ini.value(QStringLiteral("AnsiCodePage")).toInt(&okCp);
    if (okCp && cp > 0)
        profile.ansiCodePage = cp;
    const QString clock = ini.value(QStringLiteral("SystemClock"), QStringLiteral("record")).toString();
    profile.systemClock = clock.compare(QStringLiteral("host"), Qt::CaseInsensitive) == 0
                              ? SystemClockMode::Host : SystemClockMode::Record;
    profile.programsFolder = ini.value(QStringLiteral("ProgramsFolder"), profile.programsFolder).toString();
    profile.desktopFolder = ini.value(QStringLiteral("DesktopFolder"), profile.desktopFolder).toString();
    ini.endGroup();
    ini.beginGroup(QStringLiteral("Serial"));
    for (int n = 1; n <= 8; ++n) {
        const QString port = QStringLiteral("COM%1").arg(n);
        const QString host = ini.value(port).toString();
        if (!host.isEmpty())
            profile.serialPorts.insert(port, host);
    }
    ini.endGroup();
    return profile;
}

} // namespace platform
