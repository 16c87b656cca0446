// One step of the slide show on a 12-megapixel JPEG (4000 x 3000) for an
// 800 x 480 screen: the timer tick that loads the next picture and the
// repaint that puts it on the screen. Measured in the same run beside two
// references on the same file: a plain full-size decode and a scaled decode
// for the screen. The step should cost about one scaled decode plus a blit
// (step/scaled near 1) and far less than a full-size decode.

#include "controls/PictureReader.h"
#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/DeviceFs.h"
#include "toolkit/ModalDriver.h"
#include "screens/ImageViewDlg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize kScreen(800, 480);
const QSize kPhoto(4000, 3000);
constexpr int kSlideMs = 1000;

// A photo-like picture: smooth shading with fine detail, so the JPEG is as
// heavy to decode as a real photo of its size.
QImage Photo(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x / 16 + seed * 40 + ((x * y) & 15)) % 256, (y / 12 + ((x ^ y) & 31)) % 256,
                           (x + y + seed * 90) / 28 % 256);
    }
    return image;
}

// A device with two different 12-megapixel photos in its picture folder, so
// every step of the show decodes one. The previous device comes back after.
class PhotoDevice {
public:
    PhotoDevice() : previousRoot(platform::Device::Current().root())
    {
        platform::Device::Open(dir.path());
        const QString folder = MainConfig().FolderPath(kFolderPicture);
        platform::fs::MakeDirectory(folder);
        for (int i = 0; i < 2; ++i) {
            const QString path = folder + QStringLiteral("\\photo%1.jpg").arg(i);
            Photo(kPhoto, i).save(platform::fs::HostPath(path), "JPEG", 90);
            paths[i] = path;
        }
    }
    ~PhotoDevice() { platform::Device::Open(previousRoot); }

    QString paths[2];

private:
    QString previousRoot;
    QTemporaryDir dir;
};

double Ms(qint64 ns)
{
    return double(ns) / 1e6;
}

void SlideShowStepOn12MegapixelJpeg(benchmark::State& state)
{
    PhotoDevice device;
    SetScreenSize(kScreen.width(), kScreen.height());
    MainConfig().Set(config::kImage, config::kLogoDispTime, QStringLiteral("1"));
    MainConfig().Set(config::kImage, config::kRefreshTime, QString::number(kSlideMs / 1000));
    platform::ManualClock clock;
    QImage frame(kScreen, QImage::Format_RGB32);

    qint64 stepNs = 0, fullNs = 0, scaledNs = 0;
    QElapsedTimer timer;
    CImageViewDlg screen;
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        clock.Advance(1000); // past the logo: the first photo is up
        int next = 1;
        for (auto _ : state) {
            timer.start();
            clock.Advance(kSlideMs);
            shown.render(&frame);
            const qint64 step = timer.nsecsElapsed();
            state.SetIterationTime(double(step) / 1e9);
            stepNs += step;

            // The references, on the photo this step showed.
            timer.start();
            QImageReader full(platform::fs::HostPath(device.paths[next]));
            const QImage whole = full.read();
            fullNs += timer.nsecsElapsed();
            timer.start();
            const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(device.paths[next]);
            const QImage forScreen = ReadPicture(*file, kScreen);
            scaledNs += timer.nsecsElapsed();
            if (whole.size() != kPhoto || forScreen.isNull() || screen.currentIndex != (next + 1) % 2)
                state.SkipWithError("the photos did not decode or the show did not step");
            benchmark::DoNotOptimize(frame.constBits());
            next = (next + 1) % 2;
        }
        shown.EndDialog(0);
    });
    screen.DoModal();

    const double n = double(state.iterations());
    state.counters["step_ms"] = Ms(stepNs) / n;
    state.counters["full_decode_ms"] = Ms(fullNs) / n;
    state.counters["scaled_decode_ms"] = Ms(scaledNs) / n;
    state.counters["step/scaled"] = double(stepNs) / double(scaledNs);
    state.counters["step/full"] = double(stepNs) / double(fullNs);
}
BENCHMARK(SlideShowStepOn12MegapixelJpeg)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
