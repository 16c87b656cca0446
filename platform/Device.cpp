#include "platform/Device.h"

#include "platform/SafeOpen.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QStandardPaths>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// profile.ini: plain UTF-8 INI. Backslashes are literal (the values are
// device paths), names compare without regard to case, "#" or ";" starts
// a comment line and ";" after a blank starts a comment at the line's end.
// An empty value counts as missing.
class ProfileIni {
public:
    explicit ProfileIni(const QString& text)
    {
        QString section;
        for (QString line : text.split(QLatin1Char('\n'))) {
            line = StripComment(line).trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line.mid(1, line.size() - 2).trimmed().toLower();
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals <= 0)
                continue;
            const QString name = line.left(equals).trimmed();
            const QString value = line.mid(equals + 1).trimmed();
            const QString key = section + QLatin1Char('/') + name.toLower();
            if (!values_.contains(key))
                values_.insert(key, value);
            entries_.emplace_back(section, std::make_pair(name, value));
        }
    }

    QString Value(const char* section, const QString& key, const QString& defaultValue = QString()) const
    {
        const QString value = values_.value(QString::fromLatin1(section).toLower() + QLatin1Char('/') + key.toLower());
        return value.isEmpty() ? defaultValue : value;
    }

    // Every line of a section, in the file's order, with its name as written.
    std::vector<std::pair<QString, QString>> Section(const char* section) const
    {
        std::vector<std::pair<QString, QString>> lines;
        for (const auto& [in, entry] : entries_) {
            if (in == QString::fromLatin1(section).toLower())
                lines.push_back(entry);
        }
        return lines;
    }

private:
    static QString StripComment(const QString& line)
    {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i == 0 && line[i] == QLatin1Char('#'))
                return QString();
            if (line[i] == QLatin1Char(';') && (i == 0 || line[i - 1].isSpace()))
                return line.left(i);
        }
        return line;
    }

    QMap<QString, QString> values_;
    std::vector<std::pair<QString, std::pair<QString, QString>>> entries_;
};

// The key of a name in Qt's portable form, without regard to case; 0 for
// a name that is not one key.
int KeyOfName(const QString& name)
{
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return 0;
    return sequence[0].toCombined();
}

// The locale of a device whose profile names none: the target devices are
// Korean (code page 949); any other code page gets the neutral English one.
QString DefaultLocaleFor(int ansiCodePage)
{
    return ansiCodePage == 949 ? QStringLiteral("ko_KR") : QStringLiteral("en_US");
}

// Makes folder with its parents; empty, or which folder could not be made
// or written and why.
QString MakeWritableFolder(const QString& folder)
{
    const std::filesystem::path path(QFile::encodeName(folder).constData());
    std::error_code failed;
    std::filesystem::create_directories(path, failed);
    if (failed) {
        // The folder that could not be made: the first one missing below
        // the deepest that exists.
        std::filesystem::path missing = path;
        std::error_code ignored;
        while (missing.has_parent_path() && missing.parent_path() != missing
               && !std::filesystem::exists(missing.parent_path(), ignored))
            missing = missing.parent_path();
        return QStringLiteral("cannot make the folder %1: %2")
            .arg(QFile::decodeName(missing.c_str()), QString::fromStdString(failed.message()));
    }
    if (::access(path.c_str(), W_OK) != 0)
        return QStringLiteral("cannot write in the folder %1: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

Device& CurrentDevice()
{
    static Device device;
    return device;
}
} // namespace

QString Device::DefaultRoot()
{
    const QByteArray chosen = qgetenv("VORNDEK_DEVICE");
    if (!chosen.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(chosen));
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules say; it would put the device below the current folder.
    QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/vorndek/device");
}

bool Device::Open(const QString& hostRoot, QString* problem)
{
    Device& device = CurrentDevice();
    device.root_ = QDir::cleanPath(QDir(hostRoot).absolutePath());
    const QString trouble = MakeWritableFolder(device.fsRoot());
    device.profile_ = ReadProfile(device.root_ + QStringLiteral("/profile.ini"));
    for (const QString& name : device.profile_.unknownKeyNames)
        qWarning("profile.ini: [Keys] \"%s\" names no key; it is left out", qPrintable(name));
    if (problem)
        *problem = trouble;
    return trouble.isEmpty();
}

const Device& Device::Current()
{
    // A program that reaches the device before choosing one gets the
    // default device, never a path relative to the host's root.
    if (CurrentDevice().root_.isEmpty())
        Open(DefaultRoot());
    return CurrentDevice();
}

DeviceProfile Device::ReadProfile(const QString& profileFile)
{
    DeviceProfile profile;
    // A profile is a few lines; anything else in its place reads as none.
    constexpr qint64 kMaxProfileBytes = 1 << 20;
    QByteArray bytes;
    if (!ReadRegularFile(profileFile, kMaxProfileBytes, bytes, Links::Follow))
        return profile;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1); // a byte-order mark from an editor
    const ProfileIni ini(text);

    profile.programPath = ini.Value("Device", "Program", profile.programPath);
    const QStringList wh = ini.Value("Device", "Screen").split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (wh.size() == 2) {
        bool okW = false, okH = false;
        const int w = wh[0].trimmed().toInt(&okW), h = wh[1].trimmed().toInt(&okH);
        if (okW && okH && w > 0 && h > 0)
            profile.screen = QSize(w, h);
    }
    bool okInches = false;
    const double inches = ini.Value("Device", "ScreenInches").trimmed().toDouble(&okInches);
    if (okInches && inches >= 1 && inches <= 100)
        profile.screenInches = inches;
    bool okCp = false;
    const int cp = ini.Value("Device", "AnsiCodePage").toInt(&okCp);
    if (okCp && cp > 0)
        profile.ansiCodePage = cp;
    profile.locale = ini.Value("Device", "Locale", DefaultLocaleFor(profile.ansiCodePage));
    profile.systemClock = ini.Value("Device", "SystemClock").compare(QLatin1String("host"), Qt::CaseInsensitive) == 0
                              ? SystemClockMode::Host : SystemClockMode::Record;
    profile.programsFolder = ini.Value("Device", "ProgramsFolder", profile.programsFolder);
    profile.desktopFolder = ini.Value("Device", "DesktopFolder", profile.desktopFolder);
    profile.backlight = ini.Value("Device", "Backlight");
    profile.backlightFolder = ini.Value("Device", "BacklightFolder");
    for (const auto& [name, action] : ini.Section("Keys")) {
        const int key = KeyOfName(name);
        if (key == 0) {
            if (!profile.unknownKeyNames.contains(name, Qt::CaseInsensitive))
                profile.unknownKeyNames.append(name);
        } else if (!action.isEmpty()) {
            profile.keyActions.emplace(key, action);
        }
    }
    for (int n = 1; n <= 8; ++n) {
        const QString port = QStringLiteral("COM%1").arg(n);
        const QString host = ini.Value("Serial", port);
        if (!host.isEmpty())
            profile.serialPorts.insert(port, host);
    }
    return profile;
}

} // namespace platform
