/*
 * Fills a bitmap slot from a device file by way of the picture cache, and passes single button
 * pictures to the batch preparation. One opened device serves a whole decode: the cache is asked
 * about it first, the decoder reads it on a miss, and the cache key is taken from it at the end.
 * Slots hold const images, so fitting to a size puts a new picture in the slot instead of altering
 * one that another slot may share.
 */
#include "controls/Picture.h"

#include "controls/PictureReader.h"
#include "platform/DeviceFs.h"
#include "platform/PictureCache.h"

namespace {

// A picture shown before is read back as it was decoded then; one decoded
// is kept. `inCache` tells whether the cache holds the picture, or will
// once the event loop is back.
QImage DecodeOpened(QIODevice& file, QSize maxSize, bool* inCache)
{
    *inCache = false;
    if (std::optional<QImage> cached = platform::FindCachedPicture(file, maxSize)) {
        *inCache = true;
        return std::move(*cached);
    }
    QImage picture = ReadPicture(file, maxSize);
    if (!picture.isNull())
        *inCache = platform::CachePicture(file, maxSize, picture);
    return picture;
}

// The slot lets go of its old picture; another slot sharing it keeps it.
void FillSlot(BitmapSlot& slot, QImage picture)
{
    // A picture that did not decode becomes an empty slot, not a slot holding a null image.
    if (picture.isNull())
        slot.reset();
    else
        slot = std::make_shared<const QImage>(std::move(picture));
}

void TellCacheKey(QByteArray* cacheKey, bool inCache, QIODevice& file, QSize maxSize)
{
    if (cacheKey)
        *cacheKey = inCache ? platform::PictureCacheKey(file, maxSize) : QByteArray();
}

} // namespace

bool DecodePicture(QSize maxSize, BitmapSlot& slot, const QString& devicePath, QByteArray* cacheKey)
{
    const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(devicePath);
    if (!file)
        return false;
    bool inCache = false;
    // This settles inCache, which the next call needs to decide between a key and an empty one.
    FillSlot(slot, DecodeOpened(*file, maxSize, &inCache));
    TellCacheKey(cacheKey, inCache, *file, maxSize);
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
        // Smooth scaling may choose a pixel format of its own, so the result is converted to the
        // one the white picture below has too.
        fitted = slot->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    } else {
        fitted = QImage(size, QImage::Format_RGB32);
        fitted.fill(Qt::white);
    }
    slot = std::make_shared<const QImage>(std::move(fitted));
}

std::optional<ButtonPicture> PrepareFileForButton(const PictureFile& picture, quint32 keyColour, QSize buttonSize,
                                                  bool* inCache, QByteArray* cacheKey)
{
    // A batch of one request gives one result, so front() exists even when the file cannot be
    // opened; the picture is then none, inCache false and the key empty.
    PreparedButtonPicture prepared = std::move(PrepareFilesForButtons({{picture, keyColour, buttonSize}}).front());
    if (inCache)
        *inCache = prepared.inCache;
    if (cacheKey)
        *cacheKey = prepared.cacheKey;
    return std::move(prepared.picture);
}

std::optional<ButtonPicture> ReadBackButtonPicture(const QByteArray& cacheKey)
{
    std::optional<platform::PreparedPicture> cached = platform::FindCachedPreparedByKey(cacheKey);
    if (!cached)
        return std::nullopt;
    return ButtonPicture{std::move(cached->image), cached->offset};
}
