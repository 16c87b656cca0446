#pragma once
// SIGTERM and SIGINT (a shutdown, a service manager, Ctrl+C) as a Qt
// signal on the user-interface thread, so the launcher ends the way its own
// EXIT does instead of being cut off without cleanup. The handler only
// writes a byte to a pipe; the event loop reads it.

#include <QObject>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for the life of the object (one at a time);
    // the default actions come back afterwards.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    // SIGTERM or SIGINT arrived; signalNumber says which.
    void requested(int signalNumber);

private:
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
