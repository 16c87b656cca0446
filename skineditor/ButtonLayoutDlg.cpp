/*
 * Edits one live menu button: OpenButtonLayoutEditor finds it by section and runs the dialog,
 * OnInitDialog fills the controls from the skin store and ends with a snapshot of the values, and
 * OnCommand turns clicks and list choices into changes of the button or of the control texts. OnOK
 * takes a second snapshot and hands both to StoreButtonLayout, which tells from their difference
 * what to write. After a move or resize KeepButtonFree checks whether the editor covers its
 * button; LayOutBesideButton and PageAroundButton rebuild the layout, on a small screen split into
 * pages when needed.
 */
#include "skineditor/ButtonLayoutDlg.h"

#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "core/SkinKeys.h"
#include "mainscreen/MenuSkinView.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/FingerRule.h"
#include "platform/DeviceFs.h"
#include "toolkit/ListSelection.h"
#include "toolkit/OpenFile.h"
#include "resources/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

// On a screen too small for the nine rows: "Show" and Save after the
// steps, the up picture after the action, the text colour and size after
// the pressed picture (control -> the one it follows).
const std::map<int, int> kSmallScreenRows = {
    {kLayoutVisibleLabel, kLayoutStep30},   {kLayoutVisible, kLayoutVisibleLabel},
    {IDOK, kLayoutVisible},                 {kLayoutUpLabel, kLayoutBrowse},
    {kLayoutUpPicture, kLayoutUpLabel},     {kLayoutTextColourLabel, kLayoutDelete},
    {kLayoutTextColour, kLayoutTextColourLabel}, {kLayoutChooseTextColour, kLayoutTextColour},
    {kLayoutTextSizeLabel, kLayoutChooseTextColour}, {kLayoutTextSize, kLayoutTextSizeLabel},
};

// No selection comes back as nullopt, distinct from an empty text, so that StoreButtonLayout can
// leave the key of an unselected list alone.
std::optional<QString> Selection(const QComboBox& list)
{
    if (list.currentIndex() < 0)
        return std::nullopt;
    return list.currentText();
}

} // namespace

// `index` must be a valid place in the skin order, as the initialiser list already dereferences
// the button there; OpenButtonLayoutEditor turns unknown sections away first.
CButtonLayoutDlg::CButtonLayoutDlg(IMenuSkinView& skin, int index, QWidget* owner)
    : CDialog(kTemplateId, owner), skin(skin), index(index), section(SkinSection(index)), button(*skin.Buttons()[index])
{
    // The properties editor beside the menu stays usable while this runs.
    SetModalToOwnerOnly(true);
    FitFontOnBuild();
}

bool CButtonLayoutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    actionList = &ControlAs<QComboBox>(kLayoutAction);
    upList = &ControlAs<QComboBox>(kLayoutUpPicture);
    downList = &ControlAs<QComboBox>(kLayoutDownPicture);
    textSizeList = &ControlAs<QComboBox>(kLayoutTextSize);
    const CIniStore& store = skin.SkinStore();

    // Laid out for a finger, leaving its button in sight.
    FitForFinger(*this);
    LayOutBesideButton();
    ControlAs<QRadioButton>(kLayoutStep10).setChecked(true);
    ShowRect(button.geometry());

    for (const char* name : kLayoutActionNames)
        platform::AddString(*actionList, QLatin1String(name));
    const QString action = store.Get(section, skinfile::kAction, QString());
    // An action that begins with a backslash, a program's path, gets an entry of its own, so that
    // the selection below can find it.
    if (action.startsWith(QLatin1Char('\\')))
        platform::AddString(*actionList, action);
    platform::SelectString(*actionList, action);

    FillPictureLists();
    if (!skin.PositionEditing())
        DisablePositionControls();

    // The controls that do not apply to this kind of button are disabled, so their values stay the
    // same in both snapshots and Save does not write them.
    if (!IsTextButton(index)) {
        platform::SelectString(*upList, store.Get(section, skinfile::kUpImageFile, QString()));
        platform::SelectString(*downList, store.Get(section, skinfile::kDownImageFile, QString()));
        SetDlgItemText(kLayoutTransColour, store.Get(section, skinfile::kTransColor, skinfile::kAuto));
        for (int id : {kLayoutTextColourLabel, kLayoutTextColour, kLayoutTextSize, kLayoutChooseTextColour})
            EnableControl(id, false);
    } else {
        SetDlgItemText(kLayoutTextColour, store.Get(section, skinfile::kTextColor, QString()));
        // A missing size shows as 14 or 20 by the screen. The snapshot below holds what the list
        // then shows, so this default is not stored unless another size is chosen.
        const QString byScreen = IsSmallScreen() ? QStringLiteral("14") : QStringLiteral("20");
        platform::SelectString(*textSizeList, store.Get(section, skinfile::kTextSize, byScreen));
        for (int id : {kLayoutActionLabel, kLayoutUpLabel, kLayoutDownLabel, kLayoutTransLabel, kLayoutAction,
                       kLayoutBrowse, kLayoutUpPicture, kLayoutDownPicture, kLayoutDelete, kLayoutTransColour,
                       kLayoutAutoTrans, kLayoutChooseTrans, kLayoutDefaultTrans, kLayoutGetTrans})
            EnableControl(id, false);
    }

    if (IsEtcButton(index)) {
        EnableControl(kLayoutVisibleLabel, true);
        EnableControl(kLayoutVisible, true);
        ControlAs<QCheckBox>(kLayoutVisible).setChecked(button.GetVisibleFlag());
    }
    // Taken last, once the lists are filled and selected; any earlier, the loaded values would
    // pass for the user's changes on Save.
    opened = CurrentValues();
    return true;
}

// Clearing the lists drops their selection, so the stored pictures have to be selected after this
// call.
void CButtonLayoutDlg::FillPictureLists()
{
    upList->clear();
    downList->clear();
    const QStringList names = ButtonPictureNames(platform::fs::Find(skin.SkinFolder() + QStringLiteral("*.*")));
    platform::AddStrings(*upList, names);
    platform::AddStrings(*downList, names);
}

void CButtonLayoutDlg::DisablePositionControls()
{
    for (int id : {kLayoutStepLabel, kLayoutMoveLabel, kLayoutSizeLabel, kLayoutTopLabel, kLayoutHeightLabel,
                   kLayoutStep1, kLayoutStep5, kLayoutStep10, kLayoutStep30, kLayoutLeft, kLayoutTop,
                   kLayoutMoveLeft, kLayoutMoveRight, kLayoutMoveUp, kLayoutMoveDown, kLayoutWidth, kLayoutHeight,
                   kLayoutNarrower, kLayoutWider, kLayoutLower, kLayoutTaller})
        EnableControl(id, false);
}

void CButtonLayoutDlg::OnCommand(int id, int notification)
{
    if (notification == CBN_SELCHANGE && (id == kLayoutUpPicture || id == kLayoutDownPicture)) {
        QComboBox& list = id == kLayoutUpPicture ? *upList : *downList;
        // A change that leaves nothing selected previews nothing and does not touch the mark of a
        // deleted picture.
        if (list.currentIndex() >= 0) {
            // Choosing a pressed picture takes back an earlier Delete; choosing an up picture
            // leaves the Delete in force.
            if (id == kLayoutDownPicture)
                downCleared = false;
            Preview(id == kLayoutUpPicture, list.currentText());
        }
        return;
    }
    if (notification == CBN_SELCHANGE && id == kLayoutTextSize) {
        ApplyTextSize();
        return;
    }
    if (notification != BN_CLICKED) {
        CDialog::OnCommand(id, notification);
        return;
    }
    // The move and size buttons pass a unit direction that Step() scales: "right" with the 30 step
    // ticked turns (1, 0) into 30 pixels.
    switch (id) {
    case kLayoutMoveLeft: Move(QPoint(-1, 0)); break;
    case kLayoutMoveRight: Move(QPoint(1, 0)); break;
    case kLayoutMoveUp: Move(QPoint(0, -1)); break;
    case kLayoutMoveDown: Move(QPoint(0, 1)); break;
    case kLayoutNarrower: Resize(QPoint(-1, 0)); break;
    case kLayoutWider: Resize(QPoint(1, 0)); break;
    case kLayoutLower: Resize(QPoint(0, -1)); break;
    case kLayoutTaller: Resize(QPoint(0, 1)); break;
    case kLayoutDelete: DeletePressedPicture(); break;
    case kLayoutChooseTrans: ChooseColour(true); break;
    // This button, like the automatic and top-left ones, changes only the text that Save compares;
    // the live button's key colour stays as it is until the editor closes.
    case kLayoutDefaultTrans: SetDlgItemText(kLayoutTransColour, QString()); break;
    case kLayoutGetTrans: TakeTopLeftColour(); break;
    case kLayoutAutoTrans: SetDlgItemText(kLayoutTransColour, skinfile::kAuto); break;
    case kLayoutChooseTextColour: ChooseColour(false); break;
    // The flag goes straight to the live button, from which CurrentValues reads it back for Save.
    case kLayoutVisible: button.SetVisibleFlag(ControlAs<QCheckBox>(kLayoutVisible).isChecked()); break;
    case kLayoutBrowse: BrowseForProgram(); break;
    default: CDialog::OnCommand(id, notification); break;
    }
}

int CButtonLayoutDlg::Step() const
{
    const std::pair<int, int> steps[] = {{kLayoutStep1, 1}, {kLayoutStep5, 5}, {kLayoutStep10, 10}, {kLayoutStep30, 30}};
    for (const auto& [id, step] : steps) {
        if (ControlAs<QRadioButton>(id).isChecked())
            return step;
    }
    // The same step OnInitDialog ticks, should no radio button be ticked.
    return 10;
}

// The caption bar is not part of size(), so its room is added here: 240 by 180 with a bar of 20
// gives 240 by 200. The overlap checks need this full height.
QRect CButtonLayoutDlg::Frame() const
{
    return QRect(pos(), size() + QSize(0, HasCaptionBar() ? CaptionBarRoom(ScreenSize()) : 0));
}

void CButtonLayoutDlg::LayOutBesideButton()
{
    // Every row back in one page, then laid out afresh.
    for (const std::vector<int>& page : pages)
        for (int id : page)
            Control(id).setVisible(true);
    pages.clear();
    pageButtonPlaces.clear();
    // PageAroundButton makes a new page button if it splits the rows again, so the old one must
    // go; without one the delete does nothing.
    delete pageButton;
    pageButton = nullptr;
    // On a small screen it may take the whole width, on a larger one it
    // leaves room beside it for its button.
    const QSize screen = ScreenSize();
    // A larger screen 800 pixels wide gives the editor at most 480.
    const int width = platform::CurrentFingerRule().smallScreen ? screen.width() : screen.width() * 3 / 5;
    LayOutForFingerInto(*this, QSize(width, screen.height() - CaptionBarRoom(screen)), kSmallScreenRows);
    // Paging can change the editor's size, so it comes before the place is worked out from
    // Frame().
    PageAroundButton();
    move(LayoutEditorPlace(screen, Frame().size(), button.geometry()));
}

void CButtonLayoutDlg::PageAroundButton()
{
    // A larger screen leaves room beside the editor for most buttons, and
    // keeps it whole.
    if (!platform::CurrentFingerRule().smallScreen)
        return;
    const QSize screen = ScreenSize();
    const QRect target = button.geometry();
    if (!QRect(LayoutEditorPlace(screen, Frame().size(), target), Frame().size()).intersects(target))
        return;
    // The page button: a finger's touch, or as wide as "2/3".
    const int touch = platform::CurrentFingerRule().TouchPixels();
    const QFontMetrics metrics(font());
    const QSize pageButtonSize(std::max(touch, metrics.horizontalAdvance(QStringLiteral("8/8")) + 2 * metrics.height()), touch);
    // Goes by the template's flag, not by the control's present state, so controls hidden by the
    // template join no page and ShowPage cannot reveal them.
    const auto placesNow = [this] {
        std::map<int, QRect> places;
        for (const platform::ControlTemplate& c : Template().controls)
            if (c.visible)
                places[c.id] = Control(c.id).geometry();
        return places;
    };
    std::map<int, QRect> places = placesNow();
    int margin = height();
    for (const auto& [id, place] : places)
        margin = std::min(margin, place.top());
    // Pages as high as the larger free band above or below the button holds.
    const int band = std::max(target.top(), screen.height() - 1 - target.bottom());
    // On a screen 240 high with a button in rows 100 to 159, 100 rows are free above and 80 below,
    // so the band is 100; a caption bar of 20 and two margins of 4 leave 72 for the page's rows.
    const int pageHeight = band - (Frame().height() - height()) - 2 * margin;
    EditorPages split = SplitIntoPages(places, pageHeight);
    // With a single page nothing is gained: the editor stays whole, and the caller moves it to
    // where it covers least of the button.
    if (split.pages.size() < 2)
        return;
    // The page button stands at the end of a row with room for it on each
    // page; where a page has none, in a column of its own at the right,
    // for which a screen too narrow lays the rows out narrower.
    const int gap = platform::CurrentFingerRule().Pixels(0.5);
    std::vector<QRect> buttonPlaces;
    for (const std::vector<int>& page : split.pages) {
        // The right limit is the last pixel inside the margin. One page without room ends the
        // search, since the column then serves all pages.
        const auto slot = RoomAtRowEnd(split.places, page, width() - 1 - margin, pageButtonSize, gap);
        if (!slot)
            break;
        buttonPlaces.push_back(*slot);
    }
    int editorWidth = width();
    if (buttonPlaces.size() < split.pages.size()) {
        // With a page button of 60 and a margin of 4 the column takes 64, so on a screen 320 wide
        // the rows are laid out again within 256 if they left less than that free.
        const int column = pageButtonSize.width() + margin;
        if (width() + column > screen.width()) {
            LayOutForFingerInto(*this, QSize(screen.width() - column, screen.height() - CaptionBarRoom(screen)),
                                kSmallScreenRows);
            // The narrower rows stand elsewhere and may need more pages, so they are split afresh
            // before the button places are counted out, one for each page.
            split = SplitIntoPages(placesNow(), pageHeight);
        }
        buttonPlaces.assign(split.pages.size(), QRect(QPoint(width(), margin), pageButtonSize));
        editorWidth = width() + column;
    }
    for (const auto& [id, place] : split.places)
        Control(id).setGeometry(place);
    pages = split.pages;
    pageButtonPlaces = buttonPlaces;
    pageButton = new QPushButton(this);
    pageButton->setObjectName(QLatin1String(kPageButtonName));
    // The remainder leads from the last page back to the first: of three pages, (2 + 1) % 3 is 0.
    connect(pageButton, &QPushButton::clicked, this, [this] { ShowPage((shownPage + 1) % int(pages.size())); });
    // Even a page of low rows stays high enough for the page button.
    setFixedSize(editorWidth, margin + std::max(split.height, touch) + margin);
    ShowPage(0);
}

// Needs the page button and one place for it per page, as PageAroundButton sets them up. The pages
// share the same area, so exactly one may be visible at a time.
void CButtonLayoutDlg::ShowPage(int page)
{
    shownPage = page;
    for (int i = 0; i < int(pages.size()); ++i)
        for (int id : pages[i])
            Control(id).setVisible(i == page);
    // The page shown and how many there are: "1/3".
    pageButton->setGeometry(pageButtonPlaces[page]);
    pageButton->setText(QStringLiteral("%1/%2").arg(page + 1).arg(pages.size()));
    pageButton->show();
}

bool CButtonLayoutDlg::OnNavigationKey(NavKey key, QWidget* focused)
{
    // Tab past the last control of a page (or back past the first) turns
    // to the next (the previous) page, so the keys reach every control.
    if (pages.empty() || (key != NavKey::Next && key != NavKey::Previous))
        return CDialog::OnNavigationKey(key, focused);
    const std::vector<QWidget*> chain = FocusChain();
    QWidget* const edge = chain.empty() ? nullptr : key == NavKey::Next ? chain.back() : chain.front();
    // The focus may sit on a child of the edge control, which counts as the edge too. Anywhere
    // else the dialog's own navigation goes on.
    if (edge && focused != edge && !edge->isAncestorOf(focused))
        return CDialog::OnNavigationKey(key, focused);
    const int count = int(pages.size());
    // Adding count - 1 steps back without a negative remainder: from the first of three pages, (0
    // + 2) % 3 is 2, the last.
    ShowPage((shownPage + (key == NavKey::Next ? 1 : count - 1)) % count);
    // The chain is asked for again because turning the page has changed which controls are
    // visible.
    const std::vector<QWidget*> turned = FocusChain();
    if (!turned.empty())
        (key == NavKey::Next ? turned.front() : turned.back())->setFocus(Qt::TabFocusReason);
    return true;
}

// Expects the button's new geometry to be set already. While the button is clear the editor stays
// put, so it does not jump at each step; a plain move is tried before a new layout.
void CButtonLayoutDlg::KeepButtonFree()
{
    if (!Frame().intersects(button.geometry()))
        return;
    move(LayoutEditorPlace(ScreenSize(), Frame().size(), button.geometry()));
    // A button moved or grown where no place leaves it free: pages for
    // the room it leaves now.
    if (Frame().intersects(button.geometry()))
        LayOutBesideButton();
}

// These fields only show the rectangle; Save takes it from the button itself.
void CButtonLayoutDlg::ShowRect(const QRect& rect)
{
    SetDlgItemText(kLayoutLeft, QString::number(rect.x()));
    SetDlgItemText(kLayoutTop, QString::number(rect.y()));
    SetDlgItemText(kLayoutWidth, QString::number(rect.width()));
    SetDlgItemText(kLayoutHeight, QString::number(rect.height()));
}

void CButtonLayoutDlg::Move(QPoint direction)
{
    const QRect moved = MovedButtonRect(button.geometry(), direction, Step(), ScreenSize(), platform::CurrentFingerRule().TouchPixels());
    // Set before KeepButtonFree, which reads the geometry back from the button.
    button.setGeometry(moved);
    button.update();
    ShowRect(moved);
    KeepButtonFree();
}

// The top left corner stays; a shrinking side stops at a finger's touch, or at its present length
// if already smaller.
void CButtonLayoutDlg::Resize(QPoint direction)
{
    const QRect resized = ResizedButtonRect(button.geometry(), direction, Step(), platform::CurrentFingerRule().TouchPixels());
    ShowRect(resized);
    button.setGeometry(resized);
    button.update();
    KeepButtonFree();
}

// Changes only what the view shows; the name to store is read from the list on Save.
void CButtonLayoutDlg::Preview(bool up, const QString& name)
{
    skin.SetButtonPicture(index, up ? SkinPicture::Up : SkinPicture::Down, name);
}

void CButtonLayoutDlg::DeletePressedPicture()
{
    if (upList->currentIndex() >= 0) {
        Preview(false, upList->currentText());
    } else {
        // The up picture the button has (its built-in one) serves both states.
        skin.ShareUpPicture(index);
    }
    // The empty selection alone would mean "leave the key alone"; together with the flag it makes
    // StoreButtonLayout empty a stored name.
    downList->setCurrentIndex(-1);
    downCleared = true;
}

void CButtonLayoutDlg::ChooseColour(bool transparent)
{
    quint32 colour = 0;
    // A cancelled choice leaves both the button and the text as they were.
    if (!platform::ChooseColour(platform::ColourRequest{this, std::nullopt}, colour))
        return;
    if (transparent)
        button.SetKeyColour(colour);
    else
        button.SetTextColour(colour);
    button.update();
    SetDlgItemText(transparent ? kLayoutTransColour : kLayoutTextColour, ColourText(colour));
}

// Without an up picture to read, the text stays as it is.
void CButtonLayoutDlg::TakeTopLeftColour()
{
    if (const auto text = TopLeftColourText(skin.Pictures(index).up))
        SetDlgItemText(kLayoutTransColour, *text);
}

void CButtonLayoutDlg::ApplyTextSize()
{
    if (textSizeList->currentIndex() < 0)
        return;
    button.SetCaptionFont(texts::kCaptionFace, textSizeList->currentText().toInt(), 0);
    button.update();
}

// The chosen path becomes the action text as it stands; cancelling keeps the old action.
void CButtonLayoutDlg::BrowseForProgram()
{
    QString path;
    const platform::OpenFileRequest request{this, QStringLiteral("(*.exe)|*.exe|"), QString(),
                                            platform::OFN_NODEREFERENCELINKS};
    if (platform::GetOpenFileName(request, path))
        SetDlgItemText(kLayoutAction, path);
}

// The rectangle and visibility come from the live button, the rest from the controls. Both
// snapshots are taken this way, so an untouched value compares equal.
ButtonLayoutValues CButtonLayoutDlg::CurrentValues() const
{
    ButtonLayoutValues values;
    values.rect = button.geometry();
    values.action = GetDlgItemText(kLayoutAction);
    values.upPicture = Selection(*upList);
    values.downPicture = Selection(*downList);
    values.downCleared = downCleared;
    values.transColour = GetDlgItemText(kLayoutTransColour);
    values.textColour = GetDlgItemText(kLayoutTextColour);
    values.textSize = Selection(*textSizeList);
    values.visible = button.GetVisibleFlag();
    return values;
}

void CButtonLayoutDlg::OnOK()
{
    StoreButtonLayout(skin.SkinStore(), index, opened, CurrentValues());
    EndDialog(IDOK);
}

void OpenButtonLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section)
{
    const int index = SkinIndexOfSection(section);
    if (index < 0)
        return;
    CSkinButton& button = *skin.Buttons()[index];
    // For the time of editing the button gets a key colour that differs from its own.
    button.SetKeyColour(EditingKeyColour(skin.SkinStore(), section));
    button.update();
    const IMenuSkinView::LayoutEditing editing(skin);
    {
        // The inner block ends the editor's life before the key colour is put back, while the
        // layout editing guard lasts until the function returns.
        CButtonLayoutDlg editor(skin, index, owner);
        editor.DoModal();
    }
    // Read again after the dialog: a colour just saved takes effect, and after Escape the stored
    // one replaces any that was tried out.
    button.SetKeyColour(StoredKeyColour(skin.SkinStore(), section));
    button.update();
}
