#pragma once

#include "core/AppCalendar.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

/// The rules of the year view: columns, the heat of a day, the grid of a month and a day's tooltip.
namespace YearLayout {

/// 4 columns from 760 points of width, else 3.
int columns(double width);
/// Fill opacity of a day by its event count: 0, 0.16, 0.30, 0.44, then 0.60.
double heat(int count);
/// The 42 days shown for a month: from the start of the week that holds the month's first day.
QList<Instant> monthGrid(Instant month, const AppCalendar& calendar);
/// The counts of the days of the month that starts at `month`.
QHash<Instant, int> monthCounts(const QHash<Instant, int>& yearCounts, Instant month, const AppCalendar& calendar);
/// What follows the day label in a day's tooltip: "、予定なし" or "、予定%@件", then "（ダブルクリックで日表示）".
QString dayTooltipTail(int count);

/// Where the twelve month cells and their days lie in a year view of a given width. Month cells stand in
/// `columns` equal columns 28 points apart and rows 20 points apart, inside 24 points of padding left and
/// right and 16 above and below; a cell is its name's line, 3 points, the weekday row, 3 points, then six
/// week rows of `dayHeight` (24 × scale).
struct Grid {
    double width = 0;
    int columns = 3;
    double columnWidth = 0;
    double titleHeight = 0;
    double weekdayHeight = 0;
    double dayHeight = 24;

    /// The grid for `width` points with the measured heights of the name line and the weekday row.
    static Grid make(double width, double scale, double titleHeight, double weekdayHeight);
    double cellHeight() const;
    /// Height of the whole grid of twelve months, padding included.
    double height() const;
    /// The cell of month `index` (0–11).
    QRectF monthRect(int index) const;
    /// The slot of day `slot` (0–41) of the month grid of month `index`, before the cell's 1-point inset.
    QRectF daySlot(int index, int slot) const;
    /// The weekday label over column `column` (0–6) of month `index`.
    QRectF weekdayRect(int index, int column) const;
    /// The month cell under a point, or -1.
    int monthAt(QPointF p) const;
    /// The slot (0–41) under a point inside month `index`, or -1 above the week rows.
    int slotAt(int index, QPointF p) const;
};

} // namespace YearLayout
