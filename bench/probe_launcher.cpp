// The launcher as app/main.cpp starts it, with the first-frame probe.
#include "FirstFrameProbe.h"

#include "app/LauncherApp.h"
#include "platform/Device.h"
#include "platform/DeviceSeed.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    FirstFrameProbe probe;
    const QString device = platform::Device::DefaultRoot();
    // applicationDirPath() needs the QApplication built above. The device root is seeded before
    // Device::Open() gets the same path, and the launcher is constructed after both.
    platform::SeedDeviceOnFirstRun(device, QCoreApplication::applicationDirPath());
    platform::Device::Open(device);
    CLauncherApp launcher;
    return launcher.Run();
}
