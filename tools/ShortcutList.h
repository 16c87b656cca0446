#pragma once
// The shortcut browser's logic without a window: the three categories, the
// sorted list of shortcut file names, which name each of the twelve slots
// shows, the paging state, deleted entries and the text of a new shortcut.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What a category selects: the window title, the folder under the data
// folder and the icon of its slots. Any text other than "Programs" and
// "Games" is the "System" category.
struct ShortcutCategoryLook {
    QString title;
    QString folder; // "\Programs\", "\Games\" or "\System\"
    int slotIconId;
};
ShortcutCategoryLook LookOfCategory(const QString& category);

constexpr int kMaxShortcuts = 100;
constexpr int kSlotsPerPage = 12;

// The name a deleted shortcut leaves in the list while the screen is open,
// and the caption its slot shows.
inline constexpr QLatin1String kDeletedEntry{"Deleted....lnk"};
inline constexpr QLatin1String kDeletedCaption{"Deleted..."};

// The first kMaxShortcuts names found, each inserted before the first
// entry that compares greater without regard to case: ascending order,
// equal names after their earlier equals.
QStringList SortedShortcuts(const QStringList& found);

// The caption of the slot (0 to 11) on the page starting at offset: its
// entry without the last four characters (".lnk"); empty past the list's
// end or for an empty entry.
QString SlotCaption(const QStringList& list, int offset, int slot);

// Replaces each entry whose name before its extension is caption (exact
// comparison; the ".lnk" may be in any case) by kDeletedEntry.
void MarkDeleted(QStringList& list, const QString& caption);

// Paging through the list twelve at a time.
struct ShortcutPaging {
    int offset = 0; // index of the entry in slot 1, a multiple of 12
    int page = 1;   // shown in the page label

    // Both do nothing (and return false) at the end they move towards.
    bool Next(int listSize);
    bool Prev();
    bool PrevEnabled() const { return offset >= kSlotsPerPage; }
    bool NextEnabled(int listSize) const { return offset + kSlotsPerPage < listSize; }
    QString Label() const { return QString::asprintf("-%d-", page); }
};

// The shortcut file name for a chosen program file: its name with the last
// three characters replaced by "lnk" ("Notepad.exe" -> "Notepad.lnk").
QString ShortcutNameFor(const QString& programFileName);

// The text of a shortcut in the quoted form the launcher reads: the
// character count of the command line, "#", then the target in double
// quotes ("27#"\Storage Card\Tools\x.exe"").
QString ShortcutText(const QString& target);

// The bytes of a new shortcut file for the target, in the given code page;
// nothing when the launcher would not read the same target back: a quote in
// the path would end the quoted target early, a character the code page
// cannot hold (or holds only composed, as for decomposed Hangul) would name
// another file, and a file longer than the launcher reads would be cut short.
std::optional<QByteArray> ShortcutFileBytes(const QString& target, int codePage);
