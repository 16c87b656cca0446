#pragma once
// First run of an installed launcher: when the device it is pointed at does
// not exist yet, it is made as a copy of the demo device that the package
// installs beside the executable, so the driver sees a working menu instead
// of an empty device with no skin.

#include <QString>
#include <QStringList>

namespace platform {

// The demo device an installed launcher carries (<prefix>/share/vorndek/
// demo-device beside <prefix>/bin/vorndek); empty when there is none, as in
// a build tree.
QString InstalledDemoDevice(const QString& executableDir);

// Copies the folder templateDir to root when nothing exists at root yet:
// its folders, regular files and the relative links that stay inside it.
// Anything else (a named pipe, a socket, a device node, a link that leads
// outside, an absolute one) is left out and named in leftOut. The copy is
// made in a hidden folder beside root and renamed into place at the end,
// so a failed copy leaves nothing half made and an existing device (even
// one made meanwhile by another start) is never touched; the hidden folders
// that killed copies left behind are removed first. Returns true when it
// made the device; on failure error says why (a root that is a link to
// nowhere included).
bool SeedDevice(const QString& root, const QString& templateDir, QString* error, QStringList* leftOut = nullptr);

// The first-run step of the executable: seeds root from the installed demo
// device when root does not exist, saying on stderr what it did. When it
// could not, problem says why, for the screen.
bool SeedDeviceOnFirstRun(const QString& root, const QString& executableDir, QString* problem = nullptr);

} // namespace platform
