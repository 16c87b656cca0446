#pragma once
// The pages of the settings sheet, each a dialog template of its own.
// Which key each control holds is the sheet's table (SettingsTable.h);
// here is only what a page does while the user works on it.

#include "settings/SettingsPage.h"

// "VornDek": the product logo and the version line, which the sheet sets.
class CAboutPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 247;
    static constexpr int kLogoPicture = 1901;
    static constexpr int kVersionLine = 1121;
    CAboutPage();

protected:
    bool OnInitDialog() override;
};

// "GEN": automatic start, its delay, GPS time, port and speed, the desktop
// shell and the toolbar at start-up.
class CGeneralPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 178;
    static constexpr int kAutoRunNavigation = 1038;
    static constexpr int kAutoRunLogo = 1056;
    static constexpr int kDelayLabel = 1052;
    static constexpr int kDelayEdit = 1027;
    static constexpr int kDelaySpin = 1029;
    static constexpr int kDelayUnit = 1053;
    static constexpr int kAutoGpsTime = 1039;
    static constexpr int kGpsPort = 1074;
    static constexpr int kGpsSpeed = 1075;
    static constexpr int kAutoWindow = 1041;
    static constexpr int kAutoToolbar = 1042;
    CGeneralPage();

    // The delay controls are enabled while one of the two start boxes is ticked.
    void ApplyEnableRule() override;

protected:
    void OnCommand(int id, int notification) override;
};

// "NAVI": the navigation program.
class CNaviSoftPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 203;
    static constexpr int kBrowse = 1069;
    static constexpr int kPath = 1068;
    CNaviSoftPage();
};

// "MP3": the play list choice with the player's two flags, and the players.
class CMediaPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 180;
    static constexpr int kPlayList = 1040;
    static constexpr int kAutoPlayLabel = 1057;
    static constexpr int kAutoPlay = 1049;
    static constexpr int kFullScreenLabel = 1058;
    static constexpr int kFullScreen = 1050;
    static constexpr int kVideoLabel = 1902;
    static constexpr int kMusicLabel = 1903;
    static constexpr int kVideoBrowse = 1036;
    static constexpr int kVideoPath = 1030;
    static constexpr int kMusicBrowse = 1037;
    static constexpr int kMusicPath = 1031;
    CMediaPage();

    // The player's flags are enabled while "PlayList" is ticked; their
    // ticks stay as they are either way.
    void ApplyEnableRule() override;

protected:
    void OnCommand(int id, int notification) override;
};

// "LOG": the image viewer's first picture, its two times and its order.
class CLogoPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 181;
    static constexpr int kBrowse = 1055;
    static constexpr int kPath = 1031;
    static constexpr int kLogoDispEdit = 1028;  // beside "Refresh Time:"
    static constexpr int kLogoDispSpin = 1030;
    static constexpr int kRefreshEdit = 1044;   // beside "Display Time:"
    static constexpr int kRefreshSpin = 1045;
    static constexpr int kRandom = 1042;
    static constexpr int kSequence = 1046;
    CLogoPage();
};

// "SKN": the skin, the edit request and the background rotation.
class CSkinPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 216;
    static constexpr int kSkinList = 1079;
    static constexpr int kEditBox = 1082;
    static constexpr int kAutoChange = 1080;
    static constexpr int kChangeTime = 1081;
    CSkinPage();

    // The skin list: the folders of the data folder's "\Skin" except the
    // shared backgrounds' "_Background", sorted.
    void FillList(int id) override;
};

// "DAY": whether the menu's skin follows the sun, the day and the night
// skin (from the installed skins, as the skin page lists them), the place
// used before the GPS time screen has read a position, and the screen's
// brightness by day and by night (empty: left as it is).
class CDayNightPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 217;
    static constexpr int kMode = 1091;
    static constexpr int kDaySkin = 1092;
    static constexpr int kNightSkin = 1093;
    static constexpr int kLatitude = 1094;
    static constexpr int kLongitude = 1095;
    static constexpr int kDayBrightness = 1096;
    static constexpr int kDayBrightnessSpin = 1097;
    static constexpr int kNightBrightness = 1098;
    static constexpr int kNightBrightnessSpin = 1099;
    CDayNightPage();

    void FillList(int id) override;
};
