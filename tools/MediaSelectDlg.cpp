/*
 * Takes the user from the files of the movie folder to a running video player. Set-up stretches
 * the dialog over the screen, places the controls, reads the folder once and fills the slots from
 * that list. From then on the slots' own text and check state are the selection: Play collects the
 * ticked names, has them encoded, writes the play list, stores the player's settings, checks the
 * program, starts it and closes the screen. An empty selection, an unwritable list or a player
 * that cannot be opened brings a notice and leaves the screen open.
 */
#include "tools/MediaSelectDlg.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "platform/ColorRef.h"
#include "platform/DeviceFs.h"
#include "toolkit/MessageBox.h"
#include "toolkit/NightLook.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/FingerRule.h"
#include "toolkit/TouchArea.h"
#include "platform/Process.h"
#include "resources/Texts.h"
#include "resources/ToolsTexts.h"
#include "tools/MediaLaunch.h"
#include "tools/MediaLayout.h"
#include "tools/PlayList.h"
#include "tools/ScreenButtons.h"

namespace {

constexpr quint32 kWhite = platform::Rgb(255, 255, 255);
// Automatic check box, as the template's check slots are.
constexpr unsigned kAutoCheckBoxStyle = 3;

// The screen's white, dark while the night skin shows.
quint32 Ground()
{
    return platform::DeviceColourByDayOrNight(kWhite);
}

} // namespace

// The configuration is held by reference and read when a play button is pressed, so it must
// outlive the dialog.
CMediaSelectDlg::CMediaSelectDlg(const CIniStore& store, QWidget* parent)
    : CDialog(kTemplateId, parent), store(store)
{
    SetBackControl(kReturn);
}

QWidget* CMediaSelectDlg::CreateControl(const platform::ControlTemplate& control)
{
    const bool isSlot = control.id >= kFirstSlot && control.id < kFirstSlot + kSlotCount;
    if (isSlot)
        return new CIconButton(nullptr, kAutoCheckBoxStyle);
    if (control.id == kReturn || control.id == kPlay || control.id == kPlay2)
        return new CIconButton;
    return nullptr;
}

// Callers count from 0 and stay below kSlotCount: index 0 is control 1025, index 9 is 1034.
CIconButton& CMediaSelectDlg::Slot(int index) const
{
    return ControlAs<CIconButton>(kFirstSlot + index);
}

bool CMediaSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The layout is computed in screen coordinates; with the dialog's corner at 0,0 they serve as
    // the controls' positions too.
    setGeometry(0, 0, ScreenWidth(), ScreenHeight());
    LayOut();

    setWindowTitle(QStringLiteral("Movie"));
    const QString folder = CIniStore::FolderPath(kFolderMovie);
    files = MediaFilesOf(platform::fs::Find(folder + QStringLiteral("\\*.*")));
    FillSlots();

    SetUpIconOnlyButton(ControlAs<CIconButton>(kReturn), 142, 24, Ground());
    SetUpIconOnlyButton(ControlAs<CIconButton>(kPlay), 153, 32, Ground());
    SetUpIconOnlyButton(ControlAs<CIconButton>(kPlay2), 182, 32, Ground());
    return true;
}

void CMediaSelectDlg::LayOut()
{
    const platform::ControlTemplate* play = Template().Find(kPlay);
    const QSize playSize = Units().ToPixels(play->rect).size();
    const MediaSelectLayout layout = LayOutMediaSelect(ScreenWidth(), ScreenHeight(), ReturnRect(), playSize,
                                                       platform::CurrentFingerRule().TouchPixels());
    Control(kReturn).setGeometry(layout.returnButton);
    Control(kPlay).setGeometry(layout.play);
    Control(kPlay2).setGeometry(layout.play2);
    for (int i = 0; i < kSlotCount; ++i)
        Slot(i).setGeometry(layout.checkSlots[i]);
    // The check slots are left out here because the layout already got the finger's size: on a
    // screen 480 high its rows are int(0.09 * 480) = 43 pixels apart, so a touch size of 50
    // switches it to two columns with rows 86 apart.
    for (int id : {kReturn, kPlay, kPlay2})
        platform::GrowTouchAreaForFinger(Control(id));
}

void CMediaSelectDlg::FillSlots()
{
    // Names past the tenth are collected but not shown: the screen has no
    // paging.
    for (int i = 0; i < kSlotCount; ++i) {
        CIconButton& slot = Slot(i);
        slot.SetDrawBorder(true, false);
        slot.SetFlat(false, false);
        RaiseTextToCaps(slot);
        SetButtonBackground(slot, Ground());
        const bool listed = i < files.size();
        // An unused slot holds a blank, which TickedNames does not take for an empty text. What
        // keeps it out of the play list is the cleared check below, and disabling the slot keeps
        // the user from setting it.
        slot.setText(listed ? files[i] : QStringLiteral(" "));
        slot.SetIcons(listed ? 149 : 148, 16, 16, 148, 16, 16);
        slot.SetCheck(listed);
        slot.setEnabled(listed);
    }
}

void CMediaSelectDlg::OnCommand(int id, int notification)
{
    if (notification != BN_CLICKED)
        return;
    switch (id) {
    case kReturn: EndDialog(0); break;
    case kPlay: Play(); break;
    case kPlay2: PlayWithoutList(); break;
    default: break; // a check slot toggles itself
    }
}

QStringList CMediaSelectDlg::TickedNames() const
{
    QStringList names;
    for (int i = 0; i < kSlotCount; ++i) {
        const CIconButton& slot = Slot(i);
        if (slot.GetCheck() && !slot.text().isEmpty())
            names << slot.text();
    }
    return names;
}

void CMediaSelectDlg::Play()
{
    const QStringList names = TickedNames();
    if (names.isEmpty()) {
        platform::ShowMessage(this, texts::kNoFileSelected, texts::kNotice, platform::MsgIcon::Information);
        return;
    }
    const PlayListFile list = MakePlayList(names, CIniStore::FolderPath(kFolderStorageRoot));
    // Names left out do not stop the others: after the notice Play goes on with what could be
    // written.
    if (!list.leftOut.isEmpty())
        platform::ShowMessage(this, list.leftOut.join(QLatin1Char('\n')) + texts::kLeftOutOfPlayList, texts::kNotice,
                              platform::MsgIcon::Information);
    if (list.written.isEmpty())
        return;
    const QString playList = CIniStore::FolderPath(kFolderMovie) + kPlayListName;
    // The list is written before the player is checked, so it stays in the movie folder even when
    // the player cannot be opened.
    if (!platform::fs::WriteFileAtomic(playList, list.bytes)) {
        platform::ShowMessage(this, playList + texts::kCannotBeOpened, texts::kError,
                              platform::MsgIcon::Information);
        return;
    }

    // Stored ahead of the start, so the values are in the registry by the time the player runs.
    WritePlayerSettings(config::IsFlagOn(store.Get(config::kMedia, config::kAutoPlay, QString())),
                        config::IsFlagOn(store.Get(config::kMedia, config::kFullScreen, QString())));
    const QString player = MoviePlayerPath(store);
    if (!platform::fs::OpenForReading(player)) {
        platform::ShowMessage(this, texts::kSetMoviePlayer, texts::kNotice, platform::MsgIcon::Exclamation);
        return;
    }
    // The player reports its own troubles; a failed start is not shown.
    platform::process::Start(player, QLatin1Char('"') + playList + QLatin1Char('"'));
    platform::CurrentClock().Wait(kPlayerStartWaitMs);
    EndDialog(0);
}

void CMediaSelectDlg::PlayWithoutList()
{
    LaunchMoviePlayerChecked(store, this);
}

ControlColours CMediaSelectDlg::OnCtlColor(QWidget* control, int ctlType)
{
    if (ctlType == CTLCOLOR_DLG)
        return ControlColours{ControlColours::Brush::Solid, platform::ToQColor(Ground()), QColor()};
    return CDialog::OnCtlColor(control, ctlType);
}
