/*
 * Drives the small window that controls the menu while its skin is edited. Set-up fills the fields
 * from the skin's store and collapses the window; commands then arrive through OnCommand, which
 * holds some of them back while a layout editor is open. The name, background, default colour and
 * Load Position tick stay in their controls until StoreSkinValues copies them into the store on
 * Save, whereas a colour applied to the buttons enters the store at once. Save and Quit both end
 * edit mode and destroy the window, but a failed Save leaves both in place.
 */
#include "skineditor/SkinPropsDlg.h"

#include "controls/KeyColour.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/MenuSkinView.h"
#include "mainscreen/SkinLook.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/FingerLayout.h"
#include "platform/DeviceFs.h"
#include "toolkit/ListSelection.h"
#include "toolkit/MessageBox.h"
#include "resources/Texts.h"
#include "skineditor/LayoutEditing.h"
#include "skineditor/SkinScaling.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <iterator>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

// The pictures of the skin folder that are not button pictures (names
// beginning with "btn" or "logo"), and every picture of the shared folder
// with the mark before its name.
QStringList PropsBackgroundNames(const QStringList& skinFolderEntries, const QStringList& sharedEntries)
{
    QStringList names;
    for (const QString& entry : skinFolderEntries) {
        // An entry without a backslash is taken whole: lastIndexOf gives -1, so mid starts at 0.
        const QString name = entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
        if (IsPictureName(name) && !name.startsWith(QLatin1String("btn"), Qt::CaseInsensitive)
            && !name.startsWith(QLatin1String("logo"), Qt::CaseInsensitive))
            names << name;
    }
    for (const QString& entry : sharedEntries) {
        const QString name = entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
        if (IsPictureName(name))
            names << kSharedBackgroundMark + name;
    }
    return names;
}

// Turns the text of a colour field into the key a button draws with. The automatic key is tested
// first, in any letter case, because it is a mode and not a colour to parse.
quint32 KeyColourOfText(const QString& text)
{
    if (text.compare(skinfile::kAuto, Qt::CaseInsensitive) == 0)
        return AutoKeyColour;
    return CIniStore::ParseColour(text, kDefaultTransColour);
}

// On a screen too small for its seven rows: "Apply to all" beside the
// colour's buttons.
const std::map<int, int> kSmallScreenRows = {{kPropsApplyToAll, kPropsAutoTrans}};

// Anything but a Yes counts as a refusal, so callers can simply return on false.
bool Ask(QWidget* owner, const QString& question)
{
    return platform::ShowMessage(owner, question, texts::kConfirm, MsgIcon::Question, MsgButtons::YesNo, true)
           == MsgResult::Yes;
}

} // namespace

CSkinPropsDlg::CSkinPropsDlg(IMenuSkinView& skin, QWidget* owner) : CDialog(kTemplateId, owner), skin(skin)
{
    FitFontOnBuild();
}

bool CSkinPropsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitForFinger(*this);
    // The layout leaves room for the caption bar although the window starts without one:
    // ToggleSize adds the bar when it expands.
    LayOutForFingerInto(*this, ScreenSize() - QSize(0, CaptionBarRoom(ScreenSize())), kSmallScreenRows);
    backgroundList = &ControlAs<QComboBox>(kPropsBackground);
    const CIniStore& store = skin.SkinStore();
    // Must come before SelectString below, which can only find the stored picture in a filled
    // list.
    FillBackgroundList();
    SetDlgItemText(kPropsName, store.Get(skinfile::kMain, skinfile::kSkinName, skinfile::kDefaultSkinName));
    platform::SelectString(*backgroundList, store.Get(skinfile::kBackground, skinfile::kImageFile, QString()));
    // Stays empty when the stored picture is not in the list. StoreSkinValues compares with it to
    // tell a new choice from the one the window opened with.
    if (backgroundList->currentIndex() >= 0)
        openedBackground = backgroundList->currentText();
    SetDlgItemText(kPropsTransColour, store.Get(skinfile::kMain, skinfile::kDefTransColor, skinfile::kAuto));
    const bool loadPosition = config::IsFlagOn(store.Get(skinfile::kMain, skinfile::kLoadPosition, QString()));
    ControlAs<QCheckBox>(kPropsLoadPosition).setChecked(loadPosition);
    skin.SetPositionEditing(loadPosition);

    auto& sizes = ControlAs<QComboBox>(kPropsOtherSize);
    for (const QSize& size : CommonScreenSizes()) {
        if (size != ScreenSize())
            sizes.addItem(ScreenSizeText(size));
    }
    sizes.setCurrentIndex(0);

    // A window without a caption bar has no frame here: the collapsed
    // editor is its toggle alone.
    expandedRect = QRect(QPoint(0, 0), size());
    // expandedRect has to be taken before setFixedSize below shrinks the window. The collapsed
    // size reaches from the window's corner to the toggle's far edges: a toggle at 4,4 of 40 by 30
    // gives 44 by 34.
    const QRect toggle = Control(kPropsToggle).geometry();
    collapsedRect = QRect(0, 0, toggle.x() + toggle.width(), toggle.y() + toggle.height());
    SetCaptionBar(false);
    setFixedSize(collapsedRect.size());
    move(0, 0);
    collapsed = true;
    return true;
}

void CSkinPropsDlg::FillBackgroundList()
{
    backgroundList->clear();
    const QString all = QStringLiteral("*.*");
    platform::AddStrings(*backgroundList, PropsBackgroundNames(platform::fs::Find(skin.SkinFolder() + all),
                                                               platform::fs::Find(skin.BackgroundFolder() + all)));
}

void CSkinPropsDlg::OnCommand(int id, int notification)
{
    // The list is handled before the BN_CLICKED test, since its selection change is not a click;
    // its other notifications are dropped here.
    if (id == kPropsBackground) {
        if (notification == CBN_SELCHANGE)
            ShowChosenBackground();
        return;
    }
    if (notification != BN_CLICKED) {
        CDialog::OnCommand(id, notification);
        return;
    }
    if (id == kPropsToggle) {
        ToggleSize();
        return;
    }
    if (id == kPropsLoadPosition) {
        LoadPositionClicked();
        return;
    }
    // These wait for an open layout editor to be closed (Load Position,
    // Save and Quit see to it themselves; the toggle and the background
    // list never wait).
    static constexpr int kCommands[] = {kPropsChooseTrans, kPropsGetTrans, kPropsAutoTrans, kPropsApplyToAll,
                                        kPropsDefaultLayout, kPropsWriteOtherSize};
    // An id given a case in the switch below must be in kCommands too, or it goes to the base
    // class and never reaches its case.
    if (std::find(std::begin(kCommands), std::end(kCommands), id) == std::end(kCommands)) {
        CDialog::OnCommand(id, notification);
        return;
    }
    if (LayoutEditorBusy())
        return;
    switch (id) {
    case kPropsChooseTrans: ChooseDefaultColour(); break;
    case kPropsGetTrans: TakeTopLeftColour(); break;
    case kPropsAutoTrans: SetDlgItemText(kPropsTransColour, skinfile::kAuto); break;
    case kPropsApplyToAll: ApplyColourToAll(); break;
    case kPropsDefaultLayout: skin.RestoreDefaultLayout(); break;
    case kPropsWriteOtherSize: WriteForOtherSize(); break;
    }
}

// A caller must stop when this returns true; the user has then already been told why.
bool CSkinPropsDlg::LayoutEditorBusy()
{
    if (!skin.IsLayoutEditing())
        return false;
    platform::ShowMessage(this, texts::kCloseLayoutEditor, texts::kNotice, MsgIcon::None, MsgButtons::Ok);
    return true;
}

void CSkinPropsDlg::ToggleSize()
{
    // The flag is flipped first, as the size, the caption bar and the arrow are all chosen from
    // its new value.
    collapsed = !collapsed;
    setFixedSize((collapsed ? collapsedRect : expandedRect).size());
    move(0, 0);
    SetCaptionBar(!collapsed);
    SetDlgItemText(kPropsToggle, collapsed ? QStringLiteral("↘") : QStringLiteral("↖"));
}

void CSkinPropsDlg::ShowChosenBackground()
{
    // This is a preview only; the choice reaches the store in StoreSkinValues.
    if (backgroundList->currentIndex() < 0)
        return;
    skin.PreviewBackground(backgroundList->currentText());
}

void CSkinPropsDlg::ChooseDefaultColour()
{
    quint32 colour = 0;
    if (platform::ChooseColour(platform::ColourRequest{this, std::nullopt}, colour))
        SetDlgItemText(kPropsTransColour, ColourText(colour));
}

void CSkinPropsDlg::TakeTopLeftColour()
{
    // Reads the up picture of the button at kFirstLargeIndex. Without a picture the field keeps
    // its text.
    if (const auto text = TopLeftColourText(skin.Pictures(kFirstLargeIndex).up))
        SetDlgItemText(kPropsTransColour, *text);
}

void CSkinPropsDlg::ApplyColourToAll()
{
    const QString text = GetDlgItemText(kPropsTransColour);
    if (text.isEmpty()) {
        platform::ShowMessage(this, texts::kEnterDefaultColourFirst, texts::kNotice, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    if (!Ask(this, texts::kApplyToAllQuestion))
        return;
    // The text buttons after the extra ones have no pictures to key.
    for (int i = 0; i <= kLastEtcIndex; ++i) {
        // The store takes the text as it stands in the field, while the button on the screen needs
        // the colour parsed from it. The skin's own default colour is not touched here; it is
        // stored on Save.
        skin.SkinStore().Set(SkinSection(i), skinfile::kTransColor, text);
        skin.Buttons()[i]->SetKeyColour(KeyColourOfText(text));
        skin.Buttons()[i]->update();
    }
}

bool CSkinPropsDlg::LoadPositionTicked() const
{
    return ControlAs<QCheckBox>(kPropsLoadPosition).isChecked();
}

void CSkinPropsDlg::LoadPositionClicked()
{
    // The tick has already changed when the click arrives, so a refused click must put it back to
    // the state the view is really in.
    if (LayoutEditorBusy()) {
        ControlAs<QCheckBox>(kPropsLoadPosition).setChecked(skin.PositionEditing());
        return;
    }
    // Switching off moves no button; it only ends position editing.
    if (!LoadPositionTicked()) {
        skin.SetPositionEditing(false);
        return;
    }
    // A No leaves the buttons where they are but still turns position editing on below. After a
    // Yes, a button without a stored rectangle keeps its present place.
    if (Ask(this, texts::kApplyPositionsQuestion)) {
        for (int i = 0; i < kSkinButtonCount; ++i) {
            if (const auto rect = StoredButtonRect(skin.SkinStore(), SkinSection(i))) {
                skin.Buttons()[i]->setGeometry(*rect);
                skin.Buttons()[i]->update();
            }
        }
    }
    skin.SetPositionEditing(true);
}

void CSkinPropsDlg::WriteForOtherSize()
{
    const std::optional<QSize> size = ParseScreenSizeText(GetDlgItemText(kPropsOtherSize));
    if (!size)
        return;
    const QString target = SkinFileForScreen(skin.SkinFolder(), *size);
    if (CIniStore::Exists(target) && !Ask(this, texts::kOverwriteSkinQuestion.arg(target)))
        return;
    // The rectangles come from the buttons on the screen, not from the store, so moves not yet
    // saved are included. Name, background and default colour come from the store, so changes to
    // those fields are missing until a Save.
    SkinRects rects;
    for (int i = 0; i < kSkinButtonCount; ++i)
        rects[i] = skin.Buttons()[i]->geometry();
    CIniStore scaled = ScaledSkin(skin.SkinStore(), rects, ScreenSize(), *size);
    if (scaled.Save(this, target))
        platform::ShowMessage(this, texts::kSkinWritten.arg(target), texts::kNotice, MsgIcon::Information,
                              MsgButtons::Ok);
}

// The skin-wide values go into the store only where they differ from what
// it holds (its defaults standing for missing keys), so a save adds no key
// that nobody changed.
void CSkinPropsDlg::StoreSkinValues()
{
    CIniStore& store = skin.SkinStore();
    // Passing the default to Get makes a missing key equal to an untouched field: with no colour
    // key stored and the automatic text still in the field, nothing is written.
    const auto setChanged = [&store](QLatin1String section, QLatin1String key, QLatin1String byDefault,
                                     const QString& value) {
        if (store.Get(section, key, byDefault) != value)
            store.Set(section, key, value);
    };
    setChanged(skinfile::kMain, skinfile::kSkinName, skinfile::kDefaultSkinName, GetDlgItemText(kPropsName));
    // With nothing selected, the stored picture stays, even one the list could not show. If
    // openedBackground is empty, any selection differs from it and is stored.
    if (backgroundList->currentIndex() >= 0 && backgroundList->currentText() != openedBackground)
        store.Set(skinfile::kBackground, skinfile::kImageFile, backgroundList->currentText());
    setChanged(skinfile::kMain, skinfile::kDefTransColor, skinfile::kAuto, GetDlgItemText(kPropsTransColour));
    const bool ticked = LoadPositionTicked();
    // Compared as flags, not as texts, so another stored spelling of the same state is not
    // rewritten.
    if (ticked != config::IsFlagOn(store.Get(skinfile::kMain, skinfile::kLoadPosition, QString())))
        store.Set(skinfile::kMain, skinfile::kLoadPosition, ticked ? skinfile::kYes : skinfile::kNo);
}

void CSkinPropsDlg::OnOK()
{
    if (LayoutEditorBusy())
        return;
    // The fields must be in the store before WriteButtonPositions, whose result decides whether
    // the save succeeded.
    StoreSkinValues();
    // A save that failed keeps edit mode and the editor: the store has said
    // why, and the user may mend the cause and save again, or quit.
    if (!skin.WriteButtonPositions())
        return;
    skin.EndEditMode();
    skin.Repaint();
    skin.RestartRotation();
    DestroyWindow();
}

void CSkinPropsDlg::OnCancel()
{
    if (LayoutEditorBusy())
        return;
    if (!Ask(this, texts::kQuitWithoutSavingQuestion))
        return;
    skin.EndEditMode();
    // The default layout is restored before ApplySkin; in the other order it could undo positions
    // the skin had just set.
    skin.RestoreDefaultLayout();
    skin.ApplySkin();
    skin.Repaint();
    skin.RestartRotation();
    DestroyWindow();
}

void CSkinPropsDlg::PostNcDestroy()
{
    // Deletion waits for the event loop, so a handler that called DestroyWindow can still return
    // through this object.
    deleteLater();
}

// After success the caller holds no pointer and must not delete anything; only an editor that
// could not be created is deleted here.
bool CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin)
{
    auto* editor = new CSkinPropsDlg(skin, owner);
    if (editor->Create())
        return true;
    delete editor;
    return false;
}
