#pragma once
// Conversion between UTF-16 text and the device's multibyte code pages
// (949 for Korean, and the profile's ANSI code page), done with iconv.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::codepage {

constexpr int kKorean = 949;
constexpr int kUtf8 = 65001;

// The ANSI code page of the current device's profile.
int Ansi();

// Whether the code page holds the ASCII characters under their own bytes,
// as iconv converts it, so that text in plain ASCII reads as it stands.
bool KeepsAscii(int codePage);

// Decodes bytes; invalid sequences become U+FFFD, never a crash. clean,
// when given, tells whether every byte decoded.
QString Decode(const QByteArray& bytes, int codePage, bool* clean = nullptr);
// Decodes each piece on its own, as Decode does, with one converter for
// all of them; clean, when given, holds one flag per piece.
QStringList DecodePieces(const QList<QByteArray>& pieces, int codePage, QList<bool>* clean = nullptr);

// Encodes text after composing each character with the combining marks
// (or conjoining Hangul jamo) that follow it; characters the code page
// cannot hold become "?". UTF-8 (kUtf8) takes the text as it stands.
QByteArray Encode(const QString& text, int codePage);
// Encodes each piece on its own, as Encode does, with one converter.
QList<QByteArray> EncodePieces(const QStringList& pieces, int codePage);

} // namespace platform::codepage
