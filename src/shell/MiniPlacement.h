#pragma once

#include <QRect>
#include <QSize>
#include <optional>

/// Where the mini window opens, in screen coordinates (y grows downwards). The window is centred under the tray
/// item and kept 8 points inside the screen's free area, its top 4 points below the item; a panel along the
/// bottom of the screen has its item's window opened above the item instead. Without an item on a screen it
/// sits in the top-right corner of the main screen's free area (12 points from the right, 8 from the top), and
/// with no screen at all in that corner of a 1440 × 900 area at the origin.
namespace MiniPlacement {

inline constexpr QSize kSize{340, 620};

/// A screen: its whole area and the part that panels leave free.
struct Screen {
    QRect frame;
    QRect free;
};

/// `item`: the tray item's rectangle, when the tray tells it; `itemScreen`: the screen that holds the item;
/// `mainFree`: the free area of the main screen, when there is one.
QRect place(const std::optional<QRect>& item,
            const std::optional<Screen>& itemScreen,
            const std::optional<QRect>& mainFree);

} // namespace MiniPlacement
