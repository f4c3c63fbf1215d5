#include "shell/MiniPlacement.h"

#include <algorithm>

namespace {

constexpr int kEdge = 8;
constexpr int kGap = 4;
constexpr int kRight = 12;

} // namespace

QRect MiniPlacement::place(const std::optional<QRect>& item,
                           const std::optional<Screen>& itemScreen,
                           const std::optional<QRect>& mainFree)
{
    const int w = kSize.width();
    const int h = kSize.height();
    if (item && itemScreen && !item->isEmpty() && itemScreen->frame.intersects(*item)) {
        const QRect& vf = itemScreen->free;
        // The right limit wins on a screen narrower than the window.
        int x = std::max(item->left() + item->width() / 2 - w / 2, vf.left() + kEdge);
        x = std::min(vf.left() + vf.width() - w - kEdge, x);
        int y = item->top() + item->height() + kGap;
        // A panel at the bottom of the screen: the window opens upwards from the item.
        if (y + h > vf.top() + vf.height() && item->top() - kGap - h >= vf.top())
            y = item->top() - kGap - h;
        return QRect(x, y, w, h);
    }
    const QRect vf = mainFree.value_or(QRect(0, 0, 1440, 900));
    return QRect(vf.left() + vf.width() - w - kRight, vf.top() + kEdge, w, h);
}
