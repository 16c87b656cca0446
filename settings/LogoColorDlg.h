#pragma once
// The background and logo chooser (dialog 249): a small window in the
// bottom-left corner of the menu with the menu's backgrounds and a white or
// black logo. Each choice is shown on the menu behind it at once; "선택"
// writes both into the skin file and saves it, "취소" puts back what the
// menu showed when the chooser opened, as the skin file has it.

#include "controls/Picture.h"
#include "mainscreen/MenuSkinView.h"
#include "toolkit/Dialog.h"
#include "settings/LogoFiles.h"

class CLogoColorDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 249;
    static constexpr int kWhite = 1129;
    static constexpr int kBlack = 1130;
    static constexpr int kBackgrounds = 1122;
    // The list's font on a large screen, at the least.
    static constexpr int kListFontHeight = 18;

    // `menu` outlives the chooser.
    CLogoColorDlg(IMenuSkinView& menu, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;
    void OnCancel() override;

private:
    LogoColour CheckedColour() const;
    QString SelectedBackground() const;
    void PreviewBackground();
    void PreviewLogo(LogoColour colour);
    void RestoreFromSkinFile();

    IMenuSkinView& menu;
    // What the menu showed when the chooser opened, for "취소".
    BitmapSlot openedBackground;
    SkinButtonPictures openedLogo;
};
