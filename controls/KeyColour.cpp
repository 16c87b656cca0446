#include "controls/KeyColour.h"

#include "platform/ColorRef.h"

#include <QRect>

namespace {

QRgb KeyRgb(const QImage& picture, quint32 keyColour)
{
    const quint32 key = ResolveKeyColour(picture, keyColour);
    return qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF)) & 0x00FFFFFFu;
}

// Turns an opaque picture into one whose key pixels are transparent. The
// alpha a converted pixel may carry is ignored: pictures are opaque.
QImage KeyOut(QImage prepared, QRgb keyRgb)
{
    prepared = std::move(prepared).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = prepared.width();
    for (int y = 0; y < prepared.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(prepared.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = (line[x] & 0x00FFFFFFu) == keyRgb ? 0u : (line[x] | 0xFF000000u);
    }
    return prepared;
}

} // namespace

quint32 ResolveKeyColour(const QImage& picture, quint32 keyColour)
{
    if (keyColour != AutoKeyColour)
        return keyColour & 0x00FFFFFFu;
    if (picture.isNull())
        return 0;
    return platform::FromQColor(picture.pixelColor(0, 0));
}

QImage MakeKeyTransparent(const QImage& picture, quint32 keyColour)
{
    if (picture.isNull())
        return QImage();
    return KeyOut(picture, KeyRgb(picture, keyColour));
}

ButtonPicture PrepareForButton(const QImage& picture, quint32 keyColour, QSize buttonSize)
{
    ButtonPicture prepared;
    if (picture.isNull() || buttonSize.isEmpty())
        return prepared;
    const int w = buttonSize.width(), h = buttonSize.height();
    prepared.offset = QPoint(w > picture.width() ? (w - picture.width()) / 2 : 0,
                             h > picture.height() ? (h - picture.height()) / 2 : 0);
    const QRect shown = QRect(QPoint(0, 0), picture.size()) & QRect(QPoint(0, 0), buttonSize);
    // copy() of the whole picture would be a deep copy too; only the part
    // shown is converted.
    prepared.image = KeyOut(shown.size() == picture.size() ? picture : picture.copy(shown), KeyRgb(picture, keyColour));
    return prepared;
}
