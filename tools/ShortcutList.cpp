/*
 * Turns the file names found for a category into what the browser's slots show, and a chosen
 * program path into the name and bytes of a shortcut file. The functions keep nothing between
 * calls: the caller owns the list and passes it in, and ShortcutPaging carries the offset that
 * SlotCaption adds to a slot number. A caption is an entry less its last four characters, which
 * lets MarkDeleted find the entry again from the caption alone.
 */
#include "tools/ShortcutList.h"

#include "core/FileLauncher.h"
#include "platform/CodePage.h"

#include <algorithm>

ShortcutCategoryLook LookOfCategory(const QString& category)
{
    if (category == QLatin1String("Programs"))
        return {QStringLiteral("Programs"), QStringLiteral("\\Programs\\"), 141};
    if (category == QLatin1String("Games"))
        return {QStringLiteral("Games"), QStringLiteral("\\Games\\"), 139};
    return {QStringLiteral("System"), QStringLiteral("\\System\\"), 141};
}

QStringList SortedShortcuts(const QStringList& found)
{
    QStringList list;
    for (const QString& name : found) {
        // The limit counts names in the order found, before sorting: a 101st name is left out even
        // if it would sort first.
        if (list.size() >= kMaxShortcuts)
            break;
        const auto greater = std::upper_bound(list.begin(), list.end(), name, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        list.insert(greater, name);
    }
    return list;
}

QString SlotCaption(const QStringList& list, int offset, int slot)
{
    const int index = offset + slot;
    if (index < 0 || index >= list.size() || list[index].isEmpty())
        return QString();
    return list[index].chopped(std::min<qsizetype>(4, list[index].size()));
}

void MarkDeleted(QStringList& list, const QString& caption)
{
    for (QString& entry : list) {
        if (entry.size() >= 4 && entry.chopped(4) == caption)
            entry = kDeletedEntry;
    }
}

bool ShortcutPaging::Next(int listSize)
{
    // With 24 entries offset 12 is the last page, since 12 + 12 is not below 24; a 25th entry
    // opens a third page.
    if (!NextEnabled(listSize))
        return false;
    offset += kSlotsPerPage;
    ++page;
    return true;
}

bool ShortcutPaging::Prev()
{
    if (offset <= 0)
        return false;
    offset -= kSlotsPerPage;
    --page;
    return true;
}

QString ShortcutNameFor(const QString& programFileName)
{
    return programFileName.chopped(std::min<qsizetype>(3, programFileName.size())) + QStringLiteral("lnk");
}

QString ShortcutText(const QString& target)
{
    const QString command = QLatin1Char('"') + target + QLatin1Char('"');
    // The count includes both quotes and is taken in characters, before encoding: a path of 25
    // gives 27.
    return QString::number(command.size()) + QLatin1Char('#') + command;
}

std::optional<QByteArray> ShortcutFileBytes(const QString& target, int codePage)
{
    if (target.contains(QLatin1Char('"')))
        return std::nullopt;
    const QString text = ShortcutText(target);
    const QByteArray bytes = platform::codepage::Encode(text, codePage);
    // The launcher reads the bytes back in the same code page: a character
    // the code page cannot hold ("?") or holds only in another form (Hangul
    // of conjoining jamo, composed while encoding) would name another file.
    if (bytes.size() > kMaxShortcutBytes || platform::codepage::Decode(bytes, codePage) != text)
        return std::nullopt;
    return bytes;
}
