#pragma once
// The action names of the menu buttons, in the order they are matched,
// with what each entry does before its own work: stop the automatic-start
// countdown, and run its screen inside the modal-screen guard. DAYNIGHT
// is known only while the day and night skins are on; the dispatcher asks.
// The volume and brightness entries open nothing and, like the background
// steps, leave the countdown running.

#include <QString>
#include <array>
#include <optional>

enum class MenuAction {
    ImageView, Navigation, Movie, Mp3, Program, Game, System, TaskMan, TaskBar,
    Calendar, Clock, Config, Return, Exit, GpsTime, ChgBgnd, PrevBgnd, NextBgnd,
    DayNight, VolUp, VolDown, Mute, BrightUp, BrightDown,
};

constexpr size_t kMenuActionCount = 24;

struct MenuActionInfo {
    MenuAction action;
    const char* name;
    bool stopsCountdown;
    // The entry's screen runs inside the guard. MOVIE guards only its media
    // selection screen and does so itself.
    bool guarded;
};

const std::array<MenuActionInfo, kMenuActionCount>& MenuActionTable();
const MenuActionInfo& InfoOf(MenuAction action);

// The first action whose name equals the text without regard to case.
std::optional<MenuAction> LookupAction(const QString& name);

// The built-in action of a button section (exact section name); none for
// the Etc buttons, the message line and unknown sections.
std::optional<MenuAction> BuiltinAction(const QString& section);
