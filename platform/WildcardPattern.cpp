#include "platform/WildcardPattern.h"

#include <QChar>
#include <QVarLengthArray>

namespace platform::fs {

namespace {

// Beyond the last code point, so no character is taken for them.
constexpr char32_t kAnyRun = 0xFFFFFFFF;
constexpr char32_t kAnyOne = 0xFFFFFFFE;

// Calls take(c) for each character of text, folded; false when the text
// holds half of a surrogate pair.
template <typename Take>
bool ForEachFolded(const QString& text, Take take)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= size || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
        take(c);
    }
    return true;
}

} // namespace

WildcardPattern::WildcardPattern(const QString& pattern)
{
    const QString p = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    valid_ = ForEachFolded(p, [this](char32_t c) {
        if (c == U'*') {
            // A run of stars is one star.
            if (pattern_.empty() || pattern_.back() != kAnyRun)
                pattern_.push_back(kAnyRun);
        } else {
            pattern_.push_back(c == U'?' ? kAnyOne : QChar::toCaseFolded(c));
        }
    });
}

bool WildcardPattern::Matches(const QString& name) const
{
    if (!valid_)
        return false;
    QVarLengthArray<char32_t, 256> text;
    if (!ForEachFolded(name, [&text](char32_t c) { text.append(QChar::toCaseFolded(c)); }))
        return false;

    // Greedy, going back only to the last star: a later star can cover
    // whatever an earlier one would have, so nothing before it is tried
    // again.
    const qsizetype patternSize = qsizetype(pattern_.size());
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype star = -1; // the last star passed, and where its run ends
    qsizetype starEnd = 0;
    while (t < text.size()) {
        if (p < patternSize && pattern_[p] != kAnyRun && (pattern_[p] == kAnyOne || pattern_[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < patternSize && pattern_[p] == kAnyRun) {
            star = p++;
            starEnd = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++starEnd;
        } else {
            return false;
        }
    }
    while (p < patternSize && pattern_[p] == kAnyRun)
        ++p;
    return p == patternSize;
}

} // namespace platform::fs
