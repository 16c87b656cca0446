#include "platform/ListSelection.h"

#include <QComboBox>
#include <QListWidget>

namespace platform {

namespace {

const char* const kSortedProperty = "vorndekSorted";

bool IsSorted(const QObject& list)
{
    return list.property(kSortedProperty).toBool();
}

// The place of a new entry in a sorted list: after every entry that does
// not sort after it, so equal entries keep the order they were added in.
int SortedPlace(const QStringList& entries, const QString& text)
{
    int place = 0;
    while (place < entries.size() && QString::compare(entries[place], text, Qt::CaseInsensitive) <= 0)
        ++place;
    return place;
}

QStringList Entries(const QComboBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

QStringList Entries(const QListWidget& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.item(i)->text();
    return entries;
}

} // namespace

int FindEntryStartingWith(const QStringList& entries, const QString& value)
{
    if (value.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(value, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int SelectString(QComboBox& list, const QString& value)
{
    const int index = FindEntryStartingWith(Entries(list), value);
    if (index >= 0)
        list.setCurrentIndex(index);
    return index;
}

int SelectString(QListWidget& list, const QString& value)
{
    const int index = FindEntryStartingWith(Entries(list), value);
    if (index >= 0)
        list.setCurrentRow(index);
    return index;
}

int AddString(QComboBox& list, const QString& text)
{
    const int place = IsSorted(list) ? SortedPlace(Entries(list), text) : list.count();
    list.insertItem(place, text);
    return place;
}

int AddString(QListWidget& list, const QString& text)
{
    const int place = IsSorted(list) ? SortedPlace(Entries(list), text) : list.count();
    list.insertItem(place, text);
    return place;
}

void SetSorted(QWidget& list)
{
    list.setProperty(kSortedProperty, true);
}

void StartWithoutSelection(QComboBox& list)
{
    // Qt selects the first entry added to an empty box unless the box has a
    // text to show without a selection; a blank one keeps the box empty.
    if (list.placeholderText().isEmpty())
        list.setPlaceholderText(QStringLiteral(" "));
    list.setCurrentIndex(-1);
}

} // namespace platform
