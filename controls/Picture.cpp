/*
 * Turns device picture files into slot pictures or button pictures, asking the picture cache
 * before decoding. DecodePicture caches whole pictures; PrepareFileForButton looks for the
 * prepared part first, then for a whole picture, and decodes only when both are missing. Each
 * cache lookup that starts from a path needs the opened file, so opening comes first.
 */
#include "controls/Picture.h"

#include "controls/PictureReader.h"
#include "platform/DeviceFs.h"
#include "platform/PictureCache.h"

namespace {

// A picture shown before is read back as it was decoded then. One
// decoded only to be prepared for a button is not kept whole: the button's
// part of it is.
QImage DecodeOpened(QIODevice& file, QSize maxSize, bool keepWhole, bool* readBack = nullptr)
{
    if (readBack)
        *readBack = false;
    if (std::optional<QImage> cached = platform::FindCachedPicture(file, maxSize)) {
        if (readBack)
            *readBack = true;
        return std::move(*cached);
    }
    QImage picture = ReadPicture(file, maxSize);
    // A picture that failed to decode is not stored, so the next call tries the file again.
    if (!picture.isNull() && keepWhole)
        platform::CachePicture(file, maxSize, picture);
    return picture;
}

// The slot lets go of its old picture; another slot sharing it keeps it.
void FillSlot(BitmapSlot& slot, QImage picture)
{
    if (picture.isNull())
        slot.reset();
    else
        slot = std::make_shared<const QImage>(std::move(picture));
}

// Must run after DecodeOpened, which settles readBack. Emptying the key otherwise keeps one from
// an earlier picture from surviving.
void TellCacheKey(QByteArray* cacheKey, bool readBack, QIODevice& file, QSize maxSize)
{
    if (cacheKey)
        *cacheKey = readBack ? platform::PictureCacheKey(file, maxSize) : QByteArray();
}

} // namespace

bool DecodePicture(QSize maxSize, BitmapSlot& slot, const QString& devicePath, QByteArray* cacheKey)
{
    const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(devicePath);
    // The caller's cacheKey keeps its old value here too.
    if (!file)
        return false;
    bool readBack = false;
    FillSlot(slot, DecodeOpened(*file, maxSize, true, &readBack));
    TellCacheKey(cacheKey, readBack, *file, maxSize);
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
        // A new QImage has undefined pixels until it is filled.
        fitted = QImage(size, QImage::Format_RGB32);
        fitted.fill(Qt::white);
    }
    slot = std::make_shared<const QImage>(std::move(fitted));
}

std::optional<ButtonPicture> PrepareFileForButton(const PictureFile& picture, quint32 keyColour, QSize buttonSize,
                                                  bool* readBack, QByteArray* cacheKey)
{
    // Both outputs are reset before the first return, so they hold on failure as well.
    if (readBack)
        *readBack = false;
    if (cacheKey)
        cacheKey->clear();
    const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(picture.devicePath);
    if (!file)
        return std::nullopt;
    // An opened file with no area to fill gives an empty picture, not nullopt, which is kept for a
    // file that did not open.
    if (buttonSize.isEmpty())
        return ButtonPicture();
    // Names what shapes the result besides the file and maxSize: 120 x 40 with key colour 0xff00ff
    // gives "button 120x40 key ff00ff".
    const QByteArray use = "button " + QByteArray::number(buttonSize.width()) + "x"
                           + QByteArray::number(buttonSize.height()) + " key " + QByteArray::number(keyColour, 16);
    if (std::optional<platform::PreparedPicture> cached = platform::FindCachedPrepared(*file, picture.maxSize, use)) {
        if (readBack)
            *readBack = true;
        if (cacheKey)
            *cacheKey = platform::PreparedPictureCacheKey(*file, picture.maxSize, use);
        return ButtonPicture{std::move(cached->image), cached->offset};
    }
    // A whole picture cached by DecodePicture for the same maxSize can still serve here, but
    // readBack stays false, as it speaks only of the prepared part.
    const ButtonPicture prepared = PrepareForButton(DecodeOpened(*file, picture.maxSize, false), keyColour, buttonSize);
    if (!prepared.image.isNull())
        platform::CachePrepared(*file, picture.maxSize, use, platform::PreparedPicture{prepared.image, prepared.offset});
    return prepared;
}

std::optional<ButtonPicture> ReadBackButtonPicture(const QByteArray& cacheKey)
{
    std::optional<platform::PreparedPicture> cached = platform::FindCachedPreparedByKey(cacheKey);
    // On nullopt CSkinButton::Prepare falls back to its slot.
    if (!cached)
        return std::nullopt;
    return ButtonPicture{std::move(cached->image), cached->offset};
}
