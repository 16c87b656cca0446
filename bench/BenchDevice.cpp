/*
 * Builds and copies device folders by running outside programs, and computes test pictures in
 * memory. A benchmark makes one demo device, then copies it for each variant it wants to change.
 * Both process calls block and report failure only as false.
 */
#include "BenchDevice.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtMath>

namespace bench {

bool MakeDemoDevice(const QString& device, const QString& scratch)
{
    QProcess make;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORNDEK_DEMO_PICTURES"), QStringLiteral(VORNDEK_DEMO_PICTURES));
    env.insert(QStringLiteral("VORNDEK_BIN"), QStringLiteral(VORNDEK_EXECUTABLE));
    env.insert(QStringLiteral("HOME"), scratch);
    make.setProcessEnvironment(env);
    make.setProcessChannelMode(QProcess::ForwardedChannels);
    make.start(QStringLiteral(VORNDEK_SOURCE_DIR "/demo/make-device.sh"), {device});
    // Waits up to two minutes. A script that cannot start, runs longer or exits with a code other
    // than 0 gives false.
    return make.waitForFinished(120000) && make.exitCode() == 0;
}

bool CopyDevice(const QString& from, const QString& to)
{
    QProcess copy;
    // The target must not exist yet: cp would put the copy inside an existing folder instead of
    // making it that folder.
    copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
    return copy.waitForFinished(60000) && copy.exitCode() == 0;
}

QImage PhotoLike(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 noise = seed * 2654435761u + 1;
    const double fx = 6.0 / size.width(), fy = 4.0 / size.height();
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, so the same size and seed give the same noise
            // on every run.
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the grain runs from -8 to 7.
            const int grain = int(noise >> 28) - 8;
            const double wave = qSin(x * fx + seed) * qCos(y * fy - seed);
            const int r = int(128 + 90 * wave) + grain;
            const int g = int(110 + 60 * qSin((x + y) * fx * 0.7 + seed)) + grain;
            const int b = int(100 + 80 * qCos(y * fy * 1.3 + seed)) + grain;
            // With these amplitudes red stays within 30 to 225; the bounds matter once an
            // amplitude is raised.
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return image;
}

QString DemoSkinFolder(const QString& device)
{
    return device + QStringLiteral("/fs/Storage Card/VornDek/Skin/Default");
}

} // namespace bench
