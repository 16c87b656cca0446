/*
 * Runs a private PulseAudio server with a null sink for tests, and reads that sink's volume and
 * mute state back through pactl. The constructor points this process at a cookie in the session's
 * folder and starts the server; ClientEnvironment gives the server and each pactl call the same
 * folders. Start reports failure by its result and a text in failure_, so a constructed session
 * may have no working server. PULSE_COOKIE belongs to the whole process, so overlapping sessions
 * must end in the reverse order of their creation.
 */
#include "pulse_session.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// Spent twice in Start, once on launching the process and once on its first answer, so a failing
// start can take 20 seconds or a little more.
constexpr int kStartMs = 10000;
constexpr int kPactlMs = 5000;

} // namespace

PulseSession::PulseSession()
{
    // libpulse in this process reads (and when missing makes) its cookie
    // file: one in the session's folder, never the user's.
    hadCookie_ = qEnvironmentVariableIsSet("PULSE_COOKIE");
    // qgetenv gives an empty array both for an unset and for an empty variable; hadCookie_ keeps
    // the two apart for the destructor.
    previousCookie_ = qgetenv("PULSE_COOKIE");
    qputenv("PULSE_COOKIE", dir_.filePath(QStringLiteral("cookie")).toLocal8Bit());
    Start();
}

PulseSession::~PulseSession()
{
    // Members are destroyed only after this body, so the server is stopped while dir_ still
    // exists.
    Stop();
    if (hadCookie_)
        qputenv("PULSE_COOKIE", previousCookie_);
    else
        qunsetenv("PULSE_COOKIE");
}

// Does nothing without a server, so it can be called twice or after a Start that failed early.
void PulseSession::Stop()
{
    if (!server_)
        return;
    server_->terminate();
    // Also false at once when the process has already ended; kill then has nothing to act on. A
    // server that ignores terminate gets 3 seconds before it is killed.
    if (!server_->waitForFinished(3000)) {
        server_->kill();
        server_->waitForFinished(3000);
    }
    server_.reset();
}

QStringList PulseSession::ClientEnvironment() const
{
    // Starts from the inherited environment to keep such things as PATH; the inserts replace any
    // inherited values that would lead to the user's own sound server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("home/config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("run/pulse")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), dir_.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("PULSE_COOKIE"), dir_.filePath(QStringLiteral("cookie")));
    environment.insert(QStringLiteral("PULSE_SERVER"), Server());
    return environment.toStringList();
}

bool PulseSession::Start()
{
    failure_.clear();
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pulseaudio.isEmpty() || pactl.isEmpty()) {
        failure_ = QStringLiteral("pulseaudio or pactl is not installed (scripts/deps.sh installs them)");
        return false;
    }
    if (!dir_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    // These must exist before the server starts, as its environment points into them. mkpath also
    // makes the parent home, and accepts folders left from an earlier Start.
    for (const char* folder : {"home/config", "run/pulse", "state"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
    server_ = std::make_unique<QProcess>();
    server_->setEnvironment(ClientEnvironment());
    server_->setStandardOutputFile(QProcess::nullDevice());
    server_->setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
    // -n: no default script; the modules are named here. --system=no with
    // a private runtime folder works as root too.
    server_->start(pulseaudio,
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--disallow-module-loading=no"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=vorndek_test"),
                    QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
                        dir_.filePath(QStringLiteral("native"))});
    if (!server_->waitForStarted(kStartMs)) {
        failure_ = QStringLiteral("pulseaudio did not start");
        return false;
    }
    const bool answers = QTest::qWaitFor(
        [this] {
            // A server that has exited ends the wait too, so an early death does not cost the full
            // time. That is why the state is checked again afterwards: a true result alone does
            // not mean that it answered.
            return server_->state() != QProcess::Running || Pactl({QStringLiteral("info")}).has_value();
        },
        kStartMs);
    if (!answers || server_->state() != QProcess::Running) {
        QFile log(dir_.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        // Only the log's last 400 bytes are quoted. server_ stays set after this failure, until
        // Stop or the destructor clears it.
        failure_ = QStringLiteral("pulseaudio did not come up: ") + QString::fromLocal8Bit(log.readAll().right(400));
        return false;
    }
    return true;
}

std::optional<QString> PulseSession::Pactl(const QStringList& arguments) const
{
    QProcess pactl;
    pactl.setEnvironment(ClientEnvironment());
    pactl.setStandardErrorFile(QProcess::nullDevice());
    pactl.start(QStringLiteral("pactl"), arguments);
    // False covers both a timeout and a pactl that could not be started. The exit code means
    // something only after a normal exit, so that is tested first.
    if (!pactl.waitForFinished(kPactlMs) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

std::vector<int> PulseSession::SinkPercents() const
{
    std::vector<int> percents;
    // Takes the number between a slash and a percent sign: "32768 / 50% / -18.06 dB" gives 50, and
    // the decibels are passed over. Each channel adds one entry, in the order printed; a failed
    // call gives an empty vector.
    static const QRegularExpression percent(QStringLiteral("/\\s*(\\d+)%"));
    const QString text = Pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")}).value_or(QString());
    for (auto match = percent.globalMatch(text); match.hasNext();)
        percents.push_back(match.next().captured(1).toInt());
    return percents;
}

std::optional<bool> PulseSession::SinkMuted() const
{
    // Trimmed because the output ends in a line break, which would defeat endsWith. A failed call
    // leaves an empty text and so ends as nullopt, not as unmuted.
    const QString text =
        Pactl({QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")}).value_or(QString()).trimmed();
    if (text.endsWith(QLatin1String("yes")))
        return true;
    if (text.endsWith(QLatin1String("no")))
        return false;
    return std::nullopt;
}
