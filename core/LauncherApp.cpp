#include "core/LauncherApp.h"

#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Device.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>

namespace {

// The size the launcher's screens are made for, used when no screen is known.
constexpr QSize kFallbackScreen(800, 480);

// Once the launcher is told to end, every screen over the main screen is
// ended as if cancelled, innermost first: those open now, and those a
// caller opens while the ones before unwind (a message box after a
// cancelled step), so the main screen's own run can end.
class ScreenCloser : public QObject {
public:
    explicit ScreenCloser(QWidget* mainScreen) : mainScreen_(mainScreen) {}

    void Start()
    {
        if (active_)
            return;
        active_ = true;
        qApp->installEventFilter(this);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != mainScreen_ && widget->isVisible() && widget->isModal())
                EndLater(widget);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched != mainScreen_ && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                EndLater(widget);
        }
        return false;
    }

private:
    // Queued: a screen being shown enters its own loop only afterwards.
    static void EndLater(QWidget* widget)
    {
        QMetaObject::invokeMethod(widget, [widget] {
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->done(QDialog::Rejected);
            else
                widget->close();
        }, Qt::QueuedConnection);
    }

    QWidget* mainScreen_;
    bool active_ = false;
};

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

bool CLauncherApp::InitApplication()
{
    const QSize size = ChooseScreenSize(platform::Device::Current().profile().screen,
                                        QGuiApplication::primaryScreen());
    SetScreenSize(size.width(), size.height());
    return true;
}

bool CLauncherApp::InitInstance()
{
    // From here on a SIGTERM waits for the main screen to end it.
    termination = std::make_unique<platform::TerminationSignals>();
    instance = std::make_unique<platform::SingleInstance>(platform::SingleInstance::RuntimeFolder(),
                                                          platform::Device::Current().root());
    switch (instance->TryClaim()) {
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

    CMainMenuDlg mainScreen;
    QObject::connect(instance.get(), &platform::SingleInstance::frontRequested, &mainScreen,
                     [&mainScreen] { platform::BringToFront(&mainScreen); });
    ScreenCloser closer(&mainScreen);
    QObject::connect(termination.get(), &platform::TerminationSignals::requested, &mainScreen, [&] {
        closer.Start();
        mainScreen.RunAction(MenuAction::Exit);
    });
    mainScreen.DoModal();
    termination.reset();
    instance.reset();
    return false;
}

int CLauncherApp::Run()
{
    InitApplication();
    InitInstance();
    return exitCode;
}
