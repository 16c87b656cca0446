/*
 * Keeps the icons of a list view in step with an image list that can change under it. Each item
 * stores its image index and a number under two data roles, and its icon is worked out from that
 * index. The image list emits changed with the first affected index, and the view then redraws the
 * items from that index on. Columns are only stored here and play no part in drawing.
 */
#include "toolkit/DialogListView.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>

namespace {
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
} // namespace

CImageList::CImageList(QSize size, QObject* parent) : QObject(parent), iconSize(size) {}

int CImageList::Add(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    // The aspect ratio is not kept: with icons of 48 by 48, a picture of 96 by 48 is squeezed to
    // half its width.
    images.push_back(picture.size() == iconSize
                         ? picture
                         : picture.scaled(iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Items may hold this index before its image exists; the signal makes them show it now.
    emit changed(GetImageCount() - 1);
    return GetImageCount() - 1;
}

bool CImageList::Remove(int index)
{
    if (index < 0 || index >= GetImageCount())
        return false;
    images.erase(images.begin() + index);
    // With five images, removing number 2 leaves an item holding 3 with the former image 4, and an
    // item holding 4 with none.
    emit changed(index);
    return true;
}

QImage CImageList::Image(int index) const
{
    return index >= 0 && index < GetImageCount() ? images[index] : QImage();
}

CListCtrl::CListCtrl(QWidget* parent) : QListWidget(parent) {}

void CListCtrl::SetImageList(CImageList* images)
{
    // This also drops the destroyed connection made below, as this is its context object;
    // otherwise the end of an old list would clear the pointer to the new one.
    if (imageList)
        disconnect(imageList, nullptr, this, nullptr);
    imageList = images;
    if (imageList) {
        setIconSize(imageList->IconSize());
        connect(imageList, &CImageList::changed, this, &CListCtrl::ShowImagesFrom);
        connect(imageList, &QObject::destroyed, this, [this] {
            // Cleared first: the CImageList part is already gone when destroyed arrives, so
            // ShowImage must not call into it.
            imageList = nullptr;
            ShowImagesFrom(0);
        });
    }
    ShowImagesFrom(0);
}

int CListCtrl::InsertColumn(int column, const QString& heading)
{
    if (column < 0)
        return -1;
    // A position past the end appends: with two columns, 9 becomes 2.
    const int at = qMin(column, static_cast<int>(columns.size()));
    columns.insert(columns.begin() + at, Column{heading, 0});
    return at;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return false;
    columns[column].width = width;
    return true;
}

int CListCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[column].width : 0;
}

QString CListCtrl::GetColumnHeading(int column) const
{
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[column].heading : QString();
}

int CListCtrl::ClientWidth() const
{
    return contentsRect().width();
}

int CListCtrl::InsertItem(int position, const QString& text, int image)
{
    const int at = qBound(0, position, count());
    auto* item = new QListWidgetItem(text);
    // Stored before ShowImage, which reads the index back from the item.
    item->setData(kImageRole, image);
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
    ShowImage(item);
    insertItem(at, item);
    return at;
}

bool CListCtrl::DeleteItem(int index)
{
    // A deleted item passes its selection on to no other item (the view
    // would select the next one).
    const QList<QListWidgetItem*> selectedBefore = selectedItems();
    QListWidgetItem* gone = takeItem(index);
    if (!gone)
        return false;
    // If only B of A, B and C was selected and the view moves on to C, C is missing from the
    // earlier selection and is deselected.
    for (QListWidgetItem* now : selectedItems()) {
        if (!selectedBefore.contains(now))
            now->setSelected(false);
    }
    // takeItem gives up the list's ownership, so the item is freed here.
    delete gone;
    return true;
}

void CListCtrl::DeleteAllItems()
{
    clear();
}

QString CListCtrl::GetItemText(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int CListCtrl::GetItemImage(int index) const
{
    const QListWidgetItem* it = item(index);
    // An item inserted with image -1 gives the same answer as a position without an item.
    return it ? it->data(kImageRole).toInt() : -1;
}

bool CListCtrl::SetItemImage(int index, int image)
{
    QListWidgetItem* it = item(index);
    if (!it)
        return false;
    it->setData(kImageRole, image);
    ShowImage(it);
    return true;
}

quintptr CListCtrl::GetItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? static_cast<quintptr>(it->data(kDataRole).toULongLong()) : 0;
}

bool CListCtrl::SetItemData(int index, quintptr data)
{
    QListWidgetItem* it = item(index);
    if (!it)
        return false;
    it->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

bool CListCtrl::SetItemSelected(int index, bool selected)
{
    QListWidgetItem* it = item(index);
    if (!it)
        return false;
    it->setSelected(selected);
    return true;
}

bool CListCtrl::IsItemSelected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void CListCtrl::ShowImage(QListWidgetItem* it) const
{
    // An index without an image gives a null picture, and the empty icon then replaces the one
    // shown before.
    const QImage picture = imageList ? imageList->Image(it->data(kImageRole).toInt()) : QImage();
    it->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

void CListCtrl::ShowImagesFrom(int fromIndex)
{
    // Only the items whose image is new or has moved are drawn again.
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(kImageRole).toInt() >= fromIndex)
            ShowImage(item(i));
    }
}

void CListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleTapped();
}
