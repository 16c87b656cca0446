#include "platform/SingleInstance.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The one request a later start sends; a connection that sends anything
// else is dropped.
const QByteArray kFrontRequest = QByteArrayLiteral("front\n");
constexpr int kConnectTimeoutMs = 1000;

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
    if (server_)
        server_->close(); // removes the socket file before the lock goes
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

SingleInstance::Claim SingleInstance::TryClaim()
{
    if (lockPath_.isEmpty())
        return Claim::Unguarded;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A live holder keeps its lock however long it runs; only a lock whose
    // process is gone counts as stale.
    lock_->setStaleLockTime(0);

    Clock& clock = CurrentClock();
    const QDateTime giveUp = clock.LocalNow().addMSecs(kHandOverPatienceMs);
    for (;;) {
        if (lock_->tryLock(0))
            return Listen() ? Claim::Running : Claim::Unguarded;
        if (lock_->error() != QLockFile::LockFailedError)
            return Claim::Unguarded;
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
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    return true;
}

void SingleInstance::AcceptConnections()
{
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        auto readRequest = [this, peer, received] {
            received->append(peer->readAll());
            const bool complete = received->startsWith(kFrontRequest);
            if (!complete && kFrontRequest.startsWith(*received))
                return; // the rest is still on its way
            peer->disconnect(this);
            peer->abort();
            peer->deleteLater();
            if (complete)
                emit frontRequested();
        };
        connect(peer, &QLocalSocket::readyRead, this, readRequest);
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (peer->bytesAvailable() > 0)
            readRequest();
    }
}

bool SingleInstance::SendFrontRequest() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    // The request sits in the socket until the running copy reads it, so
    // the new copy need not wait for an answer.
    const bool written = socket.write(kFrontRequest) == kFrontRequest.size()
                         && socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return written;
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
