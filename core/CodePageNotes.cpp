/*
 * Keeps one derived-data record per path, written by Note and checked by Noted. Both get the
 * record's name from NoteName and the digest from Digest, so changing either function orphans the
 * records already stored.
 */
#include "core/CodePageNotes.h"

#include "platform/DerivedData.h"

#include <QCryptographicHash>
#include <QList>

namespace code_page_notes {

namespace {

// Device paths name the same file in any letter case.
QString NoteName(const QString& path)
{
    const QByteArray key = QCryptographicHash::hash(path.toCaseFolded().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("text-") + QString::fromLatin1(key.toHex());
}

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

void Note(const QString& path, const QByteArray& bytes, int codePage)
{
    platform::WriteDerivedData(NoteName(path), QByteArray::number(codePage) + ' ' + Digest(bytes) + '\n');
}

std::optional<int> Noted(const QString& path, const QByteArray& bytes)
{
    const std::optional<QByteArray> note = platform::ReadDerivedData(NoteName(path));
    if (!note)
        return std::nullopt;
    const QList<QByteArray> fields = note->trimmed().split(' ');
    bool number = false;
    const int codePage = fields.value(0).toInt(&number);
    // The size test comes first, so fields[1] is read only when it exists. A record "949 ab12"
    // counts only if "ab12" is the digest of these bytes.
    if (fields.size() != 2 || !number || fields[1] != Digest(bytes))
        return std::nullopt;
    return codePage;
}

} // namespace code_page_notes
