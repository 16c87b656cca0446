#include "skineditor/ButtonLayoutDlg.h"

#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/MenuSkinView.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/FingerRule.h"
#include "platform/DeviceFs.h"
#include "toolkit/ListSelection.h"
#include "toolkit/OpenFile.h"
#include "resources/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

// On a screen too small for the nine rows: "Show" and Save after the
// steps, the up picture after the action, the text colour and size after
// the pressed picture (control -> the one it follows).
const std::map<int, int> kSmallScreenRows = {
    {kLayoutVisibleLabel, kLayoutStep30},   {kLayoutVisible, kLayoutVisibleLabel},
    {IDOK, kLayoutVisible},                 {kLayoutUpLabel, kLayoutBrowse},
    {kLayoutUpPicture, kLayoutUpLabel},     {kLayoutTextColourLabel, kLayoutDelete},
    {kLayoutTextColour, kLayoutTextColourLabel}, {kLayoutChooseTextColour, kLayoutTextColour},
    {kLayoutTextSizeLabel, kLayoutChooseTextColour}, {kLayoutTextSize, kLayoutTextSizeLabel},
};

std::optional<QString> Selection(const QComboBox& list)
{
    if (list.currentIndex() < 0)
        return std::nullopt;
    return list.currentText();
}

} // namespace

CButtonLayoutDlg::CButtonLayoutDlg(IMenuSkinView& skin, int index, QWidget* owner)
    : CDialog(kTemplateId, owner), skin(skin), index(index), section(SkinSection(index)), button(*skin.Buttons()[index])
{
    // The properties editor beside the menu stays usable while this runs.
    SetModalToOwnerOnly(true);
}

bool CButtonLayoutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    actionList = &ControlAs<QComboBox>(kLayoutAction);
    upList = &ControlAs<QComboBox>(kLayoutUpPicture);
    downList = &ControlAs<QComboBox>(kLayoutDownPicture);
    textSizeList = &ControlAs<QComboBox>(kLayoutTextSize);
    const CIniStore& store = skin.SkinStore();

    // Laid out for a finger; on a small screen it may take the whole screen,
    // on a larger one it leaves room beside it for its button.
    FitForFinger(*this);
    const QSize screen = ScreenSize();
    const int width = platform::CurrentFingerRule().smallScreen ? screen.width() : screen.width() * 3 / 5;
    LayOutForFingerInto(*this, QSize(width, screen.height() - CaptionBarRoom(screen)), kSmallScreenRows);
    move(LayoutEditorPlace(ScreenSize(), size(), button.geometry()));
    ControlAs<QRadioButton>(kLayoutStep10).setChecked(true);
    ShowRect(button.geometry());

    for (const char* name : kLayoutActionNames)
        platform::AddString(*actionList, QLatin1String(name));
    const QString action = store.Get(section, skinfile::kAction, QString());
    if (action.startsWith(QLatin1Char('\\')))
        platform::AddString(*actionList, action);
    platform::SelectString(*actionList, action);

    FillPictureLists();
    if (!skin.PositionEditing())
        DisablePositionControls();

    if (!IsTextButton(index)) {
        platform::SelectString(*upList, store.Get(section, skinfile::kUpImageFile, QString()));
        platform::SelectString(*downList, store.Get(section, skinfile::kDownImageFile, QString()));
        SetDlgItemText(kLayoutTransColour, store.Get(section, skinfile::kTransColor, skinfile::kAuto));
        for (int id : {kLayoutTextColourLabel, kLayoutTextColour, kLayoutTextSize, kLayoutChooseTextColour})
            EnableControl(id, false);
    } else {
        SetDlgItemText(kLayoutTextColour, store.Get(section, skinfile::kTextColor, QString()));
        const QString byScreen = IsSmallScreen() ? QStringLiteral("14") : QStringLiteral("20");
        platform::SelectString(*textSizeList, store.Get(section, skinfile::kTextSize, byScreen));
        for (int id : {kLayoutActionLabel, kLayoutUpLabel, kLayoutDownLabel, kLayoutTransLabel, kLayoutAction,
                       kLayoutBrowse, kLayoutUpPicture, kLayoutDownPicture, kLayoutDelete, kLayoutTransColour,
                       kLayoutAutoTrans, kLayoutChooseTrans, kLayoutDefaultTrans, kLayoutGetTrans})
            EnableControl(id, false);
    }

    if (IsEtcButton(index)) {
        EnableControl(kLayoutVisibleLabel, true);
        EnableControl(kLayoutVisible, true);
        ControlAs<QCheckBox>(kLayoutVisible).setChecked(button.GetVisibleFlag());
    }
    opened = CurrentValues();
    return true;
}

void CButtonLayoutDlg::FillPictureLists()
{
    upList->clear();
    downList->clear();
    const QStringList names = ButtonPictureNames(platform::fs::Find(skin.SkinFolder() + QStringLiteral("*.*")));
    platform::AddStrings(*upList, names);
    platform::AddStrings(*downList, names);
}

void CButtonLayoutDlg::DisablePositionControls()
{
    for (int id : {kLayoutStepLabel, kLayoutMoveLabel, kLayoutSizeLabel, kLayoutTopLabel, kLayoutHeightLabel,
                   kLayoutStep1, kLayoutStep5, kLayoutStep10, kLayoutStep30, kLayoutLeft, kLayoutTop,
                   kLayoutMoveLeft, kLayoutMoveRight, kLayoutMoveUp, kLayoutMoveDown, kLayoutWidth, kLayoutHeight,
                   kLayoutNarrower, kLayoutWider, kLayoutLower, kLayoutTaller})
        EnableControl(id, false);
}

void CButtonLayoutDlg::OnCommand(int id, int notification)
{
    if (notification == CBN_SELCHANGE && (id == kLayoutUpPicture || id == kLayoutDownPicture)) {
        QComboBox& list = id == kLayoutUpPicture ? *upList : *downList;
        if (list.currentIndex() >= 0) {
            if (id == kLayoutDownPicture)
                downCleared = false;
            Preview(id == kLayoutUpPicture, list.currentText());
        }
        return;
    }
    if (notification == CBN_SELCHANGE && id == kLayoutTextSize) {
        ApplyTextSize();
        return;
    }
    if (notification != BN_CLICKED) {
        CDialog::OnCommand(id, notification);
        return;
    }
    switch (id) {
    case kLayoutMoveLeft: Move(QPoint(-1, 0)); break;
    case kLayoutMoveRight: Move(QPoint(1, 0)); break;
    case kLayoutMoveUp: Move(QPoint(0, -1)); break;
    case kLayoutMoveDown: Move(QPoint(0, 1)); break;
    case kLayoutNarrower: Resize(QPoint(-1, 0)); break;
    case kLayoutWider: Resize(QPoint(1, 0)); break;
    case kLayoutLower: Resize(QPoint(0, -1)); break;
    case kLayoutTaller: Resize(QPoint(0, 1)); break;
    case kLayoutDelete: DeletePressedPicture(); break;
    case kLayoutChooseTrans: ChooseColour(true); break;
    case kLayoutDefaultTrans: SetDlgItemText(kLayoutTransColour, QString()); break;
    case kLayoutGetTrans: TakeTopLeftColour(); break;
    case kLayoutAutoTrans: SetDlgItemText(kLayoutTransColour, skinfile::kAuto); break;
    case kLayoutChooseTextColour: ChooseColour(false); break;
    case kLayoutVisible: button.SetVisibleFlag(ControlAs<QCheckBox>(kLayoutVisible).isChecked()); break;
    case kLayoutBrowse: BrowseForProgram(); break;
    default: CDialog::OnCommand(id, notification); break;
    }
}

int CButtonLayoutDlg::Step() const
{
    const std::pair<int, int> steps[] = {{kLayoutStep1, 1}, {kLayoutStep5, 5}, {kLayoutStep10, 10}, {kLayoutStep30, 30}};
    for (const auto& [id, step] : steps) {
        if (ControlAs<QRadioButton>(id).isChecked())
            return step;
    }
    return 10;
}

void CButtonLayoutDlg::ShowRect(const QRect& rect)
{
    SetDlgItemText(kLayoutLeft, QString::number(rect.x()));
    SetDlgItemText(kLayoutTop, QString::number(rect.y()));
    SetDlgItemText(kLayoutWidth, QString::number(rect.width()));
    SetDlgItemText(kLayoutHeight, QString::number(rect.height()));
}

void CButtonLayoutDlg::Move(QPoint direction)
{
    const QRect moved = MovedButtonRect(button.geometry(), direction, Step(), ScreenSize(), platform::CurrentFingerRule().TouchPixels());
    button.setGeometry(moved);
    button.update();
    ShowRect(moved);
}

void CButtonLayoutDlg::Resize(QPoint direction)
{
    const QRect resized = ResizedButtonRect(button.geometry(), direction, Step(), platform::CurrentFingerRule().TouchPixels());
    ShowRect(resized);
    button.setGeometry(resized);
    button.update();
}

void CButtonLayoutDlg::Preview(bool up, const QString& name)
{
    skin.SetButtonPicture(index, up ? SkinPicture::Up : SkinPicture::Down, name);
}

void CButtonLayoutDlg::DeletePressedPicture()
{
    if (upList->currentIndex() >= 0) {
        Preview(false, upList->currentText());
    } else {
        // The up picture the button has (its built-in one) serves both states.
        skin.ShareUpPicture(index);
    }
    downList->setCurrentIndex(-1);
    downCleared = true;
}

void CButtonLayoutDlg::ChooseColour(bool transparent)
{
    quint32 colour = 0;
    if (!platform::ChooseColour(platform::ColourRequest{this, std::nullopt}, colour))
        return;
    if (transparent)
        button.SetKeyColour(colour);
    else
        button.SetTextColour(colour);
    button.update();
    SetDlgItemText(transparent ? kLayoutTransColour : kLayoutTextColour, ColourText(colour));
}

void CButtonLayoutDlg::TakeTopLeftColour()
{
    if (const auto text = TopLeftColourText(skin.Pictures(index).up))
        SetDlgItemText(kLayoutTransColour, *text);
}

void CButtonLayoutDlg::ApplyTextSize()
{
    if (textSizeList->currentIndex() < 0)
        return;
    button.SetCaptionFont(texts::kCaptionFace, textSizeList->currentText().toInt(), 0);
    button.update();
}

void CButtonLayoutDlg::BrowseForProgram()
{
    QString path;
    const platform::OpenFileRequest request{this, QStringLiteral("(*.exe)|*.exe|"), QString(),
                                            platform::OFN_NODEREFERENCELINKS};
    if (platform::GetOpenFileName(request, path))
        SetDlgItemText(kLayoutAction, path);
}

ButtonLayoutValues CButtonLayoutDlg::CurrentValues() const
{
    ButtonLayoutValues values;
    values.rect = button.geometry();
    values.action = GetDlgItemText(kLayoutAction);
    values.upPicture = Selection(*upList);
    values.downPicture = Selection(*downList);
    values.downCleared = downCleared;
    values.transColour = GetDlgItemText(kLayoutTransColour);
    values.textColour = GetDlgItemText(kLayoutTextColour);
    values.textSize = Selection(*textSizeList);
    values.visible = button.GetVisibleFlag();
    return values;
}

void CButtonLayoutDlg::OnOK()
{
    StoreButtonLayout(skin.SkinStore(), index, opened, CurrentValues());
    EndDialog(IDOK);
}

void OpenButtonLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section)
{
    const int index = SkinIndexOfSection(section);
    if (index < 0)
        return;
    CSkinButton& button = *skin.Buttons()[index];
    button.SetKeyColour(EditingKeyColour(skin.SkinStore(), section));
    button.update();
    const IMenuSkinView::LayoutEditing editing(skin);
    {
        CButtonLayoutDlg editor(skin, index, owner);
        editor.DoModal();
    }
    button.SetKeyColour(StoredKeyColour(skin.SkinStore(), section));
    button.update();
}
