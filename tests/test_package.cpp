// The Debian package: built with cpack from this build, unpacked with
// dpkg-deb, checked for its files and declared dependencies, judged by
// lintian's pedantic checks and its kiosk unit by systemd-analyze where they
// are installed, installed and removed with its maintainer scripts in a
// throwaway root, and its unpacked launcher started on a new default device
// that it makes from the demo device it carries.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

// The limit holds for each tool run on its own, 120000 ms or two minutes, and starts once the tool
// has started.
constexpr int kToolTimeoutMs = 120000;
// Two waits in the launcher test use this bound separately: one for the display number and one for
// the first full picture.
constexpr int kFrameTimeoutMs = 20000;

struct ToolRun {
    // Stays -1 for a tool that did not start, ran past the limit or crashed, so a comparison with
    // 0 catches these cases along with ordinary failures.
    int exitCode = -1;
    // Holds what the tool printed on both channels, or a short note naming the program when it did
    // not run to its end.
    QString output;
};

// Runs one tool to its end and blocks meanwhile. Failure comes back in the result and not as a
// test failure, so each caller decides whether it means a skip, an assertion or another try.
// Without an env argument the tool inherits the environment of the test program.
ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    // Merging puts error text into the same stream that readAll() returns below; otherwise only
    // standard output would reach the failure messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    // A tool that hangs is killed and then waited for, because the QProcess object goes out of
    // scope on return and must not be destroyed with its child still running.
    if (!process.waitForStarted() || !process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not run to its end");
        return run;
    }
    // After a crash exitCode() has no meaning, so the exit status is asked first and a crash is
    // mapped to -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// The package is made once for every test of this program.
class PackageTest : public ::testing::Test {
protected:
    // Builds and unpacks the package in steps and returns at the first one that fails. The
    // pointers left null tell SetUp() how far it came: no work_ means no dpkg-deb, no deb_ means
    // cpack gave no single package, no unpacked_ means the unpacking failed.
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            return;
        // Held by a static pointer because each test gets a fixture object of its own, while the
        // folder has to last until the whole suite is done.
        work_ = new QTemporaryDir;
        const QString out = work_->path() + QStringLiteral("/out");
        // The -B folder lies inside the temporary folder, so the listing below sees only packages
        // of this run and none left in the build folder.
        const ToolRun cpack = RunTool(QStringLiteral(VORNDEK_CPACK),
                                      {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                       QStringLiteral(VORNDEK_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out});
        // Stored before the result is judged: SetUp() dereferences the log in its message exactly
        // when deb_ stayed null.
        cpackLog_ = new QString(cpack.output);
        const QStringList debs = QDir(out).entryList({QStringLiteral("vorndek_*.deb")}, QDir::Files);
        // With two matching packages it would be unclear which one the tests judge, so anything
        // but exactly one counts as a failure, even when cpack itself reports success.
        if (cpack.exitCode != 0 || debs.size() != 1)
            return;
        deb_ = new QString(out + QLatin1Char('/') + debs.first());
        unpacked_ = new QString(work_->path() + QStringLiteral("/root"));
        if (RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), *deb_, *unpacked_}).exitCode != 0) {
            // The path is given up again after a failed unpacking, as a non-null unpacked_ is the
            // sign that the tree can be used.
            delete unpacked_;
            unpacked_ = nullptr;
        }
    }
    // Deleting work_ removes the folder with the package and the unpacked tree. Deleting the
    // pointers that stayed null does nothing.
    static void TearDownTestSuite()
    {
        delete deb_;
        delete unpacked_;
        delete cpackLog_;
        delete work_;
        // Setting the pointers back to null lets the suite be set up again in the same process, as
        // with a repeated run; stale values would make SetUp() take a deleted package for a
        // present one.
        deb_ = unpacked_ = cpackLog_ = nullptr;
        work_ = nullptr;
    }
    // Runs before each test and turns the suite's pointers into a verdict. The order matters: a
    // missing dpkg-deb is a skip and must be asked first, since deb_ is null in that case too. A
    // skip or a fatal failure here keeps the test body from running.
    void SetUp() override
    {
        if (!work_)
            GTEST_SKIP() << "dpkg-deb is not installed; the package cannot be checked";
        ASSERT_NE(deb_, nullptr) << "cpack made no single vorndek_*.deb:\n" << qPrintable(*cpackLog_);
        ASSERT_NE(unpacked_, nullptr) << "dpkg-deb -x failed on " << qPrintable(*deb_);
    }

    // The path must begin with a slash, as it is simply appended to the root folder's name. It can
    // be used only after SetUp() has found unpacked_ set.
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
    // The version is a string literal joined with its neighbours by the preprocessor stage of
    // compilation, and the underscore after it keeps a longer version with the same beginning from
    // matching.
    EXPECT_TRUE(QFileInfo(*deb_).fileName().startsWith(QStringLiteral("vorndek_" VORNDEK_VERSION "_")))
        << qPrintable(*deb_);
    const struct {
        const char* path;
        bool executable;
    } files[] = {
        {"/usr/bin/vorndek", true},
        {"/usr/share/vorndek/make-device.sh", true},
        {"/usr/share/vorndek/standin.sh", true},
        {"/usr/libexec/vorndek/vorndek_demo_pictures", true},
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
        {"/usr/share/lintian/overrides/vorndek", false},
    };
    for (const auto& file : files) {
        const QFileInfo info(Unpacked(QString::fromUtf8(file.path)));
        EXPECT_TRUE(info.isFile()) << file.path;
        // The flag is compared both ways: a data file with an execute bit fails just like a
        // program without one.
        EXPECT_EQ(info.isExecutable(), file.executable) << file.path;
    }
    // The demo device's program file starts the installed launcher.
    QFile program(Unpacked(QStringLiteral("/usr/share/vorndek/demo-device/fs/Storage Card/VornDek/VornDek.exe")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // The single quotes belong to the text that is looked for, so the path must stand in the
    // script as a quoted word.
    EXPECT_TRUE(program.readAll().contains("'/usr/bin/vorndek'"));

    QFile unit(Unpacked(QStringLiteral("/usr/lib/systemd/system/vorndek-kiosk.service")));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    // The unit is searched as plain text, so these checks ask only that each setting occurs
    // somewhere. For the watchdog the value is left open.
    const QByteArray unitText = unit.readAll();
    EXPECT_TRUE(unitText.contains("ExecStart=/usr/bin/cage"));
    EXPECT_TRUE(unitText.contains("User=vorndek"));
    EXPECT_TRUE(unitText.contains("Restart=always"));
    EXPECT_TRUE(unitText.contains("Type=notify"));
    EXPECT_TRUE(unitText.contains("WatchdogSec="));
}

TEST_F(PackageTest, InstalledDemoDeviceTakesTheScreensSizeAndReadsTheGpsFromGpsd)
{
    QFile profile(Unpacked(QStringLiteral("/usr/share/vorndek/demo-device/profile.ini")));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(profile.readAll());
    // With the multiline option ^ matches at each line start. " screen = 800x480" would be found,
    // while a line that begins with a comment sign before Screen would not.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^\\s*Screen\\s*="),
                                                  QRegularExpression::MultilineOption |
                                                      QRegularExpression::CaseInsensitiveOption)))
        << "a fixed size leaves a larger head unit's screen black beside the menu:\n" << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("COM2=gpsd://127.0.0.1:2947"))) << qPrintable(text);
}

TEST_F(PackageTest, DependsOnTheLibrariesTheFontAndWhatTheKioskNeeds)
{
    // With a field name dpkg-deb -f prints just that field's value, so the output can be split
    // into entries directly.
    const ToolRun control = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), *deb_, QStringLiteral("Depends")});
    ASSERT_EQ(control.exitCode, 0) << qPrintable(control.output);
    const QStringList depends = control.output.trimmed().split(QStringLiteral(", "));
    // Matches a whole package name at the start of an entry. For "systemd" the entries "systemd"
    // and "systemd (>= 1)" count and "systemd-sysv" does not. In a choice such as "a | b" only the
    // first alternative is looked at.
    const auto declared = [&depends](const QString& name) {
        return std::any_of(depends.cbegin(), depends.cend(), [&name](const QString& entry) {
            return entry == name || entry.startsWith(name + QLatin1Char(' ')) || entry.startsWith(name + QLatin1Char('|'));
        });
    };
    // cage and Qt's Wayland platform as Depends: an install without
    // recommends must still give a kiosk that starts.
    for (const char* dependency : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6", "libpulse0", "libxcb-ewmh2",
                                   "fonts-nanum", "libc6", "cage", "qt6-wayland", "systemd"})
        EXPECT_TRUE(declared(QString::fromUtf8(dependency))) << dependency << " in " << qPrintable(control.output);
}

TEST_F(PackageTest, LintianPedanticFindsNothingBeyondItsJustifiedOverrides)
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    // Errors, warnings, information, pedantic and experimental tags; the
    // overrides shipped with the package say why each of theirs stays.
    const ToolRun run = RunTool(lintian, {QStringLiteral("-EvIL"), QStringLiteral("+pedantic"), *deb_});
    // Only lines that begin with one of the five severity letters are findings; the explanations
    // that lintian prints with "N: " are passed over.
    QStringList findings;
    for (const QString& line : run.output.split(QLatin1Char('\n')))
        if (QRegularExpression(QStringLiteral("^[EWIPX]: ")).match(line).hasMatch())
            findings << line;
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));
}

TEST_F(PackageTest, KioskUnitIsConfinedToTheGoalExposure)
{
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
    // The offline mode judges the unit file at the given path, so the unit needs neither to be
    // installed nor to be known to a running service manager.
    const ToolRun run = RunTool(analyze, {QStringLiteral("security"), QStringLiteral("--offline=true"),
                                          QStringLiteral("--no-pager"),
                                          Unpacked(QStringLiteral("/usr/lib/systemd/system/vorndek-kiosk.service"))});
    const QRegularExpressionMatch level =
        QRegularExpression(QStringLiteral("Overall exposure level for vorndek-kiosk\\.service: ([0-9.]+)")).match(run.output);
    // A systemd-analyze that does not know the option names it in its complaint, which makes this
    // a skip. It has to be asked before the assertion below, where a missing level for any other
    // reason is a failure.
    if (!level.hasMatch() && run.output.contains(QStringLiteral("--offline")))
        GTEST_SKIP() << "this systemd-analyze cannot judge a unit offline: " << qPrintable(run.output);
    ASSERT_TRUE(level.hasMatch()) << qPrintable(run.output);
    // The scale runs from 0 to 10 and lower means more confined; a unit rated exactly 2.5 still
    // passes.
    EXPECT_LE(level.captured(1).toDouble(), 2.5) << qPrintable(run.output);
}

// Walks one package through install, removal and purge in the same root. The steps build on each
// other, so their exit codes are asserted and the test stops at the first that fails.
TEST_F(PackageTest, MaintainerScriptsMakeTheUserAndPurgeRemovesTheStateFolder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("systemd-sysusers")).isEmpty())
        GTEST_SKIP() << "dpkg or systemd-sysusers is missing; the maintainer scripts cannot run";
    // A throwaway root with an empty dpkg database; the scripts run outside
    // it with DPKG_ROOT set, so nothing of this machine is touched and no
    // service manager is asked.
    QTemporaryDir scratch;
    const QString root = scratch.path() + QStringLiteral("/root");
    for (const char* folder : {"/etc", "/var/lib/dpkg/info", "/var/lib/dpkg/updates"})
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(folder)));
    // Opening for writing is enough to create the empty files, and the destructor closes each one
    // at the end of its round. An empty status file means that no package is installed.
    for (const char* file : {"/var/lib/dpkg/status", "/var/lib/dpkg/available"}) {
        QFile empty(root + QString::fromLatin1(file));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // The database knows no other package, so --force-depends is needed to get past the declared
    // dependencies. --force-script-chrootless lets the scripts run without a chroot into this
    // root, which holds no shell or tools. The action comes after the options.
    const auto dpkg = [&root](const QStringList& action) {
        return RunTool(QStringLiteral("dpkg"), QStringList{QStringLiteral("--root=") + root,
                                                           QStringLiteral("--force-script-chrootless"),
                                                           QStringLiteral("--force-depends")} + action);
    };
    // A file that cannot be opened reads as an empty string, so a search for text in it fails the
    // expectation and does not stop the test.
    const auto read = [&root](const char* path) {
        QFile file(root + QString::fromLatin1(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    const ToolRun install = dpkg({QStringLiteral("-i"), *deb_});
    ASSERT_EQ(install.exitCode, 0) << qPrintable(install.output);
    EXPECT_TRUE(read("/etc/passwd").contains(QStringLiteral("vorndek:x:")))
        << "postinst made no user:\n" << qPrintable(install.output);
    EXPECT_TRUE(read("/etc/passwd").contains(QStringLiteral(":/var/lib/vorndek:/usr/sbin/nologin")));
    // For "video" the pattern becomes "^video:.*vorndek". The dot does not cross a line end, so a
    // membership listed on another group's line cannot satisfy it.
    for (const char* group : {"video", "input", "render", "dialout"})
        EXPECT_TRUE(read("/etc/group").contains(QRegularExpression(QStringLiteral("^%1:.*vorndek").arg(QLatin1String(group)),
                                                                   QRegularExpression::MultilineOption)))
            << group;

    // The kiosk has run: its device is in the state folder.
    const QString device = root + QStringLiteral("/var/lib/vorndek/device");
    // Made by hand after the install, so the folder is not among the files dpkg unpacked, and its
    // fate depends on the maintainer scripts.
    ASSERT_TRUE(QDir().mkpath(device + QStringLiteral("/fs")));
    const ToolRun remove = dpkg({QStringLiteral("-r"), QStringLiteral("vorndek")});
    ASSERT_EQ(remove.exitCode, 0) << qPrintable(remove.output);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/usr/bin/vorndek")));
    EXPECT_TRUE(QFileInfo(device).isDir()) << "a removal keeps the driver's device";

    const ToolRun purge = dpkg({QStringLiteral("--purge"), QStringLiteral("vorndek")});
    ASSERT_EQ(purge.exitCode, 0) << qPrintable(purge.output);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/var/lib/vorndek"))) << "a purge removes the state folder";
    EXPECT_TRUE(read("/etc/passwd").contains(QStringLiteral("vorndek:x:"))) << "system users stay, as Debian keeps them";
}

TEST_F(PackageTest, UnpackedLauncherMakesItsFirstDeviceFromTheDemoAndShowsTheMenu)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed; the first frame cannot be looked at";

    QTemporaryDir home;
    // The XDG rules ask for a runtime folder that only its owner can use, hence mode 0700, set
    // explicitly because mkpath() follows the umask.
    const QString runtime = home.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);

    // A private display; Xvfb writes its number once it takes connections.
    QProcess display;
    // With -displayfd Xvfb picks a free display number itself and prints it on descriptor 1, which
    // QProcess reads. A fixed number could collide with a display already in use.
    display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("800x480x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    ASSERT_TRUE(display.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), kFrameTimeoutMs);
    // A printed "99" with its line end becomes ":99", the form DISPLAY takes.
    const QString displayName = QLatin1Char(':') + QString::fromLatin1(display.readLine()).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Settings inherited from the session running the test are dropped, so that they cannot lead
    // the launcher to another device, screen or data folder. Without XDG_DATA_HOME the data folder
    // falls back to .local/share below HOME, where the device is looked for at the end.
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
    // Ends with enough colours, at the time limit or when the launcher is gone. The count goes up
    // 250 per round, so there are at most 80 rounds; time spent in the screenshot tool is not
    // counted.
    for (int waited = 0; waited < kFrameTimeoutMs && colours < 200 && launcher.state() == QProcess::Running;
         waited += 250) {
        // Waits with the event loop running, which QProcess needs to notice that the launcher has
        // ended.
        QTest::qWait(250);
        // A screenshot that fails is not an error yet; the next round tries again.
        if (RunTool(QStringLiteral(VORNDEK_SCREENSHOT), {shot}, env).exitCode != 0)
            continue;
        const QImage image(shot);
        QSet<QRgb> seen;
        // Every fourth pixel in both directions is enough: on 800x480 that is 200 by 120, or 24000
        // samples. An image that did not load has height 0 and gives no colours.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                seen.insert(image.pixel(x, y));
        colours = seen.size();
    }
    const QString stderrText = QString::fromLocal8Bit(launcher.readAllStandardError());
    // Must be read before terminate(), or a launcher ended by the test could not be told from one
    // that ended by itself.
    const bool wasRunning = launcher.state() == QProcess::Running;
    launcher.terminate();
    if (!launcher.waitForFinished(5000))
        launcher.kill();
    // The display goes last, so the launcher can still shut down on a working screen within its
    // five seconds.
    display.kill();
    display.waitForFinished();

    EXPECT_TRUE(wasRunning) << "the unpacked launcher ended: " << qPrintable(stderrText);
    EXPECT_GE(colours, 200) << "the screen shows no menu";
    const QString device = home.path() + QStringLiteral("/.local/share/vorndek/device");
    EXPECT_TRUE(QFileInfo(device + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini")).isFile());
    EXPECT_TRUE(stderrText.contains(QStringLiteral("made one from the demo device"))) << qPrintable(stderrText);
}
