#include "views/year/YearLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(YearGrid, CellsAndSlotsFollowTheColumnsAndTheScale)
{
    struct Case {
        double width;
        double scale;
        int columns;
        double columnWidth;
        QRectF lastMonth;
    };
    // Title line 24, weekday row 18: a cell is 24 + 3 + 18 + 3 + 6 × 24·scale high.
    const Case cases[] = {
        {1000, 1.0, 4, (1000 - 48 - 3 * 28) / 4.0, {24 + 3 * (217 + 28), 16 + 2 * (192 + 20), 217, 192}},
        {759, 1.0, 3, (759 - 48 - 2 * 28) / 3.0, {24 + 2 * (218.333333 + 28), 16 + 3 * (192 + 20), 218.333333, 192}},
        {1000, 1.2, 4, 217, {24 + 3 * (217 + 28), 16 + 2 * (220.8 + 20), 217, 220.8}},
    };
    for (const Case& c : cases) {
        const auto g = YearLayout::Grid::make(c.width, c.scale, 24, 18);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_NEAR(g.columnWidth, c.columnWidth, 1e-6);
        const QRectF last = g.monthRect(11);
        EXPECT_NEAR(last.left(), c.lastMonth.left(), 1e-3);
        EXPECT_NEAR(last.top(), c.lastMonth.top(), 1e-3);
        EXPECT_NEAR(last.height(), c.lastMonth.height(), 1e-6);
        const int rows = 12 / c.columns;
        EXPECT_NEAR(g.height(), 32 + rows * last.height() + (rows - 1) * 20, 1e-6);
    }
}

TEST(YearGrid, PointsFindTheirMonthAndSlot)
{
    const auto g = YearLayout::Grid::make(1000, 1.0, 24, 18);
    // Month 6 (July) is the third cell of the second row; its slot 9 is the third day of the second week.
    const QRectF slot = g.daySlot(6, 9);
    EXPECT_EQ(g.monthAt(slot.center()), 6);
    EXPECT_EQ(g.slotAt(6, slot.center()), 9);
    EXPECT_NEAR(slot.height(), 24, 1e-9);
    EXPECT_NEAR(slot.width(), g.columnWidth / 7, 1e-9);
    // Above the week rows (the name and the weekday row) there is no slot; between cells no month.
    EXPECT_EQ(g.slotAt(6, g.weekdayRect(6, 2).center()), -1);
    EXPECT_EQ(g.monthAt(QPointF(g.monthRect(6).right() + 14, slot.center().y())), -1);
    EXPECT_EQ(g.monthAt(QPointF(5, 5)), -1);
}

} // namespace
