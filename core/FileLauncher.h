#pragma once
// The one way the shell starts programs: a ".exe" path, or a ".lnk" shortcut
// in the device's "count#command line" text form. Every failure is shown in
// a message box owned by the given window.

#include <QString>

class CIniStore;
class QWidget;

// store supplies the storage root for the path macros (the main
// configuration store). True when a process was started, or the shortcut
// file was empty.
bool LaunchFile(const CIniStore& store, QWidget* owner, const QString& path);
