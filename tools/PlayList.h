#pragma once
// The media selection's logic without a window: which files of the movie
// folder count as media, the text of the play list in the PLS format
// (version 2) and the code page it is stored in. The screen only collects
// the ticked names and writes the bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

// At most this many media files are collected from the movie folder.
constexpr int kMaxMediaFiles = 100;

// The play list's name in the movie folder.
inline constexpr QLatin1String kPlayListName{"\\playlist.pls"};

// True when the name ends with one of the 22 media extensions, in any
// letter case (".avi", ".Mp3", ".divx", ".wm" ...). A bare "avi" is no
// media file. A name holding a line break is not listed either: the play
// list keeps one entry to a line, and such a name would split into a
// broken entry and a line the player reads as another one.
bool IsMediaFileName(const QString& name);

// The media files among the folder's names, in the order given, letter case
// unchanged, at most kMaxMediaFiles.
QStringList MediaFilesOf(const QStringList& folderNames);

// "[playlist]", then "File<k>=<name>" for each name from k = 1, then
// "NumberOfEntries=<n>" and "Version=2", every line ended by CR LF.
QString PlayListText(const QStringList& names);

// The code page of the play list: the device's ANSI code page when the
// program runs from "\Storage Card" exactly, otherwise 949 (Korean).
int PlayListCodePage(const QString& storageRoot);

// The play list of the names for a program under that storage root: the
// text in its code page, without a byte-order mark or a closing NUL, and
// the names it holds. A name whose bytes would not read back as the same
// name (a character the code page cannot hold, or holds only in another
// form, as decomposed Hangul) would make the player look for another file:
// it is left out. A long list is kept whole, whatever its length.
struct PlayListFile {
    QByteArray bytes; // empty when no name could be written
    QStringList written;
    QStringList leftOut;
};
PlayListFile MakePlayList(const QStringList& names, const QString& storageRoot);
