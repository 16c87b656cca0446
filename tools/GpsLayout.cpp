#include "tools/GpsLayout.h"

#include <algorithm>

namespace gpslayout {

namespace {

// What a status too narrow for its place counts as: worse than any height.
constexpr int kTooNarrow = 1 << 20;

// The places with the window, the box and everything right of or below
// the text column moved by (dx, dy).
Places Grown(const Places& at, int dx, int dy)
{
    Places grown = at;
    grown.window += QSize(dx, dy);
    grown.box.adjust(0, 0, dx, dy);
    grown.status.setRight(at.status.right() + dx);
    grown.date.setRight(at.date.right() + dx);
    grown.time.setRight(at.time.right() + dx);
    grown.back.translate(dx, dy);
    // The radar stays beside the middle of the box.
    grown.radar.moveTop(at.radar.top() + dy / 2);
    return grown;
}

// The texts placed in the column of these places; returns how far the
// lowest of them reaches below the inside of the box (0: none); a text
// wider than its place does not fit at any height.
int PlaceTexts(Places& p, const Needs& needs, int boxInset)
{
    p.caption.setSize(p.caption.size().expandedTo(needs.caption));
    p.status.setLeft(std::max(p.status.left(), p.caption.right() + 1 + needs.gap));
    const QSize status = needs.statusSize(p.status.width());
    p.status.setHeight(std::max(p.status.height(), status.height()));
    p.date.setHeight(std::max(p.date.height(), needs.field.height()));
    p.time.moveTop(std::max(p.time.top(), p.date.bottom() + 1));
    p.time.setHeight(std::max(p.time.height(), needs.field.height()));
    const int lowest = std::max({p.caption.bottom(), p.status.bottom(), p.time.bottom()});
    const int below = std::max(0, lowest - (p.box.bottom() - boxInset));
    const bool tooNarrow = status.width() > p.status.width() || needs.field.width() > p.date.width();
    return tooNarrow ? std::max(below, kTooNarrow) : below;
}

} // namespace

Places LayOut(const Places& atTemplate, const Needs& needs)
{
    // The box keeps round its texts what the template leaves right of the status.
    const int boxInset = std::max(0, atTemplate.box.right() - atTemplate.status.right());
    const int widest = std::max(needs.widest, atTemplate.window.width());
    Places laid = atTemplate;
    int below = PlaceTexts(laid, needs, boxInset);
    // Wider, a few pixels at a time, while the status wraps into more lines
    // than the box holds.
    for (int dx = 1; below > 0 && atTemplate.window.width() + dx <= widest; ++dx) {
        Places wider = Grown(atTemplate, dx, 0);
        const int belowWider = PlaceTexts(wider, needs, boxInset);
        if (belowWider < below) {
            laid = wider;
            below = belowWider;
        }
    }
    if (below == 0 || below >= kTooNarrow)
        return laid;
    const int dx = laid.window.width() - atTemplate.window.width();
    Places higher = Grown(atTemplate, dx, below);
    PlaceTexts(higher, needs, boxInset);
    return higher;
}

} // namespace gpslayout
