#pragma once
// The menu's skin while the skins may follow the sun: the stored skin with
// the mode Off, else the sun's choice, shown on the menu's skin in place.
// A day or night skin without a file for this screen size is told once and
// not used; the menu keeps the skin it shows. The menu decides when to look
// again (its timer 7, a new day, the end of a screen's work).

#include "mainscreen/DayNightSchedule.h"

#include <QDateTime>
#include <QString>
#include <optional>

class CMenuSkin;

class CDayNightSkins {
public:
    // `skin` outlives this.
    explicit CDayNightSkins(CMenuSkin& skin) : skin(skin) {}

    // Names the skin to start with (the stored one where the sun's has no
    // file); gives the moment to look again.
    std::optional<QDateTime> Start();
    // Shows the skin wanted now, where the sun has a say or had; gives the
    // moment to look again.
    std::optional<QDateTime> Follow();
    // After the settings sheet saved: shows the skin the day and night
    // skins want when they are on or were; false when they have no say and
    // the stored skin is followed as before.
    bool ShowAfterSettings();
    // The DAYNIGHT entry: the other skin until the next sunrise or sunset,
    // shown at the next Follow().
    void Turn();
    // Day or night as last decided by Start, Follow or ShowAfterSettings;
    // none while the skins do not follow the sun.
    std::optional<bool> DayNow() const { return dayNow; }

private:
    struct Wanted {
        QString name;
        bool byDayNight = false;
        std::optional<QDateTime> nextChange;
        bool day = true;
    };
    Wanted Decide();
    // The countdown and the rotation go on; "SkinName" stays.
    void Show(const Wanted& wanted);
    bool Switch(const QString& name);
    void ReportMissing(const QString& name);
    // The launcher's own screens turn dark while the night skin shows.
    void Shown(const Wanted& wanted);

    CMenuSkin& skin;
    DayNightSchedule schedule;
    bool shownByDayNight = false;
    std::optional<bool> dayNow;
    QString missingSkin; // a day or night skin already reported missing
};
