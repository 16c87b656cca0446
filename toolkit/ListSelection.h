#pragma once
// Selecting a stored value in a list (drop-down list, combo box, list box):
// the first entry, searching from the first, whose text begins with the
// value without regard to letter case becomes the selection. An empty
// value, or one that no entry begins with, leaves the selection as it was
// (none when the screen opens: lists built from a template start without
// one). So "1" selects "1" ahead of "10", and "4" selects nothing in
// "1, 2, 3, 5".
//
// Lists whose template carries the style word "sort" keep their entries
// sorted without regard to case; AddString puts a new entry in its place.

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QWidget;

namespace platform {

// The index of the entry the value selects, or -1.
int FindEntryStartingWith(const QStringList& entries, const QString& value);

// Selects the entry the value names; its index, or -1 with the selection
// left as it was.
int SelectString(QComboBox& list, const QString& value);
int SelectString(QListWidget& list, const QString& value);

// Appends an entry, or inserts it in its sorted place in a sorted list;
// returns its index. The selection stays on the entry it was on.
int AddString(QComboBox& list, const QString& text);
int AddString(QListWidget& list, const QString& text);
// Adds many entries as AddString would one by one, in one pass over the
// list (a folder of thousands of names fills a sorted list at once).
void AddStrings(QComboBox& list, const QStringList& texts);

// Marks a combo box or list box as sorted (the template's "sort"), before
// its first entry is added.
void SetSorted(QWidget& list);

// A list that starts without a selection and keeps none until one is chosen,
// also when its first entries are added.
void StartWithoutSelection(QComboBox& list);

} // namespace platform
