/*
 * Converts between time and pixels for the day and week grid, without keeping any state. Grid x
 * values count from the widget's left edge with the gutter included, while the all-day functions
 * count from the start of the day area. Grid y values include the inset above the first hour line:
 * minuteY adds it and gridMinute takes it off again. Distances, as in minuteDelta and dayDelta,
 * carry no offset.
 */
#include "views/timegrid/TimeGridGeometry.h"

#include "core/L.h"

#include <algorithm>
#include <cmath>

namespace TimeGridGeometry {

double gutter(bool secondZoneKnown)
{
    return secondZoneKnown ? 56 + kZoneW : 56;
}

double hourHeight(std::optional<int> visibleHours, double viewportH)
{
    if (!visibleHours || *visibleHours <= 0 || viewportH <= 0)
        return kDefaultHourHeight;
    // A viewport of 729 with 12 visible hours gives (729 - 9) / 12 = 60.
    return std::max((viewportH - kLineInset) / *visibleHours, 20.0);
}

double columnWidth(double viewWidth, double gutter, int dayCount)
{
    return dayCount > 0 ? (viewWidth - gutter) / dayCount : 0;
}

std::optional<int> columnAt(double x, double gutter, double colW, int dayCount)
{
    // The gutter test has to come before the cast: truncation toward zero would put an x just left
    // of the days into column 0.
    if (colW <= 0 || x < gutter)
        return std::nullopt;
    const int i = static_cast<int>((x - gutter) / colW);
    if (i < 0 || i >= dayCount)
        return std::nullopt;
    return i;
}

double minuteY(double minute, double hourH)
{
    return minute / 60.0 * hourH + kLineInset;
}

QRectF blockRect(const DayLayout::Slot& slot, int dayIndex, double colW, double gutter, double hourH)
{
    // A column 106 wide with two lanes gives lanes of 50; the second block starts 53 from the
    // column's edge and is 48 wide.
    const double laneW = (colW - 6) / std::max(slot.columns, 1);
    // At hour height 52 a quarter hour would be 11 tall and is raised to 18. Starting at 23:45,
    // its top then moves up from 1245 to 1239.
    const double h = std::max((slot.endMinute - slot.startMinute) / 60.0 * hourH - 2, kMinBlockHeight);
    // A short block late in the day would reach past midnight's line and be cut by the grid's end; it rises
    // just enough to end there.
    const double top = std::min(minuteY(slot.startMinute, hourH) + 1, minuteY(24 * 60, hourH) - h);
    // Past fifty-odd overlapping events a lane is narrower than the gap between blocks: each block keeps a
    // hairline rather than a width below zero, which would leave the whole crowd of events undrawn.
    return QRectF(gutter + colW * dayIndex + 3 + laneW * slot.column, top, std::max(laneW - 2, 1.0), h);
}

QRectF nowLine(int dayIndex, int minuteOfDay, double colW, double gutter, double hourH)
{
    return QRectF(gutter + colW * dayIndex, minuteY(minuteOfDay, hourH) - 1, colW, 2);
}

double taskChipY(int minuteOfDay, double hourH, double chipHeight)
{
    // Like a short block, a chip due late in the evening rises so the grid's end does not cut it.
    return std::min(minuteY(minuteOfDay, hourH) + 1, minuteY(24 * 60, hourH) - chipHeight);
}

double allDayLaneHeight(double scale)
{
    return 22 * scale;
}

AllDayRow allDayRow(const QList<WeekBar>& bars, int dayCount, double colW, bool expanded, double scale)
{
    AllDayRow row;
    row.laneHeight = allDayLaneHeight(scale);
    // The highest lane counts, not the number of bars, so an empty lane in between still takes its
    // height.
    for (const WeekBar& b : bars)
        row.laneCount = std::max(row.laneCount, b.lane + 1);
    row.shownLanes = expanded ? row.laneCount : std::min(kAllDayLimit, row.laneCount);
    bool anyHidden = false;
    for (int c = 0; c < dayCount; ++c) {
        QList<int> hidden;
        for (int i = 0; i < bars.size(); ++i)
            if (bars[i].covers(c) && bars[i].lane >= row.shownLanes)
                hidden.append(i);
        anyHidden = anyHidden || !hidden.isEmpty();
        row.hidden.append(hidden);
    }
    // Expanded, no bar is hidden, so the closing label needs its own reason to get a row.
    const bool closeNeeded = expanded && row.laneCount > kAllDayLimit;
    row.toggleRow = anyHidden || closeNeeded;
    const int rows = row.shownLanes + (row.toggleRow ? 1 : 0);
    // At scale 1, five lanes take 3 + 1 rows and 92 collapsed, 5 + 1 rows and 136 expanded. With
    // no bars the minimum of 26 applies.
    row.height = std::max(row.laneHeight * rows + 4, 26.0);
    for (int c = 0; c < dayCount; ++c) {
        const QList<int>& hidden = row.hidden[c];
        // Collapsed, each column with hidden bars gets a label; expanded, only the first column
        // gets one, which closes the row.
        if (hidden.isEmpty() && !(c == 0 && closeNeeded))
            continue;
        AllDayToggle t;
        t.column = c;
        if (expanded) {
            t.label = L(QStringLiteral("閉じる"));
        } else {
            t.label = L(QStringLiteral("ほか%@件"), QString::number(hidden.size()));
            QStringList titles;
            for (int i : hidden)
                titles.append(bars[i].item.title());
            t.help = titles.join(QLatin1Char('\n'));
        }
        t.x = colW * c + 2;
        t.y = row.laneHeight * row.shownLanes + 3;
        row.toggles.append(t);
    }
    return row;
}

QRectF allDayBarRect(const WeekBar& bar, double colW, double laneHeight)
{
    // endCol is inclusive: columns 1 to 3 at width 100 give x 102 and width 296.
    return QRectF(
        colW * bar.startCol + 2, laneHeight * bar.lane + 2, colW * (bar.endCol - bar.startCol + 1) - 4, laneHeight - 3);
}

int allDayColumnAt(double x, double colW, int dayCount)
{
    // Also keeps the upper bound of the clamp below from dropping under 0, which std::clamp does
    // not allow.
    if (dayCount <= 0 || colW <= 0)
        return 0;
    return std::clamp(static_cast<int>(x / colW), 0, dayCount - 1);
}

int gridMinute(double y, Rounding rounding, double hourH)
{
    // At hour height 52, y 85 is about 5.85 quarter hours: Down gives 75 and Nearest 90.
    const double q = (y - kLineInset) / hourH * 60.0 / 15.0;
    const double r = rounding == Rounding::Down ? std::floor(q) : std::round(q);
    return static_cast<int>(std::clamp(r * 15.0, 0.0, 1440.0));
}

int minuteDelta(double dy, double hourH, bool fine)
{
    // At hour height 52, a distance of 60 is 69.2 minutes: 75 in quarter-hour steps, 69 in fine
    // ones.
    const int step = fine ? 1 : kSnapMinutes;
    // A pointer moves the time within a day; anything past that (or no number at all) is no real drag, and an
    // out-of-range value must never reach the cast.
    const double steps = std::round(dy / hourH * 60.0 / step);
    if (!std::isfinite(steps))
        return 0;
    const double limit = 24.0 * 60 / step;
    return static_cast<int>(std::clamp(steps, -limit, limit)) * step;
}

int dayDelta(double dx, double colW, int fromColumn, int dayCount)
{
    const double d = std::round(dx / colW);
    // A zero width makes the division above infinite or NaN, which is caught here before the cast.
    if (colW <= 0 || !std::isfinite(d))
        return 0;
    // From column 2 of 7 the result stays within -2 and 4. The inner max keeps the bounds in order
    // when the column lies past the last day.
    return static_cast<int>(std::clamp(d, double(-fromColumn), double(std::max(0, dayCount - 1 - fromColumn))));
}

std::optional<double> moveDelta(const EventInfo& event, int days, int minutes, const AppCalendar& calendar)
{
    // The shift is measured after the calendar has added the days, since a day across a clock
    // change is not 86400 seconds long.
    const Instant moved = calendar.add(CalUnit::Day, days, event.start).addSecs(minutes * 60.0);
    return event.start.secsTo(moved);
}

double resizePreviewHeight(const DayLayout::Slot& slot, int minutes, double hourH)
{
    const double base = (slot.endMinute - slot.startMinute) / 60.0 * hourH - 2;
    // The floor is a quarter hour or 18, whichever is taller: 23 at hour height 100, but 18 at 52,
    // where a quarter hour is only 11.
    return std::max({base + minutes / 60.0 * hourH, hourH * 0.25 - 2, kMinBlockHeight});
}

NewRange dragCreateRange(double startY, double currentY, double hourH)
{
    NewRange r;
    r.from = gridMinute(startY, Rounding::Down, hourH);
    r.to = gridMinute(currentY, Rounding::Nearest, hourH);
    // A press that stays within one step still gives a quarter hour, in the direction of the
    // pointer. Dragging upward leaves to below from, which is why the label and rectangle
    // functions sort the two.
    if (r.to == r.from)
        r.to = currentY >= startY ? r.from + 15 : r.from - 15;
    r.to = std::clamp(r.to, 0, 1440);
    return r;
}

QString newRangeText(const NewRange& range, const QString& dash)
{
    // The end of the day, 1440, reads "24:00".
    auto text = [](int v) { return QStringLiteral("%1:%2").arg(v / 60).arg(v % 60, 2, 10, QLatin1Char('0')); };
    const int lo = std::min(range.from, range.to);
    const int hi = std::max(range.from, range.to);
    return text(lo) + dash + text(hi);
}

QRectF newRangeRect(const NewRange& range, int column, double colW, double gutter, double hourH)
{
    const int lo = std::min(range.from, range.to);
    const int hi = std::max(range.from, range.to);
    return QRectF(
        gutter + colW * column + 3, minuteY(lo, hourH) + 1, colW - 6, std::max((hi - lo) / 60.0 * hourH - 2, 16.0));
}

int doubleClickMinute(double y, double hourH)
{
    // A click in the inset above the first line counts as minute 0. At hour height 52, y 150 is
    // minute 162.7 and gives 150, or 2:30.
    const double minutes = std::max((y - kLineInset) / hourH * 60.0, 0.0);
    return std::min(static_cast<int>(minutes / 30.0) * 30, 1380);
}

} // namespace TimeGridGeometry
