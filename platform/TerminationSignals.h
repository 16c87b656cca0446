#pragma once
// SIGTERM and SIGINT (a shutdown, a service manager, Ctrl+C) as a Qt
// signal on the user-interface thread, so the launcher ends the way its own
// EXIT does instead of being cut off without cleanup. The handler only
// writes a byte to a pipe; the event loop reads it.
//
// The user-interface thread can still be inside a call that takes its time
// (a GPS attempt waits up to its deadline for the receiver, a failing card
// can stall a read): a requested end that has not come within
// kForcedEndMs is made by a watch thread, which removes the files named
// for it and ends the process by the signal's default action. A service
// manager's stop then never waits for the launcher.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <mutex>
#include <thread>
#include <vector>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static constexpr int kForcedEndMs = 750;

    // Installs the handlers for the life of the object (one at a time);
    // the default actions come back afterwards.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // A file that an end forced by the watch thread removes (the hand-over
    // socket); a clean end removes it itself.
    void RemoveOnForcedEnd(const QString& hostPath);

signals:
    // SIGTERM or SIGINT arrived; signalNumber says which.
    void requested(int signalNumber);

private:
    void Drain();
    void Watch();

    QSocketNotifier* notifier_ = nullptr;
    std::thread watcher_;
    std::mutex filesMutex_;
    std::vector<QByteArray> filesToRemove_;
};

// Under a file size limit the kernel sends SIGXFSZ, whose default action
// ends the process in the middle of a write; ignored, the write fails with
// EFBIG and the writer reports it. A handler installed on purpose stays.
// Called first thing at start, before anything is written.
void IgnoreFileSizeSignal();

} // namespace platform
