#pragma once
// X11 compound text (ICCCM's COMPOUND_TEXT, ISO 2022 with escape
// sequences), the encoding older X programs such as xterm give their window
// titles in when a title holds more than Latin-1. Decoded: ASCII, the ISO
// 8859 right halves, the Korean, Chinese and Japanese double-byte sets, and
// UTF-8 segments. Bytes of a set not known here, and broken sequences,
// become U+FFFD; nothing is read beyond the text.

#include <QByteArray>
#include <QString>

namespace platform {

QString DecodeCompoundText(const QByteArray& text);

} // namespace platform
