#include "settings/LogoColorDlg.h"

#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/MenuSkinView.h"
#include "toolkit/Fonts.h"
#include "toolkit/ListSelection.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/FingerRule.h"

#include <QAbstractButton>
#include <QListWidget>

namespace {

// The chooser leaves the upper part of the menu in sight for the previews.
constexpr double kScreenShare = 0.75;
const QString kListFace = QStringLiteral("System");
constexpr int kListFontWeight = 400;
// The height of a line of the list, in dialog units: that of a radio button.
constexpr int kListRowUnits = 12;

} // namespace

CLogoColorDlg::CLogoColorDlg(IMenuSkinView& skinView, QWidget* owner) : CDialog(kTemplateId, owner), menu(skinView)
{
    SetUnits(FingerUnits(Template(), kScreenShare));
    FitFontOnBuild();
}

bool CLogoColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitForFinger(*this);
    const QSize screen = platform::DialogScreenSize();
    LayOutForFinger(*this, screen - QSize(0, CaptionBarRoom(screen)));
    move(0, ScreenHeight() - height());
    openedBackground = menu.Background();
    openedLogo = menu.Pictures(kLogoIndex);

    auto& list = ControlAs<QListWidget>(kBackgrounds);
    for (const QString& name : menu.BackgroundList())
        platform::AddString(list, name);
    CIniStore& skin = menu.SkinStore();
    platform::SelectString(list, skin.Get(skinfile::kBackground, skinfile::kImageFile, QString()));
    if (!IsSmallScreen()) {
        // At least the large screen's list font, and no smaller than the
        // dialog's own.
        const int height = std::max(kListFontHeight, QFontInfo(font()).pixelSize());
        list.setFont(platform::MakeFont(kListFace, height, kListFontWeight));
    }
    // Each name a line that a finger can hit.
    const int row = std::max(Units().ToPixelsY(kListRowUnits), platform::CurrentFingerRule().TouchPixels());
    list.setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(row));

    const QString logo = skin.Get(SkinSection(kLogoIndex), skinfile::kUpImageFile, QString());
    const LogoColour colour = LogoColourOf(logo);
    if (colour != LogoColour::None)
        ControlAs<QAbstractButton>(colour == LogoColour::White ? kWhite : kBlack).setChecked(true);
    return true;
}

void CLogoColorDlg::OnCommand(int id, int notification)
{
    if (id == kBackgrounds && notification == LBN_SELCHANGE)
        PreviewBackground();
    else if ((id == kWhite || id == kBlack) && notification == BN_CLICKED)
        PreviewLogo(id == kWhite ? LogoColour::White : LogoColour::Black);
    CDialog::OnCommand(id, notification);
}

LogoColour CLogoColorDlg::CheckedColour() const
{
    if (ControlAs<QAbstractButton>(kWhite).isChecked())
        return LogoColour::White;
    if (ControlAs<QAbstractButton>(kBlack).isChecked())
        return LogoColour::Black;
    return LogoColour::None;
}

QString CLogoColorDlg::SelectedBackground() const
{
    const QListWidgetItem* item = ControlAs<QListWidget>(kBackgrounds).currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void CLogoColorDlg::PreviewBackground()
{
    const QString name = SelectedBackground();
    if (name.isEmpty())
        return;
    menu.PreviewBackground(name);
}

void CLogoColorDlg::PreviewLogo(LogoColour colour)
{
    const QString file = LogoFileName(colour, IsSmallScreen());
    // A skin without the file keeps its logo, though the choice is checked.
    if (CIniStore::Exists(menu.SkinFolder() + file))
        menu.SetSharedButtonPicture(kLogoIndex, file);
}

void CLogoColorDlg::OnOK()
{
    CIniStore& skin = menu.SkinStore();
    const CIniStore beforeChoice = skin;
    const QString background = SelectedBackground();
    if (!background.isEmpty())
        skin.Set(skinfile::kBackground, skinfile::kImageFile, background);
    const LogoColour colour = CheckedColour();
    if (colour != LogoColour::None) {
        skin.Set(SkinSection(kLogoIndex), skinfile::kUpImageFile, LogoFileName(colour, IsSmallScreen()));
        skin.Set(SkinSection(kLogoIndex), skinfile::kDownImageFile, QString());
    }
    // A skin without its file for this screen size gets none made up. A
    // failed save keeps the chooser open with the store as the file has it,
    // so "취소" still puts back what the file says; the store has said why.
    if (!skin.Save(this, menu.SkinFile(), MissingFile::Refuse)) {
        skin = beforeChoice;
        return;
    }
    menu.RestartRotation();
    EndDialog(IDOK);
}

void CLogoColorDlg::OnCancel()
{
    RestoreFromSkinFile();
    EndDialog(IDCANCEL);
}

void CLogoColorDlg::RestoreFromSkinFile()
{
    // First what the menu showed at the opening, which stays where the
    // skin file names no picture or one that cannot be opened.
    menu.PutBackBackground(openedBackground);
    menu.PutBackPictures(kLogoIndex, openedLogo);

    const CIniStore& skin = menu.SkinStore();
    const QString background = skin.Get(skinfile::kBackground, skinfile::kImageFile, QString());
    if (!background.isEmpty())
        menu.PreviewBackground(background);
    const QString section = SkinSection(kLogoIndex);
    const QString up = skin.Get(section, skinfile::kUpImageFile, QString());
    if (!up.isEmpty())
        menu.SetButtonPicture(kLogoIndex, SkinPicture::Up, up);
    const QString down = skin.Get(section, skinfile::kDownImageFile, QString());
    if (!down.isEmpty())
        menu.SetButtonPicture(kLogoIndex, SkinPicture::Down, down);
    else
        menu.ShareUpPicture(kLogoIndex);
}
