/*
 * Runs the bubble geometry over a table of labels, checking when cut-off text gets a bubble and
 * how the bubble's size and left edge follow from the text, the inset and the layer width.
 */
#include "kit/HoverTipGeometry.h"

#include <gtest/gtest.h>

TEST(HoverTipGeometry, ShowsOnlyCutOffTextAndPlacesTheBubble)
{
    using namespace HoverTipGeometry;
    struct Case {
        const char* name;
        QRectF label;
        double textWidth;
        double fontSize;
        double inset;
        double layerWidth;
        std::optional<QRectF> bubble;
    };
    // With inset 6 a label 120 wide has 108 for its text: 107.6 counts as 108 and fits, 108.7
    // counts as 109 and gives a bubble 109 + 2 * 6 = 121 wide.
    const Case cases[] = {
        {"fits: 108 <= 108.5", {100, 50, 120, 20}, 107.6, 13, 6, 800, std::nullopt},
        {"cut off: 109 > 108.5", {100, 50, 120, 20}, 108.7, 13, 6, 800, QRectF(100, 50, 121, 20)},
        {"inset 0: margin 4, starts 4 left", {100, 50, 50, 14}, 80, 13, 0, 800, QRectF(96, 50 - 2.5, 88, 19)},
        {"inset 7: starts at the label", {100, 50, 50, 24}, 80, 13, 7, 800, QRectF(100, 50, 94, 24)},
        {"near the right edge", {700, 50, 90, 20}, 150, 13, 6, 800, QRectF(800 - 162 - 4, 50, 162, 20)},
        {"wider than the layer", {10, 50, 90, 20}, 900, 13, 6, 800, QRectF(4, 50, 912, 20)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bubble(c.label, c.textWidth, c.fontSize, c.inset, c.layerWidth), c.bubble) << c.name;
}
