#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "tasks/TaskItem.h"
#include "views/WeekBar.h"

#include <QList>
#include <optional>

/// Lays out the bars of one week row (or one day) in lanes.
namespace WeekLanes {

/// The time grid's bar rule: all-day, or at least 24 hours long.
bool isBar(const EventInfo& event);
/// The month grid's bar rule: isBar, or the event's first and last day differ (an end exactly at midnight
/// belongs to the day before).
bool isMonthBar(const EventInfo& event, const AppCalendar& calendar);

/// The bars of the row whose columns are `days` (consecutive days, one per column), in lane order: the pinned
/// event first, then by first column, longer first, events before tasks, by title. Overdue tasks move to
/// `today` when it is given. `spanTimed` picks the month grid's bar rule instead of the time grid's.
QList<WeekBar> layout(const QList<Instant>& days,
                      const QList<EventInfo>& events,
                      const QList<TaskItem>& tasks,
                      const AppCalendar& calendar,
                      const std::optional<QString>& pinned,
                      std::optional<Instant> today,
                      bool spanTimed);

/// The number of lanes the bars use: the largest lane + 1, 0 without bars.
int laneCount(const QList<WeekBar>& bars);

} // namespace WeekLanes
