// Paints the demo device's pictures and writes its skins and media files:
//   vorndek_demo_pictures FS_ROOT
// FS_ROOT is the device's file system root (<device>/fs), beside its
// profile.ini (the larger screens' skins are written through the device,
// as the launcher writes them). The text files of
// the device (settings, shortcuts, stand-in programs) are written by
// make-device.sh, which calls this.

#include "DemoMedia.h"
#include "DemoScaledSkins.h"
#include "DemoScenes.h"
#include "DemoSkins.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool Fail(const QString& path)
{
    std::fprintf(stderr, "vorndek_demo_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) || Fail(path);
}

bool Save(const QString& path, const QImage& image, int quality = 88)
{
    return image.save(path, nullptr, quality) || Fail(path);
}

QList<QImage> Frames(int count, QSize size, const std::function<QImage(QSize, double)>& scene)
{
    QList<QImage> frames;
    for (int i = 0; i < count; ++i)
        frames << scene(size, double(i) / count);
    return frames;
}

} // namespace

int main(int argc, char** argv)
{
    // Painting needs fonts but never a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorndek_demo_pictures FS_ROOT\n");
        return 2;
    }
    const QString card = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("Storage Card"));
    const QString data = card + QStringLiteral("/VornDek");
    const QString shared = data + QStringLiteral("/Skin/_Background");
    const QString movies = card + QStringLiteral("/영화파일");
    const QString music = card + QStringLiteral("/음악파일");
    const QString pictures = card + QStringLiteral("/그림파일");
    for (const QString& folder : {shared, movies, music, pictures}) {
        if (!QDir().mkpath(folder)) {
            Fail(folder);
            return 1;
        }
    }

    bool ok = true;
    QStringList skinFolders;
    for (const demo::SkinLook& look : demo::Looks()) {
        ok &= demo::WriteSkin(data + QStringLiteral("/Skin/") + look.folder, look);
        skinFolders << look.folder;
    }
    // FS_ROOT is the fs/ folder of a device whose profile is already written.
    ok = ok && demo::WriteScaledSkins(
                    QDir::cleanPath(QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral(".."))),
                    skinFolders);
    for (const auto& [name, scene] : demo::SharedBackgrounds())
        ok &= Save(shared + QLatin1Char('/') + name, scene(QSize(800, 480)));

    const QSize screen(800, 480);
    ok &= Save(data + QStringLiteral("/logo.bmp"), demo::LogoScreen(screen, QStringLiteral("NanumSquareRound")));
    ok &= Save(pictures + QStringLiteral("/Coast road.jpg"), demo::DuskRoad(screen, 0.4));
    ok &= Save(pictures + QStringLiteral("/Skyline.jpg"), demo::NightCity(screen));
    ok &= Save(pictures + QStringLiteral("/Northern lights.jpg"), demo::Aurora(screen, 0.3));
    ok &= Save(pictures + QStringLiteral("/Morning.jpg"), demo::MorningMist(screen));
    ok &= Save(pictures + QStringLiteral("/Green hills.png"), demo::Hills(QSize(400, 240)));

    const QSize movieSize(320, 192);
    ok &= Write(movies + QStringLiteral("/Night drive.avi"),
                demo::MotionJpegAvi(Frames(30, movieSize, demo::DuskRoad), 10));
    ok &= Write(movies + QStringLiteral("/Northern lights.avi"),
                demo::MotionJpegAvi(Frames(30, movieSize, demo::Aurora), 10));
    // A Korean name: the play list holds it in the device's code page.
    ok &= Write(movies + QStringLiteral("/푸른 바다.avi"),
                demo::MotionJpegAvi(Frames(20, movieSize, [](QSize size, double) { return demo::Ocean(size); }), 10));
    ok &= Write(movies + QStringLiteral("/Chime.wav"), demo::ToneWav({{880, 180}, {1320, 420}}));
    ok &= Write(music + QStringLiteral("/Morning chime.wav"),
                demo::ToneWav({{523.25, 250}, {659.25, 250}, {783.99, 250}, {1046.5, 600}}));
    ok &= Write(music + QStringLiteral("/Road tune.wav"),
                demo::ToneWav({{392, 200}, {440, 200}, {493.88, 200}, {0, 100}, {587.33, 300}, {493.88, 200},
                               {587.33, 500}}));
    return ok ? 0 : 1;
}
