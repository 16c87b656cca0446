#pragma once
// The device registry, kept in <device>/registry.reg in the
// "Windows Registry Editor Version 5.00" text format, written atomically
// after every change, as UTF-8 with CR LF line ends (a UTF-16 file with a
// byte-order mark, as regedit writes it, is read too). Other programs of the
// device read that file, so keys and values it already holds are kept as
// they stand.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform {

enum class Hive { LocalMachine, CurrentUser };

class RegistryKey {
public:
    // Creates or opens a key for writing; false when the registry file cannot
    // be read or written (the caller then skips the key).
    bool Create(Hive hive, const QString& subKey);
    bool SetDword(const QString& name, quint32 value);
    bool SetString(const QString& name, const QString& value);

    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
    QString path_; // "HKEY_CURRENT_USER\Software\..."
};

// A value as the registry file holds it, for tests and tools.
struct RegistryValue {
    enum class Type { Dword, String, Other };
    Type type = Type::Other;
    quint32 dword = 0;
    QString string;
};
// Key and value names compare without regard to case; nullopt when the
// file, the key or the value is missing.
std::optional<RegistryValue> ReadRegistryValue(Hive hive, const QString& subKey, const QString& name);

} // namespace platform
