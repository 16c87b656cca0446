// The launcher in a Wayland kiosk: the real executable under cage (headless
// output, software rendering) on the demo device, looked at with grim. The
// menu must keep updating after its first frame: the clock ticks and the
// countdown line appears.
//
// cage refuses to run as root, so a test run as root starts it as the
// unprivileged user VORNDEK_KIOSK_USER (default "vorndek-test", made by
// scripts/test-user.sh), with its own private runtime folder and a device
// that this user owns.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both limits are spent in steps of 250 ms, giving at most 80 and 24 rounds. Only the pauses are
// counted, so the time grim takes comes on top.
constexpr int kStartTimeoutMs = 20000;
constexpr int kTickTimeoutMs = 6000;

struct SkinRect {
    QRect rect;
    QColor textColour;
};

// Position, size and text colour of one button of the demo skin file.
SkinRect ReadSkinButton(const QString& skinFile, const QString& section)
{
    QFile file(skinFile);
    // Stays an empty rectangle with an invalid colour when the file cannot be opened; the test
    // asserts on the rectangle before using it.
    SkinRect result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    bool inSection = false;
    QPoint position;
    QSize size;
    for (QByteArray line : file.readAll().split('\n')) {
        // Trimming also takes the CR left over from splitting CR LF lines at LF, without which the
        // section comparison below would fail.
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line == '[' + section.toLatin1() + ']';
            continue;
        }
        if (!inSection)
            continue;
        // A line without "=" gives indexOf -1 and so is split whole, which does no harm: the tests
        // below require the key with its "=". A wrong number of values is ignored, and a repeated
        // key replaces the earlier one.
        const QList<QByteArray> pair = line.mid(line.indexOf('=') + 1).split(',');
        if (line.startsWith("Position=") && pair.size() == 2)
            position = QPoint(pair[0].toInt(), pair[1].toInt());
        else if (line.startsWith("Size=") && pair.size() == 2)
            size = QSize(pair[0].toInt(), pair[1].toInt());
        else if (line.startsWith("TextColor=") && pair.size() == 3)
            result.textColour = QColor(pair[0].toInt(), pair[1].toInt(), pair[2].toInt());
    }
    // A default QSize is -1 x -1, so a section without a valid "Size=" yields an empty rectangle,
    // while a missing "Position=" just means 0,0.
    result.rect = QRect(position, size);
    return result;
}

// Counts pixels whose red, green and blue differences add up to less than 60, so the blended edges
// of smoothed text can count as well. Against white, 240,240,240 is 45 away and counts;
// 230,230,230 is 75 away and does not.
int PixelsNear(const QImage& image, const QRect& rect, const QColor& colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

// SetUp decides which user to run as and builds the device, the test body starts the compositor
// through StartAsUser, and TearDown stops it. A non-empty `user_` is the mark that commands must
// switch user. GoogleTest calls TearDown even after a skip or failure in SetUp, so it must cope
// with a compositor that never started.
class Kiosk : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"cage", "grim", "runuser"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
        // Only root can and needs to switch user. Otherwise `user_` stays empty and everything
        // runs as the current user.
        if (::geteuid() == 0) {
            const QByteArray name = qEnvironmentVariableIsSet("VORNDEK_KIOSK_USER")
                                        ? qgetenv("VORNDEK_KIOSK_USER")
                                        : QByteArray("vorndek-test");
            // getpwnam returns storage that a later call may overwrite, so the ids are copied out
            // right away.
            const passwd* user = ::getpwnam(name.constData());
            if (!user)
                GTEST_SKIP() << "no unprivileged user " << name.constData()
                             << " to run cage as (scripts/test-user.sh makes it)";
            user_ = QString::fromLocal8Bit(name);
            uid_ = user->pw_uid;
            gid_ = user->pw_gid;
        }
        // QTemporaryDir makes its folder accessible to its owner only. The mode is widened so that
        // the kiosk user can pass through it to the two folders below, while the runtime folder
        // stays at 0700, as XDG_RUNTIME_DIR requires.
        ASSERT_TRUE(work_.isValid());
        ::chmod(QFile::encodeName(work_.path()).constData(), 0755);
        runtime_ = work_.path() + QStringLiteral("/run");
        device_ = work_.path() + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(runtime_));
        ::chmod(QFile::encodeName(runtime_).constData(), 0700);

        // Unlike the kiosk commands, the script inherits the whole environment of the test run,
        // with the runtime folder redirected to the private one.
        QProcessEnvironment makerEnv = QProcessEnvironment::systemEnvironment();
        makerEnv.insert(QStringLiteral("VORNDEK_DEMO_PICTURES"), QStringLiteral(VORNDEK_DEMO_PICTURES));
        makerEnv.insert(QStringLiteral("VORNDEK_BIN"), QStringLiteral(VORNDEK_EXECUTABLE));
        makerEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        QProcess maker;
        maker.setProcessEnvironment(makerEnv);
        maker.setProcessChannelMode(QProcess::MergedChannels);
        maker.start(QStringLiteral(VORNDEK_SOURCE_DIR "/demo/make-device.sh"), {device_});
        // The wait comes first because the exit code means something only once the script has
        // ended. Its merged output becomes the failure message.
        ASSERT_TRUE(maker.waitForFinished(60000) && maker.exitCode() == 0) << maker.readAll().constData();
        if (!user_.isEmpty()) {
            // Must follow the script, since the files it created belong to root until now. Numeric
            // ids are passed in the form "1001:1001".
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(uid_).arg(gid_),
                                                         runtime_, device_});
            // Root passes through private folders, so the executable has to be tried as the kiosk
            // user. A build folder under a private home is a matter of the machine, hence a skip
            // and not a failure.
            QProcess probe;
            probe.start(QStringLiteral("runuser"), {QStringLiteral("-u"), user_, QStringLiteral("--"),
                                                    QStringLiteral("test"), QStringLiteral("-x"),
                                                    QStringLiteral(VORNDEK_EXECUTABLE)});
            probe.waitForFinished();
            if (probe.exitCode() != 0)
                GTEST_SKIP() << "the user " << qPrintable(user_) << " cannot run " << VORNDEK_EXECUTABLE
                             << " (a folder on the way is private)";
        }
    }
    void TearDown() override
    {
        if (compositor_.state() != QProcess::NotRunning) {
            compositor_.terminate();
            if (!compositor_.waitForFinished(5000))
                compositor_.kill();
            // Collects the process after kill(), and returns at once if it has already ended. The
            // compositor has to be gone before the temporary folder with its socket is removed.
            compositor_.waitForFinished();
        }
    }

    // A command as the kiosk user (or as this user when not root), with only
    // the environment given.
    void StartAsUser(QProcess& process, const QStringList& env, const QStringList& command)
    {
        // As root the result reads: runuser -u USER -- env -i HOME=... PATH=...
        // XDG_RUNTIME_DIR=... then `env`, then `command`. The "--" keeps runuser from taking "-i"
        // as its own option. Assignments must precede the command, because env runs the first word
        // without "=". This only starts the process; the caller waits.
        QStringList arguments;
        QString program = QStringLiteral("env");
        if (!user_.isEmpty()) {
            program = QStringLiteral("runuser");
            arguments << QStringLiteral("-u") << user_ << QStringLiteral("--") << QStringLiteral("env");
        }
        arguments << QStringLiteral("-i") << QStringLiteral("HOME=") + work_.path()
                  << QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin")
                  << QStringLiteral("XDG_RUNTIME_DIR=") + runtime_ << env << command;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
    }

    QString WaylandDisplay() const
    {
        // QDir lists sockets only with the System filter. The result is empty until the compositor
        // has made its socket, so callers have to try again.
        const QStringList sockets = QDir(runtime_).entryList({QStringLiteral("wayland-*")}, QDir::System);
        for (const QString& name : sockets)
            if (!name.endsWith(QLatin1String(".lock")))
                return name;
        return QString();
    }

    QImage Screenshot(const QString& name)
    {
        // The picture goes to the runtime folder because the kiosk user, who runs grim, owns it.
        const QString file = runtime_ + QLatin1Char('/') + name;
        QProcess grim;
        StartAsUser(grim, {QStringLiteral("WAYLAND_DISPLAY=") + WaylandDisplay()}, {QStringLiteral("grim"), file});
        grim.waitForFinished(10000);
        // A null image results when no readable file is there, which both loops of the test have
        // to allow for.
        return QImage(file);
    }

    // Declared before `compositor_` and therefore destroyed after it, so the folder outlives the
    // process using it.
    QTemporaryDir work_;
    QString user_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    QString runtime_;
    QString device_;
    QProcess compositor_;
};

} // namespace

TEST_F(Kiosk, MenuKeepsUpdatingUnderCage)
{
    // StartAsUser clears the environment, so every setting has to be listed here.
    // WLR_LIBINPUT_NO_DEVICES lets wlroots start on a machine without input devices, and
    // QT_QPA_PLATFORM makes the launcher a client of cage.
    StartAsUser(compositor_,
                {QStringLiteral("WLR_BACKENDS=headless"), QStringLiteral("WLR_RENDERER=pixman"),
                 QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"), QStringLiteral("QT_QPA_PLATFORM=wayland"),
                 QStringLiteral("VORNDEK_DEVICE=") + device_},
                {QStringLiteral("cage"), QStringLiteral("--"), QStringLiteral(VORNDEK_EXECUTABLE)});
    // Proves only that env or runuser was started; whether cage itself stays up is checked in each
    // round of the loop below.
    ASSERT_TRUE(compositor_.waitForStarted());

    const QString skin = device_ + QStringLiteral("/fs/Storage Card/VornDek/Skin/Default/skin800x480.ini");
    const SkinRect time = ReadSkinButton(skin, QStringLiteral("ButtonTime"));
    const SkinRect message = ReadSkinButton(skin, QStringLiteral("ButtonMessage"));
    // With an empty rectangle the pixel count would stay at zero and the later comparison would
    // not look at the clock, so a skin that could not be read stops the test here.
    ASSERT_FALSE(time.rect.isEmpty());
    ASSERT_FALSE(message.rect.isEmpty());

    // The countdown line, in the skin's text colour, shows within the start.
    QImage first;
    // Requires 40 matching pixels, so that a few stray ones of a similar colour in the background
    // do not pass for a line of text.
    int countdownPixels = 0;
    for (int waited = 0; waited < kStartTimeoutMs && countdownPixels < 40; waited += 250) {
        // Waits with the event loop running, which lets QProcess notice that the compositor has
        // ended before its state is checked.
        QTest::qWait(250);
        ASSERT_EQ(compositor_.state(), QProcess::Running) << compositor_.readAll().constData();
        if (WaylandDisplay().isEmpty())
            continue;
        first = Screenshot(QStringLiteral("first.png"));
        // A failed screenshot has no width or height, so the count stays as it was and the next
        // round tries again.
        if (first.width() >= message.rect.right() && first.height() >= message.rect.bottom())
            countdownPixels = PixelsNear(first, message.rect, message.textColour);
    }
    // Fatal because `first` is the reference for the clock: without a proper first picture the
    // comparison below would mean nothing.
    ASSERT_GE(countdownPixels, 40) << "no countdown text on the screen: " << compositor_.readAll().constData();

    // The clock shows seconds: a later picture shows another time.
    bool ticked = false;
    for (int waited = 0; waited < kTickTimeoutMs && !ticked; waited += 250) {
        QTest::qWait(250);
        const QImage later = Screenshot(QStringLiteral("later.png"));
        // Without the null check a failed screenshot would differ from the first picture and pass
        // as a tick. Only the clock's rectangle is compared, so a changing countdown elsewhere
        // does not count.
        ticked = !later.isNull() && later.copy(time.rect) != first.copy(time.rect);
    }
    EXPECT_TRUE(ticked) << "the time on the screen did not change";
}
