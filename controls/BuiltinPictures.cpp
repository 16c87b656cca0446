#include "controls/BuiltinPictures.h"

#include "platform/PictureCache.h"

#include <QImageReader>
#include <QString>

#include <map>
#include <optional>

// Resources of a static library are registered by hand, once, at global
// scope (the macro declares a function that must not sit in a namespace).
static void RegisterPictureResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

namespace {

QImage LoadBuiltin(const char* kind, int id, QImage::Format format)
{
    if (id <= 0)
        return QImage();
    const QString name = QStringLiteral(":/pictures/%1_%2.png").arg(QLatin1String(kind)).arg(id);
    // A bitmap shown before comes from the picture cache: the first use of
    // the picture decoder costs more than all the menu's pictures.
    if (format == QImage::Format_RGB32) {
        if (std::optional<QImage> cached = platform::FindCachedBuiltin(name))
            return *cached;
    }
    RegisterPictureResources();
    // Named a PNG, the reader asks no image plugin whether it reads it.
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    const QImage converted = image.convertToFormat(format);
    if (format == QImage::Format_RGB32)
        platform::CacheBuiltin(name, converted);
    return converted;
}

// Decoded once each: they are small and never change, and the same ones
// are asked for again and again.
QImage LoadBuiltinOnce(std::map<int, QImage>& decoded, const char* kind, int id, QImage::Format format)
{
    const auto known = decoded.find(id);
    if (known != decoded.end())
        return known->second;
    return decoded.emplace(id, LoadBuiltin(kind, id, format)).first->second;
}

} // namespace

QImage BuiltinBitmap(int id)
{
    // The six Etc buttons share one picture, and a skin reload asks for
    // them all again.
    static std::map<int, QImage> decoded;
    return LoadBuiltinOnce(decoded, "bitmap", id, QImage::Format_RGB32);
}

QImage BuiltinIcon(int id)
{
    // Every opening of the shortcut page and the task manager shows them.
    static std::map<int, QImage> decoded;
    return LoadBuiltinOnce(decoded, "icon", id, QImage::Format_ARGB32_Premultiplied);
}
