// The launcher in a Wayland kiosk: the real executable under cage (software
// rendering) on the demo device, looked at with grim. The menu must keep
// updating after its first frame: the clock ticks and the countdown line
// appears.
//
// On the head unit's own screen the installed device sets no screen size and
// the menu fills the output, whatever its size. cage's headless backend
// cannot show that: its output is always 1280x720, and a window exactly the
// output's size is handed to the output as it is (direct scan-out), which the
// headless output refuses every frame, so its picture stays black. cage's X11
// backend presents every frame in a window on a private Xvfb, as the DRM
// backend presents it on a screen; that window is sized to the output under
// test before the launcher starts, and the X screen is what a driver would
// see on a head unit of that size.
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

#include <xcb/xcb.h>

#include <fcntl.h>
#include <memory>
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

// Share of the picture that is pure black: a menu smaller than the output
// leaves the rest of the output so.
double BlackShare(const QImage& image)
{
    int black = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2, ++all)
            black += (image.pixel(x, y) & 0xFFFFFF) == 0;
    return all ? double(black) / all : 1.0;
}

// A private X server standing in for the head unit's screen: cage's X11
// backend shows its output in a window there.
class XScreen {
public:
    explicit XScreen(const QSize& size)
    {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"),
                                               QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted())
            return;
        for (int waited = 0; waited < 10000 && !server_.canReadLine(); waited += 50)
            server_.waitForReadyRead(50);
        display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine()).trimmed();
        if (display_.size() > 1)
            connection_ = xcb_connect(display_.toLatin1().constData(), nullptr);
    }
    ~XScreen()
    {
        if (connection_)
            xcb_disconnect(connection_);
        server_.kill();
        server_.waitForFinished();
    }

    bool Ready() const { return connection_ && !xcb_connection_has_error(connection_); }
    QString Display() const { return display_; }

    // Gives the first top-level window (cage's output) the given size;
    // false while there is none.
    bool SizeTheOutputWindow(const QSize& size)
    {
        const xcb_window_t root = Root();
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr), &std::free);
        if (!tree || xcb_query_tree_children_length(tree.get()) == 0)
            return false;
        const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
        xcb_configure_window(connection_, xcb_query_tree_children(tree.get())[0],
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(connection_);
        return true;
    }

    // What the screen shows.
    QImage Picture()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                              screen->width_in_pixels, screen->height_in_pixels, ~0u),
                                nullptr),
            &std::free);
        if (!image || image->depth != 24)
            return QImage();
        return QImage(xcb_get_image_data(image.get()), screen->width_in_pixels, screen->height_in_pixels,
                      QImage::Format_RGB32)
            .copy();
    }

private:
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    QProcess server_;
    QString display_;
    xcb_connection_t* connection_ = nullptr;
};

class Kiosk : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"cage", "grim", "runuser"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
        if (::geteuid() == 0) {
            const QByteArray name = qEnvironmentVariableIsSet("VORNDEK_KIOSK_USER")
                                        ? qgetenv("VORNDEK_KIOSK_USER")
                                        : QByteArray("vorndek-test");
            const passwd* user = ::getpwnam(name.constData());
            if (!user)
                GTEST_SKIP() << "no unprivileged user " << name.constData()
                             << " to run cage as (scripts/test-user.sh makes it)";
            user_ = QString::fromLocal8Bit(name);
            uid_ = user->pw_uid;
            gid_ = user->pw_gid;
        }
        ASSERT_TRUE(work_.isValid());
        ::chmod(QFile::encodeName(work_.path()).constData(), 0755);
        runtime_ = work_.path() + QStringLiteral("/run");
        device_ = work_.path() + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(runtime_));
        ::chmod(QFile::encodeName(runtime_).constData(), 0700);
        GiveToUser(runtime_);
        if (!user_.isEmpty()) {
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

    // The demo device; profileScreen empty: no Screen= in its profile, as
    // the packaged demo device has none.
    void MakeDevice(const QString& profileScreen)
    {
        QProcessEnvironment makerEnv = QProcessEnvironment::systemEnvironment();
        makerEnv.insert(QStringLiteral("VORNDEK_DEMO_PICTURES"), QStringLiteral(VORNDEK_DEMO_PICTURES));
        makerEnv.insert(QStringLiteral("VORNDEK_BIN"), QStringLiteral(VORNDEK_EXECUTABLE));
        makerEnv.insert(QStringLiteral("VORNDEK_SCREEN"), profileScreen);
        makerEnv.remove(QStringLiteral("XDG_RUNTIME_DIR")); // the maker makes a private one
        QProcess maker;
        maker.setProcessEnvironment(makerEnv);
        maker.setProcessChannelMode(QProcess::MergedChannels);
        maker.start(QStringLiteral(VORNDEK_SOURCE_DIR "/demo/make-device.sh"), {device_});
        ASSERT_TRUE(maker.waitForFinished(60000) && maker.exitCode() == 0) << maker.readAll().constData();
        GiveToUser(device_);
    }

    void GiveToUser(const QString& path)
    {
        if (!user_.isEmpty())
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(uid_).arg(gid_), path});
    }
    void TearDown() override
    {
        if (compositor_.state() != QProcess::NotRunning) {
            compositor_.terminate();
            if (!compositor_.waitForFinished(5000))
                compositor_.kill();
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
    ASSERT_NO_FATAL_FAILURE(MakeDevice(QStringLiteral("800x480")));
    StartAsUser(compositor_,
                {QStringLiteral("WLR_BACKENDS=headless"), QStringLiteral("WLR_RENDERER=pixman"),
                 QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"), QStringLiteral("QT_QPA_PLATFORM=wayland"),
                 QStringLiteral("VORNDEK_DEVICE=") + device_},
                {QStringLiteral("cage"), QStringLiteral("--"), QStringLiteral(VORNDEK_EXECUTABLE)});
    ASSERT_TRUE(compositor_.waitForStarted());

    const QString skin = device_ + QStringLiteral("/fs/Storage Card/VornDek/Skin/Default/skin800x480.ini");
    const SkinRect time = ReadSkinButton(skin, QStringLiteral("ButtonTime"));
    const SkinRect message = ReadSkinButton(skin, QStringLiteral("ButtonMessage"));
    ASSERT_FALSE(time.rect.isEmpty());
    ASSERT_FALSE(message.rect.isEmpty());

    // The countdown line, in the skin's text colour, shows within the start.
    QImage first;
    int countdownPixels = 0;
    for (int waited = 0; waited < kStartTimeoutMs && countdownPixels < 40; waited += 250) {
        QTest::qWait(250);
        ASSERT_EQ(compositor_.state(), QProcess::Running) << compositor_.readAll().constData();
        if (WaylandDisplay().isEmpty())
            continue;
        first = Screenshot(QStringLiteral("first.png"));
        if (first.width() >= message.rect.right() && first.height() >= message.rect.bottom())
            countdownPixels = PixelsNear(first, message.rect, message.textColour);
    }
    ASSERT_GE(countdownPixels, 40) << "no countdown text on the screen: " << compositor_.readAll().constData();

    // The clock shows seconds: a later picture shows another time.
    bool ticked = false;
    for (int waited = 0; waited < kTickTimeoutMs && !ticked; waited += 250) {
        QTest::qWait(250);
        const QImage later = Screenshot(QStringLiteral("later.png"));
        ticked = !later.isNull() && later.copy(time.rect) != first.copy(time.rect);
    }
    EXPECT_TRUE(ticked) << "the time on the screen did not change";
}

class KioskOnAHeadUnit : public Kiosk, public ::testing::WithParamInterface<QSize> {};

TEST_P(KioskOnAHeadUnit, InstalledDeviceFillsTheOutputAndKeepsUpdating)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    const QSize output = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeDevice(QString()));
    XScreen screen(output);
    ASSERT_TRUE(screen.Ready()) << "no private X server";

    // The launcher reads the screen size once: it starts only when the
    // output has the head unit's size, once a line comes through the pipe.
    const QString go = runtime_ + QStringLiteral("/go");
    ASSERT_EQ(::mkfifo(QFile::encodeName(go).constData(), 0600), 0);
    GiveToUser(go);
    StartAsUser(compositor_,
                {QStringLiteral("WLR_BACKENDS=x11"), QStringLiteral("DISPLAY=") + screen.Display(),
                 QStringLiteral("WLR_RENDERER=pixman"), QStringLiteral("QT_QPA_PLATFORM=wayland"),
                 QStringLiteral("VORNDEK_DEVICE=") + device_},
                {QStringLiteral("cage"), QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                 QStringLiteral("read go < \"$0\" && exec \"$1\""), go, QStringLiteral(VORNDEK_EXECUTABLE)});
    ASSERT_TRUE(compositor_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(screen.SizeTheOutputWindow(output), kStartTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!WaylandDisplay().isEmpty() && Screenshot(QStringLiteral("output.png")).size() == output,
                             kStartTimeoutMs);
    int pipe = -1;
    QTRY_VERIFY_WITH_TIMEOUT((pipe = ::open(QFile::encodeName(go).constData(), O_WRONLY | O_NONBLOCK)) >= 0,
                             kStartTimeoutMs);
    ASSERT_EQ(::write(pipe, "go\n", 3), 3);
    ::close(pipe);

    const QString skin = device_ + QStringLiteral("/fs/Storage Card/VornDek/Skin/Default/skin%1x%2.ini")
                                       .arg(output.width()).arg(output.height());
    const SkinRect time = ReadSkinButton(skin, QStringLiteral("ButtonTime"));
    const SkinRect message = ReadSkinButton(skin, QStringLiteral("ButtonMessage"));
    ASSERT_FALSE(time.rect.isEmpty()) << qPrintable(skin);
    ASSERT_FALSE(message.rect.isEmpty()) << qPrintable(skin);

    // The countdown line shows where this size's skin puts it, and nothing
    // of the screen is left black.
    QImage first;
    int countdownPixels = 0;
    for (int waited = 0; waited < kStartTimeoutMs && countdownPixels < 40; waited += 250) {
        QTest::qWait(250);
        ASSERT_EQ(compositor_.state(), QProcess::Running) << compositor_.readAll().constData();
        first = screen.Picture();
        if (first.size() == output)
            countdownPixels = PixelsNear(first, message.rect, message.textColour);
    }
    ASSERT_GE(countdownPixels, 40) << "no countdown text on the screen: " << compositor_.readAll().constData();
    EXPECT_LT(BlackShare(first), 0.01) << "the menu does not fill the " << output.width() << "x" << output.height()
                                       << " screen";
    EXPECT_EQ(Screenshot(QStringLiteral("composed.png")).size(), output) << "the compositor's own picture";

    bool ticked = false;
    for (int waited = 0; waited < kTickTimeoutMs && !ticked; waited += 250) {
        QTest::qWait(250);
        const QImage later = screen.Picture();
        ticked = !later.isNull() && later.copy(time.rect) != first.copy(time.rect);
    }
    EXPECT_TRUE(ticked) << "the time on the screen did not change";
}

INSTANTIATE_TEST_SUITE_P(Outputs, KioskOnAHeadUnit, ::testing::Values(QSize(1024, 600), QSize(1280, 720)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return "Screen" + std::to_string(info.param.width()) + "x"
                                    + std::to_string(info.param.height());
                         });
