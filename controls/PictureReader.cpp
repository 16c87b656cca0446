#include "controls/PictureReader.h"

#include "controls/JpegScans.h"
#include "controls/PngTopRows.h"

#include <QImageReader>
#include <QIODevice>
#include <QPainter>
#include <QtAlgorithms>

#include <algorithm>

namespace {

// A JPEG decodes at down to an eighth of each side.
constexpr int kJpegSmallestScale = 8;

// Qt's own ceiling on one image allocation, in MiB, for a bound in pixels
// at 32 bits per pixel: a second guard behind the header checks below.
int AllocationLimitMb(qint64 boundPixels)
{
    return int((boundPixels * 4 + (1 << 20) - 1) >> 20);
}

qint64 PixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// A GIF decoder paints every frame into a canvas of the file's logical
// screen, which the header gives apart from the first frame's size.
QSize GifLogicalScreen(QIODevice& device)
{
    const QByteArray head = device.peek(10);
    if (head.size() < 10 || !(head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return QSize();
    auto le16 = [&](int at) { return int(quint8(head[at])) | (int(quint8(head[at + 1])) << 8); };
    return QSize(le16(6), le16(8));
}

// A JPEG's markers up to its first scan, read without consuming them. The
// window grows until it reaches the scan or the end of the file, past the
// metadata a camera puts in front (an EXIF thumbnail, a colour profile).
JpegPasses PeekJpegPasses(QIODevice& device)
{
    constexpr qint64 kFirstWindow = 4096, kLastWindow = 1 << 20;
    JpegPasses passes;
    if (!device.peek(2).startsWith("\xFF\xD8"))
        return passes;
    for (qint64 window = kFirstWindow; window <= kLastWindow; window *= 4) {
        const QByteArray head = device.peek(window);
        passes = ReadJpegPasses(head);
        if (passes.known || head.size() < window)
            break;
    }
    return passes;
}

// Quality at or above which Qt's reader scales with smoothing.
constexpr int kSmoothScalingQuality = 75;

// The format of the four a file holds, told by its first bytes as each of
// Qt's readers tells its own; empty for any other file. Named to the reader
// (which then guesses nothing) it spares loading every image plugin to ask
// each one.
QByteArray PictureFormatOf(QIODevice& device)
{
    const QByteArray head = device.peek(8);
    if (head.startsWith("\xFF\xD8"))
        return "jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    return QByteArray();
}

// Bits per colour channel of a 16-bit BMP, read from its header without
// consuming it; empty for any other file.
struct ChannelBits {
    int red = 0, green = 0, blue = 0;
    bool Any() const { return red > 0; }
};

quint32 LittleEndian(const QByteArray& data, int at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

ChannelBits SixteenBitBmpChannels(QIODevice& device)
{
    constexpr int kFileHeader = 14, kBitCount = 28, kCompression = 30, kMasks = 54;
    const QByteArray head = device.peek(kMasks + 12);
    if (head.size() < kCompression + 4 || !head.startsWith("BM") || LittleEndian(head, kBitCount, 2) != 16)
        return {};
    const quint32 compression = LittleEndian(head, kCompression, 4);
    const quint32 infoSize = LittleEndian(head, kFileHeader, 4);
    if (compression == 0) // BI_RGB: 5-5-5
        return {5, 5, 5};
    if (compression != 3 || head.size() < kMasks + 12 || infoSize < 40) // BI_BITFIELDS only
        return {};
    auto bits = [&](int at) { return int(qPopulationCount(LittleEndian(head, at, 4))); };
    return {bits(kMasks), bits(kMasks + 4), bits(kMasks + 8)};
}

// Qt's BMP reader widens a channel of n bits by shifting it left, so a full
// 5-bit channel reads 248; repeating the high bits below makes full channels
// 255, as the device's own decoder gives them (key colours depend on it).
int Widen(int value, int bits)
{
    if (bits <= 0 || bits >= 8)
        return value;
    int widened = value;
    for (int shift = bits; shift < 8; shift += bits)
        widened |= value >> shift;
    return widened;
}

void WidenChannels(QImage& image, ChannelBits bits)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgb(Widen(qRed(p), bits.red), Widen(qGreen(p), bits.green), Widen(qBlue(p), bits.blue));
        }
    }
}

QImage ToScreenFormat(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

qint64 DecodeBoundPixels(QSize target)
{
    if (!target.isValid() || target.isEmpty())
        return kMaxPicturePixels;
    return std::min(kMaxPicturePixels, kDecodeScreensAllowed * PixelsOf(target));
}

QImage ReadPicture(QIODevice& device, QSize maxSize)
{
    const qint64 bound = DecodeBoundPixels(maxSize);
    if (QImageReader::allocationLimit() != AllocationLimitMb(bound))
        QImageReader::setAllocationLimit(AllocationLimitMb(bound));

    const ChannelBits narrowChannels = SixteenBitBmpChannels(device);
    const QSize gifScreen = GifLogicalScreen(device);
    const JpegPasses jpegPasses = PeekJpegPasses(device);
    const QByteArray format = PictureFormatOf(device);
    if (format.isEmpty())
        return QImage();
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);

    // A top-down BMP reports a negative height.
    const QSize claimed = reader.size();
    const QSize source(qAbs(claimed.width()), qAbs(claimed.height()));
    if (source.isEmpty() || PixelsOf(source) > kMaxPicturePixels)
        return QImage();

    QSize scaled;
    if (maxSize.isValid() && !maxSize.isEmpty()
        && (source.width() > maxSize.width() || source.height() > maxSize.height()))
        scaled = source.scaled(maxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // Formats that decode at a reduced scale do so; the others are scaled
    // after decoding, as Qt's reader would do it.
    const bool decodeScaled = scaled.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize);
    // What the decoder will allocate: a JPEG read scaled needs at least an
    // eighth of each side, and at most twice each side of the size asked
    // for; every other format its whole canvas, even when its reader
    // scales afterwards.
    qint64 cost = std::max(PixelsOf(source), gifScreen.isValid() ? PixelsOf(gifScreen) : 0);
    const bool jpeg = reader.format().toLower() == "jpeg";
    if (decodeScaled && jpeg) {
        const QSize smallest((source.width() + kJpegSmallestScale - 1) / kJpegSmallestScale,
                             (source.height() + kJpegSmallestScale - 1) / kJpegSmallestScale);
        cost = std::max(4 * PixelsOf(scaled), PixelsOf(smallest));
    }
    // A JPEG in several passes also holds its whole picture's coefficients,
    // at any scale (counted here in pixels of four bytes); so does one whose
    // header could not be read as far as its first scan.
    if (jpeg && (!jpegPasses.known || jpegPasses.wholePicture))
        cost = std::max(cost, (jpegPasses.bufferBytes + 3) / 4);
    if (cost > bound)
        return QImage();
    if (decodeScaled) {
        reader.setScaledSize(scaled);
        reader.setQuality(kSmoothScalingQuality);
    }

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
    QImage screen = ToScreenFormat(image);
    if (narrowChannels.Any())
        WidenChannels(screen, narrowChannels);
    if (scaled.isValid() && screen.size() != scaled)
        screen = screen.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return screen;
}

std::optional<PicturePart> ReadPicturePartAlone(QIODevice& device, QSize maxSize, QSize part)
{
    const PngHeader png = PeekPngHeader(device);
    const bool fitsUnscaled = png.valid && maxSize.isValid() && png.size.width() <= maxSize.width()
                              && png.size.height() <= maxSize.height()
                              && PixelsOf(png.size) <= DecodeBoundPixels(maxSize);
    if (!fitsUnscaled || png.interlaced || device.isSequential() || part.height() >= png.size.height())
        return std::nullopt;
    const qint64 start = device.pos();
    std::optional<PngTopRows> top = ReadPngTopRows(device, part.height());
    if (!top) {
        device.seek(start);
        return std::nullopt;
    }
    // Conversion is pixel by pixel, so converting the part alone gives the
    // pixels converting the whole picture would.
    const QRect wanted(QPoint(0, 0), part.expandedTo(QSize(0, 0)));
    const QImage columns = top->rows.copy(wanted & top->rows.rect());
    return PicturePart{ToScreenFormat(columns), top->pictureSize};
}

PicturePart ReadPicturePart(QIODevice& device, QSize maxSize, QSize part)
{
    if (std::optional<PicturePart> alone = ReadPicturePartAlone(device, maxSize, part))
        return std::move(*alone);
    const QImage whole = ReadPicture(device, maxSize);
    return PicturePart{whole.copy(QRect(QPoint(0, 0), part.expandedTo(QSize(0, 0))) & whole.rect()), whole.size()};
}
