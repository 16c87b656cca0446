#include "platform/Registry.h"

#include "platform/Device.h"
#include "platform/DeviceFs.h"
#include "platform/SafeOpen.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <vector>

namespace platform {

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kCrLf = QStringLiteral("\r\n");

QString HiveName(Hive hive)
{
    return hive == Hive::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

// "HKEY_CURRENT_USER\Software\X" from a sub-key with or without leading,
// trailing or doubled backslashes.
QString KeyPath(Hive hive, const QString& subKey)
{
    QStringList parts = subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    parts.prepend(HiveName(hive));
    return parts.join(QLatin1Char('\\'));
}

QString Quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Reads a quoted text starting at text[from] == '"'; returns the position
// after its closing quote, or -1 when it is not closed.
qsizetype ReadQuoted(const QString& text, qsizetype from, QString& unescaped)
{
    unescaped.clear();
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            unescaped += text[++i];
        } else if (text[i] == QLatin1Char('"')) {
            return i + 1;
        } else {
            unescaped += text[i];
        }
    }
    return -1;
}

// REG_SZ data. Text that would break the line structure of the file (line
// ends, NUL) is written in the format's hex(1) form of the same value, so
// no value can add keys or values of its own to the file.
QString StringData(const QString& value)
{
    const bool plain = !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'))
                       && !value.contains(QChar(0));
    if (plain)
        return Quoted(value);
    QStringList bytes;
    for (const QChar c : value + QChar(0)) {
        bytes << QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0'))
              << QStringLiteral("%1").arg(c.unicode() >> 8, 2, 16, QLatin1Char('0'));
    }
    return QStringLiteral("hex(1):") + bytes.join(QLatin1Char(','));
}

std::optional<RegistryValue> ParseData(const QString& data)
{
    RegistryValue value;
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        bool ok = false;
        value.dword = data.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        value.type = RegistryValue::Type::Dword;
    } else if (data.startsWith(QLatin1Char('"'))) {
        if (ReadQuoted(data, 0, value.string) < 0)
            return std::nullopt;
        value.type = RegistryValue::Type::String;
    } else if (data.startsWith(QLatin1String("hex(1):"), Qt::CaseInsensitive)) {
        QString hex = data.mid(7);
        hex.remove(QLatin1Char('\\')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        const QStringList bytes = hex.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            value.string += QChar(char16_t(bytes[i].toUInt(nullptr, 16) | (bytes[i + 1].toUInt(nullptr, 16) << 8)));
        if (value.string.endsWith(QChar(0)))
            value.string.chop(1);
        value.type = RegistryValue::Type::String;
    }
    return value;
}

// The registry file in memory: each key with its value lines, kept as
// they were read so that what this program does not change stays as is.
class RegistryFile {
public:
    struct Value {
        QString name;      // empty for a line that is not a value (a comment)
        QStringList lines; // the value's text, continuation lines included
    };
    struct Key {
        QString path;
        QString header; // the key's line as read ("[...]" or "[-...]")
        std::vector<Value> values;
    };

    // False when the file exists but cannot be read: it is then never
    // written over. Something other than a file in its place (a named pipe,
    // a folder) is no registry either.
    bool Load(const QString& hostFile)
    {
        if (!QFileInfo::exists(hostFile))
            return true;
        if (!ReadRegularFile(hostFile, fs::kMaxWholeFileBytes, loaded_, Links::Follow))
            return false;
        Parse(DecodeFile(loaded_));
        return true;
    }

    // A file that would come out as it is stays untouched: a start mirrors
    // the same values every time, and each write waits for the disk.
    bool Save(const QString& hostFile) const
    {
        QString text = kHeader + kCrLf;
        for (const QString& line : preamble_)
            text += line + kCrLf;
        text += kCrLf;
        for (const Key& key : keys_) {
            text += key.header + kCrLf;
            for (const Value& value : key.values) {
                for (const QString& line : value.lines)
                    text += line + kCrLf;
            }
            text += kCrLf;
        }
        const QByteArray bytes = text.toUtf8();
        if (!loaded_.isNull() && bytes == loaded_)
            return true;
        return fs::WriteHostFileAtomic(hostFile, bytes);
    }

    Key& FindOrAddKey(const QString& path)
    {
        for (Key& key : keys_) {
            if (key.path.compare(path, Qt::CaseInsensitive) == 0 && !IsDeletion(key))
                return key;
        }
        keys_.push_back(Key{path, QLatin1Char('[') + path + QLatin1Char(']'), {}});
        return keys_.back();
    }

    const Value* FindValue(const QString& path, const QString& name) const
    {
        for (const Key& key : keys_) {
            if (key.path.compare(path, Qt::CaseInsensitive) != 0 || IsDeletion(key))
                continue;
            for (const Value& value : key.values) {
                if (!value.name.isEmpty() && value.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &value;
            }
        }
        return nullptr;
    }

    // Replaces the value of that name (which keeps the spelling it has in
    // the file) or appends it.
    static void SetValue(Key& key, const QString& name, const QString& data)
    {
        const QString id = ValueId(name);
        const auto line = [&data](const QString& valueId) {
            const QString shown = valueId == QLatin1String("@") ? valueId : Quoted(valueId.mid(1));
            return QStringList{shown + QLatin1Char('=') + data};
        };
        for (Value& value : key.values) {
            if (value.name.compare(id, Qt::CaseInsensitive) == 0) {
                value.lines = line(value.name);
                return;
            }
        }
        key.values.push_back(Value{id, line(id)});
    }

    // The data text of a value (after "="), continuation lines joined.
    static QString Data(const Value& value)
    {
        const QString first = value.lines.value(0).trimmed();
        QString data;
        if (first.startsWith(QLatin1Char('@'))) {
            data = first.mid(first.indexOf(QLatin1Char('=')) + 1);
        } else {
            QString name;
            const qsizetype end = ReadQuoted(first, 0, name);
            data = first.mid(end + 1);
        }
        for (qsizetype i = 1; i < value.lines.size(); ++i)
            data += value.lines[i];
        return data.trimmed();
    }

    // The default value ("@") is kept under a name no real value can have.
    static QString ValueId(const QString& name) { return name.isEmpty() ? QStringLiteral("@") : QLatin1Char('"') + name; }

private:
    // "[-HKEY_...]": an instruction to remove the key, kept as it stands.
    static bool IsDeletion(const Key& key) { return key.header.startsWith(QLatin1String("[-")); }

    static QString DecodeFile(const QByteArray& bytes)
    {
        if (bytes.startsWith("\xFF\xFE"))
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        if (bytes.startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(bytes.mid(3));
        return QString::fromUtf8(bytes);
    }

    void Parse(const QString& text)
    {
        QStringList lines = text.split(QLatin1Char('\n'));
        Value* continued = nullptr;
        for (QString line : lines) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (continued) {
                continued->lines << line;
                if (!line.trimmed().endsWith(QLatin1Char('\\')))
                    continued = nullptr;
                continue;
            }
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed == kHeader || trimmed == QLatin1String("REGEDIT4"))
                continue;
            if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
                QString path = trimmed.mid(1, trimmed.size() - 2);
                if (path.startsWith(QLatin1Char('-')))
                    path.remove(0, 1);
                keys_.push_back(Key{path, trimmed, {}});
                continue;
            }
            if (keys_.empty()) {
                preamble_ << line;
                continue;
            }
            Value value{QString(), {line}};
            QString name;
            if (trimmed.startsWith(QLatin1String("@="))) {
                value.name = ValueId(QString());
            } else if (trimmed.startsWith(QLatin1Char('"'))) {
                const qsizetype end = ReadQuoted(trimmed, 0, name);
                if (end > 0 && end < trimmed.size() && trimmed[end] == QLatin1Char('='))
                    value.name = ValueId(name);
            }
            keys_.back().values.push_back(value);
            const bool hexData = !value.name.isEmpty() && !Data(value).startsWith(QLatin1Char('"'));
            if (hexData && trimmed.endsWith(QLatin1Char('\\')))
                continued = &keys_.back().values.back();
        }
    }

    QStringList preamble_; // comments before the first key
    std::vector<Key> keys_;
    QByteArray loaded_;    // the file as read; null when there was none
};

bool SetValue(bool open, const QString& path, const QString& name, const QString& data)
{
    if (!open)
        return false;
    const QString file = Device::Current().registryFile();
    RegistryFile registry;
    if (!registry.Load(file))
        return false;
    RegistryFile::SetValue(registry.FindOrAddKey(path), name, data);
    return registry.Save(file);
}

} // namespace

bool RegistryKey::Create(Hive hive, const QString& subKey)
{
    open_ = false;
    const QString file = Device::Current().registryFile();
    RegistryFile registry;
    if (!registry.Load(file))
        return false;
    path_ = registry.FindOrAddKey(KeyPath(hive, subKey)).path;
    open_ = registry.Save(file);
    return open_;
}

bool RegistryKey::SetDword(const QString& name, quint32 value)
{
    return SetValue(open_, path_, name, QStringLiteral("dword:%1").arg(value, 8, 16, QLatin1Char('0')));
}

bool RegistryKey::SetString(const QString& name, const QString& value)
{
    return SetValue(open_, path_, name, StringData(value));
}

std::optional<RegistryValue> ReadRegistryValue(Hive hive, const QString& subKey, const QString& name)
{
    RegistryFile registry;
    if (!registry.Load(Device::Current().registryFile()))
        return std::nullopt;
    const RegistryFile::Value* value = registry.FindValue(KeyPath(hive, subKey), RegistryFile::ValueId(name));
    if (!value)
        return std::nullopt;
    return ParseData(RegistryFile::Data(*value));
}

} // namespace platform
