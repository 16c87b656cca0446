/*
 * Keeps a null text and an empty one apart: the first has no buffer, the second a buffer holding
 * just the terminator. Set records the new length, has Reserve find room, then copies.
 */
#include "controls/NameString.h"

#include <algorithm>

namespace {

// Room a growing buffer keeps beyond the length that made it grow.
constexpr quint32 kGrowthRoom = 16;

} // namespace

CNameString::CNameString(const QString& text)
{
    Set(text);
}

CNameString::~CNameString() = default;

void CNameString::Set(const QString& text)
{
    if (text.isNull()) {
        length = 0;
        buffer.reset();
        capacity = 0;
        return;
    }
    length = quint32(text.size());
    Reserve(length);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, buffer.get());
    buffer[length] = u'\0';
}

bool CNameString::Reserve(quint32 n)
{
    if (buffer && capacity >= n + 1)
        return true;
    // A 5-character text gets 21 units, enough for later ones of up to 20. The copy below spans
    // the old capacity, not length, which Set may already have raised past the old buffer.
    const quint32 grown = n + kGrowthRoom;
    auto larger = std::make_unique<char16_t[]>(grown); // zero-filled
    if (buffer)
        std::copy_n(buffer.get(), capacity, larger.get());
    buffer = std::move(larger);
    capacity = grown;
    return true;
}

bool CNameString::Equals(const QString& text) const
{
    if (!buffer)
        return text.isNull() || text.isEmpty();
    return QStringView(buffer.get(), qsizetype(length)).compare(text, Qt::CaseInsensitive) == 0;
}

QString CNameString::Text() const
{
    return buffer ? QString::fromUtf16(buffer.get(), qsizetype(length)) : QString();
}
