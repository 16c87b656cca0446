// The launcher's entry point: the device it runs in, then the application
// object, which runs until the main screen ends.
#include "app/LauncherApp.h"
#include "platform/Device.h"
#include "platform/DeviceSeed.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString device = platform::Device::DefaultRoot();
    platform::SeedDeviceOnFirstRun(device, QCoreApplication::applicationDirPath());
    platform::Device::Open(device);
    CLauncherApp launcher;
    return launcher.Run();
}
