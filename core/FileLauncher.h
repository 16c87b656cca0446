#pragma once
// The one way the shell starts programs: a ".exe" path, or a ".lnk" shortcut
// in the device's "count#command line" text form. Every failure is shown in
// a message box owned by the given window.

#include <QString>

class QWidget;

// The path and a shortcut's target may start with a storage macro. True
// when a process was started, or the shortcut file was empty.
bool LaunchFile(QWidget* owner, const QString& path);
