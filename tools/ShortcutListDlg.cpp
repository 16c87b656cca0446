/*
 * Runs the shortcut browser as one dialog over a list of file names read from the category's
 * folder when the screen opens. OnInitDialog places the controls, reads the list and fills the
 * first page; after that OnCommand leads each click to paging, launching, deleting or adding. The
 * slots, arrows and page label are views of the list and the paging state, so a handler that
 * changes either calls FillSlots and then UpdatePaging. The delete mode flag decides whether a
 * touched slot starts its shortcut or asks to delete it.
 */
#include "tools/ShortcutListDlg.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/FileLauncher.h"
#include "core/IniStore.h"
#include "platform/CodePage.h"
#include "platform/ColorRef.h"
#include "platform/DeviceFs.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/FingerRule.h"
#include "toolkit/Fonts.h"
#include "toolkit/TouchArea.h"
#include "toolkit/MessageBox.h"
#include "toolkit/NightLook.h"
#include "toolkit/OpenFile.h"
#include "resources/Texts.h"
#include "resources/ToolsTexts.h"
#include "tools/ScreenButtons.h"
#include "tools/ShortcutLayout.h"

#include <QLabel>

namespace {

constexpr quint32 kWhite = platform::Rgb(255, 255, 255);
constexpr quint32 kSlotBackground = platform::Rgb(165, 186, 189);

// Icons of the command buttons and of the arrows in their two states.
constexpr int kReturnIcon = 142;
constexpr int kAddIcon = 205;
constexpr int kDelIcon = 206;
constexpr int kPrevIcon = 190;
constexpr int kPrevGreyIcon = 194;
constexpr int kNextIcon = 191;
constexpr int kNextGreyIcon = 193;

// The screen's white, dark while the night skin shows.
quint32 Ground()
{
    return platform::DeviceColourByDayOrNight(kWhite);
}

// Icon and enabled state change together here, so an arrow that takes no click also looks grey.
void SetArrow(CIconButton& arrow, bool enabled, int iconId, int greyIconId)
{
    arrow.SetIcons(enabled ? iconId : greyIconId, 32, 32);
    arrow.setEnabled(enabled);
}

} // namespace

CShortcutListDlg::CShortcutListDlg(const QString& category, QWidget* parent)
    : CDialog(kTemplateId, parent), category(category)
{
    SetBackControl(kReturn);
}

// Each button of the template has to be a CIconButton, because Button() fetches controls as that
// type to set icons and backgrounds.
QWidget* CShortcutListDlg::CreateControl(const platform::ControlTemplate& control)
{
    return control.kind == QLatin1String("button") ? new CIconButton : nullptr;
}

CIconButton& CShortcutListDlg::Button(int id) const
{
    return ControlAs<CIconButton>(id);
}

bool CShortcutListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setGeometry(0, 0, ScreenWidth(), ScreenHeight());
    LayOut();

    // The look must be chosen before the title, the folder search and FillSlots, which take their
    // text, path and icon from it.
    look = LookOfCategory(category);
    // Besides clearing the flag this hides the prompt, which is shown in delete mode only.
    SetDeleteMode(false);
    setWindowTitle(look.title);

    const QString folder = CIniStore::FolderPath(kFolderData) + look.folder;
    // The list is read from the folder once per opening. Later changes made on this screen are
    // applied to the list in memory, so files that other programs add or remove meanwhile do not
    // alter it.
    shortcuts = SortedShortcuts(platform::fs::Find(folder + QStringLiteral("*.lnk")));
    paging = ShortcutPaging{};
    FillSlots();

    CIconButton& prev = Button(kPrev);
    // The first page has nothing before it, so Prev starts grey and disabled whatever the list
    // holds.
    SetUpIconOnlyButton(prev, kPrevGreyIcon, 32, Ground());
    prev.setEnabled(false);
    CIconButton& next = Button(kNext);
    SetUpIconOnlyButton(next, kNextIcon, 32, Ground());
    // Same rule as NextEnabled at offset 0: 12 shortcuts fill one page and leave Next grey, a 13th
    // keeps it active.
    if (shortcuts.size() <= kSlotsPerPage)
        SetArrow(next, false, kNextIcon, kNextGreyIcon);

    SetUpIconOnlyButton(Button(kAdd), kAddIcon, 24, Ground());
    SetUpIconOnlyButton(Button(kDel), kDelIcon, 24, Ground());
    SetUpIconOnlyButton(Button(kReturn), kReturnIcon, 24, Ground());
    SetUpLabelFonts();
    RaiseTextToCaps(*this, {kPrompt, kPageLabel});
    return true;
}

// Takes from the template just the arrow size and the label heights; positions come from
// LayOutShortcutList for the real screen. Geometry has to be set before the touch areas are grown,
// since these start from where the controls stand.
void CShortcutListDlg::LayOut()
{
    const QSize arrowSize = Units().ToPixels(Template().Find(kPrev)->rect).size();
    const int promptHeight = Units().ToPixels(Template().Find(kPrompt)->rect).height();
    const int labelHeight = Units().ToPixels(Template().Find(kPageLabel)->rect).height();
    const ShortcutListLayout layout = LayOutShortcutList(ScreenWidth(), ScreenHeight(), ReturnRect(), arrowSize,
                                                        promptHeight, labelHeight,
                                                        platform::CurrentFingerRule().TouchPixels());
    Control(kAdd).setGeometry(layout.add);
    Control(kDel).setGeometry(layout.del);
    Control(kPrompt).setGeometry(layout.prompt);
    Control(kReturn).setGeometry(layout.returnButton);
    for (int slot = 0; slot < kSlotsPerPage; ++slot)
        Control(kFirstSlot + slot).setGeometry(layout.shortcutSlots[slot]);
    Control(kPrev).setGeometry(layout.prev);
    Control(kNext).setGeometry(layout.next);
    Control(kPageLabel).setGeometry(layout.pageLabel);
    // The icons stay where they are drawn; a finger may miss them by a few
    // millimetres. Return first: its corner decides where the others grow.
    // Slots drawn with a gap between rows take a finger across it.
    for (int id : {kReturn, kAdd, kDel, kPrev, kNext})
        platform::GrowTouchAreaForFinger(Control(id));
    for (int slot = 0; slot < kSlotsPerPage; ++slot)
        platform::GrowTouchAreaForFinger(Control(kFirstSlot + slot));
}

void CShortcutListDlg::SetUpLabelFonts()
{
    // Small screens keep the dialog's font.
    if (IsSmallScreen())
        return;
    Control(kPageLabel).setFont(platform::MakeFont(QStringLiteral("System"), 18, 700));
    Control(kPrompt).setFont(platform::MakeFont(QStringLiteral("System"), 22, 400));
}

// Rebuilds all twelve slots from the list at the current offset, so it serves paging, deleting and
// adding alike. A slot without an entry loses its text and icon and is disabled; with 14
// shortcuts, the second page has two live slots and ten blank ones.
void CShortcutListDlg::FillSlots()
{
    for (int slot = 0; slot < kSlotsPerPage; ++slot) {
        CIconButton& button = Button(kFirstSlot + slot);
        button.setFont(font());
        RaiseTextToCaps(button);
        button.SetDrawBorder(true, false);
        button.SetFlat(false, false);
        const QString caption = SlotCaption(shortcuts, paging.offset, slot);
        button.setText(caption);
        if (caption.isEmpty())
            button.SetIcons(0, 0, 0);
        else
            button.SetIcons(look.slotIconId, 24, 24);
        button.setEnabled(!caption.isEmpty());
        SetButtonBackground(button, platform::DeviceColourByDayOrNight(kSlotBackground));
    }
}

// Call it after the offset or the list has changed: deleting leaves the list's length alone, but
// adding a 13th entry must turn Next on.
void CShortcutListDlg::UpdatePaging()
{
    SetArrow(Button(kPrev), paging.PrevEnabled(), kPrevIcon, kPrevGreyIcon);
    SetArrow(Button(kNext), paging.NextEnabled(int(shortcuts.size())), kNextIcon, kNextGreyIcon);
    SetDlgItemText(kPageLabel, paging.Label());
}

void CShortcutListDlg::SetDeleteMode(bool on)
{
    deleteMode = on;
    ShowControl(kPrompt, on);
}

void CShortcutListDlg::OnCommand(int id, int notification)
{
    if (notification != BN_CLICKED)
        return;
    // Slot buttons have consecutive ids, so the id gives the slot number: 1007 is slot 0 and 1018
    // is slot 11.
    if (id >= kFirstSlot && id < kFirstSlot + kSlotsPerPage) {
        TouchSlot(id - kFirstSlot);
        return;
    }
    switch (id) {
    case kReturn: EndDialog(0); break;
    case kPrev:
        // Prev and Next report false at their end of the list, and the slots are then not redrawn.
        if (paging.Prev()) {
            FillSlots();
            UpdatePaging();
        }
        break;
    case kNext:
        if (paging.Next(int(shortcuts.size()))) {
            FillSlots();
            UpdatePaging();
        }
        break;
    case kAdd: AddShortcut(); break;
    // Del is a toggle: a second touch leaves delete mode without deleting.
    case kDel: SetDeleteMode(!deleteMode); break;
    default: break;
    }
}

// Uses the same folder as the search in OnInitDialog, so a listed name leads back to the file it
// was found as.
QString CShortcutListDlg::ShortcutPath(const QString& fileName) const
{
    return CIniStore::FolderPath(kFolderData) + look.folder + fileName;
}

void CShortcutListDlg::TouchSlot(int slot)
{
    // The caption is read back from the button, as it shows it.
    const QString caption = Button(kFirstSlot + slot).text();
    // Blank slots and those of entries deleted earlier do nothing; the latter keep their place in
    // the list but have no file behind them.
    if (caption.isEmpty() || caption == kDeletedCaption)
        return;
    const QString path = ShortcutPath(caption + QStringLiteral(".lnk"));
    // The file may have gone since the list was read, so it is tried before launching as well as
    // before deleting. When it cannot be opened, the message ends the touch and the delete mode
    // stays as it was.
    if (!platform::fs::OpenForReading(path)) {
        platform::ShowMessage(this, caption + QStringLiteral(".lnk") + texts::kCannotBeFound, texts::kError,
                              platform::MsgIcon::Information);
        return;
    }
    if (!deleteMode) {
        LaunchFile(this, path); // the screen stays open
        return;
    }
    DeleteShortcut(caption, path);
}

// Each way out ends delete mode, whether the answer was no, the removal failed or it succeeded, so
// one arming of Del covers one question.
void CShortcutListDlg::DeleteShortcut(const QString& caption, const QString& path)
{
    const QString named = QLatin1Char('[') + caption + QLatin1Char(']');
    const platform::MsgResult answer =
        platform::ShowMessage(this, named + texts::kAskDeleteShortcut, texts::kDeleteShortcutCaption,
                              platform::MsgIcon::Question, platform::MsgButtons::YesNo, true);
    if (answer == platform::MsgResult::Yes) {
        // The list is touched only after the file has been removed; on failure the slot keeps its
        // caption and can still be started.
        if (!platform::fs::RemoveFile(path)) {
            platform::ShowMessage(this, named + texts::kDeleteFailed, texts::kError,
                                  platform::MsgIcon::Information);
            SetDeleteMode(false);
            return;
        }
        // The entry is overwritten and not taken out, so the other shortcuts keep their slots and
        // pages while the screen is open.
        MarkDeleted(shortcuts, caption);
        FillSlots();
        UpdatePaging();
    }
    SetDeleteMode(false);
}

void CShortcutListDlg::AddShortcut()
{
    // Choosing Add drops a pending delete, so the next slot touched afterwards starts its
    // shortcut.
    if (deleteMode)
        SetDeleteMode(false);
    QString programPath;
    const platform::OpenFileRequest request{nullptr, QStringLiteral("(*.exe)|*.exe|"), QString(), 0};
    if (platform::GetOpenFileName(request, programPath))
        AddProgram(programPath);
}

bool CShortcutListDlg::WriteShortcut(const QString& path, const QString& programPath) const
{
    // The bytes are made first: a target that cannot be written as a shortcut returns here, before
    // a folder is created for it.
    const std::optional<QByteArray> bytes = ShortcutFileBytes(programPath, platform::codepage::Ansi());
    if (!bytes)
        return false;
    // A category folder that is not there yet is made for its first shortcut.
    const QString folder = CIniStore::FolderPath(kFolderData) + look.folder;
    if (!platform::fs::IsDirectory(folder) && !platform::fs::MakeDirectory(folder))
        return false;
    return platform::fs::WriteFileAtomic(path, *bytes);
}

void CShortcutListDlg::AddProgram(const QString& programPath)
{
    // Takes what follows the last backslash. Without one, lastIndexOf gives -1 and the whole text
    // is the name.
    const QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('\\')) + 1);
    const QString fileName = ShortcutNameFor(name);
    const QString path = ShortcutPath(fileName);
    // A shortcut of that name is left as it is, even one that cannot be
    // read. (Exists takes "*" and "?" as wild cards, so it is asked only for
    // a plain name.)
    const bool plainName = !fileName.contains(QLatin1Char('*')) && !fileName.contains(QLatin1Char('?'));
    const bool there = platform::fs::OpenForReading(path)
                       || (plainName && platform::fs::Exists(path) && !platform::fs::IsDirectory(path));
    // WriteShortcut runs only when no file was found under that name. Its failure, for whatever
    // reason, shows one message and leaves the list unchanged.
    if (!there && !WriteShortcut(path, programPath)) {
        platform::ShowMessage(this, path + texts::kCannotBeOpened, texts::kError, platform::MsgIcon::Information);
        return;
    }
    // The entry goes to the end and not to its sorted place, so earlier captions do not move. It
    // may land on a later page than the one shown; the next opening of the screen sorts it in.
    shortcuts.append(fileName);
    FillSlots();
    UpdatePaging();
}

// The dialog and both labels share the ground colour given to the icon buttons, so these controls
// blend into the screen. Other controls are left to the base class.
ControlColours CShortcutListDlg::OnCtlColor(QWidget* control, int ctlType)
{
    const QColor white = platform::ToQColor(Ground());
    if (ctlType == CTLCOLOR_DLG)
        return ControlColours{ControlColours::Brush::Solid, white, QColor()};
    if (ctlType == CTLCOLOR_STATIC) {
        const int id = ControlId(control);
        if (id == kPageLabel)
            return ControlColours{ControlColours::Brush::Solid, white, platform::TextByDayOrNight(QColor(0, 0, 255))};
        if (id == kPrompt)
            return ControlColours{ControlColours::Brush::Solid, white, platform::TextByDayOrNight(QColor(255, 0, 0))};
    }
    return CDialog::OnCtlColor(control, ctlType);
}
