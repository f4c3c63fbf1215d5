#pragma once

#include "core/AppCalendar.h"

#include <QList>
#include <QString>

/// The rules of the go-to-date sheet that need no window: its month grid and its shortcut days.
namespace GoToDate {

/// Days in the grid: six weeks.
constexpr int kGridDays = 42;

/// The 42 days of the grid showing the month of `month`: six weeks, the first starting on the calendar's first
/// weekday on or before the month's first day.
QList<Instant> gridDays(Instant month, const AppCalendar& calendar);

struct Shortcut {
    QString label;
    Instant day;
};

/// Today, next week, next month, three months on and a year back, each counted from the start of `today`.
QList<Shortcut> shortcuts(Instant today, const AppCalendar& calendar);

/// Where the highlight goes after an arrow key: `days` on from `picked`, and the month the grid shows with it
/// (the highlight's month, even when the month buttons had turned the grid away from it).
struct Step {
    Instant picked;
    Instant month;
};
Step step(Instant picked, int days, const AppCalendar& calendar);

} // namespace GoToDate
