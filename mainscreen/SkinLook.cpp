/*
 * Turns the text values of a skin's store into typed settings for the menu buttons. The "Main"
 * section has to be read first, because its result is passed into each button's read: its colour
 * backs up a key colour that does not parse, and its flag decides whether a stored rectangle and
 * text size count at all. Section names and the split between picture, Etc and text buttons come
 * from the index order in SkinOrder. Nothing is kept between calls.
 */
#include "mainscreen/SkinLook.h"

#include "controls/KeyColour.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/SkinOrder.h"

#include <algorithm>

namespace {

// An empty value gives (-1, -1), the mark for "no pair" that StoredButtonRect tests.
std::pair<int, int> PairOf(const CIniStore& skin, const QString& section, QLatin1String key)
{
    const QString text = skin.Get(section, key, QString());
    return text.isEmpty() ? std::pair<int, int>(-1, -1) : CIniStore::ParsePair(text, -1, -1);
}

// Any value a skin gives a position or size is brought into this range, so
// that building a rectangle from a position and a size never overflows;
// it is far beyond any screen.
constexpr int kCoordinateLimit = 32767;

int Clamped(int value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace

std::optional<QRect> StoredButtonRect(const CIniStore& skin, const QString& section)
{
    const auto [x, y] = PairOf(skin, section, skinfile::kPosition);
    const auto [w, h] = PairOf(skin, section, skinfile::kSize);
    // Only -1 in both halves counts as absent, so a position of (-1, 5) is kept while a stored
    // (-1, -1) reads as none.
    if ((x == -1 && y == -1) || (w == -1 && h == -1))
        return std::nullopt;
    // With both values at the limit the right edge is 32767 + 32767 - 1 = 65533, far inside an
    // int.
    return QRect(Clamped(x), Clamped(y), Clamped(w), Clamped(h));
}

SkinMainSettings ReadSkinMainSettings(const CIniStore& skin)
{
    SkinMainSettings main;
    main.defaultTransColour =
        CIniStore::ParseColour(skin.Get(skinfile::kMain, skinfile::kDefTransColor, skinfile::kAuto), kDefaultTransColour);
    main.loadPosition = config::IsFlagOn(skin.Get(skinfile::kMain, skinfile::kLoadPosition, QString()));
    return main;
}

int DefaultTextHeight(int screenWidth, int screenHeight)
{
    // The sides are not swapped for a portrait screen: 480 x 640 falls short on width and gets 14.
    return screenWidth >= 640 && screenHeight >= 480 ? 20 : 14;
}

SkinButtonLook ReadSkinButtonLook(const CIniStore& skin, int index, const SkinMainSettings& main, int screenWidth,
                                  int screenHeight)
{
    const QString s = SkinSection(index);
    SkinButtonLook look;
    if (!IsTextButton(index)) {
        look.upFile = skin.Get(s, skinfile::kUpImageFile, QString());
        const QString down = skin.Get(s, skinfile::kDownImageFile, QString());
        // A down picture naming the same file as the up picture, in whatever letter case, is left
        // empty, so one picture serves both states.
        if (down.compare(look.upFile, Qt::CaseInsensitive) != 0)
            look.downFile = down;
        const QString trans = skin.Get(s, skinfile::kTransColor, skinfile::kAuto);
        look.keyColour = trans.compare(skinfile::kAuto, Qt::CaseInsensitive) == 0
                             ? AutoKeyColour
                             : CIniStore::ParseColour(trans, main.defaultTransColour);
    } else {
        const QString colour = skin.Get(s, skinfile::kTextColor, QString());
        look.textColour = colour.isEmpty() ? kDefaultTextColour : CIniStore::ParseColour(colour, kDefaultTextColour);
        const int byScreen = DefaultTextHeight(screenWidth, screenHeight);
        look.textHeight = byScreen;
        if (main.loadPosition) {
            // A present but empty "TextSize" is the number 0, not the default.
            const bool empty = skin.Get(s, skinfile::kTextSize, QStringLiteral("-")).isEmpty();
            // The "-" default above stands for a missing key, which therefore takes the height by
            // screen here.
            look.textHeight = empty ? 0 : skin.GetInt(s, skinfile::kTextSize, byScreen);
        }
    }
    if (main.loadPosition)
        look.rect = StoredButtonRect(skin, s);
    if (IsEtcButton(index))
        look.visible = config::IsFlagOn(skin.Get(s, skinfile::kVisible, skinfile::kNo));
    return look;
}

QString BackgroundPicturePath(const QString& reference, const QString& skinFolder, const QString& sharedFolder)
{
    // Only the one-character mark is cut off: "▶a.bmp" with the shared folder "S\" gives
    // "S\a.bmp".
    if (reference.startsWith(kSharedBackgroundMark))
        return sharedFolder + reference.mid(1);
    return skinFolder + reference;
}
