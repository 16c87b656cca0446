#pragma once
// Starting other programs. A device file whose name ends in ".exe" is a host
// executable kept at that place of the device; it is spawned directly, never
// through a shell, and the launcher neither waits for it nor leaves a zombie.

#include <QString>
#include <QStringList>

namespace platform::process {

// Splits a Windows-style command line into arguments: blanks separate,
// double quotes group (an unclosed quote runs to the end of the line).
// Backslashes are plain characters, as in device paths.
QStringList SplitCommandLine(const QString& commandLine);

// True when a file (or a link to a host program) is at the device path
// that Start would run.
bool ProgramExists(const QString& deviceProgramPath);

// Starts the program at a device path (a ".exe" file) with a Windows-style
// command line. Arguments that are device paths (starting with "\" or "/")
// are handed over as host paths inside the device. The program file may be
// a link to a host program (see fs::ProgramHostPath). The program's folder is its
// working folder. False when the program does not exist, is no ".exe",
// or cannot be started.
bool Start(const QString& deviceProgramPath, const QString& commandLine);

} // namespace platform::process
