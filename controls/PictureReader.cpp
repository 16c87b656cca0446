#include "controls/PictureReader.h"

#include <QByteArrayList>
#include <QImageReader>
#include <QIODevice>
#include <QPainter>

namespace {

// Qt's own ceiling on one image allocation, in MiB: room for the largest
// accepted picture in 32 bits per pixel, and no more.
constexpr int kAllocationLimitMb = int((kMaxPicturePixels * 4 + (1 << 20) - 1) >> 20);

// Quality at or above which Qt's reader scales with smoothing.
constexpr int kSmoothScalingQuality = 75;

bool IsPictureFormat(const QByteArray& format)
{
    static const QByteArrayList formats = {"bmp", "jpeg", "gif", "png"};
    return formats.contains(format.toLower());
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

QImage ReadPicture(QIODevice& device, QSize maxSize)
{
    if (QImageReader::allocationLimit() != kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);

    QImageReader reader(&device);
    reader.setAutoTransform(false);
    if (!IsPictureFormat(reader.format()))
        return QImage();

    const QSize source = reader.size();
    if (source.isEmpty() || qint64(source.width()) * source.height() > kMaxPicturePixels)
        return QImage();

    if (maxSize.isValid() && !maxSize.isEmpty()
        && (source.width() > maxSize.width() || source.height() > maxSize.height())) {
        reader.setScaledSize(source.scaled(maxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        reader.setQuality(kSmoothScalingQuality);
    }

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
    return ToScreenFormat(image);
}
