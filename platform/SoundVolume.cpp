/*
 * Holds the process-wide choice of sound volume service: an installed pointer wins, otherwise a
 * PulseAudio session opened on first need is used. The in-memory fake swaps itself in and out
 * through the same pointer.
 */
#include "platform/SoundVolume.h"

namespace platform {

namespace {

SoundVolume*& Installed()
{
    static SoundVolume* volume = nullptr;
    return volume;
}

} // namespace

SoundVolume& CurrentSoundVolume()
{
    if (SoundVolume* installed = Installed())
        return *installed;
    // Connected at the first use and kept; a lost server is asked again.
    static const std::unique_ptr<SoundVolume> session = OpenPulseVolume();
    return *session;
}

void SetSoundVolume(SoundVolume* volume)
{
    Installed() = volume;
}

SoundVolume* InstalledSoundVolume()
{
    return Installed();
}

// The earlier service is remembered before this one replaces it, so nested fakes must be destroyed
// in reverse order of creation.
FakeSoundVolume::FakeSoundVolume(std::optional<VolumeLevel> level) : level(level), previous(Installed())
{
    SetSoundVolume(this);
}

FakeSoundVolume::~FakeSoundVolume()
{
    SetSoundVolume(previous);
}

bool FakeSoundVolume::SetPercent(int percent)
{
    if (!level)
        return false;
    level->percent = percent;
    return true;
}

bool FakeSoundVolume::SetMuted(bool muted)
{
    if (!level)
        return false;
    level->muted = muted;
    return true;
}

} // namespace platform
