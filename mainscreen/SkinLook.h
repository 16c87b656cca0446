#pragma once
// Reading a skin description file's values for the menu, apart from the
// screen: the background reference, the default transparent colour, whether
// positions apply, and each button's pictures, key colour, caption colour
// and size, rectangle and visibility, with the defaults of the skin format.

#include <QRect>
#include <QString>
#include <optional>

class CIniStore;

// The key colour of any button whose "TransColor" is not a valid colour when
// the skin names no valid "DefTransColor": red 111, green 111, blue 111.
constexpr quint32 kDefaultTransColour = 0x6F6F6F;
// The caption colour without a valid "TextColor": blue.
constexpr quint32 kDefaultTextColour = 0xFF0000;

struct SkinMainSettings {
    quint32 defaultTransColour = kDefaultTransColour;
    bool loadPosition = false;
};

struct SkinButtonLook {
    QString upFile;          // empty: the built-in picture
    QString downFile;        // empty: the up picture serves both states
    quint32 keyColour = 0;   // a colour, or AutoKeyColour
    quint32 textColour = kDefaultTextColour;
    int textHeight = 0;      // caption font height in pixels
    std::optional<QRect> rect; // only with "LoadPosition" and a valid pair of both
    bool visible = false;    // the Etc buttons' "Visible"
};

// A button's stored "Position" and "Size" as one rectangle, whether or not
// "LoadPosition" lets it apply; none unless both pairs are valid.
std::optional<QRect> StoredButtonRect(const CIniStore& skin, const QString& section);

// The "Main" section of a skin file that was found.
SkinMainSettings ReadSkinMainSettings(const CIniStore& skin);

// Caption height when positions do not apply: 20 on a screen at least
// 640 x 480, else 14.
int DefaultTextHeight(int screenWidth, int screenHeight);

SkinButtonLook ReadSkinButtonLook(const CIniStore& skin, int index, const SkinMainSettings& main,
                                  int screenWidth, int screenHeight);

// The file a background reference names: "▶name" in the shared background
// folder, anything else in the skin folder. Both folders end with "\".
QString BackgroundPicturePath(const QString& reference, const QString& skinFolder, const QString& sharedFolder);
