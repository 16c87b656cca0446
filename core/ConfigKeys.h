#pragma once
// The vocabulary of the main configuration file "\VornDek.ini": its
// sections, keys, value words and defaults in one place, with the few
// helpers that several readers share. Values are read from the main
// configuration store at the moment they are needed; nothing here caches.

#include <QLatin1String>
#include <QString>
#include <array>

namespace config {

// The file's name in the program folder; FilePath() is where it is.
inline constexpr QLatin1String kFileName{"\\VornDek.ini"};

// The configuration file of this device: the program folder's "\VornDek.ini".
QString FilePath();

// Sections.
inline constexpr QLatin1String kMain{"Main"};
inline constexpr QLatin1String kNavi{"Navi"};
inline constexpr QLatin1String kMedia{"Media"};
inline constexpr QLatin1String kImage{"Image"};
inline constexpr QLatin1String kSkin{"Skin"};
inline constexpr QLatin1String kEtc{"Etc"};
inline constexpr QLatin1String kDayNight{"DayNight"};

// [Main]: start-up behaviour and GPS.
inline constexpr QLatin1String kAutoRun{"AutoRun"};           // "NAVI", "IMAGE" or "N"
inline constexpr QLatin1String kAutoRunDelay{"AutoRunDelay"}; // seconds
inline constexpr QLatin1String kAutoWindow{"AutoWindow"};     // flag
inline constexpr QLatin1String kAutoToolbar{"AutoToolbar"};   // flag
inline constexpr QLatin1String kAutoGpsTime{"AutoGpsTime"};   // flag
inline constexpr QLatin1String kGpsPort{"GpsPort"};           // "COM1:" .. "COM8:"
inline constexpr QLatin1String kGpsSpeed{"GpsSpeed"};         // 4800, 9600, 14400, 19200
// [Navi]
inline constexpr QLatin1String kNavigation{"Navigation"}; // path
// [Media]
inline constexpr QLatin1String kMovieSelect{"MovieSelect"}; // flag
inline constexpr QLatin1String kAutoPlay{"AutoPlay"};       // flag
inline constexpr QLatin1String kFullScreen{"FullScreen"};   // flag
inline constexpr QLatin1String kMoviePlayer{"MoviePlayer"}; // path
inline constexpr QLatin1String kMusicPlayer{"MusicPlayer"}; // path
// [Image]
inline constexpr QLatin1String kLogoFile{"LogoFile"};         // path of a picture
inline constexpr QLatin1String kLogoDispTime{"LogoDispTime"}; // seconds
inline constexpr QLatin1String kRefreshTime{"RefreshTime"};   // seconds
inline constexpr QLatin1String kDisplayMode{"DisplayMode"};   // "Sequence" or "Random"
// [Skin]
inline constexpr QLatin1String kSkinName{"SkinName"};             // folder under the data folder's "\Skin\"
inline constexpr QLatin1String kBgndAutoChange{"BgndAutoChange"}; // flag
inline constexpr QLatin1String kBgndChangeTime{"BgndChangeTime"}; // minutes
// [Etc]
inline constexpr QLatin1String kCalibrationData{"CalibrationData"}; // opaque, copied to the registry
// [DayNight]: the menu's day and night skins, following the sun. Written by
// the settings sheet, except the last position, which the GPS time screen
// records.
inline constexpr QLatin1String kDayNightMode{"Mode"};         // "Off", "Auto", "Day" or "Night"
inline constexpr QLatin1String kDaySkin{"DaySkin"};           // skin names, as "SkinName"
inline constexpr QLatin1String kNightSkin{"NightSkin"};
inline constexpr QLatin1String kLatitude{"Latitude"};         // decimal degrees, north positive:
inline constexpr QLatin1String kLongitude{"Longitude"};       // the place before any fix, east positive
inline constexpr QLatin1String kLastLatitude{"LastLatitude"}; // the last position the GPS time screen read
inline constexpr QLatin1String kLastLongitude{"LastLongitude"};
inline constexpr QLatin1String kDayBrightness{"DayBrightness"};     // percent, set at sunrise
inline constexpr QLatin1String kNightBrightness{"NightBrightness"}; // percent, set at sunset

// Value words.
inline constexpr QLatin1String kYes{"Y"};
inline constexpr QLatin1String kNo{"N"};
inline constexpr QLatin1String kAutoRunNavi{"NAVI"};
inline constexpr QLatin1String kAutoRunImage{"IMAGE"};
inline constexpr QLatin1String kDisplaySequence{"Sequence"};
inline constexpr QLatin1String kDisplayRandom{"Random"};
inline constexpr QLatin1String kModeOff{"Off"};
inline constexpr QLatin1String kModeAuto{"Auto"};
inline constexpr QLatin1String kModeDay{"Day"};
inline constexpr QLatin1String kModeNight{"Night"};

// Defaults.
inline constexpr int kSheetAutoRunDelay = 30; // shown by the sheet; the main screen starts no countdown
inline constexpr int kDefaultLogoDispTime = 7;
inline constexpr int kDefaultRefreshTime = 5;
inline constexpr int kDefaultBgndChangeTime = 5;
inline constexpr QLatin1String kDefaultSkinName{"Default"}; // only for a missing key
inline constexpr QLatin1String kDefaultGpsPort{"COM2:"};
inline constexpr int kDefaultGpsPortNumber = 2;
inline constexpr int kDefaultGpsSpeed = 9600;
inline constexpr std::array<int, 4> kGpsSpeeds = {4800, 9600, 14400, 19200};
inline constexpr std::array<int, 10> kBgndChangeTimes = {1, 2, 3, 5, 7, 10, 15, 20, 25, 30};

// The GPS program's registry key (under HKEY_CURRENT_USER, spelled with
// three m as that program names it) and its port value (REG_DWORD).
inline constexpr QLatin1String kGpsRegistryKey{"\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications"};
inline constexpr QLatin1String kGpsRegistryPort{"Port"};

// The keys the settings sheet writes, in the order of a file it writes
// from scratch.
struct KeyName {
    QLatin1String section;
    QLatin1String key;
};
inline constexpr std::array<KeyName, 20> kSheetKeyOrder = {{
    {kMain, kAutoRun}, {kMain, kAutoRunDelay}, {kMain, kAutoWindow}, {kMain, kAutoToolbar},
    {kMain, kAutoGpsTime}, {kMain, kGpsPort}, {kMain, kGpsSpeed},
    {kNavi, kNavigation},
    {kMedia, kMovieSelect}, {kMedia, kAutoPlay}, {kMedia, kFullScreen}, {kMedia, kMoviePlayer},
    {kMedia, kMusicPlayer},
    {kImage, kLogoFile}, {kImage, kLogoDispTime}, {kImage, kRefreshTime}, {kImage, kDisplayMode},
    {kSkin, kSkinName}, {kSkin, kBgndAutoChange}, {kSkin, kBgndChangeTime},
}};

// A flag is on when it equals "Y" without regard to case; anything else,
// empty text included, is off.
bool IsFlagOn(const QString& value);
// The settings sheet's reading of the three media flags: ticked unless
// the value is "N" (any case), so a missing key shows ticked.
bool IsTickedUnlessNo(const QString& value);

enum class AutoRunChoice { None, Navigation, ImageViewer };
// "NAVI" or "IMAGE" after conversion to upper case; anything else: None.
AutoRunChoice ParseAutoRun(const QString& value);

// "RANDOM" in any case selects the random order; anything else sequence.
bool IsRandomDisplayMode(const QString& value);

// "COM1:" .. "COM8:" in upper case; any other value counts as "COM2:".
QString NormalisedGpsPort(const QString& value);
// The port's number for the registry: 1 for "COM1:" up to 8, else 2.
int GpsPortNumber(const QString& value);
// 4800, 9600, 14400 or 19200; any other value counts as 9600. The text
// form is the settings sheet's reading (the exact words of its list); the
// GPS time reader takes the key as an integer (GetInt with 9600 as the
// default), so "04800" or "4800 bps" give 4800 there.
int NormalisedGpsSpeed(const QString& value);
int NormalisedGpsSpeed(int speed);

} // namespace config
