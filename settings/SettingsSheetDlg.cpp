#include "settings/SettingsSheetDlg.h"

#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/DayNightSettings.h"
#include "core/IniStore.h"
#include "toolkit/DialogSpin.h"
#include "toolkit/DialogTab.h"
#include "toolkit/ListSelection.h"
#include "platform/Registry.h"
#include "resources/SettingsTexts.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/FingerRule.h"
#include "settings/SettingsPages.h"

#include <QComboBox>

namespace {

// The pages in tab order: the tab's text and the page that it shows.
struct SettingsPageRow {
    SettingsPage page;
    texts::ShownText tab;
    // A plain function pointer, so that a row can name its page class without creating the page.
    std::unique_ptr<CSettingsPage> (*create)();
};

template <class Page>
std::unique_ptr<CSettingsPage> Make()
{
    // The pointer is converted to the base class here, which gives the creators of all page
    // classes the same signature.
    return std::make_unique<Page>();
}

const std::vector<SettingsPageRow>& SettingsPageTable()
{
    static const std::vector<SettingsPageRow> rows = {
        {SettingsPage::About, texts::kAboutTab, Make<CAboutPage>},
        {SettingsPage::General, texts::kGeneralTab, Make<CGeneralPage>},
        {SettingsPage::Navigation, texts::kNavigationTab, Make<CNaviSoftPage>},
        {SettingsPage::Media, texts::kMediaTab, Make<CMediaPage>},
        {SettingsPage::Logo, texts::kLogoTab, Make<CLogoPage>},
        {SettingsPage::Skin, texts::kSkinTab, Make<CSkinPage>},
        {SettingsPage::DayNight, texts::kDayNightTab, Make<CDayNightPage>},
    };
    return rows;
}

} // namespace

CSettingsSheetDlg::CSettingsSheetDlg(QWidget* owner) : CDialog(kTemplateId, owner)
{
    SetUnits(FingerUnits(Template(), 1.0));
    FitFontOnBuild();
    for (const SettingsPageRow& row : SettingsPageTable())
        pages.push_back(OpenPage{row.page, row.create()});
}

// Defined here because the header only declares CSettingsPage, and destroying the owned pages
// needs the complete class.
CSettingsSheetDlg::~CSettingsSheetDlg() = default;

CSettingsPage& CSettingsSheetDlg::Page(SettingsPage page) const
{
    // Found by its enum value, not by position, so the tab order can change without touching the
    // callers. A page missing from the table ends the program, which is why callers can use the
    // reference without a test.
    for (const OpenPage& open : pages) {
        if (open.page == page)
            return *open.dialog;
    }
    qFatal("settings sheet: no page %d", static_cast<int>(page));
}

CSettingsPage* CSettingsSheetDlg::PageAtTab(int tab) const
{
    // With seven pages, tabs 0 to 6 give a page; -1, for no selection, gives null.
    return tab >= 0 && tab < PageCount() ? pages[tab].dialog.get() : nullptr;
}

bool CSettingsSheetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitForFinger(*this);
    auto& tabs = ControlAs<CTabCtrl>(kTabs);
    tabs.SetLeastTabSide(platform::CurrentFingerRule().TouchPixels());
    const auto& rows = SettingsPageTable();
    for (int i = 0; i < PageCount(); ++i)
        tabs.InsertItem(i, rows[i].tab);
    // Each page sits in the tab control's display area, below the tabs; the
    // control grows round the largest page and the strip of its tabs.
    for (const OpenPage& open : pages) {
        open.dialog->CreateChild(tabs, tabs.DisplayArea().topLeft());
        open.dialog->hide();
    }
    // A small screen that cannot hold the rows of a page below a caption
    // bar shows the sheet without one (Return closes it as the close box would).
    const QSize screen = platform::DialogScreenSize();
    if (!LayOutInto(screen - QSize(0, CaptionBarRoom(screen)))) {
        SetCaptionBar(false);
        LayOutInto(screen);
    }
    tabs.SetCurSel(0);
    pages.front().dialog->show();

    Page(SettingsPage::About).SetDlgItemText(CAboutPage::kVersionLine, texts::kVersionLine.arg(texts::kVersion));
    loaded = LoadSettings(MainConfig(), *this);
    editRequested = false;
    return true;
}

bool CSettingsSheetDlg::LayOutInto(QSize room)
{
    auto& tabs = ControlAs<CTabCtrl>(kTabs);
    const int touch = platform::CurrentFingerRule().TouchPixels();
    // Round each page: the tabs, the control's frame, the row of Save and
    // Return and the sheet's margins.
    const QSize frame = tabs.size() - tabs.DisplayArea().size();
    const QSize around = frame + QSize(Units().ToPixelsX(5), touch + Units().ToPixelsY(6));
    QSize largest;
    for (const OpenPage& page : pages)
        largest = largest.expandedTo(page.dialog->LayOutInto(room - around));
    const QSize tabsNeed = (largest + frame).expandedTo(QSize(tabs.Bar().sizeHint().width(), 0));
    const QSize sheet = LayOutForFinger(*this, room, {{kTabs, tabsNeed}});
    return sheet.width() <= room.width() && sheet.height() <= room.height();
}

void CSettingsSheetDlg::OnCommand(int id, int notification)
{
    if (id == kTabs && (notification == TCN_SELCHANGING || notification == TCN_SELCHANGE)) {
        // The selection still names the old tab while it is changing and the new one once it has
        // changed. The same lookup therefore hides the page being left and then shows the page
        // being entered.
        if (CSettingsPage* page = PageAtTab(ControlAs<CTabCtrl>(kTabs).GetCurSel()))
            page->setVisible(notification == TCN_SELCHANGE);
        return;
    }
    CDialog::OnCommand(id, notification);
}

CSettingsSheetDlg::Outcome CSettingsSheetDlg::Run()
{
    const bool saved = DoModal() == IDOK;
    return Outcome{saved, editRequested};
}

void CSettingsSheetDlg::OnOK()
{
    StoreSettings(*this, MainConfig(), loaded);
    // Another skin chosen on the skin page is the driver's choice and wins
    // over the sun, unless the day and night mode was chosen in this save too.
    if (!ChangedSinceLoad(*this, loaded, config::kDayNight, config::kDayNightMode))
        daynight::ChosenSkinWins(MainConfig(), LoadedText(loaded, config::kSkin, config::kSkinName));
    // A failed save keeps the sheet open: the store has said why, and the
    // user may mend the cause and save again, or leave with Return. With no
    // file at all the sheet makes it.
    if (!MainConfig().Save(this, config::FilePath(), MissingFile::Create))
        return;
    MirrorGpsPort();
    editRequested = Page(SettingsPage::Skin).IsChecked(CSkinPage::kEditBox);
    EndDialog(IDOK);
}

void CSettingsSheetDlg::MirrorGpsPort()
{
    const QString port = MainConfig().Get(config::kMain, config::kGpsPort, QString());
    platform::RegistryKey key;
    // A registry that cannot be written is skipped without a word.
    if (key.Create(platform::Hive::CurrentUser, config::kGpsRegistryKey))
        key.SetDword(config::kGpsRegistryPort, static_cast<quint32>(config::GpsPortNumber(port)));
}

bool CSettingsSheetDlg::IsChecked(SettingsPage page, int id) const
{
    // Control ids repeat between pages: 1031 is the music path on the media page and the picture
    // path on the logo page. The page has to be picked before the id means anything.
    return Page(page).IsChecked(id);
}

void CSettingsSheetDlg::SetChecked(SettingsPage page, int id, bool checked)
{
    Page(page).SetChecked(id, checked);
}

QString CSettingsSheetDlg::Text(SettingsPage page, int id) const
{
    return Page(page).GetDlgItemText(id);
}

void CSettingsSheetDlg::SetText(SettingsPage page, int id, const QString& text)
{
    Page(page).SetDlgItemText(id, text);
}

void CSettingsSheetDlg::SelectEntry(SettingsPage page, int id, const QString& value)
{
    // The value is looked up among the list's entries, so a list that the page fills itself needs
    // FillList first.
    platform::SelectString(Page(page).ControlAs<QComboBox>(id), value);
}

void CSettingsSheetDlg::SetSpin(SettingsPage page, int id, int lower, int upper, int position)
{
    auto& spin = Page(page).ControlAs<CSpinButtonCtrl>(id);
    // The range is set first, so that the position is applied under the new limits rather than the
    // spin's earlier ones.
    spin.SetRange(lower, upper);
    spin.SetPos(position);
}

void CSettingsSheetDlg::FillList(SettingsPage page, int id)
{
    // Pages without such a list inherit an empty FillList, so the call does nothing there.
    Page(page).FillList(id);
}

void CSettingsSheetDlg::ApplyEnableRule(SettingsPage page)
{
    Page(page).ApplyEnableRule();
}
