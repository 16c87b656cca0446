/*
 * Reads the stored port and speed and passes them through the config functions, which decide what
 * is accepted.
 */
#include "tools/GpsConfig.h"

#include "core/ConfigKeys.h"
#include "core/IniStore.h"

QString GpsPortName(const CIniStore& config)
{
    return config::NormalisedGpsPort(config.Get(config::kMain, config::kGpsPort, QString()));
}

int GpsLineSpeed(const CIniStore& config)
{
    return config::NormalisedGpsSpeed(config.GetInt(config::kMain, config::kGpsSpeed, config::kDefaultGpsSpeed));
}
