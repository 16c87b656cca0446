#pragma once
// The skin properties editor (dialog 244): the small modeless window that
// holds the menu in skin edit mode. It starts collapsed to its toggle in
// the screen's top-left corner; expanded it edits the skin-wide values (the
// display name, the background, the default transparent colour, whether
// stored positions apply), restores the default layout, gives one
// transparent colour to every picture button, writes the skin for another
// screen size, and ends edit mode with Save (the skin file is written) or
// Quit (the skin is read again). While a layout editor is open its commands
// only ask for that editor to be closed.

#include "toolkit/Dialog.h"

#include <QRect>
#include <optional>

class IMenuSkinView;
class QComboBox;

// Control ids of dialog 244.
enum SkinPropsControl {
    kPropsToggle = 1087,
    kPropsName = 1079,
    kPropsBackground = 1110,
    kPropsTransColour = 1088,
    kPropsChooseTrans = 1122,
    kPropsGetTrans = 1108,
    kPropsAutoTrans = 1109,
    kPropsApplyToAll = 1107,
    kPropsLoadPosition = 1111,
    kPropsDefaultLayout = 1114,
    kPropsOtherSize = 1146,
    kPropsWriteOtherSize = 1147,
};

class CSkinPropsDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 244;

    // The view outlives the editor; owner is the menu.
    CSkinPropsDlg(IMenuSkinView& skin, QWidget* owner);

    bool IsCollapsed() const { return collapsed; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;     // Save
    void OnCancel() override; // Quit
    void PostNcDestroy() override;

private:
    // Shows the busy notice while a layout editor is open; true then.
    bool LayoutEditorBusy();
    void FillBackgroundList();
    void ToggleSize();
    void ShowChosenBackground();
    void ChooseDefaultColour();
    void TakeTopLeftColour();
    void ApplyColourToAll();
    void LoadPositionClicked();
    void WriteForOtherSize();
    void StoreSkinValues();
    bool LoadPositionTicked() const;

    IMenuSkinView& skin;
    QComboBox* backgroundList = nullptr;
    QRect collapsedRect;
    QRect expandedRect;
    bool collapsed = true;
    std::optional<QString> openedBackground;
};

// Makes and shows the editor for skin edit mode; false when it cannot be
// made. The editor ends edit mode and destroys itself.
bool CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin);
