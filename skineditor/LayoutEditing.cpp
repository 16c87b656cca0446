/*
 * Holds the layout editor's arithmetic and its exchange with the skin store, free of any dialog.
 * The geometry functions take a button's rectangle and return the stepped one, or a place for the
 * editor; the colour functions turn stored texts into key colours and pixels into texts.
 * StoreButtonLayout compares the values at opening with those at saving, so that apart from
 * position and size only real changes reach the store.
 */
#include "skineditor/LayoutEditing.h"

#include "controls/KeyColour.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/SkinLook.h"
#include "mainscreen/SkinOrder.h"
#include "platform/ColorRef.h"

#include <algorithm>

namespace {

// Where a left or top edge may go: never before the screen's edge, and no
// further than leaves leastSide of the button (or all of a smaller one)
// on the screen; a screen narrower than that leaves only the edge.
int KeptEdge(int edge, int length, int screenLength, int leastSide)
{
    // On a screen of 320 with a least side of 40, a button of 80 may start at 280 at most, and one
    // of 30 at 290, where it is still whole.
    const int last = std::max(0, screenLength - std::min(length, leastSide));
    return std::clamp(edge, 0, last);
}

int ResizedLength(int length, int change, int leastSide)
{
    if (change >= 0)
        return length + change;
    // With a least side of 40, a length of 50 shrunk by 30 stops at 40, while one of 30 shrunk by
    // 10 stays 30: shrinking must not make a small button grow.
    return std::max(length + change, std::min(length, leastSide));
}

// Background pictures lie in the same folder and are told apart by their first letters, in any
// case.
bool IsButtonPictureName(const QString& name)
{
    return IsPictureName(name) && !name.startsWith(QLatin1String("bg"), Qt::CaseInsensitive)
           && !name.startsWith(QLatin1String("background"), Qt::CaseInsensitive);
}

// An untouched default is not written, so a key missing from the skin stays missing.
void SetWhenChanged(CIniStore& skin, const QString& section, QLatin1String key, const QString& opened,
                    const QString& now)
{
    if (now != opened)
        skin.Set(section, key, now);
}

// A list's value is written only when one is selected and it is not the
// one the editor opened with.
void SetChosen(CIniStore& skin, const QString& section, QLatin1String key, const std::optional<QString>& opened,
               const std::optional<QString>& now)
{
    if (now && now != opened)
        skin.Set(section, key, *now);
}

} // namespace

// The size is kept and each axis is limited on its own: from x = 5, a step of 10 to the left ends
// at 0.
QRect MovedButtonRect(const QRect& rect, QPoint direction, int step, QSize screen, int leastSide)
{
    const QRect moved = rect.translated(direction * step);
    return QRect(KeptEdge(moved.x(), moved.width(), screen.width(), leastSide),
                 KeptEdge(moved.y(), moved.height(), screen.height(), leastSide), moved.width(), moved.height());
}

QRect ResizedButtonRect(const QRect& rect, QPoint direction, int step, int leastSide)
{
    return QRect(rect.topLeft(),
                 QSize(ResizedLength(rect.width(), direction.x() * step, leastSide),
                       ResizedLength(rect.height(), direction.y() * step, leastSide)));
}

// Tries the centre first, then the sides, then the top edge, and keeps the place that covers least
// of the button. On a screen of 800 by 480, an editor of 480 by 400 may start at x = 160, 0 or
// 320; for a button spanning x 200 to 299 at mid height, 320 is the first free one.
QPoint LayoutEditorPlace(QSize screen, QSize editor, const QRect& button)
{
    const int middleX = (screen.width() - editor.width()) / 2;
    const int middleY = (screen.height() - editor.height()) / 2;
    const int right = screen.width() - editor.width();
    const QPoint places[] = {{middleX, middleY}, {0, middleY}, {right, middleY}, {middleX, 0}, {0, 0}, {right, 0}};
    QPoint best = places[0];
    qint64 bestCovered = -1;
    for (const QPoint& place : places) {
        const QRect covered = QRect(place, editor).intersected(button);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        // The strict comparison lets the earlier place win a tie; -1 marks that none has been
        // measured yet.
        if (bestCovered < 0 || area < bestCovered) {
            best = place;
            bestCovered = area;
        }
    }
    return best;
}

QString ColourText(quint32 colour)
{
    const QColor c = platform::ToQColor(colour);
    return QString::asprintf("%d,%d,%d", c.red(), c.green(), c.blue());
}

std::optional<QString> TopLeftColourText(const BitmapSlot& picture)
{
    if (!picture || picture->isNull())
        return std::nullopt;
    return ColourText(platform::FromQColor(picture->pixelColor(0, 0)));
}

QStringList ButtonPictureNames(const QStringList& folderEntries)
{
    QStringList names;
    for (const QString& entry : folderEntries) {
        // Without a backslash lastIndexOf gives -1, so the whole entry is taken as the name.
        const QString name = entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
        if (IsButtonPictureName(name))
            names << name;
    }
    return names;
}

quint32 SkinDefaultTransColour(const CIniStore& skin)
{
    return ReadSkinMainSettings(skin).defaultTransColour;
}

// The result differs from the button's own key colour in every case: it is (1, 2, 3), or (3, 2, 1)
// when the own colour is just that.
quint32 EditingKeyColour(const CIniStore& skin, const QString& section)
{
    const quint32 fallback = SkinDefaultTransColour(skin);
    const QString trans = skin.Get(section, skinfile::kTransColor, skinfile::kAuto);
    const quint32 own = trans.isEmpty() ? fallback : CIniStore::ParseColour(trans, fallback);
    constexpr quint32 kOneTwoThree = platform::Rgb(1, 2, 3);
    return own == kOneTwoThree ? platform::Rgb(3, 2, 1) : kOneTwoThree;
}

quint32 StoredKeyColour(const CIniStore& skin, const QString& section)
{
    const QString trans = skin.Get(section, skinfile::kTransColor, skinfile::kAuto);
    // A missing key reads as automatic too, through the default above.
    if (trans.compare(skinfile::kAuto, Qt::CaseInsensitive) == 0)
        return AutoKeyColour;
    return CIniStore::ParseColour(trans, SkinDefaultTransColour(skin));
}

void StoreButtonLayout(CIniStore& skin, int index, const ButtonLayoutValues& opened, const ButtonLayoutValues& now)
{
    const QString s = SkinSection(index);
    skin.Set(s, skinfile::kPosition, QString::asprintf("%d,%d", now.rect.x(), now.rect.y()));
    skin.Set(s, skinfile::kSize, QString::asprintf("%d,%d", now.rect.width(), now.rect.height()));
    SetWhenChanged(skin, s, skinfile::kAction, opened.action, now.action);
    if (!IsTextButton(index)) {
        SetChosen(skin, s, skinfile::kUpImageFile, opened.upPicture, now.upPicture);
        SetChosen(skin, s, skinfile::kDownImageFile, opened.downPicture, now.downPicture);
        // An empty name is written only over a stored one, so deleting a picture the skin never
        // named adds no key.
        if (!now.downPicture && now.downCleared && !skin.Get(s, skinfile::kDownImageFile, QString()).isEmpty())
            skin.Set(s, skinfile::kDownImageFile, QString());
        SetWhenChanged(skin, s, skinfile::kTransColor, opened.transColour, now.transColour);
    } else {
        SetWhenChanged(skin, s, skinfile::kTextColor, opened.textColour, now.textColour);
        SetChosen(skin, s, skinfile::kTextSize, opened.textSize, now.textSize);
    }
    if (IsEtcButton(index)) {
        // Compared with the store, not with the opening snapshot, because the live flag may
        // already have differed from the key then; a missing key counts as not visible.
        const bool stored = config::IsFlagOn(skin.Get(s, skinfile::kVisible, skinfile::kNo));
        if (now.visible != stored)
            skin.Set(s, skinfile::kVisible, now.visible ? skinfile::kYes : skinfile::kNo);
    }
}
