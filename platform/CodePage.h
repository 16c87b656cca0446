#pragma once
// Conversion between UTF-16 text and the device's multibyte code pages
// (949 for Korean, and the profile's ANSI code page), done with iconv.

#include <QByteArray>
#include <QString>

namespace platform::codepage {

constexpr int kKorean = 949;

// The ANSI code page of the current device's profile.
int Ansi();

// Decodes bytes; invalid sequences become U+FFFD, never a crash.
QString Decode(const QByteArray& bytes, int codePage);

// Encodes text after composing each character with the combining marks
// (or conjoining Hangul jamo) that follow it; characters the code page
// cannot hold become "?".
QByteArray Encode(const QString& text, int codePage);

} // namespace platform::codepage
