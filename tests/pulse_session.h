// A private PulseAudio server with one null sink, started for a test in a
// temporary runtime folder (no system-wide or user configuration, no
// autospawn) and stopped after it, and pactl against it to read the sink
// back. Where pulseaudio or pactl is not installed, or the server does not
// come up, the session says why and the tests skip.

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

class PulseSession {
public:
    PulseSession();
    ~PulseSession();
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    bool Ready() const { return failure_.isEmpty(); }
    QString Failure() const { return failure_; }
    // The libpulse server string of the private server.
    QString Server() const { return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native")); }

    // pactl's output for the arguments; none when it failed.
    std::optional<QString> Pactl(const QStringList& arguments) const;
    // The default sink's channels in percent, and whether it is muted, as pactl reads them.
    std::vector<int> SinkPercents() const;
    std::optional<bool> SinkMuted() const;
    // The environment for a client of this server (pactl, a player, the launcher).
    QStringList ClientEnvironment() const;

    // Ends the server, and starts a new one at the same address.
    void Stop();
    bool Start();

private:

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> server_;
    QString failure_;
    QByteArray previousCookie_;
    bool hadCookie_ = false;
};
