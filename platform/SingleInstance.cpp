#include "platform/SingleInstance.h"

#include "platform/Clock.h"
#include "platform/LocalSocket.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The one request a later start sends; a connection that sends anything
// else is dropped.
const QByteArray kFrontRequest = QByteArrayLiteral("front\n");

// A folder that only this user can enter: existing, a real folder (not a
// link), owned by this user, with no rights for group or others.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString PrivateTempFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/vorndek-%1").arg(::getuid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat info {};
    // A folder of ours that someone widened is narrowed again; anything
    // else in that place (a link, another user's folder) is not used.
    if (::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
    return IsPrivateFolder(native) ? folder : QString();
}

} // namespace

SingleInstance::SingleInstance(const QString& lockFolder, const QString& deviceRoot, QObject* parent)
    : QObject(parent)
{
    if (lockFolder.isEmpty())
        return;
    const QString stem = lockFolder + QLatin1Char('/') + KeyFor(deviceRoot);
    lockPath_ = stem + QStringLiteral(".lock");
    socketPath_ = stem + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance()
{
    // The socket file goes before the lock does, so a later start never
    // finds the lock free and a dead socket of ours.
    StopListening();
    lock_.reset();
}

QString SingleInstance::KeyFor(const QString& deviceRoot)
{
    // The same device reached through a link or a relative path is the
    // same device.
    QString root = QFileInfo(deviceRoot).canonicalFilePath();
    if (root.isEmpty())
        root = QDir::cleanPath(QDir(deviceRoot).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("vorndek-") + QString::fromLatin1(hash.toHex().left(20));
}

QString SingleInstance::RuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    return PrivateTempFolder();
}

SingleInstance::Claim SingleInstance::TryClaim(const std::function<void()>& whenHeld)
{
    if (lockPath_.isEmpty())
        return Claim::Unguarded;
    lock_ = std::make_unique<FileLock>(lockPath_);

    Clock& clock = CurrentClock();
    const QDateTime giveUp = clock.LocalNow().addMSecs(kHandOverPatienceMs);
    for (;;) {
        switch (lock_->TryLock()) {
        case FileLock::Result::Taken:
            lock_->WriteNote(QByteArray::number(qint64(::getpid())) + '\n');
            if (whenHeld)
                whenHeld();
            return Listen() ? Claim::Running : Claim::Unguarded;
        case FileLock::Result::Failed:
            return Claim::Unguarded;
        case FileLock::Result::Held:
            break;
        }
        if (SendFrontRequest())
            return Claim::HandedOver;
        // The holder may have taken the lock a moment ago and not be
        // listening yet, or may just have ended: try both again shortly.
        if (clock.LocalNow() >= giveUp)
            return Claim::NoAnswer;
        clock.Wait(kRetryStepMs);
    }
}

bool SingleInstance::Listen()
{
    // Holding the lock, any socket file left here belongs to a copy that
    // is gone.
    const QByteArray native = QFile::encodeName(socketPath_);
    ::unlink(native.constData());
    listening_ = local::Listen(socketPath_);
    if (listening_ < 0)
        return false;
    clock_ = &CurrentClock();
    listener_ = new QSocketNotifier(qintptr(listening_), QSocketNotifier::Read, this);
    connect(listener_, &QSocketNotifier::activated, this, &SingleInstance::AcceptConnections);
    return true;
}

void SingleInstance::StopListening()
{
    if (listening_ < 0)
        return;
    while (!waiting_.empty())
        LetGo(waiting_.begin()->first);
    if (pauseTimer_)
        clock_->StopTimer(pauseTimer_);
    pauseTimer_ = 0;
    delete listener_;
    listener_ = nullptr;
    local::Close(listening_);
    listening_ = -1;
    ::unlink(QFile::encodeName(socketPath_).constData());
}

bool SingleInstance::Accepting() const
{
    return listener_ && listener_->isEnabled();
}

void SingleInstance::AcceptConnections()
{
    for (;;) {
        const int fd = local::Accept(listening_);
        if (fd < 0) {
            if (errno == ECONNABORTED)
                continue;
            if (errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM)
                return; // none waits
            // Out of descriptors: the one waiting longest makes room for
            // the newcomer. With none of ours to let go, the connection
            // stays queued and the listener readable, and trying again at
            // once would spin.
            if (waiting_.empty()) {
                PauseAccepting();
                return;
            }
            LetGo(LongestWaiting());
            continue;
        }
        if (int(waiting_.size()) >= kMaxWaitingConnections)
            LetGo(LongestWaiting());
        Waiting& connection = waiting_[fd];
        connection.arrival = ++arrivals_;
        connection.notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(connection.notifier, &QSocketNotifier::activated, this, [this, fd] { ReadRequest(fd); });
        // A whole request is a few bytes sent at once: one that has not
        // come within its patience never will.
        connection.patienceTimer = clock_->StartTimer(kRequestPatienceMs, [this, fd] { LetGo(fd); });
    }
}

int SingleInstance::LongestWaiting() const
{
    return std::min_element(waiting_.begin(), waiting_.end(),
                            [](const auto& a, const auto& b) { return a.second.arrival < b.second.arrival; })
        ->first;
}

void SingleInstance::PauseAccepting()
{
    listener_->setEnabled(false);
    if (!pauseTimer_)
        pauseTimer_ = clock_->StartTimer(kAcceptPauseMs, [this] { ResumeAccepting(); });
}

void SingleInstance::ResumeAccepting()
{
    if (pauseTimer_)
        clock_->StopTimer(pauseTimer_);
    pauseTimer_ = 0;
    if (listener_)
        listener_->setEnabled(true);
}

void SingleInstance::ReadRequest(int fd)
{
    const auto it = waiting_.find(fd);
    if (it == waiting_.end())
        return;
    QByteArray& received = it->second.received;
    bool atEnd = false;
    received.append(local::Receive(fd, int(kFrontRequest.size() - received.size()), &atEnd));
    const bool complete = received.startsWith(kFrontRequest);
    if (!complete && !atEnd && kFrontRequest.startsWith(received))
        return; // the rest is still on its way
    LetGo(fd);
    if (complete)
        emit frontRequested();
}

void SingleInstance::LetGo(int fd)
{
    const auto it = waiting_.find(fd);
    if (it == waiting_.end())
        return;
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    clock_->StopTimer(it->second.patienceTimer);
    waiting_.erase(it);
    local::Close(fd);
    // A descriptor is free again.
    if (pauseTimer_ && listening_ >= 0)
        ResumeAccepting();
}

bool SingleInstance::SendFrontRequest() const
{
    const int fd = local::Connect(socketPath_);
    if (fd < 0)
        return false;
    // The request sits in the socket until the running copy reads it, so
    // the new copy need not wait for an answer.
    const bool sent = local::SendAll(fd, kFrontRequest);
    local::Close(fd);
    return sent;
}

QWidget* BringToFront(QWidget* mainWindow)
{
    QWidget* target = QApplication::activeModalWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        target = mainWindow;
    if (!target)
        return nullptr;
    // Behind an open modal screen the main window takes no input, as a
    // disabled window does: make sure it is on screen before the modal
    // screen comes forward over it.
    const bool mainBlocked = mainWindow && (!mainWindow->isEnabled() || target != mainWindow);
    if (mainBlocked && mainWindow->isWindow()) {
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
        mainWindow->show();
    }
    target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    target->show();
    target->raise();
    target->activateWindow();
    return target;
}

} // namespace platform
