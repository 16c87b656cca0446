// A device of the kernel's backlight class, read from its files and set
// through logind or by writing its "brightness" file.

#include "platform/Backlight.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace platform {

namespace {

// A D-Bus answer that takes longer than this is taken as none.
constexpr int kLogindMs = 500;

std::optional<int> ReadNumber(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const int value = file.read(32).trimmed().toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// The most direct kind of control first.
int KindRank(const QString& folder)
{
    QFile file(folder + QStringLiteral("/type"));
    const QByteArray kind = file.open(QIODevice::ReadOnly) ? file.read(32).trimmed() : QByteArray();
    static const std::array<QByteArray, 3> order = {"firmware", "platform", "raw"};
    for (size_t i = 0; i < order.size(); ++i) {
        if (kind == order[i])
            return int(i);
    }
    return int(order.size());
}

// A name given in the profile is one entry of the class folder, never a
// path that leads elsewhere.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString ChooseDevice(const QString& classFolder, const QString& name)
{
    if (!name.isEmpty())
        return IsPlainName(name) ? name : QString();
    QString best;
    int bestRank = 0;
    const QStringList entries =
        QDir(classFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        const int rank = KindRank(classFolder + QLatin1Char('/') + entry);
        if (best.isEmpty() || rank < bestRank) {
            best = entry;
            bestRank = rank;
        }
    }
    return best;
}

class SysfsBacklight : public Backlight {
public:
    SysfsBacklight(const QString& classFolder, const QString& name, bool throughLogind)
        : classFolder(classFolder), name(name), throughLogind(throughLogind)
    {
    }

    std::optional<BacklightLevel> Read() override
    {
        const QString folder = Folder();
        if (folder.isEmpty())
            return std::nullopt;
        const std::optional<int> maximum = ReadNumber(folder + QStringLiteral("/max_brightness"));
        const std::optional<int> brightness = ReadNumber(folder + QStringLiteral("/brightness"));
        if (!maximum || !brightness || *maximum <= 0)
            return std::nullopt;
        return BacklightLevel{std::min(*brightness, *maximum), *maximum};
    }

    bool Write(int brightness) override
    {
        const QString folder = Folder();
        const std::optional<BacklightLevel> level = Read();
        if (!level || brightness < 0 || brightness > level->maximum)
            return false;
        if (throughLogind && logindAnswers && SetThroughLogind(brightness))
            return true;
        // A kernel attribute takes one write in place; it cannot be
        // replaced as the launcher's own files are.
        QFile file(folder + QStringLiteral("/brightness"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly))
            return false;
        const QByteArray text = QByteArray::number(brightness) + '\n';
        return file.write(text) == text.size() && file.flush();
    }

private:
    // The device's folder, chosen again while there is none (a driver may
    // come up after the launcher).
    QString Folder()
    {
        if (chosen.isEmpty())
            chosen = ChooseDevice(classFolder, name);
        if (chosen.isEmpty())
            return QString();
        const QString folder = classFolder + QLatin1Char('/') + chosen;
        return QFileInfo(folder).isDir() ? folder : QString();
    }

    // logind sets the brightness for the session the caller belongs to;
    // a process outside any session gets an error, and is not asked again.
    bool SetThroughLogind(int brightness)
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            logindAnswers = false;
            return false;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
            QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
        call << QStringLiteral("backlight") << chosen << quint32(brightness);
        const QDBusMessage reply = bus.call(call, QDBus::Block, kLogindMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        logindAnswers = false;
        return false;
    }

    const QString classFolder;
    const QString name;
    const bool throughLogind;
    bool logindAnswers = true;
    QString chosen;
};

} // namespace

std::unique_ptr<Backlight> OpenSysfsBacklight(const QString& classFolder, const QString& name, bool throughLogind)
{
    return std::make_unique<SysfsBacklight>(classFolder, name, throughLogind);
}

} // namespace platform
