/*
 * Turns a width, a scale and two measured text heights into the rectangles of twelve month cells,
 * and finds the cell or day slot under a point from those same rectangles, so drawing and hit
 * testing agree. Grid::make fixes the sizes first; monthRect builds on them, and the day, weekday
 * and hit-test methods build on monthRect. The free functions deal with dates and counts instead:
 * a month's 42 days, its share of the year's counts, a day's fill strength and its tooltip ending.
 * Nothing is kept between calls.
 */
#include "views/year/YearLayout.h"

#include "core/L.h"

#include <algorithm>
#include <cmath>

namespace YearLayout {

int columns(double width)
{
    return width >= 760 ? 4 : 3;
}

double heat(int count)
{
    static constexpr double kLevels[] = {0, 0.16, 0.30, 0.44, 0.60};
    if (count <= 0)
        return 0;
    // Counts of 4 and more share the last level, which keeps the index inside the table: 3 gives
    // 0.44, 9 gives 0.60.
    return kLevels[count >= 4 ? 4 : count];
}

QList<Instant> monthGrid(Instant month, const AppCalendar& calendar)
{
    // Up to six days of the previous month can come first, so a month may need 6 + 31 = 37 slots;
    // five weeks would not hold it, six do.
    const Instant first = calendar.startOfWeek(calendar.startOfMonth(month));
    QList<Instant> days;
    days.reserve(42);
    // Each day at its own start: when the first day begins at 01:00 (midnight skipped), adding days to it
    // keeps 01:00, and the counts, keyed by start of day, would not be found.
    for (int i = 0; i < 42; ++i)
        days.append(calendar.startOfDay(calendar.add(CalUnit::Day, i, first)));
    return days;
}

QHash<Instant, int> monthCounts(const QHash<Instant, int>& yearCounts, Instant month, const AppCalendar& calendar)
{
    const Instant start = calendar.startOfMonth(month);
    // The end is exclusive: the first day of the next month is left out.
    const Instant end = calendar.startOfDay(calendar.add(CalUnit::Month, 1, start));
    QHash<Instant, int> out;
    for (auto it = yearCounts.begin(); it != yearCounts.end(); ++it)
        if (it.key() >= start && it.key() < end)
            out.insert(it.key(), it.value());
    return out;
}

QString dayTooltipTail(int count)
{
    const QString middle =
        count <= 0 ? L(QStringLiteral("、予定なし")) : L(QStringLiteral("、予定%@件"), QString::number(count));
    return middle + L(QStringLiteral("（ダブルクリックで日表示）"));
}

namespace {

constexpr double kPadX = 24;
constexpr double kPadY = 16;
constexpr double kColumnGap = 28;
constexpr double kRowGap = 20;
constexpr double kStackGap = 3;
constexpr int kMonths = 12;

} // namespace

Grid Grid::make(double width, double scale, double titleHeight, double weekdayHeight)
{
    Grid g;
    g.width = width;
    // Qualified because the plain name means the member inside Grid. At 800 points this gives 4
    // columns of (800 - 48 - 84) / 4 = 167 points.
    g.columns = YearLayout::columns(width);
    // Columns never shrink below 10 points, as narrow as the pane may get.
    g.columnWidth = std::max(10.0, (width - 2 * kPadX - kColumnGap * (g.columns - 1)) / g.columns);
    g.titleHeight = titleHeight;
    g.weekdayHeight = weekdayHeight;
    g.dayHeight = 24 * scale;
    return g;
}

double Grid::cellHeight() const
{
    return titleHeight + kStackGap + weekdayHeight + kStackGap + 6 * dayHeight;
}

double Grid::height() const
{
    // Rounds up: 4 columns give 15 / 4 = 3 rows, 3 columns give 14 / 3 = 4.
    const int rows = (kMonths + columns - 1) / columns;
    return 2 * kPadY + rows * cellHeight() + (rows - 1) * kRowGap;
}

QRectF Grid::monthRect(int index) const
{
    const int row = index / columns;
    const int column = index % columns;
    // The columns together are centred when the pane is too narrow for their minimum width.
    const double used = columns * columnWidth + (columns - 1) * kColumnGap;
    const double left = std::max(kPadX, (width - used) / 2);
    return {
        left + column * (columnWidth + kColumnGap), kPadY + row * (cellHeight() + kRowGap), columnWidth, cellHeight()};
}

QRectF Grid::weekdayRect(int index, int column) const
{
    const QRectF cell = monthRect(index);
    const double w = cell.width() / 7;
    return {cell.left() + column * w, cell.top() + titleHeight + kStackGap, w, weekdayHeight};
}

QRectF Grid::daySlot(int index, int slot) const
{
    const QRectF cell = monthRect(index);
    const double w = cell.width() / 7;
    const double top = cell.top() + titleHeight + kStackGap + weekdayHeight + kStackGap;
    // Slot 9 lies in column 2 of row 1.
    return {cell.left() + (slot % 7) * w, top + (slot / 7) * dayHeight, w, dayHeight};
}

int Grid::monthAt(QPointF p) const
{
    // A point in the gaps or the padding is in no cell and gives -1.
    for (int i = 0; i < kMonths; ++i) {
        if (monthRect(i).contains(p))
            return i;
    }
    return -1;
}

int Grid::slotAt(int index, QPointF p) const
{
    const QRectF first = daySlot(index, 0);
    const QRectF cell = monthRect(index);
    if (!cell.contains(p) || p.y() < first.top())
        return -1;
    // A point exactly on the right or bottom edge still counts as inside the cell and would give
    // column 7 or row 6; the clamps put it in the last one.
    const int column = std::clamp(static_cast<int>(std::floor((p.x() - cell.left()) / first.width())), 0, 6);
    const int row = std::clamp(static_cast<int>(std::floor((p.y() - first.top()) / dayHeight)), 0, 5);
    return row * 7 + column;
}

} // namespace YearLayout
