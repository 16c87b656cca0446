#include "controls/JpegScans.h"

#include <algorithm>

namespace {

int BigEndian16(const QByteArray& data, qsizetype at)
{
    return (int(quint8(data[at])) << 8) | int(quint8(data[at + 1]));
}

// Frame header markers: SOF0 to SOF15 without DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Progressive frames: SOF2, SOF6, SOF10, SOF14.
bool IsProgressive(int marker)
{
    return (marker & 0x03) == 0x02;
}

qint64 RoundUp(qint64 value, qint64 step)
{
    return (value + step - 1) / step * step;
}

qint64 DivideUp(qint64 value, qint64 by)
{
    return (value + by - 1) / by;
}

// The coefficient buffer of a frame header's payload (after its length):
// per colour, its 8 x 8 blocks at its sampling, rounded up to whole
// groups of its sampling factors, 64 coefficients of two bytes each.
qint64 CoefficientBytes(const QByteArray& head, qsizetype payload, qsizetype end, int* colours)
{
    *colours = 0;
    if (end - payload < 6)
        return 0;
    const qint64 height = BigEndian16(head, payload + 1);
    const qint64 width = BigEndian16(head, payload + 3);
    const int count = quint8(head[payload + 5]);
    if (end - payload < 6 + 3 * qsizetype(count))
        return 0;
    int maxH = 1, maxV = 1;
    for (int c = 0; c < count; ++c) {
        const int factors = quint8(head[payload + 6 + 3 * c + 1]);
        maxH = std::max(maxH, factors >> 4);
        maxV = std::max(maxV, factors & 0x0F);
    }
    qint64 bytes = 0;
    for (int c = 0; c < count; ++c) {
        const int factors = quint8(head[payload + 6 + 3 * c + 1]);
        const int h = std::max(1, factors >> 4), v = std::max(1, factors & 0x0F);
        const qint64 across = RoundUp(DivideUp(width * h, 8LL * maxH), h);
        const qint64 down = RoundUp(DivideUp(height * v, 8LL * maxV), v);
        bytes += across * down * 64 * 2;
    }
    *colours = count;
    return bytes;
}

} // namespace

JpegPasses ReadJpegPasses(const QByteArray& head)
{
    JpegPasses passes;
    if (head.size() < 2)
        return passes;
    if (quint8(head[0]) != 0xFF || quint8(head[1]) != 0xD8) {
        passes.known = true;
        return passes;
    }
    bool progressive = false;
    bool framed = false;
    int colours = 0;
    qsizetype at = 2;
    for (;;) {
        // Fill bytes may stand before a marker.
        while (at + 1 < head.size() && quint8(head[at]) == 0xFF && quint8(head[at + 1]) == 0xFF)
            ++at;
        if (at + 4 > head.size())
            break;
        if (quint8(head[at]) != 0xFF) {
            passes.known = true; // not a marker where one must be: the decoder refuses it
            passes.bufferBytes = 0;
            return passes;
        }
        const int marker = quint8(head[at + 1]);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9) { // end of picture before any scan
            passes.known = true;
            passes.bufferBytes = 0;
            return passes;
        }
        const int length = BigEndian16(head, at + 2);
        const qsizetype payload = at + 4;
        const qsizetype end = at + 2 + length;
        if (IsFrameHeader(marker)) {
            if (end > head.size())
                break;
            framed = true;
            progressive = IsProgressive(marker);
            passes.bufferBytes = CoefficientBytes(head, payload, end, &colours);
        } else if (marker == 0xDA) { // the first scan
            if (payload >= head.size())
                break;
            passes.known = true;
            passes.wholePicture = framed && (progressive || int(quint8(head[payload])) < colours);
            if (!passes.wholePicture)
                passes.bufferBytes = 0;
            return passes;
        }
        at = end;
    }
    // The head ended first: the frame header's buffer stays as a bound.
    return passes;
}
