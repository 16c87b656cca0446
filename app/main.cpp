// The launcher's entry point: the device it runs in and the language its
// profile names, then the application object, which runs until the main
// screen ends.
#include "app/LauncherApp.h"
#include "platform/Device.h"
#include "platform/DeviceSeed.h"
#include "toolkit/Language.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString device = platform::Device::DefaultRoot();
    QString seedProblem, openProblem;
    platform::SeedDeviceOnFirstRun(device, QCoreApplication::applicationDirPath(), &seedProblem);
    platform::Device::Open(device, &openProblem);
    const platform::ScopedLanguage language(platform::Device::Current().profile().locale);
    CLauncherApp launcher;
    launcher.ReportDeviceProblem(openProblem.isEmpty() ? seedProblem : openProblem);
    return launcher.Run();
}
