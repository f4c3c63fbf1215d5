/*
 * Checks the conversions between time and points in the day and week grid, in both directions. One
 * half turns slots, bars and ranges into rectangles; the other turns pointer positions and
 * distances back into minutes, days and columns. The vertical scale is shared: midnight lies 9
 * points down and each hour adds the hour height, so minute 600 at 52 points is 529. Pointer input
 * is clamped and rounded before use, because a drag may leave the grid or yield values that are
 * not numbers.
 */
#include "views/timegrid/TimeGridGeometry.h"
#include "views/WeekLanes.h"

#include "ViewFixtures.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TimeGridGeometry;

TEST(TimeGridGeometry, GutterAndHourHeight)
{
    // The wider gutter adds 50 points.
    EXPECT_EQ(gutter(false), 56);
    EXPECT_EQ(gutter(true), 106);
    struct Case {
        std::optional<int> hours;
        double viewport;
        double expected;
    };
    // The 9 points above midnight come off the viewport first: (809 - 9) / 8 = 100. For 24 hours
    // in 300 points the result would be about 12 and is raised to 20. Without an hour count or a
    // viewport height the default is 52.
    const Case cases[] = {
        {std::nullopt, 600, 52},
        {10, 0, 52},
        {10, 529, 52},
        {24, 300, 20},
        {8, 809, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(hourHeight(c.hours, c.viewport), c.expected) << c.viewport;
    EXPECT_DOUBLE_EQ(columnWidth(756, 56, 7), 100);
    // 90 minutes are 78 points, plus the 9 above midnight.
    EXPECT_DOUBLE_EQ(minuteY(90, 52), 87);
}

TEST(TimeGridGeometry, BlockRectangles)
{
    struct Case {
        const char* name;
        DayLayout::Slot slot;
        int day;
        QRectF expected;
    };
    auto slot = [](int s, int e, int col, int cols) {
        DayLayout::Slot x;
        x.startMinute = s;
        x.endMinute = e;
        x.column = col;
        x.columns = cols;
        return x;
    };
    // A block starts 3 points into its column and 1 below its minute, and is 8 narrower and 2
    // shorter than its space: 56 + 3 = 59, 529 + 1 = 530, 52 - 2 = 50. The 15-minute slot would be
    // 11 tall and is raised to 18. Two columns share 92 points with a gap of 2, 45 each. With 94
    // columns such gaps alone would use up the width, so it is held at 1.
    const Case cases[] = {
        {"an hour alone", slot(600, 660, 0, 1), 0, QRectF(59, 530, 92, 50)},
        {"a five-minute block is 18 tall", slot(600, 615, 0, 1), 2, QRectF(259, 530, 92, 18)},
        {"second of two columns: 45 wide", slot(600, 660, 1, 2), 0, QRectF(59 + 47, 530, 45, 50)},
        // The grid ends at minuteY(1440) = 1257.
        {"23:50 rises to end at midnight", slot(1430, 1440, 0, 1), 0, QRectF(59, 1257 - 18, 92, 18)},
        {"23:00 to midnight stays", slot(1380, 1440, 0, 1), 0, QRectF(59, 1206, 92, 50)},
        {"one of 94 overlapping keeps a hairline", slot(600, 660, 93, 94), 0, QRectF(152, 530, 1, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blockRect(c.slot, c.day, 100, 56, 52), c.expected) << c.name;
    EXPECT_EQ(nowLine(1, 60, 100, 56, 52), QRectF(156, 60, 100, 2));
}

TEST(TimeGridGeometry, AllDayRowOverflowAndToggles)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    QList<Instant> days;
    for (int i = 0; i < 7; ++i)
        days.append(cal.date(2026, 6, 7 + i));
    QList<EventInfo> events;
    // All five events and the task fall on the first day, which makes six lanes there; the first
    // event alone runs on to the third day.
    for (int i = 0; i < 5; ++i)
        events.append(fx::allDay(cal, QStringLiteral("e%1").arg(i), 2026, 6, 7, i == 0 ? 3 : 1));
    const QList<TaskItem> tasks = {fx::task("t", cal.date(2026, 6, 7), "牛乳")};
    const auto bars = WeekLanes::layout(days, events, tasks, cal, std::nullopt, std::nullopt, false);

    // Three lanes stay and a fourth line holds the toggle, so the height is 22 * 4 + 4. The toggle
    // counts what is hidden and its help names it, with a prefix for tasks.
    const AllDayRow collapsed = allDayRow(bars, 7, 100, false, 1.0);
    EXPECT_EQ(collapsed.laneCount, 6);
    EXPECT_EQ(collapsed.shownLanes, 3);
    EXPECT_TRUE(collapsed.toggleRow);
    EXPECT_DOUBLE_EQ(collapsed.height, 22 * 4 + 4);
    ASSERT_EQ(collapsed.toggles.size(), 1);
    EXPECT_EQ(collapsed.toggles[0].column, 0);
    EXPECT_EQ(collapsed.toggles[0].label, QString::fromUtf8("ほか3件"));
    EXPECT_EQ(collapsed.toggles[0].help, QString::fromUtf8("e3\ne4\nタスク: 牛乳"));
    EXPECT_DOUBLE_EQ(collapsed.toggles[0].y, 22 * 3 + 3);

    const AllDayRow expanded = allDayRow(bars, 7, 100, true, 1.0);
    EXPECT_EQ(expanded.shownLanes, 6);
    // The toggle keeps a line of its own below the six lanes, so the row can be closed again.
    EXPECT_DOUBLE_EQ(expanded.height, 22 * 7 + 4);
    ASSERT_EQ(expanded.toggles.size(), 1);
    EXPECT_EQ(expanded.toggles[0].label, QString::fromUtf8("閉じる"));
    EXPECT_TRUE(expanded.toggles[0].help.isEmpty());

    const AllDayRow empty = allDayRow({}, 7, 100, false, 1.0);
    // An empty row keeps the height of one lane.
    EXPECT_DOUBLE_EQ(empty.height, 26);
    EXPECT_FALSE(empty.toggleRow);
    EXPECT_DOUBLE_EQ(allDayRow(bars, 7, 100, false, 1.2).laneHeight, 22 * 1.2);

    // Three columns of 100 less 2 on each side; the lane gives up 3 of its 22 points.
    EXPECT_EQ(allDayBarRect(bars[0], 100, 22), QRectF(2, 2, 296, 19));
    // Points outside the columns go to the nearest one, unlike in columnAt, which gives none.
    EXPECT_EQ(allDayColumnAt(-5, 100, 7), 0);
    EXPECT_EQ(allDayColumnAt(650, 100, 7), 6);
    EXPECT_EQ(allDayColumnAt(999, 100, 7), 6);
}

TEST(TimeGridGeometry, PointerArithmetic)
{
    // 20 points at 52 per hour are 23.1 minutes.
    EXPECT_EQ(minuteDelta(20, 52, false), 30);
    EXPECT_EQ(minuteDelta(20, 52, true), 23);
    EXPECT_EQ(minuteDelta(6, 52, false), 0);
    EXPECT_EQ(minuteDelta(-20, 52, false), -30);
    // No number, or one far past a day, never reaches the cast.
    EXPECT_EQ(minuteDelta(std::nan(""), 52, false), 0);
    EXPECT_EQ(minuteDelta(1e300, 52, true), 24 * 60);
    EXPECT_EQ(minuteDelta(-1e300, 52, false), -24 * 60);
    EXPECT_EQ(minuteDelta(20, 0, false), 0);
    // A chip due at 23:50 rises to end at midnight's line instead of being cut by the grid's end.
    EXPECT_DOUBLE_EQ(taskChipY(9 * 60, 52, 19), minuteY(9 * 60, 52) + 1);
    EXPECT_DOUBLE_EQ(taskChipY(23 * 60 + 50, 52, 19), minuteY(24 * 60, 52) - 19);
    struct DayCase {
        double dx;
        int from;
        int days;
        int expected;
    };
    // The distance is rounded to whole columns, a half away from zero, then limited so that the
    // target stays within the days: from column 2 of 7 the result lies between -2 and 4. A value
    // that is not a number moves nothing.
    const DayCase dayCases[] = {
        {40, 2, 7, 0},
        {50, 2, 7, 1},
        {-50, 2, 7, -1},
        {100, 6, 7, 0},
        {-900, 2, 7, -2},
        {300, 0, 1, 0},
        {1e300, 2, 7, 4},
        {-1e300, 2, 7, -2},
        {std::numeric_limits<double>::quiet_NaN(), 2, 7, 0},
    };
    for (const DayCase& c : dayCases)
        EXPECT_EQ(dayDelta(c.dx, 100, c.from, c.days), c.expected) << c.dx << " from " << c.from;

    auto y = [](int h, int m) { return minuteY(h * 60 + m, 52); };
    struct RangeCase {
        const char* name;
        double startY;
        double currentY;
        int from;
        int to;
    };
    // The start is rounded down to a quarter hour. The other end is rounded away from it, up for a
    // drag downward (10:09 to 10:15) and down for one upward (9:20 to 9:15), and it stops at
    // midnight. In an upward drag "to" is smaller than "from", and near the top both can be 0.
    const RangeCase ranges[] = {
        {"10:07 down to 10:09", y(10, 7), y(10, 9), 600, 615},
        {"10:07 up to 9:20", y(10, 7), y(9, 20), 600, 555},
        {"past the bottom", y(23, 10), 5000, 1380, 1440},
        {"up in the first quarter hour", y(0, 5), y(0, 1), 0, 0},
    };
    for (const RangeCase& r : ranges) {
        const NewRange got = dragCreateRange(r.startY, r.currentY, 52);
        EXPECT_EQ(got.from, r.from) << r.name;
        EXPECT_EQ(got.to, r.to) << r.name;
    }
    // The text puts the earlier time first, whichever way the drag went.
    EXPECT_EQ(newRangeText({600, 555}, QStringLiteral("〜")), QString::fromUtf8("9:15〜10:00"));
    // 90 minutes are 78 points, less 2. The preview is 94 wide, 2 more than a lone block.
    EXPECT_EQ(newRangeRect({600, 690}, 1, 100, 56, 52), QRectF(159, 530, 94, 76));
    // The click goes down to the half hour, 9:40 to 9:30. The latest start is 23:00, which leaves
    // an hour before midnight, so 23:50 does not give 23:30.
    EXPECT_EQ(doubleClickMinute(y(9, 40), 52), 570);
    EXPECT_EQ(doubleClickMinute(y(23, 50), 52), 1380);
    EXPECT_EQ(doubleClickMinute(0, 52), 0);
    EXPECT_EQ(gridMinute(-100, Rounding::Down, 52), 0);

    DayLayout::Slot s;
    s.startMinute = 600;
    s.endMinute = 660;
    // The 60 minutes grow to 90, and 78 - 2 = 76. Shrinking stops at a quarter hour: at 100 points
    // per hour that is 25 - 2 = 23, while at 52 it would be 11 and the minimum of 18 takes over.
    EXPECT_DOUBLE_EQ(resizePreviewHeight(s, 30, 52), 76);
    EXPECT_DOUBLE_EQ(resizePreviewHeight(s, -120, 52), 18);
    EXPECT_DOUBLE_EQ(resizePreviewHeight(s, -120, 100), 23);
}

TEST(TimeGridGeometry, MovesAcrossDaylightSavingKeepTheClockTime)
{
    ZoneGuard zone("America/New_York");
    const AppCalendar cal(1);
    const EventInfo e = fx::timed(cal, "e", 2026, 3, 7, 9, 0, 10, 0);
    // One day and 30 minutes are meant on the clock, so 9:00 becomes 9:30 on the 8th. A fixed 24.5
    // hours would end at 10:30.
    const auto delta = moveDelta(e, 1, 30, cal);
    ASSERT_TRUE(delta);
    EXPECT_DOUBLE_EQ(*delta, 23 * 3600 + 1800); // the night of 8 March is an hour short
    EXPECT_EQ(cal.parts(e.start.addSecs(*delta)).hour, 9);
}

TEST(TimeGridGeometry, ColumnUnderAPoint)
{
    struct Case {
        double x;
        std::optional<int> column;
    };
    // Seven columns of 100 after a 56-point gutter.
    const Case cases[] = {
        {0, std::nullopt}, {55.9, std::nullopt}, {56, 0}, {155.9, 0}, {156, 1}, {755.9, 6}, {756, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(columnAt(c.x, 56, 100, 7), c.column);
    }
    EXPECT_EQ(columnAt(100, 56, 0, 7), std::nullopt) << "no width, no column";
}
