#pragma once
// Shortcut files the start-up steps write: the quoted form of ShortcutText
// in the ANSI code page, which the file launcher reads back.

#include <QString>

// Writes a shortcut to the target atomically; false when it cannot be written.
bool CreateShortcutFile(const QString& shortcutPath, const QString& target);
