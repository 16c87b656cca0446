/*
 * Resolves action names to menu actions through one fixed table, which also holds each action's
 * countdown and guard flags. Text is matched by walking the rows, while an action already known
 * finds its row by position. For a button section, the skin index gives a built-in name, which
 * then goes through the same text lookup.
 */
#include "mainscreen/MenuActions.h"

#include "mainscreen/SkinOrder.h"

const std::array<MenuActionInfo, kMenuActionCount>& MenuActionTable()
{
    // Rows stand in the enum's order, because InfoOf uses the enum value as the index. A row too
    // few would still compile and leave a last entry with a null name.
    static const std::array<MenuActionInfo, kMenuActionCount> table = {{
        {MenuAction::ImageView, "IMAGEVIEW", true, false},
        {MenuAction::Navigation, "NAVIGATION", true, false},
        {MenuAction::Movie, "MOVIE", true, false},
        {MenuAction::Mp3, "MP3", true, false},
        {MenuAction::Program, "PROGRAM", true, true},
        {MenuAction::Game, "GAME", true, true},
        {MenuAction::System, "SYSTEM", true, true},
        {MenuAction::TaskMan, "TASKMAN", true, false},
        {MenuAction::TaskBar, "TASKBAR", true, false},
        {MenuAction::Calendar, "CALENDAR", true, true},
        {MenuAction::Clock, "CLOCK", true, false},
        {MenuAction::Config, "CONFIG", true, false},
        {MenuAction::Return, "RETURN", true, false},
        {MenuAction::Exit, "EXIT", true, false},
        {MenuAction::GpsTime, "GPSTIME", true, false},
        {MenuAction::ChgBgnd, "CHGBGND", true, false},
        {MenuAction::PrevBgnd, "PREVBGND", false, false},
        {MenuAction::NextBgnd, "NEXTBGND", false, false},
        {MenuAction::DayNight, "DAYNIGHT", true, false},
        {MenuAction::VolUp, "VOLUP", false, false},
        {MenuAction::VolDown, "VOLDOWN", false, false},
        {MenuAction::Mute, "MUTE", false, false},
        {MenuAction::BrightUp, "BRIGHTUP", false, false},
        {MenuAction::BrightDown, "BRIGHTDOWN", false, false},
    }};
    return table;
}

const MenuActionInfo& InfoOf(MenuAction action)
{
    // GpsTime has the value 14 and so reads the fifteenth row; no name is compared.
    return MenuActionTable()[static_cast<size_t>(action)];
}

std::optional<MenuAction> LookupAction(const QString& name)
{
    for (const MenuActionInfo& info : MenuActionTable()) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.action;
    }
    return std::nullopt;
}

std::optional<MenuAction> BuiltinAction(const QString& section)
{
    const int index = SkinIndexOfSection(section);
    // Tests the first character, so a button without an action needs an empty string, not a null
    // pointer.
    if (index < 0 || !*SkinButtons()[index].builtinAction)
        return std::nullopt;
    return LookupAction(QString::fromLatin1(SkinButtons()[index].builtinAction));
}
