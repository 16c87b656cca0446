#include "tools/ShellShortcut.h"

#include "platform/CodePage.h"
#include "platform/DeviceFs.h"

bool CreateShortcutFile(const QString& shortcutPath, const QString& commandLine)
{
    const QString text = QString::number(commandLine.size()) + QLatin1Char('#') + commandLine;
    return platform::fs::WriteFileAtomic(shortcutPath, platform::codepage::Encode(text, platform::codepage::Ansi()));
}
