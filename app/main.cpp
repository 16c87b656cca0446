// The launcher's entry point: the device it runs in, then the application
// object, which runs until the main screen ends.
#include "app/LauncherApp.h"
#include "platform/Device.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::Device::Open(platform::Device::DefaultRoot());
    CLauncherApp launcher;
    return launcher.Run();
}
