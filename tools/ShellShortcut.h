#pragma once
// Shortcut files as the launcher writes them: the device's "count#command
// line" text in the ANSI code page, where the count is the command line's
// length in characters. The file launcher reads them back.

#include <QString>

// Writes the shortcut atomically; false when it cannot be written.
bool CreateShortcutFile(const QString& shortcutPath, const QString& commandLine);
