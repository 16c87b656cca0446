/*
 * Merges picture names from the skin folder and the shared folder into one list and steps through
 * it, working on names alone. MakeBackgroundList adds the skin folder first, so its names claim
 * room under the limit before shared ones. The step functions look the current name up again at
 * each call instead of keeping a position, so a name no longer listed restarts at the first entry.
 */
#include "mainscreen/BackgroundList.h"

#include <algorithm>
#include <climits>

const QChar kSharedBackgroundMark(0x25B6);

namespace {

bool HasBackgroundPrefix(const QString& name)
{
    return name.startsWith(QLatin1String("bg"), Qt::CaseInsensitive)
           || name.startsWith(QLatin1String("background"), Qt::CaseInsensitive);
}

int FindCurrent(const QStringList& list, const QString& current)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].compare(current, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

void AddBackgroundNames(QStringList& list, const QStringList& folderEntries, bool shared)
{
    for (const QString& entry : folderEntries) {
        const QString name = entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
        if (!IsPictureName(name) || (!shared && !HasBackgroundPrefix(name)))
            continue;
        const auto greater = std::find_if(list.begin(), list.end(), [&](const QString& listed) {
            return listed.compare(name, Qt::CaseInsensitive) > 0;
        });
        list.insert(greater, shared ? kSharedBackgroundMark + name : name);
        if (list.size() >= kBackgroundListLimit)
            break;
    }
}

QStringList MakeBackgroundList(const QStringList& skinFolderEntries, const QStringList& sharedFolderEntries)
{
    QStringList list;
    AddBackgroundNames(list, skinFolderEntries, false);
    AddBackgroundNames(list, sharedFolderEntries, true);
    return list;
}

bool IsPictureName(const QString& name)
{
    static const QStringList extensions = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif"),
                                           QStringLiteral(".png")};
    return name.size() >= 4 && extensions.contains(name.right(4).toLower());
}

std::optional<QString> PreviousBackground(const QStringList& list, const QString& current)
{
    const int i = FindCurrent(list, current);
    if (i >= 1)
        return list[i - 1];
    // Stepping back from the first entry wraps to the last, but a single entry has no other to
    // offer and gives none.
    if (i == 0)
        return list.size() >= 2 ? std::optional<QString>(list.last()) : std::nullopt;
    return list.isEmpty() ? std::nullopt : std::optional<QString>(list.first());
}

std::optional<QString> NextBackground(const QStringList& list, const QString& current)
{
    const int i = FindCurrent(list, current);
    // The remainder wraps from the last entry to the first; a list of one gives that same entry
    // again.
    if (i >= 0)
        return list[(i + 1) % list.size()];
    return list.isEmpty() ? std::nullopt : std::optional<QString>(list.first());
}

int RotationIntervalMs(int minutes)
{
    // Clamping before multiplying keeps the product within an int: at most 35791 minutes, or
    // 2147460000 ms.
    return std::clamp(minutes, 1, INT_MAX / 60000) * 60000;
}
