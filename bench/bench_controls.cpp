// One full repaint of the menu (22 skin buttons over an 800 x 480
// background), and the decoding of a large photo with and without scaled
// decoding: compare DecodeLargeJpegForTheScreen with DecodeLargeJpegFullSize
// for the effect of decoding a JPEG at a reduced scale.

#include "controls/BuiltinPictures.h"
#include "controls/Picture.h"
#include "controls/SkinButton.h"
#include "platform/Device.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QSize kScreen(800, 480);

// A fixed pattern computed from the coordinates, so each run works on the same pixels. It serves
// as the menu's background and as the content of the large photo.
QImage Scenery(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 7 + y) % 256, (y * 3 + (x ^ y)) % 256, (x * y / 97) % 256);
    }
    return image;
}

// The menu screen as the main screen draws it: the background first, then
// its 22 buttons, each copying its piece of the background.
class MenuScreen : public QWidget {
public:
    // The background is built first because Add hands the same shared image to each button. The
    // rows add up to 22: one title picture, six columns of three pictures, and three text buttons.
    MenuScreen()
        : background(std::make_shared<const QImage>(Scenery(kScreen)))
    {
        setFixedSize(kScreen);
        const auto picture = [](int id) { return std::make_shared<const QImage>(BuiltinBitmap(id)); };
        const int large[] = {221, 219, 220, 222, 230, 224};
        const int small[] = {226, 225, 227, 228, 229, 223};
        Add(picture(143), {10, 10, 150, 40}, false);
        for (int i = 0; i < 6; ++i) {
            // Columns are 130 pixels apart and 124 wide, so the last one spans x = 660 to 784 and
            // stays inside the 800 pixel screen.
            Add(picture(large[i]), {10 + i * 130, 120, 124, 93}, false);
            Add(picture(small[i]), {10 + i * 130, 240, 124, 31}, false);
            Add(picture(250), {10 + i * 130, 290, 124, 31}, false);
        }
        for (int i = 0; i < 3; ++i)
            Add(nullptr, {200 + i * 190, 400, 180, 50}, true);
    }

protected:
    // Qt paints a parent before its children, so the buttons land on top of this background.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, *background);
    }

private:
    void Add(BitmapSlot picture, QRect place, bool text)
    {
        // The parent widget owns the button and deletes it, so no pointer is kept.
        auto* button = new CSkinButton(this);
        button->setGeometry(place);
        button->SetBackgroundPicture(background);
        button->SetKeyColour(AutoKeyColour);
        button->SetTextMode(text);
        if (text) {
            button->SetCaptionHidden(false);
            button->SetTextColour(0xFF0000);
            button->SetCaptionFont(QStringLiteral("굴림"), 20, 0);
            button->setText(QStringLiteral("2026-01-01 12:00"));
        } else {
            // Both states share one image, so the picture is not held twice.
            button->SetUpPicture(picture);
            button->SetDownPicture(picture);
        }
    }

    BitmapSlot background;
};

void RepaintMenu(benchmark::State& state)
{
    // The screen is built outside the timed loop and is never shown; render draws it and its
    // children straight into the frame, without a window system.
    MenuScreen screen;
    QImage frame(kScreen, QImage::Format_RGB32);
    for (auto _ : state) {
        screen.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // A fixed label, not a count: keep it in step with the buttons the constructor adds.
    state.counters["buttons"] = 22;
}
BENCHMARK(RepaintMenu)->Unit(benchmark::kMicrosecond);

// A 4000 x 3000 photo in a device of its own, made once.
class LargePhoto {
public:
    // The photo is made on the first call, before the caller's timed loop begins, and both
    // decoding benchmarks then share it.
    static LargePhoto& Get()
    {
        static LargePhoto photo;
        return photo;
    }
    QString devicePath() const { return QStringLiteral("\\Storage Card\\그림파일\\photo.jpg"); }
    // Must name the same file as devicePath: the device's root folder is fs below the temporary
    // folder.
    QString hostPath() const { return dir.path() + QStringLiteral("/fs/Storage Card/그림파일/photo.jpg"); }

private:
    // The device is opened on the temporary folder first, so that devicePath can be resolved
    // later. The folders are made before saving, because save does not create them.
    LargePhoto()
    {
        platform::Device::Open(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("fs/Storage Card/그림파일"));
        Scenery({4000, 3000}).save(hostPath(), "JPEG", 85);
    }
    QTemporaryDir dir;
};

void DecodeLargeJpegForTheScreen(benchmark::State& state)
{
    const LargePhoto& photo = LargePhoto::Get();
    for (auto _ : state) {
        // A new slot each round, so no round starts with the picture of the one before.
        BitmapSlot slot;
        DecodePicture(kScreen, slot, photo.devicePath());
        // Fitting 4000 x 3000 into 800 x 480 is limited by the height: 480 / 3000 = 0.16, and 4000
        // x 0.16 = 640. Another size means the work measured is not the intended one, so an error
        // is reported.
        if (!slot || slot->size() != QSize(640, 480))
            state.SkipWithError("the photo did not decode to 640 x 480");
        benchmark::DoNotOptimize(slot);
    }
}
BENCHMARK(DecodeLargeJpegForTheScreen)->Unit(benchmark::kMillisecond);

void DecodeLargeJpegFullSize(benchmark::State& state)
{
    const LargePhoto& photo = LargePhoto::Get();
    for (auto _ : state) {
        // Reads by host path, since Qt knows nothing of device paths. No scaled size is set, so
        // the JPEG is decoded in full, 12 million pixels, and is not fitted to the screen
        // afterwards.
        QImageReader reader(photo.hostPath());
        QImage image;
        if (!reader.read(&image) || image.size() != QSize(4000, 3000))
            state.SkipWithError("the photo did not decode at full size");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DecodeLargeJpegFullSize)->Unit(benchmark::kMillisecond);

} // namespace
