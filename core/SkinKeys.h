#pragma once
// The vocabulary of a skin description file ("skin<width>x<height>.ini" in
// a skin's folder): its sections and keys in one place. The menu reads it,
// the skin editor and the settings screens write it; it lives beside the
// main configuration's vocabulary so that every folder can use it. Button
// sections are the names of the skin order (mainscreen/SkinOrder.h).
// Flags are "Y" or "N", read with config::IsFlagOn.

#include <QLatin1String>

namespace skinfile {

// Sections besides the buttons'.
inline constexpr QLatin1String kMain{"Main"};
inline constexpr QLatin1String kBackground{"Background"};

// [Main]
inline constexpr QLatin1String kDefTransColor{"DefTransColor"}; // colour or "Auto"
inline constexpr QLatin1String kLoadPosition{"LoadPosition"};   // flag: positions and sizes apply
inline constexpr QLatin1String kSkinName{"SkinName"};           // the skin's display name (the menu never reads it)
inline constexpr QLatin1String kFocusColor{"FocusColor"};       // colour of the ring round the button the keys are on

// [Background]
inline constexpr QLatin1String kImageFile{"ImageFile"}; // file in the skin folder, or a shared one

// A button's section.
inline constexpr QLatin1String kUpImageFile{"UpImageFile"};
inline constexpr QLatin1String kDownImageFile{"DownImageFile"};
inline constexpr QLatin1String kTransColor{"TransColor"}; // colour or "Auto"
inline constexpr QLatin1String kTextColor{"TextColor"};   // the text buttons' caption colour
inline constexpr QLatin1String kTextSize{"TextSize"};     // the text buttons' caption height
inline constexpr QLatin1String kPosition{"Position"};     // "x,y"
inline constexpr QLatin1String kSize{"Size"};             // "width,height"
inline constexpr QLatin1String kVisible{"Visible"};       // flag of the Etc buttons
inline constexpr QLatin1String kAction{"Action"};         // action name or program path

// Value words.
inline constexpr QLatin1String kAuto{"Auto"}; // the automatic key colour
inline constexpr QLatin1String kNo{"N"};
inline constexpr QLatin1String kYes{"Y"};
inline constexpr QLatin1String kDefaultSkinName{"Default"}; // the display name without "SkinName"

} // namespace skinfile
