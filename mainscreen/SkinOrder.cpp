/*
 * Holds the fixed table of menu buttons and finds a row by index, control id or section name. A
 * button's index is its row number, so the index constants and the Etc and text button tests in
 * the header hold only while the rows keep this order.
 */
#include "mainscreen/SkinOrder.h"

const std::array<SkinButtonInfo, kSkinButtonCount>& SkinButtons()
{
    // Row 12 has to stay in step with kExitIndex and kExitControl, and rows 19 to 21 with the
    // date, time and message constants.
    static const std::array<SkinButtonInfo, kSkinButtonCount> table = {{
        {"ButtonLogo", 1060, 143, "IMAGEVIEW"},
        {"ButtonLarge1", 1000, 221, "NAVIGATION"},
        {"ButtonLarge2", 1001, 219, "MOVIE"},
        {"ButtonLarge3", 1005, 220, "MP3"},
        {"ButtonLarge4", 1002, 222, "PROGRAM"},
        {"ButtonLarge5", 1004, 230, "GAME"},
        {"ButtonLarge6", 1003, 224, "SYSTEM"},
        {"ButtonSmall1", 1044, 226, "TASKMAN"},
        {"ButtonSmall2", 1040, 225, "TASKBAR"},
        {"ButtonSmall3", 1041, 227, "CALENDAR"},
        {"ButtonSmall4", 1043, 228, "CLOCK"},
        {"ButtonSmall5", 1039, 229, "CONFIG"},
        {"ButtonSmall6", 1077, 223, "EXIT"},
        {"ButtonEtc1", 1045, 250, ""},
        {"ButtonEtc2", 1042, 250, ""},
        {"ButtonEtc3", 1046, 250, ""},
        {"ButtonEtc4", 1047, 250, ""},
        {"ButtonEtc5", 1048, 250, ""},
        {"ButtonEtc6", 1078, 250, ""},
        {"ButtonDate", 1065, 0, "GPSTIME"},
        {"ButtonTime", 1064, 0, "GPSTIME"},
        {"ButtonMessage", 1054, 0, ""},
    }};
    return table;
}

QString SkinSection(int index)
{
    // The index must be 0 to 21: operator[] does not check it, so test a search result for -1
    // first.
    return QString::fromLatin1(SkinButtons()[index].section);
}

int SkinIndexOfControl(int controlId)
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (SkinButtons()[i].controlId == controlId)
            return i;
    }
    return -1;
}

int SkinIndexOfSection(const QString& section)
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (section == QLatin1String(SkinButtons()[i].section))
            return i;
    }
    return -1;
}
