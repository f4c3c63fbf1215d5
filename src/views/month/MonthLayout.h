#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "views/WeekBar.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

/// The rules of the month and quarter grid: how many lanes and rows fit a week row, what a day cell shows and
/// counts, where a bar goes, which day lies under a point, and the expanded day.
namespace MonthLayout {

inline constexpr double kWeekdayRowHeight = 26;

/// Day header height H: 28 × scale, 23 × scale in quarter mode.
double headerHeight(bool quarter, double scale);
/// Lane height L: one bar lane, one timed row or the overflow line.
double laneHeight(double scale);
/// How many lane-height lines fit in a cell below its header, at least 0.
int fit(double rowH, double headerH, double laneH);
/// How many lanes of bars a row draws: one line stays free for a timed row or the overflow line.
int visibleLanes(int fit, int laneCount);

/// The bar lanes drawn over column `col` and the bars there that are not drawn.
struct ColumnLanes {
    int lanes = 0;
    /// Indices into the row's bars.
    QList<int> hidden;
};
ColumnLanes columnLanes(const QList<WeekBar>& bars, int col, int visibleLanes);

/// What a day cell shows below its lanes.
struct CellFit {
    /// How many of the day's timed events are listed.
    int shown = 0;
    /// Hidden bars plus the timed events not listed.
    int overflow = 0;
    /// The overflow line sits beside the day number (no line fits below it).
    bool overflowInHeader = false;
    /// "ほか%@件" or "%@件" with the overflow count; empty when nothing overflows.
    QString overflowText;
};
CellFit cellFit(int fit, int columnLanes, int hiddenBars, int timedCount);

/// The top of a week row in the grid area: the margin row above the first visible row starts one row height
/// above the area, moved down by the scroll offset.
double rowTop(int week, double rowH, double offset);
/// The top of the line-th lane-height line of a cell or of the expanded day (the first bar lane is line 0):
/// right under the day header.
double lineTop(double headerH, double laneH, int line);

/// The frame of a drawn bar in its week row.
QRectF barRect(const WeekBar& bar, double colW, double headerH, double laneH);

/// The index into the grid's days (margin rows included) of the day under a point of the grid area, or none.
std::optional<int> dayAt(double x, double y, double rowH, double colW, double offset, int dayCount);

/// The label of a day number: "4/1" on the first of a month, else the day.
QString dayNumber(Instant day, const AppCalendar& calendar);
/// "9-10:30", "13:15-14", "23:30-0": an event's times, minutes left out when zero.
QString shortRange(const EventInfo& event, const AppCalendar& calendar);
/// The bars of a row that cover `col`, in layout order, without the new-event preview.
QList<WeekBar> panelBars(const QList<WeekBar>& bars, int col, const std::optional<QString>& dragPreviewID);

/// The month border lines of a day cell.
struct MonthEdge {
    bool top = false;
    bool left = false;
};
MonthEdge monthEdge(int dayOfMonth, int col);

/// Whether the expanded day opens upward: its content would not fit in the rows below the cell's top.
bool panelOpensUpward(double rowH, int rowsBelow, double headerH, double laneH, int itemCount);
/// The expanded day's frame over its cell (`cell` in the week row's coordinates): `colW` wide, as tall as its
/// header, one lane per item and its insets need; opening upward it sits 2 points above the cell's bottom,
/// else it hangs from the cell's top.
QRectF panelRect(const QRectF& cell, int rowsBelow, double headerH, double laneH, int itemCount);

} // namespace MonthLayout
