/*
 * Switches the application between its own palette and a dark one, and turns single day colours
 * into night ones. The colour functions read the file-wide flag at each call, so a colour worked
 * out before a switch has to be asked for again after it.
 */
#include "toolkit/NightLook.h"

#include "platform/ColorRef.h"

#include <QApplication>
#include <algorithm>
#include <optional>

namespace platform {

namespace {
bool night = false;
std::optional<QPalette> dayPalette;
} // namespace

QPalette NightPalette()
{
    QPalette p;
    const QColor window(28, 30, 34), base(18, 20, 24), text(200, 204, 210), button(44, 48, 54);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(40, 80, 140));
    p.setColor(QPalette::HighlightedText, QColor(230, 234, 240));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(120, 124, 130));
    // setColor without a group sets the disabled group too, so these three must follow the general
    // colours or be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(100, 104, 110));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 104, 110));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(100, 104, 110));
    return p;
}

void SetNightLook(bool on)
{
    if (on == night)
        return;
    // Reached first when night is switched on, because an "off" before that returns above; the
    // palette saved is therefore still the day one.
    if (!dayPalette)
        dayPalette = QApplication::palette();
    night = on;
    QApplication::setPalette(on ? NightPalette() : *dayPalette);
}

bool NightLook()
{
    return night;
}

QColor ByDayOrNight(const QColor& day)
{
    if (!night)
        return day;
    // Lightness mirrored, hue kept: white becomes near black, black light grey.
    const int lightness = 255 - day.lightness();
    // White mirrors to 0 and is raised to 20, black mirrors to 255 and is lowered to 210. Halving
    // the saturation mutes strong colours.
    return QColor::fromHsl(day.hslHue(), day.hslSaturation() / 2, std::clamp(lightness, 20, 210));
}

quint32 DeviceColourByDayOrNight(quint32 day)
{
    return FromQColor(ByDayOrNight(ToQColor(day)));
}

QColor TextByDayOrNight(const QColor& day)
{
    // HSL lightness 190 keeps even pure blue well apart from the dark ground.
    constexpr int kNightTextLightness = 190;
    // Black text, of lightness 0, becomes a grey of 190, while text already at 190 or above is
    // kept.
    if (!night || day.lightness() >= kNightTextLightness)
        return day;
    return QColor::fromHsl(day.hslHue(), day.hslSaturation(), kNightTextLightness);
}

} // namespace platform
