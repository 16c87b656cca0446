/*
 * Common behaviour of the settings pages: a click on a browse button or a step of a spin is looked
 * up by control id in browseButtons or spinEdits, and the result goes into the edit paired with
 * it. Derived pages fill those tables in their constructors; an empty table simply matches
 * nothing.
 */
#include "settings/SettingsPage.h"

#include "platform/DeviceFs.h"
#include "toolkit/DialogSpin.h"
#include "toolkit/OpenFile.h"
#include "toolkit/FingerLayout.h"

#include <QAbstractButton>

namespace {

// The folder of a path typed or chosen before, when it is one; the dialog
// starts at the device root otherwise.
QString StartFolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('\\'));
    // A path without a backslash (-1) or with only the root's own (0) names no folder to start in.
    // "\Storage\a.exe" has its last one at 8 and gives "\Storage".
    if (slash <= 0)
        return QString();
    const QString folder = path.left(slash);
    return platform::fs::IsDirectory(folder) ? folder : QString();
}

} // namespace

void CSettingsPage::FillList(int) {}

bool CSettingsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitForFinger(*this);
    return true;
}

QSize CSettingsPage::LayOutInto(QSize room)
{
    return LayOutForFingerInto(*this, room, smallScreenRows);
}

bool CSettingsPage::IsChecked(int id) const
{
    return ControlAs<QAbstractButton>(id).isChecked();
}

void CSettingsPage::SetChecked(int id, bool checked)
{
    ControlAs<QAbstractButton>(id).setChecked(checked);
}

void CSettingsPage::OnCommand(int id, int notification)
{
    if (notification == BN_CLICKED) {
        for (const BrowseButton& browse : browseButtons) {
            if (browse.button == id)
                Browse(browse);
        }
    } else if (notification == UDN_DELTAPOS) {
        for (const SpinEdit& pair : spinEdits) {
            if (pair.spin == id)
                SetDlgItemText(pair.edit, QString::number(ControlAs<CSpinButtonCtrl>(id).PendingPos()));
        }
    }
    // Passed on in every case, also after a match above.
    CDialog::OnCommand(id, notification);
}

void CSettingsPage::Browse(const BrowseButton& browse)
{
    const platform::OpenFileRequest request{this, browse.filter, StartFolderOf(GetDlgItemText(browse.edit)), browse.flags};
    QString chosen;
    // When no file is chosen, the edit keeps its text.
    if (platform::GetOpenFileName(request, chosen))
        SetDlgItemText(browse.edit, chosen);
}
