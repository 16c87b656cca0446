#pragma once
// The demo skins' descriptions for the larger head-unit screens, made as
// the skin properties editor makes them for another screen size: the
// 800 x 480 description read by the launcher's own store and scaled by the
// launcher's own code, so the demo shows what that command gives.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace demo {

// The screen sizes whose descriptions are scaled from 800 x 480.
const QList<QSize>& ScaledScreens();

// Writes them for each skin folder (names under the data folder's "Skin\")
// of the device rooted at deviceRoot, which becomes the current device.
// False (with a message on stderr) when a file cannot be read or written.
bool WriteScaledSkins(const QString& deviceRoot, const QStringList& skinFolders);

} // namespace demo
