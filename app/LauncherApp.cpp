#include "app/LauncherApp.h"

#include "app/AppScreens.h"
#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Device.h"
#include "platform/FirstWindowShown.h"
#include "platform/ServiceNotifier.h"
#include "toolkit/FingerRule.h"
#include "platform/SingleInstance.h"
#include "resources/Texts.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ScreenCloser.h"
#include "platform/TerminationSignals.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The size the launcher's screens are made for, used when no screen is known.
constexpr QSize kFallbackScreen(800, 480);

} // namespace

CLauncherApp::CLauncherApp() = default;
CLauncherApp::~CLauncherApp() = default;

QSize CLauncherApp::ChooseScreenSize(const QSize& profileScreen, const QScreen* primary)
{
    if (profileScreen.isValid() && !profileScreen.isEmpty())
        return profileScreen;
    if (primary && !primary->size().isEmpty())
        return primary->size();
    return kFallbackScreen;
}

QString CLauncherApp::DeviceProblemText(const QString& deviceRoot, const QString& problem)
{
    return texts::kDeviceFolderUnusable.arg(deviceRoot, problem);
}

bool CLauncherApp::ShowDeviceProblem()
{
    // The box comes before the menu exists; SIGTERM and SIGINT end it too.
    bool ended = false;
    platform::ScreenCloser closer(nullptr);
    const QMetaObject::Connection ending =
        QObject::connect(termination.get(), &platform::TerminationSignals::requested, [&] {
            ended = true;
            closer.Start();
        });
    platform::ShowMessage(nullptr, DeviceProblemText(platform::Device::Current().root(), deviceProblem), texts::kError,
                          platform::MsgIcon::Error);
    QObject::disconnect(ending);
    return !ended;
}

bool CLauncherApp::InitApplication()
{
    const QSize size = ChooseScreenSize(platform::Device::Current().profile().screen,
                                        QGuiApplication::primaryScreen());
    SetScreenSize(size.width(), size.height());
    platform::SetDialogScreenInches(platform::Device::Current().profile().screenInches);
    return true;
}

bool CLauncherApp::InitInstance()
{
    instance = std::make_unique<platform::SingleInstance>(platform::SingleInstance::RuntimeFolder(),
                                                          platform::Device::Current().root());
    // SIGTERM and SIGINT wait for the main screen to end the launcher from
    // the moment this copy holds the lock, before its socket exists, so no
    // signal ends it with the socket left behind. Before that, while this
    // copy holds nothing, they end it at once.
    // Should the end not come in time, the socket goes with the process.
    const auto handleTermination = [this] {
        termination = std::make_unique<platform::TerminationSignals>();
        if (!instance->socketPath().isEmpty())
            termination->RemoveOnForcedEnd(instance->socketPath());
    };
    switch (instance->TryClaim(handleTermination)) {
    case platform::SingleInstance::Claim::HandedOver:
        return true;
    case platform::SingleInstance::Claim::NoAnswer:
        qWarning("vorndek: another copy runs on this device but does not answer; ending.");
        exitCode = 1;
        return true;
    case platform::SingleInstance::Claim::Unguarded:
        qWarning("vorndek: no single-instance lock can be made; running without it.");
        break;
    case platform::SingleInstance::Claim::Running:
        break;
    }

    if (!termination) // running without a lock
        handleTermination();
    if (!deviceProblem.isEmpty() && !ShowDeviceProblem()) {
        termination.reset();
        instance.reset();
        return false; // told to end while the box was open
    }
    CAppScreens screens;
    CMainMenuDlg mainScreen(screens);
    QObject::connect(instance.get(), &platform::SingleInstance::frontRequested, &mainScreen,
                     [&mainScreen] { platform::BringToFront(&mainScreen); });
    platform::ScreenCloser closer(&mainScreen);
    QObject::connect(termination.get(), &platform::TerminationSignals::requested, &mainScreen, [&] {
        closer.Start();
        mainScreen.RunAction(MenuAction::Exit);
    });
    mainScreen.DoModal();
    // The socket goes before the signals' watch does.
    instance.reset();
    termination.reset();
    return false;
}

int CLauncherApp::Run()
{
    serviceManager = std::make_unique<platform::ServiceNotifier>(platform::ServiceManagerLink::TakeFromEnvironment());
    if (serviceManager->Active())
        firstWindow = std::make_unique<platform::FirstWindowShown>([this] { serviceManager->Ready(); });
    InitApplication();
    InitInstance();
    serviceManager->Stopping();
    return exitCode;
}
