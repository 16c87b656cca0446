#pragma once
// A lock on a file that the kernel holds for the process (flock): it is
// released when the holder closes it, ends or is killed, so no dead copy
// can keep it and no process id is compared (in a container or a PID
// namespace every copy may have the same one). The file itself stays: an
// unlocked file holds nothing, and removing a locked one would let a
// later copy lock a new file of the same name beside the old holder.

#include <QByteArray>
#include <QString>

namespace platform {

class FileLock {
public:
    enum class Result {
        Taken,  // this object holds the lock now
        Held,   // another open of the file holds it
        Failed, // the file cannot be made or opened
    };

    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries once, without waiting. The file is made (mode 0600) if missing.
    Result TryLock();
    // Releases the lock; the file stays.
    void Unlock();
    bool IsLocked() const { return fd_ >= 0; }

    // Replaces the file's content while the lock is held (who holds it,
    // for people looking); nothing relies on it.
    void WriteNote(const QByteArray& note);

    QString path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

} // namespace platform
