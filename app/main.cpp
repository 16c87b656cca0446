// The launcher's entry point: the device it runs in and the language its
// profile names, then the application object, which runs until the main
// screen ends.
#include "app/LauncherApp.h"
#include "platform/Device.h"
#include "platform/DeviceSeed.h"
#include "platform/TerminationSignals.h"
#include "toolkit/Language.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before anything is written (the lock file's note among the first):
    // under a file size limit a write then fails instead of ending the
    // launcher.
    platform::IgnoreFileSizeSignal();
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
