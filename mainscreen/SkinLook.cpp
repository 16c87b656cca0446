#include "mainscreen/SkinLook.h"

#include "controls/KeyColour.h"
#include "core/IniStore.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/SkinOrder.h"

#include <algorithm>

namespace {

bool IsYes(const QString& flag)
{
    return flag.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

std::pair<int, int> PairOf(const CIniStore& skin, const QString& section, const char* key)
{
    const QString text = skin.Get(section, QLatin1String(key), QString());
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

SkinMainSettings ReadSkinMainSettings(const CIniStore& skin)
{
    SkinMainSettings main;
    main.defaultTransColour =
        CIniStore::ParseColour(skin.Get(QStringLiteral("Main"), QStringLiteral("DefTransColor"), QStringLiteral("Auto")),
                               kDefaultTransColour);
    main.loadPosition = skin.Get(QStringLiteral("Main"), QStringLiteral("LoadPosition"), QString()).toUpper()
                        == QLatin1String("Y");
    return main;
}

int DefaultTextHeight(int screenWidth, int screenHeight)
{
    return screenWidth >= 640 && screenHeight >= 480 ? 20 : 14;
}

SkinButtonLook ReadSkinButtonLook(const CIniStore& skin, int index, const SkinMainSettings& main, int screenWidth,
                                  int screenHeight)
{
    const QString s = SkinSection(index);
    SkinButtonLook look;
    if (!IsTextButton(index)) {
        look.upFile = skin.Get(s, QStringLiteral("UpImageFile"), QString());
        const QString down = skin.Get(s, QStringLiteral("DownImageFile"), QString());
        if (down.compare(look.upFile, Qt::CaseInsensitive) != 0)
            look.downFile = down;
        const QString trans = skin.Get(s, QStringLiteral("TransColor"), QStringLiteral("Auto"));
        look.keyColour = trans.compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0
                             ? AutoKeyColour
                             : CIniStore::ParseColour(trans, main.defaultTransColour);
    } else {
        const QString colour = skin.Get(s, QStringLiteral("TextColor"), QString());
        look.textColour = colour.isEmpty() ? kDefaultTextColour : CIniStore::ParseColour(colour, kDefaultTextColour);
        const int byScreen = DefaultTextHeight(screenWidth, screenHeight);
        look.textHeight = byScreen;
        if (main.loadPosition) {
            // A present but empty "TextSize" is the number 0, not the default.
            const bool empty = skin.Get(s, QStringLiteral("TextSize"), QStringLiteral("-")).isEmpty();
            look.textHeight = empty ? 0 : skin.GetInt(s, QStringLiteral("TextSize"), byScreen);
        }
    }
    if (main.loadPosition) {
        const auto [x, y] = PairOf(skin, s, "Position");
        const auto [w, h] = PairOf(skin, s, "Size");
        if (!(x == -1 && y == -1) && !(w == -1 && h == -1))
            look.rect = QRect(Clamped(x), Clamped(y), Clamped(w), Clamped(h));
    }
    if (IsEtcButton(index))
        look.visible = IsYes(skin.Get(s, QStringLiteral("Visible"), QStringLiteral("N")));
    return look;
}

QString BackgroundPicturePath(const QString& reference, const QString& skinFolder, const QString& sharedFolder)
{
    if (reference.startsWith(kSharedBackgroundMark))
        return sharedFolder + reference.mid(1);
    return skinFolder + reference;
}
