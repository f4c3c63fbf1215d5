#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "views/WeekBar.h"
#include "views/timegrid/DayLayout.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

/// The geometry of the day and week time grid: sizes, the y of a minute, block rectangles, the all-day row
/// and the arithmetic that turns pointer distances into minutes and days. Plain values in, plain values out.
namespace TimeGridGeometry {

inline constexpr double kZoneW = 50;
inline constexpr double kLineInset = 9;
inline constexpr int kSnapMinutes = 15;
inline constexpr int kAllDayLimit = 3;
inline constexpr double kDefaultHourHeight = 52;
inline constexpr double kMinBlockHeight = 18;

/// Width of the time-label column: 56, or 106 with a known second time zone.
double gutter(bool secondZoneKnown);
/// 52 until the visible grid is measured or when no visible-hours preference is set; otherwise the height
/// that fits `visibleHours` hours into the viewport below the top inset, never under 20.
double hourHeight(std::optional<int> visibleHours, double viewportH);
double columnWidth(double viewWidth, double gutter, int dayCount);
/// The day column under x in the header and the grid; none over the gutter or past the last column.
std::optional<int> columnAt(double x, double gutter, double colW, int dayCount);
/// y of minute m of the day in the grid (the hour line of that minute).
double minuteY(double minute, double hourH);

/// The rectangle of one placed event in day column `dayIndex`: at least 18 points tall, and never past the
/// grid's end at midnight.
QRectF blockRect(const DayLayout::Slot& slot, int dayIndex, double colW, double gutter, double hourH);
/// The red current-time line of a column.
QRectF nowLine(int dayIndex, int minuteOfDay, double colW, double gutter, double hourH);
/// y of a timed task chip of that height due at that minute of the day.
double taskChipY(int minuteOfDay, double hourH, double chipHeight);

/// The all-day row above the grid.
struct AllDayToggle {
    int column = 0;
    /// "閉じる" when expanded, else "ほか%@件" with the column's hidden count.
    QString label;
    /// Titles of the column's hidden items, one per line; empty while expanded.
    QString help;
    double x = 0;
    double y = 0;
};

struct AllDayRow {
    int laneCount = 0;
    int shownLanes = 0;
    /// Per column, the indices (into the bars) of the bars that cover it in a lane not shown.
    QList<QList<int>> hidden;
    bool toggleRow = false;
    double laneHeight = 0;
    double height = 0;
    QList<AllDayToggle> toggles;
};

AllDayRow allDayRow(const QList<WeekBar>& bars, int dayCount, double colW, bool expanded, double scale);
/// The frame of a bar of the all-day row in its day area.
QRectF allDayBarRect(const WeekBar& bar, double colW, double laneHeight);
/// The column under x in the all-day row, clamped to the visible columns.
int allDayColumnAt(double x, double colW, int dayCount);

enum class Rounding { Down, Nearest };
/// The quarter-hour minute under a y of the grid, clamped to 0…1440.
int gridMinute(double y, Rounding rounding, double hourH);
/// Minutes a vertical distance stands for, in 15-minute steps (1-minute steps with `fine`), halves away
/// from zero.
int minuteDelta(double dy, double hourH, bool fine);
/// Days a horizontal distance stands for, kept so that the target column stays on screen.
int dayDelta(double dx, double colW, int fromColumn, int dayCount);

/// Seconds by which a move of `days` calendar days and `minutes` shifts the event's start; none when the
/// date cannot be formed.
std::optional<double> moveDelta(const EventInfo& event, int days, int minutes, const AppCalendar& calendar);
/// Height of a block while it is resized by `minutes`.
double resizePreviewHeight(const DayLayout::Slot& slot, int minutes, double hourH);

/// The range dragged out on empty grid: minutes in the order recorded.
struct NewRange {
    int from = 0;
    int to = 0;
    bool operator==(const NewRange&) const = default;
};
NewRange dragCreateRange(double startY, double currentY, double hourH);
/// "9:00", the dash, "10:30": the label of a range being dragged out.
QString newRangeText(const NewRange& range, const QString& dash);
QRectF newRangeRect(const NewRange& range, int column, double colW, double gutter, double hourH);
/// The half hour a double click at y creates an event at, in minutes of the day (at most 23:00).
int doubleClickMinute(double y, double hourH);

/// The height of the all-day row's lane, and the minimum row.
double allDayLaneHeight(double scale);

} // namespace TimeGridGeometry
