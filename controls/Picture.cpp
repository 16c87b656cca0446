#include "controls/Picture.h"

#include "controls/PictureReader.h"
#include "platform/DeviceFs.h"
#include "platform/PictureCache.h"

bool DecodePicture(QSize maxSize, BitmapSlot& slot, const QString& devicePath)
{
    const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(devicePath);
    if (!file)
        return false;
    // A picture shown before is read back as it was decoded then.
    QImage picture;
    if (std::optional<QImage> cached = platform::FindCachedPicture(*file, maxSize)) {
        picture = std::move(*cached);
    } else {
        picture = ReadPicture(*file, maxSize);
        if (!picture.isNull())
            platform::CachePicture(*file, maxSize, picture);
    }
    // The slot lets go of its old picture; another slot sharing it keeps it.
    if (picture.isNull())
        slot.reset();
    else
        slot = std::make_shared<const QImage>(std::move(picture));
    return true;
}

void FitBitmapToSize(BitmapSlot& slot, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const QSize size(width, height);
    if (slot && slot->size() == size)
        return;
    QImage fitted;
    if (slot && !slot->isNull()) {
        fitted = slot->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    } else {
        fitted = QImage(size, QImage::Format_RGB32);
        fitted.fill(Qt::white);
    }
    slot = std::make_shared<const QImage>(std::move(fitted));
}
