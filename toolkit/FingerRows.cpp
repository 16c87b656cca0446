#include "toolkit/FingerRows.h"

#include <algorithm>

namespace platform {

namespace {

QSize NeededSize(const RowItem& item, int touch)
{
    QSize least = item.content.expandedTo(item.rect.size());
    switch (item.need) {
    case RowItem::Need::Tap: return least.expandedTo(QSize(touch, touch));
    case RowItem::Need::Pair: return least.expandedTo(QSize(2 * touch, touch));
    case RowItem::Need::Text:
    case RowItem::Need::Fixed: break;
    }
    return least;
}

// Items whose rectangles share most of their height stand in one row.
std::vector<std::vector<const RowItem*>> Rows(const std::vector<RowItem>& items)
{
    std::vector<const RowItem*> byTop;
    for (const RowItem& item : items)
        byTop.push_back(&item);
    std::stable_sort(byTop.begin(), byTop.end(), [](const RowItem* a, const RowItem* b) { return a->rect.top() < b->rect.top(); });
    std::vector<std::vector<const RowItem*>> rows;
    int rowTop = 0;
    int rowBottom = 0;
    for (const RowItem* item : byTop) {
        const int overlap = std::min(rowBottom, item->rect.bottom() + 1) - std::max(rowTop, item->rect.top());
        const int smaller = std::min(rowBottom - rowTop, item->rect.height());
        if (rows.empty() || 2 * overlap < smaller) {
            rows.push_back({});
            rowTop = item->rect.top();
            rowBottom = item->rect.bottom() + 1;
        }
        rows.back().push_back(item);
        rowBottom = std::max(rowBottom, item->rect.bottom() + 1);
    }
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const RowItem* a, const RowItem* b) { return a->rect.left() < b->rect.left(); });
    return rows;
}

// The least space kept between two controls: the template's own where it
// is smaller than the gap.
int Spacing(int before, int after, int gap)
{
    return std::clamp(after - before, 0, gap);
}

} // namespace

namespace {

// With columns, a control pushed right pushes what stands right of it in
// every row; without, only in its own.
RowLayout LayOutOnce(const std::vector<RowItem>& items, QSize size, int touch, int gap, bool columns)
{
    RowLayout out;
    if (items.empty()) {
        out.size = size;
        return out;
    }
    const auto rows = Rows(items);
    std::map<const RowItem*, QSize> needed;
    for (const RowItem& item : items)
        needed[&item] = NeededSize(item, touch);

    // Across: one shift for every left edge of the template, never less
    // than for an edge left of it, so columns stay columns.
    std::map<const RowItem*, const RowItem*> leftNeighbour;
    for (const auto& row : rows)
        for (size_t i = 1; i < row.size(); ++i)
            leftNeighbour[row[i]] = row[i - 1];
    std::vector<const RowItem*> byLeft;
    for (const RowItem& item : items)
        byLeft.push_back(&item);
    std::stable_sort(byLeft.begin(), byLeft.end(), [](const RowItem* a, const RowItem* b) { return a->rect.left() < b->rect.left(); });
    std::map<const RowItem*, int> left;
    std::map<const RowItem*, int> rowShift; // what its own row pushes it by
    int shift = 0;
    int rightmost = 0;
    int templateRight = 0;
    // Controls that share a left edge take one shift, found before any of
    // them is placed.
    for (size_t first = 0; first < byLeft.size();) {
        size_t end = first;
        while (end < byLeft.size() && byLeft[end]->rect.left() == byLeft[first]->rect.left())
            ++end;
        for (size_t i = first; i < end; ++i) {
            const RowItem* item = byLeft[i];
            const auto found = leftNeighbour.find(item);
            int own = 0;
            if (found != leftNeighbour.end()) {
                const RowItem* a = found->second;
                const int after = left[a] + needed[a].width() + Spacing(a->rect.right() + 1, item->rect.left(), gap);
                own = std::max(rowShift[a], after - item->rect.left());
            }
            rowShift[item] = own;
            shift = std::max(shift, own);
        }
        for (size_t i = first; i < end; ++i) {
            const RowItem* item = byLeft[i];
            left[item] = item->rect.left() + (columns ? shift : rowShift[item]);
            rightmost = std::max(rightmost, left[item] + needed[item].width());
            templateRight = std::max(templateRight, item->rect.right() + 1);
        }
        first = end;
    }

    // Down: each row as high as its tallest need, below the row above it.
    int previousBottom = 0;
    int previousTemplateBottom = 0;
    int templateBottom = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        int top = rows[r].front()->rect.top();
        int bottom = 0;
        int height = 0;
        for (const RowItem* item : rows[r]) {
            top = std::min(top, item->rect.top());
            bottom = std::max(bottom, item->rect.bottom() + 1);
            height = std::max(height, needed[item].height());
        }
        height = std::max(height, bottom - top);
        const int placed = r == 0 ? top : std::max(top, previousBottom + Spacing(previousTemplateBottom, top, gap));
        for (const RowItem* item : rows[r]) {
            const QSize s = needed[item];
            // A control keeps its place in the row's height, centred when it grew.
            const int y = s.height() == item->rect.height() && height == bottom - top
                              ? placed + item->rect.top() - top
                              : placed + (height - s.height()) / 2;
            out.rects[item->id] = QRect(QPoint(left[item], y), s);
        }
        previousBottom = placed + height;
        previousTemplateBottom = bottom;
        templateBottom = std::max(templateBottom, bottom);
    }
    out.size = QSize(rightmost + std::max(0, size.width() - templateRight),
                     previousBottom + std::max(0, size.height() - templateBottom));
    return out;
}

} // namespace

// Each control that follows another moved right after it, in its row.
std::vector<RowItem> Joined(std::vector<RowItem> items, int gap)
{
    std::map<int, const RowItem*> byId;
    for (const RowItem& item : items)
        byId[item.id] = &item;
    // In the order of the chain, whatever the order of the list: a control
    // moves once the one it follows has.
    for (size_t pass = 0; pass < items.size(); ++pass) {
        bool moved = false;
        for (RowItem& item : items) {
            auto found = byId.find(item.follows);
            if (item.follows == 0 || found == byId.end() || found->second == &item)
                continue;
            const QRect& before = found->second->rect;
            const QPoint place(before.right() + 1 + gap, before.top() + (before.height() - item.rect.height()) / 2);
            if (item.rect.topLeft() != place) {
                item.rect.moveTopLeft(place);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return items;
}

RowLayout LayOutInRows(const std::vector<RowItem>& given, QSize size, int touch, int gap, QSize room)
{
    const std::vector<RowItem> items = Joined(given, gap);
    // Too large for the room: the template's places drawn closer together,
    // each way on its own, until what the controls need fits.
    double across = 1.0;
    double down = 1.0;
    RowLayout laid = LayOutOnce(items, size, touch, gap, true);
    // Columns first; too wide for the room, each row on its own.
    bool columns = room.isEmpty() || laid.size.width() <= room.width();
    if (!columns)
        laid = LayOutOnce(items, size, touch, gap, false);
    for (int tries = 0; tries < 40 && !room.isEmpty(); ++tries) {
        const bool wide = laid.size.width() > room.width();
        const bool tall = laid.size.height() > room.height();
        if (!wide && !tall)
            break;
        across *= wide ? 0.95 : 1.0;
        down *= tall ? 0.95 : 1.0;
        std::vector<RowItem> closer = items;
        for (RowItem& item : closer) {
            const QRect& r = item.rect;
            item.rect = QRect(int(r.left() * across), int(r.top() * down), std::max(1, int(r.width() * across)),
                              std::max(1, int(r.height() * down)));
        }
        laid = LayOutOnce(closer, QSize(int(size.width() * across), int(size.height() * down)), touch, gap, columns);
    }
    return laid;
}

} // namespace platform
