#include "tools/TaskList.h"

#include "toolkit/DialogListView.h"

#include <algorithm>
#include <set>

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

// The windows the list's items stand for, read once: an item's window is
// no plain field but the item's data.
std::set<platform::WindowId> ListedWindows(const CListCtrl& list)
{
    std::set<platform::WindowId> listed;
    for (int i = 0; i < list.GetItemCount(); ++i)
        listed.insert(list.GetItemData(i));
    return listed;
}

// A window the table takes, with the title it had when it was taken.
struct ShownWindow {
    platform::WindowId window;
    QString title;
};

// The windows a program shows, in the window system's order, at most
// kMaxWindows; the window system is asked about many windows at once.
std::vector<ShownWindow> ShownWindows(platform::WindowList& windows)
{
    std::vector<ShownWindow> shown;
    const std::vector<platform::WindowId> all = windows.TopLevelWindows();
    for (size_t begin = 0; begin < all.size() && shown.size() < kMaxWindows;) {
        // No more windows asked about than the table could still take.
        const size_t end = std::min(all.size(), begin + (kMaxWindows - shown.size()));
        const std::vector<platform::WindowId> batch(all.begin() + qsizetype(begin), all.begin() + qsizetype(end));
        std::vector<platform::WindowFacts> facts = windows.Facts(batch);
        for (size_t i = 0; i < batch.size() && i < facts.size(); ++i) {
            if (facts[i].visible && !facts[i].title.isEmpty() && !facts[i].desktop)
                shown.push_back({batch[i], std::move(facts[i].title)});
        }
        begin = end;
    }
    return shown;
}

void AddNewItems(CListCtrl& list, CImageList& images, int defaultImage, platform::WindowList& windows,
                 const std::vector<ShownWindow>& table)
{
    std::vector<const ShownWindow*> added;
    std::vector<platform::WindowId> addedIds;
    // A window the window system names twice is taken once.
    std::set<platform::WindowId> listed = ListedWindows(list);
    for (const ShownWindow& shown : table) {
        if (listed.insert(shown.window).second) {
            added.push_back(&shown);
            addedIds.push_back(shown.window);
        }
    }
    if (added.empty())
        return;
    const std::vector<QImage> icons = windows.Icons(addedIds, platform::kStandardIconSize);
    for (size_t i = 0; i < added.size(); ++i) {
        int image = defaultImage;
        if (i < icons.size() && !icons[i].isNull()) {
            const int index = images.Add(icons[i]);
            if (index >= 0)
                image = index;
        }
        // Appended after the items already there.
        const int at = list.InsertItem(list.GetItemCount(), added[i]->title.left(kMaxItemTitle), image);
        list.SetItemData(at, static_cast<quintptr>(added[i]->window));
    }
}

// Removes the first item whose window is not in the table; false when
// every item's window is.
bool RemoveFirstStale(CListCtrl& list, CImageList& images, int defaultImage, const std::vector<ShownWindow>& table)
{
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const platform::WindowId window = list.GetItemData(i);
        if (std::any_of(table.begin(), table.end(), [window](const ShownWindow& s) { return s.window == window; }))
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

void Refresh(CListCtrl& list, CImageList& images, int defaultImage, platform::WindowList& windows)
{
    const std::vector<ShownWindow> table = ShownWindows(windows);
    AddNewItems(list, images, defaultImage, windows, table);
    while (RemoveFirstStale(list, images, defaultImage, table)) {
    }
    if (FirstSelected(list) < 0)
        list.SetItemSelected(0, true);
}

// 0 serves as "no window", so callers can test the result directly.
platform::WindowId SelectedWindow(const CListCtrl& list)
{
    const int selected = FirstSelected(list);
    return selected < 0 ? 0 : list.GetItemData(selected);
}

} // namespace tasklist
