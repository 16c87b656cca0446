/*
 * Chains ShortcutText, the ANSI encoding and the atomic write, whose result it passes back.
 */
#include "tools/ShellShortcut.h"

#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "tools/ShortcutList.h"

bool CreateShortcutFile(const QString& shortcutPath, const QString& target)
{
    return platform::fs::WriteFileAtomic(shortcutPath, platform::codepage::Encode(ShortcutText(target), platform::codepage::Ansi()));
}
