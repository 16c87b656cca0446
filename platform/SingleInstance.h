#pragma once
// Only one copy of the launcher runs per user and device. The running copy
// holds a kernel lock on a lock file (platform/FileLock.h) and listens on a
// local socket beside it; a later start finds the lock taken, connects, asks
// the running copy to come to the front and ends. Taking the lock is atomic,
// so two copies started at the same moment cannot both run, and the lock
// dies with its holder, so a copy that was killed keeps no later start out.
//
// The lock and the socket live in the user's runtime folder, never in the
// device, so the hand-over path reads and writes no device file.

#include "platform/FileLock.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace platform {

class Clock;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Running,    // this copy holds the lock and answers later starts
        HandedOver, // another copy runs and was asked to come to the front
        NoAnswer,   // another copy holds the lock but did not take the request
        Unguarded,  // no lock can be made here; run without the check
    };

    // lockFolder: where lock and socket are made (RuntimeFolder() normally);
    // deviceRoot: the host folder of the device, which names the lock.
    SingleInstance(const QString& lockFolder, const QString& deviceRoot, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock or hands over to the copy that holds it. While the
    // holder is still starting (locked, not yet listening) the request is
    // retried for a few seconds on the clock service. whenHeld runs once
    // the lock is this copy's and before its socket exists: what must be
    // in place before anything of this copy can be left behind (the
    // handling of termination signals).
    Claim TryClaim(const std::function<void()>& whenHeld = {});

    QString lockPath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

    // $XDG_RUNTIME_DIR when it is a folder of this user; otherwise a
    // folder of mode 0700 for this user under the temporary folder. Empty
    // when neither can be had safely (a folder of another owner, a link).
    static QString RuntimeFolder();
    // The file name stem of the lock for a device: a hash of its root.
    static QString KeyFor(const QString& deviceRoot);

    static constexpr int kHandOverPatienceMs = 5000;
    static constexpr int kRetryStepMs = 50;
    // Any program of the user can connect: at most this many connections
    // wait for their request (a new one pushes out the one waiting
    // longest), each for at most kRequestPatienceMs.
    static constexpr int kMaxWaitingConnections = 16;
    static constexpr int kRequestPatienceMs = 1000;
    // While no descriptor is left for a connection and none of the
    // waiting ones can make room, accepting pauses this long (or until a
    // connection is let go) instead of trying again and again.
    static constexpr int kAcceptPauseMs = 500;

    // Connections accepted and waiting for their request, for tests.
    int WaitingConnections() const { return int(waiting_.size()); }
    bool Accepting() const;

signals:
    // A later start asked this copy to come to the front.
    void frontRequested();

private:
    bool Listen();
    void StopListening();
    bool SendFrontRequest() const;
    void AcceptConnections();
    void PauseAccepting();
    void ResumeAccepting();
    void ReadRequest(int fd);
    // Closes a waiting connection and forgets it.
    void LetGo(int fd);
    int LongestWaiting() const;

    // A connection accepted and waiting for its whole request.
    struct Waiting {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
        int patienceTimer = 0;
        quint64 arrival = 0;
    };

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<FileLock> lock_;
    int listening_ = -1;
    QSocketNotifier* listener_ = nullptr;
    Clock* clock_ = nullptr; // the clock the timers below run on
    std::map<int, Waiting> waiting_;
    quint64 arrivals_ = 0;
    int pauseTimer_ = 0;
};

// What the running copy does on a hand-over: brings its active window to
// the front, a modal screen before the main window. When the main window
// is disabled (a modal screen is open) it is shown normally first. Returns
// the window brought to the front, or null when there is none.
QWidget* BringToFront(QWidget* mainWindow);

} // namespace platform
