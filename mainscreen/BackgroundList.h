#pragma once
// The background list of the main screen as plain text work: which folder
// entries are backgrounds, their sorted insertion (without regard to case),
// the 256-name limit, and stepping back and forth from the current one.
// Names of the shared background folder carry a leading "▶".

#include <QString>
#include <QStringList>
#include <optional>

extern const QChar kSharedBackgroundMark; // U+25B6

// A name ending in ".bmp", ".jpg", ".gif" or ".png" in any letter case:
// the pictures the skin's lists offer.
bool IsPictureName(const QString& name);

// Once the list holds this many names, a folder's enumeration stops.
constexpr int kBackgroundListLimit = 256;

// Adds the backgrounds among one folder's entries (in enumeration order).
// Skin folder entries must be named "bg*" or "background*"; shared ones
// get the mark, but are placed by their name without it.
void AddBackgroundNames(QStringList& list, const QStringList& folderEntries, bool shared);

QStringList MakeBackgroundList(const QStringList& skinFolderEntries, const QStringList& sharedFolderEntries);

// The entry to show before or after the current background; none when
// nothing is to be shown.
std::optional<QString> PreviousBackground(const QStringList& list, const QString& current);
std::optional<QString> NextBackground(const QStringList& list, const QString& current);

// Timer 6's length for "BgndChangeTime" minutes; 0 or less counts as one
// minute, and the value never grows beyond what a timer can hold.
int RotationIntervalMs(int minutes);
