/*
 * Turns button pictures into copies that a plain blend can draw. The key is settled first as a
 * device colour, then reordered to match QRgb pixels, and one loop over the wanted part makes
 * matching pixels 0 and the rest opaque. Whole pictures and the parts cut for a button go through
 * that same loop.
 */
#include "controls/KeyColour.h"

#include "platform/ColorRef.h"

#include <QRect>

namespace {

// Device colours keep red in the low byte, QRgb in the third: 0x000000FF becomes 0x00FF0000. The
// alpha byte is cleared because the loop compares pixels without theirs.
QRgb KeyRgb(const QImage& picture, quint32 keyColour)
{
    const quint32 key = ResolveKeyColour(picture, keyColour);
    return qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF)) & 0x00FFFFFFu;
}

// The part of the picture inside `part` with its key pixels transparent
// and all others opaque, in one pass over the picture's lines. Pictures are
// opaque: whatever alpha a pixel of another format carries, after Qt's
// conversion, is ignored.
QImage KeyOut(const QImage& picture, const QRect& part, QRgb keyRgb)
{
    const QImage source = picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage prepared(part.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < part.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(part.y() + y)) + part.x();
        auto* to = reinterpret_cast<QRgb*>(prepared.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            to[x] = (from[x] & 0x00FFFFFFu) == keyRgb ? 0u : (from[x] | 0xFF000000u);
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
    return KeyOut(picture, picture.rect(), KeyRgb(picture, keyColour));
}

ButtonPicture PrepareForButton(const QImage& picture, quint32 keyColour, QSize buttonSize)
{
    return PreparePartForButton(picture, picture.size(), keyColour, buttonSize);
}

ButtonPicture PreparePartForButton(const QImage& part, QSize pictureSize, quint32 keyColour, QSize buttonSize)
{
    ButtonPicture prepared;
    if (part.isNull() || buttonSize.isEmpty())
        return prepared;
    const int w = buttonSize.width(), h = buttonSize.height();
    // A picture 50 wide on a button 101 wide starts at (101 - 50) / 2 = 25; one wider than the
    // button starts at 0 and loses its right side.
    prepared.offset = QPoint(w > pictureSize.width() ? (w - pictureSize.width()) / 2 : 0,
                             h > pictureSize.height() ? (h - pictureSize.height()) / 2 : 0);
    // The intersection with part.rect() keeps the loop from reading past the lines that part
    // really holds.
    const QRect shown = QRect(QPoint(0, 0), pictureSize) & QRect(QPoint(0, 0), buttonSize) & part.rect();
    prepared.image = KeyOut(part, shown, KeyRgb(part, keyColour));
    return prepared;
}
