#pragma once

#include "core/AppCalendar.h"

#include <QHash>
#include <QList>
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

} // namespace YearLayout
