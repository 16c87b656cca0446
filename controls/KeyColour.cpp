#include "controls/KeyColour.h"

#include "platform/ColorRef.h"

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
    const quint32 key = ResolveKeyColour(picture, keyColour);
    const QRgb keyRgb = qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF));

    QImage prepared = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < prepared.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(prepared.scanLine(y));
        for (int x = 0; x < prepared.width(); ++x) {
            // Pictures are opaque; the alpha of a converted pixel is ignored.
            line[x] = (line[x] & 0x00FFFFFFu) == (keyRgb & 0x00FFFFFFu) ? 0u : (line[x] | 0xFF000000u);
        }
    }
    return prepared;
}
