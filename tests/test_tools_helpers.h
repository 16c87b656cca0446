#pragma once
// Helpers of the tools tests: running a screen under a modal driver, and a
// program to start inside a temporary device, a shell script that writes
// the arguments it was given, one a line, into a file beside itself.

#include "TempDevice.h"

#include "toolkit/Dialog.h"
#include "toolkit/ModalDriver.h"

#include <QFile>
#include <QStringList>
#include <QTest>
#include <functional>
#include <optional>

// Text written in the test's source (UTF-8).
inline QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Opens a Screen(arguments...) modally and runs body while it is shown; a
// screen that body leaves open is cancelled. Returns the screen's result.
template <class Screen, class... Arguments>
int RunScreen(const std::function<void(Screen&)>& body, Arguments&&... arguments)
{
    platform::ScopedModalDriver driver([&](CDialog& dialog) {
        auto& screen = static_cast<Screen&>(dialog);
        body(screen);
        if (screen.isVisible())
            screen.EndDialog(IDCANCEL);
    });
    Screen screen(std::forward<Arguments>(arguments)...);
    return screen.DoModal();
}

// Puts the argument recorder at a device path (a ".exe" file).
inline void PutRecorder(const TempDevice& device, const QString& devicePath)
{
    device.writeProgram(devicePath, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
                                    "mv \"$0.part\" \"$0.args\"\n");
}

// The arguments the recorder at devicePath received; nullopt when it did
// not run within a few seconds (it runs as a real process).
inline std::optional<QStringList> ArgumentsOf(const TempDevice& device, const QString& devicePath)
{
    QFile file(device.host(devicePath) + QStringLiteral(".args"));
    if (!QTest::qWaitFor([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast(); // after the last line end
    return lines;
}
