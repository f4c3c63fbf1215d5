#pragma once

#include "model/AppCalendar.h"
#include "model/EventInfo.h"

#include <QHash>
#include <QList>

/// Which events belong to which day.
namespace DayItems {

/// Whether the event is listed on the day [dayStart, dayEnd): it starts before the day ends and ends after the
/// day starts. A zero-length event that starts exactly at the day's midnight also belongs to that day, so it
/// is shown where the year counts count it instead of on no day at all.
bool overlapsDay(const EventInfo& event, Instant dayStart, Instant dayEnd);

/// The timed events of a run of days (each a start of day, earliest first), keyed by the start of the day on
/// which they start, each list sorted by start (stable). Month bars and events outside the days are left out.
QHash<Instant, QList<EventInfo>>
timedByDay(const QList<Instant>& days, const QList<EventInfo>& events, const AppCalendar& calendar);

} // namespace DayItems
