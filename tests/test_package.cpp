// The Debian package: built with cpack from this build, unpacked with
// dpkg-deb, checked for its files and declared dependencies, judged by
// lintian where it is installed, and its unpacked launcher started on a new
// default device that it makes from the demo device it carries.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr int kToolTimeoutMs = 120000;
constexpr int kFrameTimeoutMs = 20000;

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted() || !process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not run to its end");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// The package is made once for every test of this program.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            return;
        work_ = new QTemporaryDir;
        const QString out = work_->path() + QStringLiteral("/out");
        const ToolRun cpack = RunTool(QStringLiteral(VORNDEK_CPACK),
                                      {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                       QStringLiteral(VORNDEK_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out});
        cpackLog_ = new QString(cpack.output);
        const QStringList debs = QDir(out).entryList({QStringLiteral("vorndek_*.deb")}, QDir::Files);
        if (cpack.exitCode != 0 || debs.size() != 1)
            return;
        deb_ = new QString(out + QLatin1Char('/') + debs.first());
        unpacked_ = new QString(work_->path() + QStringLiteral("/root"));
        if (RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), *deb_, *unpacked_}).exitCode != 0) {
            delete unpacked_;
            unpacked_ = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete deb_;
        delete unpacked_;
        delete cpackLog_;
        delete work_;
        deb_ = unpacked_ = cpackLog_ = nullptr;
        work_ = nullptr;
    }
    void SetUp() override
    {
        if (!work_)
            GTEST_SKIP() << "dpkg-deb is not installed; the package cannot be checked";
        ASSERT_NE(deb_, nullptr) << "cpack made no single vorndek_*.deb:\n" << qPrintable(*cpackLog_);
        ASSERT_NE(unpacked_, nullptr) << "dpkg-deb -x failed on " << qPrintable(*deb_);
    }

    static QString Unpacked(const QString& path) { return *unpacked_ + path; }

    static QTemporaryDir* work_;
    static QString* deb_;
    static QString* unpacked_;
    static QString* cpackLog_;
};

QTemporaryDir* PackageTest::work_ = nullptr;
QString* PackageTest::deb_ = nullptr;
QString* PackageTest::unpacked_ = nullptr;
QString* PackageTest::cpackLog_ = nullptr;

} // namespace

TEST_F(PackageTest, HoldsTheLauncherTheDemoDeviceAndTheStartAtPowerOn)
{
    EXPECT_TRUE(QFileInfo(*deb_).fileName().startsWith(QStringLiteral("vorndek_" VORNDEK_VERSION "_")))
        << qPrintable(*deb_);
    const struct {
        const char* path;
        bool executable;
    } files[] = {
        {"/usr/bin/vorndek", true},
        {"/usr/share/vorndek/make-device.sh", true},
        {"/usr/share/vorndek/standin.sh", true},
        {"/usr/lib/vorndek/vorndek_demo_pictures", true},
        {"/usr/share/vorndek/demo-device/profile.ini", false},
        {"/usr/share/vorndek/demo-device/fs/Storage Card/VornDek/VornDek.ini", false},
        {"/usr/share/vorndek/demo-device/fs/Storage Card/VornDek/VornDek.exe", true},
        {"/usr/share/vorndek/demo-device/fs/Storage Card/VornDek/Skin/Default/skin800x480.ini", false},
        {"/usr/share/vorndek/demo-device/fs/Storage Card/StandIns/Navigator.exe", true},
        {"/usr/share/man/man1/vorndek.1.gz", false},
        {"/usr/share/doc/vorndek/copyright", false},
        {"/usr/share/doc/vorndek/changelog.gz", false},
        {"/usr/lib/systemd/system/vorndek-kiosk.service", false},
        {"/usr/lib/sysusers.d/vorndek.conf", false},
        {"/usr/lib/udev/rules.d/90-vorndek-backlight.rules", false},
        {"/usr/share/vorndek/autostart/vorndek.desktop", false},
    };
    for (const auto& file : files) {
        const QFileInfo info(Unpacked(QString::fromUtf8(file.path)));
        EXPECT_TRUE(info.isFile()) << file.path;
        EXPECT_EQ(info.isExecutable(), file.executable) << file.path;
    }
    // The demo device's program file starts the installed launcher.
    QFile program(Unpacked(QStringLiteral("/usr/share/vorndek/demo-device/fs/Storage Card/VornDek/VornDek.exe")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_TRUE(program.readAll().contains("'/usr/bin/vorndek'"));

    QFile unit(Unpacked(QStringLiteral("/usr/lib/systemd/system/vorndek-kiosk.service")));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QByteArray unitText = unit.readAll();
    EXPECT_TRUE(unitText.contains("ExecStart=/usr/bin/cage"));
    EXPECT_TRUE(unitText.contains("User=vorndek"));
    EXPECT_TRUE(unitText.contains("Restart=always"));
}

TEST_F(PackageTest, DeclaresTheQtLibrariesAndTheKoreanFont)
{
    const ToolRun control = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), *deb_, QStringLiteral("Depends")});
    ASSERT_EQ(control.exitCode, 0) << qPrintable(control.output);
    for (const char* dependency :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6", "libpulse0", "fonts-nanum", "libc6"})
        EXPECT_TRUE(control.output.contains(QString::fromUtf8(dependency))) << dependency << " in " << qPrintable(control.output);
    const ToolRun recommends = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), *deb_, QStringLiteral("Recommends")});
    EXPECT_TRUE(recommends.output.contains(QStringLiteral("cage"))) << qPrintable(recommends.output);
    EXPECT_TRUE(recommends.output.contains(QStringLiteral("qt6-wayland"))) << qPrintable(recommends.output);
}

TEST_F(PackageTest, LintianFindsNoErrorOrWarning)
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    const ToolRun run = RunTool(lintian, {*deb_});
    QStringList findings;
    for (const QString& line : run.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
            findings << line;
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));
}

TEST_F(PackageTest, UnpackedLauncherMakesItsFirstDeviceFromTheDemoAndShowsTheMenu)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed; the first frame cannot be looked at";

    QTemporaryDir home;
    const QString runtime = home.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);

    // A private display; Xvfb writes its number once it takes connections.
    QProcess display;
    display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("800x480x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    ASSERT_TRUE(display.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), kFrameTimeoutMs);
    const QString displayName = QLatin1Char(':') + QString::fromLatin1(display.readLine()).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORNDEK_DEVICE"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("DISPLAY"), displayName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.start(Unpacked(QStringLiteral("/usr/bin/vorndek")), {});
    ASSERT_TRUE(launcher.waitForStarted());

    // The menu is on the screen once the picture is more than a few colours.
    const QString shot = home.path() + QStringLiteral("/shot.png");
    int colours = 0;
    for (int waited = 0; waited < kFrameTimeoutMs && colours < 200 && launcher.state() == QProcess::Running;
         waited += 250) {
        QTest::qWait(250);
        if (RunTool(QStringLiteral(VORNDEK_SCREENSHOT), {shot}, env).exitCode != 0)
            continue;
        const QImage image(shot);
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                seen.insert(image.pixel(x, y));
        colours = seen.size();
    }
    const QString stderrText = QString::fromLocal8Bit(launcher.readAllStandardError());
    const bool wasRunning = launcher.state() == QProcess::Running;
    launcher.terminate();
    if (!launcher.waitForFinished(5000))
        launcher.kill();
    display.kill();
    display.waitForFinished();

    EXPECT_TRUE(wasRunning) << "the unpacked launcher ended: " << qPrintable(stderrText);
    EXPECT_GE(colours, 200) << "the screen shows no menu";
    const QString device = home.path() + QStringLiteral("/.local/share/vorndek/device");
    EXPECT_TRUE(QFileInfo(device + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini")).isFile());
    EXPECT_TRUE(stderrText.contains(QStringLiteral("made one from the demo device"))) << qPrintable(stderrText);
}
