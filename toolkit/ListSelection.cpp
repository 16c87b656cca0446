#include "toolkit/ListSelection.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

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

void AddStrings(QComboBox& list, const QStringList& texts)
{
    if (!IsSorted(list)) {
        list.addItems(texts);
        return;
    }
    // A stable sort of the old entries followed by the new ones puts each
    // new entry after every entry that does not sort after it, as AddString.
    struct Entry {
        QString text;
        bool selected;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(list.count() + texts.size()));
    for (int i = 0; i < list.count(); ++i)
        entries.push_back({list.itemText(i), i == list.currentIndex()});
    for (const QString& text : texts)
        entries.push_back({text, false});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(qsizetype(entries.size()));
    int selected = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        sorted << entries[i].text;
        if (entries[i].selected)
            selected = int(i);
    }
    const QSignalBlocker quiet(list);
    list.clear();
    list.addItems(sorted);
    list.setCurrentIndex(selected);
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
