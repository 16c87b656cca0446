#pragma once
// A pseudo-terminal pair standing in for a GPS receiver: the test writes on
// the master side what the receiver sends; the launcher opens the slave by
// its path. The slave is also held open here (in raw mode from the start,
// at a speed no test asks for) so its settings can be read back and what
// is sent waits in the line while the port is closed between attempts.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

class PtyReceiver {
public:
    static constexpr int kInitialSpeed = 1200;

    PtyReceiver();
    ~PtyReceiver();
    PtyReceiver(const PtyReceiver&) = delete;
    PtyReceiver& operator=(const PtyReceiver&) = delete;

    bool IsOpen() const { return master >= 0 && slave >= 0; }
    QString SlavePath() const { return slavePath; }
    // Queues bytes for the launcher to read; false when they do not fit.
    bool Send(const QByteArray& bytes);
    // Sends more than the line holds: a thread writes on as the launcher
    // reads, until everything went or the receiver is unplugged.
    void SendInBackground(const QByteArray& bytes);
    // A slow receiver: a thread sends one byte of bytes every intervalMs,
    // the first at once, until all went or the receiver is unplugged.
    void TrickleInBackground(const QByteArray& bytes, int intervalMs);
    // The receiver is unplugged: the master side goes away.
    void Unplug();
    // Waits until count bytes have arrived on the slave side, unread.
    bool WaitUntilArrived(int count) const;
    // Unplugs once the launcher has read everything that arrived, so the
    // line goes away while it waits for more. For a thread of its own, after
    // WaitUntilArrived.
    void UnplugOnceRead();
    // Bytes that arrived and wait to be read.
    int Pending() const;

    struct LineSettings {
        unsigned inputSpeed = 0;
        unsigned outputSpeed = 0;
        int dataBits = 0;
        bool parity = false;
        bool twoStopBits = false;
        bool hardwareFlowControl = false;
        bool softwareFlowControl = false;
        bool canonical = false;
        bool echo = false;
        bool mapsCrToLf = false;
        bool customSpeed = false; // set as a number (BOTHER), not a Bxxx constant
    };
    LineSettings Settings() const;

private:
    void StopFeeding();

    std::thread feeder;
    std::atomic<bool> stopFeeding{false};
    int master = -1;
    int slave = -1;
    QString slavePath;
};
