/*
 * Lets the user walk the device's folders and choose a file, in a dialog whose template is built
 * in code instead of being read. The controls start with placeholder rectangles, which Layout
 * replaces when the dialog opens. Every move to another folder or filter goes through ShowFolder,
 * which refills entries and the list together, so a list row is also an index into entries.
 * OpenSelected relies on that to enter a folder or to end the dialog with a path.
 */
#include "toolkit/DialogOpenFile.h"

#include "platform/DeviceFs.h"
#include "toolkit/DialogTouch.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace {

// Rows: the folder, the filter, three or more list lines, the buttons.
constexpr int kRows = 6;

// Its texts are translated as a template's are, with the dialog's id as context.
platform::DialogTemplate OpenFileTemplate()
{
    auto control = [](int id, const char* kind, const char* caption, QStringList styles = {}) {
        platform::ControlTemplate c;
        c.id = id;
        c.kind = QString::fromLatin1(kind);
        c.caption = QString::fromLatin1(caption);
        c.styles = styles;
        c.rect = QRect(0, 0, 1, 1); // laid out for the screen when it opens
        c.tabStop = true;
        return c;
    };
    platform::DialogTemplate t;
    // The same number stands in the translation contexts of the captions, so the two must change
    // together.
    t.id = 32001;
    t.size = QSize(1, 1);
    t.title = QString::fromLatin1(QT_TRANSLATE_NOOP("dialog 32001", "Open"));
    t.styles = {QStringLiteral("caption")};
    t.controls = {
        control(COpenFileDlg::kUpId, "button", QT_TRANSLATE_NOOP("dialog 32001", "Up")),
        control(COpenFileDlg::kFolderId, "static", ""),
        control(COpenFileDlg::kFilterId, "combobox", "", {QStringLiteral("dropdownlist")}),
        control(COpenFileDlg::kListId, "listbox", ""),
        control(IDOK, "button", QT_TRANSLATE_NOOP("dialog 32001", "OK")),
        control(IDCANCEL, "button", QT_TRANSLATE_NOOP("dialog 32001", "Cancel")),
    };
    return t;
}

} // namespace

COpenFileDlg::COpenFileDlg(const platform::OpenFileRequest& r, QWidget* parent)
    : CDialog(OpenFileTemplate(), parent), request(r), filters(platform::ParseFileFilter(r.filter))
{
}

bool COpenFileDlg::OnInitDialog()
{
    // Comes before ShowFolder, which gives each list item the row height set here.
    Layout();
    auto& filterBox = ControlAs<QComboBox>(kFilterId);
    for (const platform::FileFilter& filter : filters)
        filterBox.addItem(filter.text);
    filterBox.setCurrentIndex(0);
    const QString start = request.startFolder;
    // An empty start folder, or one that is not a directory, falls back to the root.
    ShowFolder(!start.isEmpty() && platform::fs::IsDirectory(start) ? start : QStringLiteral("\\"));
    return true;
}

void COpenFileDlg::Layout()
{
    const platform::TouchLayout layout = platform::ApplyTouchLayout(*this, kRows);
    rowHeight = layout.row;

    // For example, a dialog of 240 by 320 with margin 4 and row 40 puts the list at 92 and the
    // buttons at 276, which leaves the list 180 high, four and a half rows.
    const int m = layout.margin;
    const int row = layout.row;
    const int w = layout.dialog.width();
    const int h = layout.dialog.height();
    const int upWidth = row * 2;
    Control(kUpId).setGeometry(m, m, upWidth, row);
    Control(kFolderId).setGeometry(2 * m + upWidth, m, w - 3 * m - upWidth, row);
    Control(kFilterId).setGeometry(m, 2 * m + row, w - 2 * m, row);
    const int listTop = 3 * m + 2 * row;
    const int buttonsTop = h - m - row;
    Control(kListId).setGeometry(m, listTop, w - 2 * m, buttonsTop - m - listTop);
    const int buttonWidth = (w - 3 * m) / 2;
    Control(IDOK).setGeometry(m, buttonsTop, buttonWidth, row);
    // Cancel takes what is left of the width, so an odd pixel goes to it and the right margin
    // stays exact.
    Control(IDCANCEL).setGeometry(2 * m + buttonWidth, buttonsTop, w - 3 * m - buttonWidth, row);
}

void COpenFileDlg::ShowFolder(const QString& deviceFolder)
{
    // On a change of filter the argument is the folder member itself; assigning a QString to
    // itself leaves it as it was.
    folder = deviceFolder;
    SetDlgItemText(kFolderId, folder);
    const int filter = ControlAs<QComboBox>(kFilterId).currentIndex();
    // The filter box was filled in the order of filters, so its index picks the patterns.
    entries = platform::ListFolder(folder, filters[std::max(0, filter)].patterns);
    auto& list = ControlAs<QListWidget>(kListId);
    list.clear();
    for (const platform::FolderEntry& entry : entries) {
        // A folder name never ends in "\", so the mark cannot be mistaken.
        auto* item = new QListWidgetItem(entry.isFolder ? entry.name + QLatin1Char('\\') : entry.name);
        item->setSizeHint(QSize(0, rowHeight));
        list.addItem(item);
    }
    EnableControl(kUpId, folder != QLatin1String("\\"));
}

void COpenFileDlg::OpenSelected()
{
    const int row = ControlAs<QListWidget>(kListId).currentRow();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    const platform::FolderEntry entry = entries[row];
    // Built from the entry's name and not from the list text, which carries a trailing "\" for
    // folders. The path is a string of its own, so ShowFolder can replace folder and entries while
    // using it.
    const QString path = platform::JoinDevicePath(folder, entry.name);
    if (entry.isFolder) {
        ShowFolder(path);
        return;
    }
    // Set before the dialog ends, so that ChosenPath() is ready for whoever waits for IDOK.
    chosen = path;
    EndDialog(IDOK);
}

void COpenFileDlg::OnCommand(int id, int notification)
{
    if (id == kUpId && notification == BN_CLICKED)
        ShowFolder(platform::ParentDeviceFolder(folder));
    else if (id == kFilterId && notification == CBN_SELCHANGE)
        ShowFolder(folder);
    else if (id == kListId && notification == LBN_DBLCLK)
        OpenSelected();
    else
        CDialog::OnCommand(id, notification);
}

void COpenFileDlg::OnOK()
{
    // The base OnOK is not called: with a folder selected, OK enters it and the dialog stays open,
    // and with no selection nothing happens.
    OpenSelected();
}
