// The launcher's entry point: the device it runs in, then the application
// object, which runs until the main screen ends.
#include "app/LauncherApp.h"
#include "platform/Device.h"
#include "platform/DeviceSeed.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before anything is written (the lock file's note among the first):
    // under a file size limit a write then fails instead of ending the
    // launcher.
    platform::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    const QString device = platform::Device::DefaultRoot();
    platform::SeedDeviceOnFirstRun(device, QCoreApplication::applicationDirPath());
    platform::Device::Open(device);
    CLauncherApp launcher;
    return launcher.Run();
}
