#pragma once
// A picture holder for the slide show: it keeps one decoded picture with the
// device path it came from, skips decoding when asked for the path it
// already holds (without regard to letter case), and draws the picture at
// its own size or stretched.
//
// Pictures up to the decode bound (10000 x 10000 pixels unless the owner
// names a smaller one) are kept at full size; larger ones are scaled down
// inside it, a JPEG decoded at a reduced scale right away. A holder made
// for one screen size therefore never holds a photo at full size. Files
// claiming more than the decoder's bound are refused (see PictureReader.h).

#include "controls/NameString.h"

#include <QImage>
#include <QSize>

class QPainter;

class CSkinImage {
public:
    static constexpr int kMaxSide = 10000;

    explicit CSkinImage(QSize decodeBound = QSize(kMaxSide, kMaxSide));
    virtual ~CSkinImage();
    CSkinImage(const CSkinImage&) = delete;
    CSkinImage& operator=(const CSkinImage&) = delete;

    // Decodes the picture of a device path. True when it is held afterwards
    // (at once when the same path is held already). False when the file
    // cannot be opened or does not decode; the previous picture and its path
    // are kept then.
    bool Load(const QString& devicePath);
    // Draws the picture at (x, y): its own size for width and height -1,
    // else stretched to width x height. Always true.
    bool Draw(QPainter& painter, int x, int y, int width, int height) const;
    bool IsLoaded() const { return !picture.isNull(); }

    const CNameString& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    const QImage& Picture() const { return picture; }

private:
    CNameString name;
    QSize decodeBound;
    int height = 0;
    int width = 0;
    QImage picture;
    // The picture stretched for the last size drawn; the slide show draws
    // one size over and over, so repainting is a plain copy.
    mutable QImage stretched;
};
