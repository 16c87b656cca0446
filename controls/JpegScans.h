#pragma once
// What a JPEG decoder holds beside the picture it puts out. A JPEG whose
// picture arrives in one pass (one scan carrying every colour) is decoded
// a few lines at a time, at whatever scale is asked for. One that arrives
// in several passes (progressive, or one scan per colour) is decoded into
// a buffer of the whole picture's coefficients first: two bytes for every
// sample of every colour, at full size, however small the output. A few
// hundred bytes can claim a header that makes that buffer hundreds of
// megabytes.

#include <QByteArray>
#include <QtGlobal>

struct JpegPasses {
    bool known = false;       // the header up to the first scan was read
    bool wholePicture = false; // decoded through the whole-picture buffer
    qint64 bufferBytes = 0;   // that buffer's size; 0 for a one-pass JPEG
};

// Reads the markers at the start of head (the first bytes of a JPEG file)
// up to its first scan. A head that ends before the first scan is not
// known; a head that is not a JPEG, or has no frame header before its
// first scan, is known to need no buffer (the decoder refuses it).
// When known is false but the frame header was read, bufferBytes holds
// the whole-picture buffer the file would need if it were decoded so.
JpegPasses ReadJpegPasses(const QByteArray& head);
