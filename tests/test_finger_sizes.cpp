// Every screen at every screen size against the finger rule: each screen of
// the table is opened from a menu in skin edit mode at 320x240, 480x272,
// 800x480 and 1024x600, its controls walked by id, and the worst control of
// each screen and size reported. The table says how to open each screen,
// so the same walk runs in English and in the pseudo-translation too, at
// 800x480 and 480x272, where it also looks for texts that the language
// cuts and the Korean does not (tests/text_cuts.h).

#include "finger_measure.h"
#include "skineditor_fixture.h"
#include "text_cuts.h"

#include "platform/WindowListFake.h"
#include "screens/CalendarDlg.h"
#include "screens/ClockDlg.h"
#include "settings/LogoColorDlg.h"
#include "settings/SettingsSheetDlg.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/DialogTab.h"
#include "toolkit/FingerRule.h"
#include "toolkit/Language.h"
#include "toolkit/OpenFile.h"
#include "tools/GpsTimeDlg.h"
#include "tools/MediaSelectDlg.h"
#include "tools/ShortcutListDlg.h"
#include "tools/TaskManagerDlg.h"

#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace skineditor_test;

using Probe = std::function<void(QWidget& shown, const QString& part)>;

// Runs a modal screen; the probe sees it shown, and it is then cancelled.
void Modal(CDialog& screen, const Probe& probe, const std::function<void(CDialog&)>& onShown = {})
{
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        if (onShown)
            onShown(shown);
        probe(shown, QString());
        if (shown.isVisible())
            shown.EndDialog(IDCANCEL);
    });
    screen.DoModal();
}

// Any modal screen a step opens (a common dialog).
void ModalOpenedBy(const std::function<void()>& step, const Probe& probe)
{
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        probe(shown, QString());
        shown.EndDialog(IDCANCEL);
    });
    step();
}

class FingerSizes : public SkinEditorTest {
protected:
    // The skin of the fixture, scaled to the screen.
    void UseScreen(QSize screen)
    {
        SetScreenSize(screen.width(), screen.height());
        QString text = SkinText();
        for (int i = 0; i < kSkinButtonCount; ++i) {
            const QRect r = kSkinRects[i];
            const QRect scaled(r.x() * screen.width() / 800, r.y() * screen.height() / 480,
                               std::max(8, r.width() * screen.width() / 800), std::max(8, r.height() * screen.height() / 480));
            text.replace(Place(r), Place(scaled));
        }
        WriteSkin(text, kSkinFolder + QStringLiteral("skin%1x%2.ini").arg(screen.width()).arg(screen.height()));
    }

    // Opens every screen of the table from the menu at one size; look sees
    // each one shown (the settings sheet once per page, with its tab's text).
    using Look = std::function<void(const char* screenName, QWidget& shown, const QString& part)>;
    void EveryScreenAt(QSize screen, const Look& look);

public:
    static bool LayoutEditor(CMainMenuDlg& menu, const std::function<void(CButtonLayoutDlg&)>& steps)
    {
        return WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), steps);
    }

    platform::FakeWindowList windows;
};

struct ScreenRow {
    const char* name;
    std::function<void(CMainMenuDlg& menu, const Probe& probe)> open;
};

void EveryPage(CDialog& sheet, const Probe& probe)
{
    QTabBar& bar = sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs).Bar();
    for (int i = 0; i < bar.count(); ++i) {
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(i).center());
        probe(sheet, bar.tabText(i));
    }
}

const std::vector<ScreenRow>& Screens()
{
    static const std::vector<ScreenRow> rows = {
        {"shortcut page", [](CMainMenuDlg& menu, const Probe& p) { CShortcutListDlg s(QStringLiteral("Programs"), &menu); Modal(s, p); }},
        {"media list", [](CMainMenuDlg& menu, const Probe& p) { CMediaSelectDlg s(MainConfig(), &menu); Modal(s, p); }},
        {"GPS time", [](CMainMenuDlg& menu, const Probe& p) { CGpsTimeDlg s(&menu); Modal(s, p); }},
        {"task manager", [](CMainMenuDlg& menu, const Probe& p) { CTaskManagerDlg s(&menu); Modal(s, p); }},
        {"calendar", [](CMainMenuDlg& menu, const Probe& p) { CCalendarDlg s(&menu); Modal(s, p); }},
        {"clock", [](CMainMenuDlg& menu, const Probe& p) { CClockDlg s(&menu); Modal(s, p); }},
        {"settings sheet", [](CMainMenuDlg& menu, const Probe& p) {
             CSettingsSheetDlg s(&menu);
             platform::ScopedModalDriver driver([&](CDialog& shown) { EveryPage(shown, p); shown.EndDialog(IDCANCEL); });
             s.Run();
         }},
        {"logo colour", [](CMainMenuDlg& menu, const Probe& p) { CLogoColorDlg s(menu.Skin(), &menu); Modal(s, p); }},
        {"properties editor", [](CMainMenuDlg& menu, const Probe& p) {
             // Expanded: the collapsed editor is its toggle alone, which
             // the expanded one shows at the same size.
             if (CSkinPropsDlg* props = menu.findChild<CSkinPropsDlg*>()) {
                 platform::PressControl(*props, kPropsToggle);
                 p(*props, QString());
                 platform::PressControl(*props, kPropsToggle);
             } else
                 ADD_FAILURE() << "no properties editor in edit mode";
         }},
        {"layout editor", [](CMainMenuDlg& menu, const Probe& p) {
             FingerSizes::LayoutEditor(menu, [&](CButtonLayoutDlg& e) { p(e, QString()); });
         }},
        {"message box", [](CMainMenuDlg& menu, const Probe& p) {
             const auto box = platform::MakeOnScreenMessageBox(platform::MessageRequest{
                 &menu, QStringLiteral("\\Storage Card\\VornDek\\Skin\\Default\\skin800x480.ini 를 저장할까요?"),
                 QStringLiteral("확인"), platform::MsgIcon::Question, platform::MsgButtons::YesNo, true});
             box->show();
             p(*box, QString());
         }},
        {"open file", [](CMainMenuDlg& menu, const Probe& p) {
             QString path;
             ModalOpenedBy([&] { platform::GetOpenFileName(platform::OpenFileRequest{&menu, QString(), kData, 0}, path); }, p);
         }},
        {"colour", [](CMainMenuDlg& menu, const Probe& p) {
             quint32 colour = 0;
             ModalOpenedBy([&] { platform::ChooseColour(platform::ColourRequest{&menu, 0x204060}, colour); }, p);
         }},
    };
    return rows;
}

void FingerSizes::EveryScreenAt(QSize screen, const Look& look)
{
    UseScreen(screen);
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        ASSERT_NE(EnterEditMode(menu), nullptr);
        for (const ScreenRow& row : Screens())
            row.open(menu, [&](QWidget& shown, const QString& part) { look(row.name, shown, part); });
    });
}

const QSize kScreens[] = {{320, 240}, {480, 272}, {800, 480}, {1024, 600}};

// Screens still below the rule somewhere, by name and size ("" for every
// size). A screen not listed must meet the rule; a listed one that meets it
// is taken off the list.
struct Open {
    const char* screen;
    QSize size;
};
const std::vector<Open> kStillBelow = {
};

bool StillBelow(const QString& screen, QSize size)
{
    return std::any_of(std::begin(kStillBelow), std::end(kStillBelow), [&](const Open& open) {
        return screen == QLatin1String(open.screen) && (open.size.isEmpty() || open.size == size);
    });
}

// Measures one shown screen: an unexpected shortfall goes to unexpected, a
// listed screen found below to belowSeen; the lines of the report.
QStringList MeasureAgainstTheRule(const char* screenName, QWidget& shown, const QString& part, QSize screen,
                                  QStringList& unexpected, std::set<QString>& belowSeen)
{
    QStringList report;
    const finger::Measurement m = finger::MeasureScreen(shown);
    const QString name = QString::fromUtf8(screenName) + (part.isEmpty() ? QString() : QStringLiteral(" / ") + part);
    EXPECT_GT(m.controlsMeasured, 0) << name.toStdString();
    const finger::Shortfall* worst = m.Worst();
    const QString where = QStringLiteral("%1@%2x%3").arg(QString::fromUtf8(screenName)).arg(screen.width()).arg(screen.height());
    if (worst && StillBelow(QString::fromUtf8(screenName), screen))
        belowSeen.insert(where);
    else if (worst)
        unexpected << where + QStringLiteral(" ") + worst->Describe();
    report << QStringLiteral("  %1: %2").arg(name, worst ? QStringLiteral("%1 short, worst %2").arg(m.shortfalls.size()).arg(worst->Describe())
                                                          : QStringLiteral("meets the rule"));
    const QString shots = qEnvironmentVariable("VORNDEK_FINGER_SHOTS");
    if (!shots.isEmpty()) {
        QString file = name;
        shown.grab().save(QStringLiteral("%1/%2x%3 %4.png").arg(shots).arg(screen.width()).arg(screen.height())
                              .arg(file.replace(QLatin1Char('/'), QLatin1Char('-'))));
    }
    if (qEnvironmentVariableIsSet("VORNDEK_FINGER_DETAIL"))
        for (const finger::Shortfall& f : m.shortfalls)
            report << QStringLiteral("      ") + f.Describe();
    return report;
}

TEST_F(FingerSizes, EveryScreenAtEverySizeMeetsTheFingerRule)
{
    QStringList report;
    QStringList unexpected;
    std::set<QString> belowSeen; // "screen@size" of listed screens found below
    for (const QSize screen : kScreens) {
        SetScreenSize(screen.width(), screen.height());
        const platform::FingerRule rule = platform::CurrentFingerRule();
        report << QStringLiteral("%1x%2: touch %3 px, caps %4 px").arg(screen.width()).arg(screen.height())
                      .arg(rule.TouchPixels()).arg(rule.CapPixels());
        EveryScreenAt(screen, [&](const char* screenName, QWidget& shown, const QString& part) {
            report << MeasureAgainstTheRule(screenName, shown, part, screen, unexpected, belowSeen);
        });
    }
    std::cout << report.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(unexpected.empty()) << "below the finger rule:\n" << unexpected.join(QLatin1Char('\n')).toStdString();
    for (const Open& open : kStillBelow) {
        for (const QSize screen : kScreens) {
            if (!open.size.isEmpty() && open.size != screen)
                continue;
            const QString where = QStringLiteral("%1@%2x%3").arg(QLatin1String(open.screen)).arg(screen.width()).arg(screen.height());
            EXPECT_TRUE(belowSeen.count(where)) << where.toStdString() << " meets the rule now: take it off the list";
        }
    }
}

} // namespace

// The same walk in English and in the pseudo-translation, at the common and
// the small size.
namespace {

const QSize kTranslatedScreens[] = {{800, 480}, {480, 272}};

// Screens at a size ("screen@size") on which the pseudo-translation cuts a
// text that the Korean shows whole: their layouts have no room for texts
// 40% longer yet. An unlisted one must cut none; a listed one that cuts
// none is taken off the list.
const QStringList kPseudoStillCut = {
    QStringLiteral("GPS time@800x480"),          // the status, three lines in two
    QStringLiteral("task manager@480x272"),      // the fourth button
};

} // namespace

TEST_F(FingerSizes, InEnglishAndInThePseudoTranslationEveryScreenMeetsTheFingerRule)
{
    for (const char* locale : {"en_US", "en_XA"}) {
        const platform::ScopedLanguage language(QString::fromLatin1(locale));
        QStringList unexpected;
        std::set<QString> belowSeen;
        for (const QSize screen : kTranslatedScreens) {
            EveryScreenAt(screen, [&](const char* screenName, QWidget& shown, const QString& part) {
                MeasureAgainstTheRule(screenName, shown, part, screen, unexpected, belowSeen);
            });
        }
        EXPECT_TRUE(unexpected.empty()) << locale << ", below the finger rule:\n"
                                        << unexpected.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(FingerSizes, EnglishAndThePseudoTranslationCutNoTextThatTheKoreanShowsWhole)
{
    // "screen@size|control" -> how the text is cut.
    const auto cutTexts = [&](const char* locale) {
        const platform::ScopedLanguage language(QString::fromLatin1(locale));
        std::map<QString, QString> cuts;
        for (const QSize screen : kTranslatedScreens) {
            EveryScreenAt(screen, [&](const char* screenName, QWidget& shown, const QString&) {
                for (const textcuts::Cut& cut : textcuts::CutTexts(shown))
                    cuts[QStringLiteral("%1@%2x%3|%4").arg(QString::fromUtf8(screenName)).arg(screen.width())
                             .arg(screen.height()).arg(cut.control)] = cut.Describe();
            });
        }
        return cuts;
    };
    const std::map<QString, QString> korean = cutTexts("ko_KR");
    const auto newCuts = [&](const std::map<QString, QString>& cuts) {
        std::map<QString, QString> added;
        for (const auto& [where, cut] : cuts)
            if (!korean.count(where))
                added[where] = cut;
        return added;
    };
    QStringList english;
    for (const auto& [where, cut] : newCuts(cutTexts("en_US")))
        english << where + QStringLiteral(": ") + cut;
    EXPECT_TRUE(english.isEmpty()) << "English texts cut where the Korean fits:\n" << english.join(QLatin1Char('\n')).toStdString();

    std::set<QString> pseudoSeen; // listed screens found cutting
    QStringList unlisted;
    for (const auto& [where, cut] : newCuts(cutTexts("en_XA"))) {
        const QString screen = where.section(QLatin1Char('|'), 0, 0);
        if (kPseudoStillCut.contains(screen))
            pseudoSeen.insert(screen);
        else
            unlisted << where + QStringLiteral(": ") + cut;
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "pseudo-translated texts cut where the Korean fits:\n"
                                    << unlisted.join(QLatin1Char('\n')).toStdString();
    for (const QString& screen : kPseudoStillCut)
        EXPECT_TRUE(pseudoSeen.count(screen)) << screen.toStdString() << " cuts no text now: take it off the list";
}
