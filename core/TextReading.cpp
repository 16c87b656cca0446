/*
 * Decides between two decodings of the same bytes by comparing how much core East Asian text each
 * one yields. Weigh fills a Readings in stages and returns as soon as one stage settles the
 * matter, and ReadAsUtf8 turns the result into the answer. The core set comes from putting each
 * candidate byte pair through the platform's decoder, and CoreSet keeps it per code page as flags
 * for quick lookup.
 */
#include "core/TextReading.h"

#include "platform/CodePage.h"

#include <QString>
#include <algorithm>
#include <map>
#include <vector>

namespace text_reading {

namespace {

constexpr int kFirstCoreByte = 0xA1;
constexpr int kLastCoreByte = 0xFE;

// The code page's core set over the Basic Multilingual Plane, found once.
const std::vector<bool>& CoreSet(int codePage)
{
    // References into a std::map survive later insertions, so a set handed out stays valid when
    // another code page is added.
    static std::map<int, std::vector<bool>> sets;
    auto found = sets.find(codePage);
    if (found != sets.end())
        return found->second;
    std::vector<bool> set(0x10000, false);
    for (const CoreCharacter& c : CoreCharacters(codePage))
        set[c.text[0].unicode()] = true;
    return sets.emplace(codePage, std::move(set)).first->second;
}

int CoreEastAsianCount(const QString& text, int codePage)
{
    int count = 0;
    // KS X 1001 also holds Greek and Cyrillic letters, so being in the core set is not enough and
    // IsEastAsian must agree.
    for (const char32_t c : text.toUcs4())
        count += c >= 0x80 && IsEastAsian(c) && InCoreSet(c, codePage) ? 1 : 0;
    return count;
}

} // namespace

QList<CoreCharacter> CoreCharacters(int codePage)
{
    QList<QByteArray> pairs;
    for (int lead = kFirstCoreByte; lead <= kLastCoreByte; ++lead) {
        for (int trail = kFirstCoreByte; trail <= kLastCoreByte; ++trail)
            pairs << (QByteArray(1, char(lead)) + char(trail));
    }
    QList<bool> clean;
    const QStringList texts = platform::codepage::DecodePieces(pairs, codePage, &clean);
    QList<CoreCharacter> set;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // One UTF-16 unit per pair is what lets CoreSet index its 65536 flags by text[0] alone.
        if (clean[i] && texts[i].size() == 1)
            set.push_back({pairs[i], texts[i]});
    }
    return set;
}

bool IsEastAsian(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF)     // Hangul jamo
           || (c >= 0x2E80 && c <= 0x30FF)  // CJK radicals, punctuation, kana
           || (c >= 0x3130 && c <= 0x318F)  // Hangul compatibility jamo
           || (c >= 0x3200 && c <= 0x9FFF)  // enclosed and compatibility forms, ideographs
           || (c >= 0xAC00 && c <= 0xD7A3)  // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF); // full-width and half-width forms
}

bool InCoreSet(char32_t c, int codePage)
{
    return c < 0x10000 && CoreSet(codePage)[c];
}

Readings Weigh(const QByteArray& bytes, int codePage)
{
    Readings readings;
    readings.multiByte = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    // Pure ASCII leaves utf8Valid false too, so ReadAsUtf8 answers with the code page.
    if (!readings.multiByte)
        return readings;
    const QString utf8 = platform::codepage::Decode(bytes, platform::codepage::kUtf8, &readings.utf8Valid);
    if (!readings.utf8Valid)
        return readings;
    const QString local = platform::codepage::Decode(bytes, codePage, &readings.codePageClean);
    if (!readings.codePageClean)
        return readings;
    // Every East Asian character of the core set takes three bytes in UTF-8
    // and two in a double-byte code page.
    readings.utf8Weight = 3 * CoreEastAsianCount(utf8, codePage);
    readings.codePageWeight = 2 * CoreEastAsianCount(local, codePage);
    return readings;
}

bool ReadAsUtf8(const Readings& readings)
{
    if (!readings.multiByte || !readings.utf8Valid)
        return false;
    // Four core characters as UTF-8 weigh 12 and win against five in the code page (10), but lose
    // to seven (14).
    return !readings.codePageClean || readings.utf8Weight >= readings.codePageWeight;
}

} // namespace text_reading
