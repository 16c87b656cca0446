#pragma once
// Programs that the tools tests start inside a temporary device: a shell
// script that writes the arguments it was given, one a line, into a file
// beside itself, and the wait for that file.

#include "TempDevice.h"

#include <QFile>
#include <QFileDevice>
#include <QStringList>
#include <QTest>
#include <optional>

// Puts the argument recorder at a device path (a ".exe" file).
inline void PutRecorder(const TempDevice& device, const QString& devicePath)
{
    device.write(devicePath, "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
                             "mv \"$0.part\" \"$0.args\"\n");
    QFile::setPermissions(device.host(devicePath), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
