#pragma once
// The registry file that start-up leaves for the device's other programs
// with the calibration "100,200 300,400" and the GPS port "com5:" (at 4800
// baud, which the GPS program is not told).

#include <QByteArray>
#include <QString>

inline QByteArray MirroredRegistryText()
{
    return QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                          "\r\n"
                          "[HKEY_LOCAL_MACHINE\\Hardware\\DeviceMap\\Touch]\r\n"
                          "\"CalibrationData\"=\"100,200 300,400 \"\r\n"
                          "\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Spb Software House\\Spb Time\\Skins]\r\n"
                          "\"Default\"=\"\\\\Storage Card\\\\VornDek\\\\Programs\\\\SpbTime\\\\Default\"\r\n"
                          "\r\n"
                          "[HKEY_CURRENT_USER\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications]\r\n"
                          "\"Baud\"=dword:00002580\r\n"
                          "\"Port\"=dword:00000005\r\n"
                          "\r\n")
        .toUtf8();
}
