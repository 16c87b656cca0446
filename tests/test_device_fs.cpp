#include "platform/DeviceFs.h"

#include "TempDevice.h"

#include <gtest/gtest.h>

namespace fs = platform::fs;

TEST(DeviceFs, FindsExistingComponentsInAnyLetterCase)
{
    TempDevice device;
    device.write("\\Storage Card\\VornDek\\VornDek.ini", "x");
    EXPECT_EQ(fs::HostPath("\\storage card\\VORNDEK\\vorndek.INI"),
              device.root() + "/fs/Storage Card/VornDek/VornDek.ini");
    EXPECT_TRUE(fs::Exists("\\STORAGE CARD\\vorndek\\VornDek.ini"));
}

TEST(DeviceFs, DotDotNeverClimbsAboveTheDeviceRoot)
{
    TempDevice device;
    EXPECT_EQ(fs::HostPath("\\..\\..\\etc\\passwd"), device.root() + "/fs/etc/passwd");
    EXPECT_EQ(fs::HostPath("\\a\\..\\..\\b"), device.root() + "/fs/b");
}
