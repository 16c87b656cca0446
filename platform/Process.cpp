#include "platform/Process.h"

#include "platform/DeviceFs.h"

#include <QFileInfo>
#include <QProcess>

namespace platform::process {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// An absolute device path: one that starts at the device root, which the
// device writes "\" and also reads as "/".
bool IsDevicePath(const QString& argument)
{
    return argument.startsWith(QLatin1Char('\\')) || argument.startsWith(QLatin1Char('/'));
}

} // namespace

QStringList SplitCommandLine(const QString& commandLine)
{
    // Backslashes are ordinary characters: they separate the components of
    // device paths and never escape a quote.
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool started = false; // "" is an argument of its own, though empty
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            started = true;
        } else if (IsBlank(c) && !quoted) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    return arguments;
}

bool ProgramExists(const QString& deviceProgramPath)
{
    const QString host = fs::ProgramHostPath(deviceProgramPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

bool Start(const QString& deviceProgramPath, const QString& commandLine)
{
    // Only ".exe" files are programs on the device.
    if (!deviceProgramPath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return false;
    const QFileInfo program(fs::ProgramHostPath(deviceProgramPath));
    if (!program.isFile() || !program.isExecutable())
        return false;
    QStringList arguments = SplitCommandLine(commandLine);
    // A device path that leads outside the device through a link maps to
    // nothing, so the program is handed an empty argument, not a host file.
    // "/etc/passwd" is a device path too: the host's file never passes.
    for (QString& argument : arguments) {
        if (IsDevicePath(argument))
            argument = fs::HostPath(argument);
    }
    // Spawned directly (no shell); detached, so the launcher neither waits
    // for it nor has to reap it.
    return QProcess::startDetached(program.absoluteFilePath(), arguments, program.absolutePath());
}

} // namespace platform::process
