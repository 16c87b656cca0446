#pragma once
// The first rows of a PNG, decoded as Qt's own PNG reader decodes the whole
// picture (the same QImage format, colour table and pixel values), without
// reading the file any further. A button shows only the top of its picture,
// and the rows below it are most of the work of a full-screen picture.
//
// It does not scale, does not convert to the screen's format and keeps no
// text or colour space of the file: the caller does what it does with the
// whole picture on these rows.

#include <QImage>
#include <QSize>
#include <optional>

class QIODevice;

// What a PNG's header says, read without consuming it.
struct PngHeader {
    bool valid = false; // a PNG signature followed by an image header
    QSize size;
    bool interlaced = false;
};
PngHeader PeekPngHeader(QIODevice& device);

struct PngTopRows {
    QImage rows;        // the picture's first rows, in the format Qt's reader gives
    QSize pictureSize;  // the whole picture's size
};

// Reads the first `rows` rows (all of them when the picture has fewer) from
// the device's current position. None for an interlaced picture (its first
// rows are complete only after the last pass), a file that is not a PNG, or
// one that fails to decode before the last row asked for; the device is left
// wherever reading stopped.
std::optional<PngTopRows> ReadPngTopRows(QIODevice& device, int rows);
