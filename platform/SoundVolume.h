#pragma once
// The sound server's default output, one virtual per call the menu makes.
// The real one talks to the session's sound server through libpulse
// (PipeWire serves the same protocol); every call waits a bounded short
// time and answers "no" when no server answers in it, so a missing or hung
// server never holds the screen. Tests install a FakeSoundVolume, or open
// a private server of their own with OpenPulseVolume(server).

#include <QString>
#include <memory>
#include <optional>

namespace platform {

struct VolumeLevel {
    int percent = 0; // the loudest channel, in percent of the normal volume
    bool muted = false;
    bool operator==(const VolumeLevel&) const = default;
};

class SoundVolume {
public:
    virtual ~SoundVolume() = default;
    // The default output's level; none when no server answers.
    virtual std::optional<VolumeLevel> Read() = 0;
    // Sets the default output's loudest channel to percent of the normal
    // volume; the other channels keep their balance to it.
    virtual bool SetPercent(int percent) = 0;
    virtual bool SetMuted(bool muted) = 0;
};

// The installed service; by default the session's sound server.
SoundVolume& CurrentSoundVolume();
// Installs a service; nullptr restores the default. Not owned.
void SetSoundVolume(SoundVolume* volume);
// The installed service, or nullptr for the default.
SoundVolume* InstalledSoundVolume();

// The sound server named by a libpulse server string ("unix:/run/...");
// empty: the one the session uses. Never starts a server itself.
std::unique_ptr<SoundVolume> OpenPulseVolume(const QString& server = QString());

// Holds a level in memory, or none for a missing server. Installs itself
// while it lives.
class FakeSoundVolume : public SoundVolume {
public:
    explicit FakeSoundVolume(std::optional<VolumeLevel> level = VolumeLevel{50, false});
    ~FakeSoundVolume() override;
    FakeSoundVolume(const FakeSoundVolume&) = delete;
    FakeSoundVolume& operator=(const FakeSoundVolume&) = delete;

    std::optional<VolumeLevel> Read() override { return level; }
    bool SetPercent(int percent) override;
    bool SetMuted(bool muted) override;

    std::optional<VolumeLevel> level;

private:
    SoundVolume* previous;
};

} // namespace platform
