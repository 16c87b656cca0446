#pragma once
// The button layout editor (dialog 243): opened by a touch on a menu
// button in skin edit mode, it moves and resizes that live button in steps,
// previews its pictures, colours and caption size at once, and on Save
// writes its values into the skin store in memory (the skin file is written
// by the properties editor). Escape closes it without storing anything; what
// it changed on the screen stays there.

#include "skineditor/LayoutEditing.h"

#include "toolkit/Dialog.h"

class CSkinButton;
class IMenuSkinView;
class QComboBox;

// Control ids of dialog 243.
enum ButtonLayoutControl {
    kLayoutStepLabel = 1123,
    kLayoutStep1 = 1096,
    kLayoutStep5 = 1097,
    kLayoutStep10 = 1098,
    kLayoutStep30 = 1103,
    kLayoutMoveLabel = 1124,
    kLayoutLeft = 1090,
    kLayoutMoveLeft = 1094,
    kLayoutMoveRight = 1095,
    kLayoutTopLabel = 1126,
    kLayoutTop = 1091,
    kLayoutMoveUp = 1092,
    kLayoutMoveDown = 1093,
    kLayoutSizeLabel = 1125,
    kLayoutWidth = 1084,
    kLayoutNarrower = 1101,
    kLayoutWider = 1102,
    kLayoutHeightLabel = 1127,
    kLayoutHeight = 1085,
    kLayoutLower = 1099,
    kLayoutTaller = 1100,
    kLayoutActionLabel = 1115,
    kLayoutAction = 1082,
    kLayoutBrowse = 1109,
    kLayoutUpLabel = 1116,
    kLayoutUpPicture = 1086,
    kLayoutDownLabel = 1117,
    kLayoutDownPicture = 1087,
    kLayoutDelete = 1110,
    kLayoutTransLabel = 1118,
    kLayoutTransColour = 1105,
    kLayoutChooseTrans = 1106,
    kLayoutDefaultTrans = 1108,
    kLayoutGetTrans = 1112,
    kLayoutAutoTrans = 1111,
    kLayoutTextColourLabel = 1120,
    kLayoutTextColour = 1089,
    kLayoutChooseTextColour = 1107,
    kLayoutTextSizeLabel = 1122,
    kLayoutTextSize = 1083,
    kLayoutVisibleLabel = 1119,
    kLayoutVisible = 1128,
};

class CButtonLayoutDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 243;

    // `index` is the button's place in the skin order; the view outlives
    // the dialog.
    CButtonLayoutDlg(IMenuSkinView& skin, int index, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;

private:
    int Step() const;
    void Move(QPoint direction);
    void Resize(QPoint direction);
    void ShowRect(const QRect& rect);
    void FillPictureLists();
    void DisablePositionControls();
    void Preview(bool up, const QString& name);
    void DeletePressedPicture();
    void ChooseColour(bool transparent);
    void TakeTopLeftColour();
    void ApplyTextSize();
    void BrowseForProgram();
    ButtonLayoutValues CurrentValues() const;

    IMenuSkinView& skin;
    const int index;
    const QString section;
    CSkinButton& button;
    QComboBox* actionList = nullptr;
    QComboBox* upList = nullptr;
    QComboBox* downList = nullptr;
    QComboBox* textSizeList = nullptr;
    bool downCleared = false;
    ButtonLayoutValues opened;
};

// Opens the editor for the button of a section of the skin order, modal to
// the menu only, and returns when it has closed; a section that is none of
// the 22 opens nothing. While it runs the button shows a key colour other
// than its own and the skin is held in layout editing.
void OpenButtonLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section);
