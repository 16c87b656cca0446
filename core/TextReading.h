#pragma once
// Which encoding the bytes of a settings file without a byte-order mark are
// read in: the device's code page, as the device writes them, or UTF-8, as
// editors on a PC or on Linux write them.
//
// Valid UTF-8 is not enough to tell: in code page 949 many Hangul syllables
// and Hanja ("천체", "창") are byte pairs that are valid UTF-8 too, and there
// they read as Latin, Greek or Cyrillic letters ("õü", "â"). So when both
// readings decode every byte, each reading is weighed by the bytes it spends
// on characters of everyday East Asian text that the code page's core set
// holds (KS X 1001 for 949: its Hangul syllables, Hanja, CJK punctuation,
// kana and full-width forms). A misread file spends few bytes on them: a
// code-page text misread as UTF-8 gives Latin supplements and stray
// symbols, a UTF-8 text misread as 949 gives the rare extension syllables
// outside the core set. A tie goes to UTF-8. For a single-byte code page the
// core set is empty and valid UTF-8 with multi-byte characters is UTF-8.

#include <QByteArray>
#include <QList>
#include <QString>

namespace text_reading {

struct Readings {
    bool multiByte = false;     // some byte is beyond ASCII
    bool utf8Valid = false;     // every byte decodes as UTF-8
    bool codePageClean = false; // every byte decodes in the code page
    int utf8Weight = 0;         // bytes of core East Asian characters, read as UTF-8
    int codePageWeight = 0;     // the same, read in the code page
};

Readings Weigh(const QByteArray& bytes, int codePage);

// True when the bytes are to be read as UTF-8 rather than in the code page.
bool ReadAsUtf8(const Readings& readings);
inline bool ReadAsUtf8(const QByteArray& bytes, int codePage) { return ReadAsUtf8(Weigh(bytes, codePage)); }

// One character of a code page's core set and its two bytes.
struct CoreCharacter {
    QByteArray bytes;
    QString text;
};
// The core set in the order of its bytes: each pair 0xA1-0xFE x 0xA1-0xFE
// that the code page decodes to one character.
QList<CoreCharacter> CoreCharacters(int codePage);

// Whether the code page writes the character as two bytes from 0xA1 to 0xFE
// each (its core double-byte set: KS X 1001 for 949, GB 2312 for 936).
bool InCoreSet(char32_t c, int codePage);

// Hangul, Hanja and the other letters and marks of Chinese, Japanese and
// Korean text, with their punctuation and full-width forms.
bool IsEastAsian(char32_t c);

} // namespace text_reading
