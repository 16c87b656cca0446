#pragma once
// The button layout editor's work apart from its window: the lists it
// offers, the arithmetic of its steps, the key colours around its run, and
// which values its Save writes into the skin store. No widget here; the
// dialog (ButtonLayoutDlg.h) turns touches into these calls.

#include "controls/Picture.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class CIniStore;

// The actions the editor offers, in the order of its list: a plain table.
// "RETURN", which the dispatcher also takes, is not offered. "DAYNIGHT"
// works while the skins follow the sun ("DayNight"/"Mode" not "Off"); it
// is offered always, so a skin can carry it before the mode is switched on.
// The volume and brightness steps follow it.
inline constexpr std::array kLayoutActionNames = {
    "IMAGEVIEW", "TASKMAN", "TASKBAR",  "CALENDAR", "CLOCK",    "CONFIG",
    "EXIT",      "NAVIGATION", "MOVIE", "MP3",      "PROGRAM",  "GAME",
    "SYSTEM",    "GPSTIME", "CHGBGND",  "NEXTBGND", "PREVBGND", "DAYNIGHT",
    "VOLUP",     "VOLDOWN", "MUTE",     "BRIGHTUP", "BRIGHTDOWN",
};

// A step never makes a button narrower or lower than leastSide pixels (the
// editor gives a finger's touch; one already smaller stays as it is), and a
// move keeps at least this much of it on the screen, with its top-left
// corner never above or left of the screen: a skin file cannot hold a
// negative position, and a button that a finger cannot touch in edit mode
// cannot be edited again.

// The rectangle moved by direction (each axis -1, 0 or +1) times step,
// kept on a screen of the given size as above.
QRect MovedButtonRect(const QRect& rect, QPoint direction, int step, QSize screen, int leastSide);
// The rectangle with its width and height changed by direction times step;
// the top-left corner stays.
QRect ResizedButtonRect(const QRect& rect, QPoint direction, int step, int leastSide);

// Where the editor's window goes so that it hides as little of its button
// as it can: the middle of the screen when that leaves the button free,
// else the middle of the left or right edge, the middle of the top edge or
// a top corner, whichever covers least of it (the first of them on a tie).
// No place along the bottom edge: a caption bar added by the window system
// would push the editor's lowest row off the screen.
QPoint LayoutEditorPlace(QSize screen, QSize editor, const QRect& button);

// "%d,%d,%d" of the red, green and blue of a device colour.
QString ColourText(quint32 colour);
// The colour text of a picture's top-left pixel ("Get"); none without a
// picture.
std::optional<QString> TopLeftColourText(const BitmapSlot& picture);

// The pictures a button may take among a folder's entries (names, or paths
// whose last component is the name): picture files whose names begin
// neither with "bg" nor with "background" in any letter case.
QStringList ButtonPictureNames(const QStringList& folderEntries);

// The skin's default transparent colour ("Main"/"DefTransColor"), grey
// when it is not a colour.
quint32 SkinDefaultTransColour(const CIniStore& skin);
// The key colour a button is drawn with while its editor is open: one that
// is not its own, so every pixel of its pictures shows.
quint32 EditingKeyColour(const CIniStore& skin, const QString& section);
// The key colour its "TransColor" gives it once the editor has closed.
quint32 StoredKeyColour(const CIniStore& skin, const QString& section);

// What the editor shows of a button; a list without a selection is none.
struct ButtonLayoutValues {
    QRect rect;                    // in the menu, which covers the screen
    QString action;                // the text of the action field
    std::optional<QString> upPicture;
    std::optional<QString> downPicture;
    bool downCleared = false;      // Del left the pressed picture list empty
    QString transColour;
    QString textColour;
    std::optional<QString> textSize;
    bool visible = false;          // the extra buttons' visible flag
};

// Writes the values of Save into the button's section, in this order:
// "Position" and "Size" always; "Action", the pictures and "TransColor"
// (picture buttons) or "TextColor" and "TextSize" (text buttons) only where
// they differ from what the editor opened with, so a value the editor
// could not show (an action it does not list, a picture that is not in the
// folder) and a key the skin does not hold stay as they were; "Visible"
// (extra buttons) where the flag differs from the stored one. After Del the
// pressed picture becomes the up picture in the file as on the screen: an
// empty "DownImageFile".
void StoreButtonLayout(CIniStore& skin, int index, const ButtonLayoutValues& opened, const ButtonLayoutValues& now);
