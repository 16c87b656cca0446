#pragma once
// The application object: reads the screen size once, then either hands
// over to a copy of the launcher that already runs (which comes to the
// front) or runs the main screen modally until it ends. The process ends
// when this returns; nothing is saved at exit.

#include <QSize>
#include <memory>

class QScreen;

namespace platform {
class FirstWindowShown;
class ServiceNotifier;
class SingleInstance;
class TerminationSignals;
}

class CLauncherApp {
public:
    CLauncherApp();
    ~CLauncherApp();

    // Stores the screen width and height for every screen to use.
    bool InitApplication();
    // Hands over and returns true, or runs the main screen and returns
    // false when it has ended; either way the process then ends. SIGTERM
    // and SIGINT end the main screen as its EXIT does.
    bool InitInstance();
    // Both steps in order; the process's exit code: 0, or 1 when another
    // copy holds the device but does not answer. Under a service manager
    // (NOTIFY_SOCKET) it says when the first window shows, pings its
    // watchdog meanwhile and says when it stops.
    int Run();

    // The device profile's screen when it sets one, else the primary
    // screen's size, else the size the launcher is made for.
    static QSize ChooseScreenSize(const QSize& profileScreen, const QScreen* primary);

    // What kept the device folder from being made or written; shown in an
    // error box before the menu, which then runs on without its files.
    void ReportDeviceProblem(const QString& problem) { deviceProblem = problem; }
    static QString DeviceProblemText(const QString& deviceRoot, const QString& problem);

private:
    // False when the launcher was told to end while the box was open.
    bool ShowDeviceProblem();

    std::unique_ptr<platform::ServiceNotifier> serviceManager;
    std::unique_ptr<platform::FirstWindowShown> firstWindow;
    std::unique_ptr<platform::SingleInstance> instance;
    std::unique_ptr<platform::TerminationSignals> termination;
    QString deviceProblem;
    int exitCode = 0;
};
