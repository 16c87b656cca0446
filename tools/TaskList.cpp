#include "tools/TaskList.h"

#include "toolkit/DialogListView.h"

#include <algorithm>

namespace tasklist {

namespace {

int FirstSelected(const CListCtrl& list)
{
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.IsItemSelected(i))
            return i;
    }
    return -1;
}

int FindItem(const CListCtrl& list, platform::WindowId window)
{
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.GetItemData(i) == window)
            return i;
    }
    return -1;
}

void AddNewItems(CListCtrl& list, CImageList& images, int defaultImage, platform::WindowList& windows,
                 const std::vector<platform::WindowId>& table)
{
    for (platform::WindowId window : table) {
        if (FindItem(list, window) >= 0)
            continue;
        const QString title = windows.Title(window).left(kMaxItemTitle);
        int image = defaultImage;
        const QImage icon = windows.Icon(window, platform::kStandardIconSize);
        if (!icon.isNull()) {
            const int added = images.Add(icon);
            if (added >= 0)
                image = added;
        }
        // Appended after the items already there.
        const int at = list.InsertItem(list.GetItemCount(), title, image);
        list.SetItemData(at, static_cast<quintptr>(window));
    }
}

// Removes the first item whose window is not in the table; false when
// every item's window is.
bool RemoveFirstStale(CListCtrl& list, CImageList& images, int defaultImage,
                      const std::vector<platform::WindowId>& table)
{
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const platform::WindowId window = list.GetItemData(i);
        if (std::find(table.begin(), table.end(), window) != table.end())
            continue;
        const int image = list.GetItemImage(i);
        list.DeleteItem(i);
        if (image != defaultImage && images.Remove(image)) {
            // The later images moved down by one: so do the items' indices.
            for (int j = 0; j < list.GetItemCount(); ++j) {
                const int other = list.GetItemImage(j);
                if (other >= image)
                    list.SetItemImage(j, other - 1);
            }
        }
        return true;
    }
    return false;
}

} // namespace

std::vector<platform::WindowId> CollectWindows(platform::WindowList& windows)
{
    std::vector<platform::WindowId> table;
    for (platform::WindowId window : windows.TopLevelWindows()) {
        if (table.size() == kMaxWindows)
            break;
        if (windows.IsVisible(window) && !windows.Title(window).isEmpty() && !windows.IsDesktop(window))
            table.push_back(window);
    }
    return table;
}

void Refresh(CListCtrl& list, CImageList& images, int defaultImage, platform::WindowList& windows)
{
    const std::vector<platform::WindowId> table = CollectWindows(windows);
    AddNewItems(list, images, defaultImage, windows, table);
    while (RemoveFirstStale(list, images, defaultImage, table)) {
    }
    if (FirstSelected(list) < 0)
        list.SetItemSelected(0, true);
}

platform::WindowId SelectedWindow(const CListCtrl& list)
{
    const int selected = FirstSelected(list);
    return selected < 0 ? 0 : list.GetItemData(selected);
}

} // namespace tasklist
