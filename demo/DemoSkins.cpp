/*
 * Paints a skin's pictures and writes the description files that place them on the screen. Layouts
 * gives the rectangles for each screen size, Looks gives the colours, texts and background scenes,
 * and WriteSkin joins the two: it paints backgrounds and logos once per skin, then buttons and one
 * INI file per layout. The INI text is gathered in memory with plain line ends and turned into
 * device bytes just before it is written. Failures to write a picture or INI file are collected in
 * one flag, so the remaining files are still tried.
 */
#include "DemoSkins.h"

#include "DemoScenes.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace demo {

namespace {

// Looks puts this mark before a background's name and DeviceIniBytes looks for the same character,
// so its byte pair there must change along with it.
const QChar kSharedMarker(0x25B6); // "▶": the picture is a shared background

// The step runs from one left edge to the next and so includes the gap: left 410, width 54 and
// step 64 give left edges 410, 474 and so on to 730, with 10 pixels between buttons.
std::array<QRect, 6> Row(int left, int top, int width, int height, int step)
{
    std::array<QRect, 6> rects;
    for (int i = 0; i < 6; ++i)
        rects[size_t(i)] = QRect(left + i * step, top, width, height);
    return rects;
}

// Fills row by row, three to a row: index 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so with
// lefts {28, 284, 540} and tops {132, 300} it starts at 284,300.
std::array<QRect, 6> Grid(std::array<int, 3> lefts, std::array<int, 2> tops, int width, int height)
{
    std::array<QRect, 6> rects;
    for (int i = 0; i < 6; ++i)
        rects[size_t(i)] = QRect(lefts[size_t(i % 3)], tops[size_t(i / 3)], width, height);
    return rects;
}

struct ImageButton {
    QString section;
    QString picture; // file name stem; empty: the built-in picture
    Icon icon;
    QString caption; // a plate's caption; empty: a round button
    QString action;  // empty: the built-in action
    bool visible = true;
};

// The image buttons of the skin order after the logo, with what they show.
QList<ImageButton> ImageButtons()
{
    // The order matters: RectOf finds a button's place by its index here, so the six large ones
    // come first, then the six small, then the six etc.
    return {
        {"ButtonLarge1", "navigation", Icon::Navigation, "Navigation", ""},
        {"ButtonLarge2", "movie", Icon::Movie, "Movie", ""},
        {"ButtonLarge3", "music", Icon::Music, "MP3", ""},
        {"ButtonLarge4", "programs", Icon::Programs, "Programs", ""},
        {"ButtonLarge5", "games", Icon::Games, "Games", ""},
        {"ButtonLarge6", "system", Icon::System, "System", ""},
        {"ButtonSmall1", "taskman", Icon::TaskManager, "", ""},
        {"ButtonSmall2", "taskbar", Icon::TaskBar, "", ""},
        {"ButtonSmall3", "calendar", Icon::Calendar, "", ""},
        {"ButtonSmall4", "clock", Icon::AlarmClock, "", ""},
        {"ButtonSmall5", "config", Icon::Tools, "", ""},
        {"ButtonSmall6", "exit", Icon::Exit, "", ""},
        {"ButtonEtc1", "prevbg", Icon::Previous, "", "PREVBGND"},
        {"ButtonEtc2", "nextbg", Icon::Next, "", "NEXTBGND"},
        {"ButtonEtc3", "choosebg", Icon::Pictures, "", "CHGBGND"},
        {"ButtonEtc4", "", Icon::Next, "", "", false},
        {"ButtonEtc5", "", Icon::Next, "", "", false},
        {"ButtonEtc6", "", Icon::Next, "", "", false},
    };
}

// Expects an index from 0 to 17. Index 13, for example, is past both groups of six and gives
// etc[1], the place of ButtonEtc2.
QRect RectOf(const ScreenLayout& layout, int index)
{
    if (index < 6)
        return layout.large[size_t(index)];
    if (index < 12)
        return layout.small[size_t(index - 6)];
    return layout.etc[size_t(index - 12)];
}

QString SizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString Pair(int a, int b)
{
    return QStringLiteral("%1,%2").arg(a).arg(b);
}

// Builds INI text section by section.
class IniText {
public:
    // Keys belong to the section opened last, so this must come before the Key and Place calls
    // meant for it.
    void Section(const QString& name) { text_ += QStringLiteral("[%1]\n").arg(name); }
    // Both texts go into one arg call, which fills the places in a single pass; a "%1" inside the
    // key or value is therefore left as it is.
    void Key(const QString& key, const QString& value) { text_ += QStringLiteral("%1=%2\n").arg(key, value); }
    void Place(const QRect& rect)
    {
        Key(QStringLiteral("Position"), Pair(rect.x(), rect.y()));
        Key(QStringLiteral("Size"), Pair(rect.width(), rect.height()));
    }
    QString text() const { return text_; }

private:
    QString text_;
};

// QSaveFile puts the bytes in a temporary file and replaces the target only on commit. A short
// write skips the commit, so an existing file keeps its old content.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "vorndek_demo_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

bool WriteImage(const QString& path, const QImage& image)
{
    // The null format lets Qt choose by the file's suffix. Quality 88 applies to JPEG only; -1
    // leaves the other formats at their default.
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    if (image.save(path, nullptr, jpeg ? 88 : -1))
        return true;
    std::fprintf(stderr, "vorndek_demo_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

QString LogoFile(bool white, bool big)
{
    return QStringLiteral("logo%1%2.png").arg(white ? "white" : "black", big ? "big" : "sml");
}

// Both sides must reach the limit: 800x480 takes the big logo, while 480x272 and 320x240 take the
// small one.
bool IsBigScreen(QSize screen)
{
    return screen.width() >= 640 && screen.height() >= 480;
}

} // namespace

// The message line (the countdown) sits under the clock, over the sky of
// the backgrounds, where its colour reads well on all of them.
const QList<ScreenLayout>& Layouts()
{
    // The values follow the field order of ScreenLayout, so the first Row is small and the second
    // is etc. The logo rectangles match the two logo sizes that WriteSkin paints, 240x60 and
    // 132x33; a new screen size must fit one of them to show the logo unscaled.
    static const QList<ScreenLayout> layouts = {
        {QSize(800, 480), QRect(16, 12, 240, 60), Grid({28, 284, 540}, {132, 300}, 232, 150),
         Row(410, 12, 54, 54, 64), Row(16, 80, 40, 40, 48), QRect(410, 72, 182, 30), QRect(602, 72, 182, 30),
         QRect(160, 102, 624, 28), 22, 20},
        {QSize(480, 272), QRect(8, 6, 132, 33), Grid({16, 170, 324}, {74, 168}, 140, 86),
         Row(250, 6, 32, 32, 38), Row(8, 44, 24, 24, 28), QRect(250, 40, 108, 20), QRect(362, 40, 110, 20),
         QRect(112, 60, 360, 14), 14, 13},
        {QSize(320, 240), QRect(4, 4, 132, 33), Grid({8, 112, 216}, {66, 148}, 96, 76),
         Row(152, 4, 24, 24, 28), Row(4, 42, 20, 20, 24), QRect(152, 30, 80, 18), QRect(234, 30, 82, 18),
         QRect(100, 48, 216, 16), 11, 11},
    };
    return layouts;
}

QList<SkinLook> Looks()
{
    SkinLook night;
    night.folder = QStringLiteral("Default");
    night.displayName = QStringLiteral("Night Drive");
    night.theme = {QColor(52, 66, 110),  QColor(20, 26, 50),   QColor(96, 140, 220),
                   QColor(40, 100, 170), QColor(18, 48, 96),   QColor(140, 210, 255),
                   QColor(235, 242, 255), QColor(90, 200, 255), QColor(235, 242, 255),
                   QColor(30, 30, 56),   QStringLiteral("NanumSquareRound")};
    night.whiteLogo = true;
    night.transColor = QStringLiteral("255,0,255");
    night.defTransColor = QStringLiteral("255,0,255");
    night.background = QStringLiteral("bg_dusk.jpg");
    // DuskRoad has a second parameter, and its default value is lost when a function is stored as
    // a Scene, hence the lambda.
    night.backgrounds = {{QStringLiteral("bg_dusk.jpg"), [](QSize s) { return DuskRoad(s); }},
                         {QStringLiteral("bg_city.jpg"), [](QSize s) { return NightCity(s); }},
                         {QStringLiteral("bg_carbon.jpg"), [](QSize s) { return Carbon(s); }}};
    night.clockColour = QStringLiteral("235,240,255");
    night.messageColour = QStringLiteral("255,205,90");

    SkinLook day;
    day.folder = QStringLiteral("Daylight");
    day.displayName = QStringLiteral("Daylight");
    day.theme = {QColor(255, 255, 255), QColor(214, 226, 240), QColor(140, 160, 190),
                 QColor(190, 215, 245), QColor(150, 185, 230), QColor(0, 110, 210),
                 QColor(40, 60, 90),    QColor(0, 130, 230),   QColor(30, 44, 70),
                 QColor(200, 216, 232), QStringLiteral("NanumSquareRound")};
    day.whiteLogo = false;
    day.transColor = QStringLiteral("Auto");
    day.defTransColor = QStringLiteral("Auto");
    // The mark makes this a name from SharedBackgrounds, so the picture is not among the skin's
    // own backgrounds below.
    day.background = kSharedMarker + QStringLiteral("clouds.jpg");
    day.backgrounds = {{QStringLiteral("bg_hills.jpg"), [](QSize s) { return Hills(s); }},
                       {QStringLiteral("bg_morning.jpg"), [](QSize s) { return MorningMist(s); }}};
    day.clockColour = QStringLiteral("12,20,40");
    day.messageColour = QStringLiteral("170,30,0");
    return {night, day};
}

QList<std::pair<QString, Scene>> SharedBackgrounds()
{
    return {{QStringLiteral("clouds.jpg"), [](QSize s) { return Clouds(s); }},
            {QStringLiteral("ocean.jpg"), [](QSize s) { return Ocean(s); }},
            {QStringLiteral("sunset.jpg"), [](QSize s) { return Sunset(s); }}};
}

// Expects lines ended by a bare LF, since a CR already in the text would be kept and doubled. The
// marker "▶" becomes two bytes, so the result can be longer than the text even apart from the line
// ends.
QByteArray DeviceIniBytes(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            bytes += "\r\n";
        else if (c == kSharedMarker)
            bytes += "\xA2\xBA"; // the marker in code page 949
        else if (c.unicode() < 0x80)
            bytes += char(c.unicode());
        else
            bytes += '?'; // not in the demo's files
    }
    return bytes;
}

bool WriteSkin(const QString& hostFolder, const SkinLook& look)
{
    // An existing folder counts as success, so a skin can be written again over its earlier files.
    if (!QDir().mkpath(hostFolder))
        return false;
    const QString folder = hostFolder + QLatin1Char('/');
    bool ok = true;
    // The &= operator evaluates its right side even when ok is already false, so one failed
    // picture does not keep the others from being written.
    for (const auto& [name, scene] : look.backgrounds)
        ok &= WriteImage(folder + name, scene(QSize(800, 480)));
    // Both colours are painted in both sizes, though each INI file names just the one that fits
    // the look and the screen.
    for (bool white : {true, false}) {
        ok &= WriteImage(folder + LogoFile(white, true), Logo(QSize(240, 60), white, look.theme.captionFont));
        ok &= WriteImage(folder + LogoFile(white, false), Logo(QSize(132, 33), white, look.theme.captionFont));
    }

    const QList<ImageButton> buttons = ImageButtons();
    for (const ScreenLayout& layout : Layouts()) {
        // The size text goes into both the picture names and the INI name, which keeps the layouts
        // from overwriting each other's files in the one folder.
        const QString sizeText = SizeText(layout.screen);
        IniText ini;
        ini.Section(QStringLiteral("Main"));
        ini.Key(QStringLiteral("SkinName"), look.displayName);
        ini.Key(QStringLiteral("LoadPosition"), QStringLiteral("Y"));
        ini.Key(QStringLiteral("DefTransColor"), look.defTransColor);
        ini.Section(QStringLiteral("Background"));
        ini.Key(QStringLiteral("ImageFile"), look.background);

        ini.Section(QStringLiteral("ButtonLogo"));
        ini.Place(layout.logo);
        ini.Key(QStringLiteral("UpImageFile"), LogoFile(look.whiteLogo, IsBigScreen(layout.screen)));
        ini.Key(QStringLiteral("DownImageFile"), QString());
        ini.Key(QStringLiteral("TransColor"), QStringLiteral("Auto"));

        for (int i = 0; i < buttons.size(); ++i) {
            const ImageButton& button = buttons[i];
            const QRect rect = RectOf(layout, i);
            ini.Section(button.section);
            ini.Place(rect);
            if (!button.picture.isEmpty()) {
                // On 800x480 the first button gives "navigation_800x480.png" and
                // "navigation_800x480_down.png". The pictures are painted at exactly the button's
                // size.
                const QString stem = button.picture + QLatin1Char('_') + sizeText;
                for (bool pressed : {false, true}) {
                    const QImage picture = button.caption.isEmpty()
                                               ? RoundButton(rect.size(), look.theme, button.icon, pressed)
                                               : Plate(rect.size(), look.theme, button.icon, button.caption, pressed);
                    ok &= WriteImage(folder + stem + (pressed ? QStringLiteral("_down.png") : QStringLiteral(".png")),
                                     picture);
                }
                ini.Key(QStringLiteral("UpImageFile"), stem + QStringLiteral(".png"));
                ini.Key(QStringLiteral("DownImageFile"), stem + QStringLiteral("_down.png"));
                ini.Key(QStringLiteral("TransColor"), look.transColor);
            }
            // An etc button without a picture, such as ButtonEtc4, thus ends up with just its
            // place and "Visible=N".
            if (button.section.startsWith(QLatin1String("ButtonEtc")))
                ini.Key(QStringLiteral("Visible"), button.visible ? QStringLiteral("Y") : QStringLiteral("N"));
            if (!button.action.isEmpty())
                ini.Key(QStringLiteral("Action"), button.action);
        }

        const std::pair<const char*, QRect> texts[] = {
            {"ButtonDate", layout.date}, {"ButtonTime", layout.time}, {"ButtonMessage", layout.message}};
        for (const auto& [section, rect] : texts) {
            // The message line has its own colour and text size; date and time share the clock's.
            const bool message = QLatin1String(section) == QLatin1String("ButtonMessage");
            ini.Section(QLatin1String(section));
            ini.Place(rect);
            ini.Key(QStringLiteral("TextColor"), message ? look.messageColour : look.clockColour);
            ini.Key(QStringLiteral("TextSize"),
                    QString::number(message ? layout.messageTextSize : layout.clockTextSize));
        }
        // Gives names such as "skin800x480.ini".
        ok &= WriteFile(folder + QStringLiteral("skin%1.ini").arg(sizeText), DeviceIniBytes(ini.text()));
    }
    return ok;
}

} // namespace demo
