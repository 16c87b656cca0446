#pragma once
// The picture decoder: turns the data of a ".bmp", ".jpg", ".gif" or ".png"
// file into a picture ready for the screen (QImage::Format_RGB32). It reads
// the data through the device in the pieces the format's reader asks for and
// never holds the file whole. Only the first frame of an animation is kept;
// transparent parts of a picture come out white.

#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <optional>

class QIODevice;

// The largest picture, in pixels, that is decoded at all (10000 x 10000).
// A file that claims more is refused before anything of its size is
// allocated, as a file that does not decode: such a header is either
// corrupt or built to exhaust memory.
constexpr qint64 kMaxPicturePixels = 10000LL * 10000LL;

// How many screens' worth of pixels one decode may allocate: a phone's
// 12-megapixel photo (4032 x 3024) is 32 screens of 800 x 480, and 40
// leaves room for the other 12-megapixel shapes. A few kilobytes of PNG,
// GIF or BMP can claim far more; such a file is refused from its header.
constexpr qint64 kDecodeScreensAllowed = 40;

// The pixels one decode may allocate when its picture is to fit inside
// target: kDecodeScreensAllowed times the target, never more than
// kMaxPicturePixels; kMaxPicturePixels when target sets no limit.
qint64 DecodeBoundPixels(QSize target);

// Decodes the picture held by device. A picture larger than maxSize in
// either dimension is scaled down to fit inside it, keeping its proportions
// (a JPEG is decoded at a reduced scale right away, so a large photo never
// exists at full size). A maxSize that is not valid or empty sets no limit.
// Returns a null image when the data does not decode, is not one of the
// four formats, or would allocate more than DecodeBoundPixels(maxSize)
// while decoding (the decoder's own buffers count, such as a GIF's logical
// screen however small its frame, or the whole-picture coefficients of a
// progressive JPEG however small the scale it is read at).
QImage ReadPicture(QIODevice& device, QSize maxSize);

// The top-left part of the picture ReadPicture(device, maxSize) gives, no
// larger than `part` (smaller where the picture is), pixel for pixel, with
// the whole picture's size. A PNG that needs no scaling is decoded only
// down to the part's last row and only the part's columns are converted to
// the screen's format; any other picture is decoded whole. So a file
// damaged below the part gives the part, where the whole picture would not
// decode. A null part when the picture does not decode.
struct PicturePart {
    QImage part;
    QSize pictureSize;
};
PicturePart ReadPicturePart(QIODevice& device, QSize maxSize, QSize part);
// The part when it can be decoded without the rest of the picture (a PNG
// as above); none, with the device where it was, when the picture must be
// decoded whole. Unlike ReadPicture it touches nothing shared, so several
// threads may each read a picture of their own at once.
std::optional<PicturePart> ReadPicturePartAlone(QIODevice& device, QSize maxSize, QSize part);
