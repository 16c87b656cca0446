#pragma once
// The task manager's list of programs, kept as list items over the window
// system's top-level windows: which windows are taken, how a refresh adds
// the new ones and removes the ones that have gone (with their icons), and
// which window is selected. Plain functions over the list control and its
// image list; the dialog only calls them.
//
// An item's data is its window; an item's image is the window's own icon
// or the default one. Titles are read when an item is added and not
// updated afterwards.

#include "platform/WindowList.h"

#include <vector>

class CImageList;
class CListCtrl;

namespace tasklist {

// The window table holds no more windows than this; further ones wait.
constexpr size_t kMaxWindows = 256;
// Characters of a title kept for an item.
constexpr int kMaxItemTitle = 255;

// Brings the list up to date with the window system's windows that a
// program shows (visible, titled, and not the desktop; in the window
// system's order, at most kMaxWindows): new windows appended
// in table order, items of windows that have gone removed with their own
// icons, and the first item selected when none is.
void Refresh(CListCtrl& list, CImageList& images, int defaultImage, platform::WindowList& windows);

// The window of the first selected item; 0 when none is selected.
platform::WindowId SelectedWindow(const CListCtrl& list);

} // namespace tasklist
