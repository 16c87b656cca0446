/*
 * What the single settings pages add to CSettingsPage. Their constructors hand the base class the
 * pairs of buttons, spins and edits, and it does the work for them. Pages with dependent controls
 * catch the click first, bring their controls in step and then pass the command on, so that the
 * base class still sees it. The two pages with skin lists share one folder search, run when the
 * sheet asks for a list to be filled.
 */
#include "settings/SettingsPages.h"

#include "controls/BuiltinPictures.h"
#include "core/IniStore.h"
#include "platform/DeviceFs.h"
#include "toolkit/ListSelection.h"
#include "toolkit/OpenFile.h"
#include "resources/SettingsTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int kProductLogoBitmap = 143;
const QString kSharedBackgroundFolder = QStringLiteral("_Background");

// The installed skins: the folders of the data folder's "\Skin" except the
// shared backgrounds' folder; the list sorts them.
void FillSkinList(QComboBox& list)
{
    const QString skinRoot = CIniStore::FolderPath(kFolderData) + QStringLiteral("\\Skin\\");
    // Names are added without clearing the list first, so it is expected to be empty.
    for (const QString& name : platform::fs::Find(skinRoot + QStringLiteral("*.*"))) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        // The search also returns plain files, so each name is tested as a folder; the shared
        // folder is left out in any letter case.
        if (name.compare(kSharedBackgroundFolder, Qt::CaseInsensitive) == 0 || !platform::fs::IsDirectory(skinRoot + name))
            continue;
        platform::AddString(list, name);
    }
}

// The product logo fitted into a frame of `size`, keeping its proportions;
// the last fitting is kept, as the page shows it at every opening.
QPixmap LogoFitted(QSize size)
{
    struct Fitted {
        qint64 source = 0;
        QSize size;
        QImage image;
    };
    // Static, so the scaled picture outlives the page and the next opening can reuse it.
    static Fitted kept;
    const QImage picture = BuiltinBitmap(kProductLogoBitmap);
    // Scaled again only for another source picture or another frame size. A square picture of 200
    // by 200 in a frame of 100 by 50 becomes 50 by 50.
    if (kept.image.isNull() || kept.source != picture.cacheKey() || kept.size != size)
        kept = {picture.cacheKey(), size, picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)};
    return QPixmap::fromImage(kept.image);
}

} // namespace

CAboutPage::CAboutPage() : CSettingsPage(kTemplateId)
{
}

bool CAboutPage::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    // The picture fills its frame, keeping its proportions.
    auto& frame = ControlAs<QLabel>(kLogoPicture);
    frame.setPixmap(LogoFitted(frame.size()));
    return true;
}

CGeneralPage::CGeneralPage() : CSettingsPage(kTemplateId)
{
    spinEdits = {{kDelaySpin, kDelayEdit}};
}

void CGeneralPage::ApplyEnableRule()
{
    // Reads the boxes as they stand, so it must run after both have their final state.
    const bool autoRun = IsChecked(kAutoRunNavigation) || IsChecked(kAutoRunLogo);
    for (int id : {kDelayLabel, kDelayEdit, kDelaySpin, kDelayUnit})
        EnableControl(id, autoRun);
}

void CGeneralPage::OnCommand(int id, int notification)
{
    // The two start boxes are a pair of which at most one is ticked.
    if (notification == BN_CLICKED && (id == kAutoRunNavigation || id == kAutoRunLogo)) {
        // Only ticking a box clears its partner. Unticking leaves the partner alone, so both can
        // be clear, and then the delay controls are disabled.
        if (IsChecked(id))
            SetChecked(id == kAutoRunNavigation ? kAutoRunLogo : kAutoRunNavigation, false);
        ApplyEnableRule();
    }
    CSettingsPage::OnCommand(id, notification);
}

CNaviSoftPage::CNaviSoftPage() : CSettingsPage(kTemplateId)
{
    browseButtons = {{kBrowse, kPath, texts::kProgramFilter, platform::OFN_NODEREFERENCELINKS}};
}

CMediaPage::CMediaPage() : CSettingsPage(kTemplateId)
{
    browseButtons = {
        {kVideoBrowse, kVideoPath, texts::kProgramFilter, platform::OFN_NODEREFERENCELINKS},
        {kMusicBrowse, kMusicPath, texts::kProgramFilter, platform::OFN_NODEREFERENCELINKS},
    };
    // Each player's path beside its name, its "..." after it.
    smallScreenRows = {{kVideoPath, kVideoLabel}, {kVideoBrowse, kVideoPath}, {kMusicPath, kMusicLabel}, {kMusicBrowse, kMusicPath}};
}

void CMediaPage::ApplyEnableRule()
{
    const bool playList = IsChecked(kPlayList);
    for (int id : {kAutoPlayLabel, kAutoPlay, kFullScreenLabel, kFullScreen})
        EnableControl(id, playList);
}

void CMediaPage::OnCommand(int id, int notification)
{
    // The rule follows this one box; clicks on other controls cannot change its outcome.
    if (notification == BN_CLICKED && id == kPlayList)
        ApplyEnableRule();
    CSettingsPage::OnCommand(id, notification);
}

CLogoPage::CLogoPage() : CSettingsPage(kTemplateId)
{
    browseButtons = {{kBrowse, kPath, texts::kPictureFilter, 0}};
    spinEdits = {{kLogoDispSpin, kLogoDispEdit}, {kRefreshSpin, kRefreshEdit}};
}

CSkinPage::CSkinPage() : CSettingsPage(kTemplateId)
{
}

void CSkinPage::FillList(int id)
{
    if (id == kSkinList)
        FillSkinList(ControlAs<QComboBox>(kSkinList));
}

CDayNightPage::CDayNightPage() : CSettingsPage(kTemplateId)
{
    // The sheet gives both spins their range and position; the pairs here only carry each step
    // into the edit.
    spinEdits = {{kDayBrightnessSpin, kDayBrightness}, {kNightBrightnessSpin, kNightBrightness}};
}

void CDayNightPage::FillList(int id)
{
    // One list is filled per call, so the sheet asks once for the day skin and once for the night
    // skin.
    if (id == kDaySkin || id == kNightSkin)
        FillSkinList(ControlAs<QComboBox>(id));
}
