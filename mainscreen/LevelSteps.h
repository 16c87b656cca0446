#pragma once
// The arithmetic of the volume and brightness presses, apart from the
// services that carry them out: steps of 5% of the sound's normal volume
// and of 10% of the backlight's range, and never darker than the floor at
// which the screen can still be read.

#include "platform/Backlight.h"

constexpr int kVolumeStepPercent = 5;
constexpr int kBrightnessStepPercent = 10;

// One step up (direction +1) or down (-1), within 0 to 100. A volume turned
// above 100 elsewhere is not raised further by a step up, but a step down
// takes it 5 lower.
int SteppedVolume(int percent, int direction);

// The backlight's brightness in percent of its maximum.
int BrightnessPercent(const platform::BacklightLevel& level);
// The device brightness nearest to a percent, never below the floor (and
// never 0 for a device whose floor rounds to nothing).
int BrightnessFor(int percent, int maximum);
// The device brightness one step up or down from the current one. Where the
// device has fewer levels than steps, a step still moves it by one level
// when it can.
int SteppedBrightness(const platform::BacklightLevel& level, int direction);
