/*
 * Keeps one picture of the whole menu and redraws only the parts that went stale. Changes are
 * gathered as flags and regions; Update() compares each button with the look recorded at the last
 * update, and turns the differences into a region. That region is drawn either from small saved
 * pieces of background, when only text buttons changed where they stand, or from the full
 * background with every button that touches it. A separate pass counter lets buttons skip their
 * own copy right after the screen has painted.
 */
#include "controls/MenuFrame.h"

#include "controls/SkinButton.h"
#include "platform/PictureMemory.h"

#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace {

// The screen's skin buttons, bottom first, as the window system stacks them.
std::vector<CSkinButton*> StackedButtons(const QWidget& screen)
{
    std::vector<CSkinButton*> buttons;
    for (QObject* child : screen.children()) {
        if (auto* button = qobject_cast<CSkinButton*>(child))
            buttons.push_back(button);
    }
    return buttons;
}

// Whether the background hides the window colour everywhere on the screen.
bool CoversScreen(const BitmapSlot& picture, const QWidget& screen)
{
    return picture && !picture->isNull() && picture->rect().contains(screen.rect());
}

} // namespace

CMenuFrame::CMenuFrame(QWidget& screen, IFrameBackground& background)
    : screen(screen), background(background)
{
}

CMenuFrame::~CMenuFrame()
{
    // A button that has since been given another frame keeps it.
    for (CSkinButton* button : StackedButtons(screen)) {
        if (button->ComposedInto() == this)
            button->SetComposedInto(nullptr);
    }
}

// The reference is to the member itself, so a later update changes what it shows.
const QImage& CMenuFrame::Current(const CSkinButton* painting)
{
    Update(painting);
    return frame;
}

QRegion CMenuFrame::SetOverlay(const QImage& picture, QPoint at)
{
    // ClearOverlay() runs first, so the old place is still known when the new one is added to it.
    const QRegion dirty = ClearOverlay() + QRect(at, picture.size());
    overlay = picture;
    overlayAt = at;
    overlayStale += dirty;
    covered = QRegion();
    return dirty;
}

QRegion CMenuFrame::ClearOverlay()
{
    if (overlay.isNull())
        return QRegion();
    const QRegion dirty(QRect(overlayAt, overlay.size()));
    overlay = QImage();
    overlayStale += dirty;
    covered = QRegion();
    return dirty;
}

void CMenuFrame::ScreenPainted(const QRegion& region)
{
    // Each new pass number lets every button take the cover once more.
    covered = region;
    ++coverPass;
}

bool CMenuFrame::TakeCover(const CSkinButton& button, const QRegion& region)
{
    // A button seen for the first time starts at 0, which equals coverPass until the screen has
    // painted once, so nothing is taken before that. A refusal leaves the entry as it was.
    quint64& taken = coverTaken[&button];
    if (taken == coverPass || !(region - covered).isEmpty())
        return false;
    taken = coverPass;
    return true;
}

bool CMenuFrame::TextChanged(const CSkinButton& button) const
{
    // A button that was never recorded counts as changed, which makes Update() go on and pick it
    // up.
    const auto look = drawn.find(&button);
    return look == drawn.end() || look->second.text != button.text();
}

bool CMenuFrame::TextsChanged(const CSkinButton* painting) const
{
    if (painting)
        return TextChanged(*painting);
    for (QObject* child : screen.children()) {
        const auto* button = qobject_cast<const CSkinButton*>(child);
        if (button && TextChanged(*button))
            return true;
    }
    return false;
}

QRegion CMenuFrame::Update(const CSkinButton* painting)
{
    const quint64 generation = background.BackgroundGeneration();
    const QColor window = screen.palette().color(QPalette::Window);
    // backgroundShown is empty before the first update, so this comparison holds then and the
    // value is set before any drawing code dereferences it.
    if (generation != backgroundShown || window != fill) {
        backgroundShown = generation;
        fill = window;
        allStale = true;
    }
    if (frame.size() != screen.size()) {
        // Drawn whole right away.
        frame = platform::CommittedPicture(screen.size(), QImage::Format_RGB32);
        allStale = true;
    }
    // Nothing changed: the usual case, a repaint of what is shown.
    if (!allStale && !buttonsChanged && overlayStale.isEmpty() && !TextsChanged(painting))
        return QRegion();
    // Cleared before the drawing, so that a change reported while it runs is left for the next
    // update. The cover goes too: what the screen copied is about to be out of date.
    buttonsChanged = false;
    covered = QRegion();
    QRegion changed = overlayStale;
    overlayStale = QRegion();
    // Buttons that changed where they stand, and whether every change is one.
    std::vector<const CSkinButton*> changedInPlace;
    // A pending overlay change rules out the short way, because the pieces hold background only.
    bool allInPlace = changed.isEmpty();
    const std::vector<CSkinButton*> buttons = StackedButtons(screen);
    std::map<const CSkinButton*, DrawnLook> looks;
    for (const CSkinButton* button : buttons) {
        const DrawnLook look{button->LookVersion(), button->text(), button->geometry(), !button->isHidden()};
        const auto before = drawn.find(button);
        if (before == drawn.end()) {
            if (look.shown) {
                changed += look.place;
                allInPlace = false;
            }
        } else if (before->second.version != look.version || before->second.text != look.text
                   || before->second.place != look.place || before->second.shown != look.shown) {
            // A moved button dirties both places: the old one to uncover what lay beneath, the new
            // one to show it there. One that is hidden before and after adds nothing.
            if (before->second.shown)
                changed += before->second.place;
            if (look.shown)
                changed += look.place;
            if (before->second.shown && look.shown && before->second.place == look.place)
                changedInPlace.push_back(button);
            else
                allInPlace = false;
        }
        looks.emplace(button, look);
    }
    // A button that left the screen leaves its place.
    for (const auto& [button, look] : drawn) {
        // The key is only looked up here and never dereferenced, since the button may already be
        // destroyed.
        if (look.shown && looks.find(button) == looks.end()) {
            changed += look.place;
            allInPlace = false;
        }
    }
    drawn = std::move(looks);
    if (allStale) {
        changed = QRegion(frame.rect());
        allStale = false;
        allInPlace = false;
    }
    changed &= QRegion(frame.rect());
    // RedrawFromPieces() checks everything before it paints, so when it returns false the frame is
    // untouched and the full redraw can follow.
    if (!changed.isEmpty() && !(allInPlace && RedrawFromPieces(changedInPlace)))
        Redraw(changed);
    return changed;
}

void CMenuFrame::Paint(QPainter& painter)
{
    // Only the first paint is drawn straight: one that follows before the
    // frame is made makes it.
    if (paintedStraight || !frame.isNull() || screen.size().isEmpty()) {
        painter.drawImage(QPoint(0, 0), Current());
        return;
    }
    paintedStraight = true;
    platform::CommitWindowPicture(screen);
    // The window colour is read from the palette because fill is only set by Update(), which may
    // not have run yet.
    Draw(painter, QRegion(screen.rect()), background.BackgroundPicture(), screen.palette().color(QPalette::Window));
    if (!makeQueued) {
        makeQueued = true;
        // A zero timer runs after the paint that is under way has reached
        // the window system.
        QTimer::singleShot(0, &screen, [this] {
            // If another paint has made the frame in the meantime, this update finds nothing
            // changed and returns early.
            makeQueued = false;
            Update();
        });
    }
}

void CMenuFrame::Redraw(const QRegion& region)
{
    const BitmapSlot picture = background.BackgroundPicture();
    {
        QPainter painter(&frame);
        Draw(painter, region, picture, fill);
    }
    // The pieces must be copied before BackgroundDrawn(), after which the owner may let go of the
    // background.
    KeepPieces(picture);
    background.BackgroundDrawn();
    // The frame holds the buttons' looks now; their pictures are prepared
    // again when they next change.
    for (const CSkinButton* button : StackedButtons(screen)) {
        if (!button->isHidden() && region.intersects(button->geometry()))
            button->ReleasePreparedPictures();
    }
}

void CMenuFrame::KeepPieces(const BitmapSlot& picture)
{
    const bool screenCovered = CoversScreen(picture, screen);
    for (const CSkinButton* button : StackedButtons(screen)) {
        // Where the background leaves part of the screen open, a piece could lack the window
        // colour, so none is kept and changes there take the full redraw. The test also ensures
        // that picture is not null for the copy below.
        if (!screenCovered || !button->IsTextMode()) {
            pieces.erase(button);
            continue;
        }
        BackgroundPiece& piece = pieces[button];
        const QRect place = button->geometry() & screen.rect();
        // A piece is copied again only for a new background or a new place; a mere text change
        // reuses it.
        if (piece.generation != *backgroundShown || piece.place != place || piece.pixels.isNull()) {
            piece.generation = *backgroundShown;
            piece.place = place;
            piece.pixels = picture->copy(place);
        }
    }
}

bool CMenuFrame::RedrawFromPieces(const std::vector<const CSkinButton*>& changedInPlace)
{
    const std::vector<CSkinButton*> buttons = StackedButtons(screen);
    for (const CSkinButton* button : changedInPlace) {
        const auto piece = pieces.find(button);
        // Pieces are cut at the screen's edge, so a button that reaches beyond it never matches
        // its geometry here and is drawn the full way.
        if (piece == pieces.end() || piece->second.generation != *backgroundShown
            || piece->second.place != button->geometry())
            return false;
        // The piece stands for the background only where no other button
        // and no overlay is drawn.
        if (!overlay.isNull() && QRect(overlayAt, overlay.size()).intersects(piece->second.place))
            return false;
        // A neighbour above would be painted over and one below would be missing, so any overlap
        // counts, whatever the stacking.
        for (const CSkinButton* other : buttons) {
            if (other != button && !other->isHidden() && other->geometry().intersects(piece->second.place))
                return false;
        }
    }
    QPainter painter(&frame);
    for (const CSkinButton* button : changedInPlace) {
        const BackgroundPiece& piece = pieces[button];
        painter.save();
        // The clip is set before the translation because the place is in screen coordinates. The
        // background goes down first to wipe out the old text.
        painter.setClipRect(piece.place);
        painter.drawImage(piece.place.topLeft(), piece.pixels);
        painter.translate(piece.place.topLeft());
        // The corner is passed along because this picture starts at the button's corner, not at
        // the screen's as in Draw().
        button->Draw(painter, &piece.pixels, piece.place.topLeft());
        painter.restore();
    }
    return true;
}

void CMenuFrame::Draw(QPainter& painter, const QRegion& region, const BitmapSlot& picture, const QColor& window) const
{
    // A screen without a background shows none under its buttons either.
    static const QImage none;
    const QImage* under = picture ? picture.get() : &none;
    // The order is bottom to top: window colour, background, buttons, overlay. Everything stays
    // inside the region, so the rest of the frame keeps its pixels.
    painter.setClipRegion(region);
    if (!CoversScreen(picture, screen))
        painter.fillRect(screen.rect(), window);
    if (picture && !picture->isNull())
        painter.drawImage(QPoint(0, 0), *picture);
    for (const CSkinButton* button : StackedButtons(screen)) {
        const QRect place = button->geometry();
        if (button->isHidden() || !region.intersects(place))
            continue;
        painter.save();
        // IntersectClip keeps the region's clip in force; replacing it would let a button that is
        // only partly in the region paint over neighbours that are not redrawn.
        painter.setClipRect(place, Qt::IntersectClip);
        painter.translate(place.topLeft());
        button->Draw(painter, under);
        painter.restore();
    }
    if (!overlay.isNull() && region.intersects(QRect(overlayAt, overlay.size())))
        painter.drawImage(overlayAt, overlay);
}
