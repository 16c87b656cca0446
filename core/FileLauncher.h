#pragma once
// The one way the shell starts programs: a ".exe" path, or a ".lnk" shortcut
// in the device's "count#command line" text form. Every failure is shown in
// a message box owned by the given window.

#include <QString>
#include <QtGlobal>

class QWidget;

// A shortcut file is read into a 512-byte buffer that keeps a closing NUL:
// the launcher reads at most this many bytes of it.
constexpr qint64 kMaxShortcutBytes = 511;

// The path and a shortcut's target may start with a storage macro. True
// when a process was started, or the shortcut file was empty.
bool LaunchFile(QWidget* owner, const QString& path);
