#pragma once
// The list view of the templates' "listview" kind, with an image list for
// its large icons. Items carry a text, an image index into the image list
// and a number of the screen's own (item data); they are addressed by their
// position, as the screens walk them. With the template style "icon" the
// view shows large icons with their texts below; otherwise a plain list.
//
// Removing an image moves the later images down by one; the items keep the
// indices they hold, so a screen that removes an image renumbers its items
// itself. An item whose index names no image shows none.

#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QSize>
#include <QString>
#include <vector>

class CImageList : public QObject {
    Q_OBJECT
public:
    explicit CImageList(QSize iconSize, QObject* parent = nullptr);

    QSize IconSize() const { return iconSize; }
    // Appends a picture, scaled to the icon size; its index, or -1 for a
    // null picture.
    int Add(const QImage& picture);
    // Removes one image; false for an index without one.
    bool Remove(int index);
    int GetImageCount() const { return static_cast<int>(images.size()); }
    // A null image for an index without one.
    QImage Image(int index) const;

signals:
    // The images from this index on are new or have moved.
    void changed(int fromIndex);

private:
    QSize iconSize;
    std::vector<QImage> images;
};

class CListCtrl : public QListWidget {
    Q_OBJECT
public:
    explicit CListCtrl(QWidget* parent = nullptr);

    // The images of the large icons; not owned, and forgotten when it is
    // destroyed first.
    void SetImageList(CImageList* images);
    CImageList* GetImageList() const { return imageList; }

    // Columns: a heading and a width each (a large-icon view shows neither).
    int InsertColumn(int column, const QString& heading);
    bool SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    QString GetColumnHeading(int column) const;
    // The width inside the frame.
    int ClientWidth() const;

    // Inserts an item at a position (beyond the end: appended); its index.
    int InsertItem(int position, const QString& text, int image);
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return count(); }
    QString GetItemText(int index) const;
    int GetItemImage(int index) const;
    bool SetItemImage(int index, int image);
    quintptr GetItemData(int index) const;
    bool SetItemData(int index, quintptr data);
    bool SetItemSelected(int index, bool selected);
    bool IsItemSelected(int index) const;

signals:
    // A double tap anywhere on the list, on an item or not.
    void doubleTapped();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Column {
        QString heading;
        int width = 0;
    };
    void ShowImage(QListWidgetItem* item) const;
    void ShowImagesFrom(int fromIndex);

    CImageList* imageList = nullptr;
    std::vector<Column> columns;
};
