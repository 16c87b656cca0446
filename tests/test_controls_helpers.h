#pragma once
// Pictures the controls tests draw with.

#include "controls/Picture.h"

#include <QColor>
#include <QImage>

inline QImage Solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A smooth picture whose every pixel tells where it is, at any size.
inline QImage Gradient(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
    return image;
}

// A picture whose pixels up to 256 x 256 all differ: (x, y) is red x,
// green y.
inline QImage MenuBackground(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    return image;
}

inline BitmapSlot SlotOf(const QImage& image)
{
    return std::make_shared<const QImage>(image);
}
