#pragma once
// The media selection screen (dialog 145): the media files of the movie
// folder as ten check slots, every listed file ticked. Play writes the
// ticked ones into the play list and starts the video player on it; Play2
// starts the player without a play list. The logic lives in PlayList.h and
// MediaLayout.h; this class wires the controls to it.

#include "toolkit/Dialog.h"

#include <QStringList>

class CIconButton;
class CIniStore;

class CMediaSelectDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 145;
    static constexpr int kFirstSlot = 1025; // "Check1" .. "Check10" are 1025 .. 1034
    static constexpr int kSlotCount = 10;
    static constexpr int kReturn = 1021;
    static constexpr int kPlay = 1022;
    static constexpr int kPlay2 = 1023;
    // How long the screen stays after starting the player, so the player's
    // window comes up before the menu shows again.
    static constexpr int kPlayerStartWaitMs = 3000;

    // store: the main configuration (player path, play settings, folders).
    explicit CMediaSelectDlg(const CIniStore& store, QWidget* parent = nullptr);

    // The media files found when the screen opened, at most 100.
    const QStringList& Files() const { return files; }

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;

private:
    CIconButton& Slot(int index) const;
    void LayOut();
    void FillSlots();
    QStringList TickedNames() const;
    void Play();
    void PlayWithoutList();

    const CIniStore& store;
    QStringList files;
};
