#pragma once
// A sealed device in a temporary folder, opened as the current device for the
// life of the object. Tests put files into it by device path.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDevice {
public:
    // profileText, when given, is written as profile.ini before opening.
    explicit TempDevice(const QString& profileText = QString());
    ~TempDevice();

    QString root() const { return dir_.path(); }
    // Host path of a device path (the folders on the way are created).
    QString host(const QString& devicePath) const;
    void write(const QString& devicePath, const QByteArray& bytes) const;
    // A program of the device: a "#!/bin/sh" script with the given body,
    // executable by its owner. Name it "*.exe" for the launcher to start it.
    // Returns its host path.
    QString writeProgram(const QString& devicePath, const QByteArray& body = QByteArray()) const;
    QByteArray read(const QString& devicePath) const;
    void mkdir(const QString& devicePath) const;
    // Copies a host file into the device.
    void copyIn(const QString& hostFile, const QString& devicePath) const;

private:
    QTemporaryDir dir_;
};

// The folder of shared test files, or empty when it is not there.
QString SharedTestData();
// The project's own fixtures folder (tests/data).
QString FixtureDir();
