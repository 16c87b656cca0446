#pragma once
// Devices for the benchmarks: the demo device made by demo/make-device.sh,
// copies of it, and the pictures the benchmarks put into them.

#include <QImage>
#include <QSize>
#include <QString>

namespace bench {

// Makes the demo device in `device` (which must not exist) with the
// launcher and picture program of this build; `scratch` is the HOME the
// maker runs with.
bool MakeDemoDevice(const QString& device, const QString& scratch);

// Copies a device folder as it is (cp -a).
bool CopyDevice(const QString& from, const QString& to);

// A picture with the detail of a photo: smooth shapes under fine noise,
// different for every seed, so that it compresses as a photo does.
QImage PhotoLike(QSize size, quint32 seed);

// The host path of a device's skin folder of the demo skin.
QString DemoSkinFolder(const QString& device);

} // namespace bench
