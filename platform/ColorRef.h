/*
 * Packs and unpacks the device's colour values, with red in the lowest byte; alpha and the bits
 * above the blue byte are dropped.
 */
#pragma once
// The device's 32-bit colour values: red + 256 * green + 65536 * blue.

#include <QColor>
#include <QtGlobal>

namespace platform {

inline QColor ToQColor(quint32 ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

inline quint32 FromQColor(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

inline constexpr quint32 Rgb(int r, int g, int b)
{
    // The masks keep 256 from spilling into the next channel: it becomes 0.
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

} // namespace platform
