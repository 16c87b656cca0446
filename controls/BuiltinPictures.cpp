#include "controls/BuiltinPictures.h"

#include <QString>

#include <map>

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
    RegisterPictureResources();
    const QImage image(QStringLiteral(":/pictures/%1_%2.png").arg(QLatin1String(kind)).arg(id));
    return image.isNull() ? QImage() : image.convertToFormat(format);
}

} // namespace

QImage BuiltinBitmap(int id)
{
    // Decoded once each: the six Etc buttons share one picture, and a skin
    // reload asks for them all again. They are small and never change.
    static std::map<int, QImage> decoded;
    const auto known = decoded.find(id);
    if (known != decoded.end())
        return known->second;
    return decoded.emplace(id, LoadBuiltin("bitmap", id, QImage::Format_RGB32)).first->second;
}

QImage BuiltinIcon(int id)
{
    return LoadBuiltin("icon", id, QImage::Format_ARGB32_Premultiplied);
}
