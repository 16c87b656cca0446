#include "settings/LogoColorDlg.h"

#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/MenuSkinView.h"
#include "mainscreen/SkinLook.h"
#include "toolkit/Fonts.h"
#include "toolkit/ListSelection.h"
#include "settings/FingerLayout.h"

#include <QListWidget>

namespace {

// The chooser leaves the upper part of the menu in sight for the previews.
constexpr double kScreenShare = 0.75;
const QString kListFace = QStringLiteral("System");
constexpr int kListFontWeight = 400;
// The height of a line of the list, in dialog units: that of a radio button.
constexpr int kListRowUnits = 12;

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

} // namespace

CLogoColorDlg::CLogoColorDlg(IMenuSkinView& skinView, QWidget* owner) : CDialog(kTemplateId, owner), menu(skinView)
{
    SetUnits(FingerUnits(Template(), kScreenShare));
}

bool CLogoColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitForFinger(*this);
    move(0, ScreenHeight() - height());
    openedBackground = menu.BackgroundSlot();
    openedLogoUp = menu.UpSlots()[kLogoIndex];
    openedLogoDown = menu.DownSlots()[kLogoIndex];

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
    list.setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(Units().ToPixelsY(kListRowUnits)));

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
    DecodePicture(ScreenSize(), menu.BackgroundSlot(), BackgroundPicturePath(name, menu.SkinFolder(), menu.BackgroundFolder()));
    FitBitmapToSize(menu.BackgroundSlot(), ScreenWidth(), ScreenHeight());
    ShowBackgroundOnMenu();
}

void CLogoColorDlg::PreviewLogo(LogoColour colour)
{
    const QString file = menu.SkinFolder() + LogoFileName(colour, IsSmallScreen());
    // A skin without the file keeps its logo, though the choice is checked.
    if (!CIniStore::Exists(file) || !DecodePicture(ScreenSize(), menu.UpSlots()[kLogoIndex], file))
        return;
    menu.DownSlots()[kLogoIndex] = menu.UpSlots()[kLogoIndex];
    CSkinButton& logo = *menu.Buttons()[kLogoIndex];
    logo.SetUpPicture(menu.UpSlots()[kLogoIndex]);
    logo.SetDownPicture(menu.DownSlots()[kLogoIndex]);
    logo.update();
}

void CLogoColorDlg::ShowBackgroundOnMenu()
{
    // The menu's buttons draw their pieces from the menu's own background.
    menu.Repaint();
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
    menu.BackgroundSlot() = openedBackground;
    menu.UpSlots()[kLogoIndex] = openedLogoUp;
    menu.DownSlots()[kLogoIndex] = openedLogoDown;

    CIniStore& skin = menu.SkinStore();
    const QString background = skin.Get(skinfile::kBackground, skinfile::kImageFile, QString());
    if (!background.isEmpty()) {
        DecodePicture(ScreenSize(), menu.BackgroundSlot(),
                      BackgroundPicturePath(background, menu.SkinFolder(), menu.BackgroundFolder()));
        FitBitmapToSize(menu.BackgroundSlot(), ScreenWidth(), ScreenHeight());
    }
    const QString section = SkinSection(kLogoIndex);
    const QString up = skin.Get(section, skinfile::kUpImageFile, QString());
    if (!up.isEmpty())
        DecodePicture(ScreenSize(), menu.UpSlots()[kLogoIndex], menu.SkinFolder() + up);
    const QString down = skin.Get(section, skinfile::kDownImageFile, QString());
    if (!down.isEmpty())
        DecodePicture(ScreenSize(), menu.DownSlots()[kLogoIndex], menu.SkinFolder() + down);
    else
        menu.DownSlots()[kLogoIndex] = menu.UpSlots()[kLogoIndex];
    CSkinButton& logo = *menu.Buttons()[kLogoIndex];
    logo.SetUpPicture(menu.UpSlots()[kLogoIndex]);
    logo.SetDownPicture(menu.DownSlots()[kLogoIndex]);
    logo.update();
    ShowBackgroundOnMenu();
}
