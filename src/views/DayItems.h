#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"

#include <QHash>
#include <QList>

/// Which events belong to which day.
namespace DayItems {

/// The timed events of a run of days (each a start of day, earliest first), keyed by the start of the day on
/// which they start, each list sorted by start (stable). Month bars and events outside the days are left out.
QHash<Instant, QList<EventInfo>>
timedByDay(const QList<Instant>& days, const QList<EventInfo>& events, const AppCalendar& calendar);

} // namespace DayItems
