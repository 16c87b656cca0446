/*
 * Carries out one press on the volume or the backlight: reads the present level from the platform
 * service, works out the new one, writes it and returns what to display. Nothing is remembered
 * between presses except whether a failure was already announced. A failed read and a failed write
 * end alike, in that notice. Sound and brightness hold separate notices, so a failure of one does
 * not silence the other.
 */
#include "mainscreen/MenuLevels.h"

#include "mainscreen/LevelSteps.h"
#include "platform/Backlight.h"
#include "platform/SoundVolume.h"
#include "resources/LevelTexts.h"
#include "resources/Texts.h"
#include "toolkit/MessageBox.h"

void CNoticeOnce::Failed(QWidget* owner)
{
    if (told)
        return;
    // Set before the message opens, so another failure while it is up adds no second one.
    told = true;
    platform::ShowMessage(owner, text, texts::kNotice, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

CSoundLevel::CSoundLevel() : notice(texts::kNoSoundServer) {}

std::optional<LevelShown> CSoundLevel::Step(QWidget* owner, int direction)
{
    platform::SoundVolume& volume = platform::CurrentSoundVolume();
    const std::optional<platform::VolumeLevel> level = volume.Read();
    if (level) {
        const int percent = SteppedVolume(level->percent, direction);
        const bool unmute = direction > 0 && level->muted;
        // The percent goes first; if that fails, the mute is left alone. From a muted level, a
        // step up must also unmute to count as done, while a step down changes the percent and is
        // still shown as muted.
        if (volume.SetPercent(percent) && (!unmute || volume.SetMuted(false))) {
            notice.Succeeded();
            return LevelShown{LevelKind::Volume, percent, level->muted && !unmute};
        }
    }
    notice.Failed(owner);
    return std::nullopt;
}

std::optional<LevelShown> CSoundLevel::ToggleMute(QWidget* owner)
{
    platform::SoundVolume& volume = platform::CurrentSoundVolume();
    const std::optional<platform::VolumeLevel> level = volume.Read();
    if (level && volume.SetMuted(!level->muted)) {
        notice.Succeeded();
        return LevelShown{LevelKind::Volume, level->percent, !level->muted};
    }
    notice.Failed(owner);
    return std::nullopt;
}

CScreenBrightness::CScreenBrightness() : notice(texts::kNoBacklight) {}

std::optional<LevelShown> CScreenBrightness::Step(QWidget* owner, int direction)
{
    const std::optional<platform::BacklightLevel> level = platform::CurrentBacklight().Read();
    if (!level) {
        notice.Failed(owner);
        return std::nullopt;
    }
    return Write(owner, SteppedBrightness(*level, direction), level->maximum);
}

// Shares the notice with Step: once a failure here was told, a failing step stays quiet too.
bool CScreenBrightness::Apply(QWidget* owner, int percent)
{
    const std::optional<platform::BacklightLevel> level = platform::CurrentBacklight().Read();
    if (!level) {
        notice.Failed(owner);
        return false;
    }
    return Write(owner, BrightnessFor(percent, level->maximum), level->maximum).has_value();
}

// Takes the brightness in the device's own units; the maximum serves only to give the percent
// shown.
std::optional<LevelShown> CScreenBrightness::Write(QWidget* owner, int brightness, int maximum)
{
    if (!platform::CurrentBacklight().Write(brightness)) {
        notice.Failed(owner);
        return std::nullopt;
    }
    notice.Succeeded();
    return LevelShown{LevelKind::Brightness, BrightnessPercent({brightness, maximum}), false};
}
