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

// The button's part of the picture: from the picture cache's whole
// picture when it holds one, else decoded only as far as the part reaches.
// A picture decoded only for a button is not kept whole: the part is.
ButtonPicture PrepareOpenedForButton(QIODevice& file, QSize maxSize, quint32 keyColour, QSize buttonSize)
{
    if (std::optional<QImage> cached = platform::FindCachedPicture(file, maxSize))
        return PrepareForButton(*cached, keyColour, buttonSize);
    const PicturePart part = ReadPicturePart(file, maxSize, buttonSize);
    return PreparePartForButton(part.part, part.pictureSize, keyColour, buttonSize);
}

// The slot lets go of its old picture; another slot sharing it keeps it.
void FillSlot(BitmapSlot& slot, QImage picture)
{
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
    if (inCache)
        *inCache = false;
    if (cacheKey)
        cacheKey->clear();
    const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(picture.devicePath);
    if (!file)
        return std::nullopt;
    if (buttonSize.isEmpty())
        return ButtonPicture();
    const QByteArray use = "button " + QByteArray::number(buttonSize.width()) + "x"
                           + QByteArray::number(buttonSize.height()) + " key " + QByteArray::number(keyColour, 16);
    const auto found = [&] {
        if (inCache)
            *inCache = true;
        if (cacheKey)
            *cacheKey = platform::PreparedPictureCacheKey(*file, picture.maxSize, use);
    };
    if (std::optional<platform::PreparedPicture> cached = platform::FindCachedPrepared(*file, picture.maxSize, use)) {
        found();
        return ButtonPicture{std::move(cached->image), cached->offset};
    }
    const ButtonPicture prepared = PrepareOpenedForButton(*file, picture.maxSize, keyColour, buttonSize);
    if (!prepared.image.isNull()
        && platform::CachePrepared(*file, picture.maxSize, use, platform::PreparedPicture{prepared.image, prepared.offset}))
        found();
    return prepared;
}

std::optional<ButtonPicture> ReadBackButtonPicture(const QByteArray& cacheKey)
{
    std::optional<platform::PreparedPicture> cached = platform::FindCachedPreparedByKey(cacheKey);
    if (!cached)
        return std::nullopt;
    return ButtonPicture{std::move(cached->image), cached->offset};
}
