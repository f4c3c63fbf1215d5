/*
 * Checks the arithmetic that fills the month grid: how many lines fit in a row, how they are
 * shared between bars, timed events and the overflow text, and where bars and the expanded day's
 * panel go. The results build on each other: the fit limits the visible lanes, those decide what
 * each column hides, and the hidden count enters the cell's overflow. Most sizes are plain
 * numbers, while tests with dates fix the zone first.
 */
#include "views/month/MonthLayout.h"
#include "views/WeekLanes.h"

#include "ViewFixtures.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

using namespace MonthLayout;

TEST(MonthLayout, RowFitting)
{
    struct Case {
        const char* name;
        double rowH;
        bool quarter;
        double scale;
        int fit;
    };
    // The count is of whole lines below the header. A row too low for the header gives 0, not a
    // negative number, and a larger scale makes fewer lines fit in the same 100 points.
    const Case cases[] = {
        {"month, 100 pt", 100, false, 1.0, 3},
        {"quarter, 100 pt", 100, true, 1.0, 3},
        {"40 pt", 40, false, 1.0, 0},
        {"too small", 10, false, 1.0, 0},
        {"large text", 100, false, 1.2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit(c.rowH, headerHeight(c.quarter, c.scale), laneHeight(c.scale)), c.fit) << c.name;
    // When the lanes would fill all the lines, one line is held back for the overflow text: three
    // lines and three lanes leave two. Fewer lanes than that are kept as they are.
    EXPECT_EQ(visibleLanes(3, 3), 2);
    EXPECT_EQ(visibleLanes(3, 1), 1);
    EXPECT_EQ(visibleLanes(0, 4), 0);
}

TEST(MonthLayout, CellsCountWhatDoesNotFit)
{
    struct Case {
        const char* name;
        int fit, lanes, hidden, timed;
        int shown, overflow;
        bool inHeader;
        const char* text;
    };
    // The overflow is the hidden bars plus the timed events not shown. With three lines and one
    // lane, two lines remain: two events fill them, but of three events one is shown and the other
    // line says ほか2件. The word ほか is dropped when the day shows nothing else, and with no line at
    // all the count moves to the header.
    const Case cases[] = {
        {"nothing fits", 0, 0, 1, 2, 0, 3, true, "3件"},
        {"two events fit", 3, 1, 0, 2, 2, 0, false, ""},
        {"three events: one shown", 3, 1, 0, 3, 1, 2, false, "ほか2件"},
        {"hidden bar only", 3, 2, 1, 0, 0, 1, false, "ほか1件"},
        {"no lanes, no room but overflow", 1, 0, 0, 2, 0, 2, false, "2件"},
        {"empty day", 3, 0, 0, 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CellFit f = cellFit(c.fit, c.lanes, c.hidden, c.timed);
        EXPECT_EQ(f.shown, c.shown);
        EXPECT_EQ(f.overflow, c.overflow);
        // Without an overflow its place has no meaning, so it is not compared.
        if (c.overflow > 0) {
            EXPECT_EQ(f.overflowInHeader, c.inHeader);
        }
        EXPECT_EQ(f.overflowText, QString::fromUtf8(c.text));
    }
}

TEST(MonthLayout, ColumnLanesFollowTheBarsOverTheColumn)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    QList<Instant> days;
    for (int i = 0; i < 7; ++i)
        days.append(cal.date(2026, 6, 7 + i));
    // The row starts on 7 June, so "a" covers columns 2 to 4 while "b" and "c" both lie on column
    // 3. The three overlap there and need three lanes, of which two stay visible.
    const QList<EventInfo> events = {fx::allDay(cal, "a", 2026, 6, 9, 3),
                                     fx::allDay(cal, "b", 2026, 6, 10, 1),
                                     fx::allDay(cal, "c", 2026, 6, 10, 1)};
    const auto bars = WeekLanes::layout(days, events, {}, cal, std::nullopt, std::nullopt, true);
    const int visible = visibleLanes(3, WeekLanes::laneCount(bars));
    ASSERT_EQ(visible, 2);
    struct Case {
        int col;
        int lanes;
        int hidden;
    };
    // Column 3 has two visible lanes and one hidden bar. Columns 2 and 4 lie under "a" alone and
    // reserve one lane, which leaves more lines for timed events than the row's full lane count
    // would.
    const Case cases[] = {{0, 0, 0}, {2, 1, 0}, {3, 2, 1}, {4, 1, 0}, {6, 0, 0}};
    for (const Case& c : cases) {
        const ColumnLanes cl = columnLanes(bars, c.col, visible);
        EXPECT_EQ(cl.lanes, c.lanes) << c.col;
        EXPECT_EQ(cl.hidden.size(), c.hidden) << c.col;
    }
    // The expanded day lists every bar over the column, not the new-event preview.
    EXPECT_EQ(panelBars(bars, 3, std::nullopt).size(), 3);
    EXPECT_EQ(panelBars(bars, 3, QStringLiteral("b")).size(), 2);
    // The bar starts at column 2, so x is 200 + 4 and the width 300 - 8. The header puts it at y
    // 28, and 2 of the lane's 19 points stay free.
    EXPECT_EQ(barRect(bars[0], 100, 28, 19), QRectF(204, 28, 292, 17));
}

TEST(MonthLayout, DayAtMapsPointsToTheMarginedDays)
{
    const int count = 8 * 7; // six rows and two margin rows
    struct Case {
        const char* name;
        double x, y, offset;
        std::optional<int> index;
    };
    // The margin row above the grid shifts the indexes by seven: y 10 is visible row 0 and gives
    // index 7. The offset is subtracted first, so 10 - 50 falls in the margin row. Columns are
    // clamped, x 900 to column 6, but rows are not: y 700 would be index 56, past the last of 56
    // days.
    const Case cases[] = {
        {"first visible row", 50, 10, 0, 7},
        {"clamped column", 900, 10, 0, 13},
        {"above the grid: margin row", 50, -10, 0, 0},
        {"offset half a row down", 50, 10, 50, 0},
        {"beyond the last margin row", 50, 700, 0, std::nullopt},
        {"far above", 50, -150, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayAt(c.x, c.y, 100, 100, c.offset, count), c.index) << c.name;
    // A zero column width gives no day.
    EXPECT_EQ(dayAt(10, 10, 0, 100, 0, count), std::nullopt);
}

TEST(MonthLayout, TextsEdgesAndPanelDirection)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    // The first of a month carries the month's number, and other days show the day alone.
    EXPECT_EQ(dayNumber(cal.date(2026, 4, 1), cal), "4/1");
    EXPECT_EQ(dayNumber(cal.date(2026, 12, 1), cal), "12/1");
    EXPECT_EQ(dayNumber(cal.date(2026, 4, 9), cal), "9");
    // Full hours lose their minutes, on either side of the dash, and an end at 24:00 reads 0.
    EXPECT_EQ(shortRange(fx::timed(cal, "a", 2026, 4, 9, 9, 0, 10, 30), cal), "9-10:30");
    EXPECT_EQ(shortRange(fx::timed(cal, "b", 2026, 4, 9, 13, 15, 14, 0), cal), "13:15-14");
    EXPECT_EQ(shortRange(fx::timed(cal, "c", 2026, 4, 9, 23, 30, 24, 0), cal), "23:30-0");

    // The arguments are the day of the month and the column. Day 8 has a day of its own month
    // above it, so no top edge. Day 1 has an edge on its left, except in column 0, where no cell
    // precedes it.
    EXPECT_FALSE(monthEdge(8, 3).top);
    EXPECT_TRUE(monthEdge(1, 0).top);
    EXPECT_FALSE(monthEdge(1, 0).left);
    EXPECT_TRUE(monthEdge(1, 3).left);
    EXPECT_FALSE(monthEdge(5, 3).left);

    // The second argument is the number of rows from this one to the bottom. One row of 100 points
    // is too low for the panel, six rows are enough.
    EXPECT_TRUE(panelOpensUpward(100, 1, 28, 19, 5));
    EXPECT_FALSE(panelOpensUpward(100, 6, 28, 19, 5));
    // Five items need 28 + 95 + 14 = 137 points: the last row opens upward, the first downward.
    const QRectF cell(300, 500, 100, 100);
    // The panel itself is 129 tall, 8 less than the height used to choose the direction. Upward,
    // its bottom lies 2 above the cell's bottom at 600, so it starts at 469; downward, it starts
    // at the cell's top.
    EXPECT_EQ(panelRect(cell, 1, 28, 19, 5), QRectF(300, 600 - 2 - 129, 100, 129));
    EXPECT_EQ(panelRect(cell, 6, 28, 19, 5), QRectF(300, 500, 100, 129));
}
