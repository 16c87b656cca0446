#include "tools/TaskManagerDlg.h"

#include "controls/BuiltinPictures.h"
#include "toolkit/DialogListView.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/MessageBox.h"
#include "platform/WindowList.h"
#include "resources/TaskManTexts.h"
#include "resources/Texts.h"
#include "tools/TaskList.h"

namespace {

// Characters of a title shown in the always-on-top question.
constexpr int kMaxQuestionTitle = 259;
// The column is a little narrower than the list.
constexpr int kColumnMargin = 20;

} // namespace

CTaskManagerDlg::CTaskManagerDlg(QWidget* owner) : CDialog(kTemplateId, owner)
{
    // Drawn for a stylus: laid out as large as the screen holds it.
    SetUnits(FingerUnits(Template(), 1.0));
    FitFontOnBuild();
}

// Defined here because the header only declares CImageList, and unique_ptr needs the complete type
// to delete it.
CTaskManagerDlg::~CTaskManagerDlg() = default;

bool CTaskManagerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitForFinger(*this);
    // Buttons as wide as their texts, which a longer language makes wider;
    // the list spans their row.
    const QSize screen = platform::DialogScreenSize();
    LayOutForFinger(*this, screen - QSize(0, CaptionBarRoom(screen)));
    QWidget& listControl = Control(kList);
    listControl.resize(Control(IDCANCEL).geometry().right() + 1 - listControl.x(), listControl.height());
    list = &ControlAs<CListCtrl>(kList);
    // Without the image list or the default icon the list stays empty and
    // is never refreshed.
    const QSize iconSize(platform::kStandardIconSize, platform::kStandardIconSize);
    imageList = std::make_unique<CImageList>(iconSize);
    defaultIcon = BuiltinIcon(kDefaultIconId);
    if (defaultIcon.isNull())
        return true;
    defaultImage = imageList->Add(defaultIcon);
    if (defaultImage == -1)
        return true;

    list->SetImageList(imageList.get());
    list->InsertColumn(0, texts::kTaskListHeading);
    list->SetColumnWidth(0, list->ClientWidth() - kColumnMargin);

    Refresh();
    SetTimer(kRefreshTimer, kRefreshMs);
    return true;
}

// The list control only borrows the image list, so it is detached before the images are freed. The
// pointer is null if the dialog was never set up.
void CTaskManagerDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (list)
        list->SetImageList(nullptr);
    imageList.reset();
}

void CTaskManagerDlg::OnTimer(int id)
{
    if (id == kRefreshTimer)
        Refresh();
}

void CTaskManagerDlg::Refresh()
{
    tasklist::Refresh(*list, *imageList, defaultImage, platform::CurrentWindowList());
}

void CTaskManagerDlg::OnCommand(int id, int notification)
{
    // The list's notifications end here; a double click does the same as the Switch button, and
    // others are ignored.
    if (id == kList) {
        if (notification == NM_DBLCLK)
            SwitchToSelected();
        return;
    }
    if (notification != BN_CLICKED)
        return;
    switch (id) {
    case kEndTask: EndSelectedTask(); break;
    case kSwitch: SwitchToSelected(); break;
    case kSetOnTop: SetSelectedOnTop(); break;
    case kReleaseOnTop: ReleaseSelectedOnTop(); break;
    default: CDialog::OnCommand(id, notification); break;
    }
}

void CTaskManagerDlg::EndSelectedTask()
{
    // The item stays until its window has gone and a refresh sees it.
    if (const platform::WindowId window = tasklist::SelectedWindow(*list))
        platform::CurrentWindowList().Close(window);
}

// Does nothing without a selection, and the manager then stays open. It gives no notice, unlike
// the two always-on-top commands.
void CTaskManagerDlg::SwitchToSelected()
{
    if (const platform::WindowId window = tasklist::SelectedWindow(*list)) {
        platform::CurrentWindowList().Activate(window);
        EndDialog(0);
    }
}

platform::WindowId CTaskManagerDlg::SelectedOrNotice()
{
    const platform::WindowId window = tasklist::SelectedWindow(*list);
    if (window == 0)
        platform::ShowMessage(this, texts::kNoProgramSelected, texts::kNotice, platform::MsgIcon::Exclamation);
    return window;
}

// The window is fixed before the question is asked, so the answer applies to the program named in
// it, even if the selection changes meanwhile. The title is read afresh from the window and may
// differ from the item's text, which dates from when the item was added.
void CTaskManagerDlg::SetSelectedOnTop()
{
    const platform::WindowId window = SelectedOrNotice();
    if (window == 0)
        return;
    platform::WindowList& windows = platform::CurrentWindowList();
    const QString title = windows.Title(window).left(kMaxQuestionTitle);
    const platform::MsgResult answer =
        platform::ShowMessage(this, texts::kSetAlwaysOnTop.arg(title), texts::kConfirm, platform::MsgIcon::Question,
                              platform::MsgButtons::YesNo, true);
    if (answer == platform::MsgResult::Yes)
        windows.SetAlwaysOnTop(window, true);
}

// Releasing needs no confirmation, only a selection.
void CTaskManagerDlg::ReleaseSelectedOnTop()
{
    if (const platform::WindowId window = SelectedOrNotice())
        platform::CurrentWindowList().SetAlwaysOnTop(window, false);
}
