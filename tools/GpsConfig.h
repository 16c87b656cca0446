#pragma once
// The receiver's port and speed as the GPS time window reads them from the
// main configuration, each time an attempt starts.

#include <QString>

class CIniStore;

// "GpsPort" in upper case when it is "COM1:" .. "COM8:", else "COM2:".
QString GpsPortName(const CIniStore& config);
// "GpsSpeed" read as an integer (empty: 9600) when it is 4800, 9600, 14400
// or 19200, else 9600.
int GpsLineSpeed(const CIniStore& config);
