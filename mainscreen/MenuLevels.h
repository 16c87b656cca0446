#pragma once
// The volume and brightness presses of the menu: each asks its platform
// service, changes the level by one step and gives what the overlay shows.
// A service that cannot be reached is told to the driver once, with a short
// notice; later presses fail quietly until one succeeds again.

#include "controls/LevelOverlay.h"

#include <QString>
#include <optional>

class QWidget;

// A notice shown at the first of a run of failures.
class CNoticeOnce {
public:
    explicit CNoticeOnce(QString text) : text(std::move(text)) {}
    void Failed(QWidget* owner);
    void Succeeded() { told = false; }

private:
    QString text;
    bool told = false;
};

// VOLUP, VOLDOWN and MUTE on the sound server's default output. A step up
// also ends a mute: the driver wants to hear it.
class CSoundLevel {
public:
    CSoundLevel();
    std::optional<LevelShown> Step(QWidget* owner, int direction);
    std::optional<LevelShown> ToggleMute(QWidget* owner);

private:
    CNoticeOnce notice;
};

// BRIGHTUP and BRIGHTDOWN, and the day and night values, on the screen's
// backlight; never below the readable floor.
class CScreenBrightness {
public:
    CScreenBrightness();
    std::optional<LevelShown> Step(QWidget* owner, int direction);
    // Sets a brightness in percent (kept at or above the floor).
    bool Apply(QWidget* owner, int percent);

private:
    std::optional<LevelShown> Write(QWidget* owner, int brightness, int maximum);

    CNoticeOnce notice;
};
