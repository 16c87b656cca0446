#pragma once
// The device registry, kept in <device>/registry.reg in the
// "Windows Registry Editor Version 5.00" text format, written atomically
// after every change. Other programs of the device read that file.

#include <QString>
#include <QtGlobal>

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

} // namespace platform
